/*
 * Joins the save to the features whose state it holds. Reading goes in stages: the trailing values
 * once the record is loaded, the player and the inventory before the buildings, and the other
 * features when the town stands. Writing goes the other way, through Gather, which has each
 * feature fill in its own part of the record. A feature therefore needs its place on both sides.
 * Failed saves, and refusals noted by StoreRefused, end in the same reminder to the player.
 */
#include <atomic>

#include "app/wiring/wiring.h"
#include "engine/base/time.h"
#include "features/collections/collection_mgr.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/guild/cooperative_building.h"
#include "features/house/house_mgr.h"
#include "features/hud/settings/go_to_evaluate.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/ui_root_mgr.h"
#include "features/mine/mine_mgr.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/marketer_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/production/animals/bee_factory.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/progression/tech/tech_rules.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/signin/sign_in_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/help/help_patch_mgr.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "features/social/visit/sys_friend_help.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/records/progress.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// A building has one kind at every level, so a save outlives the removal of a level.
std::optional<EBuildingConfigType> BuildingKind(int configId, int level) {
    // The nearest row will do, since only the kind is wanted: a building saved at level 5 whose
    // table now ends at level 4 still finds its kind. An id without a row gives nullopt.
    const BuildingConfigUnit* row = BuildingConfigMgr::GetNearestBuildingConfigUnit(configId, level);
    return row ? std::optional(row->m_Type) : std::nullopt;
}

// What a pond's tool keeps in the save depends on whether it is a bait or a net. The tables are loaded before any
// save is read, a visited friend's included.
EFishingToolKind FishingToolKind(int toolId) {
    const FishingHarvestConfigUnit* tool = FishingConfigMgr::GetFishingHarvestConfigUnit(toolId);
    // An id that is not in the table is reported as Unknown, so that it is not taken for a net by
    // falling through to the next line.
    if (!tool) return EFishingToolKind::Unknown;
    return tool->IsBait() ? EFishingToolKind::Bait : EFishingToolKind::Net;
}

// As soon as the own save has been read.
void ApplyTrailingValues(const PlayerDataFromLocal& data) {
    // Gather writes these same two statics back. If a save were made before this had run, their
    // starting values would replace what the file held.
    CooperativeBuilding::LAST_QUIT_COOP_TIME = data.lastQuitCoopTime;
    UIPGoToEvaluate::WAS_RATING = data.wasRating;
}

// Works on the new record in place, before a feature has been restored from it.
void FinishNewPlayer(PlayerDataFromLocal& data) { AchievementMgr::FinishSeededStages(data); }

// Before any building is put up.
void RestorePlayer(const PlayerDataFromLocal& data) {
    // The inventory comes first, so that whatever the player's restore sets off finds the items
    // there. The order board is only emptied at this stage; its orders are read in
    // RestoreFeatures.
    ItemMgr::instance().InitFromData(data);
    OrderListMgr::instance().ClearAllOrder();
    PlayerMgr::instance().InitByDataNew(data);
}

void ReportLogin() {
    const PlayerMgr& player = PlayerMgr::instance();
    NetCodeMgr& net = NetCodeMgr::instance();
    // A new player at level 1 sends login 1, level 1 and task 0; a returning one sends login 0 and
    // nothing more.
    net.BeginUploadEvent("login", player.pIsNewbiePlayer ? 1 : 0);
    if (!player.pIsNewbiePlayer) return;
    net.BeginUploadEvent("level", static_cast<int>(player.pLvl()));
    net.BeginUploadEvent("task", 0);
}

