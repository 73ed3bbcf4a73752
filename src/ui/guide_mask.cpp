/*
 * Draws a cover with an optional hole over a target node, decides which taps it catches, and
 * manages the guide mask and the screen fade. UIGuideMask rebuilds its mesh every frame around the
 * target's current place, while HitTest checks the target separately for taps. The UISystem
 * functions share one guide mask, m_UIMask, and one fade, m_Fade, each with an overlay of its own.
 * A fade moves and ends only through calls to UpdateFadeEffect.
 */
#include "ui/guide_mask.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Fills the four corners of `hole` that lie outside the ellipse within it.
void AddRoundCorners(CanvasMesh& mesh, const Rect& hole) {
    constexpr int SEGMENTS = 12;
    for (const Vec2& side : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        const Vec2 reach = side * hole.Size() / 2.f;
        // Each fan starts at the hole's corner and runs along a quarter of the ellipse. For a hole
        // of 200 by 100 and side (1, 1), reach is (100, 50): the arc goes from (100, 0) to (0, 50)
        // about the center, in steps of 7.5 degrees.
        std::vector<CanvasVertex> fan = {{.position = hole.Center() + reach}};
        for (int i = 0; i <= SEGMENTS; ++i) {
            const float angle = Math::Pi / 2 * i / SEGMENTS;
            fan.push_back({.position = hole.Center() + reach * Vec2(std::cos(angle), std::sin(angle))});
        }
        mesh.AddFan(fan);
    }
}

}  // namespace

TAMWICK_COMPONENT(UIGuideMask);

void UIGuideMask::SetTarget(const Ref<Node>& target) {
    m_Target = target;
    MarkMeshDirty();
}

void UIGuideMask::SetCircleMask(bool circle) {
    m_Circle = circle;
    MarkMeshDirty();
}

void UIGuideMask::SetClickMaskConfirm(float delay, bool dontClickTarget) {
    // The flag is shared by all masks, so one left set by an earlier tap must not count for this
    // wait.
    m_ClickMaskConfirm = false;
    SetClickMaskCallback({Forever, [] { m_ClickMaskConfirm = true; }}, delay, dontClickTarget);
}

void UIGuideMask::SetClickMaskCallback(Action callback, float delay, bool dontClickTarget) {
    // Stored before the delay, so AwaitsTap is already true while the mask is not yet listening.
    m_ClickMaskEvent = std::move(callback);
    m_DontClickTarget = dontClickTarget;
    Start(CorListenToMask(delay));
}

Sequence UIGuideMask::CorListenToMask(float delay) {
    co_await Seconds{delay};
    EventClickListener::Get(NodeRef())->onPointerClick = {
        // Empties the event before running it, so one tap reports once, and the callback may set a
        // new event without losing it.
        this, [this](PointerEvent&, Ref<Node>) { std::exchange(m_ClickMaskEvent, {})(); }};
}

void UIGuideMask::SetClickTargetCallback(Action callback, float delay) {
    if (!m_Target) return;
    m_DontClickTarget = true;
    Start(CorListenToTarget(std::move(callback), delay));
}

Sequence UIGuideMask::CorListenToTarget(Action callback, float delay) {
    co_await Seconds{delay};
    m_DontClickTarget = false;
    // The target may have gone during the delay.
    if (!m_Target) co_return;
    // Keeps the node by value, so the listener is removed from the node that got it, even if
    // SetTarget has since chosen another.
    UIClickMaskTarget::Get(m_Target)->m_ClickCB = {this, [target = m_Target, callback] {
                                                       UIClickMaskTarget::DoDestroy(target);
                                                       callback();
                                                   }};
}

bool UIGuideMask::HitTest(Vec2 local) const {
    // True means that the mask takes the tap. m_Circle plays no part here: it changes the drawing,
    // not which taps pass.
    if (!m_Target || m_DontClickTarget) return true;
    return !Canvases::ContainsScreenPoint(m_Target, Canvases::LocalToScreen(NodeRef(), local));
}

// The hole goes with its target.
void UIGuideMask::OnLateUpdate() { MarkMeshDirty(); }

Rect UIGuideMask::TargetRect() const {
    // The mesh is built in the mask's own space, so the target's screen corners are converted to
    // it.
    const Rect screen = Canvases::ScreenRect(m_Target);
    return Rect::FromCorners(Canvases::ScreenToLocal(NodeRef(), screen.Min()),
                             Canvases::ScreenToLocal(NodeRef(), screen.Max()));
}

void UIGuideMask::BuildMesh(CanvasMesh& mesh, const Rect& rect) {
    if (!m_Target) return mesh.AddQuad(rect.Min(), rect.Max());
    const Rect hole = TargetRect();
    // Clamping keeps the four strips from turning inside out when the target is partly or wholly
    // outside. With a rect 1000 wide and a hole from x 900 to 1100, high.x becomes 1000 and the
    // right strip has no width.
    const Vec2 low = glm::clamp(hole.Min(), rect.Min(), rect.Max());
    const Vec2 high = glm::clamp(hole.Max(), rect.Min(), rect.Max());
    mesh.AddQuad(rect.Min(), {rect.Max().x, low.y});
    mesh.AddQuad({rect.x, high.y}, rect.Max());
    mesh.AddQuad({rect.x, low.y}, {low.x, high.y});
    mesh.AddQuad({high.x, low.y}, {rect.Max().x, high.y});
    // Uses the unclamped hole, so an ellipse cut by the edge keeps its shape.
    if (m_Circle) AddRoundCorners(mesh, hole);
}

