/*
 * Turns the player's progress signals into their effects: stage rewards, the level and experience
 * display, and the round of calls that a new level sets off. ConnectLevelUp attaches the handlers
 * to the PlayerMgr singleton; OnLevelUp then refreshes the store, deals with the award, tells the
 * other managers and starts the upload. GameConfig::DONT_SHOW_LEVEL_UP_PAGE is read by both reward
 * paths and decides whether a page opens.
 */
#include "app/wiring/wiring.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/house/house_mgr.h"
#include "features/hud/dialogs/exp_stage_award.h"
#include "features/hud/dialogs/level_up_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/mine/mine_mgr.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/marketer_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/production/animals/bee_factory.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "foundation/game_config.h"
#include "fx/audio/game_sounds.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "story/chapters.h"
#include "town/building_mgr.h"
#include "town/store/store_stock.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Handed to PlayChest along with the reward; the path without a page has no use for it.
constexpr float kStageBarSeconds = 0.7f;

void RefreshStore() {
    StoreStock::instance().RefreshItemByLvUp();
    StoreStock::instance().RefreshBuildingStoreBuyInfoList(true);
}

void OnStageExp(int stageIdx, ItemIDAndNumUnit reward) {
    RefreshStore();
    // Without the page the reward goes straight into the items, past the capacity limit, so a full
    // barn does not turn it away. With the page it is handed to PlayChest and nothing is added
    // here.
    if (GameConfig::DONT_SHOW_LEVEL_UP_PAGE) {
        ItemMgr::instance().AddItem(reward.m_ItemId, reward.m_ItemNum, /*ignoreCapacity=*/true);
        Hud().RefreshStageExpFlag();
    } else {
        const auto page = UISystem::CreateAndGetUIPage<UIPExpStageAward>();
        page->AnimationShow();
        page->PlayChest(stageIdx, reward, kStageBarSeconds);
    }
    GameConfig::PlayGameSound(GameConfig::GetStageExpAwardSound());
}

void OnExpChanged(bool levelRose) {
    UIRootMgr::RefreshLvlUI();
    UIRootMgr::RefreshExpUI(levelRose);
}

void ShowWonderEntries() {
    // The entries appear at UNLOCK_LEVEL itself and are asked for again at each level-up after it,
    // so the three Show calls must bear being repeated.
    if (PlayerMgr::instance().pLvl() < HudWonders::UNLOCK_LEVEL) return;
    Hud().ShowBtnMiracleEntry();
    Hud().ShowImgUsingMiracleEntry();
    Hud().ShowBtnGemEntry();
}

void OnLevelUp() {
    RefreshStore();
    HeadIconMgr::instance().CheckAllHeadIconUnlock();
    StoryTaskMgr::instance().OnLevelUp();
    if (GameConfig::DONT_SHOW_LEVEL_UP_PAGE) {
        UIPLevelUp::GiveLevelUpAwardAndDontShowPage(true);
    } else {
        UISystem::CreateAndGetUIPage<UIPLevelUp>()->AnimationShow();
    }
    ShowWonderEntries();
    OrderListMgr::instance().OnLevelUp();
    TrainMgr::instance().OnLevelUp();
    BoatOrderMgr::instance().OnLevelUp();
    GuestVisitorMgr::instance().OnLevelUp();
    MineMgr::instance().OnLevelUp();
    MarketMgr::instance().OnLevelUp();
    MarketerMgr::instance().OnLevelUp();
    // The station is reached through a pointer that may be null, unlike the managers around it, so
    // it is told only if it exists.
    if (ScienceStationBuilding::instance) ScienceStationBuilding::instance->OnLevelUp();
    DuckProduceMgr::instance().OnLevelUp();
    BeastMgr::instance().OnLevelUp();
    GivingTreeMgr::instance().OnLevelUp();
    BeeFactory::RefreshHaveBeeCountRecord();
    House().OnLevelUp();
    FishingMgr::instance().OnLevelUp();
    // Equal, not at least: if fishing needs level 12, the flags are refreshed on reaching 12 and
    // not again at 13.
    if (static_cast<int>(PlayerMgr::instance().pLvl()) == FishingConfigMgr::FishingLevelNeed()) {
        BuildingMgr::instance().RefreshAllUnlockAreaFlag();
    }
    // Started last, after the calls above have made their changes for the new level.
    NetCodeMgr::instance().BeginUploadGameData();
    NetCodeMgr::instance().BeginUploadEvent("level", static_cast<int>(PlayerMgr::instance().pLvl()));
}

}  // namespace

void Wiring::ConnectLevelUp() {
    PlayerMgr& player = PlayerMgr::instance();
    player.StageReached.Connect(Forever, OnStageExp);
    player.ExpChanged.Connect(Forever, OnExpChanged);
    player.LevelledUp.Connect(Forever, OnLevelUp);
    UIPLevelUp::Chapter2Due.Connect(Forever, [] { Chapters::Begin("2"); });
    UIPLevelUp::Chapter4Due.Connect(Forever, [] { Chapters::Begin("4"); });
}

}  // namespace tamwick
