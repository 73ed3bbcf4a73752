/*
 * Loads the configuration tables in one fixed sequence, with a DoInit call for each. The calls
 * pass nothing to each other and no result is looked at here, so the order of the lines is all
 * that carries a dependency between tables. A new table belongs below the last one that its own
 * DoInit reads, and above the first one that reads it.
 */
#include "app/wiring/wiring.h"
#include "features/collections/news/news_config.h"
#include "features/events/event_game_config.h"
#include "features/expedition/expedition_config.h"
#include "features/fishing/ducks/duck_produce_config.h"
#include "features/fishing/fishing_config.h"
#include "features/guild/tasks/trial_config.h"
#include "features/house/house_config.h"
#include "features/mine/mine_config.h"
#include "features/npc/beasts/beast_config.h"
#include "features/npc/guests/guest_visitor_config.h"
#include "features/npc/townsfolk/npc_config.h"
#include "features/orders/board/order_config.h"
#include "features/orders/boat/boat_order_config.h"
#include "features/orders/market/market_config.h"
#include "features/orders/train/train_config.h"
#include "features/progression/achievements/achievement_config.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/tasks/quests_config.h"
#include "features/progression/tech/technology_config.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_slot_config.h"
#include "features/signin/sign_in_mgr.h"
#include "features/social/tree/giving_tree_config.h"
#include "foundation/basic_config.h"
#include "foundation/speedup_config.h"
#include "items/barn/barn_config.h"
#include "items/item_config.h"
#include "player/level_config.h"
#include "town/areas/area_config.h"
#include "town/building/building_config.h"
#include "town/reminders/reminder_config.h"
#include "town/store/store_config.h"

namespace tamwick {

// A table may look into those above it.
void Wiring::LoadTables() {
    // First, so that each later table may look into it; it can itself count on no other.
    BasicConfigMgr::DoInit();
    TrialAwardsConfigMgr::DoInit();
    TrialLevelConfigMgr::DoInit();
    TrainConfigMgr::DoInit();
    NPCConfigMgr::DoInit();
    DialogTextsConfigMgr::DoInit();
    BuildingReminderConfigMgr::DoInit();
    AreaUnlockConfigMgr::DoInit();
    SpeedupConfigMgr::DoInit();
    UnlockAreaLookConfigMgr::DoInit();
    ExpLvlConfigMgr::DoInit();
    AchievementConfigMgr::DoInit();
    ActivePickfruitGameConfigMgr::DoInit();
    QuestsConfigMgr::DoInit();
    HeadIconConfigMgr::DoInit();
    // The barn, building, store and order tables below may look into the items while they load.
    // The quests and achievements above may not, so a line moved across this one changes what its
    // table can rely on.
    ItemConfigMgr::DoInit();
    BarnConfigMgr::DoInit();
    BuildingConfigMgr::DoInit();
    HouseConfigMgr::DoInit();
    StoreConfigMgr::DoInit();
    OrderConfigMgr::DoInit();
    BoatOrderConfigMgr::DoInit();
    TechnologyConfigMgr::DoInit();
    EffectConfigMgr::DoInit();
    MiracleSlotConfigMgr::DoInit();
    MarketConfigMgr::DoInit();
    ExpeditionIslandConfigMgr::DoInit();
    GuestVisitorConfigMgr::DoInit();
    FishingConfigMgr::DoInit();
    GivingTreeConfigMgr::DoInit();
    DuckProduceConfigMgr::DoInit();
    BeastConfigMgr::DoInit();
    // The other trial tables load near the top. These come late enough to look into the items and
    // the store too.
    TrialStoreConfigMgr::DoInit();
    TrialBreakAwardsConfigMgr::DoInit();
    NewsConfigMgr::DoInit();
    MineConfigMgr::DoInit();
    // Last, so no other table may need it while loading.
    DailyBonusConfigMgr::DoInit();
}

}  // namespace tamwick
