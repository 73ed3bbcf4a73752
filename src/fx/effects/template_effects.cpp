/*
 * Implements effects that start from their components' own hooks, with values listed in Describe.
 * The shakes run as a sequence while enabled, the light hands its pulses to tweens, and the text
 * rim is checked every late update. The image fade works on the canvas mesh instead: a change
 * marks the mesh dirty, and ModifyMesh then splits it finely and scales each vertex's alpha.
 */
#include "fx/effects/template_effects.h"

#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "engine/text/text3d.h"
#include "engine/tween/tween.h"
#include "engine/world/light.h"
#include "engine/world/mesh_renderer.h"

namespace tamwick {
namespace {

template <class Value>
void Pulse(const Ref<Light>& light, Value Light::* property, Value from, Value to, float seconds, Ease ease) {
    // The tween calls this long after Pulse has returned, so the light and the member pointer are
    // captured by value.
    const auto set = [light, property](Value value) { (*light).*property = value; };
    set(from);
    Tween::Value(light, from, to, seconds, set).SetEase(ease).SetLoops(-1, Loop::BackAndForth);
}

CanvasVertex Between(const CanvasVertex& a, const CanvasVertex& b) {
    return {(a.position + b.position) / 2.f, (a.uv + b.uv) / 2.f, (a.color + b.color) * 0.5f};
}

// Cuts every triangle into four.
void Subdivide(CanvasMesh& mesh) {
    // The old triangles are taken out, so the new ones replace them. For each, three midpoints are
    // appended from index middle on, number side lying between corner side and the next. Corner 0
    // thus gets the triangle 0, middle, middle + 2, and the three midpoints form the fourth.
    // Neighbours do not share midpoints.
    const std::vector<uint32_t> corners = std::exchange(mesh.indices, {});
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const auto middle = static_cast<uint32_t>(mesh.vertices.size());
        for (uint32_t side = 0; side < 3; ++side) {
            mesh.vertices.push_back(
                Between(mesh.vertices[corners[i + side]], mesh.vertices[corners[i + (side + 1) % 3]]));
            mesh.AddTriangle(corners[i + side], middle + side, middle + (side + 2) % 3);
        }
        mesh.AddTriangle(middle, middle + 1, middle + 2);
    }
}

}  // namespace

TAMWICK_COMPONENT(UIShakeScale);
TAMWICK_COMPONENT(ZShakeEffect);
TAMWICK_COMPONENT(CavePointLight);
TAMWICK_COMPONENT(LightmapScaleOffset);
TAMWICK_COMPONENT(Text3DOutline);
TAMWICK_COMPONENT(SetImageAlpha);

// Read once, before any swelling, so a shake cut off by disabling cannot change the base scale.
void ShakeLoop::OnCreate() { m_OriginScale = node().LocalScale(); }

Sequence ShakeLoop::CorShake() {
    while (true) {
        for (float t = 0; t < Math::Pi;) {
            // At 3 a second t needs about 1.05 seconds to reach pi, which makes two full wags and
            // one swell. Clamping to pi makes the last frame land at rest before the pause. The
            // node's own z angle is overwritten.
            t = std::min(t + 3 * Time::Delta(), Math::Pi);
            const Vec3 euler = node().Euler();
            node().SetEuler({euler.x, euler.y, m_Degrees * std::sin(4 * t)});
            // Without a swell the scale is never written, so it remains free for others to set.
            if (m_Swell > 0) node().SetLocalScale(m_OriginScale * (1 + m_Swell * std::sin(t)));
            co_await NextFrame{};
        }
        co_await Seconds{m_Pause};
    }
}

void CavePointLight::Describe(Settings& s) {
    s("colorAnimation", colorAnimation);
    s("fromColor", fromColor);
    s("toColor", toColor);
    // The setting names for the colour pulse differ from the fields: hueDuration goes with
    // durationcolor and hueEase with easeColor.
    s("hueDuration", durationcolor);
    s("hueEase", easeColor);
    s("intensityAnimation", intensityAnimation);
    s("fromIntensity", fromIntensity);
    s("toIntensity", toIntensity);
    s("intensityDuration", durationIntensity);
    s("intensityEase", easeIntensity);
}

