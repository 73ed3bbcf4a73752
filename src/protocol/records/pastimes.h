/*
 * Describes the server's side of the pastimes as nested records: a message holds lists of units,
 * and each unit has its own Fields that the visitor enters in turn. Most layouts are fixed, but a
 * few branch on a member that was handled just before, such as a flag, a tool id or a state.
 * Reader and writer run the same branch on the same value, which keeps them in step. A branch not
 * taken leaves its members untouched, so they hold their defaults in a fresh object.
 */
#pragma once

#include "protocol/records/common.h"

// What a server would tell of fishing, the mine, ducks and the event game. The game connection accepts none of it.
namespace tamwick::wire {

struct FishingNetItemUnit {
    int32_t m_FishId = 0;
    int32_t m_ItemId = 0;
    void Fields(auto& io) { io(m_FishId, m_ItemId); }
};

struct G2C_NotifyFishing {
    static constexpr MSG_ID ID = MSG_ID::FISHING;
    int32_t m_FishingAreaId = 0;
    bool m_IsBait = false;  // A rod catch; otherwise a net was cast.
    int32_t m_FishId = 0;
    int32_t m_FishItemId = 0;
    float m_FishWeight = 0;
    uint64_t m_FishingBeginTime = 0;
    std::vector<FishingNetItemUnit> m_FishingNetItemList;

    // The flag has to be handled before the branch, because it tells which half of the record
    // follows. A rod catch ends after the weight; a net sends its begin time and item list
    // instead.
    void Fields(auto& io) {
        io(m_FishingAreaId, m_IsBait);
        if (m_IsBait) return io(m_FishId, m_FishItemId, m_FishWeight);
        io(m_FishingBeginTime, List<int16_t>(m_FishingNetItemList));
    }
};

struct FishingAreaUnit {
    int32_t m_Id = 0;
    bool m_Lock = false;
    int32_t m_FishingToolId = 0;
    int32_t m_FishId = 0;
    int32_t m_FishItemId = 0;
    float m_FishWeight = 0;
    uint64_t m_FishingBeginTime = 0;
    std::vector<FishingNetItemUnit> m_FishingNetItemList;

    void Fields(auto& io) {
        io(m_Id, m_Lock, m_FishingToolId);
        // An area with no tool ends here. With m_FishingToolId 0 three values are on the wire;
        // with 2, the fish, the begin time and the net items follow.
        if (m_FishingToolId <= 0) return;
        io(m_FishId, m_FishItemId, m_FishWeight, m_FishingBeginTime, List<int16_t>(m_FishingNetItemList));
    }
};

struct G2C_NotifyFishingAreaList {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_FISHING_AREA_LIST;
    std::vector<FishingAreaUnit> m_FishingAreaList;
    void Fields(auto& io) { io(List<int16_t>(m_FishingAreaList)); }
};

struct FishBookUnit {
    int32_t m_Id = 0;
    float m_MaxWeight = 0;
    float m_AllWeight = 0;
    void Fields(auto& io) { io(m_Id, m_MaxWeight, m_AllWeight); }
};

struct G2C_NotifyFishBookList {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_FISH_BOOK_LIST;
    std::vector<FishBookUnit> m_FishBookList;
    void Fields(auto& io) { io(List<int16_t>(m_FishBookList)); }
};

struct PriceUnit {
    int32_t m_Num = 0;
    int32_t m_PriceType = 0;  // The item paid with.
    int32_t m_Price = 0;
    void Fields(auto& io) { io(m_Num, m_PriceType, m_Price); }
};

struct MineStoreItem {
    int32_t m_StoreItemId = 0;
    int32_t m_ToolId = 0;
    std::vector<PriceUnit> m_PriceList;
    void Fields(auto& io) { io(m_StoreItemId, m_ToolId, List<uint8_t>(m_PriceList)); }
};

struct G2C_NotifyMineStoreList {
    static constexpr MSG_ID ID = MSG_ID::MINE_STORE_LIST;
    std::vector<MineStoreItem> m_StoreItemList;
    void Fields(auto& io) { io(List<uint8_t>(m_StoreItemList)); }
};

struct MineTileUnit {
    int32_t m_TileId = 0;
    uint16_t m_ItemId = 0;
    int32_t m_ItemNum = 0;
    void Fields(auto& io) { io(m_TileId, m_ItemId, m_ItemNum); }
};

struct MineLayerUnit {
    int32_t m_Layer = 0;
    // No count is sent for a fixed array, so a layer has seven tiles on both ends, and changing
    // the 7 changes the wire format.
    std::array<MineTileUnit, 7> m_TileList{};
    void Fields(auto& io) { io(m_Layer, m_TileList); }
};

struct G2C_NotifyMineLayerData {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_MINE_LAYER_DATA;
    bool m_IsAppend = false;
    std::vector<MineLayerUnit> m_LayerList;
    void Fields(auto& io) { io(m_IsAppend, List<uint8_t>(m_LayerList)); }
};

// The arrays go out whole, one after the other: both prices first, then both items.
struct G2C_NotifyDuckProduce {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_DUCK_PRODUCE;
    std::array<ItemStack, 2> m_Price{};
    std::array<ItemStack, 2> m_Item{};
    uint64_t m_BusyBeginTime = 0;
    int32_t m_BusyTime = 0;
    void Fields(auto& io) { io(m_Price, m_Item, m_BusyBeginTime, m_BusyTime); }
};

// The numbers travel on the wire, so a new state belongs at the end. FINISH is 0, which is also
// what the {} initialiser of m_State gives.
enum class EVENT_GAME_STATE : uint8_t { FINISH, GAMING };
enum class EVENT_PLAY_STATE : uint8_t { NONE, GAMING };

struct EventStageAward {
    int32_t m_Stage = 0;
    int32_t m_NeedPoints = 0;
    std::vector<ItemStack> m_Award;
    void Fields(auto& io) { io(m_Stage, m_NeedPoints, List<uint8_t>(m_Award)); }
};

struct G2C_NotifyEventInfo {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_EVENT_INFO;
    EVENT_GAME_STATE m_State = {};
    int32_t m_SerialId = 0;
    uint64_t m_BeginTime = 0;
    int32_t m_Duration = 0;
    int32_t m_CurrPoints = 0;
    int32_t m_NeedTicketNum = 0;
    EVENT_PLAY_STATE m_PlayState = {};
    int32_t m_GotAwardStage = 0;
    std::vector<EventStageAward> m_NormalStageAward;
    std::optional<EventStageAward> m_EndlessStageAward;

