/*
 * Holds the state of a visit to a friend's boat: nine box views in three groups, what the boxes
 * need, and the one box picked between a click and its payment.
 */
#pragma once

#include "features/orders/boat/boat_box_effect.h"
#include "features/orders/boat/boat_load_panel.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Text;

// A friend's cargo boat, for loading the boxes they asked help for with the visitor's own goods.
class UIPBoatOrderListOther final : public UIModalPage {
public:
    // In seconds; a shorter or negative remainder is shown as this much.
    static constexpr float LEAST_TIME_SHOWN = 60;

    bool pLoadPanelVisible() const { return m_LoadPanel.m_Visible; }
    // Groups count from 1 here, so group 1 is m_BoxUIArrs[0].
    const BoxUIArr& pBoxUIArr(int group) const { return *m_BoxUIArrs[group - 1]; }

    void OnCreateChild() override;
    void InitWithData();
    void RefreshNumNeedUI(bool fromInit);
    void CheckClickBox(const Ref<Node>& clicked);
    void HideLoadPanel() { m_LoadPanel.Close(); }
    void Supply(bool useCoupon);
    void OnItemLackOk(int diamondPrice);
    void OnSupplyComplete();

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    BoatOrderUnit* VisitedBoat() const;
    bool MayLoad() const;
    void ShowOwnPoints();

    BoxUIArr m_BoxUIArr1, m_BoxUIArr2, m_BoxUIArr3;
    // Points into this same object, so a copied page would still use the first one's boxes.
    std::array<BoxUIArr*, 3> m_BoxUIArrs{&m_BoxUIArr1, &m_BoxUIArr2, &m_BoxUIArr3};
    BoxAnchors m_BoxUIPosArr;
    BoatOrderFill m_Fill;
    // Not owned; null before the first click and after a finished load.
    BoxUI* m_SelectBoxUI = nullptr;
    int m_SelectGroupIdx = 0, m_SelectBoxIdx = 0;
    BoatLoadPanel m_LoadPanel;

    Ref<Node> m_ImgBg, m_ImgTileBg, m_ImgClose, m_BtnRank;
    Ref<Text> m_TxtPoint, m_TxtTimeTile, m_TxtTime;
    std::array<Ref<Text>, 3> m_TxtLoadedNum;
};

}  // namespace tamwick
