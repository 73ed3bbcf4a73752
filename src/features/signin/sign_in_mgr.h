#pragma once

#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "foundation/item_unit.h"

namespace tamwick {

struct PlayerDataFromLocal;

struct DailyBonusConfigUnit {
    int m_Days = 0;
    std::vector<ItemIDAndNumUnit> m_Awards;
};

namespace DailyBonusConfigMgr {

inline constexpr std::string_view CONFIG_PATH = "TextAssets/daily_bonus";

void DoInit();
const DailyBonusConfigUnit* GetConfigUnit(int day);

}  // namespace DailyBonusConfigMgr

// What a day gives, with its chests already opened.
struct DailyAwardUnit {
    bool m_IsChestItems = false;
    std::vector<ItemIDAndNumUnit> m_AwardsList;
};

// Counts the days in a row on which the player has come, and pays for each. Days begin at local midnight.
class SignInMgr final : public SceneSingleton<SignInMgr> {
public:
    static constexpr int DAY_COUNT = 7;

    // Raised every few seconds, for whatever starts afresh each day.
    Signal<> DayCheckDue;

    int m_LoginContDays = 0;
    uint64_t m_LoginLastTime = 0;  // server seconds

    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void StartCheckSignInRunTime();
    void CheckLoginContDayRunTime();
    // Once a day.
    bool TryShowSignInPage();

    const std::vector<DailyAwardUnit>& pDailyAwardsList() const { return m_DailyAwardsList; }
    void ResetAwardList();
    // Today's; days beyond the list repeat its last. Null before the first day.
    const DailyAwardUnit* GetAwards() const;
    // Pays for the page that was shown, once: when it closes, or when the game does.
    void GrantShownAward();

private:
    // None while it is still the day last counted.
    std::optional<int> DaysInARowAt(uint64_t now) const;
    Sequence CorCheckSignInRunTime();

    std::vector<DailyAwardUnit> m_DailyAwardsList;
    bool m_WasShow = false;
    bool m_AwardIsDue = false;
    SequenceHandle m_DayChecks;
};

}  // namespace tamwick
