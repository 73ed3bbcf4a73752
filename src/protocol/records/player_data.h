/*
 * Lays out the whole state of a town in one message: a run of fixed counters, then six lists. The
 * visitor walks the lists in order and enters the Fields of each unit. A building is the one unit
 * here whose length varies with game data, since its type and level are looked up in the tables
 * that io carries. Once the lists are done, a last pass handles the names of the friends.
 */
#pragma once

#include "protocol/records/common.h"

// The message that follows a login. The client takes it as the sign to build the town, from its own save.
namespace tamwick::wire {

constexpr size_t kProductionSlots = 20;
// The largest uint16_t value, 65535, marks an unused slot, which leaves 0 free to be an ordinary
// id.
constexpr uint16_t kNoItem = 0xFFFF;

// Its tail depends on the building table, which both sides must therefore share.
struct BuildingUnitData {
    uint32_t m_Id = 0;
    uint16_t m_Type = 0;
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    uint8_t m_Level = 0;
    uint64_t m_BeginBuildTime = 0;
    bool m_IsBuildComplete = false;
    uint64_t m_BeginProduceTime = 0;
    std::array<uint64_t, kProductionSlots> m_BeginProduceTimeList{};
    std::array<uint16_t, kProductionSlots> m_GoodsDoneList{};
    std::array<uint16_t, kProductionSlots> m_ProducingList{};
    uint16_t m_FlowerGatherId = 0;
    int32_t m_FlowerGatherNum = 0;
    uint16_t m_UnlockBlockNum = 0;

    void Fields(auto& io) {
        // Type and level must come before the switch, because the lookup below takes both of them.
        io(m_Id, m_Type, m_PosX, m_PosY, m_Level, m_BeginBuildTime, m_IsBuildComplete);
        Leading done(m_GoodsDoneList, kNoItem);
        Leading producing(m_ProducingList, kNoItem);
        // The form is never sent. If the two ends look up different forms for one type and level,
        // the reader takes the wrong number of bytes and everything after this building is
        // misread. A building of form None ends after m_IsBuildComplete.
        switch (io.Tables().productionForm(m_Type, m_Level)) {
            case ProductionForm::SharedTimer: return io(m_BeginProduceTime, done, producing);
            // Timers use 0 as their marker where the two id lists use kNoItem; the marker is
            // written as uint64_t{0} to match the element type.
            case ProductionForm::TimerPerSlot: return io(Leading(m_BeginProduceTimeList, uint64_t{0}), done, producing);
            case ProductionForm::Flowers: return io(m_FlowerGatherId, m_FlowerGatherNum);
            case ProductionForm::BlockArea: return io(m_UnlockBlockNum);
            case ProductionForm::None: return;
        }
    }
};

struct GoodsUnitData {
    uint16_t m_Id = 0;
    uint32_t m_Cnt = 0;
    void Fields(auto& io) { io(m_Id, m_Cnt); }
};

struct RecycleBuildingUnitData {
    uint16_t m_BuildingId = 0;
    uint8_t m_BuildingLvl = 0;
    uint16_t m_Num = 0;
    void Fields(auto& io) { io(m_BuildingId, m_BuildingLvl, m_Num); }
};

// Holds the same facts as G2C_NotifyHelpTreeGrow in social.h, but the village name comes before
// the tree id here and last there, so the layouts are not interchangeable.
struct FromHelpTreeGrow {
    uint32_t m_FromPlayerId = 0;
    int16_t m_HeadIcon = 0;
    std::string m_VillageName;
    uint32_t m_TreeBuildingId = 0;
    bool m_Got = false;
    void Fields(auto& io) { io(m_FromPlayerId, m_HeadIcon, m_VillageName, m_TreeBuildingId, m_Got); }
};

struct ToHelpTreeGrow {
    uint32_t m_ToPlayerId = 0;
    uint16_t m_HelpCnt = 0;
    void Fields(auto& io) { io(m_ToPlayerId, m_HelpCnt); }
};

struct G2C_PlayerData {
    static constexpr MSG_ID ID = MSG_ID::PLAYER_DATA;
    uint32_t m_Coin = 0;
    uint32_t m_Diamond = 0;
    uint32_t m_Exp = 0;
    uint32_t m_Lvl = 0;
    uint32_t m_HeartNum = 0;
    uint32_t m_WarehouseCapacity = 0;
    uint16_t m_AreaUnlockNum = 0;
    int16_t m_HeadIconRes = 0;
    uint16_t m_BoatOrderNeedLvl = 0;
    int16_t m_MaxHelpNum = 0;
    uint16_t m_HelpHeartReward = 0;
    float m_HelpReduceTime = 0;
    std::vector<BuildingUnitData> m_BuildingList;
    std::vector<GoodsUnitData> m_GoodsList;
    std::vector<RecycleBuildingUnitData> m_RecycleBuildingList;
    std::vector<FriendUnitData> m_FriendList;
    std::vector<FromHelpTreeGrow> m_FromHelpTreeGrow;
    std::vector<ToHelpTreeGrow> m_ToHelpTreeGrow;

    void Fields(auto& io) {
        io(m_Coin, m_Diamond, m_Exp, m_Lvl, m_HeartNum, m_WarehouseCapacity, m_AreaUnlockNum, m_HeadIconRes,
           m_BoatOrderNeedLvl, m_MaxHelpNum, m_HelpHeartReward, m_HelpReduceTime);
        // The first four lists are counted in int32_t and the last two in uint16_t.
        io(List<int32_t>(m_BuildingList), List<int32_t>(m_GoodsList), List<int32_t>(m_RecycleBuildingList),
           List<int32_t>(m_FriendList), List<uint16_t>(m_FromHelpTreeGrow), List<uint16_t>(m_ToHelpTreeGrow));
        // Runs after the lists because a reader has no ids or names to work on until m_FriendList
        // is filled.
        for (FriendUnitData& unit : m_FriendList) NameSystemFriend(io, unit.m_FriendId, unit.m_VillageName);
    }
};

}  // namespace tamwick::wire
