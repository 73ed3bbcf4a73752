#pragma once

#include <string>

#include "ui/events/trigger_component.h"

namespace tamwick {

// Asks for a tip beside its node. Nothing shows until a factory is given to TipsData.
class RectTips final : public UITriggerComponent {
public:
    enum class Dir { Left, Right, Top, Bottom };
    using Trigger = UITrigger;

    // What the tip is placed beside; its own node unless set.
    Ref<Node> pTarget;
    Dir pDir = Dir::Left;
    std::string pContent;
    // Whether the tip wraps its text, and at what width.
    bool pHorizontalWrapMode = false;
    float pWrapModeMaxWidth = 150;
    // Without the override a click shows the tip and the time-out hides it.
    bool pOverrideTrigger = false;
    Trigger pShowTrigger = Trigger::OnPointerClick;
    Trigger pHideTrigger = Trigger::OnHideTimeover;
    float pShowTrigger_Delay = 0;
    float pHideTrigger_Timeover = 3;
    // A handler that shows a tip of its own sets its second argument.
    Callback<RectTips&, bool&> pOnShowTipsDelegate;

    Trigger GetFinalShowTrigger() const { return pOverrideTrigger ? pShowTrigger : Trigger::OnPointerClick; }
    Trigger GetFinalHideTrigger() const { return pOverrideTrigger ? pHideTrigger : Trigger::OnHideTimeover; }
    // True when the handler took care of it.
    bool RaiseOnShowTips();
    void RaiseOnHideTips();

    void Describe(Settings& s) override;

private:
    void OnCreate() override;
    void OnEnable() override { Raise(Trigger::OnEnable); }
    void OnDisable() override { Raise(Trigger::OnDisable); }
    void OnEvent(Trigger event, bool) override { Raise(event); }
    void Raise(Trigger trigger);
};

}  // namespace tamwick
