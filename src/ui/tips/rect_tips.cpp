/*
 * Matches each trigger event of the node against the final show and hide triggers and passes the
 * result to the shared TipsData. A handler on the delegate can take over the showing, and then
 * TipsData is not asked.
 */
#include "ui/tips/rect_tips.h"

#include "engine/scene/settings.h"
#include "ui/tips/tips_data.h"
#include "ui/ui_system.h"

namespace tamwick {

TAMWICK_COMPONENT(RectTips);

void RectTips::Describe(Settings& s) {
    s("target", pTarget);
    s.Enum("dir", pDir, {"Left", "Right", "Top", "Bottom"});
    s("content", pContent);
    s("wrap", pHorizontalWrapMode);
    s("wrapWidth", pWrapModeMaxWidth);
    s("overrideTrigger", pOverrideTrigger);
    DescribeTrigger(s, "showTrigger", pShowTrigger);
    DescribeTrigger(s, "hideTrigger", pHideTrigger);
    s("showDelay", pShowTrigger_Delay);
    s("hideTimeover", pHideTrigger_Timeover);
}

void RectTips::OnCreate() {
    if (!pTarget) pTarget = NodeRef();
}

void RectTips::Raise(Trigger trigger) {
    if (trigger == GetFinalShowTrigger()) RaiseOnShowTips();
    // A hide trigger of OnHideTimeover is timed by TipsData::Update, which counts how long the
    // page has been visible.
    if (trigger == GetFinalHideTrigger()) RaiseOnHideTips();
}

bool RectTips::RaiseOnShowTips() {
    bool handled = false;
    pOnShowTipsDelegate(*this, handled);
    if (!handled) UISystem::pTipsData().ShowTips(this);
    return handled;
}

void RectTips::RaiseOnHideTips() { UISystem::pTipsData().HideTips(this); }

}  // namespace tamwick
