/*
 * Checks that loading a table a second time replaces what the first load left in the static config
 * managers. The first test runs one routine over many tables: load rows 7 and 8, load row 8 alone,
 * then ask for both. The other two look at values worked out during a load, the market's number of
 * free slots and the story's first task, which would be wrong if a load built on the old result.
 */
#include <gmock/gmock.h>

#include "features/collections/collection_config.h"
#include "features/expedition/expedition_config.h"
#include "features/fishing/ducks/duck_produce_config.h"
#include "features/fishing/fishing_config.h"
#include "features/npc/townsfolk/npc_config.h"
#include "features/orders/board/order_config.h"
#include "features/orders/market/market_config.h"
#include "features/orders/train/train_config.h"
#include "features/progression/achievements/achievement_config.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/tasks/quests_config.h"
#include "features/progression/wonders/effect_config.h"
#include "features/signin/sign_in_mgr.h"
#include "foundation/speedup_config.h"
#include "items/barn/barn_config.h"
#include "items/item_config.h"
#include "support/fake_tables.h"
#include "town/areas/area_config.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

// A table read again, as after an update of the game's data, holds what the new text has and nothing of the old.
TEST(ReloadedTables, HoldOnlyTheNewRows) {
    // Each entry gives a table, the attribute that holds its id, the call that loads it and a
    // lookup by id. A new table is covered by adding an entry; if its load reads other tables as
    // well, they belong in beside. The lambdas capture nothing, so they convert to plain function
    // pointers, and lookups that return different types all come down to found or not found.
    const struct {
        const char* table;
        const char* key;
        void (*load)();
        bool (*has)(int id);
        // Read by the same call; here with a row that names nothing.
        std::vector<std::string> beside = {};
    } cases[] = {
        {"effects", "effect_id", EffectConfigMgr::DoInit,
         [](int id) { return EffectConfigMgr::GetEffectConfigUnit(id) != nullptr; }},
        {"collection", "collection_id", CollectionConfigMgr::DoInit,
         [](int id) { return CollectionConfigMgr::GetCollectionConfigUnit(id) != nullptr; }},
        {"quests", "id", QuestsConfigMgr::DoInit,
         [](int id) { return QuestsConfigMgr::GetQuestsConfigUnit(id) != nullptr; }},
        {"train_orders",
         "train_order_id",
         TrainConfigMgr::DoInit,
         [](int id) { return TrainConfigMgr::GetTrainOrderConfigUnit(id) != nullptr; },
         {"train_settings"}},
        {"train_settings",
         "pipe_line",
         TrainConfigMgr::DoInit,
         [](int id) { return TrainConfigMgr::GetSettingConfigUnit(id) != nullptr; },
         {"train_orders"}},
        {"market_businessman",
         "option",
         MarketConfigMgr::DoInit,
         [](int id) { return MarketConfigMgr::GetMerchantConfigUnit(id) != nullptr; },
         {"market_slot_settings"}},
        {"orders",
         "order_id",
         OrderConfigMgr::DoInit,
         [](int id) { return OrderConfigMgr::GetOrderConfigUnit(id) != nullptr; },
         {"order_refresh"}},
        {"all_items", "id", ItemConfigMgr::DoInit,
         [](int id) { return ItemConfigMgr::GetItemConfigUnit(id) != nullptr; }},
        {"all_buildings", "id", BuildingConfigMgr::DoInit,
         [](int id) { return BuildingConfigMgr::GetBuildingConfigUnit(id, 1) != nullptr; }},
        {"speedup", "serial_num", SpeedupConfigMgr::DoInit,
         [](int id) { return SpeedupConfigMgr::GetConfigUnit(id) != nullptr; }},
        {"barn", "level", BarnConfigMgr::DoInit,
         [](int id) { return BarnConfigMgr::GetBarnConfigUnitByLv(id) != nullptr; }},
        {"npc", "id", NPCConfigMgr::DoInit, [](int id) { return NPCConfigMgr::GetConfigUnit(id) != nullptr; }},
        {"dialog_texts", "text_id", DialogTextsConfigMgr::DoInit,
         [](int id) { return DialogTextsConfigMgr::GetConfigUnit(id) != nullptr; }},
        {"achievement", "id", AchievementConfigMgr::DoInit,
         [](int id) { return AchievementConfigMgr::GetAchievementConfigUnit(id) != nullptr; }},
        {"profile_pictures", "picture_id", HeadIconConfigMgr::DoInit,
         [](int id) { return HeadIconConfigMgr::GetHeadIconConfigUnit(id) != nullptr; }},
        {"duck_produce", "option_id", DuckProduceConfigMgr::DoInit,
         [](int id) { return DuckProduceConfigMgr::GetConfigUnit(id) != nullptr; }},
        {"fishing_area",
         "area_id",
         FishingConfigMgr::DoInit,
         [](int id) { return FishingConfigMgr::GetFishingAreaConfigUnit(id) != nullptr; },
         {"fish_all", "fishing_harvest"}},
        {"expedition_island",
         "island_id",
         ExpeditionIslandConfigMgr::DoInit,
         [](int id) { return ExpeditionIslandConfigMgr::GetIslandConfigUnit(id) != nullptr; },
         {"expedition_basic"}},
        {"daily_bonus", "day", DailyBonusConfigMgr::DoInit,
         [](int id) { return DailyBonusConfigMgr::GetConfigUnit(id) != nullptr; }},
        {"area_unlock", "unlock_num", AreaUnlockConfigMgr::DoInit,
         [](int id) { return AreaUnlockConfigMgr::GetConfigUnit(id) != nullptr; }},
    };
    for (const auto& c : cases) {
        // Builds the set of tables anew for each load, as it is moved into UseTables. The case's
        // own table gets the given rows and each one in beside gets a row without attributes, so
        // no id but those under test comes in.
        const auto use = [&c](std::string rows) {
            std::map<std::string, std::string, std::less<>> tables{{c.table, std::move(rows)}};
            for (const std::string& other : c.beside) tables[other] = "<r/>";
            UseTables(std::move(tables));
        };
        // The key is used twice in the format, once for each row; for barn this makes levels 7 and
        // 8. The rows need no element around them.
        use(fmt::format(R"(<r {0}="7"/><r {0}="8"/>)", c.key));
        // Without this first load 7 would be missing anyway, and the check below would say nothing
        // about old rows.
        c.load();
        use(fmt::format(R"(<r {0}="8"/>)", c.key));
        c.load();
        EXPECT_FALSE(c.has(7)) << c.table;
        // Shows that the second load did read its table, since one that only cleared the old rows
        // would pass the check on 7. As 8 was in the first text too, it must not be turned away as
        // a repeat either.
        EXPECT_TRUE(c.has(8)) << c.table;
    }
}

