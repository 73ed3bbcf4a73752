#pragma once

#include "engine/canvas/canvas_mesh.h"
#include "engine/scene/component.h"

namespace tamwick {

class Texture;

// Something drawn in a node's rectangle, and hit by touches there. By itself it is a plain block of colour; a custom
// mesh derives from it and overrides BuildMesh and perhaps HitTest.
class Graphic : public Component {
public:
    void Describe(Settings& s) override;

    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }

    // A second alpha, apart from the colour's. Setting it stops a cross-fade.
    float CrossFadeAlpha() const;
    void SetCrossFadeAlpha(float alpha);
    void CrossFadeTo(float alpha, float seconds, bool unscaledTime = false);

    // The grey material, for things that cannot be used now.
    bool IsGrey() const { return m_Grey; }
    void SetGrey(bool grey) { m_Grey = grey; }

    bool IsRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool takesTouches);
    // Whether a touch at a point of the node's own space lands on this graphic.
    virtual bool HitTest(Vec2 local) const;

    // The mesh is kept until this is called or the rectangle changes.
    void MarkMeshDirty() { m_MeshDirty = true; }

    // How the canvas draws the mesh.
    struct Material {
        Texture* texture = nullptr;  // none: plain colour
        Color tint;
        bool onWholePixels = false;
        bool additive = false;
    };
    virtual Material GetMaterial() const { return {.tint = m_Color}; }
    // Rebuilds the mesh if it is out of date, and says whether it was.
    virtual bool UpdateMesh(float pixelsPerUnit);
    const CanvasMesh& GetMesh() const { return m_Mesh; }

protected:
    // Fills an empty mesh; `rect` is the node's rectangle in its own space.
    virtual void BuildMesh(CanvasMesh& mesh, const Rect& rect);
    void OnRectChanged() override;

    Color m_Color{1, 1, 1, 1};
    bool m_RaycastTarget = true;

private:
    struct Fade {
        float from = 1;
        float to = 1;
        double start = 0;
        float seconds = 0;
        bool unscaled = false;
    };

    Fade m_Fade;
    bool m_Grey = false;
    float m_TouchMargin = 0;  // widens the area that takes touches
    CanvasMesh m_Mesh;
    Rect m_MeshRect;
    bool m_MeshDirty = true;
};

// A component that changes the mesh of the graphic on its node, each time that is built.
struct MeshEffect {
    virtual void ModifyMesh(CanvasMesh& mesh, const Rect& rect) = 0;
};

// Fades a whole subtree, and keeps touches from it.
class CanvasGroup : public Component {
public:
    void Describe(Settings& s) override;

    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    // Off, the Selectables below do not react. Plain pointer handlers still do.
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    // Off, touches pass through to what lies behind.
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    bool IgnoresParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_IgnoreParentGroups = ignore; }

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// Clips the drawing and the touches of the node's descendants to its rectangle.
class Mask : public Component {
public:
    void Describe(Settings& s) override;

    // Whether drawing is also cut to the outline of the node's own, unsliced, Image.
    bool IsShaped() const { return m_Shaped; }
    // Whether the node's own graphic is drawn.
    bool ShowsGraphic() const { return m_ShowGraphic; }

private:
    bool m_Shaped = false;
    bool m_ShowGraphic = true;
};

}  // namespace tamwick
