/*
 * Shows a bubble beside an icon from press to release. The Init functions put a brief component on
 * the icon through BriefOn and store the texts, side and offset in it; nothing is shown until a
 * press reaches OnPointerDown. That opens a template through OpenBubble, fills it and starts the
 * sequences that finish its look over the next frames. Release and disabling both end in
 * CloseBubble, and m_GoUICell marks whether a bubble is open.
 */
#include "features/hud/dialogs/briefs.h"

#include "engine/platform/screen.h"
#include "engine/scene/templates.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Vec2 kUpPadding{30, 30}, kDownPadding{30, 50};

// Lets Init be called again on the same icon: the component found there is returned and gets new
// contents, and the setup below is skipped. The raycast target is switched on because a graphic
// that ignores raycasts gets no presses.
template <class Brief>
Ref<Brief> BriefOn(const Ref<Node>& icon) {
    if (const auto existing = icon->Get<Brief>()) return existing;
    if (const auto graphic = icon->Get<Graphic>()) graphic->SetRaycastTarget(true);
    icon->GetOrAdd<UITweenClickScale>();
    return icon->Add<Brief>();
}

}  // namespace

bool UIBriefBase::OpenBubble(std::string_view templatePath, Vec2 offset) {
    if (m_GoUICell) return false;
    m_GoUICell = Templates::Instantiate(templatePath, UISystem::pUIRootRectTransform());
    if (!m_GoUICell) return false;
    // The bubble hangs under the UI root and not under the icon, so it first takes the icon's
    // position and is then shifted by the offset in anchored units. The order matters, since
    // SetPosition would overwrite the shift.
    m_GoUICell->SetPosition(node().Position());
    m_GoUICell->Rect().SetAnchoredPosition(m_GoUICell->Rect().AnchoredPosition() + offset);
    return true;
}

void UIBriefBase::CloseBubble() {
    // Sequences stop before the bubble goes, because CorFitBubble uses its nodes after a wait
    // without checking them.
    StopAllSequences();
    DestroyAndForget(m_GoUICell);
}

Ref<UITextBrief> UITextBrief::Init(const Ref<Node>& goIcon, std::string brief, ETextBriefDir dir, Vec2 offSet) {
    const auto self = BriefOn<UITextBrief>(goIcon);
    self->m_Brief = std::move(brief);
    self->m_Dir = dir;
    self->m_OffSet = offSet;
    return self;
}

void UITextBrief::OnPointerDown(PointerEvent&) {
    const bool up = m_Dir == ETextBriefDir::UP;
    if (OpenBubble(up ? "UIRes/UICell/UITextBriefUpCell" : "UIRes/UICell/UITextBriefDownCell", m_OffSet)) {
        Start(CorFitBubble());
    }
}

// The bubble stays unseen until its text has measured itself.
Sequence UITextBrief::CorFitBubble() {
    const Ref<Node> background = m_GoUICell->Child("ImgBg");
    const Ref<Node> text = background->Child("TxtBrief");
    text->Get<Text>()->SetText(m_Brief);
    background->Get<CanvasGroup>()->SetAlpha(0);
    co_await EndOfFrame{};
    // The padding is added to both dimensions: a text of 200 by 40 gives a background of 230 by 70
    // for UP and 230 by 90 otherwise.
    background->Rect().SetSize(text->Rect().Size() + (m_Dir == ETextBriefDir::UP ? kUpPadding : kDownPadding));
    background->Get<CanvasGroup>()->SetAlpha(1);
}

Ref<UITextIconCommonBrief> UITextIconCommonBrief::Init(const Ref<Node>& goIcon, const Sprite* iconSprite,
                                                       std::string param, std::string brief, ETextBriefDir dir,
                                                       Vec2 offSet) {
    const auto self = BriefOn<UITextIconCommonBrief>(goIcon);
    self->m_IconSprite = iconSprite;
    self->m_Param = std::move(param);
    self->m_Brief = std::move(brief);
    self->m_Dir = dir;
    self->m_OffSet = offSet;
    return self;
}

Ref<UITextIconCommonBrief> UITextIconCommonBrief::Init(const Ref<Node>& goIcon, const Sprite* iconSprite,
                                                       std::string param, OnShowing onShowing, ETextBriefDir dir,
                                                       Vec2 offSet) {
    const auto self = Init(goIcon, iconSprite, std::move(param), std::string(), dir, offSet);
    self->m_ShowingCB = std::move(onShowing);
    return self;
}

void UITextIconCommonBrief::OnPointerDown(PointerEvent& event) {
    // Checked ahead of OpenBubble so that a second press cannot change m_Dir under an open bubble.
    if (m_GoUICell) return;
    const bool down = event.position.y >= static_cast<float>(Screen::Height() / 2);
    m_Dir = down ? ETextBriefDir::DONW : ETextBriefDir::UP;
    const char* bubble = down ? "UIRes/UICell/UICommonInfoDownCell" : "UIRes/UICell/UICommonInfoUpCell";
    // The offset is meant for the upward bubble and is mirrored for the other. On a screen 1920
    // high, a press at y 1200 is past 960, so an offset of (0, 40) becomes (0, -40).
    if (!OpenBubble(bubble, down ? -m_OffSet : m_OffSet)) return;

    const Ref<Node> row = m_GoUICell->Child("ImgBg/ItemArry");
    const Ref<Text> info = m_GoUICell->Child("ImgBg/TxtInfo")->Get<Text>();
    row->Child("TxtParam")->Get<Text>()->SetText(m_Param);
    row->Child("Icon")->Get<Image>()->SetSprite(m_IconSprite);
    info->SetText(m_Brief);
    Start(CorReveal(row->Get<CanvasGroup>()));
    if (m_ShowingCB) Start(CorShowing(info));
}

Sequence UITextIconCommonBrief::CorReveal(Ref<CanvasGroup> row) {
    row->SetAlpha(0);
    co_await NextFrame{};
    // The bubble may have been destroyed during the wait, hence the check.
    if (row) row->SetAlpha(1);
}

Sequence UITextIconCommonBrief::CorShowing(Ref<Text> info) {
    while (info) {
        // Writes before the first wait, replacing the empty m_Brief that the callback overload of
        // Init leaves.
        m_ShowingCB(*info);
        co_await NextFrame{};
    }
}

}  // namespace tamwick
