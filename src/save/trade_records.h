#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Saved records of orders, trains, the cargo boat and the markets. Times are server seconds.
namespace tamwick {

// An order on the board.
struct OrderUnitData {
    uint16_t m_OrderId = 0;
    uint16_t m_DstIdx = 0;
    uint64_t m_SvrNextOrderTime = 0;  // when a deleted order is replaced; 0 for a live one

    bool operator==(const OrderUnitData&) const = default;
};

struct TrainSeatUnit {
    bool m_IsLock = false;
    int m_NeedState = 0;
    bool m_IsSendHelp = false;
    int m_AwardId = 0;
    int m_AwardNum = 0;
    uint32_t m_ItemHelperPlayerId = 0;
    int m_ItemHelperHeadIcon = 0;
    bool m_IsThankItemHelper = false;
    // Not stored: filled from the order at load.
    int m_NeedId = 0;
    int m_NeedNum = 0;

    bool operator==(const TrainSeatUnit&) const = default;
};

// One line's train; order id 0 is a line without one.
struct TrainUnit {
    int m_OrderId = 0;
    int m_SerialId = 0;
    int m_Lvl = 0;
    int m_State = 0;
    uint64_t m_StartOutTime = 0;
    int m_Time = 0;
    int m_NotGetCollectableTimes = 0;
    std::vector<TrainSeatUnit> m_SeatList;
    // Not stored: the line, from 1; the departure in seconds since start-up; an arrival still to be shown in town.
    int m_SceneIdx = 0;
    float m_StartOutTimeClient = 0;
    bool m_NeedPlayHomeTrainWhenEnterGame = false;

    // Some open seat asks friends for help.
    bool HasSendItemHelp() const {
        for (const TrainSeatUnit& seat : m_SeatList) {
            if (!seat.m_IsLock && seat.m_IsSendHelp) return true;
        }
        return false;
    }
    // Still loading, with an open seat that asks for help and waits for it.
    bool HasSendItemHelpAndUnloaded() const {
        if (m_State != 0) return false;
        for (const TrainSeatUnit& seat : m_SeatList) {
            if (!seat.m_IsLock && seat.m_IsSendHelp && seat.m_NeedState == 0 && seat.m_ItemHelperPlayerId == 0) {
                return true;
            }
        }
        return false;
    }

    bool operator==(const TrainUnit&) const = default;
};

struct BoatBoxUnit {
    bool m_Valid = false;
    bool m_IsLoaded = false;
    bool m_IsHelp = false;
    bool m_IsThankItemHelper = false;
    uint32_t m_HelpPlayerId = 0;
    int m_HelpHeadRes = 0;

    bool operator==(const BoatBoxUnit&) const = default;
};

struct BoatGroupData {
    std::array<BoatBoxUnit, 3> m_BoxUnit;

    bool operator==(const BoatGroupData&) const = default;
};

// The cargo boat.
struct BoatOrderUnit {
    int m_OrderId = 0;
    uint32_t m_Point = 0;
    bool m_IsSetOut = false;
    int m_NextOrderId = 0;
    uint64_t m_RefreshBeginTime = 0;
    uint64_t m_OrderBeginTime = 0;
    std::array<BoatGroupData, 3> m_GroupData;
    int m_SerialId = 0;
    int m_NotGetCollectableItemTimes = 0;

    bool operator==(const BoatOrderUnit&) const = default;
};

// Item id 0 is a slot that is empty or sold out.
struct MarketSlotUnit {
    int m_SlotItemId = 0;
    int m_SlotItemCnt = 0;
    int m_SlotItemPrice = 0;

    bool operator==(const MarketSlotUnit&) const = default;
};

enum class EMerchantState : uint8_t { NoHire, HireAndIdle, ItemShowing, Busy };
enum class EDuckMarketState : uint8_t { Lock, Idle, Busy, Hold };

}  // namespace tamwick
