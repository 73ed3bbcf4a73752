#include "drive/first_session.h"

#include <cmath>
#include <fstream>
#include <random>
#include <regex>
#include <set>

#include "app/wiring/wiring.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "features/production/factory/product_menu.h"
#include "features/production/plants/farmland.h"
#include "features/production/strip/ui_item_list.h"
#include "foundation/game_text.h"
#include "guide_state/tutorial.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class NewPlayer : public Play {
protected:
    // Plays on, and stops before the next move of that name.
    void PlayUpTo(std::string_view stop) {
        FirstSessionPlay::Play(Game(), {.beforeMove = [stop](std::string_view move) { return move == stop; }});
    }

    // The values of the "guide" events, from the game's log.
    static std::vector<int> ReportedSteps() {
        std::vector<int> steps;
        std::ifstream log(Platform::DataFolder() / "log.txt");
        const std::regex event(R"(\* guide step:(\d+))");
        std::smatch match;
        for (std::string line; std::getline(log, line);) {
            if (std::regex_search(line, match, event)) steps.push_back(std::stoi(match[1]));
        }
        return steps;
    }

    void ExpectEverythingFree() {
        Wait(1);
        EXPECT_FALSE(GuideMgr::pWasBeginGuide);
        Tap("UIPMainGameMenu/*/BtnBuildingEntry");
        Tap("UIPBuildingStore/*/BtnClose");
        WaitUntilGone("UIPBuildingStore");

        const Vec3 before = CameraCtrl::instance().GetCurrPos();
        const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
        Drag({middle, middle + Vec2(0, -100)});
        EXPECT_GT(glm::distance(CameraCtrl::instance().GetCurrPos(), before), 1);
        Wait(1);
        GameView::PanTo(Game(), BuildingOf(BuildingId::Barn));
        Tap(BuildingOf(BuildingId::Barn));
        WaitUntilVisible("UIPBarn");
    }
};

struct Device {
    const char* name;
    Vec2i size;
    const char* locale;

    friend void PrintTo(const Device& device, std::ostream* out) { *out << device.name; }
};

class NewPlayerOn : public NewPlayer, public testing::WithParamInterface<Device> {};

