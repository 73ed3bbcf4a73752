#pragma once

#include "engine/canvas/pointer_event.h"
#include "engine/scene/node.h"

namespace tamwick {

class Graphic;
class Image;

// Swells and shrinks, pauses, and repeats, to draw the eye to a button.
class UITweenBreath final : public Component {
public:
    float interval = 0.4f;
    // Of each half of the pulse.
    float time = 0.4f;
    float from = 1;
    float to = 1.1f;
    bool playOnAwake = false;

    // Never adds one.
    static Ref<UITweenBreath> Get(const Ref<Node>& target) { return target ? target->Get<UITweenBreath>() : nullptr; }
    // Removes the node's pulse, if it has one, and sets its scale to 1.
    static void DoDestroy(const Ref<Node>& target);

    // Breathes whenever the node is active, until stopped.
    void Play();
    // The current breath is finished first.
    void Stop() { m_Wanted = false; }

    void Describe(Settings& s) override;

private:
    void OnCreate() override { m_Wanted = playOnAwake; }
    void OnEnable() override;
    Sequence CorBreathe();
    Sequence CorScale(float start, float end);

    bool m_Wanted = false;
    SequenceHandle m_Cycle;
};

// The base of press feedback: each press and release replaces the running motion.
class UIPressEffect : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    void OnPointerDown(PointerEvent&) override { Restart(true); }
    void OnPointerUp(PointerEvent&) override { Restart(false); }

protected:
    virtual Sequence CorReact(bool pressed) = 0;
    Sequence CorScaleTo(Vec3 scale, float seconds);

private:
    void Restart(bool pressed);
};

// Shrinks with a wobble.
class UITweenClickScale final : public UIPressEffect {
public:
    float time = 0.2f;
    Vec3 from{1, 1, 1};
    Vec3 to{0.98f, 0.98f, 1};

    void Describe(Settings& s) override;

private:
    Sequence CorReact(bool pressed) override;
    void OnDisable() override { node().SetLocalScale(from); }
};

// Hops.
class UITweenClickPosition final : public UIPressEffect {
public:
    float time = 0.1f;
    Vec2 offsetPos{0, 25};

    void Describe(Settings& s) override;

private:
    Sequence CorReact(bool pressed) override;
    Sequence CorMoveTo(Vec2 position);
    void OnDisable() override;

    // Where it stood at the very first press.
    std::optional<Vec2> m_OriginalPos;
};

// Squashes a tab.
class UITweenClickTag final : public UIPressEffect {
public:
    float time = 0.1f;
    float fromYScale = 1;
    float toYScale = 0.9f;

    void Describe(Settings& s) override;

private:
    Sequence CorReact(bool pressed) override { return CorScaleTo({1, pressed ? toYScale : fromYScale, 1}, time); }
    void OnDisable() override { node().SetLocalScale({1, fromYScale, 1}); }
};

// Fades a button with all its graphics. It takes taps only when fully faded in; switching it off undoes a fade.
class UIButtonFade final : public Component {
public:
    static void FadeOut(const Ref<Node>& button, float fadeTime) { Fade(button, fadeTime, false); }
    static void FadeIn(const Ref<Node>& button, float fadeTime) { Fade(button, fadeTime, true); }
    // Notes the graphics and their alphas, the first time.
    static Ref<UIButtonFade> Create(const Ref<Node>& button) { return button->GetOrAdd<UIButtonFade>(); }

private:
    struct Part {
        Ref<Graphic> graphic;
        float originalAlpha;
    };

    static void Fade(const Ref<Node>& button, float fadeTime, bool in);
    void OnCreate() override;
    void OnDisable() override;
    Sequence CorFade(float fadeTime, bool in);
    void SetOpacity(float share);
    void SetClickable(bool clickable);

    std::vector<Part> m_Parts;
};

}  // namespace tamwick
