#pragma once

#include "features/progression/profile/town_hall_toast.h"

namespace tamwick {

class AchievementBase;

// Says that an achievement's current stage can be collected, at most once a login.
class UIPAchiCollectableTip final : public UITownHallToast {
public:
    static void ShowWithData(const AchievementBase& achievement);
    static void ClearWasShowMark();
};

}  // namespace tamwick
