#pragma once

#include "protocol/records/common.h"

// What a server would tell of orders, trains, the boat, the market and guests. The game connection accepts none of it.
namespace tamwick::wire {

struct G2C_NotifyOrder {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_ORDER;
    uint16_t m_DelOrderIdx = 0;
    uint32_t m_OrderRefreshCnt = 0;
    uint16_t m_OrderId = 0;
    uint16_t m_DstIdx = 0;
    uint64_t m_NextOrderTime = 0;
    std::vector<ItemStack> m_NeedItem;
    std::vector<ItemStack> m_AwardItem;
    bool m_IsSpecialOrder = false;
    ItemStack m_ActivityAwardItem;  // Id 0 for none.

    void Fields(auto& io) {
        bool hasActivityAward = m_ActivityAwardItem.m_Id != 0;
        io(m_DelOrderIdx, m_OrderRefreshCnt, m_OrderId, m_DstIdx, m_NextOrderTime, List<uint8_t>(m_NeedItem),
           List<uint8_t>(m_AwardItem), m_IsSpecialOrder, hasActivityAward);
        if (hasActivityAward) io(m_ActivityAwardItem);
    }
};

struct TrainSeatUnit {
    bool m_IsLock = false;
    uint8_t m_NeedState = 0;
    bool m_IsSendHelp = false;
    uint16_t m_NeedId = 0;
    int32_t m_NeedNum = 0;
    uint16_t m_AwardId = 0;
    int32_t m_AwardNum = 0;
    uint32_t m_ItemHelperPlayerId = 0;
    int16_t m_ItemHelperHeadIcon = 0;
    bool m_IsThankItemHelper = false;
    void Fields(auto& io) {
        io(m_IsLock, m_NeedState, m_IsSendHelp, m_NeedId, m_NeedNum, m_AwardId, m_AwardNum, m_ItemHelperPlayerId,
           m_ItemHelperHeadIcon, m_IsThankItemHelper);
    }
};

struct G2C_NotifyTrain {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_ADVENTURE;
    uint8_t m_SceneIdx = 0;
    int32_t m_OrderId = 0;
    uint16_t m_Lvl = 0;
    uint8_t m_State = 0;
    uint64_t m_StartOutTime = 0;
    int32_t m_Time = 0;
    std::vector<TrainSeatUnit> m_SeatList;
    void Fields(auto& io) {
        io(m_SceneIdx, m_OrderId, m_Lvl, m_State, m_StartOutTime, m_Time, List<uint8_t>(m_SeatList));
    }
};

struct BoatBoxUnit {
    bool m_Valid = false;
    bool m_IsLoaded = false;
    bool m_IsHelp = false;
    bool m_IsThankItemHelper = false;
    uint32_t m_HelpPlayerId = 0;
    uint16_t m_HelpHeadRes = 0;
    void Fields(auto& io) { io(m_Valid, m_IsLoaded, m_IsHelp, m_IsThankItemHelper, m_HelpPlayerId, m_HelpHeadRes); }
};

struct BoatGroupData {
    std::array<BoatBoxUnit, 3> m_Boxes{};
    void Fields(auto& io) { io(m_Boxes); }
};

struct BoatBoxNeedData {
    ItemStack m_Need;
    std::array<ItemStack, 3> m_Award{};

    void Fields(auto& io) {
        io(m_Need);
        if (m_Need.m_Id > 0) io(m_Award);
    }
};

struct BoatGroupBonusData {
    std::array<ItemStack, 3> m_Award{};
    void Fields(auto& io) { io(m_Award); }
};

struct BoatOrderUnit {
    uint32_t m_Point = 0;
    int32_t m_OrderId = 0;
    int32_t m_StayTime = 0;
    int32_t m_RefreshTime = 0;
    bool m_IsSetOut = false;
    int32_t m_NextOrderId = 0;
    uint64_t m_RefreshBeginTime = 0;
    std::array<uint16_t, 3> m_NextNeedItemId{};
    uint64_t m_OrderBeginTime = 0;
    std::array<BoatGroupData, 3> m_GroupData{};
    std::array<BoatBoxNeedData, 3> m_BoxNeedAndAward{};
    std::array<BoatGroupBonusData, 3> m_GroupBonus{};

    void Fields(auto& io) {
        io(m_Point, m_OrderId, m_StayTime, m_RefreshTime, m_IsSetOut);
        if (m_IsSetOut) return io(m_NextOrderId, m_RefreshBeginTime, m_NextNeedItemId);
        io(m_OrderBeginTime, m_GroupData, m_BoxNeedAndAward, m_GroupBonus);
    }
};

struct G2C_NotifyBoatOrder {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_BOAT_ORDER;
    BoatOrderUnit m_Boat;
    void Fields(auto& io) { io(m_Boat); }
};

struct G2C_BoatOrderSend {
    static constexpr MSG_ID ID = MSG_ID::SEND_BOAT;
    int32_t m_OrderId = 0;
    std::array<ItemStack, 3> m_ItemInChest{};
    std::array<ItemStack, 3> m_ItemTimeBouns{};
    ItemStack m_ItemGem;
    uint16_t m_CollectableItemId = 0;
    void Fields(auto& io) { io(m_OrderId, m_ItemInChest, m_ItemTimeBouns, m_ItemGem, m_CollectableItemId); }
};

struct MarketSlotUnit {
    uint16_t m_SlotItemId = 0;
    uint16_t m_SlotItemCnt = 0;
    int32_t m_SlotItemPrice = 0;
    void Fields(auto& io) { io(m_SlotItemId, m_SlotItemCnt, m_SlotItemPrice); }
};

struct G2C_NotifyMarketSlot {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_MARKET_ALL_SLOT;
    uint64_t m_ServerTime = 0;
    int32_t m_SerialId = 0;
    int32_t m_OpenSlotCnt = 0;
    int32_t m_OnsellSlotCnt = 0;
    uint64_t m_64LastRefreshTi = 0;
    int32_t m_NextRefreshTi = 0;
    int32_t nNextType1UnlockAble = 0;
    int32_t nNextType1SlotNeedNum = 0;
    int32_t nNextType2UnlockAble = 0;
    int32_t nNextType2SlotNeedNum = 0;
    MarketSlotUnit m_NextType1SlotInfo;
    Bytes m_SlotStateArray = {0};  // One bit for each slot, set while it is on sale.
    std::vector<MarketSlotUnit> m_OnSellSlotInfoArray;

