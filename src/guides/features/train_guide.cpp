// The guide of the first train, from the station or on its open page, to the first awards.

#include "guides/features/train_guide.h"

#include "engine/canvas/text.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/train/train_page.h"
#include "features/orders/train/train_seat_cell.h"
#include "features/orders/train/train_station_building.h"
#include "foundation/game_text.h"
#include "guide_state/feature_guides.h"
#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
#include "town/building_mgr.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideTrainCenterMgr {
namespace {

// In seconds. It sets both the camera's move and the wait for it, so the two stay in step when it
// changes.
constexpr float MOVE_TO_ADV_CENTER_TIME = 2;
// Frames the station with its tracks.
constexpr Vec3 kStationView{1, 0, 2};

// Has two ways in, from the town or on a page that is already open. They differ up to the wait for
// m_PageTrainShowFinishConfirm and share the steps after it.
class Script final : public Guide<Script, GuideScript> {
public:
    // A null page means a start from the town; the page is then found or created on the way. It is
    // taken by value so that the coroutine holds its own handle across suspensions.
    Sequence CorBeginPlay(Ref<UIPTrain> page) {
        const bool fromTown = !page;
        Mask();
        if (fromTown) {
            CameraTo(TrainStationBuilding::instance->NodeRef()->Position() + kStationView, 0.3f,
                     MOVE_TO_ADV_CENTER_TIME, 0.5f);
            // 2.5 seconds in all: the 2 of the move and the 0.5 that the camera call gets as its
            // last argument.
            co_await Seconds{MOVE_TO_ADV_CENTER_TIME + 0.5f};
        }
        ShowGuidePage();
        constexpr Spot atStation{DIALOG_TYPE::LEFT_BOTTOM, 3};
        if (fromTown) {
            Prompt("guide.adv.1", atStation);
            Hud().HideAllBottomBtns();
            co_await Seconds{0.3f};
            pageGuide->ArrowBuilding(TrainStationBuilding::instance->NodeRef(), Confirm(&m_ClickTrainBuildingConfirm),
                                     -150);
            UISystem::ClearUIGuideMask();
            // A tap that reaches the station itself opens the page as well.
            m_ClickTrainBuildingConfirm = false;
            while (!m_ClickTrainBuildingConfirm && !UISystem::GetVisibleUIPage<UIPTrain>()) co_await NextFrame{};
            HideTalk();
            HideArrow();
            Mask();
            co_await Seconds{0.5f};
            CameraResolutionCtrl::pForceCutRenderFrame(true);
            page = UISystem::GetVisibleUIPage<UIPTrain>();
            // If the tap reached the station, the page is already up and there is nothing to wait
            // for. Otherwise it is created here, and the flag is cleared before the show starts so
            // that the callback's true is not overwritten.
            if (page) {
                m_PageTrainShowFinishConfirm = true;
            } else {
                page = UISystem::CreateAndGetUIPage<UIPTrain>();
                m_PageTrainShowFinishConfirm = false;
                page->AnimationShow(Confirm(&m_PageTrainShowFinishConfirm));
            }
            HideUnlockTip(page);
        } else {
            Talk("guide.adv.1", atStation);
            HideUnlockTip(page);
            page->HideLoadPanel();
            // The page is already on screen, so the shared wait below passes at once.
            m_PageTrainShowFinishConfirm = true;
            co_await Seconds{1};
            co_await TapToGoOn();
            HideTalk();
            co_await Seconds{0.5f};
        }
        while (!m_PageTrainShowFinishConfirm) co_await NextFrame{};

        Mask();
        Talk("guide.adv.2", {DIALOG_TYPE::LEFT_TOP, 4});
        co_await Seconds{1};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};

        Prompt("guide.adv.3", {DIALOG_TYPE::LEFT_TOP, 5});
        co_await Seconds{0.1f};
        // Stops at the first seat without a cell, or at SEATS. Each seat takes two taps through
        // the same flag, first on what it needs and then on the supply button: with two seats,
        // four taps.
        for (int seat = 0; seat < UIPTrain::SEATS && page->pUITrainSeatCellList(0, seat); ++seat) {
            pageGuide->ArrowButton(ARROW_GUIDE_POS::BOTTOM, page->pUITrainSeatCellList(0, seat)->pImgNeed(),
                                   m_GuideMask);
            co_await Await(&m_ClickConfirm);
            HideArrow();
            co_await Seconds{0.3f};
            pageGuide->ArrowButton(ARROW_GUIDE_POS::RIGHT, page->pBtnSupply(), m_GuideMask);
            co_await Await(&m_ClickConfirm);
            HideArrow();
        }
        // Takes down the dialog part alone, and the next prompt brings back that same part.
        HideTalk(DIALOG_COMPONENT::DIALOG);
        co_await Seconds{0.5f};

