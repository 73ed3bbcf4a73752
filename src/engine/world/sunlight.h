#pragma once

#include <array>

#include "engine/base/math.h"

namespace tamwick {

// The directional lights, as they are baked into vertices: a cool light from the whole sky, and two rays on top.
class Sunlight {
public:
    static const Sunlight& Current() { return Instance(); }
    // Takes up changes to the scene's directional lights.
    static void Refresh();

    // Changes whenever the shading does.
    uint32_t Revision() const { return m_Revision; }

    Vec3 Shade(const Vec3& normal) const {
        Vec3 light = kSky * (1 + kUndersideShade * std::min(normal.y, 0.0f));
        for (const Beam& beam : m_Beams) {
            // Rises quickly and flattens out, which keeps sunny walls nearly as bright as roofs.
            const float facing = std::max(glm::dot(normal, beam.towards), 0.0f);
            light += beam.color * (facing * (2 - facing));
        }
        return light;
    }

private:
    struct Beam {
        Vec3 towards{0};
        Vec3 color{0};
        bool operator==(const Beam&) const = default;
    };
    using Beams = std::array<Beam, 2>;

    static inline const Vec3 kSky{0.69f, 0.69f, 0.76f};
    static constexpr float kUndersideShade = 0.2f;

    static Sunlight& Instance();
    static Beams TownBeams();

    Beams m_Beams = TownBeams();
    uint32_t m_Revision = 1;
};

}  // namespace tamwick
