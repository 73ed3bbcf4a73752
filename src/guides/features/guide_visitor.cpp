#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/guests/guest_visit_buy.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "guides/features/town_visitor_guides.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideVisitor {
namespace {

constexpr float kArrowOffset = 10;
// How long step 7 waits for a guest who is still to come into view.
constexpr float kFigureWait = 8;

class Script final : public WalkInGuide<Script, pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        constexpr Spot lower{DIALOG_TYPE::LEFT_BOTTOM, 2};
        constexpr Spot right{DIALOG_TYPE::RIGHT_TOP, 1};

        const Ref<UIPCommonBigDialog> intro = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
        GuideMgr::pWasBeginGuide = true;
        intro->SetUI(ECommonBigDialogType::GuideGuestVisitor);
        intro->AnimationShow();
        co_await Await(&m_ClickConfirm);
        co_await Opening("GuideVisitor.NpcTalk.1", lower, BuildingId::Main);
        m_Building = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Main);
        co_await CameraToBuilding(Vec3(2, 0, 2), 0.3f);
        co_await Line("GuideVisitor.NpcTalk.2", lower);

        // A guest who was only about to come is walking up by now; without one the guide cannot point and ends.
        const GuestVisitorMgr& guests = GuestVisitorMgr::instance();
        for (float waited = 0; !guests.pVistor() && waited < kFigureWait; waited += 0.1f) co_await Seconds{0.1f};
        if (!guests.pVistor()) co_return End();
        // Below, since the arrow stands over the guest at the top of the picture.
        Prompt("GuideVisitor.NpcTalk.3", lower);
        m_ClickConfirm = false;
        pageGuide->ArrowBuilding(guests.pVistor(), {this, &Script::OpenOffer}, kArrowOffset);
        co_await Seconds{0.4f};
        co_await AwaitArmed(&m_ClickConfirm);
        co_await Leave(After::Mask);

        for (const std::string_view key :
             {"GuideVisitor.NpcTalk.4", "GuideVisitor.NpcTalk.5", "GuideVisitor.NpcTalk.6"}) {
            co_await Line(key, right);
        }
        // The guest's offer stays open.
        End();
    }

private:
    void OpenOffer() {
        const Ref<UIPGuestVisitBuy> offer = UISystem::CreateAndGetUIPage<UIPGuestVisitBuy>();
        offer->SetUI();
        offer->AnimationShow();
        m_ClickConfirm = true;
    }

    void End() { DoDestroy(); }
};

}  // namespace

void BeginGuide() {
    // Only the building is let go of; a fixed place stays selected.
    BuildingMgr::instance().pBuildingSelect(nullptr);
    BubbleTipMgr::instance().ClearAllBubbleTip();
    Hud().HideAllBottomBtns();
    GuideMgr::HoldTown();
    pBeginThisGuide = true;
    Script& guide = Script::instance();
    guide.Start(guide.CorBeginPlay());
}

}  // namespace tamwick::GuideVisitor
