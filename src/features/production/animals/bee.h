#pragma once

#include "engine/scene/node.h"

namespace tamwick {

class Building;

// Flies between its hive and the flower beds, until it is destroyed or the bed that it visits is cleared.
class Bee final : public Component {
public:
    // None while no bed has flowers.
    static Ref<Node> Create(const Ref<Building>& hive);

private:
    Sequence CorFlyToFlower();
    Sequence CorFlyTo(Ref<Building> goal, Vec3 offset);
    Sequence CorVisitHive();

    Ref<Building> m_Hive;
    Ref<Building> m_Bed;
};

}  // namespace tamwick
