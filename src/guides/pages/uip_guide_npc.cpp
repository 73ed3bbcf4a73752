#include "guides/pages/uip_guide_npc.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "guides/pages/motion.h"
#include "guides/pages/seen.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr std::array kBubbleNames{"ImgTalkLeftTop", "ImgTalkRightTop", "ImgTalkLeftBottom", "ImgTalkRightBottom"};
constexpr float kBubblePadding = 100;
constexpr float kNpcShowTime = 0.16f, kNpcHideTime = 0.167f;
// Units round the arrow's way and its target that a talk keeps clear; the grid its places are tried on; what a
// unit that it strays from its anchor costs, against a unit of words hidden; the HUD's band along the top.
constexpr float kTalkRoom = 10, kGrid = 16, kStrayCost = 10, kHudBand = 90;
constexpr float kBubbleScaleTime = 0.2f, kBubbleTiltTime = 0.133f, kBubbleFadeTime = 0.33f;

void SetOpacity(const Ref<Node>& group, float alpha) { group->Get<CanvasGroup>()->SetAlpha(alpha); }

}  // namespace

Ref<UIPGuideNPC> UIPGuideNPC::BeginShow(bool showOnMask) {
    const auto page = UISystem::CreateAndGetUIPage<UIPGuideNPC>();
    page->Show();
    if (showOnMask) UISystem::SetOnUIMask(page->NodeRef());
    page->DoInit();
    return page;
}

void UIPGuideNPC::OnCreateChild() {
    PointingPage::OnCreateChild();
    m_NPCBg = Child("ImgNPCBg");
    m_NPC = Child<Image>("ImgNPCBg/NPCMask/Image");
    for (size_t i = 0; i < m_Bubbles.size(); ++i) {
        m_Bubbles[i] = Child(kBubbleNames[i]);
        m_Bubbles[i]->SetActive(false);
    }
    m_TalkBg = m_Bubbles.front();
}

void UIPGuideNPC::OnShow() {
    for (const Ref<Node>& bubble : m_Bubbles) Start(CorPlayTriangle(bubble->Child("Triangle")));
}

void UIPGuideNPC::DoInit() {
    SetOpacity(m_NPCBg, 0);
    m_NPC->SetAlpha(0);
    for (const Ref<Node>& bubble : m_Bubbles) SetOpacity(bubble, 0);
    HideFinger();
}

void UIPGuideNPC::ShowTalk(DIALOG_TYPE dialogType, std::string_view npcPos, std::string_view dialogPos,
                           std::string_view content, DIALOG_TRIANGLE triangle, DIALOG_COMPONENT com) {
    m_LastShowDialogType = dialogType;
    m_CorBubble.Stop();
    m_TalkBg = m_Bubbles[std::min(static_cast<size_t>(dialogType), m_Bubbles.size() - 1)];
    for (const Ref<Node>& bubble : m_Bubbles) bubble->SetActive(bubble == m_TalkBg);
    SetOpacity(m_TalkBg, 0);
    m_TalkBg->Child("Triangle")->SetActive(triangle == DIALOG_TRIANGLE::SHOW);
    m_TalkBg->Child("Text")->Get<Text>()->SetText(content);
    Start(CorShowTalk(GetChildCtrl(npcPos), GetChildCtrl(dialogPos), com));
}

Sequence UIPGuideNPC::CorShowTalk(Ref<Node> npcAnchor, Ref<Node> talkAnchor, DIALOG_COMPONENT com) {
    co_await NextFrame{};
    if (!npcAnchor || !talkAnchor) co_return;
    Canvases::Layout();  // a talk begun between two frames has not been measured yet
    m_NPCBg->SetPosition(m_NPCHome = npcAnchor->Position());
    m_TalkBg->SetPosition(m_TalkHome = talkAnchor->Position());
    m_TalkBg->Rect().SetWidth(m_TalkBg->Child("Text")->Rect().Width() + kBubblePadding);
    // She is drawn looking left, and turns to her bubble.
    m_NPC->node().SetLocalScale({talkAnchor->Position().x > npcAnchor->Position().x ? -1 : 1, 1, 1});
    m_Talking = com != DIALOG_COMPONENT::NPC;
    KeepTalkClear();
    if (com != DIALOG_COMPONENT::DIALOG) {
        m_CorNPC.Stop();
        m_CorNPC = Start(CorPlayNPC(0, kNpcShowTime, true));
    }
    if (com != DIALOG_COMPONENT::NPC) m_CorBubble = Start(CorPlayTalkDialogShow(m_TalkBg));
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkShowSound());
}

void UIPGuideNPC::HideTalk(DIALOG_COMPONENT com) {
    if (com != DIALOG_COMPONENT::NPC) {
        m_Talking = false;
        m_CorBubble.Stop();
        m_CorBubble = Start(CorPlayTalkDialogHide(m_TalkBg));
    }
    if (com != DIALOG_COMPONENT::DIALOG) m_CorNPC = Start(CorPlayNPC(kBubbleFadeTime, kNpcHideTime, false));
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkHideSound());
}

