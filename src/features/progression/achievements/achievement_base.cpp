/*
 * Keeps an achievement's progress as two bit masks, one of finished and one of collected stages,
 * with stage n in bit n - 1. Counter values reach the first through RefreshAchiFinishState, and
 * SetCollectFlag fills the second; the queries combine the two. A stage out of range has no bit
 * and a value of 0.
 */
#include "features/progression/achievements/achievement_base.h"

#include <bit>

#include "player/player_mgr.h"

namespace tamwick {
namespace {

int BitOf(int stage) { return stage >= 1 && stage <= AchievementConfigUnit::MAX_STAGES ? 1 << (stage - 1) : 0; }
unsigned BitsUpTo(int stage) { return (1u << stage) - 1; }

}  // namespace

AchievementBase::AchievementBase(const AchievementUnitData& data)
    : AchievementUnitData(data), m_AchiConfig(AchievementConfigMgr::GetAchievementConfigUnit(data.m_Id)) {}

// Bits are only added, so a counter that falls later takes no stage back. With stage values 10, 50
// and 100, a count of 60 sets the bits of stages 1 and 2.
bool AchievementBase::RefreshAchiFinishState(int recVal) {
    const int before = m_FinishVal;
    for (int stage = 1; stage <= StageNum(); ++stage) {
        if (recVal >= OfStage(&AchievementConfigUnit::m_StageValueList, stage)) m_FinishVal |= BitOf(stage);
    }
    return m_FinishVal != before;
}

// Counts the unbroken run of collected stages from stage 1. With 0b0011 of four stages it gives 3,
// with all four collected 4, and without stages 0.
int AchievementBase::CurrStage() const { return std::min(std::countr_one<unsigned>(m_GotVal) + 1, StageNum()); }

bool AchievementBase::CanCollectAward() const { return (m_FinishVal & ~m_GotVal & BitOf(CurrStage())) != 0; }

bool AchievementBase::IsCollected(int stage) const { return (m_GotVal & BitOf(stage)) != 0; }

bool AchievementBase::IsAllFinishAndCollect() const {
    const unsigned all = BitsUpTo(StageNum());
    return (m_GotVal & m_FinishVal & all) == all;
}

int AchievementBase::CollectedCount() const { return std::popcount(m_GotVal & BitsUpTo(StageNum())); }

void AchievementBase::SetCollectFlag(int stage) { m_GotVal |= BitOf(stage); }

int AchievementBase::GetCurrValue() const { return PlayerMgr::instance().GetRecordsValueByAchiId(m_Id); }

int AchievementBase::OfStage(std::vector<int> AchievementConfigUnit::* list, int stage) const {
    return stage >= 1 && stage <= StageNum() ? (m_AchiConfig->*list).at(stage - 1) : 0;
}

}  // namespace tamwick