TEST_P(NewPlayerOn, RunsFromTheCartoonsToTheSignInAndLeavesEverythingFree) {
    options.launch.size = GetParam().size;
    options.locale = GetParam().locale;
    Launch();
    int moves = 0;
    std::vector<std::string> beforeLevelUps;
    std::string last;
    // Looked for while each step is read too, as the arrows bob.
    std::set<std::string> hidden;
    const auto lookForHidden = [&] {
        for (const std::string& overlap : CanvasView::GuideOverlaps())
            hidden.insert(fmt::format("{}: {}", moves, overlap));
    };
    FirstSessionPlay::Play(Game(), {.beforeMove =
                                        [&](std::string_view move) {
                                            lookForHidden();
                                            Look(fmt::format("{:03}-{}", ++moves, move));
                                            if (move == "level-up") beforeLevelUps.push_back(last);
                                            last = move;
                                            return false;
                                        },
                                    .whileWaiting = lookForHidden});

    EXPECT_THAT(hidden, testing::IsEmpty()) << "a guide hides what the player must read";
    EXPECT_THAT(ReportedSteps(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
    EXPECT_THAT(beforeLevelUps, ElementsAre("collect", "hurry-bread"));
    EXPECT_EQ(last, "sign-in");
    EXPECT_EQ(PlayerMgr::instance().pLvl(), 3u);
    EXPECT_EQ(PlayerMgr::instance().pVillageName(), FirstSessionPlay::VILLAGE_NAME);
    ExpectEverythingFree();
}

// Every language at 4:3, 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(
    Play, NewPlayerOn,
    testing::Values(Device{"Tablet", {1024, 768}, "en_GB"}, Device{"Laptop", {1280, 720}, "en_GB"},
                    Device{"Wide", {1680, 720}, "en_GB"}, Device{"TabletChinese", {1024, 768}, "zh_CN"},
                    Device{"Chinese", {1280, 720}, "zh_CN"}, Device{"WideChinese", {1680, 720}, "zh_CN"},
                    Device{"TabletTraditional", {1024, 768}, "zh_TW"}, Device{"Traditional", {1280, 720}, "zh_TW"},
                    Device{"WideTraditional", {1680, 720}, "zh_TW"}));

// In the sowing lesson the ring round the seed on the strip, and the ripple as the demonstration presses there, leave
// the seed's name whole: at every frame the name's letters lie clear of them, inside the window and above its bottom
// edge, in every language at 4:3, 16:9 and 21:9.
TEST_P(NewPlayerOn, TheSeedsNameStandsClearOfItsRingAndOfTheWindowsEdge) {
    options.launch.size = GetParam().size;
    options.locale = GetParam().locale;
    Launch();
    PlayUpTo("sow");
    const Target ring = "UIPGuidePart1/imgWhiteRound";
    const Ref<Node> entry = UIItemList::instance ? UIItemList::instance->FirstEntry() : nullptr;
    ASSERT_TRUE(entry);
    const Ref<Node> label = entry->Child("name");
    const Ref<Text> name = label ? label->Get<Text>() : nullptr;
    ASSERT_TRUE(name && !name->GetText().empty());
    int ringed = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Game().Frames(1);
        Rect letters{}, circle{};
        bool seen = false;
        AtTheDraw([&] {
            letters = CanvasView::LettersOf(name);
            const Ref<Node> shown = ring.Find();
            seen = shown && CanvasView::IsVisible(shown) && shown->Get<Image>()->Alpha() > 0.05f;
            if (seen) circle = Canvases::ScreenRect(shown);
        });
        if (frame == 0) {
            const float room = 10 * Canvas::Main()->PixelsPerUnit();
            const Vec2 screen(Screen::Size());
            EXPECT_GE(letters.y, room) << "\"" << name->GetText() << "\" stands against the window's bottom edge";
            EXPECT_TRUE(letters.x >= 0 && letters.Max().x <= screen.x && letters.Max().y <= screen.y);
        }
        if (!seen) continue;
        ++ringed;
        // The ring's picture is a stroke whose outer edge lies 63/128 of its width from its middle.
        const float outer = circle.width * 63 / 128;
        const Vec2 nearest = glm::clamp(circle.Center(), letters.Min(), letters.Max());
        EXPECT_GT(glm::distance(nearest, circle.Center()), outer)
            << "frame " << frame << ": the ring of radius " << outer << " round " << circle.Center().x << ","
            << circle.Center().y << " reaches over \"" << name->GetText() << "\" at " << letters.x << "," << letters.y
            << " " << letters.width << "x" << letters.height;
        if (ringed == 1) Look("seed_and_its_ring");
    }
    EXPECT_GT(ringed, 0) << "no ring round the seed";
}

