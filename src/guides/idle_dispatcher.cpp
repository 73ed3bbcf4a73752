#include "guides/idle_dispatcher.h"

#include "engine/scene/scenes.h"
#include "features/hud/dialogs/new_unlock_tips.h"
#include "features/hud/settings/go_to_evaluate.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page.h"
#include "guide_state/pending_guides.h"
#include "guides/features/boat_order_guide.h"
#include "guides/features/market_guide.h"
#include "guides/features/mine_guide.h"
#include "guides/features/progression_guides.h"
#include "guides/features/social_guides.h"
#include "guides/features/town_visitor_guides.h"
#include "guides/features/train_guide.h"
#include "guides/soft_guides.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using namespace GameConfig;

// Lowers a pending flag, and says whether it was up.
bool Take(bool& pending) { return std::exchange(pending, false); }

// Starts one guide if it is due. The pass ends when it has, and the others wait for the next.
using Starter = bool (*)();

bool StartTownHallTour() {
    if (!Take(ToMainGuideWhenGameIdle)) return false;
    GuideSoftStepMgr::BeginPlayerPhotoGuide();
    return true;
}

// The first train's guide, once the trains are open and its first train can be loaded and sent at once; it hands the
// player whatever is missing for that.
bool StartTrainGuide() {
    if (!ToTrainGuideWhenGameIdle || !TrainMgr::instance().IsTrainSystemUnlock()) return false;
    ToTrainGuideWhenGameIdle = false;
    if (!TrainMgr::instance().IsFirstTrainCanLoadAllBoxAndSpeedupNow(true)) return false;
    GuideTrainCenterMgr::Begin({});
    return true;
}

bool StartBoatGuide() {
    if (!ToBigBoatGuideWhenGameIdle || !BoatOrderMgr::instance().IsBoatOrderSystemUnlock()) return false;
    ToBigBoatGuideWhenGameIdle = false;
    PlayerMgr::instance().pFinishGuideByBoatOrder = 0;
    LocalStorgeConst::SaveFinishGuideBigBoatStep(0);
    GuideBoatOrderMgr::BeginGuide();
    return true;
}

bool StartMineGuide() {
    if (!Take(ToMineGuideWhenGameIdle)) return false;
    GuideMineMgr::BeginGuide();
    return true;
}

bool StartMarketGuide() {
    if (!Take(ToMarketGuideWhenGameIdle)) return false;
    GuideMarketMgr::BeginGuide();
    return true;
}

// Once only, and only with a beast in town: the flag stays up until one comes.
bool StartBeastGuide() {
    PlayerMgr& player = PlayerMgr::instance();
    const BeastMgr& beasts = BeastMgr::instance();
    if (!ToBeastGuideWhenGameIdle || player.pFinishGuideBeastStep()) return false;
    if (beasts.pSerialId() == 0 || beasts.pBeastList().empty()) return false;
    ToBeastGuideWhenGameIdle = false;
    GuideBeast::BeginGuide();
    player.pFinishGuideBeastStep(true);
    return true;
}

// The flag stays up until a guest is on the way in or waiting.
bool StartVisitorGuide() {
    const VisitorState state = GuestVisitorMgr::instance().pVisitorState();
    const bool inTown =
        state == VisitorState::ReadyGoInto || state == VisitorState::GoInto || state == VisitorState::Waiting;
    if (!ToGuestVistorGuideWhenGameIdle || !inTown) return false;
    ToGuestVistorGuideWhenGameIdle = false;
    GuideVisitor::BeginGuide();
    return true;
}

bool StartTechGuide() {
    if (!Take(ToTechGuideWhenGameIdle)) return false;
    GuideTechMgr::BeginGuide();
    return true;
}

// When the tree that unlocked at this level carries fruit to show.
bool StartGivingTreeGuide() {
    if (!Take(ToGivingTreeGuideWhenGameIdle)) return false;
    GuideGivingTreeMgr::BeginGuide();
    return true;
}

