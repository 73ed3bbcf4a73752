#pragma once

#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "foundation/ids.h"

// Saved records of achievements, technology, wonders and collections. Times are server seconds.
namespace tamwick {

struct RecordsDataUnit {
    ERecordsType m_RecordsType = ERecordsType::None;
    int m_FinishCount = 0;

    bool operator==(const RecordsDataUnit&) const = default;
};

// A few seconds' worth of a counter that counts within a rolling window.
struct TimeRecored {
    ERecordsType m_RecordType = ERecordsType::None;
    uint64_t m_BeginTimeTS = 0;
    uint64_t m_EndTimeTS = 0;
    int m_Num = 0;
    // The same instants in seconds since start-up; not stored.
    float m_BeginTime = 0;
    float m_EndTime = 0;

    bool operator==(const TimeRecored&) const = default;
};

struct AchievementUnitData {
    int m_Id = 0;
    int m_GotVal = 0;     // a bit for each stage whose award was taken
    int m_FinishVal = 0;  // a bit for each stage reached

    bool operator==(const AchievementUnitData&) const = default;
};

struct TechUnit {
    static constexpr int EFFECT_COUNT = 4;

    int m_Id = 0;
    std::array<int, EFFECT_COUNT> m_EffectIdList{};
    std::array<int, EFFECT_COUNT> m_EffectUpNumList{};

    int GetLvl() const { return std::accumulate(m_EffectUpNumList.begin(), m_EffectUpNumList.end(), 1); }

    bool operator==(const TechUnit&) const = default;
};

// A wonder slot: effect id 0 is a free one, 0xFFFF a locked one.
struct MiracleSlotUnit {
    int m_EffectId = 0;
    uint64_t m_EquipBeginTimeS = 0;
    // Not stored: rebuilt at load from the begin time and the wonder's level. Client seconds since start-up.
    float m_EquipBeginTime = 0;
    float m_ContinueTime = 0;
    float m_RemainTime = 0;  // 0 once the effect has ended

    // Holds an effect, which may have run out already.
    bool HoldsEffect() const { return m_EffectId > 0 && m_EffectId != ItemId::NoneSpace; }

    bool operator==(const MiracleSlotUnit&) const = default;
};

struct CollectionItemUnit {
    int m_CollectItemId = 0;
    int m_FirstTimeAcquireId = 0;
    int m_FirstTimeParam = 0;
    uint64_t m_64FirstTimeTi = 0;

    bool operator==(const CollectionItemUnit&) const = default;
};

struct CollectionUnit {
    int m_CollectionId = 0;
    int m_GetRewardCnt = 0;
    std::vector<CollectionItemUnit> m_CollectionItemUnitList;

    bool operator==(const CollectionUnit&) const = default;
};

}  // namespace tamwick
