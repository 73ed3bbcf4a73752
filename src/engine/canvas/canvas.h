#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tamwick {

class Camera;

// The root of a tree of layout rectangles that fills the window: at least 1200 x 720 units, and more along the side
// where the window has room to spare. It stands before an orthographic camera, so its nodes have world positions.
// Added below another canvas it has no effect.
class Canvas : public Component {
public:
    static constexpr Vec2 ReferenceSize{1200, 720};

    // The first enabled root canvas.
    static Ref<Canvas> Main();

    // Without a camera the canvas stays where it is and spans 20 world units from bottom to top.
    void SetCamera(Ref<Camera> camera);
    Ref<Camera> GetCamera() const { return m_Camera; }

    Vec2 Size() const { return m_Size; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    float PixelsPerWorldUnit() const { return m_PixelsPerWorldUnit; }

    // Screen points are pixels from the bottom left.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;

    // Follows the window's size; the frame does this for every canvas.
    void FitToScreen();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> m_Camera;
    Vec2 m_Size = ReferenceSize;
    float m_PixelsPerUnit = 1;
    float m_PixelsPerWorldUnit = 1;
};

namespace Canvases {

// The enabled root canvases, in drawing order.
std::vector<Ref<Canvas>> All();

// Steps of the frame. Layout may also be called at any time to bring every rectangle up to date.
void Layout();
// Draws over whatever the bound framebuffer holds.
void Draw();

// For any node on a canvas. Local points are measured from the node's pivot.
Vec2 LocalToScreen(const Ref<Node>& node, Vec2 local = Vec2(0));
Vec2 ScreenToLocal(const Ref<Node>& node, Vec2 screen);
bool ContainsScreenPoint(const Ref<Node>& node, Vec2 screen);
// The upright box round the node's rectangle.
Rect ScreenRect(const Ref<Node>& node);

struct DrawStats {
    int drawCalls = 0;
    int graphics = 0;
    int meshesBuilt = 0;
};
DrawStats LastDraw();

}  // namespace Canvases
}  // namespace tamwick
