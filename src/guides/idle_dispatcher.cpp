#include "guides/idle_dispatcher.h"

#include "engine/scene/scenes.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/hud/dialogs/new_unlock_tips.h"
#include "features/hud/settings/go_to_evaluate.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page.h"
#include "features/progression/profile/town_hall.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "foundation/game_constants.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "guides/features/boat_order_guide.h"
#include "guides/features/collection_guides.h"
#include "guides/features/fishing_guides.h"
#include "guides/features/help_guides.h"
#include "guides/features/market_guide.h"
#include "guides/features/mine_guide.h"
#include "guides/features/progression_guides.h"
#include "guides/features/science_guides.h"
#include "guides/features/social_guides.h"
#include "guides/features/storage_guides.h"
#include "guides/features/town_guides.h"
#include "guides/features/town_visitor_guides.h"
#include "guides/features/train_guide.h"
#include "guides/soft_guides.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using namespace GameConfig;

// Lowers a pending flag, and says whether it was up.
bool Take(bool& pending) { return std::exchange(pending, false); }

// Starts one guide if it is due, and says whether it has.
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

// The fishing guide needs the first pond's record; without one the flag is simply dropped.
bool StartFishingGuide() {
    if (!Take(ToFishingGuideWhenGameIdle)) return false;
    if (!FishingMgr::instance().GetFishingAreaUnit(FishingConfigMgr::FIRST_AREA_ID)) return false;
    GuideFishingMgr::BeginGuide();
    return true;
}

