/*
 * Collects the notices about the town, its awards and its tasks, mostly flat records or a list of
 * small units. Two layouts depend on their own first member: an empty miracle slot and a missing
 * story task both end right after it. The story task goes further than the wire: on reading it
 * also composes a description from the text tables, and it offers questions that sort a task by
 * its type and its first need. Those questions look at the members only, so they make sense once
 * Fields has filled them.
 */
#pragma once

#include "protocol/records/common.h"

// What a server would tell of the town and the progress made. The game connection accepts none of it.
namespace tamwick::wire {

struct G2C_Operate {
    static constexpr MSG_ID ID = MSG_ID::OPERATE;
    int32_t m_OperateId = 0;
    int32_t m_Type = 0;
    void Fields(auto& io) { io(m_OperateId, m_Type); }
};

// The count is a uint8_t, so one message can announce at most 255 numbers.
struct G2C_RandomNum {
    static constexpr MSG_ID ID = MSG_ID::RANDOM_NUM;
    std::vector<uint32_t> m_NumList;
    void Fields(auto& io) { io(List<uint8_t>(m_NumList)); }
};

struct G2C_SyncInfoTest {
    static constexpr MSG_ID ID = MSG_ID::SYNC_INFO_TEST;
    uint32_t m_Exp = 0;
    uint32_t m_Coin = 0;
    uint32_t m_Diamond = 0;
    uint32_t m_HeartNum = 0;
    uint32_t m_BoatPoint = 0;
    uint32_t m_NormalBarnCnt = 0;
    uint32_t m_MineBarnCnt = 0;
    uint32_t m_GemCnt = 0;
    void Fields(auto& io) {
        io(m_Exp, m_Coin, m_Diamond, m_HeartNum, m_BoatPoint, m_NormalBarnCnt, m_MineBarnCnt, m_GemCnt);
    }
};

struct G2C_NotifyConfigVal {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_CONFIG_VAL;
    uint16_t m_BubbleTipTotalExp = 0;
    uint16_t m_BubbleTipOnceExp = 0;
    void Fields(auto& io) { io(m_BubbleTipTotalExp, m_BubbleTipOnceExp); }
};

struct G2C_NotifyRecords {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_RECORDS;
    uint16_t m_Type = 0;
    uint32_t m_Value = 0;
    void Fields(auto& io) { io(m_Type, m_Value); }
};

struct DailyAwardUnit {
    bool m_IsChestItems = false;
    std::vector<ItemStack> m_AwardsList;
    void Fields(auto& io) { io(m_IsChestItems, List<uint8_t>(m_AwardsList)); }
};

struct G2C_NotifyLoginCountDays {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_LOGIN_CONT_DAYS;
    int32_t m_Days = 0;
    std::vector<DailyAwardUnit> m_AwardsList;
    void Fields(auto& io) { io(m_Days, List<uint8_t>(m_AwardsList)); }
};

// Unlike other stacks, its id is signed.
struct LuckyChestItem {
    int16_t m_Id = 0;
    int32_t m_Num = 0;
    void Fields(auto& io) { io(m_Id, m_Num); }
};

struct G2C_NotifyLuckyChestList {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_LUCKY_CHEST_LIST;
    std::vector<LuckyChestItem> m_ItemAward;
    void Fields(auto& io) { io(List<int16_t>(m_ItemAward)); }
};

struct RoadDataUnit {
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    uint8_t m_RoadId = 0;
    void Fields(auto& io) { io(m_PosX, m_PosY, m_RoadId); }
};

struct G2C_RoadData {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_ROAD_LIST;
    std::vector<RoadDataUnit> m_RoadDataList;
    void Fields(auto& io) { io(List<int32_t>(m_RoadDataList)); }
};

struct G2C_NotifyBeeBeginFactory {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_BEE_BEGIN_PRODUCE;
    uint32_t m_BeeFactoryId = 0;
    uint8_t m_ProduceIdx = 0;
    uint32_t m_FlowersId = 0;
    int32_t m_FlowersNum = 0;
    void Fields(auto& io) { io(m_BeeFactoryId, m_ProduceIdx, m_FlowersId, m_FlowersNum); }
};

// The arrays are sent one after the other, all four effect ids and then all four numbers, not as
// pairs.
struct TechUnit {
    int32_t m_Id = 0;
    std::array<uint16_t, 4> m_EffectIdList{};
    std::array<uint16_t, 4> m_EffectUpNumList{};
    void Fields(auto& io) { io(m_Id, m_EffectIdList, m_EffectUpNumList); }
};

struct G2C_NotifyTechList {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_TECH_LIST;
    std::vector<TechUnit> m_TechList;
    void Fields(auto& io) { io(List<int16_t>(m_TechList)); }
};

// An empty slot sends its effect id and no time. Id 0 and id 65535 both count as empty; id 5, for
// example, is followed by m_SvrBeginTime.
struct MiracleSlotData {
    uint16_t m_EffectId = 0;
    uint64_t m_SvrBeginTime = 0;

