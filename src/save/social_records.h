#pragma once

#include <cstdint>
#include <string>

#include "foundation/item_unit.h"
#include "save/town_records.h"

// Saved records of what passes between players. Times are server seconds.
namespace tamwick {

struct ThankMailUnit {
    bool m_Confirm = false;
    int m_SerialId = 0;
    int m_MailType = 0;
    uint32_t m_FromPlayerId = 0;
    int m_FromHeadResIcon = 0;
    std::string m_FromVillageName;
    int m_HeartNum = 0;

    bool operator==(const ThankMailUnit&) const = default;
};

struct GiftUnit {
    bool m_Confirm = false;
    int m_SerialId = 0;
    uint32_t m_FromPlayerId = 0;
    int m_FromHeadResIcon = 0;
    std::string m_FromVillageName;
    GoodsUnitData m_Item;

    bool operator==(const GiftUnit&) const = default;
};

enum class EHelpType : uint8_t { None, TrainSeat, BoatBox };

// A friend's answer to a call for help.
struct HelpPatchUnit {
    int m_SerialId = 0;
    uint32_t m_FromPlayerId = 0;
    int m_FromHeadResIcon = 0;
    std::string m_FromVillageName;
    EHelpType m_HelpType = EHelpType::None;
    int m_TrainSerialId = 0;
    int m_TrainIdx = 0;
    int m_BoatSerialId = 0;
    int m_BoatGroup = 0;

    bool operator==(const HelpPatchUnit&) const = default;
};

enum class EGivingKernleState : uint8_t { KERNEL_NONE, GROWING, RIPE };

// A fruit on the giving tree.
struct GivingKernelUnit {
    int m_Id = 0;
    EGivingKernleState m_State = EGivingKernleState::KERNEL_NONE;
    int m_Pos = 0;
    uint64_t m_BeginGrowTimeTS = 0;
    ItemIDAndNumUnit m_Reward;

    bool operator==(const GivingKernelUnit&) const = default;
};

// How often the player has helped one friend's trees.
struct ToHelpTreeGrow {
    uint32_t m_ToPlayerId = 0;
    int m_HelpCnt = 0;

    bool operator==(const ToHelpTreeGrow&) const = default;
};

// Help that one of the player's trees received.
struct TreeHelpInfo {
    uint32_t m_FromPlayerId = 0;
    int m_HeadIcon = 0;
    std::string m_VillageName;
    uint32_t m_TreeBuildingId = 0;
    uint8_t m_Collect = 0;

    bool operator==(const TreeHelpInfo&) const = default;
};

// A tree of the system friend that asks for help.
struct SysFriendTreeHelp {
    uint32_t m_TreeHelpId = 0;
    uint64_t m_TreeGrowBeginTime = 0;
    bool m_TreeHelpByMe = false;

    bool operator==(const SysFriendTreeHelp&) const = default;
};

}  // namespace tamwick
