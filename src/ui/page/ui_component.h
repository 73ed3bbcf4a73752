#pragma once

#include "engine/core/signal.h"
#include "ui/events/listeners.h"
#include "ui/tools.h"

namespace tamwick {

class CanvasGroup;
class PlayTween;

// The base of every widget and page: showing and hiding, finding children, and geometry.
class UIComponent : public Component {
public:
    static constexpr std::string_view ANIMATION_SHOW_TWEEN_NAME = "AnimationShow";
    static constexpr std::string_view ANIMATION_HIDE_TWEEN_NAME = "AnimationHide";
    static constexpr std::string_view ANIMATION_SHOW_OR_HIDE_TWEEN_NAME = "AnimationShowOrHide";

    // Runs OnComponentInit, once.
    void Init();
    // Destroys the node at the end of the frame. A page is deleted through UISystem::DeleteUIPage instead.
    void DoDestroy();
    bool pIsDestroy() const { return mIsDestroy; }
    void DestroyObject();
    void DestroySelf() { Destroy(); }

    // False from the start of a hide animation.
    bool pVisible() const { return !mIsAnimationHide && Atom_IsVisible(); }
    bool Atom_IsVisible() const { return Alive() && node().ActiveSelf(); }
    void SetVisible(bool visible) { visible ? Show() : Hide(); }
    virtual void Show();
    virtual void Hide();

    // Shows at once and plays the node's show player. Without a player `finishEvent` is never called.
    void AnimationShow(Action finishEvent = {}) { AnimationShow({}, std::move(finishEvent)); }
    void AnimationShow(std::string_view tweenName, Action finishEvent);
    // Plays the hide player, hides, and then calls `finishEvent`. Without a player all that happens at once.
    void AnimationHide(Action finishEvent = {}) { AnimationHide({}, std::move(finishEvent)); }
    void AnimationHide(std::string_view tweenName, Action finishEvent);
    bool pIsAnimationShow() const { return mIsAnimationShow; }
    bool pIsAnimationHide() const { return mIsAnimationHide; }
    // Raised once, at the end of the running or next animation, and then emptied.
    Signal<> pOnAnimationShowFinish, pOnAnimationHideFinish;

    // The node at `path`, or its component of class T; an empty path is the widget's own node. A widget found this
    // way is initialised. Child logs an error when there is none, GetChildCtrl does not.
    template <class T = Node>
    Ref<T> Child(std::string_view path) const {
        Ref<T> found = GetChildCtrl<T>(path);
        if (!found) ReportMissingChild(path);
        return found;
    }
    template <class T = Node>
    Ref<T> GetChildCtrl(std::string_view path) const {
        if constexpr (std::is_same_v<T, Node>) {
            return node().Find(path);
        } else {
            return Initialised(CheckTypeAndGetComp<T>(NodeRef(), path));
        }
    }
    template <class T>
    static Ref<T> CheckTypeAndGetComp(const Ref<Node>& root, std::string_view path = {}) {
        const Ref<Node> found = root ? root->Find(path) : nullptr;
        return found ? found->Get<T>() : nullptr;
    }
    // The initialised widget of class T on `target`, which is added when missing: Attach<UIBarnCell>(cellNode).
    template <class T>
    static Ref<T> Attach(const Ref<Node>& target) {
        return target ? Initialised(target->GetOrAdd<T>()) : nullptr;
    }
    // An empty layout rectangle, and a new widget on one.
    static Ref<Node> CreateNewNode(const Ref<Node>& parent);
    template <class T>
    Ref<T> CreateChildCtrl() const {
        return Attach<T>(CreateNewNode(NodeRef()));
    }

    // Sends clicks on a child, given by path or as a node, to OnClick; gives the child.
    Ref<Node> Clickable(std::string_view path) { return Clickable(Child(path)); }
    Ref<Node> Clickable(const Ref<Node>& target) { return Clickable(target, &UIComponent::OnClick); }
    // The same with a handler of its own: Clickable("ImageBG/BtnClose", &UIPBarn::ClosePage).
    template <class Function>
    Ref<Node> Clickable(std::string_view path, Function handler) {
        return Clickable(Child(path), std::move(handler));
    }
    template <class Function>
    Ref<Node> Clickable(const Ref<Node>& target, Function handler) {
        if (target) EventClickListener::Get(target)->onPointerClick = Handler(std::move(handler));
        return target;
    }
    // Makes a listener's handler, owned by this widget, of one of its member functions or of a lambda. Either may take
    // (PointerEvent&, Ref<Node>), (PointerEvent&), (Ref<Node>) or nothing.
    template <class Function>
    VoidPointerDelegate Handler(Function function) {
        return {this, [function](PointerEvent& event, Ref<Node> go) { CallHandler(event, go, function); }};
    }
    template <class Method, class Self>
    VoidPointerDelegate Handler(Method Self::* method) {
        auto* self = static_cast<Self*>(this);
        return {this, [method, self](PointerEvent& event, Ref<Node> go) { CallHandler(event, go, method, self); }};
    }

