#pragma once

#include "protocol/fields.h"
#include "protocol/msg_id.h"

// Reports of building, production, orders and progress. The game connection refuses them all.
namespace tamwick::wire {

struct C2G_Operate {
    static constexpr MSG_ID ID = MSG_ID::OPERATE;
    uint64_t m_Time = 0;
    int32_t m_OperateId = 0;
    int32_t m_Type = 0;
    uint32_t m_BuildingId = 0;
    int32_t m_BuildingType = 0;
    int32_t m_BuildingPosX = 0;
    int32_t m_BuildingPosY = 0;
    uint16_t m_ProductType = 0;
    void Fields(auto& io) {
        io(m_Time, m_OperateId, m_Type, m_BuildingId, m_BuildingType, m_BuildingPosX, m_BuildingPosY, m_ProductType);
    }
};

struct C2G_NewBuilding {
    static constexpr MSG_ID ID = MSG_ID::NEW_BUILDING;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    uint32_t m_BuildingId = 0;
    int32_t m_BuildingConfigId = 0;
    int16_t m_BuildingPosX = 0;
    int16_t m_BuildingPosY = 0;
    int32_t m_StoreGoodsId = 0;
    void Fields(auto& io) {
        io(m_ServerTime, m_OperateId, m_BuildingId, m_BuildingConfigId, m_BuildingPosX, m_BuildingPosY, m_StoreGoodsId);
    }
};

struct C2G_MoveBuilding {
    static constexpr MSG_ID ID = MSG_ID::MOVE_BUILDING;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    uint32_t m_BuildingId = 0;
    int16_t m_BuildingPosX = 0;
    int16_t m_BuildingPosY = 0;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_BuildingId, m_BuildingPosX, m_BuildingPosY); }
};

struct C2G_DeleteBuilding {
    static constexpr MSG_ID ID = MSG_ID::DELETE_BUILDING;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    uint32_t m_BuildingId = 0;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_BuildingId); }
};

struct C2G_BuildFinishNow {
    static constexpr MSG_ID ID = MSG_ID::BUILD_FINISH_NOW;
    uint64_t m_ServerTime = 0;
    uint32_t m_BuildingId = 0;
    int32_t m_Diamond = 0;
    int32_t m_CalDiamondTime = 0;
    void Fields(auto& io) { io(m_ServerTime, m_BuildingId, m_Diamond, m_CalDiamondTime); }
};

struct C2G_Produce {
    static constexpr MSG_ID ID = MSG_ID::PRODUCE;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    uint32_t m_BuildingId = 0;
    uint8_t m_ProduceIdx = 0;
    uint16_t m_GoodsType = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_BuildingId, m_ProduceIdx, m_GoodsType, m_IsUseDiamond); }
};

struct C2G_ProduceFinishNow {
    static constexpr MSG_ID ID = MSG_ID::PRODUCE_FINISH_NOW;
    uint64_t m_ServerTime = 0;
    uint32_t m_BuildingId = 0;
    uint8_t m_ProduceIdx = 0;
    uint16_t m_GoodsType = 0;
    int32_t m_Diamond = 0;
    int32_t m_CalDiamondTime = 0;
    void Fields(auto& io) { io(m_ServerTime, m_BuildingId, m_ProduceIdx, m_GoodsType, m_Diamond, m_CalDiamondTime); }
};

struct C2G_Collect {
    static constexpr MSG_ID ID = MSG_ID::COLLECT;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    uint32_t m_BuildingId = 0;
    bool m_IsMiracleEffect = false;
    uint8_t m_GoodsDoneIdx = 0;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_BuildingId, m_IsMiracleEffect, m_GoodsDoneIdx); }
};

struct C2G_UnlockProducingCell {
    static constexpr MSG_ID ID = MSG_ID::UNLOCK_PRODUCING_CELL;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    uint32_t m_BuildingId = 0;
    uint8_t m_ProduceIdx = 0;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_BuildingId, m_ProduceIdx); }
};

struct C2G_BuildComplete {
    static constexpr MSG_ID ID = MSG_ID::BUILD_COMPLETE;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    uint32_t m_BuildingId = 0;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_BuildingId); }
};

struct C2G_UpgradeBuilding {
    static constexpr MSG_ID ID = MSG_ID::UPGRADE_BUILDING;
    uint64_t m_ServerTime = 0;
    int32_t m_BuildingConfigId = 0;
    uint32_t m_BuildingId = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_ServerTime, m_BuildingConfigId, m_BuildingId, m_IsUseDiamond); }
};

struct C2G_RefreshOrder {
    static constexpr MSG_ID ID = MSG_ID::REFRESH_ORDER;
    uint16_t m_DelOrderIdx = 0;
    uint16_t m_OrderIdIdx = 0;
    bool m_IsRefreshNow = false;
    int32_t m_Diamond = 0;
    int32_t m_CalDiamondTime = 0;
    void Fields(auto& io) { io(m_DelOrderIdx, m_OrderIdIdx, m_IsRefreshNow, m_Diamond, m_CalDiamondTime); }
};

