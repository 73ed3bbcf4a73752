#pragma once

#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace tamwick {

class Node;
struct BuildingConfigUnit;

// The flat marker that stands in for a building while the editor hides the town.
class InvisibleFlag {
public:
    // Makes the marker ahead of need, switched off.
    void Prepare(const BuildingConfigUnit& config);
    void Show(Ref<Node> root, const BuildingConfigUnit& config);
    void Hide();
    // Gives the marker back to the pool.
    void Release();

private:
    void MakeInvisible(Ref<Node> node);

    Ref<Node> m_HideFlagGO;
    bool m_InvisibleFlagShow = false;
    std::vector<std::pair<Ref<Node>, int>> m_ChildrenLayer;  // from before the building was hidden
};

}  // namespace tamwick
