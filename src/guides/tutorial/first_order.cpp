// The lesson at the order board: the player picks the first order and sends it, and the camera sees the boat off.

#include "features/orders/board/order_center_building.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/board/order_list_page.h"
#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
#include "guides/tutorial/first_session.h"
#include "items/item_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"
#include "ui/widgets/play_sound.h"

namespace tamwick::GuideOrderListCenterMgr {
namespace {

constexpr float MOVE_TO_BOAT_TIME = 1.8f;
constexpr float kFollowTime = 8;
constexpr int kReportSent = 15;

// One sequence runs the whole lesson. Its arrows share m_Tapped, which works because each tap is
// awaited before the next arrow goes up.
class Script final : public Guide<Script, GuideScript> {
public:
    Sequence CorBeginPlay() {
        const Ref<OrderCenterBuilding> center = OrderCenterBuilding::instance;
        Mask();
        ShowGuidePage();
        co_await Seconds{0.2f};
        Prompt("GuidePart3.NpcTalk.2", {DIALOG_TYPE::LEFT_BOTTOM, 3});
        co_await Seconds{0.3f};
        pageGuide->ArrowBuilding(center->pTransform(), Confirm(&m_Tapped), -160);
        co_await Await(&m_Tapped);
        HideTalk();
        HideArrow();
        co_await Seconds{0.5f};

        // Stays on while the board is up, and goes off again before the camera moves to the boat.
        // Steps added in between have to keep the two calls paired.
        CameraResolutionCtrl::pForceCutRenderFrame(true);
        UIPOrderList::SET_LAST_SELECT_RODER_NULL = true;
        const auto board = UISystem::CreateAndGetUIPage<UIPOrderList>();
        board->AnimationShow();
        Mask();
        co_await Until{[board] { return !board->pIsAnimationShow(); }};
        co_await Seconds{0.5f};

        const Ref<OrderBtnUnit> marker = board->pFirstOderBtn();
        // Held for the rest of the lesson: the order is still needed for its items and for the
        // boat after the board has closed.
        const OrderPtr order = marker->m_OrderUnit;
        ShowGuidePage();
        co_await TapOn(marker->NodeRef(), ARROW_GUIDE_POS::RIGHT);
        // The tap landed on the guide's page, so the board's own handler is called by hand to
        // select the order.
        board->OnClickOrderBtn(marker);
        co_await Seconds{0.1f};
        // Over the right end of the button, clear of the reward's numbers above its middle.
        co_await TapOn(board->pBtnSend(), ARROW_GUIDE_POS::TOP, 0.35f);
        UIPOrderList::pToSendOrderIdxWhenClosePage = order->m_DstIdx;
        board->AnimationHide();
        co_await Seconds{0.5f};

        CameraResolutionCtrl::pForceCutRenderFrame(false);
        CameraTo(center->pBoatSpriteTransform()->Position(), 0.483f, MOVE_TO_BOAT_TIME);
        Talk("GuidePart3.NpcTalk.3", {DIALOG_TYPE::LEFT_TOP, 3});
        // As long as the camera's move, so the tap is awaited only once the boat is in view.
        co_await Seconds{MOVE_TO_BOAT_TIME};
        co_await TapToGoOn();
        GuideMgr::ReportStep(kReportSent);
        HideTalk();
        // Nothing is taken from the player before this point, so a lesson cut short earlier costs
        // no items.
        ItemMgr::instance().Consume(order->m_NeedItem);
        OrderListMgr::instance().CompleteOrder(order);
        center->Send({}, {}, *order);
        CameraCtrl::instance().MoveFollow(center->pBoatSpriteTransform(), kFollowTime);
        // Matches the time the camera follows the boat, so the page closes as the follow ends.
        co_await Seconds{kFollowTime};

        CloseGuidePage();
        // Releases the town before the next guide begins; in the other order the release would
        // undo a hold which that guide had taken.
        DoDestroy();
        GuideRenameMgr::BeginGuide();
    }

    void DoDestroy() override {
        GuideMgr::ReleaseTown();
        GuideScript::DoDestroy();
    }

private:
    // The tap goes to the guide's page, and the button only lends its sound.
    Sequence TapOn(Ref<Node> button, ARROW_GUIDE_POS side, float xOffset = 0) {
        pageGuide->ArrowButton(side, button, Confirm(&m_Tapped), xOffset);
        co_await Await(&m_Tapped);
        HideArrow();
        if (const auto sound = button->Get<PlaySound>()) sound->Play();
    }

    bool m_Tapped = false;
};

}  // namespace

void BeginGuide() {
    // Held before the first step runs, and given back by DoDestroy, so every end of the lesson has
    // to go through there.
    GuideMgr::HoldTown();
    Script::instance().Start(Script::instance().CorBeginPlay());
}

}  // namespace tamwick::GuideOrderListCenterMgr