// Where the lessons speak of the fields, of the machine and its boxes, or of the bread on the strip, Angie and her
// bubble stand clear of them all, in every language at 4:3, 16:9 and 21:9: she may only leave her bubble to talk alone.
TEST_P(NewPlayerOn, TheTalkLeavesTheFieldsTheMachineAndItsBoxesInView) {
    options.launch.size = GetParam().size;
    options.locale = GetParam().locale;
    Launch();
    std::vector<std::string> looked;
    FirstSessionPlay::Play(
        Game(), {.beforeMove = [&](std::string_view move) {
            if (move != "sow" && move != "harvest" && move != "bake") return false;
            Wait(0.8f);  // the talk has come in, and found its place
            std::vector<Rect> spoken;
            Rect figure{}, bubble{};
            bool withFigure = false;
            AtTheDraw([&] {
                if (move == "bake") {
                    const auto page = UISystem::GetVisibleUIPage<UIPProductMenu>();
                    if (page) spoken = page->WorkOnScreen();
                    const Ref<Node> entry = UIItemList::instance->FirstEntry();
                    spoken.push_back(Canvases::ScreenRect(entry->Find("Plate")));
                } else {
                    for (const Ref<Farmland>& field :
                         BuildingMgr::instance().GetBuildingListByConfigId<Farmland>(BuildingId::Farmland)) {
                        if (const auto seen = ClearView::ScreenBoxOf(field->NodeRef())) spoken.push_back(*seen);
                    }
                }
                withFigure = Visible("UIPGuidePart1/NpcTalk/ImgNPCBg");
                figure = Canvases::ScreenRect(Target("UIPGuidePart1/NpcTalk/ImgNPCBg").Find());
                bubble = Canvases::ScreenRect(Target("UIPGuidePart1/NpcTalk/contain").Find());
            });
            EXPECT_GE(spoken.size(), move == "bake" ? 3u : 6u) << move;
            for (const Rect& thing : spoken) {
                EXPECT_FALSE(withFigure && figure.Overlaps(thing))
                    << move << ": her portrait at " << figure.x << "," << figure.y << " lies on what she speaks of at "
                    << thing.x << "," << thing.y << " " << thing.width << "x" << thing.height;
                EXPECT_FALSE(bubble.Overlaps(thing))
                    << move << ": her bubble at " << bubble.x << "," << bubble.y << " " << bubble.width << "x"
                    << bubble.height << " lies on what she speaks of at " << thing.x << "," << thing.y << " "
                    << thing.width << "x" << thing.height;
            }
            Look(fmt::format("talk_at_{}", move));
            looked.emplace_back(move);
            return move == "bake";
        }});
    EXPECT_EQ(looked, (std::vector<std::string>{"sow", "harvest", "bake"}));
}

// While the hens are fed, hurried and gathered, the talk stands above their cards: the top of every card and the eggs
// that come up there stay in view, in every language at 4:3, 16:9 and 21:9.
TEST_P(NewPlayerOn, TheTalkAtTheHensLeavesTheirCardsInView) {
    options.launch.size = GetParam().size;
    options.locale = GetParam().locale;
    Launch();
    std::vector<std::string> steps;
    FirstSessionPlay::Play(
        Game(), {.beforeMove = [&](std::string_view move) {
            if (move != "feed" && move != "hurry-hen" && move != "collect") return false;
            Wait(0.5f);  // the talk has come in
            // Its picture ends 44 units above the foot of its box, but for the tail at its side, by the figure.
            Rect bubble = Canvases::ScreenRect(Target("UIPGuidePart1/NpcTalk/contain").Find());
            const float foot = 44 * Canvas::Main()->PixelsPerUnit();
            bubble.y += foot;
            bubble.height -= foot;
            for (int stall = 0; stall < 3; ++stall) {
                const Rect card = Canvases::ScreenRect(
                    Target(fmt::format("UIPBreedMenu/BoxList/ImageBG/Viewport/Content/#{}", stall)).Find());
                EXPECT_FALSE(bubble.Overlaps(card)) << move << ": the talk's foot at " << bubble.y
                                                    << " is over the top of card " << stall << " at " << card.Max().y;
            }
            steps.emplace_back(move);
            return move == "collect";
        }});
    EXPECT_THAT(steps, ElementsAre("feed", "hurry-hen", "hurry-hen", "hurry-hen", "hurry-hen", "collect"));
}

