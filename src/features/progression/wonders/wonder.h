#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

class Text;

// What a wonder does in the town: it opens its page, and shows a sign when it can be upgraded or when its effect can
// be put into a slot. The signs are looked at again half a second after the item counts stop changing.
class Wonder final : public BuildingFunctionCompt {
public:
    // Complete, below the top level, with a next level whose price is in the barn.
    static bool CanUpgrade(const Building& wonder);
    // Complete, with an effect that is not in force and whose price is in the barn. A free slot is not asked for.
    static bool CanEquip(const Building& wonder);
    // Any item count changed, or an effect was taken out.
    static void OnItemNumChangeOrUnEquip();
    // The text of the hold-to-read bubble on the icon of an effect in force.
    static void OnWonderBriefTipShowing(Text& brief, int slotIndex);

    void ShowUpgradeTip();
    void HideUpgradeTip();
    void ShowEquipTip();
    void HideEquipTip();

    void OnSelect() override;
    void OnBuildCompleteCheck() override;
    void DoDestroy() override;

    static constexpr int TOP_LEVEL = 10;

private:
    static void CheckAllTips();

    Ref<Node> m_UpgradeTip, m_EquipTip;
    static inline int m_DelayCheckingUpgradeable = 0;
};

}  // namespace tamwick
