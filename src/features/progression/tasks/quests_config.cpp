/*
 * Loads the story task rows into one table and answers look-ups by id. DoInit has to run before
 * the look-ups: it empties the table, reads the rows with a positive id and finds where the chain
 * starts. Names and descriptions are kept as text keys and turned into words on request. Since
 * DoInit replaces the table, a row pointer from before must not be used after it.
 */
#include "features/progression/tasks/quests_config.h"

#include "foundation/game_text.h"
#include "foundation/table.h"

namespace tamwick {
namespace {

constexpr int kDataCount = 10;
constexpr int kRewardCount = 5;
constexpr int kAnyTarget = -1;

// Searched from the top, first match wins. Types 10 and 11 cover several events, so there the
// target picks the kind: type 11 with target 6 is TrainComplete, while type 11 with target 7
// matches nothing and gives None.
constexpr struct {
    int type, target;
    EQuestKind kind;
} kKinds[] = {
    {4, kAnyTarget, EQuestKind::BuildingNum},
    {17, kAnyTarget, EQuestKind::ItemNum},
    {18, kAnyTarget, EQuestKind::BuyDec},
    {19, kAnyTarget, EQuestKind::BuyInDoor},
    {10, 14, EQuestKind::OrderCoin},
    {10, 15, EQuestKind::BigBoatCoin},
    {11, 1, EQuestKind::OrderComplete},
    {11, 6, EQuestKind::TrainComplete},
    {11, 10, EQuestKind::Fishing},
    {11, 15, EQuestKind::GivingTreeKernel},
    {11, 16, EQuestKind::Market},
    {11, 17, EQuestKind::GuestAward},
    {11, 18, EQuestKind::Collection},
    {11, 19, EQuestKind::MineLayer},
    {11, 20, EQuestKind::TechUp},
};

Table<QuestsConfigUnit> g_Quests;

void Read(QuestsConfigUnit& quest, const TableRow& row) {
    quest.m_Type = row.Int("type");
    quest.m_NPCId = row.String("npc_id");
    quest.m_NPCName = row.String("npc_nameId");
    quest.m_DialogId = row.Int("dialog_id");
    quest.m_NextId = row.Int("next_quest");
    quest.m_Level = row.Int("level");
    quest.m_Name = row.String("name");
    quest.m_Desc = row.String("need_desc");
    quest.m_PrevDesc = row.String("pre_desc");
    quest.m_PostDesc = row.String("post_desc");
    quest.m_Icon = row.String("icon");
    quest.m_DataList = row.Ints("data_{}", kDataCount);
    quest.m_RewardItemList = row.Items("reward_{}", "reward_num_{}", kRewardCount);
}

}  // namespace

EQuestKind QuestsConfigUnit::Kind() const {
    for (const auto& [type, target, kind] : kKinds) {
        if (type == m_Type && (target == kAnyTarget || target == Target())) return kind;
    }
    return EQuestKind::None;
}

std::string QuestsConfigUnit::pName() const { return GameConfig::GetString(m_Name); }
std::string QuestsConfigUnit::pNeedDesc() const { return GameConfig::GetString(m_Desc, Need()); }
std::string QuestsConfigUnit::pPrevDesc() const { return GameConfig::GetString(m_PrevDesc); }
std::string QuestsConfigUnit::pPostDesc() const { return GameConfig::GetString(m_PostDesc); }

void QuestsConfigMgr::DoInit() {
    g_Quests = {};
    FIRST_STORY_TASK_ID = 0;
    // Zero means no successor seen yet. With rows 1 to 2 and 2 to 3, the lowest successor is 2, so
    // task 1 is the first. Rows without a successor are passed over.
    int lowestNextId = 0;
    for (const TableRow& row : LoadRows(QUESTS_CONFIG_PATH)) {
        const int id = row.Int("id");
        if (id <= 0) continue;
        QuestsConfigUnit& quest = g_Quests.Reset(id);
        Read(quest, row);
        if (quest.m_NextId > 0 && (lowestNextId == 0 || quest.m_NextId < lowestNextId)) {
            FIRST_STORY_TASK_ID = id;
            lowestNextId = quest.m_NextId;
        }
    }
}

const QuestsConfigUnit* QuestsConfigMgr::GetQuestsConfigUnit(int id) { return g_Quests.Find(id); }

QuestsConfigUnit* QuestsConfigMgr::NewQuestsConfigUnit(int id) {
    return g_Quests.Find(id) ? nullptr : &g_Quests.Reset(id);
}

}  // namespace tamwick