bool StartFriendsGuide() {
    PlayerMgr& player = PlayerMgr::instance();
    if (player.pLvl() <= 4 || player.pIfFinishGuideFriends()) return false;
    GuideFriends::BeginGuide();
    player.pIfFinishGuideFriends(true);
    return true;
}

bool StartMiracleGuide() {
    if (!Take(ToMiracleGuideWhenGameIdle)) return false;
    GuideMiracleMgr::BeginGuide();
    return true;
}

// In the order in which they get their turn. A once-only mark is set as its guide starts.
constexpr Starter kStarters[] = {
    // TODO(guides): GuideHiveMgr, for ToHiveGuideWhenGameIdle
    StartTrainGuide,
    // TODO(guides): GuideFishingMgr, for ToFishingGuideWhenGameIdle, if the first fishing area has its record
    StartTownHallTour, StartBoatGuide, StartMineGuide, StartTechGuide, StartMiracleGuide, StartGivingTreeGuide,
    StartMarketGuide,
    // GuideBeast, once only, when a beast has come
    StartBeastGuide,
    // TODO(guides): GuideCollectionMgr, for ToCollectionGuideWhenGameIdle
    // TODO(guides): ToCoopGuideWhenGameIdle is only lowered
    // TODO(guides): GuideLockGrassMgr, for ToUnlockGrassGuideWhenGameIdle
    // TODO(guides): GuideScienceStation, for ToHuntingGuideWhenGameIdle
    // TODO(guides): GuideThankMail, for ToThankMailGuideWhenGameIdle, if there is mail and the town hall stands
    // TODO(guides): GuideHouseMgr, for ToHouseGuideWhenGameIdle
    StartVisitorGuide,
    // TODO(guides): GuideBarnFull, once only, with the barn within 10 of full
    // TODO(guides): GuideRoad, once only, from ROAD_GUIDE_LEVEL
    StartFriendsGuide,
    // TODO(guides): GuideFriendsHelp, once only, from level 5, when friend 0 asks for help
    // TODO(guides): GuideDuckProduceMgr, once only, when the duck trader is idle
    // TODO(guides): GuideScienceFriendBoat, once only, with the help boat locked and the moorage's level reached
    // TODO(guides): GuideFirstPlotTask, once only, from halfway through level 3, with the task button shown
};

void JumpToTrains() {
    BuildingMgr::JUMPING_TO = true;
    const uint32_t block = UISystem::pUIBlockOP().Begin(UIBlockOP::UNTIL_ENDED);
    const Action arrived{Forever, [block] {
                             UIPTrain::Open();
                             BuildingMgr::JUMPING_TO = false;
                             UISystem::pUIBlockOP().End(block);
                         }};
    CameraCtrl::instance().MoveTo(Scenes::FindWithTag("TrainStation")->Position() + Vec3(5, 0, 8),
                                  ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, 0.5f, 0.3f, arrived);
}

void AnnounceNewTrain() {
    if (Take(ToTrainSecondUnlockGuideWhenGameIdle)) {
        UIPNewUnlockTips::ShowWithSecondNewTrain({Forever, JumpToTrains});
    } else if (Take(ToTrainThirdUnlockGuideWhenGameIdle)) {
        BuildingMgr::instance().ClearSelection();
        UIPNewUnlockTips::ShowWithThirdNewTrain({Forever, JumpToTrains});
    }
}

}  // namespace

void IdleDispatcher::Run() {
    if (!UIRootMgr::PAGE_MAIN_GAME_MENU || !IsGameIdle()) return;
    for (const Starter start : kStarters) {
        if (start()) return;
    }
    AnnounceNewTrain();
    if (UIPGoToEvaluate::IsDue()) UIPGoToEvaluate::ShowWith(UIPGoToEvaluate::kFromIdleCheck);
    Hud().tryContinueShowTip();
}

}  // namespace tamwick
