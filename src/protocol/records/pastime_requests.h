/*
 * Defines the requests for the pastimes as plain structs, each pairing a static ID with a Fields
 * method that hands its members to a visitor called io. The visitor decides whether the members
 * are read or written, so the argument order in the io call is the wire order, and both ends have
 * to agree on it. Some of the IDs also belong to a G2C_ record in pastimes.h with a different
 * layout, so the direction has to be known before a body can be decoded.
 */
#pragma once

#include "protocol/fields.h"
#include "protocol/msg_id.h"

// Reports of fishing, the mine, expeditions and the event game. The game connection refuses them all.
namespace tamwick::wire {

struct C2G_UnlockFishingArea {
    static constexpr MSG_ID ID = MSG_ID::UNLOCK_FISHING_AREA;
    int32_t m_FishingAreaId = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_FishingAreaId, m_IsUseDiamond); }
};

// Shares MSG_ID::FISHING with G2C_NotifyFishing, whose body also starts with the area id but then
// goes its own way.
struct C2G_Fishing {
    static constexpr MSG_ID ID = MSG_ID::FISHING;
    int32_t m_FishingAreaId = 0;
    int32_t m_FishingToolId = 0;
    bool m_FishingSuccess = false;
    uint8_t m_BigFishAdd = 0;
    void Fields(auto& io) { io(m_FishingAreaId, m_FishingToolId, m_FishingSuccess, m_BigFishAdd); }
};

struct C2G_CollectFishingItem {
    static constexpr MSG_ID ID = MSG_ID::COLLECT_FISHING_TIEM;
    int32_t m_FishingAreaId = 0;
    uint8_t m_CollectIdx = 0;
    void Fields(auto& io) { io(m_FishingAreaId, m_CollectIdx); }
};

// The last three members have the same type, so swapping two of them in the io call still compiles
// and silently changes what the other end reads.
struct C2G_FishingNetFinishNow {
    static constexpr MSG_ID ID = MSG_ID::FISHING_NET_FINISH_NOW;
    uint64_t m_ServerTime = 0;
    int32_t m_FishingAreaId = 0;
    int32_t m_Diamond = 0;
    int32_t m_CalDiamondTime = 0;
    void Fields(auto& io) { io(m_ServerTime, m_FishingAreaId, m_Diamond, m_CalDiamondTime); }
};

// Aggregate initialisers follow the member order: C2G_MineDig{3, 5, 1} means layer 3, position 5,
// tool 1. Reordering the members changes such initialisers; reordering the io arguments changes
// the wire.
struct C2G_MineDig {
    static constexpr MSG_ID ID = MSG_ID::MINE_DIG;
    int32_t m_Layer = 0;
    int32_t m_Pos = 0;
    int32_t m_ToolId = 0;
    void Fields(auto& io) { io(m_Layer, m_Pos, m_ToolId); }
};

// The request has no body. G2C_NotifyMineStoreList carries the list under the same ID.
struct C2G_MineStoreList {
    static constexpr MSG_ID ID = MSG_ID::MINE_STORE_LIST;
    void Fields(auto&) {}
};

struct C2G_MineBuyTool {
    static constexpr MSG_ID ID = MSG_ID::MINE_BUY_TOOL;
    int32_t m_StoreItemId = 0;
    int32_t m_Num = 0;
    void Fields(auto& io) { io(m_StoreItemId, m_Num); }
};

// The source is a layer and a position but the target is a layer alone, so the final position is
// not part of the message.
struct C2G_MineItemRePos {
    static constexpr MSG_ID ID = MSG_ID::MINE_ITEM_REPOS;
    int32_t m_FromLayer = 0;
    int32_t m_FromPos = 0;
    int32_t m_ToLayer = 0;
    void Fields(auto& io) { io(m_FromLayer, m_FromPos, m_ToLayer); }
};

struct C2G_RefreshExpedition {
    static constexpr MSG_ID ID = MSG_ID::REFRESH_EXPEDITION;
    void Fields(auto&) {}
};

struct C2G_ExpeditionFinishNow {
    static constexpr MSG_ID ID = MSG_ID::EXPEDITION_FINISH_NOW;
    bool m_IsHelpBoat = false;
    int32_t m_DiamondNum = 0;
    int32_t m_DiamondTime = 0;
    void Fields(auto& io) { io(m_IsHelpBoat, m_DiamondNum, m_DiamondTime); }
};

// The two flags are independent of each other and of the index, so the layout can express all four
// combinations.
struct C2G_CollectExpeditionAward {
    static constexpr MSG_ID ID = MSG_ID::HUNT_COLLECT_EXPEDITION_AWARD;
    uint8_t m_ExpAwardIdx = 0;
    bool m_IsBigAward = false;
    bool m_IsHelpAward = false;
    void Fields(auto& io) { io(m_ExpAwardIdx, m_IsBigAward, m_IsHelpAward); }
};

struct C2G_HuntGetHelp {
    static constexpr MSG_ID ID = MSG_ID::HUNT_GET_HELP;
    uint64_t m_ServerTime = 0;
    uint8_t m_Idx = 0;
    void Fields(auto& io) { io(m_ServerTime, m_Idx); }
};

struct C2G_GetDuckProduce {
    static constexpr MSG_ID ID = MSG_ID::GET_DUCK_PRODUCE;
    bool m_More = false;
    void Fields(auto& io) { io(m_More); }
};

struct C2G_MakeEventTicket {
    static constexpr MSG_ID ID = MSG_ID::MAKE_EVENT_TICKET;
    uint8_t m_MakerIdx = 0;
    bool m_UseDiamond = false;
    void Fields(auto& io) { io(m_MakerIdx, m_UseDiamond); }
};

struct C2G_CollectEventTicket {
    static constexpr MSG_ID ID = MSG_ID::COLLECT_EVENT_TICKET;
    uint8_t m_MakerIdx = 0;
    void Fields(auto& io) { io(m_MakerIdx); }
};

struct C2G_EventTicketFinishByDiamond {
    static constexpr MSG_ID ID = MSG_ID::EVENT_TICKET_FINISH_BY_DIAMOND;
    uint8_t m_MakerIdx = 0;
    int32_t m_Diamond = 0;
    int32_t m_CalDiamondTime = 0;
    void Fields(auto& io) { io(m_MakerIdx, m_Diamond, m_CalDiamondTime); }
};

struct C2G_PlayEventGame {
    static constexpr MSG_ID ID = MSG_ID::PLAY_EVENT_GAME;
    void Fields(auto&) {}
};

struct C2G_FinishEventGame {
    static constexpr MSG_ID ID = MSG_ID::FINISH_EVENT_GAME;
    int32_t m_Points = 0;
    void Fields(auto& io) { io(m_Points); }
};

struct C2G_CollectEventGameStageAward {
    static constexpr MSG_ID ID = MSG_ID::COLLECT_EVENT_GAME_STAGE_AWARD;
    void Fields(auto&) {}
};

struct C2G_GetEventGamePointsPKMatchInfo {
    static constexpr MSG_ID ID = MSG_ID::GET_EVENT_GAME_POINTS_PK_MATCH_INFO;
    void Fields(auto&) {}
};

struct C2G_GetEventGamePointsRankList {
    static constexpr MSG_ID ID = MSG_ID::GET_EVENT_GAME_POINTS_RANK_LIST;
    uint8_t m_Type = 0;
    void Fields(auto& io) { io(m_Type); }
};

}  // namespace tamwick::wire