    // The first eight members are sent in either state; the award stages follow only while the
    // game runs.
    void Fields(auto& io) {
        io(m_State, m_SerialId, m_BeginTime, m_Duration, m_CurrPoints, m_NeedTicketNum, m_PlayState, m_GotAwardStage);
        if (m_State != EVENT_GAME_STATE::GAMING) return;
        // value() throws std::bad_optional_access on an empty optional, so a reader needs an
        // object to fill first. A writer gets no such help: with m_State GAMING the sender must
        // have set the endless award beforehand.
        if (io.kReading) m_EndlessStageAward.emplace();
        io(List<uint8_t>(m_NormalStageAward), m_EndlessStageAward.value());
    }
};

struct G2C_NotifyUpdateEventEndlessStageAward {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_UPDATE_EVENT_ENDLESS_STAGE_AWARD;
    EventStageAward m_EndlessStageAward;
    void Fields(auto& io) { io(m_EndlessStageAward); }
};

struct EventTicketMakerUnit {
    uint8_t m_Idx = 0;
    std::vector<ItemStack> m_ItemNeed;
    ItemStack m_ItemTicket;
    int32_t m_Time = 0;
    uint64_t m_BeginMakeTime = 0;  // 0 while idle.
    bool m_CanCollect = false;
    void Fields(auto& io) { io(m_Idx, List<uint8_t>(m_ItemNeed), m_ItemTicket, m_Time, m_BeginMakeTime, m_CanCollect); }
};

struct G2C_NotifyEventTicketMaker {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_EVENT_TICKET_MAKER;
    std::vector<EventTicketMakerUnit> m_MakerList;
    void Fields(auto& io) { io(List<uint8_t>(m_MakerList)); }
};

struct EventGamePointsRankPlayerInfo {
    uint32_t m_PlayerId = 0;
    uint32_t m_Lvl = 0;
    int16_t m_HeadIcon = 0;
    int32_t m_Points = 0;
    std::string m_VillageName;
    // Stays 0 until code outside Fields has sorted the list and numbered it.
    int m_Rank = 0;  // not sent: the place in the list once sorted, from 1
    void Fields(auto& io) { io(m_PlayerId, m_Lvl, m_HeadIcon, m_Points, m_VillageName); }
};

// Inherits Fields unchanged, so on the wire it is identical to its base and m_RankChange stays 0
// after reading.
struct EventGamePointsPKPlayerInfo : EventGamePointsRankPlayerInfo {
    int m_RankChange = 0;  // no message fills it
};

struct EventGamePointsPKAward {
    std::string m_Name;
    int32_t nMaxRank = 0;
    int32_t nMinRank = 0;
    std::vector<ItemStack> m_Award;
    void Fields(auto& io) { io(TextKey(m_Name), nMaxRank, nMinRank, List<uint8_t>(m_Award)); }
};

// An update brings the player list alone. In a fresh object m_AwardList is then empty, which means
// that the awards were not sent, not that there are none.
struct G2C_NotifyEventGamePointsPKMatchInfo {
    static constexpr MSG_ID ID = MSG_ID::GET_EVENT_GAME_POINTS_PK_MATCH_INFO;
    bool m_IsUpdate = false;
    std::vector<EventGamePointsPKPlayerInfo> m_PKList;
    std::vector<EventGamePointsPKAward> m_AwardList;

    void Fields(auto& io) {
        io(m_IsUpdate, List<int16_t>(m_PKList));
        if (!m_IsUpdate) io(List<uint8_t>(m_AwardList));
    }
};

struct G2C_NotifyEventGamePointsRankList {
    static constexpr MSG_ID ID = MSG_ID::GET_EVENT_GAME_POINTS_RANK_LIST;
    // The numbering differs from m_TopListType in G2C_GetBoatPointTopList, where 0 is friends and
    // 1 is everyone, so the two must not be mixed.
    uint8_t m_Type = 0;  // 0 everyone, 1 friends, 2 the guild.
    std::vector<EventGamePointsRankPlayerInfo> m_RankList;
    void Fields(auto& io) { io(m_Type, List<int16_t>(m_RankList)); }
};

}  // namespace tamwick::wire