struct C2G_CompleteOrder {
    static constexpr MSG_ID ID = MSG_ID::COMPLETE_ORDER;
    uint16_t m_OrderIdx = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_OrderIdx, m_IsUseDiamond); }
};

struct C2G_UnlockBlockArea {
    static constexpr MSG_ID ID = MSG_ID::UNLOCK_BLOCK_AREA;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    uint32_t m_BuildingId = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_BuildingId, m_IsUseDiamond); }
};

struct C2G_AddItemTest {
    static constexpr MSG_ID ID = MSG_ID::ADD_ITEM_TEST;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    int32_t m_ItemId = 0;
    int32_t m_ItemNum = 0;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_ItemId, m_ItemNum); }
};

struct C2G_SellItemWithCoin {
    static constexpr MSG_ID ID = MSG_ID::SELL_ITEM_WITH_COIN;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    int32_t m_ItemId = 0;
    int32_t m_ItemNum = 0;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_ItemId, m_ItemNum); }
};

struct C2G_GetItemWithDiamond {
    static constexpr MSG_ID ID = MSG_ID::GET_ITEM_WITH_DIAMOND;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    int32_t m_ItemId = 0;
    int32_t m_ItemNum = 0;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_ItemId, m_ItemNum); }
};

struct C2G_UpgradeBarn {
    static constexpr MSG_ID ID = MSG_ID::UPGRADE_BARN;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId, m_IsUseDiamond); }
};

struct C2G_ClickLittleBubbleTip {
    static constexpr MSG_ID ID = MSG_ID::CLICK_LITTLE_BUBBLE_TIP;
    int32_t m_BubbleId = 0;
    uint16_t m_GetExp = 0;
    void Fields(auto& io) { io(m_BubbleId, m_GetExp); }
};

struct C2G_CollectAchiAward {
    static constexpr MSG_ID ID = MSG_ID::COLLECT_ACHI_AWARD;
    uint16_t m_AchiId = 0;
    void Fields(auto& io) { io(m_AchiId); }
};

struct AddRoadData {
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    uint8_t m_RoadId = 0;
    void Fields(auto& io) { io(m_PosX, m_PosY, m_RoadId); }
};

struct DelRoadData {
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    void Fields(auto& io) { io(m_PosX, m_PosY); }
};

struct C2G_EditRoad {
    static constexpr MSG_ID ID = MSG_ID::EDIT_ROAD;
    std::vector<AddRoadData> m_AddList;
    std::vector<DelRoadData> m_DelList;
    void Fields(auto& io) { io(List<int32_t>(m_AddList), List<int32_t>(m_DelList)); }
};

struct C2G_UpgradeTech {
    static constexpr MSG_ID ID = MSG_ID::UPGRADE_TECH;
    int32_t m_TechId = 0;
    uint16_t m_EffectId = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_TechId, m_EffectId, m_IsUseDiamond); }
};

struct C2G_EquipMiracleSlot {
    static constexpr MSG_ID ID = MSG_ID::EQUIP_MIRACLE;
    uint64_t m_ServerTime = 0;
    uint32_t m_BuildingId = 0;
    uint16_t m_EffectId = 0;
    uint8_t m_SlotId = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_ServerTime, m_BuildingId, m_EffectId, m_SlotId, m_IsUseDiamond); }
};

struct C2G_UnlockMiracleSlot {
    static constexpr MSG_ID ID = MSG_ID::UNLOCK_MIRACLE_SLOT;
    uint64_t m_ServerTime = 0;
    uint8_t m_SlotId = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_ServerTime, m_SlotId, m_IsUseDiamond); }
};

struct C2G_MiracleFirstGiveItems {
    static constexpr MSG_ID ID = MSG_ID::MIRACLE_FIRST_GIVE_ITEMS;
    void Fields(auto&) {}
};

struct C2G_CollectionGetReward {
    static constexpr MSG_ID ID = MSG_ID::GET_COLLECTION_REWARD;
    uint64_t m_ServerTime = 0;
    int32_t m_CollectionId = 0;
    int32_t m_GetRewardCnt = 0;
    void Fields(auto& io) { io(m_ServerTime, m_CollectionId, m_GetRewardCnt); }
};

struct C2G_SyncInfoTest {
    static constexpr MSG_ID ID = MSG_ID::SYNC_INFO_TEST;
    void Fields(auto&) {}
};

struct C2G_GetStoryTaskAward {
    static constexpr MSG_ID ID = MSG_ID::GET_STORY_TASK_AWARD;
    int32_t m_SerialId = 0;
    void Fields(auto& io) { io(m_SerialId); }
};

}  // namespace tamwick::wire
