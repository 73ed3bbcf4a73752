#include "engine/world/sunlight.h"

#include "engine/gfx/mesh.h"
#include "engine/scene/node.h"
#include "engine/world/light.h"

#include <ranges>

namespace tamwick {
namespace {

// What a light of intensity 1 adds to the sky's: together they show a top face in its own colour.
constexpr float kBeamShare = 0.325f;

Vec3 BeamColor(const Color& color, float intensity) { return Vec3(color.r, color.g, color.b) * intensity * kBeamShare; }

}  // namespace

Sunlight& Sunlight::Instance() {
    static Sunlight sunlight;
    return sunlight;
}

Sunlight::Beams Sunlight::TownBeams() {
    return {Beam{kTowardsSun, BeamColor(Color::FromHex(0xFFE58F), 1)},
            Beam{glm::normalize(Vec3(0.37f, 0.15f, -0.92f)), BeamColor(Color::FromHex(0xE6F0FF), 0.38f)}};
}

void Sunlight::Refresh() {
    Beams beams;
    size_t count = 0;
    // The newest win, so that a place can bring its own light.
    for (const Light* light : Roster<Light>::All() | std::views::reverse) {
        if (light->type != Light::Type::Directional || count == beams.size()) continue;
        beams[count++] = {-light->node().Forward(), BeamColor(light->color, light->intensity)};
    }
    if (count == 0) beams = TownBeams();
    if (std::exchange(Instance().m_Beams, beams) != beams) ++Instance().m_Revision;
}

}  // namespace tamwick
