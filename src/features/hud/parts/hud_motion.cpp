/*
 * Plays tween groups to bring HUD nodes in and out; HudPopUp needs Bind first, and switches its
 * node off by a timer that Show cancels.
 */
#include "features/hud/parts/hud_motion.h"

#include "engine/canvas/graphic.h"
#include "ui/tween/play_tween.h"

namespace tamwick {

void Slide(const Ref<Node>& node, bool in, bool dontAnima) {
    // A button on its way out belongs to a mode that is over.
    node->GetOrAdd<CanvasGroup>()->SetBlocksRaycasts(in);
    const Ref<PlayTween> player = PlayTween::Play(node, in ? "Show" : "Hide");
    if (player && dontAnima) player->ResetToBeginning(!in);
}

void HudPopUp::Bind(Ref<Node> node, std::string_view tweenName) {
    m_Node = std::move(node);
    // Only a view is kept, so the name's characters must outlive this object.
    m_TweenName = tweenName;
}

void HudPopUp::Show() {
    m_LaterHide.Cancel();
    m_Node->SetActive(true);
    PlayTween::Play(m_Node, m_TweenName);
}

void HudPopUp::LaterHide(bool dontAnima) {
    constexpr float kHideTime = 0.3f;
    if (!m_Node->ActiveSelf()) return;
    const Ref<PlayTween> player = PlayTween::Play(m_Node, m_TweenName, false);
    if (player && dontAnima) player->ResetToBeginning(true);
    m_LaterHide.Cancel();
    // Even with dontAnima the node stays active for these 0.3 seconds; a repeated call starts the
    // wait afresh.
    m_LaterHide = Timers::After(kHideTime, {m_Node, [node = m_Node] { node->SetActive(false); }});
}

}  // namespace tamwick
