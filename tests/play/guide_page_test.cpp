#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/screen.h"
#include "foundation/game_text.h"
#include "guides/pages/talk_box.h"
#include "guides/pages/uip_guide_npc.h"
#include "support/play.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/page/seen.h"
#include "ui/tween/tweens.h"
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

// Pointed at with no side, the arrow stands on the target's middle as it was turned, and still bobs.
TEST_F(GuidePage, AnArrowWithNoSideStaysOnTheMiddleUnturnedAndBobs) {
    const auto page = Open();
    const Ref<Node> target = page->node().Child("TalkPos5");
    const Ref<Node> arrow = page->node().Child("ImgArrow");
    for (const ARROW_GUIDE_POS pos : {ARROW_GUIDE_POS::MIDDLE, ARROW_GUIDE_POS::TO_STORE}) {
        SCOPED_TRACE(static_cast<int>(pos));
        arrow->SetLocalEuler({0, 0, 33});
        GuideMgr::SetArrowPointToTarget(arrow, target, pos);
        EXPECT_NEAR(glm::distance(Canvases::LocalToScreen(arrow), Canvases::LocalToScreen(target)), 0, 1);
        EXPECT_NEAR(arrow->LocalEuler().z, 33, 0.01f);
        Wait(0.3f);
        EXPECT_GT(glm::distance(Canvases::LocalToScreen(arrow), Canvases::LocalToScreen(target)), 10);
        EXPECT_NEAR(arrow->LocalEuler().z, 33, 0.01f);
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

// A page with no free place: a title where the talk would stand, a row of buttons with their prices, lines of words
// all over, and a block of pictures a little larger than the talk, on the narrow screen a little smaller. The talk
// goes over the pictures, and keeps off the title, the buttons and the prices.
class GuidePageOn : public GuidePage, public testing::WithParamInterface<Vec2i> {
protected:
    // After the fixture's own, so that a run for pictures keeps this shape.
    void SetUp() override {
        GuidePage::SetUp();
        options.launch.size = GetParam();
    }

    // A page of the whole canvas under the talk, in canvas units from its middle.
    void NewSheet(const Ref<UIPGuideNPC>& page) {
        if (m_Sheet) m_Sheet->DestroyNow();
        m_Sheet = Node::Create("Sheet", Canvas::Main()->NodeRef());
        m_Sheet->SetSiblingIndex(page->node().SiblingIndex());
        m_Sheet->Rect().SetSize(Canvas::Main()->node().Rect().Size());
    }
    Ref<Node> Put(Vec2 middle, Vec2 size) {
        const Ref<Node> node = Node::Create("Part", m_Sheet);
        node->Rect().SetSize(size);
        node->Rect().SetAnchoredPosition(middle);
        return node;
    }
    static Ref<Text> Write(const Ref<Node>& node, std::string_view words) {
        const Ref<Text> text = node->Add<Text>();
        text->SetText(words);
        text->SetFontSize(24);
        text->SetColor(Color::FromBytes(91, 58, 30));
        return text;
    }
    static Ref<Node> Draw(const Ref<Node>& node, std::string_view sprite) {
        node->Add<Image>()->SetSprite(Sprite::Find(sprite));
        return node;
    }
    // Lines of words in cells of 104 by 52 from `from` over the rest of the sheet, leaving out what overlaps `kept`.
    std::vector<Ref<Text>> WordsBut(Vec2 from, const std::vector<Rect>& kept) {
        const Vec2 canvas = m_Sheet->Rect().Size(), cell{104, 52};
        const float top = canvas.y / 2 - 90, bottom = -canvas.y / 2;
        std::vector<Ref<Text>> words;
        for (float y = from.y - cell.y * std::floor((from.y - bottom) / cell.y); y + cell.y <= top; y += cell.y) {
            for (float x = from.x; x + cell.x <= canvas.x / 2; x += cell.x) {
                const Rect place{x + 1, y + 1, cell.x - 2, cell.y - 2};
                if (std::ranges::any_of(kept, [&](const Rect& part) { return part.Overlaps(place); })) continue;
                words.push_back(Write(Put(place.Center(), {cell.x - 8, 40}), "Words"));
            }
        }
        return words;
    }

    // A text is what its letters cover, not its box.
    static std::function<Rect(const Ref<Node>&)> Inks(const Ref<UIPGuideNPC>& page) {
        return [drawn = ThingsBesides(page->node())](const Ref<Node>& text) {
            const auto thing = std::ranges::find(drawn, &*text, &tamwick::Shown::whole);
            return thing == drawn.end() ? Canvases::ScreenRect(text) : thing->box;
        };
    }

    // Her talk from the top anchor, once it has popped in, and the box of what it shows.
    void Talk(const Ref<UIPGuideNPC>& page, std::string_view words) {
        page->ShowTalk(DIALOG_TYPE::LEFT_TOP, "NPCPos5", "TalkPos5", words, DIALOG_TRIANGLE::SHOW,
                       DIALOG_COMPONENT::NPC_DIALOG);
        Wait(0.8f);
    }
    static Rect TalkBox(const Ref<UIPGuideNPC>& page) {
        const Rect words = Canvases::ScreenRect(page->node().Child("ImgTalkLeftTop"));
        const Ref<Node> figure = page->node().Child("ImgNPCBg");
        return Visible(Target(figure)) ? Union(words, Canvases::ScreenRect(figure)) : words;
    }
    // Its box with nothing in its way, once it has gone again.
    Rect Alone(const Ref<UIPGuideNPC>& page, std::string_view words) {
        Talk(page, words);
        const Rect box = TalkBox(page);
        Hush(page);
        return box;
    }
    // Her talk put away, and gone once it has faded.
    void Hush(const Ref<UIPGuideNPC>& page) {
        page->HideTalk(DIALOG_COMPONENT::NPC_DIALOG);
        Wait(0.8f);
    }
    // Its size so, in canvas units.
    Vec2 SizeAlone(const Ref<UIPGuideNPC>& page, std::string_view words) {
        return Alone(page, words).Size() / Canvas::Main()->PixelsPerUnit();
    }
    // A point of the screen in canvas units from the sheet's middle, where Put places things.
    static Vec2 FromMiddle(Vec2 onScreen) {
        return (onScreen - Vec2(Screen::Size()) / 2.0f) / Canvas::Main()->PixelsPerUnit();
    }

    Ref<Node> m_Sheet;
};

TEST_P(GuidePageOn, ATalkOnAFullPageGoesOverPicturesRatherThanTheTitleTheButtonsOrThePrices) {
    const auto page = Open();
    const Ref<Node> bubble = page->node().Child("ImgTalkLeftTop"), figure = page->node().Child("ImgNPCBg");
    const auto talk = [&] { Talk(page, "This is what the page is for."); };
    const auto talkBox = [&] { return TalkBox(page); };
    const Vec2 talkSize = SizeAlone(page, "This is what the page is for.");

    const Vec2 canvas = Canvas::Main()->node().Rect().Size();
    NewSheet(page);
    const auto put = [&](Vec2 middle, Vec2 size) { return Put(middle, size); };
    const auto write = &GuidePageOn::Write;
    const auto draw = &GuidePageOn::Draw;
    const float top = canvas.y / 2 - 90, bottom = -canvas.y / 2;
    draw(put({0, (top + bottom) / 2}, {canvas.x - 8, top - bottom - 8}), "panel");
    std::vector<Rect> kept;  // in canvas units, from the sheet's middle
    const auto keep = [&](Vec2 middle, Vec2 size) {
        kept.push_back(Rect::FromCorners(middle - size / 2.f, middle + size / 2.f));
    };

    const Vec2 ribbonAt{0, top - 60}, ribbonSize{520, 96};
    const Ref<Node> ribbon = draw(put(ribbonAt, ribbonSize), "ribbon_red");
    write(put(ribbonAt + Vec2(0, 8), {396, 56}), "Title");
    keep(ribbonAt, ribbonSize);

    std::vector<Ref<Node>> buttons, prices;
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{(static_cast<float>(i) - 1.5f) * 270, bottom + 60};
        const Ref<Node> button = draw(put(at, {220, 80}), "btn_green");
        button->Add<Button>();
        const Ref<Node> label = Node::Create("Label", button);
        label->Rect().SetSize({200, 60});
        write(label, "Buy");
        buttons.push_back(button);
        prices.push_back(write(put(at + Vec2(0, 70), {120, 40}), fmt::format("{}", 120 + 40 * i))->NodeRef());
    }
    keep({0, bottom + 90}, {canvas.x, 150});

    // Cells of 104 by 52 from the block's corner: a picture takes two, and words one, so that no gap is left.
    const Vec2 cell{104, 52};
    const bool narrow = GetParam().x * 3 <= GetParam().y * 4;
    const Vec2 cells = narrow ? glm::floor(talkSize * 0.9f / cell) : glm::ceil(talkSize * 1.05f / cell);
    const Vec2 block = glm::ceil(cells / Vec2(1, 2)) * Vec2(1, 2) * cell;
    const Vec2 corner{-canvas.x / 2 + 20, bottom + 170};
    for (float y = 0; y < block.y; y += 2 * cell.y) {
        for (float x = 0; x < block.x; x += cell.x)
            draw(put(corner + Vec2(x + cell.x / 2, y + cell.y), {96, 96}), "heart");
    }
    keep(corner + block / 2.f, block);
    const std::vector<Ref<Text>> words = WordsBut(corner, kept);

    talk();
    Look("full-page");
    const Rect shown = talkBox();
    const auto ink = Inks(page);
    for (const Ref<Node>& part : {bubble, figure}) {
        if (!Visible(Target(part))) continue;
        const Rect place = Canvases::ScreenRect(part);
        SCOPED_TRACE(part->Name());
        EXPECT_FALSE(place.Overlaps(Canvases::ScreenRect(ribbon))) << "the title";
        for (const Ref<Node>& thing : buttons) EXPECT_FALSE(place.Overlaps(Canvases::ScreenRect(thing))) << "a button";
        for (const Ref<Node>& thing : prices) EXPECT_FALSE(place.Overlaps(ink(thing))) << "a price";
    }
    // And no more than the edges of the words round the pictures.
    float hidden = 0;
    for (const Ref<Text>& text : words) hidden += Shared(shown, Canvases::ScreenRect(text->NodeRef()));
    EXPECT_LT(hidden, 0.05f * shown.width * shown.height);
}

// Pages whose only free room is narrower or lower than the talk: a column beside the page, and a strip between two
// rows. The talk fits itself into it, her words wrapped anew, smaller or without her, and leaves every word readable.
TEST_P(GuidePageOn, ATalkFitsItselfIntoTheOnlyFreeColumnOrStrip) {
    const auto page = Open();
    constexpr std::string_view kWords = "When the clock runs out, every stall is restocked, sold ones too.";
    const Vec2 talkSize = SizeAlone(page, kWords);

    // Both on the grid of the words round them, so that no gap is left: a column at the right as high as twice the
    // talk and narrower than it, and a strip across the middle lower than her figure.
    const Vec2 canvas = Canvas::Main()->node().Rect().Size();
    const float top = canvas.y / 2 - 90, bottom = -canvas.y / 2;
    const Vec2 cell{104, 52}, from{-canvas.x / 2 + 20, bottom + 20};
    const auto cells = [&](Vec2 first, Vec2 count) {
        return Rect{from.x + first.x * cell.x, from.y + first.y * cell.y, count.x * cell.x, count.y * cell.y};
    };
    const Vec2 lines = glm::floor((Vec2(canvas.x / 2, top) - from) / cell);
    const Vec2 column{std::ceil(talkSize.x * 0.72f / cell.x), std::ceil(talkSize.y * 2 / cell.y)};
    const std::pair<const char*, Rect> rooms[] = {
        {"column", cells({lines.x - column.x, std::floor((lines.y - column.y) / 2)}, column)},
        {"strip", cells({2, std::floor(lines.y / 2) - 1}, {lines.x - 4, 3})},
    };
    for (const auto& [name, free] : rooms) {
        SCOPED_TRACE(name);
        NewSheet(page);
        Draw(Put({0, (top + bottom) / 2}, {canvas.x - 8, top - bottom - 8}), "panel");
        for (float x = free.x; x + cell.x <= free.Max().x + 1; x += cell.x) {
            for (float y = free.y; y + 2 * cell.y <= free.Max().y + 1; y += 2 * cell.y)
                Draw(Put({x + cell.x / 2, y + cell.y}, {96, 96}), "heart");
        }
        const std::vector<Ref<Text>> words = WordsBut(from, {free});

        Talk(page, kWords);
        Look(fmt::format("into-{}", name));
        const Rect shown = TalkBox(page);
        const auto ink = Inks(page);
        float hidden = 0;
        for (const Ref<Text>& text : words) {
            const Rect box = ink(text->NodeRef());
            hidden += Shared(shown, box);
            EXPECT_LT(Shared(shown, box), 0.25f * box.width * box.height) << "a word hidden";
        }
        EXPECT_LT(hidden, 0.05f * shown.width * shown.height);
        Hush(page);
    }
}

// Large pictures are not what a page stands on: a portrait where her talk would stand, and a picture ringed by a
// highlight drawn after it, larger than itself. She keeps off both, for the free room round them.
TEST_P(GuidePageOn, ATalkKeepsOffAPortraitAndAPictureUnderItsHighlight) {
    const auto page = Open();
    constexpr std::string_view kWords = "This is what the page is for.";
    const Rect home = Alone(page, kWords);
    const Vec2 middle = FromMiddle(home.Center());
    const Vec2 portrait = home.Size() / Canvas::Main()->PixelsPerUnit() * 1.2f;
    const std::pair<const char*, Vec2> cases[] = {{"portrait", portrait}, {"highlight", {180, 120}}};
    for (const auto& [name, size] : cases) {
        SCOPED_TRACE(name);
        NewSheet(page);
        const Ref<Node> picture = Draw(Put(middle, size), "heart");
        if (std::string_view(name) == "highlight") Draw(Put(middle, size + Vec2(100)), "selection");
        Talk(page, kWords);
        Look(fmt::format("off-{}", name));
        EXPECT_FALSE(TalkBox(page).Overlaps(Canvases::ScreenRect(picture)));
        Hush(page);
    }
}

// A counter pops up, fading in and growing, where the top of her talk would stand, on a page under the one on top. The
// talk sees it as it will stay, and keeps a little room from it rather than touch its edge.
TEST_P(GuidePageOn, ATalkKeepsRoomFromACounterThatIsPoppingUp) {
    const auto page = Open();
    constexpr std::string_view kWords = "Every fish you land goes into the fish book.";
    const Rect home = Alone(page, kWords);
    const float unit = Canvas::Main()->PixelsPerUnit();
    NewSheet(page);
    Draw(Put({0, 0}, Vec2(Screen::Size()) / unit - 8.f), "panel");  // the page on top, under the talk
    const Ref<Node> counter = Node::Create("Counter", Canvas::Main()->NodeRef());
    counter->SetSiblingIndex(m_Sheet->SiblingIndex() + 1);
    counter->Rect().SetSize({180, 46});
    counter->Rect().SetAnchoredPosition(FromMiddle({home.Center().x, home.Max().y}));
    Draw(counter, "pill");
    Write(Put({0, 0}, {120, 40}), "26/70")->node().SetParent(counter);
    counter->Add<CanvasGroup>()->SetAlpha(0);
    counter->SetLocalScale(0.5f);
    UITweenAlpha::Begin(counter, 0.4f, 1.0f);
    UITweenScale::Begin(counter, 0.4f, Vec3(1));

    Wait(0.05f);
    Talk(page, kWords);
    Look("off-a-popping-counter");
    const Rect talk = TalkBox(page), pill = Canvases::ScreenRect(counter);
    const Vec2 apart = glm::max(talk.Min() - pill.Max(), pill.Min() - talk.Max()) / unit;
    EXPECT_GE(std::max(apart.x, apart.y), 6) << "the talk touches the counter";
}

INSTANTIATE_TEST_SUITE_P(Screens, GuidePageOn, testing::Values(Vec2i{1024, 768}, Vec2i{1280, 720}, Vec2i{1680, 720}),
                         [](const testing::TestParamInfo<Vec2i>& shape) {
                             return fmt::format("{}x{}", shape.param.x, shape.param.y);
                         });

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
