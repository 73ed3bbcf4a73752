/*
 * Plain records that the save layout moves field by field, with states held as enums beside the
 * data they govern. The members of a record do not all matter at once: a boat's or beast's state,
 * or the kind of a fishing tool, decides which of them are stored. Each struct compares by value,
 * its vectors element by element.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/item_unit.h"

// Saved records of fishing, expeditions, wild beasts and the mine. Times are server seconds.
namespace tamwick {

struct FishingNetItemUnit {
    int m_FishId = 0;
    int m_ItemId = 0;

    bool operator==(const FishingNetItemUnit&) const = default;
};

struct FishingAreaUnit {
    int m_Id = 0;
    bool m_Lock = false;
    int m_FishingToolId = 0;
    // With bait:
    int m_FishId = 0;
    int m_FishItemId = 0;
    float m_FishWeight = 0;
    // With a net:
    uint64_t m_FishingBeginTime = 0;
    std::vector<FishingNetItemUnit> m_FishingNetItemList;

    bool operator==(const FishingAreaUnit&) const = default;
};

struct FishBookUnit {
    int m_Id = 0;
    float m_MaxWeight = 0;
    float m_AllWeight = 0;

    bool operator==(const FishBookUnit&) const = default;
};

// Stored as one byte, so the numbers are part of the save: a state inserted before AWARD would
// give a saved 3 another meaning.
enum class EXPEDITION_BOAT_STATE : uint8_t { LOCK, IDLE, GOING, AWARD };

struct ExpeditionBoatUnit {
    EXPEDITION_BOAT_STATE m_State = EXPEDITION_BOAT_STATE::LOCK;
    int m_SerialId = 0;
    int m_IslandId = 0;
    int m_IslandSerialId = 0;
    uint64_t m_BeginExpeditionTime = 0;
    float m_SpecialAwardOddsAdd = 0;
    bool m_IsPointFull = false;
    int m_MetalItemId = 0;
    std::vector<ItemIDAndNumUnit> m_AwardNormal;
    std::vector<ItemIDAndNumUnit> m_AwardChest;
    std::vector<ItemIDAndNumUnit> m_AwardBig;

    bool operator==(const ExpeditionBoatUnit&) const = default;
};

struct IslandUnit {
    int m_Id = 0;
    int m_SerialId = 0;
    int m_Pos = 0;
    uint64_t m_BeginShowTime = 0;
    int m_CurrExpPoint = 0;

    bool operator==(const IslandUnit&) const = default;
};

enum class EBeastState : uint8_t {
    BEAST_NONE,
    BEAST_VISITING,
    BEAST_FEEDING,
    BEAST_FEEDING_FINISH,
    BEAST_DRIVING,
    BEAST_DRIVING_FINISH,
};

struct BeastUnit {
    int m_SerialId = 0;
    EBeastState m_State = EBeastState::BEAST_NONE;
    int m_BeastId = 0;
    int m_FeedOrderId = 0;
    int m_DriveOrderId = 0;
    int m_PosX = 0;
    int m_PosY = 0;
    uint64_t m_64VisitCalcTi = 0;
    // Saved only in the states BEAST_FEEDING and BEAST_DRIVING.
    uint64_t m_64DealCalcTi = 0;
    std::vector<ItemIDAndNumUnit> m_FeedRewardItems;
    std::vector<ItemIDAndNumUnit> m_DriveRewardItems;

    bool operator==(const BeastUnit&) const = default;
};

struct MineTileUnit {
    int m_TileId = 0;
    int m_ItemId = 0;
    int m_ItemNum = 0;
    int m_DestroyingFlag = 0;  // hits decided on the mine page and not yet shown; never saved

    // Compares m_DestroyingFlag too, so a tile with pending hits differs from the same tile read
    // back from a save.
    bool operator==(const MineTileUnit&) const = default;
};

struct MineLayerUnit {
    int m_Layer = 0;
    // Stored without a count, so changing the 7 would misread existing saves.
    std::array<MineTileUnit, 7> m_TileList;

    bool operator==(const MineLayerUnit&) const = default;
};

}  // namespace tamwick
