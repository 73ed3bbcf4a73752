/*
 * Caches the mesh of a drawn node and works out its fades and touch area. UpdateMesh compares the
 * rectangle with the one last built for, so a resize needs no dirty mark. Fades have no update
 * step: CrossFadeAlpha derives the value from the clock whenever it is read.
 */
#include "engine/canvas/graphic.h"

#include "engine/base/time.h"
#include "engine/canvas/layout.h"
#include "engine/scene/scenes.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

double Clock(bool unscaled) { return unscaled ? Time::UnscaledNow() : Time::Now(); }

}  // namespace

TAMWICK_COMPONENT(Graphic);
TAMWICK_COMPONENT(CanvasGroup);
TAMWICK_COMPONENT(Mask);

void Graphic::Describe(Settings& s) {
    s("color", m_Color);
    s("grey", m_Grey);
    s("raycast", m_RaycastTarget);
    s("touchMargin", m_TouchMargin);
}

// A length of zero means no fade is running, and returning early also keeps the division from a
// zero divisor.
float Graphic::CrossFadeAlpha() const {
    if (m_Fade.seconds <= 0) return m_Fade.to;
    const auto elapsed = static_cast<float>(Clock(m_Fade.unscaled) - m_Fade.start);
    return Math::Lerp(m_Fade.from, m_Fade.to, elapsed / m_Fade.seconds);
}

void Graphic::SetCrossFadeAlpha(float alpha) { m_Fade = {.from = alpha, .to = alpha}; }

// CrossFadeAlpha reads the old fade before the assignment replaces it, so a fade begun midway
// through another goes on from the alpha reached.
void Graphic::CrossFadeTo(float alpha, float seconds, bool unscaledTime) {
    m_Fade = {CrossFadeAlpha(), alpha, Clock(unscaledTime), seconds, unscaledTime};
}

void Graphic::SetRaycastTarget(bool takesTouches) {
    if (std::exchange(m_RaycastTarget, takesTouches) != takesTouches) Scenes::NoteHierarchyChange(node());
}

bool Graphic::HitTest(Vec2 local) const {
    const Rect rect = node().Rect().LocalRect();
    return Rect::FromCorners(rect.Min() - m_TouchMargin, rect.Max() + m_TouchMargin).Contains(local);
}

// The flag is cleared before building, so a mark made during the build holds for the next call.
// Effects run after BuildMesh, in component order, each on the result of the one before.
bool Graphic::UpdateMesh(float) {
    const Rect rect = node().Rect().LocalRect();
    if (!m_MeshDirty && rect == m_MeshRect) return false;
    m_MeshDirty = false;
    m_MeshRect = rect;
    m_Mesh.Clear();
    BuildMesh(m_Mesh, rect);
    for (const auto& component : node().ComponentList()) {
        auto* effect = ObjectCast<MeshEffect>(component.get());
        if (effect && component->ActiveAndEnabled()) effect->ModifyMesh(m_Mesh, rect);
    }
    return true;
}

void Graphic::BuildMesh(CanvasMesh& mesh, const Rect& rect) { mesh.AddQuad(rect.Min(), rect.Max()); }

void Graphic::OnRectChanged() { Layout::MarkDirty(NodeRef()); }

void CanvasGroup::Describe(Settings& s) {
    s("alpha", m_Alpha);
    s("interactable", m_Interactable);
    s("blocksRaycasts", m_BlocksRaycasts);
    s("ignoreParentGroups", m_IgnoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) { m_Alpha = Math::Clamp01(alpha); }

void Mask::Describe(Settings& s) {
    s("shaped", m_Shaped);
    s("showGraphic", m_ShowGraphic);
}

}  // namespace tamwick
