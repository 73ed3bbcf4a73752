#pragma once

#include "engine/canvas/graphic.h"
#include "engine/tween/ease.h"

// Effects that templates carry. They run by themselves.
namespace tamwick {

// Wags about z for a second, pauses, and repeats while enabled.
class ShakeLoop : public Component {
protected:
    ShakeLoop(float degrees, float swell, float pause) : m_Degrees(degrees), m_Swell(swell), m_Pause(pause) {}

private:
    void OnCreate() override;
    void OnEnable() override { Start(CorShake()); }
    void OnDisable() override { StopAllSequences(); }
    Sequence CorShake();

    float m_Degrees, m_Swell, m_Pause;
    Vec3 m_OriginScale{1};
};

// Also swells by a fifth.
class UIShakeScale final : public ShakeLoop {
public:
    UIShakeScale() : ShakeLoop(10, 0.2f, 2) {}
};

class ZShakeEffect final : public ShakeLoop {
public:
    ZShakeEffect() : ShakeLoop(15, 0, 1.5f) {}
};

// Pulses the colour and the brightness of the node's light.
class CavePointLight final : public Component {
public:
    bool colorAnimation = false;
    Color fromColor{1, 0.7568f, 0, 1};
    Color toColor{0.75f, 0.58f, 0, 1};
    float durationcolor = 1;
    Ease easeColor = Ease::Linear;

    bool intensityAnimation = false;
    float fromIntensity = 1;
    float toIntensity = 2;
    float durationIntensity = 1;
    Ease easeIntensity = Ease::Linear;

    void Describe(Settings& s) override;

private:
    void OnStart() override;
};

// For a mesh whose texture is a lightmap that many share: says which part of it was baked for this one.
class LightmapScaleOffset final : public Component {
public:
    // The scale in xy, the offset in zw.
    Vec4 lightmapScaleOffset{1, 1, 0, 0};

    void Describe(Settings& s) override;

private:
    void OnStart() override;
};

// Gives the node's Text3D a rim, which fades faster than the text does.
class Text3DOutline final : public Component {
public:
    float distance = 1;
    Color outlineColor = Color::Black();

    void Describe(Settings& s) override;

private:
    void OnLateUpdate() override;

    std::optional<std::pair<float, Color>> m_Applied;
};

// Fades the node's image out towards its edges.
class SetImageAlpha final : public Component, public MeshEffect {
public:
    // Each value says how far that edge's fade reaches: 0 not at all, 1 to the middle.
    void SetForDirParam(float left, float right, float top, float bottom);

    void ModifyMesh(CanvasMesh& mesh, const Rect& rect) override;
    void Describe(Settings& s) override;

private:
    void OnEnable() override { Redraw(); }
    void OnDisable() override { Redraw(); }
    void Redraw();
    float AlphaAt(Vec2 fraction) const;

    float leftX = 1, rightX = 1, topY = 1, bottomY = 1;
    // The power of the fade's curve; its sign is ignored.
    float alphaSmooth = -2;
};

}  // namespace tamwick