    void Fields(auto& io) {
        io(m_ServerTime, m_SerialId, m_OpenSlotCnt, m_OnsellSlotCnt, m_64LastRefreshTi, m_NextRefreshTi,
           nNextType1UnlockAble, nNextType1SlotNeedNum, nNextType2UnlockAble, nNextType2SlotNeedNum,
           m_NextType1SlotInfo);
        io.Elements(m_SlotStateArray, std::max(m_OpenSlotCnt / 8 + 1, 0));
        io.Elements(m_OnSellSlotInfoArray, std::max(m_OnsellSlotCnt, 0));
    }
};

struct G2C_MarketSlotExpand {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_MARKET_SLOT_EXPAND;
    uint64_t m_ServerTime = 0;
    int32_t m_SerialId = 0;
    int32_t m_OperateId = 0;
    int32_t m_NextType1UnlockAble = 0;
    int32_t m_NextType1SlotNeedNum = 0;
    int32_t m_NextType2UnlockAble = 0;
    int32_t m_NextType2SlotNeedNum = 0;
    int32_t m_NextSlotArrayId = 0;
    MarketSlotUnit m_NextType1SlotInfo;
    void Fields(auto& io) {
        io(m_ServerTime, m_SerialId, m_OperateId, m_NextType1UnlockAble, m_NextType1SlotNeedNum, m_NextType2UnlockAble,
           m_NextType2SlotNeedNum, m_NextSlotArrayId, m_NextType1SlotInfo);
    }
};

struct MerchantState {
    int32_t m_SerialMerchantId = 0;
    int32_t m_HireState = 0;
    uint64_t m_64LastHireTi = 0;
    int32_t m_NextHireTi = 0;
    int32_t m_BuyAbleState = 0;
    uint64_t m_64LastBuyTi = 0;
    int32_t m_NextBuyTi = 0;
    void Fields(auto& io) {
        io(m_SerialMerchantId, m_HireState, m_64LastHireTi, m_NextHireTi, m_BuyAbleState, m_64LastBuyTi, m_NextBuyTi);
    }
};

struct G2C_NotifyMerchant {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_MERCHANT_INFO;
    uint64_t m_ServerTime = 0;
    MerchantState m_State;
    uint64_t m_64LastShowDiscountTi = 0;
    int32_t m_NextShowDiscountTi = 0;
    float m_TotalDiscount = 0;
    std::array<int32_t, 3> m_HireTi{};
    std::array<int32_t, 3> m_HireOriPriceArr{};
    std::array<int32_t, 3> m_HireCurrentPriceArr{};
    std::array<float, 3> m_HireDiscountArr{};
    void Fields(auto& io) {
        io(m_ServerTime, m_State, m_64LastShowDiscountTi, m_NextShowDiscountTi, m_TotalDiscount, m_HireTi,
           m_HireOriPriceArr, m_HireCurrentPriceArr, m_HireDiscountArr);
    }
};

struct G2C_MerchantHireAnswer {
    static constexpr MSG_ID ID = MSG_ID::MERCHANT_HIRE_ANSWER;
    uint64_t m_ServerTime = 0;
    int32_t m_SuccessHire = 0;
    MerchantState m_State;
    void Fields(auto& io) { io(m_ServerTime, m_SuccessHire, m_State); }
};

struct G2C_MerchantBuyAnswer {
    static constexpr MSG_ID ID = MSG_ID::MERCHANT_BUY_ANSWER;
    uint64_t m_ServerTime = 0;
    int32_t m_SuccessBuy = 0;
    MerchantState m_State;
    void Fields(auto& io) { io(m_ServerTime, m_SuccessBuy, m_State); }
};

struct G2C_NotifyGuestVisit {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_GUEST_VISIT;
    int32_t m_SerialId = 0;
    uint32_t m_LoopVisitCnt = 0;
    float m_SpecialRewardRate = 0;
    uint32_t m_NpcId = 0;
    int32_t m_RequestItemId = 0;
    int32_t m_RequestItemCnt = 0;
    int32_t m_RequestTotalPrice = 0;
    int32_t m_SpecialItemId = 0;
    int32_t m_SpecialItemCnt = 0;
    uint64_t m_VisitStartTime = 0;
    int32_t m_VisitStayTi = 0;
    std::string m_DialogText;
    void Fields(auto& io) {
        io(m_SerialId, m_LoopVisitCnt, m_SpecialRewardRate, m_NpcId, m_RequestItemId, m_RequestItemCnt,
           m_RequestTotalPrice, m_SpecialItemId, m_SpecialItemCnt, m_VisitStartTime, m_VisitStayTi,
           Counted<int32_t>(m_DialogText));
    }
};

}  // namespace tamwick::wire
