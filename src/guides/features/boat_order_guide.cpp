/*
 * Plays the boat order guide in two parts, picked by a stored stage: 0 gives the first, 1 the
 * second, and other values none. BeginGuide raises the stage, quiets the town and starts the
 * matching sequence on the one Script. Each sequence alternates talk, arrows and waits for a tap
 * or a flag, and both finish through TapAndEnd. The first part opens the order list itself, while
 * the second looks for one that already exists.
 */
#include "guides/features/boat_order_guide.h"

#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_page.h"
#include "guide_state/feature_guides.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideBoatOrderMgr {
namespace {

constexpr float MOVE_TO_ORDER_CENTER_TIME = 2;
constexpr float kQuayArrowOffset = -210;

// The player's value and the saved one are written together, so that BeginGuide, which reads the
// former, agrees with what is stored.
void SetStage(int stage) {
    PlayerMgr::instance().pFinishGuideByBoatOrder = stage;
    LocalStorgeConst::SaveFinishGuideBigBoatStep(stage);
}

class Script final : public TownGuide<Script, pBeginThisGuide> {
public:
    Sequence CorBeginPlay_1() {
        Mask();
        // Without the building the camera stays where it is and the talk goes on.
        if (BoatOrderBuilding::instance) {
            CameraTo(BoatOrderBuilding::instance->pTransform()->Position() + Vec3(4, 0, 4), 0.3f,
                     MOVE_TO_ORDER_CENTER_TIME, 0.1f);
        }
        co_await Seconds{0.5f};
        ShowGuidePage();
        Talk("GuideBoatOrderMgr.Text.1", {DIALOG_TYPE::RIGHT_TOP, 1});
        co_await Seconds{2};
        co_await TapToGoOn();
        HideTalk();
        Mask();
        co_await Seconds{0.5f};

        ShowGuidePage();
        Prompt("GuideBoatOrderMgr.Text.2", {DIALOG_TYPE::LEFT_BOTTOM, 3});
        if (BoatOrderBuilding::instance) {
            // Measured on our quay, whose crane makes its box tall: any higher and the arrow hides the words above.
            pageGuide->ArrowBuilding(BoatOrderBuilding::instance->pTransform(), Confirm(&m_ClickOrderListConfirm),
                                     kQuayArrowOffset);
        } else {
            // With no building there is no arrow to confirm, and the wait below would never end.
            m_ClickOrderListConfirm = true;
        }
        co_await Seconds{0.5f};
        UISystem::ClearUIGuideMask();
        co_await Until{[this] { return m_ClickOrderListConfirm; }};
        co_await Leave(After::Pause);

        UISystem::ClearUIGuideMask();
        // Cleared before the animation starts: done afterwards, it could wipe out a finish already
        // reported, and the wait would hang.
        m_PageOrderListShowFinishConfirm = false;
        const Ref<UIPBoatOrderList> page = UISystem::CreateAndGetUIPage<UIPBoatOrderList>();
        page->AnimationShow({this, [this] { m_PageOrderListShowFinishConfirm = true; }});
        co_await Until{[this] { return m_PageOrderListShowFinishConfirm; }};
        Mask();
        co_await Seconds{0.5f};

        co_await Point("GuideBoatOrderMgr.Text.3", {DIALOG_TYPE::LEFT_TOP, 3}, ARROW_GUIDE_POS::RIGHT, page->pTxtTime(),
                       0.6f, After::Pause);

        ShowGuidePage();
        Talk("GuideBoatOrderMgr.Text.4", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.5f};
        // The award picture may be missing; then only the arrow is left out, and the tap still
        // ends the part.
        if (const Ref<Node> flag = page->GetChildCtrl("ImgBg/ImgTimeBg/ImgAward2")) {
            pageGuide->ArrowButton(ARROW_GUIDE_POS::LEFT, flag, 0, 0.6f);
        }
        co_await TapAndEnd();
    }

    Sequence CorBeginPlay_2() {
        const Ref<UIPBoatOrderList> page = UISystem::GetUIPage<UIPBoatOrderList>();
        Mask();
        co_await Seconds{0.5f};
        ShowGuidePage();
        Prompt("GuideBoatOrderMgr.Text.5", {DIALOG_TYPE::LEFT_BOTTOM, 3});
        co_await Seconds{0.3f};
        if (page) {
            pageGuide->ArrowButton(ARROW_GUIDE_POS::TOP, page->pBtnSend(), m_GuideMask);
            // The wait belongs inside the check, since without the page there is no button to
            // confirm. The guide then goes straight on to its last line.
            co_await Await(&m_ClickConfirm);
        }
        co_await Leave(After::Mask);
        ShowGuidePage();
        Talk("GuideBoatOrderMgr.Text.6", {DIALOG_TYPE::RIGHT_TOP, 1});
        co_await Seconds{0.5f};
        co_await TapAndEnd();
    }

private:
    // The last line of either part: it goes at a tap, and the guide ends a moment later.
    Sequence TapAndEnd() {
        co_await TapToGoOn();
        HideTalk();
        HideArrow();
        co_await Seconds{0.3f};
        CloseGuidePage();
        // Comes last, after the steps that still need the guide's page.
        DoDestroy();
    }

    // Set by a tap on the arrow's building, or directly when there is no building.
    bool m_ClickOrderListConfirm = false;
    bool m_PageOrderListShowFinishConfirm = false;
};

}  // namespace

void BeginGuide() {
    const int stage = PlayerMgr::instance().pFinishGuideByBoatOrder;
    // After both parts the stage is 2, so later calls end here.
    if (stage != 0 && stage != 1) return;
    // Only the first part starts from the town itself; the second works on the order list.
    if (stage == 0) BuildingMgr::instance().ClearSelection();
    SetStage(stage + 1);
    GuideMgr::ClearDistractions();
    GuideMgr::HoldTown();
    pBeginThisGuide = true;
    Script& guide = Script::instance();
    // Chosen by the stage read at the top, not the one just stored: a player at 0 now has 1 saved
    // and sees the first part.
    guide.Start(stage == 0 ? guide.CorBeginPlay_1() : guide.CorBeginPlay_2());
}

void Connect() {
    // The signal names no part; BeginGuide finds it from the stage, so one connection serves both.
    BeginGuideWanted.Connect(Forever, [] { BeginGuide(); });
}

}  // namespace tamwick::GuideBoatOrderMgr
