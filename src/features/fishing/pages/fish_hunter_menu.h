/*
 * Offers the island page's widgets to the rod game through plain getters, and keeps beside them
 * the visibility flags that the Show and Hide methods change. Presses and releases reach
 * FishingMgr from SetPointDownAndUpHandle until ClearPointDownAndUpHandle, which hiding the page
 * also calls.
 */
#pragma once

#include "ui/page/page_core.h"

namespace tamwick {

class Image;
class Slider;
class Text;
class TileUnit;

// The page that is always open on the fishing island: home, the fish book with its badge, and the widgets of the
// rod game (the timing bar, the score tip and the tension slider), which the rod game itself moves and fills.
class UIPFishHunterMainMenu final : public UIPageCore {
public:
    void OnCreateChild() override;

    void RefreshFishBookRedPoint();
    void ShowBtnHome();
    void HideBtnHome();
    void ShowBtnFishBook();
    void HideBtnFishBook();
    void ShowFishReadyPanel();
    void HideFishReadyPanel();
    void ShowFishingDrawHitImage();
    void HideFishingDrawHitImage();
    // The score is a fraction: 0.15 is shown as 15%.
    void SetBigFishAddTxtTip(float bigFishAddScore);
    void OnClickGround(const TileUnit& tile);
    void SetPointDownAndUpHandle();
    void ClearPointDownAndUpHandle();
    void OnModalPageShow();
    void OnModalPageHide();
    // The closing strip brings the buttons back under the same conditions as a closing modal page.
    void OnPageFishToolHide() { OnModalPageHide(); }

    Ref<Node> pBtnFishBook() const { return m_BtnFishBook; }
    Ref<Node> pBtnHome() const { return m_BtnHome; }
    Ref<Node> pRectFishReadyPanel() const { return m_RectFishReadyPanel; }
    Ref<Node> pAreaPos0() const { return m_AreaPos0; }
    Ref<Node> pAreaPos1() const { return m_AreaPos1; }
    Ref<Node> pLinePos0() const { return m_LinePos0; }
    Ref<Node> pLinePos1() const { return m_LinePos1; }
    Ref<Node> pAreaHandle() const { return m_AreaHandle; }
    Ref<Node> pLineHandle() const { return m_LineHandle; }
    Ref<Node> pScoreTip() const { return m_ScoreTip; }
    Ref<Slider> pSliderFish() const { return m_SliderFish; }
    Ref<Node> pRectSlider() const { return m_RectSlider; }
    // The index must be 0 to 3; it is not checked.
    Ref<Node> pLineAreaPos(int k) const { return m_LineAreaPos[k]; }
    bool pBtnHomeVisible() const { return m_BtnHomeVisible; }
    bool pBtnFishBookVisible() const { return m_BtnFishBookVisible; }
    bool pFishReadyPanelVisible() const { return m_FishReadyPanelVisible; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnPointerClick(PointerEvent& event, Ref<Node> go);
    // Needs m_AreaHandle with at least one child, which it flips on and off.
    Sequence CorBlinkHit();

    Ref<Node> m_BtnHome, m_BtnFishBook, m_RedPoint, m_RectFishReadyPanel, m_AreaHandle, m_LineHandle;
    Ref<Node> m_AreaPos0, m_AreaPos1, m_LinePos0, m_LinePos1, m_ScoreTip, m_RectSlider;
    std::array<Ref<Node>, 4> m_LineAreaPos;
    Ref<Text> m_TxtScoreTip, m_TxtScoreTip2;
    Ref<Slider> m_SliderFish;
    Ref<Image> m_Background;
    // Kept so that a new blink or a hide can stop the one that is running.
    SequenceHandle m_HitBlink;
    // These must match how the template first shows the widgets: a button that is visible but
    // flagged hidden would ignore its first HideBtnHome or HideBtnFishBook.
    bool m_BtnHomeVisible = true, m_BtnFishBookVisible = true, m_FishReadyPanelVisible = false;
};

}  // namespace tamwick
