/*
 * Shows a line of speech in a HUD bubble and keeps it over its speaker. Show builds the bubble on
 * first use or when the type changes, and otherwise refills the old one; Hide only plays it out.
 * The visible and hiding flags together decide whether UpdateTalkDialogPos still has to follow the
 * speaker.
 */
#include "features/npc/actor/talk_bubble.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/tools.h"
#include "ui/tween/play_tween.h"

namespace tamwick {
namespace {

constexpr int kShowGroup = 0;
constexpr int kHideGroup = 1;
// Added to the text's width and height: 200 by 40 makes a bubble of 280 by 120.
constexpr float kTextMargins = 80;
const Color kPink{1, 0, 0.455f, 1};
const Color kBrown{0.44f, 0.33f, 0.21f, 1};

std::string_view TemplateOf(DIALOG_TYPE type) {
    switch (type) {
        case DIALOG_TYPE::LEFT_TOP: return "UIRes/UICell/UITalkLeftTop";
        case DIALOG_TYPE::RIGHT_TOP: return "UIRes/UICell/UITalkRightTop";
        case DIALOG_TYPE::RIGHT_BOTTOM: return "UIRes/UICell/UITalkRightBottom";
        default: return "UIRes/UICell/UITalkLeftBottom";
    }
}

}  // namespace

void TalkBubble::Show(Ref<Node> speaker, std::string_view talk, DIALOG_TYPE type, Vec3 offset,
                      std::string_view strColor) {
    // Each type has its own template, so the old bubble cannot be reused. Destroy also clears both
    // flags, so it must run before they are set below.
    if (type != m_TalkDialogType) Destroy();
    m_Speaker = speaker;
    m_TalkDialogType = type;
    m_TalkDialogOffset = offset;
    m_TalkDialogVisible = true;
    m_TalkDialogHiding = false;
    if (!m_TalkDialog) Create();
    m_TalkDialog->SetLocalScale(1);
    m_TalkDialog->SetLocalPosition(Vec3(0));

    const Ref<Text> text = m_TalkDialog->GetInChildren<Text>();
    text->SetText(talk);
    text->SetColor(strColor == "pink" ? kPink : kBrown);
    // Ends a hide still in progress, which would otherwise play against the show.
    PlayTween::GetPlayTween(m_TalkDialog, kHideGroup)->Stop();
    PlayTween::GetPlayTween(m_TalkDialog, kShowGroup)->Play(true);

    const auto fit = [bubble = m_TalkDialog, text] {
        Canvases::Layout();  // gives the text its new size
        GameConfig::SetRectTransformSize(bubble, text->node().Rect().Size() + kTextMargins);
    };
    // The fit waits a frame, then forces a layout before it reads the text's size.
    GameConfig::DelayFramesDo(1, {m_TalkDialog, fit});
    UpdateTalkDialogPos();
}

// The endless tween made here changes nothing itself; it serves as a per-frame call to
// UpdateTalkDialogPos. Once the hide animation finishes, the cleared hiding flag makes those calls
// return early.
void TalkBubble::Create() {
    m_TalkDialog = Templates::Instantiate(TemplateOf(m_TalkDialogType), Hud().pTitleUIRoot);
    PlayTween::GetPlayTween(m_TalkDialog, kHideGroup)->onFinish.Connect(this, [this] { m_TalkDialogHiding = false; });
    // Ends with the bubble.
    Tween::Custom(m_TalkDialog, 1, [](float) {}).SetLoops(-1).OnUpdate({this, &TalkBubble::UpdateTalkDialogPos});
}

void TalkBubble::Hide() {
    // A repeated Hide does not restart the animation.
    if (!m_TalkDialog || !m_TalkDialogVisible) return;
    m_TalkDialogVisible = false;
    m_TalkDialogHiding = true;
    PlayTween::GetPlayTween(m_TalkDialog, kShowGroup)->Stop();
    PlayTween::GetPlayTween(m_TalkDialog, kHideGroup)->Play(true);
}

void TalkBubble::Destroy() {
    DestroyAndForget(m_TalkDialog);
    m_TalkDialogVisible = false;
    m_TalkDialogHiding = false;
}

void TalkBubble::UpdateTalkDialogPos() {
    const Ref<Camera> camera = Camera::Main();
    if (!m_TalkDialog || !m_Speaker || !camera || !(m_TalkDialogVisible || m_TalkDialogHiding)) return;
    const Vec2 pixel(camera->WorldToScreenPoint(m_Speaker->Position() + m_TalkDialogOffset));
    // Screen pixels are brought to the resolution the canvas conversion is given: at a scale of
    // 0.5, pixel (600, 300) becomes (1200, 600).
    const Vec2 screen = pixel / CameraResolutionCtrl::pResolutionScale();
    m_TalkDialog->Rect().SetAnchoredPosition(Canvases::ScreenToLocal(m_TalkDialog->Parent(), screen));
}

}  // namespace tamwick
