#pragma once

#include "engine/scene/settings.h"
#include "ui/tween/tweener_base.h"

// In a template: <UITweenScale from="0.8" to="1" duration="0.25" method="BackOut" group="1" enabled="false"/>
// From code:     UITweenAlpha::Begin(node, 0.3f, 0);
namespace tamwick {

class CanvasGroup;
class Graphic;

// A tween of one value. One whose node lacks the component to drive writes nothing.
template <class Self, class Value>
class UITweenOf : public UITweenerBase {
public:
    Value from, to;

    // The driven property.
    virtual Value value() = 0;
    virtual void value(Value newValue) = 0;

    // Tweens from the current value, with the node's own tween of group 0 or a new one.
    static Ref<Self> Begin(const Ref<Node>& target, float seconds, Value end) {
        const Ref<Self> tween = GetOrAddForCode<Self>(target);
        tween->SetStartToCurrentValue();
        tween->to = end;
        tween->Restart(seconds);
        return tween;
    }

    // The same on another tween's node, from the value that it reads.
    static Ref<Self> Begin(const Ref<Self>& other, float seconds, Value end) {
        const Value start = other->value();
        const Ref<Self> tween = Begin(other->NodeRef(), seconds, end);
        tween->from = start;
        return tween;
    }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void Describe(Settings& s) override {
        UITweenerBase::Describe(s);
        s("from", from);
        s("to", to);
    }

protected:
    UITweenOf(Value start, Value end) : from(start), to(end) {}

    // Overshoots with the factor.
    Value Mix(float factor) const { return from * (1 - factor) + to * factor; }
    void OnUpdate(float factor, bool /*isFinished*/) override { value(Mix(factor)); }
};

// The axes that a tween leaves alone. In a template: ignore="xz".
enum class EIgnore { None = 0, X = 1, Y = 2, Z = 4 };
constexpr EIgnore operator|(EIgnore a, EIgnore b) { return EIgnore(static_cast<int>(a) | static_cast<int>(b)); }
bool ParseSetting(std::string_view text, EIgnore& axes);

// Fades the node's canvas group or graphic; without either, the first one below it.
class UITweenAlpha final : public UITweenOf<UITweenAlpha, float> {
public:
    // The value scales the alpha that a graphic had when the run began.
    bool multiplyAlpha = false;

    UITweenAlpha() : UITweenOf(0, 1) {}
    float value() override;
    void value(float alpha) override;
    void Describe(Settings& s) override;

private:
    void OnUpdate(float factor, bool isFinished) override;
    void FindTarget();

    Ref<CanvasGroup> m_Group;
    Ref<Graphic> m_Graphic;
    std::optional<float> m_BeginAlpha;
};

class UITweenColor final : public UITweenOf<UITweenColor, Color> {
public:
    UITweenColor() : UITweenOf(Color::White(), Color::White()) {}
    Color value() override;
    void value(Color color) override;

private:
    void OnUpdate(float factor, bool) override { value(Mix(Math::Clamp01(factor))); }
};

// Moves the anchored position, or the local one.
class UITweenPosition final : public UITweenOf<UITweenPosition, Vec3> {
public:
    EIgnore ignore = EIgnore::None;
    bool localPositionSpace = false;

    UITweenPosition() : UITweenOf(Vec3(0), Vec3(0)) {}
    using UITweenOf::Begin;
    static Ref<UITweenPosition> Begin(const Ref<Node>& target, float seconds, Vec3 end, bool localSpace);
    Vec3 value() override;
    void value(Vec3 position) override;
    void Describe(Settings& s) override;

private:
    void OnUpdate(float factor, bool isFinished) override;
};

class UITweenScale final : public UITweenOf<UITweenScale, Vec3> {
public:
    EIgnore ignore = EIgnore::None;

