#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/world/roster.h"

namespace tamwick {

// Directional and spot lights shine along their node's +z. Directional lights shade models by their normals; while
// there is none, the town's sunshine stands in. Point and spot lights add to the ambient light within their range.
class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;  // the whole cone, in degrees

    void Describe(Settings& s) override;

protected:
    void OnEnable() override { m_Seat.Take(this); }
    void OnDisable() override { m_Seat.Leave(); }

private:
    Roster<Light>::Seat m_Seat;
};

// While enabled, a vertical gradient behind everything for cameras that clear to the sky.
class Sky : public Component {
public:
    Color top;
    Color bottom;

    void Describe(Settings& s) override;

protected:
    void OnEnable() override { m_Seat.Take(this); }
    void OnDisable() override { m_Seat.Leave(); }

private:
    Roster<Sky>::Seat m_Seat;
};

// What the whole scene is lit by.
struct Lighting {
    // Multiplies everything that is lit: white is full day. Blue fades slowest, so that night looks moonlit.
    static inline Color ambient{1, 1, 1, 1};
    // How many point and spot lights a camera heeds, nearest first; four at most.
    static inline int pixelLightCount = 2;
};

}  // namespace tamwick