TEST_F(NewPlayer, StrayTapsOpenNothingAndSkipNoLine) {
    std::set<std::string> pages, texts;
    // With --gtest_shuffle each run taps elsewhere.
    std::mt19937 dice(options.seed + testing::UnitTest::GetInstance()->random_seed() * GTEST_FLAG_GET(shuffle));
    const auto fidget = [&] {
        for (const std::string& page : CanvasView::Pages()) pages.insert(page);
        for (const std::string& text : CanvasView::Texts()) texts.insert(text);
        // Half of the taps go to the top edge, where the HUD's buttons are.
        const auto share = [&] { return static_cast<float>(dice() % 98 + 1) / 100; };
        const Vec2 where{share(), dice() % 2 ? 0.94f : share()};
        Tap(where * Vec2(Screen::Size()));
    };
    Launch();
    FirstSessionPlay::Play(Game(), {.beforeMove = [](std::string_view move) { return move == "sign-in"; },
                                    .whileWaiting =
                                        [&] {
                                            if (PlayerMgr::instance().pIsNewbiePlayer) fidget();
                                        }});

    const std::regex expected(
        "UIPGuide.*|UIGuideMask.*|UIPSys.*|UIP(Login|BlankBackground|MainGameMenu|BarnIconAndFlyItemRoot|MyHouse|"
        "BreedMenu|TipsText|LevelUp|BuildingStore|ProductMenu|OrderList|VillageName)");
    for (const std::string& page : pages) EXPECT_TRUE(std::regex_match(page, expected)) << page;
    for (const char* line :
         {"1.NpcTalk.1",   "1.NpcTalk.2",    "1.NpcTalk.4",    "1.NpcTalk.6",  "1.NpcTalk.7",   "1.NpcTalk.9",
          "1.NpcTalk.10",  "1.NpcTalk.10.1", "1.NpcTalk.10.2", "1.NpcTalk.11", "2.NpcTalk.0.0", "2.NpcTalk.0.1",
          "2.NpcTalk.0.2", "2.NpcTalk.0.3",  "2.NpcTalk.1",    "2.NpcTalk.4",  "2.NpcTalk.6",   "2.NpcTalk.7",
          "2.NpcTalk.10",  "2.NpcTalk.12",   "2.NpcTalk.13",   "2.NpcTalk.15", "2.NpcTalk.17",  "3.NpcTalk.2",
          "3.NpcTalk.3",   "4.NpcTalk.1"}) {
        EXPECT_TRUE(texts.contains(GameConfig::GetString(fmt::format("GuidePart{}", line)))) << line;
    }
    for (const auto& [scene, lines] : {std::pair{"GuidePlotTestMgr", 12},
                                       {"GuideIndoorMgr_p1", 11},
                                       {"GuideMgrPart1", 3},
                                       {"GuidePlotTestMgr_p2", 7},
                                       {"GuidePlotTestMgr_p3", 5},
                                       {"GuidePlotTestMgr_p4", 7}}) {
        for (int line = 1; line <= lines; ++line) {
            const std::string key = fmt::format("{}.{}", scene, line);
            EXPECT_TRUE(texts.contains(GameConfig::GetString(key))) << key;
        }
    }
    EXPECT_EQ(ReportedSteps().back(), 16);
}

TEST_F(NewPlayer, IdlingReplaysEachDemonstrationAndKeepsWhatWasDone) {
    const auto idleUntil = [this](const char* demo) {
        Wait(8.5f);
        EXPECT_FALSE(Visible(demo));
        WaitUntilVisible(demo, 4);
        Wait(2);
        Look(demo);
    };
    const Target entry = "*/UIItemList/Scroll View/Viewport/Content/#0";
    Launch();
    PlayUpTo("sow");
    Drag({entry, BuildingMgr::instance().pBuildingSelect()->NodeRef()});
    idleUntil("UIPGuideSowPlay");
    EXPECT_EQ(GuideMgrPart1::pChildPro, 1);

    PlayUpTo("feed");
    Drag({entry, "UIPBreedMenu/BoxList/ImageBG/Viewport/Content/#0"});
    idleUntil("UIPGuideFeedPlay");
    PlayUpTo("pick");
    Tap(entry);
    idleUntil("UIPGuideAppleTreePlay");
    PlayUpTo("harvest");
    Drag({entry, BuildingMgr::instance().pBuildingSelect()->NodeRef()});
    idleUntil("UIPGuideHarvestPlay");
    PlayUpTo("bake");
    Tap(entry);
    idleUntil("UIPGuideProducePlay");
    PlayUpTo("level-up");
    EXPECT_EQ(PlayerMgr::instance().pLvl(), 3u);
}