    UITweenScale() : UITweenOf(Vec3(1), Vec3(1)) {}
    Vec3 value() override { return node().LocalScale(); }
    void value(Vec3 scale) override { node().SetLocalScale(scale); }
    void Describe(Settings& s) override;

private:
    void OnUpdate(float factor, bool isFinished) override;
};

// Local Euler angles, which are not wrapped: 0 to 360 is a full turn.
class UITweenRotation final : public UITweenOf<UITweenRotation, Vec3> {
public:
    UITweenRotation() : UITweenOf(Vec3(0), Vec3(0)) {}
    Vec3 value() override { return node().LocalEuler(); }
    void value(Vec3 degrees) override { node().SetLocalEuler(degrees); }

private:
    void OnUpdate(float factor, bool) override { value(Mix(Math::Clamp01(factor))); }
};

class UITweenWidthHeight final : public UITweenOf<UITweenWidthHeight, Vec2> {
public:
    UITweenWidthHeight() : UITweenOf(Vec2(0), Vec2(0)) {}
    Vec2 value() override { return node().Rect().SizeDelta(); }
    void value(Vec2 size) override { node().Rect().SetSizeDelta(size); }
};

class UITweenLayoutPreferredSize final : public UITweenOf<UITweenLayoutPreferredSize, Vec2> {
public:
    UITweenLayoutPreferredSize() : UITweenOf(Vec2(1), Vec2(1)) {}
    Vec2 value() override;
    void value(Vec2 size) override;
};

class UITweenShadowDistance final : public UITweenOf<UITweenShadowDistance, Vec2> {
public:
    UITweenShadowDistance() : UITweenOf(Vec2(0), Vec2(0)) {}
    Vec2 value() override;
    void value(Vec2 distance) override;
};

// The fill amount of an image.
class UITweenerFill final : public UITweenOf<UITweenerFill, float> {
public:
    UITweenerFill() : UITweenOf(0, 1) {}
    float value() override;
    void value(float amount) override;
};

class UITweenerSlider final : public UITweenOf<UITweenerSlider, float> {
public:
    UITweenerSlider() : UITweenOf(0, 1) {}
    float value() override;
    void value(float amount) override;
};

class UITweenFOV final : public UITweenOf<UITweenFOV, float> {
public:
    UITweenFOV() : UITweenOf(45, 45) {}
    float value() override;
    void value(float degrees) override;
};

class UITweenOrthoSize final : public UITweenOf<UITweenOrthoSize, float> {
public:
    UITweenOrthoSize() : UITweenOf(1, 1) {}
    float value() override;
    void value(float size) override;
};

// Also switches the audio source off while it is inaudible.
class UITweenVolume final : public UITweenOf<UITweenVolume, float> {
public:
    UITweenVolume() : UITweenOf(1, 1) {}
    float value() override;
    void value(float volume) override;

private:
    void OnUpdate(float factor, bool isFinished) override;
};

// Counts the number in the node's text up or down.
class UITweenNumberCounter final : public UITweenOf<UITweenNumberCounter, uint32_t> {
public:
    // Clicks through the node's PlaySound while counting.
    bool playSound = false;

    UITweenNumberCounter() : UITweenOf(0, 0) {}
    uint32_t value() override;
    void value(uint32_t number) override;
    static uint32_t InterpolateUInt32(uint32_t start, uint32_t end, float progress);
    void Describe(Settings& s) override;

private:
    void OnUpdate(float factor, bool isFinished) override;
};

// Carries the node from one node's place, turn and scale to another's; without `from`, from where it first stood.
class UITweenTransform final : public UITweenerBase {
public:
    Ref<Node> from, to;
    bool parentWhenFinished = false;

    static Ref<UITweenTransform> Begin(const Ref<Node>& target, float seconds, const Ref<Node>& end) {
        return Begin(target, seconds, {}, end);
    }
    static Ref<UITweenTransform> Begin(const Ref<Node>& target, float seconds, const Ref<Node>& start,
                                       const Ref<Node>& end);
    void Describe(Settings& s) override;

private:
    struct Placement {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    static Placement PlacementOf(const Node& placed) {
        return {placed.Position(), placed.Rotation(), placed.LocalScale()};
    }
    void OnUpdate(float factor, bool isFinished) override;

    std::optional<Placement> m_First;
};

}  // namespace tamwick