Sequence UIPGuideNPC::CorPlayNPC(float delay, float seconds, bool show) {
    if (delay > 0) co_await Seconds{delay};
    co_await CorOver(seconds, [this, show](float t) {
        const float shown = show ? t : 1 - t;
        SetOpacity(m_NPCBg, shown);
        m_NPC->SetAlpha(shown);
        m_NPCBg->SetLocalScale(shown);
    });
}

float UIPGuideNPC::Tilt() const {
    return m_LastShowDialogType == DIALOG_TYPE::LEFT_TOP || m_LastShowDialogType == DIALOG_TYPE::LEFT_BOTTOM ? 2 : -2;
}

namespace {

// A bubble some seconds into its pop: it grows while tilted, and then straightens.
void PoseBubble(const Ref<Node>& bubble, float seconds, float tilt) {
    SetOpacity(bubble, Math::Clamp01(seconds / kBubbleFadeTime));
    bubble->SetLocalScale(0.5f + 0.5f * Math::Clamp01(seconds / kBubbleScaleTime));
    bubble->SetLocalEuler({0, 0, tilt * (1 - Math::Clamp01((seconds - kBubbleScaleTime) / kBubbleTiltTime))});
}

constexpr float kBubblePopTime = kBubbleScaleTime + kBubbleTiltTime;

}  // namespace

Sequence UIPGuideNPC::CorPlayTalkDialogShow(Ref<Node> bubble) {
    co_await Seconds{kNpcShowTime};
    co_await CorOver(kBubblePopTime, [=, this](float t) { PoseBubble(bubble, t * kBubblePopTime, Tilt()); });
}

Sequence UIPGuideNPC::CorPlayTalkDialogHide(Ref<Node> bubble) {
    co_await CorOver(kBubblePopTime, [=, this](float t) { PoseBubble(bubble, (1 - t) * kBubblePopTime, Tilt()); });
}

namespace {

// Its pictures as they stand once popped in: full size and upright.
Rect AtRest(const Ref<Node>& widget) {
    const Vec3 scale = widget->LocalScale();
    const Vec3 turn = widget->LocalEuler();
    widget->SetLocalScale(1);
    widget->SetLocalEuler(Vec3(0));
    Canvases::Layout();
    Rect box = Canvases::ScreenRect(widget);
    for (const Ref<Image>& picture : widget->GetAllInChildren<Image>()) {
        if (picture->node().ActiveInHierarchy()) box = Union(box, Canvases::ScreenRect(picture->NodeRef()));
    }
    widget->SetLocalScale(scale);
    widget->SetLocalEuler(turn);
    return box;
}

}  // namespace

void UIPGuideNPC::OnPointed() {
    if (m_Talking) KeepTalkClear();
}

void UIPGuideNPC::KeepTalkClear() {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas || !m_TalkBg->ActiveSelf()) return;
    m_NPCBg->SetPosition(m_NPCHome);
    m_TalkBg->SetPosition(m_TalkHome);
    const float unit = canvas->PixelsPerUnit();
    const Rect bubble = AtRest(m_TalkBg), figure = AtRest(m_NPCBg);
    const Rect talk = Union(bubble, figure);
    const std::vector<Shown> shown = ThingsBesides(node());
    const float pad = kTalkRoom * unit;
    const Rect way = Rect::FromCorners(m_ArrowWay.Min() - pad, m_ArrowWay.Max() + pad);
    const Rect target = Rect::FromCorners(m_PointedAt.Min() - pad, m_PointedAt.Max() + pad);

    // What a place would hide, in screen pixels covered, and a little for each pixel that it strays from the
    // template's. The arrow and its target count most, what the pages below show next, and the figure less than her
    // bubble.
    const auto cost = [&](Vec2 step) {
        const Rect b = Shifted(bubble, step), f = Shifted(figure, step);
        float hidden = 0;
        if (m_Pointing) hidden += 6 * (Shared(b, way) + Shared(b, target)) + 3 * (Shared(f, way) + Shared(f, target));
        for (const auto& [box, weight, words] : shown) hidden += weight * (Shared(b, box) + Shared(f, box) / 2);
        return hidden + kStrayCost * unit * glm::length(step);
    };
    const float here = cost(Vec2(0));
    if (here <= 0) return;
    const Vec2 screen(Screen::Size());
    const Rect room = Rect::FromCorners(Vec2(0), screen - Vec2(0, kHudBand * unit));
    Vec2 best(0);
    float least = here;
    const float grid = kGrid * unit;
    for (float y = room.y - talk.y; y <= room.Max().y - talk.Max().y; y += grid) {
        for (float x = room.x - talk.x; x <= room.Max().x - talk.Max().x; x += grid) {
            if (const float c = cost({x, y}); c < least) least = c, best = {x, y};
        }
    }
    // A small gain is not worth the talk leaving its place.
    if (least > here * 0.5f) return;
    const auto move = [&](const Ref<Node>& widget, Vec3 home) {
        const Vec2 at = canvas->WorldToScreen(home);
        widget->SetPosition(canvas->ScreenToWorld(at + best));
    };
    move(m_NPCBg, m_NPCHome);
    move(m_TalkBg, m_TalkHome);
}

void UIPGuideNPC::OnClick(PointerEvent&, Ref<Node>) {
    if (!pVisible()) return;
    m_BtnClick->SetActive(false);
    m_OnClickEvent();
}

}  // namespace tamwick
