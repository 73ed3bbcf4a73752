#pragma once

#include <array>

#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page.h"

namespace tamwick {

// A friend's loading trains, on which the visitor loads the seat that the friend asks help for, with the visitor's
// own goods or a coupon.
class UIPTrainOther final : public UIModalPage {
public:
    static constexpr int LINES = 3, SEATS = 6;

    UIPTrainOther() : UIModalPage(BackgroundTap::Closes) {}
    static Ref<UIPTrainOther> ShowWithData(std::shared_ptr<TrainVisitData> data);

    void OnCreateChild() override;

    void OnSelectOneSeat(int /*sceneIdx*/, int /*seatIdx*/) {}
    void OnSelectSeat(TrainPtr train, Ref<UITrainSeatCell> cell, int itemId, int needNum, int hasNum);
    void OnSupplyOneSeat(int sceneIdx, int seatIdx);
    void HideLoadPanel();
    // A friend's load, told by the server while this page is open: the seat is set up again.
    void OnOtherLoaded(int sceneIdx, int seatIdx);

    const TrainVisitData& pData() const { return *m_Data; }
    Ref<UITrainSeatCell> pUIAdvSeatCellList(int line, int seat) const { return m_Cells[line][seat]; }
    Ref<Node> pImgNeedItem() const { return m_LoadPanel.m_ImgNeedItem; }
    bool pLoadPanelVisible() const { return m_LoadPanel.pVisible(); }

private:
    void OnShow() override;
    void OnBeginAnimationHide() override;
    void OnHide() override;

    void RefreshTrainUI(int sceneIdx);
    void TrainSupply(bool useCoupon);
    void OnClickBackground();

    std::shared_ptr<TrainVisitData> m_Data = std::make_shared<TrainVisitData>();
    std::array<Ref<Node>, LINES> m_RectSceneSeatsRoot, m_PuppetTrain, m_RectSceneSeats3Pos, m_RectSceneSeats5Pos;
    std::array<std::array<Ref<Node>, SEATS>, LINES> m_RectSceneSeatsPosList;
    std::array<std::array<Ref<UITrainSeatCell>, SEATS>, LINES> m_Cells;
    TrainLoadPanel m_LoadPanel;
};

}  // namespace tamwick
