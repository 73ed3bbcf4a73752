/*
 * Fits each root canvas to the window and converts points between node, world and screen space.
 * Enabled canvases register in one shared list, and `Canvases::All` picks the roots from it in the
 * order they were enabled. `FitToScreen` derives the scales that the conversions read, so it has
 * to run again after the window or the camera changes. `Canvases::Layout` does that for the roots
 * before it rebuilds the dirty rectangles, which depend on the root's size.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/layout.h"
#include "engine/canvas/screen_map.h"
#include "engine/platform/screen.h"
#include "engine/scene/settings.h"
#include "engine/world/camera.h"

namespace tamwick {
namespace {

constexpr float DefaultWorldHeight = 20;
constexpr float DistanceFromCamera = 100;

std::vector<Ref<Canvas>>& EnabledCanvases() {
    static auto& canvases = *new std::vector<Ref<Canvas>>;  // never freed: canvases may outlive other statics
    return canvases;
}

bool IsRoot(const Canvas& canvas) {
    const Ref<Node> parent = canvas.node().Parent();
    return !parent || !parent->GetInParent<Canvas>();
}

// Climbs from a nested canvas to its root, because `FitToScreen` skips nested ones and their
// scales need not match the window. A node below no canvas is measured against the main one.
ScreenMap MapOf(const Ref<Node>& node) {
    Ref<Canvas> canvas = node->GetInParent<Canvas>();
    while (canvas && !IsRoot(*canvas)) canvas = canvas->node().Parent()->GetInParent<Canvas>();
    if (!canvas) canvas = Canvas::Main();
    if (!canvas) throw Misuse(node->Path() + " is on no canvas");
    return ScreenMap::Of(*canvas, *node);
}

}  // namespace

TAMWICK_COMPONENT(Canvas);

Ref<Canvas> Canvas::Main() {
    const auto canvases = Canvases::All();
    return canvases.empty() ? nullptr : canvases.front();
}

void Canvas::SetCamera(Ref<Camera> camera) {
    m_Camera = camera;
    FitToScreen();
}

// On a 2400 x 1080 window the two ratios are 2 and 1.5; the smaller wins, so the canvas spans 1600
// x 720 units. With a world height of 20 the root is scaled by 20 / 720, and a world unit takes 54
// pixels.
void Canvas::FitToScreen() {
    if (!IsRoot(*this)) return;
    // At least one pixel each way, so that a window of zero size cannot lead to a division by
    // zero.
    const Vec2 screen = glm::max(Vec2(Screen::Size()), Vec2(1));
    m_PixelsPerUnit = std::min(screen.x / ReferenceSize.x, screen.y / ReferenceSize.y);
    m_Size = screen / m_PixelsPerUnit;
    const float worldHeight = m_Camera ? 2 * m_Camera->orthographicSize : DefaultWorldHeight;
    m_PixelsPerWorldUnit = screen.y / worldHeight;

    Node& root = node();
    if (root.Rect().Size() != m_Size) root.Rect().SetSize(m_Size);
    const Vec3 scale(worldHeight / m_Size.y);
    if (root.LocalScale() != scale) root.SetLocalScale(scale);
    if (!m_Camera) return;
    const Vec3 position = m_Camera->node().Position() + Vec3(0, 0, DistanceFromCamera);
    if (root.Position() != position) root.SetPosition(position);
}

// The root's position falls on the middle of the window, since `m_Size * m_PixelsPerUnit` is the
// window's size in pixels.
Vec2 Canvas::WorldToScreen(Vec3 world) const {
    return Vec2(world - node().Position()) * m_PixelsPerWorldUnit + m_Size * m_PixelsPerUnit / 2.0f;
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    return node().Position() + Vec3((screen - m_Size * m_PixelsPerUnit / 2.0f) / m_PixelsPerWorldUnit, 0);
}

void Canvas::OnEnable() {
    EnabledCanvases().emplace_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    std::erase_if(EnabledCanvases(), [this](const Ref<Canvas>& canvas) { return !canvas || canvas == this; });
}

namespace Canvases {

std::vector<Ref<Canvas>> All() {
    std::vector<Ref<Canvas>> roots;
    for (const Ref<Canvas>& canvas : EnabledCanvases()) {
        if (canvas && IsRoot(*canvas)) roots.push_back(canvas);
    }
    return roots;
}

void Layout() {
    for (const Ref<Canvas>& canvas : All()) {
        if (canvas) canvas->FitToScreen();
    }
    Layout::RebuildDirty();
}

Vec2 LocalToScreen(const Ref<Node>& node, Vec2 local) { return MapOf(node).ToScreen(local); }

Vec2 ScreenToLocal(const Ref<Node>& node, Vec2 screen) { return MapOf(node).ToLocal(screen).value_or(Vec2(0)); }

bool ContainsScreenPoint(const Ref<Node>& node, Vec2 screen) {
    const std::optional<Vec2> local = MapOf(node).ToLocal(screen);
    return local && node->Rect().LocalRect().Contains(*local);
}

Rect ScreenRect(const Ref<Node>& node) {
    return MapOf(node).BoxAround(node->HasRect() ? node->Rect().LocalRect() : Rect{});
}

}  // namespace Canvases
}  // namespace tamwick
