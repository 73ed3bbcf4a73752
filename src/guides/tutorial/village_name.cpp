// The last lesson: the village gets its name, and the player gets the game.

#include "engine/base/time.h"
#include "features/hud/dialogs/village_name_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/board/order_center_building.h"
#include "features/signin/sign_in_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
#include "guides/tutorial/first_session.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/store/store_stock.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float MOVE_TO_SIGNBOARD_TIME = 2;
constexpr int kReportNamed = 16;

class Script final : public Guide<Script, GuideScript> {
public:
    // One coroutine carries the whole lesson: each co_await gives control back until a timer, a
    // tap or the naming page's signal resumes it, so the steps run strictly in the order written.
    Sequence CorBeginPlay() {
        constexpr Spot spot{DIALOG_TYPE::LEFT_TOP, 3};
        Mask();
        // Without a sign in the town the camera stays where it is, and the lesson goes on with the
        // same timing.
        if (const Ref<Building> sign = BuildingMgr::instance().GetBuildingByConfigType(EBuildingConfigType::Name)) {
            CameraTo(sign->node().Position() + Vec3(1.5f, 0, 1.5f), 0.5f, MOVE_TO_SIGNBOARD_TIME, 0.3f);
        }
        // The talk appears one second into the two that the camera is given, and the wait for a
        // tap starts after the other.
        co_await Seconds{MOVE_TO_SIGNBOARD_TIME / 2};
        ShowGuidePage();
        Talk("GuidePart4.NpcTalk.1", spot);
        co_await Seconds{MOVE_TO_SIGNBOARD_TIME / 2};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};

        // The mask and the talk page make way for the naming page, and both are put back once its
        // signal arrives.
        UISystem::ClearUIGuideMask();
        pageGuide->Hide();
        UISystem::CreateAndGetUIPage<UIPVillageName>()->AnimationShow();
        co_await Await(&GuideRenameMgr::PageVillageNameCloseConfirm);
        Mask();
        ShowGuidePage();
        CameraTo(OrderCenterBuilding::instance->node().Position() + Vec3(3, 0, 3), 0.3f, 2.6f, 0.5f);
        co_await Seconds{3.5f};

        // The name is read only now, after the naming page has signalled, so the line greets the
        // village by what was just entered.
        ShowText(GameConfig::GetString("GuidePart4.NpcTalk.2", PlayerMgr::instance().pVillageName()), spot,
                 DIALOG_TRIANGLE::SHOW);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        GuideMgr::ReportStep(kReportNamed);
        co_await Seconds{0.5f};
        Hud().ShowAllBottomBtns();
        co_await RealSeconds{0.5f};

        CloseGuidePage();
        // The town and the menus are given back before Graduate, which may open the sign-in page.
        DoDestroy();
        FirstSession::Graduate();
    }

    void DoDestroy() override {
        // Answers the HoldTown in BeginGuide.
        GuideMgr::ReleaseTown();
        GuideMgr::m_IsGuideFarmLandSelect = false;
        GuideMgr::LockMenus(false);
        StoreStock::instance().RefreshBuildingStoreBuyInfoList(/*isLevelUp=*/false);
        GiftMgr::instance().ShowAllAirballoon();
        GuideScript::DoDestroy();
    }
};

}  // namespace

void GuideRenameMgr::BeginGuide() {
    GuideMgr::HoldTown();
    Script::instance().Start(Script::instance().CorBeginPlay());
}

void FirstSession::Graduate() {
    SignInMgr& signIn = SignInMgr::instance();
    // The exchange reads and clears the flag in one go, so the login count is set to 1 only on the
    // first graduation; later calls just try the sign-in page.
    if (std::exchange(PlayerMgr::instance().pIsNewbiePlayer, false)) {
        signIn.m_LoginContDays = 1;
        signIn.m_LoginLastTime = NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup());
    }
    signIn.TryShowSignInPage();
}

}  // namespace tamwick
