#pragma once

#include "protocol/fields.h"
#include "protocol/msg_id.h"

// Reports of trains, the boat, the market, the merchant and visitors. The game connection refuses them all.
namespace tamwick::wire {

struct C2G_TrainLoad {
    static constexpr MSG_ID ID = MSG_ID::TRAIN_LOAD;
    uint8_t m_SceneIdx = 0;
    uint8_t m_SeatIdx = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_SceneIdx, m_SeatIdx, m_IsUseDiamond); }
};

struct C2G_TrainStartOut {
    static constexpr MSG_ID ID = MSG_ID::TRAIN_START_OUT;
    uint8_t m_SceneIdx = 0;
    void Fields(auto& io) { io(m_SceneIdx); }
};

struct C2G_TrainHomeNow {
    static constexpr MSG_ID ID = MSG_ID::TRAIN_HOME_NOW;
    uint8_t m_SceneIdx = 0;
    int32_t m_Diamond = 0;
    int32_t m_CalDiamondTime = 0;
    void Fields(auto& io) { io(m_SceneIdx, m_Diamond, m_CalDiamondTime); }
};

struct C2G_TrainCollectAward {
    static constexpr MSG_ID ID = MSG_ID::TRAIN_COLLECT_AWARD;
    uint8_t m_SceneIdx = 0;
    uint8_t m_SeatIdx = 0;
    void Fields(auto& io) { io(m_SceneIdx, m_SeatIdx); }
};

struct C2G_TrainItemHelp {
    static constexpr MSG_ID ID = MSG_ID::TRAIN_ITEM_HELP;
    uint8_t m_SceneIdx = 0;
    uint8_t m_SeatIdx = 0;
    void Fields(auto& io) { io(m_SceneIdx, m_SeatIdx); }
};

struct C2G_GuestVisitFinish {
    static constexpr MSG_ID ID = MSG_ID::GUEST_VISIT_FINISHED;
    uint64_t m_ServerTime = 0;
    int32_t m_SerialId = 0;
    int32_t m_OperateId = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_ServerTime, m_SerialId, m_OperateId, m_IsUseDiamond); }
};

struct C2G_GivingTreeFinish {
    static constexpr MSG_ID ID = MSG_ID::GIVING_TREE_FINISHED;
    uint64_t m_ServerTime = 0;
    int32_t m_SpeedUpUseDiamonds = 0;
    int32_t m_OperateId = 0;
    int32_t m_SerialId = 0;
    void Fields(auto& io) { io(m_ServerTime, m_SpeedUpUseDiamonds, m_OperateId, m_SerialId); }
};

struct C2G_BoatOrderSend {
    static constexpr MSG_ID ID = MSG_ID::SEND_BOAT;
    uint64_t m_ServerTime = 0;
    int32_t m_OrderId = 0;
    bool m_TimeOut = false;
    void Fields(auto& io) { io(m_ServerTime, m_OrderId, m_TimeOut); }
};

struct C2G_GetBoatOrder {
    static constexpr MSG_ID ID = MSG_ID::GET_NEW_BOAT_ORDER;
    uint64_t m_ServerTime = 0;
    bool m_IsUseDiamond = false;
    int32_t m_DiamondNum = 0;
    int32_t m_DiamondTime = 0;
    void Fields(auto& io) { io(m_ServerTime, m_IsUseDiamond, m_DiamondNum, m_DiamondTime); }
};

struct C2G_MarketRefresh {
    static constexpr MSG_ID ID = MSG_ID::MARKET_REFRESH_REQUEST;
    uint64_t m_ServerTime = 0;
    int32_t m_SerialId = 0;
    int32_t m_OperateId = 0;
    int32_t m_CostDiamondNum = 0;
    int32_t m_CalDiamondTime = 0;
    void Fields(auto& io) { io(m_ServerTime, m_SerialId, m_OperateId, m_CostDiamondNum, m_CalDiamondTime); }
};

struct C2G_MarketSlot {
    static constexpr MSG_ID ID = MSG_ID::MARKET_SLOT_OPERATION;
    uint64_t m_ServerTime = 0;
    int32_t m_SerialId = 0;
    int32_t m_OperateId = 0;
    int32_t m_SlotArrayId = 0;
    int32_t m_CostDiamondNum = 0;
    void Fields(auto& io) { io(m_ServerTime, m_SerialId, m_OperateId, m_SlotArrayId, m_CostDiamondNum); }
};

struct C2G_BoatOrderAskHelp {
    static constexpr MSG_ID ID = MSG_ID::BOAT_ORDER_ASK_HELP;
    int32_t m_OrderId = 0;
    uint8_t m_Group = 0;
    uint8_t m_Box = 0;
    void Fields(auto& io) { io(m_OrderId, m_Group, m_Box); }
};

struct C2G_MerchantRefresh {
    static constexpr MSG_ID ID = MSG_ID::MERCHANT_REFRESH_REQUEST;
    uint64_t m_ServerTime = 0;
    int32_t nSerialMerchantId = 0;
    int32_t nOperateId = 0;
    void Fields(auto& io) { io(m_ServerTime, nSerialMerchantId, nOperateId); }
};

struct C2G_MerchantHire {
    static constexpr MSG_ID ID = MSG_ID::MERCHANT_HIRE_REQUEST;
    uint64_t m_ServerTime = 0;
    int32_t nSerialMerchantId = 0;
    int32_t nOperateId = 0;
    void Fields(auto& io) { io(m_ServerTime, nSerialMerchantId, nOperateId); }
};

struct C2G_MerchantBuy {
    static constexpr MSG_ID ID = MSG_ID::MERCHANT_BUY_REQUEST;
    uint64_t m_ServerTime = 0;
    int32_t nSerialMerchantId = 0;
    int32_t nBuyArrayId = 0;
    int32_t nBuyItemId = 0;
    int32_t nBuyItemCnt = 0;
    int32_t nBuyItemPrice = 0;
    void Fields(auto& io) { io(m_ServerTime, nSerialMerchantId, nBuyArrayId, nBuyItemId, nBuyItemCnt, nBuyItemPrice); }
};

struct C2G_BeastDealMode {
    static constexpr MSG_ID ID = MSG_ID::BEAST_DEAL_MODE_REQUEST;
    uint64_t m_ServerTime = 0;
    int32_t m_SerialId = 0;
    int32_t m_OperateId = 0;
    bool m_IsUseDiamond = false;
    void Fields(auto& io) { io(m_ServerTime, m_SerialId, m_OperateId, m_IsUseDiamond); }
};

struct C2G_BeastVisitFinish {
    static constexpr MSG_ID ID = MSG_ID::BEAST_FINISH_REQUEST;
    uint64_t m_ServerTime = 0;
    int32_t m_SerialId = 0;
    int32_t m_OperateId = 0;
    int32_t m_CostDiamondNum = 0;
    bool m_IsMiracleEffect = false;
    void Fields(auto& io) { io(m_ServerTime, m_SerialId, m_OperateId, m_CostDiamondNum, m_IsMiracleEffect); }
};

struct C2G_BeastRefresh {
    static constexpr MSG_ID ID = MSG_ID::BEAST_REFRESH_REQUEST;
    uint64_t m_ServerTime = 0;
    int32_t m_OperateId = 0;
    void Fields(auto& io) { io(m_ServerTime, m_OperateId); }
};

}  // namespace tamwick::wire
