#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tamwick {

// The footprint under a lifted building: a green or red marker and a shadow for each tile, and an arrow on each side.
class BuildingShadowOnEdit final : public Component {
public:
    // Added when missing.
    static Ref<BuildingShadowOnEdit> Get(Ref<Node> root);
    // Removes the root's footprint, if it has one.
    static void DoDestroy(Ref<Node> root);

    void Init(int sizeX, int sizeY);
    // One entry for each tile, column by column.
    void SetOccupyFlag(const std::vector<bool>& blocked);

private:
    void DestroyAllGO();

    std::vector<Ref<Node>> m_PlaceGO;
    std::vector<Ref<Node>> m_ShadowGO;
    std::vector<Ref<Node>> m_Arrows;
};

}  // namespace tamwick
