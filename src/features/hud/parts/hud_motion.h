#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/timers.h"

namespace tamwick {

class Node;

// Slides a node in by its tween group "Show" or out by "Hide". Both play the same tween, in opposite ways.
void Slide(const Ref<Node>& node, bool in, bool dontAnima = false);

// A node that plays one tween group forwards to come, and backwards to go, after which it is switched off.
class HudPopUp {
public:
    void Bind(Ref<Node> node, std::string_view tweenName);
    // Also calls off a hide that is under way.
    void Show();
    // Does nothing while the node is off.
    void LaterHide(bool dontAnima = false);
    bool IsHiding() const { return m_LaterHide.Pending(); }

private:
    Ref<Node> m_Node;
    std::string_view m_TweenName;
    TimerHandle m_LaterHide;
};

}  // namespace tamwick
