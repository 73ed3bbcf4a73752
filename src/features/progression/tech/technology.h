#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

// The academy: it opens the technology page, and shows a sign while some technology can be raised from the barn.
class Technology final : public BuildingFunctionCompt {
public:
    // The first technology, in table order, that can be raised now; -1 when none. The page reads it.
    static inline int CAN_UPGRADE_TECH_IDX = -1;

    // An item count changed, or a building was finished: the sign is looked at again half a second after the last.
    static void OnItemNumChangeOrBuildingComplete();

    void ShowUpgradeTip();
    void HideUpgradeTip();
    void OnSelect() override;
    void DoDestroy() override;

private:
    static void Check();

    Ref<Node> m_UpgradeTip;
    static inline int m_DelayCheckingUpgradeable = 0;
};

}  // namespace tamwick
