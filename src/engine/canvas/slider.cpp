/*
 * Keeps a value within its limits and shows it through node anchors or an image's fill amount. A
 * press or drag becomes a share of the track, then a value for SetValue, which raises the signal
 * only if the clamped result differs. A scrollbar takes the same path with a handle that has
 * length.
 */
#include "engine/canvas/slider.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

void AnchorBetween(const Ref<Node>& node, LayoutAxis axis, float from, float to) {
    Vec2 min = node->Rect().AnchorMin();
    Vec2 max = node->Rect().AnchorMax();
    min[axis] = from;
    max[axis] = to;
    node->Rect().SetAnchors(min, max);
}

}  // namespace

TAMWICK_COMPONENT(Slider);
TAMWICK_COMPONENT(Scrollbar);

void Slider::Describe(Settings& s) {
    Selectable::Describe(s);
    s("value", m_Value);
    s("min", m_Min);
    s("max", m_Max);
    s("wholeNumbers", m_WholeNumbers);
    s("vertical", m_Vertical);
    s("fill", m_Fill);
    s("handle", m_Handle);
}

void Slider::SetValueWithoutNotify(float value) {
    // The clamp follows the rounding, so the limits win: with a maximum of 2.5, 2.6 rounds to 3
    // and ends at 2.5.
    m_Value = Math::Clamp(m_WholeNumbers ? std::nearbyint(value) : value, m_Min, m_Max);
    ShowValue();
}

void Slider::SetValue(float value) {
    const float before = m_Value;
    SetValueWithoutNotify(value);
    if (m_Value != before) onValueChanged.Raise(m_Value);
}

float Slider::NormalizedValue() const { return Math::InverseLerp(m_Min, m_Max, m_Value); }

void Slider::SetNormalizedValue(float share) { SetValue(Math::Lerp(m_Min, m_Max, share)); }

void Slider::SetRange(float min, float max) {
    m_Min = min;
    m_Max = max;
    SetValue(m_Value);
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    const Ref<Image> image = m_Fill ? m_Fill->Get<Image>() : nullptr;
    if (image && image->GetType() == Image::Type::Filled) {
        image->SetFillAmount(share);
    } else if (m_Fill) {
        AnchorBetween(m_Fill, GetAxis(), 0, share);
    }
    // The handle's start travels only the track that the handle leaves free: with a handle of 0.2,
    // a share of 0.5 spans 0.4 to 0.6.
    const float handleStart = share * (1 - m_HandleShare);
    if (m_Handle) AnchorBetween(m_Handle, GetAxis(), handleStart, handleStart + m_HandleShare);
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
    const Ref<Node> moving = m_Handle ? m_Handle : m_Fill;
    // A handle as long as the track has nowhere to go, and the last division here would be by
    // zero.
    if (!moving || !IsInteractable() || m_HandleShare >= 1) return;
    const Rect track = moving->Parent()->Rect().LocalRect();
    const Vec2 point = Canvases::ScreenToLocal(moving->Parent(), event.position);
    const LayoutAxis axis = GetAxis();
    const float share = Math::InverseLerp(track.Min()[axis], track.Max()[axis], point[axis]);
    // Reverses ShowValue's mapping, with the pointer at the handle's middle: for a handle of 0.2,
    // 0.9 gives (0.9 - 0.1) / 0.8 = 1.
    SetNormalizedValue((share - m_HandleShare / 2) / (1 - m_HandleShare));
}

void Scrollbar::SetSize(float share) {
    m_HandleShare = Math::Clamp01(share);
    ShowValue();
}

}  // namespace tamwick