// The field just under the arrow opens the seeds, and the whole strip is there to drag from: no bar of the scene
// before stays over it.
TEST_F(NewPlayer, TheFieldUnderTheArrowOpensTheWholeSeedStrip) {
    const Target entry = "*/UIItemList/Scroll View/Viewport/Content/#0";
    Launch();
    PlayUpTo("field");
    Wait(1);
    EXPECT_FALSE(Visible("UIPGuidePlotTest/Up_BG"));
    EXPECT_FALSE(Visible("UIPGuidePlotTest/Down_BG"));
    const Vec2 arrow = Target("UIPGuidePart1/ImgArrow/Icon").Middle();
    Tap(arrow - Vec2(0, 62));
    WaitUntilVisible(entry);
    Wait(0.5f);
    Look("seed strip");
    ExpectOnScreen("*/UIItemList/Scroll View");
    EXPECT_THAT(WhatIsAt(entry.Middle()), testing::HasSubstr("UIItemList"));
    Drag({entry, BuildingMgr::instance().pBuildingSelect()->NodeRef()});
    Wait(1);
    EXPECT_EQ(GuideMgrPart1::pChildPro, 1);
    EXPECT_FALSE(Visible("UIPGuideSowPlay"));
}

// With a mouse a new player may take a while over the first field, moving the pointer about with no button held. A
// finger cannot do that, but the player is there all the same: the lesson waits, and the field under the arrow opens
// the seeds rather than the lesson's card again.
TEST_F(NewPlayer, AMouseMovedAboutIsNoIdlingAndTheFieldUnderTheArrowThenOpensTheSeeds) {
    const Target entry = "*/UIItemList/Scroll View/Viewport/Content/#0";
    Launch();
    PlayUpTo("field");
    const Vec2 arrow = Target("UIPGuidePart1/ImgArrow/Icon").Middle();
    for (int step = 0; step < 60; ++step) {
        const float turn = static_cast<float>(step) * 0.3f;
        Input::FeedHover(arrow + Vec2(220 * std::sin(turn), -150 + 90 * std::cos(turn)));
        Wait(0.25f);
    }
    EXPECT_FALSE(Visible("UIPGuideSowPlay")) << "fifteen seconds of a moving mouse were taken for idling";
    Game().Hold(arrow - Vec2(0, 62), 0.12f);
    WaitUntilVisible(entry);
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPGuideSowPlay"));
    // Left alone, with the mouse at rest, the lesson shows its card again.
    Wait(11);
    EXPECT_TRUE(Visible("UIPGuideSowPlay"));
}

// The first entry of the strip that a lesson's field or pen offers.
constexpr const char* kStripEntry = "*/UIItemList/Scroll View/Viewport/Content/#0";
// A lesson whose card a rest brings back: its move, its card, the count of its steps done, and whether its drag goes
// onto the field (else onto the pen's page).
struct RestLesson {
    const char* move;
    const char* card;
    int& done;
    bool onField;
};
const RestLesson kSowing{"sow", "UIPGuideSowPlay", GuideMgrPart1::pChildPro, true};
const RestLesson kFeeding{"feed", "UIPGuideFeedPlay", GuideMgrPart1::pChildPro, false};
const RestLesson kHarvesting{"harvest", "UIPGuideHarvestPlay", GuideMgrPart2::pChildPro, true};

// A player may rest over the open strip, the mouse at rest, until the lesson brings its card back. Once the card is
// closed the field offers its strip again, and the next drag works it as it would have before the rest; a tap on the
// field first changes nothing of that. The same for the seeds and for the sickle.
TEST_F(NewPlayer, ARestOverTheStripLosesNoTapAndNoDragAfterTheCard) {
    const Target entry = kStripEntry;
    Launch();
    for (const RestLesson& lesson : {kSowing, kHarvesting}) {
        SCOPED_TRACE(lesson.move);
        PlayUpTo(lesson.move);
        for (const bool tapFirst : {false, true}) {
            const Ref<Building> field = BuildingMgr::instance().pBuildingSelect();
            ASSERT_TRUE(field);
            const int before = lesson.done;
            Wait(8);
            ASSERT_TRUE(Visible(entry));
            WaitUntilVisible(lesson.card, 4);
            WaitUntilVisible(fmt::format("{}/ImgBg/TxtNext", lesson.card), 4);
            EXPECT_FALSE(Visible(entry));
            Tap(Vec2(Screen::Size()) / 2.0f);
            WaitUntilGone(lesson.card);
            if (tapFirst) {
                Tap(field->NodeRef());
            } else {
                WaitUntilVisible(entry, 1);
                Wait(1);
                Look(fmt::format("{} after a rest", lesson.move));
            }
            Drag({entry, field->NodeRef()});
            Wait(1);
            EXPECT_EQ(lesson.done, before + 1) << "the drag after the card worked no field";
            if (tapFirst) break;
            PlayUpTo(lesson.move);
        }
    }
}