void CavePointLight::OnStart() {
    const auto light = node().Get<Light>();
    if (!light) return;
    // The values are handed over here once, so changing the fields later does not alter a running
    // pulse.
    if (colorAnimation) Pulse(light, &Light::color, fromColor, toColor, durationcolor, easeColor);
    if (intensityAnimation)
        Pulse(light, &Light::intensity, fromIntensity, toIntensity, durationIntensity, easeIntensity);
}

void LightmapScaleOffset::Describe(Settings& s) { s("scaleOffset", lightmapScaleOffset); }

void LightmapScaleOffset::OnStart() {
    if (const auto renderer = node().Get<MeshRenderer>()) renderer->SetTextureScaleOffset(lightmapScaleOffset);
}

void Text3DOutline::Describe(Settings& s) {
    s("distance", distance);
    s("outlineColor", outlineColor);
}

void Text3DOutline::OnLateUpdate() {
    constexpr float WIDTH_PER_DISTANCE = 0.06f;
    Text3D* text = node().Peek<Text3D>();
    if (!text) return;
    // The rim fades with the text anyway, so this squares the alpha.
    const std::pair rim(distance * WIDTH_PER_DISTANCE, outlineColor.WithAlpha(text->GetColor().a));
    // The outline is set only when the width or colour differs from the last one applied.
    // m_Applied starts empty, so the first pass always sets it.
    if (std::exchange(m_Applied, rim) != rim) text->SetOutline(rim.first, rim.second);
}

void SetImageAlpha::Describe(Settings& s) {
    s("leftX", leftX);
    s("rightX", rightX);
    s("topY", topY);
    s("bottomY", bottomY);
    s("alphaSmooth", alphaSmooth);
}

void SetImageAlpha::SetForDirParam(float left, float right, float top, float bottom) {
    leftX = left;
    rightX = right;
    topY = top;
    bottomY = bottom;
    Redraw();
}

void SetImageAlpha::Redraw() {
    // The fade exists only in the built mesh, so new values, enabling and disabling each need a
    // rebuild to show.
    if (const auto graphic = node().Get<Graphic>()) graphic->MarkMeshDirty();
}

float SetImageAlpha::AlphaAt(Vec2 fraction) const {
    const auto edge = [this](float inwards, float reach) {
        // With reach 1 and power 2, a point a quarter of the way in gives 1 - 0.5 * 0.5 = 0.75. A
        // reach of 0.5 ends the fade at that same point. A reach of 0 skips the division and
        // leaves the alpha whole. The four edges multiply, so corners fade the most.
        return reach > 0 ? 1 - std::pow(1 - Math::Clamp01(2 * inwards / reach), std::abs(alphaSmooth)) : 1;
    };
    return edge(fraction.x, leftX) * edge(1 - fraction.x, rightX) * edge(fraction.y, bottomY) *
           edge(1 - fraction.y, topY);
}

void SetImageAlpha::ModifyMesh(CanvasMesh& mesh, const Rect& rect) {
    // The fade is carried by the vertices, so there must be enough of them.
    constexpr size_t ENOUGH_TRIANGLES = 500;
    // An empty mesh would never reach the wanted count and the loop below would not end, while an
    // empty rect would mean dividing by zero. A plain quad goes from 2 triangles through 8, 32 and
    // 128 to 512.
    if (mesh.indices.empty() || rect.width <= 0 || rect.height <= 0) return;
    while (mesh.indices.size() < 3 * ENOUGH_TRIANGLES) Subdivide(mesh);
    for (CanvasVertex& vertex : mesh.vertices) vertex.color.a *= AlphaAt((vertex.position - rect.Min()) / rect.Size());
}

}  // namespace tamwick