// Once the buildings and roads stand, which the features' data refers to.
void RestoreFeatures() {
    // A reference to the loaded record and not a copy, so the features below read from the same
    // data.
    const PlayerDataFromLocal& data = GameDataLocalStorge::instance().pData();
    NetCodeMgr::instance().OnAllBuildingInitFinish();
    BeeFactory::OnAllBuildingInitFinish();
    HelpTreeGrowMgr::instance().InitFromData(data);
    OrderListMgr::instance().InitFromData(data);
    TrainMgr::instance().InitFromData(data);
    AchievementMgr::instance().InitFromData(data);
    StoryTaskMgr::instance().InitFromData(data);
    PlayerMgr::instance().InitAllRecordsFromData(data);
    MarketMgr::instance().InitFromData(data);
    MarketerMgr::instance().InitFromData(data);
    MineMgr::instance().InitFromData(data);
    GuestVisitorMgr::instance().InitFromData(data);
    // These two values are fixed here and do not come from the save.
    BubbleTipMgr::instance().OnRecvConfigVal({.m_BubbleTipTotalExp = 10, .m_BubbleTipOnceExp = 2});
    // The pointer is null in a town without this building. The test is only meaningful now that
    // the buildings have been put up.
    if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvConfigVal();
    GiftMgr::instance().OnRecvLuckyChestListNew(data);
    GiftMgr::instance().InitSendGiftFromData(data);
    ThankMailMgr::instance().InitFromData(data);
    PlayerMgr::instance().OnRecvNotifyTechListNew(data);
    MiracleMgr::instance().OnRecvNotifyMiracleListNew(data);
    FishingMgr::instance().InitFishingAreaFromData(data);
    FishingMgr::instance().InitFishBookListFromData(data);
    FishingMgr::instance().InitDuckList();
    BoatOrderMgr::instance().InitFromData(data);
    CollectionMgr::instance().InitFromData(data);
    DuckProduceMgr::instance().InitFromData(data);
    BeastMgr::instance().InitFromData(data);
    SignInMgr::instance().InitFromData(data);
    GivingTreeMgr::instance().InitFromData(data);
    if (ScienceStationBuilding::instance) ScienceStationBuilding::instance->InitFromData(data);
    House().InitFromData(data);
    GiftMgr::instance().InitFriendGiftFromData(data);
    HelpPatchMgr::instance().InitHelpPatchFromData(data);
    // Takes no record, so it has to follow the line that hands the manager its data.
    HelpPatchMgr::instance().HelpPatch();
    FriendMgr::instance().InitFromData(data);
    // After the list has been read, or there would be no friends from the save to refresh.
    FriendMgr::instance().RefreshAllFriendInfo(true);
    SysFriendHelpMgr::instance().InitSysFriendHelpFromData(data);
    // From here on the calls take no record. They work from what has been restored above, the
    // player's records and the story tasks among it, and would find it unfilled if moved up.
    BeeFactory::RefreshHaveBeeCountRecord();
    StoryTaskMgr::instance().RefreshSpecialStoryTaskData();
    UIRootMgr::OnItemNumChange();
    ReportLogin();
    // Last, because the day check also touches the gift and help counts, which must hold their
    // saved values by then.
    SignInMgr::instance().StartCheckSignInRunTime();
}

// The record comes with the player's profile and counters filled in, and everything else as it was loaded.
void Gather(PlayerDataFromLocal& data) {
    // Each WriteTo replaces its own feature's part. A feature that is restored but left out here
    // would go on saving the values it was loaded with, and its progress since then would be lost.
    SignInMgr::instance().WriteTo(data);
    BuildingMgr::instance().WriteTo(data);
    PlayerMgr::instance().WriteTechTo(data);
    ItemMgr::instance().WriteTo(data);
    OrderListMgr::instance().WriteTo(data);
    TrainMgr::instance().WriteTo(data);
    AchievementMgr::instance().WriteTo(data);
    StoryTaskMgr::instance().WriteTo(data);
    GiftMgr::instance().WriteTo(data);
    GivingTreeMgr::instance().WriteTo(data);
    ThankMailMgr::instance().WriteTo(data);
    HelpPatchMgr::instance().WriteTo(data);
    HelpTreeGrowMgr::instance().WriteTo(data);
    SysFriendHelpMgr::instance().WriteTo(data);
    MiracleMgr::instance().WriteTo(data);
    FishingMgr::instance().WriteTo(data);
    DuckProduceMgr::instance().WriteTo(data);
    BoatOrderMgr::instance().WriteTo(data);
    CollectionMgr::instance().WriteTo(data);
    MarketMgr::instance().WriteTo(data);
    MarketerMgr::instance().WriteTo(data);
    GuestVisitorMgr::instance().WriteTo(data);
    // Without the station its part of the record stays as loaded and is saved again unchanged.
    if (ScienceStationBuilding::instance) ScienceStationBuilding::instance->WriteTo(data);
    BeastMgr::instance().WriteTo(data);
    MineMgr::instance().WriteTo(data);
    House().WriteTo(data);
    data.lastQuitCoopTime = CooperativeBuilding::LAST_QUIT_COOP_TIME;
    data.wasRating = UIPGoToEvaluate::WAS_RATING;
}

