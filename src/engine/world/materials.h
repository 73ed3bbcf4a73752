#pragma once

#include <compare>
#include <map>
#include <optional>

#include "engine/gfx/gfx.h"
#include "engine/gfx/texture.h"
#include "engine/world/light.h"

namespace tamwick {

class Camera;

// Everything that triangles must have in common to share a draw call.
struct Material {
    enum class Mode { Solid, Fading, Blended, Overlay };
    // Solid ones are drawn in this order: the dearer shaders last, where most of them is already hidden.
    enum class Surface { Plain, Textured, Ground, Water };

    Mode mode = Mode::Solid;
    Surface surface = Surface::Plain;
    bool dimmed = false;  // heeds the ambient light and the lamps
    Texture* texture = nullptr;

    auto operator<=>(const Material&) const = default;
};

// The world's shaders, and the values that they take from a camera and the scene's lights.
class Materials {
public:
    void BeginPicture(const Camera& camera);
    // Whether lit things look just like unlit ones, as in full day without lamps.
    bool IsBroadDaylight() const;
    void Use(const Material& material);
    void DrawSky(const Sky& sky);

private:
    void GatherLamps(const Camera& camera);
    const Gfx::Program& ProgramFor(Material::Surface surface, size_t lampCount);

    Mat4 m_ViewProjection{1};
    std::vector<Vec4> m_Lamps;  // three for each, as the shader reads them
    std::map<std::pair<Material::Surface, size_t>, Gfx::Program> m_Programs;
    std::optional<Gfx::Program> m_SkyProgram;
    TexturePtr m_Mottle;
    TexturePtr m_Ripples;
};

}  // namespace tamwick