// The card that a rest brings back takes the player's next touch, wherever it lands: also a press where the strip
// stood. Then the strip is back at once, and the next drag from where it stood works the lesson, as does a tap at the
// arrow's tip before it. For the seeds, the hens' feed and the sickle.
TEST_F(NewPlayer, AfterTheRestsCardTheNextDragFromTheStripsPlaceWorks) {
    const Target entry = kStripEntry;
    Launch();
    for (const RestLesson& lesson : {kSowing, kFeeding, kHarvesting}) {
        for (const bool tapTheTip : {false, true}) {
            SCOPED_TRACE(fmt::format("{}{}", lesson.move, tapTheTip ? ", after a tap at the arrow's tip" : ""));
            PlayUpTo(lesson.move);
            Wait(0.5f);
            const Vec2 strip = entry.Middle();
            const Target onto = lesson.onField ? Target(BuildingMgr::instance().pBuildingSelect()->NodeRef())
                                               : Target("UIPBreedMenu/BoxList/ImageBG/Viewport/Content/#0");
            const Vec2 drop = *onto.TakeAim().point;
            const int before = lesson.done;
            WaitUntilVisible(fmt::format("{}/ImgBg/TxtNext", lesson.card), 15);
            EXPECT_FALSE(Visible(entry));
            Tap(strip);
            WaitUntilGone(lesson.card);
            // Feeding holds every touch back for a moment as it begins again.
            const float soonest = lesson.onField ? 0.25f : 1.2f;
            WaitUntil("the strip", [&] { return WhatIsAt(strip).find("UIItemList") != std::string::npos; }, soonest);
            EXPECT_THAT(CanvasView::GuideOverlaps(), testing::IsEmpty());
            if (tapTheTip) {
                const Rect arrow = Canvases::ScreenRect(FindNode("UIPGuidePart1/ImgArrow/Icon"));
                Tap(Vec2(arrow.Center().x, arrow.y));
                EXPECT_TRUE(onto.Find() == BuildingMgr::instance().pBuildingSelect()->NodeRef());
            }
            Wait(0.2f);
            Drag({strip, drop});
            Wait(1);
            EXPECT_GT(lesson.done, before) << "the first drag after the card did nothing";
            if (!lesson.onField) break;
        }
    }
}

struct Shape {
    const char* name;
    Vec2i size;

    friend void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
};

class NewPlayerAt : public NewPlayer, public testing::WithParamInterface<Shape> {
protected:
    // Pointing down, its tip is the middle of the bottom of its picture.
    static Vec2 ArrowTip() {
        const Rect box = Canvases::ScreenRect(FindNode("UIPGuidePart1/ImgArrow/Icon"));
        return {box.Center().x, box.y};
    }

    static Ref<Building> BuildingAt(Vec2 point) {
        for (Ref<Node> node = NodeAt(point); node; node = node->Parent()) {
            if (const Ref<Building> building = node->Get<Building>()) return building;
        }
        return nullptr;
    }
};