// Once only, with the duck trader standing and idle.
bool StartDuckProduceGuide() {
    PlayerMgr& player = PlayerMgr::instance();
    const DuckProduceMgr& ducks = DuckProduceMgr::instance();
    if (player.GetClientSetting(EClintSwitchSettings::FINISH_GUIDE_DUCK_PRODUCE)) return false;
    if (!ducks.pNpc() || ducks.pNPCState() != EDuckMarketState::Idle) return false;
    GuideDuckProduceMgr::BeginGuide();
    player.SetClientSetting(EClintSwitchSettings::FINISH_GUIDE_DUCK_PRODUCE, true);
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

// A thank mail that came while something else went on; it may have been collected meanwhile.
bool StartThankMailGuide() {
    if (!Take(ToThankMailGuideWhenGameIdle)) return false;
    if (ThankMailMgr::instance().pThankMailList().empty() || !TownHall::Find()) return false;
    GuideThankMail::Begin();
    return true;
}

bool StartHouseGuide() {
    if (!Take(ToHouseGuideWhenGameIdle)) return false;
    GuideHouseMgr::BeginGuide();
    return true;
}

// Once, after the friends guide, while the system friend asks for something.
bool StartFriendsHelpGuide() {
    PlayerMgr& player = PlayerMgr::instance();
    if (player.pLvl() <= 4 || player.pIfFinishGuideFriendsHelp()) return false;
    const FriendRow system = FriendMgr::instance().GetFriendUnit(wire::kSystemFriendId);
    if (!system || system->m_IsHelp == 0) return false;
    GuideFriendsHelp::BeginGuide();
    player.pIfFinishGuideFriendsHelp(true);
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

// With a flower bed standing already the hive has nothing to teach, and the pass goes on to the next guide.
bool StartHiveGuide() {
    if (!Take(ToHiveGuideWhenGameIdle)) return false;
    GuideHiveMgr::BeginGuide();
    return GuideMgr::pWasBeginGuide;
}

bool StartCollectionGuide() {
    if (!Take(ToCollectionGuideWhenGameIdle)) return false;
    GuideCollectionMgr::BeginGuide();
    return true;
}

// The guild stays hidden, and so does its guide: the flag is only lowered.
bool LowerGuildFlag() {
    ToCoopGuideWhenGameIdle = false;
    return false;
}

bool StartLockGrassGuide() {
    if (!Take(ToUnlockGrassGuideWhenGameIdle)) return false;
    GuideLockGrassMgr::BeginGuide();
    return true;
}

// Once only, when the barn has ten places or fewer left.
bool StartBarnFullGuide() {
    PlayerMgr& player = PlayerMgr::instance();
    const ItemMgr& items = ItemMgr::instance();
    if (player.pIfFinishGuideBarnFull() || items.GetAllBarnableItemCnt() + 10u < items.pBarnCapacity()) return false;
    GuideBarnFull::BeginGuide();
    player.pIfFinishGuideBarnFull(true);
    return true;
}

bool StartRoadGuide() {
    PlayerMgr& player = PlayerMgr::instance();
    if (player.pIfFinishGuideRoad() || player.pLvl() < static_cast<uint32_t>(ROAD_GUIDE_LEVEL)) return false;
    GuideRoad::BeginGuide();
    player.pIfFinishGuideRoad(true);
    return true;
}

// Once only: halfway through level 3 or later, with the task button shown and a task to do.
bool StartFirstPlotTaskGuide() {
    PlayerMgr& player = PlayerMgr::instance();
    if (player.pIfFinishGuideFirstPlotTask()) return false;
    constexpr uint32_t kLevel = 3;
    bool due = player.pLvl() > kLevel;
    if (player.pLvl() == kLevel) {
        const ExpLvlConfigUnit* level = ExpLvlConfigMgr::GetExpLvlConfigUnit(kLevel);
        due = level && player.pExp() >= level->m_Exp && player.pExp() - level->m_Exp >= level->m_ToNextLvlExpNeed / 2;
    }
    const StoryTaskUnit* task = StoryTaskMgr::instance().pData();
    if (!due || !Hud().m_BtnPlotTaskEntryVisible || !task || task->m_State == 0) return false;
    GuideFirstPlotTask::BeginGuide();
    player.pIfFinishGuideFirstPlotTask(true);
    return true;
}

// Expeditions: the station's guide when it opens, and the help boat's once the moorage can be built.
bool StartScienceStationGuide() {
    if (!Take(ToHuntingGuideWhenGameIdle)) return false;
    GuideScienceStation::BeginGuide();
    return true;
}

bool StartScienceFriendBoatGuide() {
    PlayerMgr& player = PlayerMgr::instance();
    const ExpeditionUnit* data =
        ScienceStationBuilding::instance ? ScienceStationBuilding::instance->pExpeditionData() : nullptr;
    const BuildingConfigUnit* moorage = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Moorage, 1);
    if (player.pFinishGuideFriendScienceBoat() || !data || data->m_HelpBoat.State() != ExpeditionState::NONE)
        return false;
    if (!moorage || static_cast<int>(player.pLvl()) < moorage->m_Level_Need) return false;
    player.pFinishGuideFriendScienceBoat(true);
    GuideScienceFriendBoat::BeginGuide();
    return true;
}

// In the order in which they get their turn. A pass starts one guide at most, the town hall's tour included, so that
// two guides never talk at once; the others wait for the next pass. A once-only mark is set as its guide starts.
constexpr Starter kStarters[] = {
    StartHiveGuide,          StartTrainGuide,       StartFishingGuide,        StartTownHallTour,
    StartBoatGuide,          StartMineGuide,        StartTechGuide,           StartMiracleGuide,
    StartGivingTreeGuide,    StartMarketGuide,      StartBeastGuide,          StartCollectionGuide,
    LowerGuildFlag,          StartLockGrassGuide,   StartScienceStationGuide, StartThankMailGuide,
    StartHouseGuide,         StartVisitorGuide,     StartBarnFullGuide,       StartRoadGuide,
    StartFriendsGuide,       StartFriendsHelpGuide, StartDuckProduceGuide,    StartScienceFriendBoatGuide,
    StartFirstPlotTaskGuide,
};

// The camera's way to the station, while it lasts; a return to the login cuts it short.
struct Jump {
    int number = 0;  // the jump under way, or the last one
    uint32_t block = 0;
} g_Jump;

void EndJump() {
    if (g_Jump.block != 0) UISystem::pUIBlockOP().End(std::exchange(g_Jump.block, 0));
    BuildingMgr::JUMPING_TO = false;
}

void JumpToTrains() {
    BuildingMgr::JUMPING_TO = true;
    g_Jump.block = UISystem::pUIBlockOP().Begin(UIBlockOP::UNTIL_ENDED);
    const int number = ++g_Jump.number;
    const Action arrived{Forever, [number] {
                             if (number != g_Jump.number) return;
                             EndJump();
                             UIPTrain::Open();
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

void IdleDispatcher::OnLoginClear() {
    if (g_Jump.block == 0 && !BuildingMgr::JUMPING_TO) return;
    ++g_Jump.number;  // the camera's arrival opens nothing now
    EndJump();
}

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