    void Fields(auto& io) {
        io(m_EffectId);
        // Can only be worked out after the id has been handled, since a reader has nothing but the
        // default 0 before that.
        const bool empty = m_EffectId == 0 || m_EffectId == 0xFFFF;
        if (!empty) io(m_SvrBeginTime);
    }
};

struct G2C_NotifyMiracleSlotList {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_MIRACLE_LIST;
    std::vector<MiracleSlotData> m_MiracleSlotList;
    void Fields(auto& io) { io(List<uint8_t>(m_MiracleSlotList)); }
};

struct G2C_NotifyGiveItems {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_GIVE_ITEMS;
    std::vector<ItemStack> m_ItemList;
    void Fields(auto& io) { io(List<uint16_t>(m_ItemList)); }
};

struct G2C_NotifyNewCollectionItem {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_NEW_COLLECTION_ITEM;
    uint64_t m_ServerTime = 0;
    uint16_t m_CollectionItemId = 0;
    uint16_t m_FirstTimeAcquireId = 0;
    uint16_t m_FirstTimeParam = 0;
    uint64_t m_64FirstTimeTi = 0;
    void Fields(auto& io) {
        io(m_ServerTime, m_CollectionItemId, m_FirstTimeAcquireId, m_FirstTimeParam, m_64FirstTimeTi);
    }
};

struct ItemIDAndNumAndFinishUnit {
    uint16_t m_Id = 0;
    int32_t m_Num = 0;
    int32_t m_FinishNum = 0;
    void Fields(auto& io) { io(m_Id, m_Num, m_FinishNum); }
};

// With m_State 0 the message is a single value. The other members then keep what the object held,
// so a reused object would still show the previous task.
struct G2C_NotifyStoryTask {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_STORY_TASK;
    uint8_t m_State = 0;  // 0: no task.
    int32_t m_SerialId = 0;
    int32_t m_TaskId = 0;
    int32_t m_TaskType = 0;
    int32_t m_DialogId = 0;
    int32_t m_NPCId = 0;
    std::string m_Name;
    std::string m_Icon;
    std::string m_Desc;
    std::string m_PostDesc;
    std::string m_NeedFormat;
    std::vector<ItemIDAndNumAndFinishUnit> m_NeedItem;
    std::vector<ItemStack> m_AwardItem;
    std::string m_NeedDesc;  // Not on the wire: the format filled with the first need.

    void Fields(auto& io) {
        io(m_State);
        if (m_State == 0) return;
        io(m_SerialId, m_TaskId, m_TaskType, m_DialogId, m_NPCId, TextKey(m_Name), m_Icon, TextKey(m_Desc),
           TextKey(m_PostDesc), m_NeedFormat, List<uint8_t>(m_NeedItem), List<uint8_t>(m_AwardItem));
        // Only a reader composes the description, and front() on an empty vector is undefined, so
        // a task without needs must leave here. Without a format there is nothing to fill in.
        if (!io.kReading || m_NeedFormat.empty() || m_NeedItem.empty()) return;
        // Only the first need is used: with needs of 5 and 3, the text is built with 5.
        m_NeedDesc = io.Tables().textWith(m_NeedFormat, m_NeedItem.front().m_Num);
    }

    // This question and the next look at the type alone, so they also answer true for a task with
    // an empty need list. The others go through Needs and require a first need.
    bool IsNeedItemNumStoryTask() const { return m_TaskType == kHaveItems; }
    bool IsNeedBuildingNumStoryTask() const { return m_TaskType == kHaveBuildings; }
    bool IsNeedOrderCompleteStoryTask() const { return Needs(kDoDeeds, 1); }
    bool IsNeedTrainCompleteStoryTask() const { return Needs(kDoDeeds, 6); }
    bool IsNeedFishingNumStoryTask() const { return Needs(kDoDeeds, 10); }
    bool IsNeedGivingTreeKernelStoryTask() const { return Needs(kDoDeeds, 15); }
    bool IsNeedMarketerNumStoryTask() const { return Needs(kDoDeeds, 16); }
    bool IsNeedGetGuestAwardStoryTask() const { return Needs(kDoDeeds, 17); }
    bool IsNeedCollectionFinishTask() const { return Needs(kDoDeeds, 18); }
    bool IsNeedToMineLayerTask() const { return Needs(kDoDeeds, 19); }
    bool IsNeedOrderGetCoinStoryTask() const { return Needs(kEarnCoins, 14); }
    bool IsNeedGetCoinStoryTask() const { return Needs(kEarnCoins, 15); }

private:
    // These are the values of m_TaskType on the wire, so they cannot be renumbered on one end. Any
    // other value makes every question above answer false. The bodies above may use the names
    // early because a member function sees the whole class.
    enum TaskType { kHaveBuildings = 4, kEarnCoins = 10, kDoDeeds = 11, kHaveItems = 17 };

    // The type has to be compared along with the id, because ids repeat between types: first need
    // 15 under type 11 is the giving tree, and under type 10 it is earning coins. The emptiness
    // test comes before front() and protects it.
    bool Needs(TaskType type, int firstNeedId) const {
        return m_TaskType == type && !m_NeedItem.empty() && m_NeedItem.front().m_Id == firstNeedId;
    }
};

}  // namespace tamwick::wire