// A market read twice opens as many free slots as the table gives, and sells the slots after them once.
TEST(ReloadedTables, TheMarketsSlotsAreCountedOnce) {
    // The two rows that need 0 items are the free slots, the third costs 5 of item 1002, and the
    // fourth needs 3 friends. The businessman table is given because the same call reads it.
    UseTables({{"market_businessman", "<r/>"},
               {"market_slot_settings",
                R"(<r unlock_type="1" item_need_num="0"/><r unlock_type="1" item_need_num="0"/>
                   <r unlock_type="1" item_need_id="1002" item_need_num="5"/><r unlock_type="2" friend_need_num="3"/>)"}});
    MarketConfigMgr::DoInit();
    MarketConfigMgr::DoInit();
    // A count that went on from the first load would be 4 here.
    EXPECT_EQ(MarketConfigMgr::FIRST_SLOT_NUM, 2);
    // Slots are numbered from 0 within each way of unlocking, and the free ones are not among
    // them, so index 0 is the row that costs 5. If the second load added to the first, index 1
    // would be filled as well.
    EXPECT_NE(MarketConfigMgr::GetUnlockSlotConfigUnit(MarketSlotConfigUnit::BY_DIAMONDS, 0), nullptr);
    EXPECT_EQ(MarketConfigMgr::GetUnlockSlotConfigUnit(MarketSlotConfigUnit::BY_DIAMONDS, 1), nullptr);
    EXPECT_NE(MarketConfigMgr::GetUnlockSlotConfigUnit(MarketSlotConfigUnit::BY_FRIENDS, 0), nullptr);
    EXPECT_EQ(MarketConfigMgr::GetUnlockSlotConfigUnit(MarketSlotConfigUnit::BY_FRIENDS, 1), nullptr);
}

// The story starts where the new table says, or nowhere when it has no chain.
TEST(ReloadedTables, TheStoryStartsAtTheNewTablesFirstTask) {
    UseTables({{"quests", R"(<r id="31001" next_quest="31002"/><r id="31002"/>)"}});
    QuestsConfigMgr::DoInit();
    // 31001 starts the chain because it names a next quest.
    EXPECT_EQ(QuestsConfigMgr::FIRST_STORY_TASK_ID, 31001);
    UseTables({{"quests", R"(<r id="31005"/>)"}});
    QuestsConfigMgr::DoInit();
    // 31005 names no next quest and so makes no chain. The static value has to go back to 0,
    // neither staying at 31001 nor taking the only quest there is.
    EXPECT_EQ(QuestsConfigMgr::FIRST_STORY_TASK_ID, 0);
}

}  // namespace
}  // namespace tamwick
