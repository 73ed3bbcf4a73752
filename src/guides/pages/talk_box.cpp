#include "guides/pages/talk_box.h"

#include "engine/scene/templates.h"
#include "features/hud/uip_main_game_menu.h"
#include "guides/guide_component.h"
#include "guides/pages/uip_guide_npc.h"
#include "guides/pages/uip_guide_part1.h"
#include "town/building/building.h"
#include "town/town_helpers.h"
#include "ui/tween/tweens.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

struct BubbleLook {
    const char* sprite;
    float pivotX;
    Vec2 text;
};
constexpr BubbleLook kLeftBottom{"UIRes/TalkContainLeftBottom", 0, {0, 16}};
constexpr BubbleLook kRightBottom{"UIRes/TalkContainRightBottom", 1, {0, 16}};
constexpr BubbleLook kLeftUp{"UIRes/TalkContainLeftUp", 0, {20, 0}};
constexpr BubbleLook kRightUp{"UIRes/TalkContainRightUp", 1, {-20, 0}};

struct TalkLayout {
    Vec2 anchor, parent, npc;
    bool mirrored;
    BubbleLook look;
    Vec2 bubble;
    float triangleY;
};
// By ARROW_GUIDE_POS.
constexpr TalkLayout kLayouts[] = {
    {{0.5f, 1}, {0, -150}, {-256, -72}, true, kLeftBottom, {-238, 60}, -33},
    {{0, 0.5f}, {500, 0}, {-341, -100}, true, kLeftBottom, {-263, 60}, -33},
    {{1, 0.5f}, {-500, 0}, {384, -100}, false, kRightUp, {294, -48}, -33},
    {{0.5f, 0}, {0, 150}, {-341, -30}, true, kLeftUp, {-230, -30}, -68},
    {{0, 1}, {500, -150}, {-286, -63}, true, kLeftBottom, {-263, 60}, -33},
    {{0, 0}, {500, 150}, {-400, -47}, true, kLeftUp, {-321, -47}, -68},
    {{1, 1}, {-500, -150}, {384, -100}, false, kRightBottom, {304, -60}, -33},
    {{1, 0}, {-500, 150}, {384, -100}, false, kRightUp, {294, -48}, -68},
    {{0.5f, 0.5f}, {0, 0}, {-341, -100}, true, kLeftBottom, {-263, 60}, -33},
    {{1, 0}, {-500, 150}, {85, 0}, false, kLeftBottom, {93, 146}, -33},
};

constexpr float kNarrowestBubble = 250, kBubbleHeight = 180;

// Moves a widget to and fro along its own x axis.
void Bob(const Ref<Node>& widget, float distance, float seconds, UIEasing::Method method) {
    const Vec2 along(widget->LocalRotation() * Vec3(1, 0, 0));
    const auto tween = UITweenPosition::Begin(widget, seconds, Vec3(PlaceOf(widget) + along * distance, 0));
    tween->method = method;
    tween->style = UITweenerBase::Style::PingPong;
}

// Runs the talks.
class Talker final : public Guide<Talker> {
public:
    Action m_OnTalkFinishEvent;

    Sequence PlayNpcAndContain(NPC_CONTAIN_TYPE type, Ref<UIPGuidePart1> page, std::string text, bool triangle) {
        co_await Seconds{0.2f};
        page->pTexTalk->SetText(text);
        page->pNpcTalkParent->SetActive(true);
        if (type == NPC_CONTAIN_TYPE::First) {
            page->pRectNPC->SetActive(true);
            PlayTween::Replay(page->pRectNPC, "NpcShowOrHide");
            co_await Seconds{0.2f};
            page->pRectContain->SetActive(true);
        }
        PlayTween::Replay(page->pRectContain, "ContainShowOrHide");

        co_await NextFrame{};  // the text has its width then
        const float width = page->pTexTalk->node().Rect().Width() * 1.2f + 20;
        page->pRectContain->Rect().SetSize({std::max(width, kNarrowestBubble), kBubbleHeight});
        co_await Seconds{0.3f};
        if (triangle) {
            page->pImgTriangle->SetActive(true);
            Bob(page->pImgTriangle, 8, 0.5f, UIEasing::Method::BackIn);
        }
        m_OnTalkFinishEvent();
    }
};

}  // namespace

void GuideMgr::SetNpcTalkContain(const Ref<UIPGuidePart1>& page, ARROW_GUIDE_POS pos) {
    if (static_cast<size_t>(pos) >= std::size(kLayouts)) return;
    const TalkLayout& layout = kLayouts[static_cast<size_t>(pos)];
    page->pNpcTalkParent->Rect().SetAnchors(layout.anchor, layout.anchor);
    Place(page->pNpcTalkParent, layout.parent);
    Place(page->pRectNPC, layout.npc);
    page->pRectNPC->Child("NPCMask/Image")->SetLocalScale({layout.mirrored ? -1 : 1, 1, 1});
    page->pRectContain->Get<Image>()->SetSprite(GameConfig::GetSprite(layout.look.sprite));
    page->pRectContain->Rect().SetPivot({layout.look.pivotX, 0.5f});
    Place(page->pRectContain, layout.bubble);
    Place(page->pTexTalk->NodeRef(), layout.look.text);
    Place(page->pImgTriangle, {0, layout.triangleY});
}

void GuideMgr::BeginNPCTalk(Action onFinish, NPC_CONTAIN_TYPE type, const Ref<UIPGuidePart1>& page, std::string text,
                            bool triangleVisible) {
    Talker& talker = Talker::instance();
    talker.StopAllSequences();
    talker.m_OnTalkFinishEvent = std::move(onFinish);
    page->pImgTriangle->SetActive(false);
    page->pNpcTalkParent->SetActive(true);
    if (type == NPC_CONTAIN_TYPE::Middle) PlayTween::Play(page->pRectContain, "ContainShowOrHide", false);
    if (type == NPC_CONTAIN_TYPE::First) {
        page->pRectContain->SetActive(false);
        page->pRectNPC->SetActive(false);
    }
    talker.Start(talker.PlayNpcAndContain(type, page, std::move(text), triangleVisible));
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkShowSound());
}

void GuideMgr::StopNPCTalk() { Talker::instance().StopAllSequences(); }

void GuideMgr::SetArrowPointToTarget(const Ref<Node>& arrow, const Ref<Node>& target, ARROW_GUIDE_POS pos,
                                     float offset) {
    arrow->SetPosition(target->Position());
    arrow->SetActive(true);
    const Vec2 side = SideOf(pos);
    if (side != Vec2(0)) arrow->SetLocalEuler({0, 0, AngleTowardsTarget(side)});
    Place(arrow, PlaceOf(arrow) + side * ((target->Rect().Size() + arrow->Rect().Size()) / 2.f + offset));
    Bob(arrow, -150, 0.6f, UIEasing::Method::EaseOut);
}

Ref<Node> GuideMgr::CreateBuildingClickArea(const Ref<Building>& building, Ref<Node> clickArea, float upOffset) {
    if (!clickArea) clickArea = Templates::Instantiate("UIPage/UIBuildingBtn", Hud().pTitleUIRoot);
    GameConfig::PlaceOverWorldPos(clickArea, building->node().Position() + Vec3(0, upOffset, 0));
    return clickArea;
}

}  // namespace tamwick
