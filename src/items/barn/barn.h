#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

// The barn building: opens its page, and wears a bubble while it can be upgraded.
class Barn final : public BuildingFunctionCompt {
public:
    void OnSelect() override;
    void DoDestroy() override { HideUpgradeTip(); }

    void ShowUpgradeTip();
    void HideUpgradeTip() { DestroyAndForget(m_UpgradeTip); }
    Ref<Node> pUpgradeTip() const { return m_UpgradeTip; }

private:
    void OnClickUpgradeTipUI();

    Ref<Node> m_UpgradeTip;
};

}  // namespace tamwick
