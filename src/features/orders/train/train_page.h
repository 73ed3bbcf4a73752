/*
 * Declares the player's own station page, which works between the seat cells and the train
 * manager. A tap on an unloaded seat comes in through OnSelectOneSeat and then OnSelectSeat, and a
 * seat that takes on its loaded state reports back through OnSupplyOneSeat. StartOut is what a
 * tapped seat calls once the train is full and its helpers are thanked. The coroutines then move
 * the row of a line, and they share flags per line that are static and so outlive the page object.
 */
#pragma once

#include <array>

#include "engine/base/math.h"
#include "features/orders/train/train_load_panel.h"
#include "save/trade_records.h"
#include "ui/events/swipe_way.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class ClipPlayer;
class Text;
class UIPConfirmDialog;
class UITrainSeatCell;
using TrainPtr = std::shared_ptr<TrainUnit>;

// The station's page: the three lines one above the other, each with its train and a seat for each need. The player
// loads the seats, which sends the train; finishes a trip for diamonds; and collects the awards by tapping or sweeping
// across them. The moves of the lines are in train_page_sequences.cpp.
class UIPTrain final : public UIModalPage {
public:
    static constexpr int LINES = 3, SEATS = 6;
    // UIPTrainOther places its figure with this distance too, so a change here also moves the
    // trains on that page.
    static constexpr float m_TrainHeadDistance = 184;

    UIPTrain() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}
    static Ref<UIPTrain> Open();

    void OnCreateChild() override;

    // What the manager and the seats tell the page.
    void OnNoticyTrain(int sceneIdx);
    void CheckAndTryThankHelp(int sceneIdx);
    void OnSelectSeat(TrainPtr train, Ref<UITrainSeatCell> cell, int itemId, int needNum, int hasNum);
    void OnSelectOneSeat(int sceneIdx, int seatIdx);
    // fromInit is true when a seat that was loaded earlier is merely set up again, and false for a
    // fresh load.
    void OnSupplyOneSeat(int sceneIdx, int seatIdx, bool fromInit);
    void OnSendItemHelp(int sceneIdx, int seatIdx);
    void StartOut(int sceneIdx);
    bool CollectSeatAward(int sceneIdx, int seatIdx, const Ref<Node>& rectAward);
    void HideLoadPanel();

    // For the guide.
    Ref<Node> pBtnClose() const { return m_BtnClose; }
    Ref<Node> pPosGuideDragFrom() const { return m_PosGuideDragFrom; }
    Ref<Node> pPosGuideDragTo() const { return m_PosGuideDragTo; }
    const std::array<Ref<Node>, LINES>& pBtnSceneHomeNow() const { return m_BtnSceneHomeNow; }
    const std::array<Ref<Text>, LINES>& pTxtSceneHomeNowDiamond() const { return m_TxtSceneHomeNowDiamond; }
    const std::array<Ref<Node>, LINES>& pTxtSceneUnLockTip() const { return m_TxtSceneUnLockTip; }
    Ref<Node> pRectLoadPanel() const { return m_LoadPanel.m_Panel; }
    Ref<Node> pBtnSupply() const { return m_LoadPanel.m_BtnSupply; }
    Ref<Node> pBtnAsk() const { return m_LoadPanel.m_BtnAsk; }
    Ref<Node> pBtnCoupon() const { return m_LoadPanel.m_BtnCoupon; }
    // Both indexes count from 0 here, unlike the sceneIdx of IsMoving.
    Ref<UITrainSeatCell> pUITrainSeatCellList(int line, int seat) const { return m_Cells[line][seat]; }
    bool pLoadPanelVisible() const { return m_LoadPanel.pVisible(); }
    // Stays true for the whole trip, also while the train is away and just the countdown runs,
    // because CorTrainStartOut clears the flag after the homecoming.
    static bool IsMoving(int sceneIdx) { return m_IsSeatsAnimationMoving[sceneIdx - 1]; }

private:
    void OnShow() override;
    void OnBeginAnimationHide() override;
    void OnHide() override;

    void OnClickClose();
    void OnClickBackground(PointerEvent& event);
    void OnBeginSweep(PointerEvent& event);
    void OnSweep(PointerEvent& event);
    void OnEndSweep();
    void OnClickLevel(int sceneIdx);
    void OnClickAsk();

    void RefreshTrainUI(int sceneIdx);
    void RefreshUITrainSeatCell(int sceneIdx);
    Ref<UITrainSeatCell> MakeCell(int sceneIdx, int seatIdx, const TrainPtr& train);
    void DestroyCell(int sceneIdx, int seatIdx);
    void PlaceRow(int sceneIdx, int seats, bool home);
    void SetAskGreyed(bool greyed);
    void Supply(bool useCoupon);
    void AskHelp();
    void HomeNow(int sceneIdx);
    void OnConfirmYes();
    void PlayTrainTweens(bool forward);
    void SetTrack0Speed(int sceneIdx, float speed);
    void SetSmoke(int sceneIdx, bool on);
    void ForEachCell(int sceneIdx, const std::function<void(UITrainSeatCell&)>& action);

    // Mode 0 plays the departure and waits out the trip, mode 1 puts the row at its far end at
    // once and waits, and mode 2 skips the wait too and goes straight to the homecoming.
    Sequence CorTrainStartOut(int sceneIdx, int mode);
    Sequence CorTrainReadyNew(int sceneIdx);
    Sequence CorMove(int sceneIdx, Vec2 from, Vec2 to, float seconds, bool accelerate);

    Ref<Node> m_BtnClose, m_PosGuideDragFrom, m_PosGuideDragTo;
    std::array<Ref<Node>, LINES> m_ImgSceneBg, m_RectSceneSeatsRoot, m_RectSceneSeatsToRoot, m_RectSceneSeatsFromRoot,
        m_RectSceneSeatsORoot, m_RectSceneSeats3Pos, m_RectSceneSeats5Pos, m_RectSceneSeats3AwardPos,
        m_RectSceneSeats5AwardPos, m_GrayBg, m_PuppetTrain, m_BtnSceneHomeNow, m_TxtSceneUnLockTip,
        m_RectSceneEvtAwardPos, m_ReturnTip, m_LevelBadge;
    std::array<Ref<Text>, LINES> m_TxtDestination, m_TxtSceneHomeTime, m_TxtSceneHomeNowDiamond, m_TxtSceneLvl;
    TrainLoadPanel m_LoadPanel;
    std::array<std::array<Ref<Node>, SEATS>, LINES> m_RectSceneSeatsPosList;
    std::array<std::array<Ref<UITrainSeatCell>, SEATS>, LINES> m_Cells;

    SwipeWay m_Sweep;
    bool m_BeginDrag = false;
    int m_HomeNowDiamondNum = 0;
    int m_CurrSceneCalHomeNowDiamondTime = 0;
    // Whole seconds left of each line's trip, rounded up and rewritten every frame while the train
    // is away.
    std::array<int, LINES> m_CalHomeNowDiamondTime{};
    int m_HomeNowSceneIdx = 0;
    // Kept so that CorTrainStartOut can close the question if a train comes home while it is still
    // open.
    Ref<UIPConfirmDialog> m_ConfirmPage;
    int m_BarnFullTipCnt = 0;

    // For the whole run.
    static inline std::array<bool, LINES> m_IsPlayHomeEffect{};
    static inline std::array<bool, LINES> m_IsSeatsAnimationMoving{};
    static inline int m_OpenThisPageCnt = 0;
};

}  // namespace tamwick