// While saves keep failing, the player hears of it again now and then, not at every change.
void TellThatTheTownIsNotSaved() {
    constexpr float kSecondsBetweenReminders = 60;
    // Empty until the first reminder, so a failure in the first minute after start-up is told as
    // well; a plain zero would silence it.
    static std::optional<float> lastTold;
    const float now = Time::SinceStartup();
    // With failures at 100, 130 and 165 seconds the player is told at 100 and 165. The one at 130
    // returns before lastTold is set, so the wait still counts from 100.
    if (lastTold && now - *lastTold < kSecondsBetweenReminders) return;
    lastTold = now;
    UISystem::pFloatTips().Show(GameConfig::GetString("Common.NotSaved"));
}

// Atomic, so that StoreRefused may be called on another thread than the one that tells the player.
std::atomic<bool> g_StoreRefused = false;

// What was not restored will be missing from the next save.
template <class... Args>
auto KeepingTheFileOnFailure(void (*restore)(Args...)) {
    // The returned handler holds the function pointer by value and so can outlive this call.
    return [restore](Args... args) {
        try {
            restore(args...);
        } catch (...) {
            // The copy is made before the exception goes on, while the file still holds what could
            // not be restored. Throwing again keeps the caller from taking a half-restored town
            // for a finished one.
            GameDataLocalStorge::instance().KeepCopy();
            throw;
        }
    };
}

}  // namespace

void Wiring::ConnectSave() {
    // The lookups and handlers have to be in place before the first save is read, since a signal
    // raised earlier would not reach them.
    GameDataLocalStorge::Lookups.buildingKind = BuildingKind;
    PlayerMgr::TechLookups = {.newTechUnit = TechRules::NewTechUnit, .storageShelves = TechRules::StorageShelves};
    GameDataLocalStorge::Lookups.fishingTool = FishingToolKind;
    GameDataLocalStorge::Loaded.Connect(Forever, ApplyTrailingValues);
    GameDataLocalStorge::MakingNewPlayer.Connect(Forever, FinishNewPlayer);
    TownRebuild::RestoringPlayer.Connect(Forever, KeepingTheFileOnFailure(RestorePlayer));
    TownRebuild::TownRebuilt.Connect(Forever, KeepingTheFileOnFailure(RestoreFeatures));
    // A single slot and not a signal: setting another function here would replace the whole
    // gathering.
    GameDataLocalStorge::Gather = Gather;
    GameDataLocalStorge::SaveFailed.Connect(Forever, TellThatTheTownIsNotSaved);
}

void Wiring::StoreRefused() { g_StoreRefused = true; }

void Wiring::TellIfTheStoreRefused() {
    // The exchange clears the flag as it reads it, so several refusals between two calls lead to
    // one reminder. A refusal within a minute of the last reminder is cleared without a new one.
    if (g_StoreRefused.exchange(false)) TellThatTheTownIsNotSaved();
}

}  // namespace tamwick
