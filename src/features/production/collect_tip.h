#pragma once

#include <span>

#include "features/production/slot_units.h"
#include "town/building/building_function_compt.h"

namespace tamwick {

// The bubble over a producer, with an icon for each kind of goods that waits there.
class CollectTip final : public BuildingFunctionCompt {
public:
    // Shows each kind of goods in `storage` once, if the building has a bubble.
    static void Refresh(const Ref<Node>& building, std::span<const StorageUnit> storage);
    static Vec3 GetItemLocalPosition(int itemCnt, int idx);

    // An empty list removes the bubble.
    CollectTip& RefreshCollectTipUI(std::span<const int> listCanCollectGoods);
    // Counts from the next bubble on.
    CollectTip& SetOffset(Vec3 offset);
    bool pTipVisible() const { return static_cast<bool>(m_CollectTip); }
    void DoDestroy() override;

private:
    void ShowIcons(std::span<const int> itemIds);
    void FitBackground(int itemCnt);

    Ref<Node> m_CollectTip;
    Vec3 m_Offset{0, 1.7f, 0};
};

}  // namespace tamwick
