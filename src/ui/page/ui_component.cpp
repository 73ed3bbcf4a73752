/*
 * Switches a widget's node on and off, at once or with a tween, and looks after its one-time setup
 * and canvas group. Showing and hiding share one player field, so starting either way first drops
 * the other's player and finish listeners. During a hide animation the widget already counts as
 * not visible, though its node stays active until the player finishes and Hide runs. Both finish
 * handlers clear their flag before raising listeners, which may start the next animation.
 */
#include "ui/page/ui_component.h"

#include "engine/base/log.h"
#include "engine/canvas/graphic.h"
#include "ui/tween/play_tween.h"

namespace tamwick {
namespace {

// Listeners may start the next animation and listen to that, so the old ones leave first.
void RaiseOnce(Signal<>& listeners) { std::exchange(listeners, {}).Raise(); }

}  // namespace

void UIComponent::Init() {
    // The flag is set before the hook runs, so an Init called from within OnComponentInit does
    // nothing.
    if (!std::exchange(mInited, true)) OnComponentInit();
}

void UIComponent::DoDestroy() {
    if (!std::exchange(mIsDestroy, true)) node().Destroy();
}

void UIComponent::DestroyObject() {
    node().SetName("_delete_");
    node().Destroy();
}

void UIComponent::Show() {
    if (pVisible()) return;
    // A widget whose hide is still playing gets here with its node active: the hide is rewound and
    // its finish listeners are dropped uncalled.
    ClearAnimationHide();
    node().SetActive(true);
    OnShow();
}

void UIComponent::Hide() {
    if (!pVisible()) return;
    if (mPlayingShowOrHideTween) ClearAnimationShow();
    node().SetActive(false);
    OnHide();
}

void UIComponent::AnimationShow(std::string_view tweenName, Action finishEvent) {
    Show();
    if (!pVisible()) return;  // OnShow had second thoughts
    auto player = PlayTween::GetPlayTween(NodeRef(), tweenName.empty() ? ANIMATION_SHOW_TWEEN_NAME : tweenName);
    if (!player) player = PlayTween::GetPlayTween(NodeRef(), ANIMATION_SHOW_OR_HIDE_TWEEN_NAME);
    if (!player) return;

    // Joins the listeners already there: when a show is still playing, the events of both calls
    // are raised at the end of the new run.
    pOnAnimationShowFinish.Connect(std::move(finishEvent));
    mIsAnimationShow = true;
    StartAnimation(player, true, &UIComponent::OnShowAnimationFinished);
    OnBeginAnimationShow();
}

void UIComponent::AnimationHide(std::string_view tweenName, Action finishEvent) {
    auto player = PlayTween::GetPlayTween(NodeRef(), tweenName.empty() ? ANIMATION_HIDE_TWEEN_NAME : tweenName);
    // The hide's own player runs forward. The shared one shows when played forward, so it hides by
    // running backward.
    const bool forward = static_cast<bool>(player);
    if (!player) player = PlayTween::GetPlayTween(NodeRef(), ANIMATION_SHOW_OR_HIDE_TWEEN_NAME);
    if (!player || !Atom_IsVisible()) {
        Hide();
        finishEvent();
        return;
    }

    // Leaves a hide that is already playing alone, so the events of earlier calls stay connected
    // and are raised along with this one.
    ClearAnimationShow();
    pOnAnimationHideFinish.Connect(std::move(finishEvent));
    mIsAnimationHide = true;
    StartAnimation(player, forward, &UIComponent::OnHideAnimationFinished);
    OnBeginAnimationHide();
}

void UIComponent::StartAnimation(const Ref<PlayTween>& player, bool forward, void (UIComponent::*onFinished)()) {
    // The earlier player may be this same one, and its end would then call a handler twice.
    if (mPlayingShowOrHideTween) mPlayingShowOrHideTween->onFinish.Disconnect(this);
    mPlayingShowOrHideTween = player;
    mShowOrHideTweenForward = forward;
    player->pResetOnPlay = false;
    player->pResetIfDisabled = true;
    player->onFinish.Connect(this, onFinished);
    player->Play(forward);
}

void UIComponent::RewindAnimation() {
    const auto player = std::exchange(mPlayingShowOrHideTween, {});
    if (!player) return;
    player->Stop();
    // Drops every listener on the player, not just this widget's.
    player->onFinish.Clear();
    player->ResetToBeginning(mShowOrHideTweenForward);
}

void UIComponent::ClearAnimationShow() {
    // The player in the shared field then belongs to the hide, which must not be rewound from
    // here.
    if (mIsAnimationHide) return;
    RewindAnimation();
    pOnAnimationShowFinish.Clear();
    mIsAnimationShow = false;
}

void UIComponent::ClearAnimationHide() {
    if (!mIsAnimationHide) return;
    RewindAnimation();
    pOnAnimationHideFinish.Clear();
    mIsAnimationHide = false;
}

void UIComponent::OnShowAnimationFinished() {
    mIsAnimationShow = false;
    // Unlike a hide, a finished show is not rewound, so the widget keeps the look that the player
    // ended on.
    std::exchange(mPlayingShowOrHideTween, {})->onFinish.Clear();
    RaiseOnce(pOnAnimationShowFinish);
    OnEndAnimstionShow();
}

void UIComponent::OnHideAnimationFinished() {
    // Must come before Hide, which returns at once while pVisible is false.
    mIsAnimationHide = false;
    // Hide rewinds the player, so the widget rests in its shown look.
    Guarded("hiding a widget", [this] { Hide(); });
    RaiseOnce(pOnAnimationHideFinish);
}

Ref<Node> UIComponent::CreateNewNode(const Ref<Node>& parent) {
    const auto created = Node::Create("Node", parent);
    created->Rect();
    return created;
}

void UIComponent::ReportMissingChild(std::string_view path) const {
    Log::Error("{}: \"{}\" {}", node().Path(), path,
               node().Find(path) ? "lacks the component asked for" : "is missing");
}

Ref<CanvasGroup> UIComponent::GetCanvasGroup(bool createIfNull) const {
    return createIfNull ? node().GetOrAdd<CanvasGroup>() : node().Get<CanvasGroup>();
}

float UIComponent::pAlpha() const {
    const auto group = GetCanvasGroup(false);
    return group ? group->Alpha() : 1;
}

void UIComponent::pAlpha(float alpha) {
    // Writing 1 still reaches a group that exists, so 0.5 and then 1 restores full alpha.
    if (const auto group = GetCanvasGroup(alpha != 1)) group->SetAlpha(alpha);
}

bool UIComponent::pEnable() const {
    const auto group = GetCanvasGroup(false);
    return !group || group->IsInteractable();
}

void UIComponent::pEnable(bool enable) {
    if (const auto group = GetCanvasGroup(!enable)) group->SetInteractable(enable);
}

bool UIComponent::pPenetrate() const {
    const auto group = GetCanvasGroup(false);
    return group && !group->BlocksRaycasts();
}

void UIComponent::pPenetrate(bool penetrate) {
    if (const auto group = GetCanvasGroup(penetrate)) group->SetBlocksRaycasts(!penetrate);
}

}  // namespace tamwick
