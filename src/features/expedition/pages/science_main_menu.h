#pragma once

#include <array>

#include "features/expedition/expedition_unit.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Image;
class Text;
class UIItemOdds;
class UIPConfirmDialog;
class UIPHuntDefeatBonusNPCTips;

// The page over the sea of islands: the way home, and the panel of the selected island with its odds, voyage time,
// the ask-for-help box and the button that opens the load page.
class UIPScienceMainMenu final : public UIPageCore {
public:
    // The own boat's voyage writes its time left and finish price into these while they are set.
    static inline Ref<Text> m_TxtExpTime, m_TxtDiamond;
    static inline Ref<UIPHuntDefeatBonusNPCTips> m_PageShowBigAward;

    float m_CurrExpeditionLeftTime = 0;

    void OnCreateChild() override;
    void OnClickIsland(const IslandPtr& island);
    void OnClickGround(Vec2i tile);
    void ShowPanelRight();
    void HidePanelRight(bool dontAnima);
    void ShowBtnHome();
    void HideBtnHome(bool dontAnima);
    void OnModalPageShow() { HideBtnHome(false); }
    void OnModalPageHide();
    void PlayAtkNumEffect(int atk);
    void RefreshExpeditionFinishNow();

    Ref<Node> pBtnToConvene() const { return m_BtnToConvene; }
    Ref<Node> pAtkRoot() const { return m_BeastAtkRoot; }
    Ref<Text> pTxtLeaveTime() const { return m_TxtBeastLeaveTime; }
    bool pPanelRightVisible() const { return m_PanelRightVisible; }
    bool pSendHelp() const;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void RefreshByData();
    void OnClickSendHelpCheck();
    void OnConfirmFinishNowYes();

    Ref<Node> m_BtnHome, m_BeastAtkRoot, m_ImgDefeatBonusIcon, m_BeastRoot, m_RectPanelRight, m_ImgPanelRightClose;
    Ref<Node> m_BtnToConvene, m_BtnAtkFinishNow, m_ImgSendHelp, m_TxtSendHelp, m_ImgSendHelpCheck, m_ImgPanel;
    Ref<Node> m_TxtAtkNumEffect, m_RectAtkNumEffectPos;
    Ref<Image> m_ImgAtkProgress, m_ImgIsland;
    Ref<Text> m_TxtAtkProgress, m_TxtBeastName, m_TxtBeastLeaveTime, m_TxtFinishDiamond, m_TxtHuntTime;
    std::array<Ref<UIItemOdds>, 3> m_ItemOdds;
    bool m_PanelRightVisible = false;
    bool m_BtnHomeVisible = true;
    Ref<UIPConfirmDialog> m_PageDiamondConfirm;
    int m_RefreshDiamond = 0, m_RefreshLeftTime = 0;
};

}  // namespace tamwick
