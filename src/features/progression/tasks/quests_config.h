#pragma once

#include <string>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

// What a story task counts. Those marked "measured" follow the state of the town instead of counting events.
enum class EQuestKind {
    None,
    BuildingNum,  // measured
    Collection,   // measured
    MineLayer,    // measured
    ItemNum,
    BuyDec,
    BuyInDoor,
    OrderCoin,
    BigBoatCoin,
    OrderComplete,
    TrainComplete,
    Fishing,
    GivingTreeKernel,
    Market,
    GuestAward,
    TechUp,
};

// One story task.
struct QuestsConfigUnit {
    int m_Id = 0;
    int m_Type = 0;
    std::string m_NPCId;  // a portrait
    std::string m_NPCName;
    int m_DialogId = 0;
    int m_NextId = 0;
    // The level the task's rewards are reckoned from; what it asks for can be had by then. The chain offers a task when
    // it comes, whatever this says, unless the item it asks for cannot be made yet.
    int m_Level = 0;
    std::string m_Name;
    std::string m_Desc;
    std::string m_PrevDesc;
    std::string m_PostDesc;
    std::string m_Icon;
    std::vector<int> m_DataList = std::vector<int>(10);
    std::vector<ItemIDAndNumUnit> m_RewardItemList;

    // An item, a building, or which of its type's events the task counts.
    int Target() const { return m_DataList[0]; }
    int Need() const { return m_DataList[1]; }
    EQuestKind Kind() const;

    std::string pName() const;
    std::string pNeedDesc() const;
    std::string pPrevDesc() const;
    std::string pPostDesc() const;
};

namespace QuestsConfigMgr {

inline constexpr std::string_view QUESTS_CONFIG_PATH = "TextAssets/quests";
// The row whose successor has the lowest id.
inline int FIRST_STORY_TASK_ID = 0;

void DoInit();
const QuestsConfigUnit* GetQuestsConfigUnit(int id);
// An empty row; null when the id is taken.
QuestsConfigUnit* NewQuestsConfigUnit(int id);

}  // namespace QuestsConfigMgr
}  // namespace tamwick
