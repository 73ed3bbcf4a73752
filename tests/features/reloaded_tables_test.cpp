#include <gmock/gmock.h>

#include "features/collections/collection_config.h"
#include "features/progression/tasks/quests_config.h"
#include "features/progression/wonders/effect_config.h"
#include "support/fake_tables.h"

namespace tamwick {
namespace {

// A table read again, as after an update of the game's data, holds what the new text has and nothing of the old.
TEST(ReloadedTables, HoldOnlyTheNewRows) {
    const struct {
        const char* table;
        const char* key;
        void (*load)();
        bool (*has)(int id);
    } cases[] = {
        {"effects", "effect_id", EffectConfigMgr::DoInit,
         [](int id) { return EffectConfigMgr::GetEffectConfigUnit(id) != nullptr; }},
        {"collection", "collection_id", CollectionConfigMgr::DoInit,
         [](int id) { return CollectionConfigMgr::GetCollectionConfigUnit(id) != nullptr; }},
        {"quests", "id", QuestsConfigMgr::DoInit,
         [](int id) { return QuestsConfigMgr::GetQuestsConfigUnit(id) != nullptr; }},
    };
    for (const auto& c : cases) {
        UseTables({{c.table, fmt::format(R"(<r {0}="7"/><r {0}="8"/>)", c.key)}});
        c.load();
        UseTables({{c.table, fmt::format(R"(<r {0}="8"/>)", c.key)}});
        c.load();
        EXPECT_FALSE(c.has(7)) << c.table;
        EXPECT_TRUE(c.has(8)) << c.table;
    }
}

// The story starts where the new table says, or nowhere when it has no chain.
TEST(ReloadedTables, TheStoryStartsAtTheNewTablesFirstTask) {
    UseTables({{"quests", R"(<r id="31001" next_quest="31002"/><r id="31002"/>)"}});
    QuestsConfigMgr::DoInit();
    EXPECT_EQ(QuestsConfigMgr::FIRST_STORY_TASK_ID, 31001);
    UseTables({{"quests", R"(<r id="31005"/>)"}});
    QuestsConfigMgr::DoInit();
    EXPECT_EQ(QuestsConfigMgr::FIRST_STORY_TASK_ID, 0);
}

}  // namespace
}  // namespace tamwick