namespace UISystem {
namespace {

struct ScreenFade {
    Ref<UIGuideMask> overlay;
    float from = 0;
    float to = 0;
    float seconds = 0;
    // Negative during the delay.
    float elapsed = 0;
    // For the closing half of a blink.
    float closedSeconds = 0;
    // Set only for the closing half of a blink; when empty, the overlay is destroyed at the end of
    // the fade.
    std::optional<float> openingSeconds = {};
};

Ref<UIGuideMask> m_UIMask;
Ref<Node> m_PageOnMask;
ScreenFade m_Fade;

Ref<UIGuideMask> CreateOverlay(std::string name, float alpha) {
    const auto root = Templates::Instantiate("SystemPage/UIGuideMask", pUIRootRectTransform());
    root->SetName(std::move(name));
    const auto overlay = root->Get<UIGuideMask>();
    overlay->SetAlpha(alpha);
    return overlay;
}

// Sibling indices can be compared only under one parent, so a page elsewhere never counts as under
// the mask.
bool IsUnderMask(const Ref<Node>& page) {
    return m_UIMask && page && page->Parent() == m_UIMask->node().Parent() &&
           page->SiblingIndex() < m_UIMask->node().SiblingIndex();
}

}  // namespace

Ref<UIGuideMask> pUIMask() { return m_UIMask; }

void ClearUIGuideMask() {
    if (m_UIMask) std::exchange(m_UIMask, {})->node().Destroy();
}

Ref<UIGuideMask> CreateUIGuideFullMask(float alpha) {
    ClearUIGuideMask();
    return m_UIMask = CreateOverlay("UIGuideMask", alpha);
}

Ref<UIGuideMask> CreateUIGuideFullMask(const Ref<Node>& pageOnMask, float alpha) {
    CreateUIGuideFullMask(alpha);
    SetOnUIMask(pageOnMask);
    return m_UIMask;
}

Ref<UIGuideMask> CreateUIGuideRectMask(const Ref<Node>& target, float alpha) {
    CreateUIGuideFullMask(alpha)->SetTarget(target);
    return m_UIMask;
}

Ref<UIGuideMask> CreateUIGuideCircleMask(const Ref<Node>& target, float alpha) {
    CreateUIGuideRectMask(target, alpha)->SetCircleMask(true);
    return m_UIMask;
}

void SetOnUIMask(const Ref<Node>& page) {
    if (!m_UIMask) return;
    // Remembered even when the page is above the mask already, because a later sort may put it
    // below.
    m_PageOnMask = page;
    if (!IsUnderMask(page)) return;
    // Read before the page moves, which changes its index. With the page at 2 and the mask at 5,
    // the page is sent to 5 and the mask to 2.
    const int pageIndex = page->SiblingIndex();
    page->SetSiblingIndex(m_UIMask->node().SiblingIndex());
    m_UIMask->node().SetSiblingIndex(pageIndex);
}

void OnAfterSortAllPage() {
    // Moves the mask, not the page, so the page keeps the place that sorting gave it.
    if (IsUnderMask(m_PageOnMask)) Tools::PlaceBelow(m_UIMask->NodeRef(), m_PageOnMask);
}

void CreateFadeEffect(float from, float to, float seconds, float delay) {
    // The overlay is there at alpha `from` during the delay too. Fields not given here return to
    // their defaults, which clears what an earlier blink left.
    if (!m_Fade.overlay) m_Fade = {CreateOverlay("UIGuideMaskFade", from), from, to, seconds, -delay};
}

void CreateBlinkEffect(float blinkTime, float closedTime) { CreateBlinkEffectEx(blinkTime, blinkTime, closedTime); }

void CreateBlinkEffectEx(float beginBlinkTime, float endBlinkTime, float closedTime) {
    // Without this check CreateFadeEffect would drop the request, and the lines after it would
    // turn the running fade into a blink.
    if (m_Fade.overlay) return;
    CreateFadeEffect(0, 1, beginBlinkTime, 0);
    m_Fade.closedSeconds = closedTime;
    m_Fade.openingSeconds = endBlinkTime;
}

void UpdateFadeEffect(float deltaTime) {
    if (!m_Fade.overlay) return;
    m_Fade.elapsed += deltaTime;
    if (m_Fade.elapsed <= 0) return;
    m_Fade.overlay->SetAlpha(
        Math::Lerp(m_Fade.from, m_Fade.to, m_Fade.seconds > 0 ? m_Fade.elapsed / m_Fade.seconds : 1));
    // A closing half also waits out its closed time: with a blinkTime of 0.5 and a closedTime of
    // 1, it closes at 0.5 and gets past this line at 1.5.
    if (m_Fade.elapsed < m_Fade.seconds + m_Fade.closedSeconds) return;

    if (m_Fade.openingSeconds) {
        // Opens with the same overlay, so the cover has no gap. openingSeconds is left empty, so
        // the next end destroys the overlay.
        m_Fade = {m_Fade.overlay, 1, 0, *m_Fade.openingSeconds};
    } else {
        std::exchange(m_Fade.overlay, {})->node().Destroy();
    }
}

}  // namespace UISystem
}  // namespace tamwick
