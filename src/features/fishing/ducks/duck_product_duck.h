#pragma once

#include "engine/scene/node.h"

namespace tamwick {

// A duck that paddles round its home point on the fishing water, resting a few seconds between trips.
class DuckProductDuck final : public Component {
public:
    static constexpr float m_R = 1;

    // None when the duck model is missing.
    static Ref<DuckProductDuck> Create(Vec3 position);

    Vec3 m_Pos{0};
    bool m_Moving = false;

    void OnStart() override;
    void DoDestroy() { node().Destroy(); }
    // A tap on the duck: it quacks and bobs up off the water.
    void OnTapped();

private:
    Sequence CorSwim();

    bool m_Bobbing = false;
};

}  // namespace tamwick
