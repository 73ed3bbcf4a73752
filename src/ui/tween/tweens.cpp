#include "ui/tween/tweens.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/world/camera.h"
#include "ui/tools.h"
#include "ui/widgets/play_sound.h"

namespace tamwick {
namespace {

Vec3 KeepIgnoredAxes(Vec3 mixed, Vec3 now, EIgnore ignore) {
    for (int axis = 0; axis < 3; ++axis) {
        if (static_cast<int>(ignore) & (1 << axis)) mixed[axis] = now[axis];
    }
    return mixed;
}

}  // namespace

TAMWICK_COMPONENT(UITweenAlpha);
TAMWICK_COMPONENT(UITweenColor);
TAMWICK_COMPONENT(UITweenPosition);
TAMWICK_COMPONENT(UITweenScale);
TAMWICK_COMPONENT(UITweenRotation);
TAMWICK_COMPONENT(UITweenWidthHeight);
TAMWICK_COMPONENT(UITweenLayoutPreferredSize);
TAMWICK_COMPONENT(UITweenShadowDistance);
TAMWICK_COMPONENT(UITweenerFill);
TAMWICK_COMPONENT(UITweenerSlider);
TAMWICK_COMPONENT(UITweenFOV);
TAMWICK_COMPONENT(UITweenOrthoSize);
TAMWICK_COMPONENT(UITweenVolume);
TAMWICK_COMPONENT(UITweenNumberCounter);
TAMWICK_COMPONENT(UITweenTransform);

bool ParseSetting(std::string_view text, EIgnore& axes) {
    axes = EIgnore::None;
    for (const char letter : text) {
        const size_t at = std::string_view("xyzXYZ").find(letter);
        if (at == std::string_view::npos) return false;
        axes = axes | EIgnore(1 << at % 3);
    }
    return true;
}

void UITweenAlpha::Describe(Settings& s) {
    UITweenOf::Describe(s);
    s("multiplyAlpha", multiplyAlpha);
}

void UITweenAlpha::FindTarget() {
    if (m_Group || m_Graphic) return;
    const bool ownGraphicOnly = node().Get<Graphic>() && !node().Get<CanvasGroup>();
    if (!ownGraphicOnly) m_Group = node().GetInChildren<CanvasGroup>();
    if (!m_Group) m_Graphic = node().GetInChildren<Graphic>();
}

float UITweenAlpha::value() {
    FindTarget();
    if (m_Group) return m_Group->Alpha();
    return m_Graphic ? m_Graphic->Alpha() : 1;
}

void UITweenAlpha::value(float alpha) {
    FindTarget();
    if (m_Group) m_Group->SetAlpha(alpha);
    if (!m_Graphic) return;
    if (!m_BeginAlpha) m_BeginAlpha = m_Graphic->Alpha();
    m_Graphic->SetAlpha(multiplyAlpha ? alpha * *m_BeginAlpha : alpha);
}

void UITweenAlpha::OnUpdate(float factor, bool isFinished) {
    value(Mix(factor));
    if (isFinished) m_BeginAlpha.reset();
}

Color UITweenColor::value() {
    const auto graphic = node().GetInChildren<Graphic>();
    return graphic ? graphic->GetColor() : Color::White();
}

void UITweenColor::value(Color color) {
    if (const auto graphic = node().GetInChildren<Graphic>()) graphic->SetColor(color);
}

void UITweenPosition::Describe(Settings& s) {
    UITweenOf::Describe(s);
    s("ignore", ignore);
    s("localPositionSpace", localPositionSpace);
}

Ref<UITweenPosition> UITweenPosition::Begin(const Ref<Node>& target, float seconds, Vec3 end, bool localSpace) {
    GetOrAddForCode<UITweenPosition>(target)->localPositionSpace = localSpace;
    return Begin(target, seconds, end);
}

Vec3 UITweenPosition::value() {
    if (localPositionSpace || !node().HasRect()) return node().LocalPosition();
    return {node().Rect().AnchoredPosition(), node().LocalPosition().z};
}

void UITweenPosition::value(Vec3 position) {
    if (localPositionSpace || !node().HasRect()) return node().SetLocalPosition(position);
    const Vec3 local = node().LocalPosition();
    if (local.z != position.z) node().SetLocalPosition({local.x, local.y, position.z});
    node().Rect().SetAnchoredPosition(position);
}

void UITweenPosition::OnUpdate(float factor, bool) { value(KeepIgnoredAxes(Mix(factor), value(), ignore)); }

void UITweenScale::Describe(Settings& s) {
    UITweenOf::Describe(s);
    s("ignore", ignore);
}

void UITweenScale::OnUpdate(float factor, bool) { value(KeepIgnoredAxes(Mix(factor), value(), ignore)); }

Vec2 UITweenLayoutPreferredSize::value() {
    const auto element = node().Get<LayoutElement>();
    return element ? Vec2(element->Measure(AxisX).preferred, element->Measure(AxisY).preferred) : Vec2(0);
}

void UITweenLayoutPreferredSize::value(Vec2 size) {
    const auto element = node().Get<LayoutElement>();
    if (!element) return;
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
}

Vec2 UITweenShadowDistance::value() {
    const auto shadow = Tools::GetEffectShadow(NodeRef(), false);
    return shadow ? shadow->Distance() : Vec2(0);
}

void UITweenShadowDistance::value(Vec2 distance) {
    if (const auto shadow = Tools::GetEffectShadow(NodeRef(), false)) shadow->SetDistance(distance);
}

float UITweenerFill::value() {
    const auto image = node().GetInChildren<Image>();
    return image ? image->FillAmount() : 0;
}

void UITweenerFill::value(float amount) {
    if (const auto image = node().GetInChildren<Image>()) image->SetFillAmount(amount);
}

float UITweenerSlider::value() {
    const auto slider = node().GetInChildren<Slider>();
    return slider ? slider->Value() : 0;
}

void UITweenerSlider::value(float amount) {
    if (const auto slider = node().GetInChildren<Slider>()) slider->SetValue(amount);
}

float UITweenFOV::value() {
    const auto camera = node().Get<Camera>();
    return camera ? camera->fieldOfView : 0;
}

void UITweenFOV::value(float degrees) {
    if (const auto camera = node().Get<Camera>()) camera->fieldOfView = degrees;
}

float UITweenOrthoSize::value() {
    const auto camera = node().Get<Camera>();
    return camera ? camera->orthographicSize : 0;
}

void UITweenOrthoSize::value(float size) {
    if (const auto camera = node().Get<Camera>()) camera->orthographicSize = size;
}

float UITweenVolume::value() {
    const auto source = node().Get<AudioSource>();
    return source ? source->Volume() : 0;
}

void UITweenVolume::value(float volume) {
    if (const auto source = node().Get<AudioSource>()) source->SetVolume(volume);
}

void UITweenVolume::OnUpdate(float factor, bool) {
    const auto source = node().Get<AudioSource>();
    if (!source) {
        Log::Error("TweenVolume needs an AudioSource to work with");
        return SetEnabled(false);
    }
    source->SetVolume(Mix(factor));
    source->SetEnabled(source->Volume() > UIAudioPlayer::INAUDIBLE_VOLUME);
}

void UITweenNumberCounter::Describe(Settings& s) {
    UITweenOf::Describe(s);
    s("playSound", playSound);
}

uint32_t UITweenNumberCounter::value() {
    const auto label = node().Get<Text>();
    const std::string_view text = label ? std::string_view(label->GetText()) : "";
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc{} && end == text.data() + text.size()) return number;
    Log::Error("{}: cannot count on from \"{}\"", node().Path(), text);
    return 0;
}

