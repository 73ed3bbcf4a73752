#pragma once

#include "engine/scene/component.h"

namespace tamwick {

class Camera;
class MeshRenderer;
class RenderTexture;

// Sits on the town's camera and saves drawing: the town can be drawn at a lower resolution, and on only some frames
// while its last picture stays on screen.
class CameraResolutionCtrl final : public Component {
public:
    // A tenth or less hides the town.
    static float pResolutionScale();
    static void pResolutionScale(float scale);

    // Counts the open modal pages: true adds one, false takes one away.
    static bool pIsModelPageShowing();
    static void pIsModelPageShowing(bool showing);
    static bool pDontCutRenderFrame();
    static void pDontCutRenderFrame(bool value);
    static void pForceCutRenderFrame(bool value);
    static bool pIsNoTouch();
    static void pIsNoTouch(bool value);
    // Then the town is drawn on one frame in eight under a modal page, and otherwise on two in four.
    static bool pIsCutRenderFrame();
    // Counts the pages that cover the whole screen: while one shows, the town is not drawn at all.
    static void pIsCoveredByPage(bool covered);
    // Has the next picture draw the town even so: for screenshots, where the frames before were not drawn.
    static void DrawNextPicture();

    // The camera that shows the town's picture.
    Ref<Camera> pCamera2() const { return m_Camera2; }

private:
    static void OnCauseChanged();

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;
    void CreateDisplay();
    void Route();

    Ref<Camera> m_MainCamera;
    uint32_t m_MainCameraCullingMask = 0;
    Ref<Camera> m_Camera2;
    Ref<MeshRenderer> m_Quad;
    std::shared_ptr<RenderTexture> m_RenderTex;
    bool m_NeedsPicture = false;  // the texture must be drawn before a frame is cut
};

}  // namespace tamwick
