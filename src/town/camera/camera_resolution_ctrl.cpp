/*
 * Draws the town either straight to the screen or into a texture that a second camera shows on a
 * quad. The static setters keep the scale, the counts and the flags at file level, so they can be
 * called before an instance exists. Route turns that state into a target, a culling mask and a
 * texture size. OnLateUpdate then skips frames by emptying the main camera's mask. When cutting
 * begins, OnLateUpdate notices it; when it ends, OnCauseChanged calls Route at once.
 */
#include "town/camera/camera_resolution_ctrl.h"

#include "engine/base/time.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "foundation/layer_idx.h"

namespace tamwick {

namespace {

constexpr float kLowestScale = 0.1f;
constexpr Vec3 kDisplayPosition{0, -5000, 0};

Ref<CameraResolutionCtrl> s_Instance;
float s_Scale = 1;
// A count and not a flag, so a second modal page closing leaves the first still in force. Each
// true must be matched by one false.
int s_ModalPages = 0;
bool s_ForceCut = false;
bool s_DontCut = false;
bool s_NoTouch = false;
int s_Covers = 0;

}  // namespace

float CameraResolutionCtrl::pResolutionScale() { return s_Scale; }

void CameraResolutionCtrl::pResolutionScale(float scale) {
    // Only the upper end is limited here. Route raises low values to kLowestScale for the texture
    // size but still compares the raw value to decide whether to hide the quad.
    s_Scale = std::min(scale, 1.0f);
    DrawNextPicture();
}

bool CameraResolutionCtrl::pIsModelPageShowing() { return s_ModalPages > 0; }

void CameraResolutionCtrl::pIsModelPageShowing(bool showing) {
    s_ModalPages += showing ? 1 : -1;
    OnCauseChanged();
}

bool CameraResolutionCtrl::pDontCutRenderFrame() { return s_DontCut; }

void CameraResolutionCtrl::pDontCutRenderFrame(bool value) {
    s_DontCut = value;
    OnCauseChanged();
}

void CameraResolutionCtrl::pForceCutRenderFrame(bool value) {
    s_ForceCut = value;
    OnCauseChanged();
}

bool CameraResolutionCtrl::pIsNoTouch() { return s_NoTouch; }

void CameraResolutionCtrl::pIsNoTouch(bool value) {
    s_NoTouch = value;
    OnCauseChanged();
}

void CameraResolutionCtrl::pIsCoveredByPage(bool covered) {
    s_Covers += covered ? 1 : -1;
    // Goes to Route even while frames are being cut, because OnLateUpdate returns early under a
    // cover and would leave the mask as it was.
    DrawNextPicture();
}

bool CameraResolutionCtrl::pIsCutRenderFrame() {
    // Forcing wins over everything, and s_DontCut only holds back the other two causes. With a
    // modal page open and s_DontCut set the result is false; set s_ForceCut as well and it is
    // true.
    return s_ForceCut || (!s_DontCut && (pIsModelPageShowing() || s_NoTouch));
}

void CameraResolutionCtrl::DrawNextPicture() {
    // With no instance yet, the state simply waits in the statics until OnCreate calls Route.
    if (s_Instance) s_Instance->Route();
}

void CameraResolutionCtrl::OnCauseChanged() {
    // While a cause remains nothing is done here: OnLateUpdate reads the causes anew on each call,
    // so going from two modal pages to one keeps the rhythm undisturbed.
    if (!pIsCutRenderFrame()) DrawNextPicture();
}

void CameraResolutionCtrl::OnCreate() {
    s_Instance = this;
    m_MainCamera = node().Get<Camera>();
    // Read before the first Route, which overwrites the camera's mask. The quad's layer is taken
    // out so that the town's camera does not draw the quad.
    m_MainCameraCullingMask = m_MainCamera->cullingMask & ~LayerMask::Of(LayerIdx::LAYER_SCENE_RENDER_TEX);
    // Must come before Route, which uses m_Camera2 and m_Quad without checking them.
    CreateDisplay();
    Route();
    Screen::Resized().Connect({this, &CameraResolutionCtrl::Route});
}

void CameraResolutionCtrl::CreateDisplay() {
    const Ref<Node> root = Node::Create("CameraLookQuad");
    root->KeepAcrossScenes();
    root->SetPosition(kDisplayPosition);
    root->SetLayer(LayerIdx::LAYER_SCENE_RENDER_TEX);
    m_Camera2 = root->Add<Camera>();
    m_Camera2->orthographic = true;
    // Half the height of the view, which is thus one unit tall; Route scales the quad to the
    // aspect by 1 to fill it.
    m_Camera2->orthographicSize = 0.5f;
    m_Camera2->farClip = 2;
    m_Camera2->multisampling = false;
    m_Camera2->depthBuffer = false;  // one quad: a depth buffer as large as the screen would be memory for nothing
    m_Camera2->backgroundColor = Color::Black();
    m_Camera2->cullingMask = LayerMask::Of(LayerIdx::LAYER_SCENE_RENDER_TEX);
    m_Camera2->depth = m_MainCamera->depth;

    m_Quad = Node::Create("Quad", root)->Add<MeshRenderer>();
    m_Quad->node().SetLocalPosition({0, 0, 1});
    m_Quad->SetMesh(Mesh::Quad());
    m_Quad->SetShader(Shader::Unlit);
}

void CameraResolutionCtrl::OnDestroy() {
    // The display is a node of its own that is kept across scenes, so it would outlive this
    // component if it were not destroyed here.
    if (m_Camera2) m_Camera2->node().Destroy();
}

// Switches the camera on. At full size and on every frame it draws straight to the screen, which saves a copy;
// otherwise into a texture that the quad shows.
void CameraResolutionCtrl::Route() {
    const bool covered = s_Covers > 0;
    const bool throughTexture = !covered && (s_Scale < 1 || pIsCutRenderFrame());
    m_Camera2->node().SetActive(throughTexture);
    if (!throughTexture) {
        // The picture is as large as the screen, and nothing shows it until the frames are cut again.
        m_MainCamera->targetTexture = nullptr;
        if (m_RenderTex) m_RenderTex->Release();
    }
    // Under a page that covers it, nothing of the town is seen, and drawing it would slow the start several times over.
    m_MainCamera->cullingMask = covered ? 0 : m_MainCameraCullingMask;
    if (!throughTexture) return;
    // At scale 0.5 a 1920 by 1080 screen gives a 960 by 540 texture. The floor keeps the size from
    // falling to nothing at scale 0.
    const Vec2 wanted = Vec2(Screen::Size()) * std::max(s_Scale, kLowestScale);
    const Vec2i size{Math::RoundToInt(wanted.x), Math::RoundToInt(wanted.y)};
    if (!m_RenderTex || Vec2i(m_RenderTex->Width(), m_RenderTex->Height()) != size) {
        m_RenderTex = RenderTexture::Create(size.x, size.y);
    }
    m_MainCamera->targetTexture = m_RenderTex;
    m_Quad->SetTexture(m_RenderTex);
    // At the lowest scale or below, the quad is off and only the second camera's black background
    // remains.
    m_Quad->SetEnabled(s_Scale > kLowestScale);
    m_Quad->node().SetLocalScale({Screen::Aspect(), 1, 1});
    // Makes the next OnLateUpdate leave the full mask alone for one frame, so that a new texture
    // is filled before any frame is skipped.
    m_NeedsPicture = true;
}

void CameraResolutionCtrl::OnLateUpdate() {
    if (s_Covers > 0 || !pIsCutRenderFrame()) return;
    // No target means cutting has just begun at full size, so the texture is set up now.
    if (!m_MainCamera->targetTexture) Route();
    if (std::exchange(m_NeedsPicture, false)) return;

    // Under a modal page the mask is full at phase 0 and empty from phase 1, which draws one frame
    // in eight. Otherwise it is full at 0 and 1 and empty at 2 and 3. After Route the mask stays
    // full until the emptying phase comes round.
    const int64_t phase = Time::FrameCount() % (pIsModelPageShowing() ? 8 : 4);
    if (phase == 0) m_MainCamera->cullingMask = m_MainCameraCullingMask;
    if (phase == (pIsModelPageShowing() ? 1 : 2)) m_MainCamera->cullingMask = 0;
}

}  // namespace tamwick
