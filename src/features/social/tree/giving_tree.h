#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

// The giving tree's building. Selecting it brings the town into the tree's mode: the camera closes in, the HUD's
// bottom buttons go, and the level bar and the fruits' growth show; deselecting it brings all back.
class GivingTree final : public BuildingFunctionCompt {
public:
    static constexpr float m_ZoomTime = 0.5f;
    static constexpr float m_ZoomInVal = 0.4f;
    static constexpr float m_ZoomOutVal = 0.7f;
    static constexpr Vec3 m_ZoomPos{6, 0, 6};
    // When the tree was last opened, in client seconds; the HUD's reminder of ripe fruit waits a while after it.
    static inline float TO_GIVINGTREE_LASTTIME = 0;

    bool m_IfCanShowUI = false;

    void OnSelect() override;
    void OnDeselect() override;
    void OnExitEdit() override {}
    void DoDestroy() override;
    void ShowFruitCollectTip();
    void HideFruitCollectTip();

private:
    void ShowCollectTipRenderers(bool shown);

    Ref<Node> m_FruitCollectTip;
};

}  // namespace tamwick