    // The canvas group is made only when a value other than its default is written.
    Ref<CanvasGroup> GetCanvasGroup(bool createIfNull) const;
    Ref<CanvasGroup> pCanvasGroup() const { return GetCanvasGroup(true); }
    float pAlpha() const;
    void pAlpha(float alpha);
    bool pEnable() const;
    void pEnable(bool enable);
    // Whether touches pass through the widget.
    bool pPenetrate() const;
    void pPenetrate(bool penetrate);

    Ref<Node> pSceneObject() const { return NodeRef(); }
    RectTransform& pRectTransform() const { return node().Rect(); }

    // Canvas units from the parent's top-left corner, y down. Writing keeps the anchors and, for sizes, that corner.
    Rect pPixelRect() const { return Tools::GetRectTransformPixelRect(NodeRef()); }
    Vec2 pPixelPos() const { return pPixelRect().Min(); }
    Vec2 pPixelSize() const { return pPixelRect().Size(); }
    float pPixelX() const { return pPixelRect().x; }
    float pPixelY() const { return pPixelRect().y; }
    float pPixelWidth() const { return pPixelRect().width; }
    float pPixelHeight() const { return pPixelRect().height; }
    void pPixelRect(Rect rect) { Tools::SetRectTransformPixelRect(NodeRef(), rect); }
    void pPixelPos(Vec2 pos) { pPixelRect({pos.x, pos.y, pPixelWidth(), pPixelHeight()}); }
    void pPixelSize(Vec2 size) { pPixelRect({pPixelX(), pPixelY(), size.x, size.y}); }
    void pPixelX(float x) { pPixelPos({x, pPixelY()}); }
    void pPixelY(float y) { pPixelPos({pPixelX(), y}); }
    void pPixelWidth(float width) { Tools::SetRectTransformPixelWidth(NodeRef(), width); }
    void pPixelHeight(float height) { Tools::SetRectTransformPixelHeight(NodeRef(), height); }
    static Vec2 GetLTPointOffset(const Ref<Node>& element) {
        return Tools::GetPivotToInterOffset_Simple(element, RTInterPos::LeftTop);
    }

    // `point` is a place on the rectangle, such as RTInterPos::LeftTop.
    Vec2 pWorldPosition() const { return Tools::GetWorldPosition(NodeRef()); }
    void pWorldPosition(Vec2 world) { Tools::SetWorldPosition(NodeRef(), world); }
    Vec2 GetWorldInterPosition(Vec2 point) const { return Tools::GetWorldInterPosition(NodeRef(), point); }
    void SetWorldInterPosition(Vec2 point, Vec2 world) { Tools::SetWorldInterPosition(NodeRef(), point, world); }
    // Sets both anchors to one point of the parent, keeping the offsets.
    void PutAnchor(Vec2 point) { pRectTransform().SetAnchors(point, point); }

protected:
    virtual void OnComponentInit() {}
    virtual void OnComponentUpdate() {}
    virtual void OnComponentDestroy() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnBeginAnimationShow() {}
    virtual void OnEndAnimstionShow() {}
    virtual void OnBeginAnimationHide() {}
    // Where Clickable sends clicks by default; `go` is the child that was clicked.
    virtual void OnClick(PointerEvent& /*event*/, Ref<Node> /*go*/) {}

    void OnUpdate() override { OnComponentUpdate(); }
    void OnDestroy() override { OnComponentDestroy(); }

private:
    template <class T>
    static Ref<T> Initialised(Ref<T> component) {
        if constexpr (std::is_base_of_v<UIComponent, T>) {
            if (component) component->Init();
        }
        return component;
    }
    template <class Function, class... Self>
    static void CallHandler(PointerEvent& event, const Ref<Node>& go, const Function& function, Self... self) {
        if constexpr (std::invocable<const Function&, Self..., PointerEvent&, Ref<Node>>) {
            std::invoke(function, self..., event, go);
        } else if constexpr (std::invocable<const Function&, Self..., PointerEvent&>) {
            std::invoke(function, self..., event);
        } else if constexpr (std::invocable<const Function&, Self..., Ref<Node>>) {
            std::invoke(function, self..., go);
        } else {
            std::invoke(function, self...);
        }
    }

    void ReportMissingChild(std::string_view path) const;
    void StartAnimation(const Ref<PlayTween>& player, bool forward, void (UIComponent::*onFinished)());
    void RewindAnimation();
    void ClearAnimationShow();
    void ClearAnimationHide();
    void OnShowAnimationFinished();
    void OnHideAnimationFinished();

    Ref<PlayTween> mPlayingShowOrHideTween;
    bool mShowOrHideTweenForward = true;
    bool mIsAnimationShow = false;
    bool mIsAnimationHide = false;
    bool mInited = false;
    bool mIsDestroy = false;
};

}  // namespace tamwick