// A player who harvests a field or two at a time, or gathers the eggs of one hen, reads the barn's count as what was
// gathered flies in, and the talk stays where its lesson puts it.
TEST_P(NewPlayerAt, APartHarvestLeavesTheBarnsCountInSight) {
    const Target entry = "*/UIItemList/Scroll View/Viewport/Content/#0";
    const Target talk = "UIPGuidePart1/NpcTalk/contain", counter = "UIPBarnIconAndFlyItemRoot/ImgBarnBg/TxtNum";
    options.launch.size = GetParam().size;
    Launch();
    for (const std::string lesson : {"collect", "harvest"}) {
        SCOPED_TRACE(lesson);
        PlayUpTo(lesson);
        Wait(1);
        const Rect said = Canvases::ScreenRect(talk.Find());
        if (lesson == "collect") {
            Tap("UIPBreedMenu/BoxList/ImageBG/Viewport/Content/#0");
        } else {
            Drag({entry, BuildingMgr::instance().pBuildingSelect()->NodeRef()});
        }
        std::set<std::string> covered;
        bool counted = false;
        for (int frame = 0; frame < 150; ++frame) {
            Game().Frames(1);
            for (const std::string& overlap : CanvasView::GuideTalkOverWords()) covered.insert(overlap);
            counted = counted || Visible(counter);
            if (frame == 60) Look(lesson + " in part");
        }
        EXPECT_THAT(covered, testing::IsEmpty());
        EXPECT_TRUE(counted) << "the barn's count never showed";
        const Rect standing = Canvases::ScreenRect(talk.Find());
        EXPECT_EQ(standing.Min(), said.Min()) << "the talk moved";
    }
    EXPECT_GE(GuideMgrPart2::pChildPro, 1);
}

// The arrow over the fields bobs over the field it means, and a tap at its tip, wherever the tip is, opens that
// field's seeds: also where the field behind it is sown already, and would open nothing.
TEST_P(NewPlayerAt, TheArrowsTipStaysOverTheFieldItMeans) {
    const Target entry = "*/UIItemList/Scroll View/Viewport/Content/#0";
    options.launch.size = GetParam().size;
    Launch();
    PlayUpTo("field");
    BuildingMgr& town = BuildingMgr::instance();
    const Ref<Building> meant = town.GetBuildingFarmLandByCrops(ItemId::None);
    Ref<Building> behind;
    for (const Ref<Farmland>& field : town.GetBuildingListByConfigId<Farmland>(BuildingId::Farmland)) {
        if (field->node().Position() == meant->node().Position() + Vec3(1.5f, 0, 1.5f)) behind = field->pBuilding();
    }
    ASSERT_TRUE(behind);
    Tap(behind->NodeRef());
    Drag({entry, behind->NodeRef()});
    Wait(1);
    ASSERT_EQ(GuideMgrPart1::pChildPro, 1);
    ASSERT_EQ(town.GetBuildingFarmLandByCrops(ItemId::None), meant);

    std::optional<Vec2> nearest, farthest;
    for (int frame = 0; frame < 90; ++frame) {
        Game().Frames(1);
        const Vec2 tip = ArrowTip();
        EXPECT_TRUE(BuildingAt(tip) == meant) << "the arrow's tip at " << tip.x << ", " << tip.y << " is over "
                                              << WhatIsAt(tip) << ", not over the field it means";
        if (!nearest || tip.y < nearest->y) nearest = tip;
        if (!farthest || tip.y > farthest->y) farthest = tip;
    }
    EXPECT_GT(farthest->y - nearest->y, 20) << "the arrow hardly bobs";
    Look("arrow over the field");
    for (const Vec2& tip : {*farthest, *nearest}) {
        Tap(tip);
        WaitUntilVisible(entry, 2);
        EXPECT_TRUE(town.pBuildingSelect() == meant);
    }
}

// Field after field, in both lessons, the arrow's tip stays over the field that it means all through its bob, and a
// tap at its tip opens that field's strip.
TEST_P(NewPlayerAt, FieldAfterFieldTheArrowsTipOpensTheFieldItMeans) {
    const Target entry = "*/UIItemList/Scroll View/Viewport/Content/#0";
    options.launch.size = GetParam().size;
    Launch();
    BuildingMgr& town = BuildingMgr::instance();
    for (const int crop : {ItemId::None, ItemId::Wheat}) {
        SCOPED_TRACE(crop);
        PlayUpTo("field");
        const auto working = [crop] {
            return crop == ItemId::None ? GuideMgrPart1::pGuideProgress == PART_1_4
                                        : GuideMgrPart2::pGuideProgress == PART_2_4;
        };
        for (int round = 0; working() && round < 6; ++round) {
            Wait(1);
            const Ref<Building> meant = town.GetBuildingFarmLandByCrops(crop);
            ASSERT_TRUE(meant);
            std::optional<Vec2> top;
            for (int frame = 0; frame < 90; ++frame) {
                Game().Frames(1);
                const Vec2 tip = ArrowTip();
                EXPECT_TRUE(BuildingAt(tip) == meant)
                    << "round " << round << ": the tip at " << tip.x << ", " << tip.y << " is over " << WhatIsAt(tip);
                if (!top || tip.y > top->y) top = tip;
            }
            Tap(*top);
            WaitUntilVisible(entry, 2);
            EXPECT_TRUE(town.pBuildingSelect() == meant) << "round " << round;
            Drag({entry, meant->NodeRef()});
            Wait(1);
        }
        EXPECT_FALSE(working());
    }
}

