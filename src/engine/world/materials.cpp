/*
 * Holds the shaders of the world and sets up drawing state for them. `BeginPicture` comes first
 * for each camera, as it stores the view and picks the lamps that `Use` then passes to the
 * shaders. `Use` sets blending, depth and culling for a material and selects a program by surface
 * and lamp count, building it when first needed. The sky has a program of its own and needs
 * nothing from `BeginPicture`.
 */
#include "engine/world/materials.h"

#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/world/camera.h"
#include "engine/world/patterns.h"

namespace tamwick {
namespace {

// Also limits how many programs a surface can need: one for each count from 0 to 4.
constexpr int kMostLamps = 4;
// Position and inverse squared range, direction and rim, colour and slope. The `LAMPS * 3` in the
// fragment shader has to agree with this.
constexpr size_t kValuesPerLamp = 3;
// Every motion of the water repeats after this many seconds, so its clock can wrap before floats grow coarse.
constexpr double kWaterPeriod = 1000;

// SURFACE is a Material::Surface. The sun is already in the vertex colours.
constexpr std::string_view kDefinitions = R"(
#define TEXTURED (SURFACE == 1)
#define GROUND (SURFACE == 2)
#define WATER (SURFACE == 3)
)";

// Without lamps, the ambient light is multiplied in here, once per vertex. With lamps it is the
// starting value of a sum in the fragment shader, and water needs it after its foam is mixed in,
// so in those cases the colour passes through untouched.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform mat4 viewProjection;
uniform vec3 ambient;
uniform float time;
out vec4 tint;
#if TEXTURED || GROUND
out vec2 place;
#elif WATER
out vec4 drift;
out vec2 shore;
#endif
#if LAMPS > 0
out vec3 world;
#endif

void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
#if LAMPS > 0
    world = position;
#endif
#if LAMPS > 0 || WATER
    tint = color;
#else
    tint = vec4(color.rgb * ambient, color.a);
#endif
#if TEXTURED
    place = uv;
#elif GROUND
    place = position.xz / 24.0;
#elif WATER
    // Crests lie across the town camera's view.
    vec2 across = vec2(position.x - position.z, position.x + position.z);
    drift = vec4(across * vec2(0.033, 0.075) + time * vec2(0.005, 0.011),
                 across * vec2(0.021, 0.053) + time * vec2(-0.006, 0.003));
    shore = vec2(uv.x + 0.035 * sin(time * 1.256637 + across.x * 0.2), time * 0.2);
#endif
}
)";

// A lamp's light falls smoothly to nothing at its range: at half the range `reach` is 1 - 0.25 =
// 0.75, and its square 0.56 is what counts. `aim` is the cosine of the angle off the lamp's
// direction, and the small number added there avoids dividing by zero at the lamp itself. Foam is
// multiplied by the alpha because colours are premultiplied. Ground texture is doubled, so a texel
// of 0.5 leaves the colour as it is.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D picture;
uniform vec3 ambient;
in vec4 tint;
#if TEXTURED || GROUND
in vec2 place;
#elif WATER
in vec4 drift;
in vec2 shore;
#endif
#if LAMPS > 0
in vec3 world;
uniform vec4 lamps[LAMPS * 3];
#endif
out vec4 result;

float ramp(float from, float to, float value) { return clamp((value - from) / (to - from), 0.0, 1.0); }

void main() {
    result = tint;
#if TEXTURED
    result *= texture(picture, place);
#elif GROUND
    result.rgb *= texture(picture, place).rgb * 2.0;
#elif WATER
    vec2 waves = (texture(picture, drift.xy).rg + texture(picture, drift.zw).rg) * 0.5;
    result.rgb *= mix(vec3(0.78, 0.92, 0.98), vec3(1.2, 1.08, 1.02), waves.r);
    float crests = 0.08 * ramp(0.57, 0.6, waves.g) + 0.42 * ramp(0.72, 0.78, waves.g);
    float near = shore.x + (waves.g - 0.5) * 0.16;
    float swell = fract(near * 2.2 - shore.y);
    float breakers = ramp(0.72, 0.9, swell) * ramp(0.94, 0.91, swell) * ramp(0.35, 0.8, near);
    float foam = max(ramp(0.8, 0.82, near) * 0.92, breakers * 0.75);
    result.rgb = mix(result.rgb, vec3(0.94, 1.0, 1.0) * result.a, max(foam, crests));
#endif
#if LAMPS > 0
    vec3 light = ambient;
    for (int i = 0; i < LAMPS * 3; i += 3) {
        vec3 offset = world - lamps[i].xyz;
        float squared = dot(offset, offset);
        float reach = max(1.0 - squared * lamps[i].w, 0.0);
        float aim = dot(offset, lamps[i + 1].xyz) * inversesqrt(squared + 0.0001);
        light += lamps[i + 2].rgb * (reach * reach * clamp((aim - lamps[i + 1].w) * lamps[i + 2].w, 0.0, 1.0));
    }
    result.rgb *= min(light, vec3(1.25, 1.08, 1.08));
#elif WATER
    result.rgb *= ambient;
#endif
}
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole
// screen. Its tip lies twice as high as the screen, so the colour overshoots there and is exactly
// `top` at the upper edge.
constexpr std::string_view kSkyVertexShader = R"(
uniform vec4 top;
uniform vec4 bottom;
out vec4 tint;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
    tint = mix(bottom, top, corner.y);
}
)";

constexpr std::string_view kSkyFragmentShader = R"(
in vec4 tint;
out vec4 result;
void main() { result = tint; }
)";

Vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }

// The root raises blue between 0 and 1, such as 0.25 to 0.5, and leaves 0 and 1 alone. The max
// keeps a negative value from becoming NaN.
Vec3 Moonlit(const Color& ambient) { return {ambient.r, ambient.g, std::sqrt(std::max(ambient.b, 0.0f))}; }

// Paints the texture on first use and keeps it. It has to repeat, since ground and water read it
// at coordinates far beyond 1.
Texture& Pattern(TexturePtr& kept, Pixels (*paint)()) {
    if (!kept) kept = std::make_shared<Texture>(paint(), Texture::Options{.repeat = true});
    return *kept;
}

}  // namespace

void Materials::BeginPicture(const Camera& camera) {
    m_ViewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    GatherLamps(camera);
}

void Materials::GatherLamps(const Camera& camera) {
    const Frustum frustum(camera);
    // A multimap, because a map would drop one of two lamps at the same distance.
    std::multimap<float, const Light*> byDistance;
    for (const Light* light : Roster<Light>::All()) {
        // A range of 0 would also divide by zero below.
        if (light->type == Light::Type::Directional || light->range <= 0) continue;
        const Vec3 position = light->node().Position();
        // Tests a box around the light's reach, so a lamp out of view still counts if its light
        // may fall into the picture.
        if (!frustum.Touches({position - light->range, position + light->range})) continue;
        byDistance.emplace(glm::distance(position, camera.node().Position()), light);
    }

    m_Lamps.clear();
    int room = std::min(Lighting::pixelLightCount, kMostLamps);
    for (const auto& [distance, light] : byDistance) {
        if (room-- <= 0) break;
        // A point light is a cone too wide to have a rim. A spot's light rises over the outer half of its cone.
        const float rim = light->type == Light::Type::Spot ? std::cos(light->spotAngle * Math::DegToRad / 2) : -4;
        // The shader compares squared distances, so it needs neither a root nor a division by the
        // range.
        m_Lamps.emplace_back(light->node().Position(), 1 / (light->range * light->range));
        m_Lamps.emplace_back(light->node().Forward(), rim);
        // The slope brings the light to full strength halfway, in cosine, from rim to axis. A 60
        // degree spot has its rim at 0.866 and reaches full at 0.933. For a point light, even
        // straight behind gives (-1 + 4) * 2 / 5 = 1.2, which is clamped to 1. The lower limit
        // keeps a cone of no width from dividing by zero.
        m_Lamps.emplace_back(Rgb(light->color) * light->intensity, 2 / std::max(1 - rim, 1e-4f));
    }
}

// Speaks for the camera last given to `BeginPicture`. The ambient light has to be exactly white,
// which `Moonlit` leaves unchanged.
bool Materials::IsBroadDaylight() const { return m_Lamps.empty() && Rgb(Lighting::ambient) == Vec3(1); }

// The returned reference stays valid as more programs are added, since a map does not move its
// elements.
const Gfx::Program& Materials::ProgramFor(Material::Surface surface, size_t lampCount) {
    const std::pair key(surface, lampCount);
    if (const auto known = m_Programs.find(key); known != m_Programs.end()) return known->second;
    const auto source = [&](std::string_view body) {
        // `kDefinitions` begins with a line break, which is what ends the LAMPS line.
        return fmt::format("#define SURFACE {}\n#define LAMPS {}{}{}", int(surface), lampCount, kDefinitions, body);
    };
    return m_Programs.try_emplace(key, source(kVertexShader), source(kFragmentShader)).first->second;
}

void Materials::Use(const Material& material) {
    using enum Material::Mode;
    // Solid and Fading differ only in blending. Blended and Overlay are drawn without culling, so
    // both of their sides show.
    const bool hasBody = material.mode == Solid || material.mode == Fading;
    Gfx::SetBlending(material.mode != Solid);
    Gfx::SetDepth(material.mode != Overlay, hasBody);
    Gfx::SetBackFaceCulling(hasBody);

    // Materials that are not dimmed share the program without lamps, however many are lit. That
    // program still multiplies by `ambient`, so they are given white.
    const Gfx::Program& program = ProgramFor(material.surface, material.dimmed ? m_Lamps.size() / kValuesPerLamp : 0);
    program.Use();
    program.Set("viewProjection", m_ViewProjection);
    program.Set("ambient", material.dimmed ? Moonlit(Lighting::ambient) : Vec3(1));
    if (material.dimmed) program.Set("lamps", m_Lamps);

    switch (material.surface) {
        case Material::Surface::Plain: break;
        // A Textured material must come with a texture, as the pointer is used unchecked.
        case Material::Surface::Textured: material.texture->Bind(); break;
        case Material::Surface::Ground: Pattern(m_Mottle, Patterns::Mottle).Bind(); break;
        case Material::Surface::Water:
            Pattern(m_Ripples, Patterns::Ripples).Bind();
            // The remainder is taken in double, before narrowing. The wrap does not show: in 1000
            // seconds a drift of 0.005 covers 5 whole textures, and the shore's 0.2 covers 200
            // whole swells.
            program.Set("time", float(std::fmod(Time::Now(), kWaterPeriod)));
            break;
    }
}

// Draw this before the world: with neither depth nor blending it covers whatever is there already.
void Materials::DrawSky(const Sky& sky) {
    if (!m_SkyProgram) m_SkyProgram.emplace(kSkyVertexShader, kSkyFragmentShader);
    Gfx::SetBlending(false);
    Gfx::SetDepth(false, false);
    Gfx::SetBackFaceCulling(false);
    m_SkyProgram->Use();
    m_SkyProgram->Set("top", Vec4(Rgb(sky.top), 1));
    m_SkyProgram->Set("bottom", Vec4(Rgb(sky.bottom), 1));
    Gfx::DrawCover();
}

}  // namespace tamwick
