#pragma once

#include "engine/world/renderer.h"

namespace tamwick {

// A number drawn afresh for each particle: "2", or "1 3" for anything between.
struct Spread {
    float min = 0;
    float max = 0;
};
bool ParseSetting(std::string_view text, Spread& spread);

// Values spaced evenly over a particle's life: "0 1 1 0".
struct LifeCurve {
    std::vector<float> values;
    float At(float fraction) const;
};
bool ParseSetting(std::string_view text, LifeCurve& curve);

// Colours to pick from: "#FFC93C #E8584A".
struct ColorChoice {
    std::vector<Color> colors;
};
bool ParseSetting(std::string_view text, ColorChoice& choice);

// Emits sprites that face the viewer; docs/rendering.md lists the settings. Lengths are in the node's own units.
// A particle is a formula of its age and number, so a system costs nothing while it is not drawn and takes nothing
// from the game's random numbers.
class ParticleSystem : public Renderer {
public:
    // Both also act on the systems below this one. Playing what already emits changes nothing.
    void Play();
    // Stops emitting; live particles run out.
    void Stop();
    // Removes the live particles as well.
    void Clear();

    bool IsEmitting() const;
    // Whether it emits or may still have live particles.
    bool IsPlaying() const;
    float Duration() const { return m_Duration; }

    Bounds WorldBounds() override;
    void Build(Geometry& out, const Viewpoint& view) override;
    void Describe(Settings& s) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool IsRestless() const override { return true; }

private:
    // One spell of emitting. An earlier one is kept while its particles live.
    struct Run {
        double start;
        double stop;
        uint32_t seed;
    };
    struct Waypoint {
        double time;
        Vec3 position;
    };
    struct Frame;

    void Begin();
    void End();
    void Follow(double now);
    Vec3 OriginAt(double time) const;
    void AddRun(const Frame& frame, const Run& run) const;
    void AddParticle(const Frame& frame, uint32_t seed, double birth) const;

    const Sprite* m_Sprite = nullptr;
    bool m_AutoPlay = true;
    bool m_Loop = true;
    bool m_Prewarm = false;
    bool m_WorldSpace = false;
    bool m_Flat = false;
    float m_Delay = 0;
    float m_Duration = 1;
    float m_Rate = 0;
    int m_Burst = 0;
    Spread m_Life{1, 1};
    Spread m_Size{1, 1};
    Spread m_Speed;
    Spread m_Angle;
    Spread m_Spin;
    Vec3 m_Box{0};
    Vec3 m_Direction{0, 1, 0};
    float m_Cone = 0;
    Vec3 m_Gravity{0};
    float m_Drag = 0;
    float m_Sway = 0;
    float m_Flutter = 0;
    float m_Glow = 0;
    ColorChoice m_Colors;
    LifeCurve m_SizeOverLife;
    LifeCurve m_AlphaOverLife;

    std::vector<Run> m_Runs;
    std::vector<Waypoint> m_Path;  // where the node has been, for particles that stay behind
};

}  // namespace tamwick