void UITweenNumberCounter::value(uint32_t number) {
    if (const auto label = node().Get<Text>()) label->SetText(std::to_string(number));
}

uint32_t UITweenNumberCounter::InterpolateUInt32(uint32_t start, uint32_t end, float progress) {
    if (progress == 0 || start == end) return start;
    if (progress == 1) return end;
    const double step = (static_cast<double>(end) - start) * progress;
    const double number = std::nearbyint(start + step + (step > 0 ? 0.5 : -0.5));
    if (number <= UINT32_MAX) return static_cast<uint32_t>(std::max(number, 0.0));
    Log::Error("The count from {} to {} has overflowed", start, end);
    return end;
}

void UITweenNumberCounter::OnUpdate(float factor, bool) {
    value(InterpolateUInt32(from, to, factor));
    const auto click = playSound ? node().Get<PlaySound>() : nullptr;
    if (click) click->OnCountNumber(Time::UnscaledDelta());
}

void UITweenTransform::Describe(Settings& s) {
    UITweenerBase::Describe(s);
    s("from", from);
    s("to", to);
    s("parentWhenFinished", parentWhenFinished);
}

Ref<UITweenTransform> UITweenTransform::Begin(const Ref<Node>& target, float seconds, const Ref<Node>& start,
                                              const Ref<Node>& end) {
    const auto tween = GetOrAddForCode<UITweenTransform>(target);
    tween->from = start;
    tween->to = end;
    tween->Restart(seconds);
    return tween;
}

void UITweenTransform::OnUpdate(float factor, bool isFinished) {
    if (!to) return;
    if (!m_First) m_First = PlacementOf(node());
    const Placement start = from ? PlacementOf(*from) : *m_First;
    const Placement end = PlacementOf(*to);
    node().SetPosition(Math::LerpUnclamped(start.position, end.position, factor));
    node().SetLocalScale(Math::LerpUnclamped(start.scale, end.scale, factor));
    node().SetRotation(Math::Slerp(start.rotation, end.rotation, Math::Clamp01(factor)));
    if (isFinished && parentWhenFinished) node().SetParent(to, Keep::WorldPose);
}

}  // namespace tamwick
