#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "foundation/game_text.h"
#include "guides/pages/uip_guide_npc.h"
#include "support/play.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

class GuidePage : public Play {
protected:
    Ref<UIPGuideNPC> Open() {
        StartTown(Town(5));
        UISystem::CreateUIGuideFullMask(0);
        return UIPGuideNPC::BeginShow(true);
    }
};

TEST_F(GuidePage, AWideBubbleFitsANarrowScreenAtEveryAnchor) {
    options.launch.size = {1024, 768};
    const auto page = Open();
    for (int anchor = 1; anchor <= 9; ++anchor) {
        SCOPED_TRACE(anchor);
        const bool onRight = anchor == 1 || anchor == 7 || anchor == 8;
        page->ShowTalk(onRight ? DIALOG_TYPE::RIGHT_TOP : DIALOG_TYPE::LEFT_TOP, fmt::format("NPCPos{}", anchor),
                       fmt::format("TalkPos{}", anchor), GameConfig::GetString("GuidePart2.NpcTalk.1"),
                       DIALOG_TRIANGLE::SHOW, DIALOG_COMPONENT::NPC_DIALOG);
        Wait(0.7f);
        Look(fmt::format("anchor-{}", anchor));
        const Ref<Node> bubble = page->node().Child(onRight ? "ImgTalkRightTop" : "ImgTalkLeftTop");
        EXPECT_GT(bubble->Rect().Width(), bubble->Child("Text")->Rect().Width());
        for (const Ref<Node>& part : {page->node().Child("ImgNPCBg"), bubble}) {
            const Rect place = Canvases::ScreenRect(part);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(place.Min(), Vec2(0)))) << part->Name();
            EXPECT_TRUE(glm::all(glm::lessThanEqual(place.Max(), Vec2(Screen::Size())))) << part->Name();
        }
    }
}

TEST_F(GuidePage, ATalkStepsOffWhatTheArrowPointsAtAndTheArrowsWay) {
    const auto page = Open();
    const auto talk = [&](std::string_view anchor) {
        page->ShowTalk(DIALOG_TYPE::LEFT_BOTTOM, fmt::format("NPCPos{}", anchor), fmt::format("TalkPos{}", anchor),
                       GameConfig::GetString("GuidePart2.NpcTalk.1"), DIALOG_TRIANGLE::SHOW,
                       DIALOG_COMPONENT::NPC_DIALOG);
        Wait(0.7f);
    };
    const Ref<Node> bubble = page->node().Child("ImgTalkLeftBottom");
    const Ref<Node> figure = page->node().Child("ImgNPCBg");
    const Ref<Node> arrow = page->node().Child("ImgArrow");

    // An arrow that points at the bubble's own place: the talk moves off the target and the arrow's way, on screen.
    const Ref<Node> target = page->node().Child("TalkPos2");
    page->ArrowButton(ARROW_GUIDE_POS::TOP, target);
    talk("2");
    Look("talk-off-target");
    const Rect spot = Canvases::ScreenRect(target);
    for (float bob = 0; bob < 1.2f; bob += 0.3f) {
        Wait(0.3f);
        const Rect way = Canvases::ScreenRect(arrow);
        for (const Ref<Node>& part : {bubble, figure}) {
            const Rect place = Canvases::ScreenRect(part);
            EXPECT_FALSE(place.Overlaps(spot)) << part->Name();
            EXPECT_FALSE(place.Overlaps(way)) << part->Name() << " at " << bob;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(place.Min(), Vec2(0)))) << part->Name();
            EXPECT_TRUE(glm::all(glm::lessThanEqual(place.Max(), Vec2(Screen::Size())))) << part->Name();
        }
    }
}

TEST_F(GuidePage, AnArrowComesNearerAndBobsLessWhereAWholeBobWouldCrossWords) {
    const auto page = Open();
    // A button with a line of words a little way above it, and one with room above it.
    const Ref<Node> sheet = Node::Create("Sheet", Canvas::Main()->NodeRef());
    sheet->Rect().SetSize({1200, 720});
    const auto put = [&](std::string name, Vec2 place, Vec2 size) {
        const Ref<Node> node = Node::Create(std::move(name), sheet);
        node->Rect().SetSize(size);
        node->Rect().SetAnchoredPosition(place);
        return node;
    };
    const Ref<Node> cramped = put("Cramped", {-300, -150}, {300, 100});
    const Ref<Text> line = put("Line", {-300, 50}, {500, 40})->Add<Text>();
    line->SetText("Words that the arrow must not cross");
    const Ref<Node> roomy = put("Roomy", {300, -150}, {300, 100});
    const Ref<Node> arrow = page->node().Child("ImgArrow");

    const auto sweep = [&](const Ref<Node>& target) {
        page->ArrowButton(ARROW_GUIDE_POS::TOP, target);
        Rect way = Canvases::ScreenRect(arrow);
        for (float t = 0; t < 1.2f; t += 0.05f) {
            Wait(0.05f);
            way = Rect::FromCorners(glm::min(way.Min(), Canvases::ScreenRect(arrow).Min()),
                                    glm::max(way.Max(), Canvases::ScreenRect(arrow).Max()));
        }
        return way;
    };
    const Rect words = Canvases::ScreenRect(line->NodeRef());
    const Rect crampedWay = sweep(cramped);
    Look("arrow-under-words");
    EXPECT_FALSE(crampedWay.Overlaps(words));
    // With room, the arrow keeps its whole bob.
    const Rect roomyWay = sweep(roomy);
    EXPECT_GT(roomyWay.height, crampedWay.height + 40);
}

TEST_F(GuidePage, AnAreaOfTheTownIsArmedLateAndAnswersOneTap) {
    const auto page = Open();
    const Vec3 center = CameraCtrl::instance().GetCurrPos();
    const Vec2 spot = GameConfig::WorldToScreenPos(center);
    int taps = 0;
    page->Arrow2DWorldArea(center, 4, 4, Action{page, [&] { ++taps; }}, 0);
    Tap(spot);
    EXPECT_EQ(taps, 0);
    Wait(0.6f);
    Look("area");
    Tap(spot);
    Tap(spot);
    EXPECT_EQ(taps, 1);

    page->Arrow2DWorldArea(center, 4, 4, UISystem::pUIMask(), 0);
    Wait(0.6f);
    EXPECT_TRUE(Canvases::ContainsScreenPoint(UISystem::pUIMask()->GetTarget(), spot));
}

TEST_F(GuidePage, TheHandRepeatsItsDragUntilItIsStopped) {
    const auto page = Open();
    const char* hand = "UIPGuideNPC/ImgFinger";
    page->PlayFingerDragAnimation(page->node().Child("NPCPos4")->Position(), page->node().Child("NPCPos9")->Position(),
                                  1.5f);
    Wait(4);
    EXPECT_TRUE(Visible(hand));
    Look("hand");
    page->StopFingerDragAnimation();
    Wait(2);
    EXPECT_FALSE(FindNode(hand)->ActiveSelf());
}

}  // namespace
}  // namespace tamwick
