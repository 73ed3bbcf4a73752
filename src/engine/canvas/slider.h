#pragma once

#include "engine/canvas/layout.h"
#include "engine/canvas/selectable.h"

namespace tamwick {

// A value in a range, set by dragging. It moves the anchors of its nodes "fill" and "handle" within their parents;
// a fill with a filled Image gets a fill amount instead.
class Slider : public Selectable, public DragHandler {
public:
    Signal<float> onValueChanged;

    void Describe(Settings& s) override;

    float Value() const { return m_Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float share);
    float Min() const { return m_Min; }
    float Max() const { return m_Max; }
    void SetRange(float min, float max);
    Ref<Node> FillNode() const { return m_Fill; }
    Ref<Node> HandleNode() const { return m_Handle; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

protected:
    void OnEnable() override { ShowValue(); }
    void ShowValue();

    float m_HandleShare = 0;  // of the track's length

private:
    LayoutAxis GetAxis() const { return m_Vertical ? AxisY : AxisX; }

    float m_Value = 0;
    float m_Min = 0;
    float m_Max = 1;
    bool m_WholeNumbers = false;
    bool m_Vertical = false;  // rises upwards
    Ref<Node> m_Fill;
    Ref<Node> m_Handle;
};

// A slider from 0 to 1 whose handle is as long as the share of the content that is in view.
class Scrollbar : public Slider {
public:
    float Size() const { return m_HandleShare; }
    void SetSize(float share);
};

}  // namespace tamwick