INSTANTIATE_TEST_SUITE_P(Play, NewPlayerAt,
                         testing::Values(Shape{"Tablet", {1024, 768}}, Shape{"Laptop", {1280, 720}},
                                         Shape{"Wide", {1680, 720}}));

// A finger that slides off the hurry button over the hens, as a new player's may, leaves the button for the tap.
TEST_F(NewPlayer, ASlideFromTheHurryButtonOverTheHensLeavesTheButtonThere) {
    const Target button = "UIPBreedMenu/BoxList/UISpeedUp_Breed/BtnSpeedUp";
    const auto hen = [](int index) { return fmt::format("UIPBreedMenu/BoxList/ImageBG/Viewport/Content/#{}", index); };
    int slides = 0;
    Launch();
    FirstSessionPlay::Play(Game(), {.beforeMove = [&](std::string_view move) {
                               if (move != "hurry-hen" || !Visible(button)) return move == "collect";
                               Drag({button, hen(slides), hen(2 - slides)});
                               Wait(0.5f);
                               ++slides;
                               EXPECT_TRUE(Visible(button)) << "after slide " << slides;
                               return false;
                           }});
    EXPECT_EQ(slides, 3);
    EXPECT_EQ(GuideMgrPart1::pGuideProgress, PART_1_11);
}

// One run leaves a copy of its data folder at each kind of move, as if the game had been put away and killed there.
TEST_F(NewPlayer, ARestartAtAnyStepLeavesTheGameFree) {
    const fs::path copies = Platform::DataFolder() / "copies";
    options.launch.dataDir = Platform::DataFolder() / "played";
    EarlierRun([&] {
        Launch();
        FirstSessionPlay::Play(Game(), {.beforeMove = [&](std::string_view move) {
                                   Skip(0);
                                   fs::remove_all(copies / move);
                                   fs::create_directories(copies / move);
                                   fs::copy(options.launch.dataDir, copies / move, fs::copy_options::recursive);
                                   return move == "name";
                               }});
    });

    for (const fs::directory_entry& copy : fs::directory_iterator(copies)) {
        SCOPED_TRACE(copy.path().filename().string());
        options.launch.dataDir = copy.path();
        EarlierRun([&] {
            StartTown();
            Wait(1);
            FirstSessionPlay::Play(Game());  // only the sign-in is left
            ExpectEverythingFree();
        });
    }
}

// Quitting pays the open page's reward, which is also what starts chapter 2.
TEST_F(NewPlayer, QuittingOverTheFirstLevelUpKeepsTheLevelAndLeavesTheGameFree) {
    EarlierRun([&] {
        Launch();
        PlayUpTo("level-up");
    });
    StartTown();
    Wait(1);
    FirstSessionPlay::Play(Game());
    EXPECT_EQ(PlayerMgr::instance().pLvl(), 2u);
    ExpectEverythingFree();
}

TEST_F(NewPlayer, ReturningToTheLoginMidwayEndsItAndItIsNotBegunOnAFarmedTown) {
    Launch();
    PlayUpTo("feed");
    GameConfig::ClearAndBackToMainMenu();
    Wait(12);
    EXPECT_FALSE(FindNode("UIPGuidePart1"));
    EXPECT_FALSE(FindNode("UIPGuideFeedPlay"));

    PlayerMgr::instance().BeginNewbieGuide();
    Wait(1);
    FirstSessionPlay::Play(Game());
    ExpectEverythingFree();
}

}  // namespace
}  // namespace tamwick
