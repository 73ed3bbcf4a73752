#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

// The exhibition hall: it opens the collection page, and shows a sign while some set has a reward to take. The sign is
// looked at again half a second after the last change of the item counts.
class Exhibitionhall final : public BuildingFunctionCompt {
public:
    static void RefreshRewardTip();
    // Some set has a reward ready.
    static bool CanCollectReward();

    const Ref<Node>& pRewardTip() const { return m_RewardTip; }
    void ShowRewardTip();
    void HideRewardTip();
    void OnSelect() override;
    void DoDestroy() override;

private:
    static void Check();

    Ref<Node> m_RewardTip;
    static inline int m_DelayRefreshRewardTip = 0;
};

}  // namespace tamwick