        Prompt("guide.adv.4", {DIALOG_TYPE::LEFT_TOP, 5}, DIALOG_COMPONENT::DIALOG);
        co_await Seconds{0.5f};
        // Index 0 is the same button that the arrow points at two steps later, so the player sees
        // the free label before being asked to tap.
        page->pTxtSceneHomeNowDiamond()[0]->SetText(GameConfig::GetString("Speedup.Btn.Free"));
        co_await Seconds{1};
        HideTalk();
        Mask();
        // The mask stays up during this wait, which is for the train page and not for a tap. The
        // wait for the awards below works alike.
        co_await Await(&m_TrainCanClickHomeNowComfirm);
        co_await Seconds{0.5f};

        Prompt("guide.adv.6", {DIALOG_TYPE::LEFT_TOP, 5});
        co_await Seconds{0.5f};
        pageGuide->ArrowButton(ARROW_GUIDE_POS::BOTTOM, page->pBtnSceneHomeNow()[0], m_GuideMask);
        co_await Await(&m_ClickConfirm);
        HideArrow();
        HideTalk();
        Mask();
        co_await Await(&m_TrainAwardsBackComfirm);

        Prompt("guide.adv.7", {DIALOG_TYPE::LEFT_TOP, 4});
        co_await Seconds{1};
        // The drag has to reach the page, so the mask must be gone before the finger shows the
        // way. The finger plays until the awards are collected.
        UISystem::ClearUIGuideMask();
        pageGuide->PlayFingerDragAnimation(page->pPosGuideDragFrom()->Position(), page->pPosGuideDragTo()->Position(),
                                           3);
        co_await Await(&m_CollectTrainAwardsComfirm);
        pageGuide->StopFingerDragAnimation();
        HideTalk(DIALOG_COMPONENT::DIALOG);
        co_await Seconds{0.5f};

        Mask();
        Talk("guide.adv.8", {DIALOG_TYPE::LEFT_TOP, 4}, DIALOG_COMPONENT::DIALOG);
        co_await Seconds{1};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};
        CameraResolutionCtrl::pForceCutRenderFrame(false);
        // Puts the tip back only if HideUnlockTip() found it showing, so a tip that was off at the
        // start stays off.
        if (m_UnlockTipWasShown && page) page->pTxtSceneUnLockTip()[1]->SetActive(true);
        CloseGuidePage();
        DoDestroy();
    }

    // Undoes what Begin() set up: the frame setting, the running flag and the hold on the town. It
    // serves both the normal end and a stop from outside, so anything Begin() acquires must be
    // given back here. The base class comes last.
    void DoDestroy() override {
        CameraResolutionCtrl::pDontCutRenderFrame(false);
        m_TrainGuiding = false;
        GuideMgr::ReleaseTown();
        GuideScript::DoDestroy();
    }

private:
    void HideUnlockTip(const Ref<UIPTrain>& page) {
        const Ref<Node>& tip = page->pTxtSceneUnLockTip()[1];
        // Remembers a tip once seen. A second call would find it already hidden, and a plain
        // assignment would then forget to restore it.
        m_UnlockTipWasShown = m_UnlockTipWasShown || tip->ActiveSelf();
        tip->SetActive(false);
    }

    bool m_ClickTrainBuildingConfirm = false;
    bool m_PageTrainShowFinishConfirm = false;
    bool m_UnlockTipWasShown = false;
};

}  // namespace

// The town is held and the running flag set before the script starts, so its first steps already
// run under both.
void Begin(Ref<UIPTrain> page) {
    BuildingMgr::instance().ClearSelection();
    CameraResolutionCtrl::pDontCutRenderFrame(true);
    GuideMgr::HoldTown();
    m_TrainGuiding = true;
    Script& guide = Script::instance();
    guide.Start(guide.CorBeginPlay(std::move(page)));
}

void DoDestroy() {
    // Uses Existing() and not instance(), so that a stop with no guide running does nothing.
    if (const auto guide = Script::Existing()) guide->DoDestroy();
}

}  // namespace tamwick::GuideTrainCenterMgr
