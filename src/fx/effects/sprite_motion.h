#pragma once

#include "engine/scene/node.h"

namespace tamwick {

class Renderer;

// One-shot scale animations, and a small endless swing: SpriteJellyAnimate::Get(model)->PlayJelly().
class SpriteJellyAnimate final : public Component {
public:
    // Always a new component, which removes itself after a one-shot.
    static Ref<SpriteJellyAnimate> Get(const Ref<Node>& target) { return target->Add<SpriteJellyAnimate>(); }

    // The squash of being picked up. It ends at scale 1, whatever the scale was.
    void PlayLiftUp() { Start(CorLiftUp()); }
    // The wobble of being selected. It takes over from a wobble that still runs.
    void PlayJelly();
    void PlaySwing();
    // Grows from nothing and settles at 1. An inactive node is given `toScale` instead.
    void PlayScaleBigger(float toScale);

private:
    void OnEnable() override;
    Sequence CorLiftUp();
    Sequence CorJelly();
    Sequence CorSwing();
    Sequence CorScaleBigger();

    Vec3 m_NormalScaleBeforeJelly{1};
    bool m_IsJellying = false;
    bool m_IsSwingLoop = false;
};

// Goes back and forth for ever, starting at the `to` end, and starts there again whenever its node is switched on.
class PingPongEffect : public Component {
public:
    // While out of sight it keeps time but leaves its node be; back in sight it takes up the pose of this frame.
    void SetInSight(bool inSight);

protected:
    // `freq` is in half cycles a second.
    void StartPingPong(float freq);
    void StopPingPong();
    bool IsPlaying() const { return m_IsPlaying; }
    // 0 at `from`, 1 at `to`.
    virtual void Apply(float t) = 0;

private:
    void OnEnable() override { m_Phase = 0; }
    void OnUpdate() override;
    void ApplyPhase() { Apply(std::abs(1 - m_Phase)); }

    float m_Freq = 3;
    float m_Phase = 0;
    bool m_IsPlaying = false;
    bool m_InSight = true;
};

// Sways about the node's z axis, as ripe crops do.
class SpriteSwing final : public PingPongEffect {
public:
    static Ref<SpriteSwing> Get(const Ref<Node>& target) { return target->GetOrAdd<SpriteSwing>(); }
    // The angle stays where it is.
    static void DoDestroy(const Ref<Node>& target, bool destroyImmediate = false);

    void Play(float from, float to, float freq);
    void Stop() { StopPingPong(); }

private:
    void Apply(float t) override;

    Quat m_Upright{1, 0, 0, 0};  // the node's turn about its other axes, as the swaying began
    float m_From = 0;
    float m_To = 0;
};

// Pulses the colour of the node's renderer, but not its alpha, as things being edited do.
class SpriteDarkBreath final : public PingPongEffect {
public:
    static Ref<SpriteDarkBreath> Get(const Ref<Node>& target) { return target->GetOrAdd<SpriteDarkBreath>(); }
    static void DoDestroy(const Ref<Node>& target, bool destroyImmediate = false);

    void Play(Color from, Color to, float freq);
    // Puts the renderer's own colour back.
    void Stop();

private:
    void Apply(float t) override;

    Ref<Renderer> m_Renderer;
    Color m_From, m_To, m_OriginColor;
};

}  // namespace tamwick
