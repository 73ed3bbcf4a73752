// The first session by a real mouse: the game in this process, its input coming from an X display through the same
// translation as the game's own window, and the mouse moved by xdotool in another process, with the gaps that a hand
// and the system put between its events. Frames run in step with the wall clock, so that the lesson's wait for a rest
// sees those gaps as they are.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <optional>
#include <ranges>
#include <thread>

#include "drive/first_session.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "features/production/animals/feeding_factory.h"
#include "features/production/plants/farmland.h"
#include "features/social/friends/friend_mgr.h"
#include "guide_state/tutorial.h"
#include "net/net_code_mgr.h"
#include "protocol/net_message.h"
#include "support/play.h"
#include "town/building_mgr.h"

extern char** environ;

namespace tamwick {
namespace {

constexpr const char* kStripEntry = "*/UIItemList/Scroll View/Viewport/Content/#0";
constexpr const char* kCard = "UIPGuideHarvestPlay";

bool OnPath(const char* program) {
    return std::system(fmt::format("command -v {} >/dev/null 2>&1", program).c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    return posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? child : -1;
}

// A display of our own, unless the test is given one.
class XDisplay {
public:
    // Empty where no X server can be had.
    std::string Open(Vec2i size) {
        if (const char* given = std::getenv("DISPLAY"); given && *given) return given;
        if (!OnPath("Xvfb")) return {};
        int pipe[2];
        if (::pipe(pipe) != 0) return {};
        m_Server = Spawn({"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                          fmt::format("{}x{}x24", size.x, size.y), "-nolisten", "tcp"});
        close(pipe[1]);
        std::string number;
        for (char c; read(pipe[0], &c, 1) == 1 && c != '\n';) number += c;
        close(pipe[0]);
        if (number.empty()) return {};
        const std::string display = ":" + number;
        setenv("DISPLAY", display.c_str(), 1);
        return display;
    }
    ~XDisplay() {
        if (m_Server <= 0) return;
        kill(m_Server, SIGTERM);
        waitpid(m_Server, nullptr, 0);
        unsetenv("DISPLAY");
    }

private:
    pid_t m_Server = -1;
};

// How the mouse is moved: the pause between its press and its first move, how many moves each leg of the way is cut
// into, and whether each move is an xdotool call of its own, some `gap` seconds after the last.
struct Hand {
    double hold = 0.15;
    int movesPerLeg = 1;
    bool callPerMove = false;
    double gap = 0.06;
};
// As the lessons were found to lose them in the game's own window: the feed pressed 0.1 s, then three moves a hen
// 0.06 s apart; and twelve moves a field 0.05 s apart after a press held 0.5 s.
constexpr Hand kQuickCalls{.hold = 0.1, .movesPerLeg = 3, .callPerMove = true};
constexpr Hand kSlowCalls{.hold = 0.5, .movesPerLeg = 12, .callPerMove = true, .gap = 0.05};

class RealMouse : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        const Vec2i size = options.launch.size;
        if (m_Display.Open(size).empty()) GTEST_SKIP() << "no X server can be had";
        ASSERT_TRUE(OnPath("xdotool")) << "xdotool moves the mouse";
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        m_Window = SDL_CreateWindow("Tamwick", 0, 0, size.x, size.y, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
        ASSERT_NE(m_Window, nullptr) << SDL_GetError();
        m_Events = EventPump(m_Window);
    }
    void TearDown() override {
        if (m_Window) SDL_DestroyWindow(m_Window);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Play::TearDown();
    }

    // Frames in step with the wall clock, the window's events taken before each by the game's own pump, until `hand`
    // has ended; `each` looks at every frame. As in the game's own window, a frame counts the time that really passed
    // since the last, so that a slow frame on a busy machine does not make the lesson's wait for a rest longer than
    // the hand's.
    void FramesWhile(pid_t hand, const std::function<void()>& each, double frameSeconds = 1.0 / 60) {
        using Clock = std::chrono::steady_clock;
        const int rate = static_cast<int>(std::lround(1 / frameSeconds));
        Game().SetFrameRate(rate);
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
        const auto began = Clock::now();
        const double gameBegan = Game().Clock().SinceStartup();
        int status = 0;
        for (auto due = began; waitpid(hand, &status, WNOHANG) == 0;) {
            m_Events.Pump();
            // The step adds a frame's time of its own; the clock first catches up with the rest of what has passed.
            const double wall = std::chrono::duration<double>(Clock::now() - began).count();
            const double behind = wall - (Game().Clock().SinceStartup() - gameBegan) - 1.0 / rate;
            if (behind > 0) Game().Clock().Advance(behind);
            Game().Frames(1);
            each();
            due = std::max(due + frame, Clock::now() - frame);
            std::this_thread::sleep_until(due);
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
    }

    // Window pixels from the top left, as xdotool counts them.
    static std::vector<std::string> Pixel(Vec2 screen) {
        return {std::to_string(Math::RoundToInt(screen.x)),
                std::to_string(Math::RoundToInt(float(Screen::Size().y) - screen.y))};
    }
    static std::string At(Vec2 screen) { return fmt::format("{}", fmt::join(Pixel(screen), " ")); }

    // A quick hand: the press after a short rest, held a moment, then on along the way in long moves a few
    // hundredths of a second apart, and the release. Frames of `frameSeconds` run until it has let go; `each` looks at
    // every one.
    void QuickSweep(
        Vec2 press, const std::vector<Vec2>& way, double frameSeconds, const std::function<void()>& each = [] {},
        Hand hand = {}) {
        std::vector<Vec2> moves;
        Vec2 from = press;
        for (const Vec2& to : way) {
            for (int step = 1; step <= hand.movesPerLeg; ++step) {
                moves.push_back(glm::mix(from, to, float(step) / float(hand.movesPerLeg)));
            }
            from = to;
        }
        const pid_t child = hand.callPerMove ? CallPerMove(press, moves, hand) : OneCall(press, moves, hand);
        ASSERT_GT(child, 0);
        FramesWhile(child, each, frameSeconds);
    }

    // One xdotool makes the whole hand and keeps its time with its own sleeps: 0.06 s between moves.
    static pid_t OneCall(Vec2 press, const std::vector<Vec2>& moves, Hand hand) {
        std::vector<std::string> words{"xdotool"};
        const auto moveTo = [&](Vec2 to) {
            words.push_back("mousemove");
            std::ranges::copy(Pixel(to), std::back_inserter(words));
        };
        moveTo(press);
        words.insert(words.end(), {"sleep", "0.3", "mousedown", "1", "sleep", fmt::format("{}", hand.hold)});
        for (const Vec2& to : moves) {
            moveTo(to);
            words.insert(words.end(), {"sleep", "0.06"});
        }
        words.insert(words.end(), {"sleep", "0.1", "mouseup", "1"});
        return Spawn(words);
    }

    // Each move its own xdotool call, as a script or a second program moving the pointer makes them: the moves come
    // the hand's gap apart and more, as each call starts, and unevenly.
    static pid_t CallPerMove(Vec2 press, const std::vector<Vec2>& moves, Hand hand) {
        constexpr std::array kUneven{0.0, 0.12, -0.04, 0.25, 0.01, 0.05};
        std::string script =
            fmt::format("xdotool mousemove {}; sleep 0.3; xdotool mousedown 1; sleep {};", At(press), hand.hold);
        for (size_t nth = 0; nth < moves.size(); ++nth) {
            script += fmt::format("xdotool mousemove {}; sleep {};", At(moves[nth]),
                                  hand.gap + kUneven[nth % kUneven.size()]);
        }
        script += "sleep 0.1; xdotool mouseup 1";
        return Spawn({"sh", "-c", script});
    }

    // The first session played up to the lesson's move of that name, and the middle of the strip's first entry.
    Vec2 StripBefore(std::string_view lessonMove) {
        Launch();
        FirstSessionPlay::Play(Game(), {.beforeMove = [&](std::string_view move) { return move == lessonMove; }});
        WaitUntilVisible(kStripEntry, 2);
        Wait(0.5f);
        return Target(kStripEntry).Middle();
    }

    // Where the three hens of the pen's page are, and the pen.
    std::vector<Vec2> HenPlaces() {
        std::vector<Vec2> hens;
        for (int slot = 0; slot < 3; ++slot) {
            hens.push_back(Target(fmt::format("UIPBreedMenu/*/UIBreedUnit_{}", slot)).Middle());
        }
        return hens;
    }
    static SlotProducer& Pen() {
        return *BuildingFunctionCompt::Get<SlotProducer>(FindBuilding(BuildingId::Chicken, 0));
    }

    SDL_Window* m_Window = nullptr;
    EventPump m_Events{nullptr};

private:
    XDisplay m_Display;
};

// At 1024x768, the mouse asks the only neighbour to be a friend; the server takes the request while its words rise, and
// the emptied list brings up its bubble where they stand: they step off the bubble and the neighbour's face.
class RealMouseSquare : public RealMouse {
protected:
    void SetUp() override {
        options.launch.size = {1024, 768};
        RealMouse::SetUp();
    }
};

TEST_F(RealMouseSquare, TheWordsOfARequestSentStepOffTheBubbleOfTheEmptiedList) {
    constexpr uint32_t kNeighbour = 701;
    StartTown(Town(12));
    wire::G2C_StrangerList strangers{.m_LastRefreshTi = NetCodeMgr::instance().pNowServerTime(), .m_RefreshFreq = 300};
    strangers.m_StrangerList.push_back({.m_FriendId = kNeighbour, .m_Lvl = 7, .m_VillageName = "Town 701"});
    FriendMgr::instance().OnRecvStrangerList(strangers);
    Tap("UIPMainGameMenu/BtnFriendEntry");
    WaitUntilVisible("UIPFriend/ImgClose");
    Tap("UIPFriend/TagBtns/Btn4");
    const std::string add = "UIPFriend/ImgBg/Scroll Rect/Content/#0/BtnOK";
    WaitUntilVisible(add);
    Wait(0.6f);
    const std::string sent = GameConfig::GetString("Common.T23");
    const auto words = [&]() -> std::optional<Rect> {
        for (const Ref<Text>& text : Canvas::Main()->NodeRef()->GetAllInChildren<Text>()) {
            if (text->GetText() == sent && text->node().ActiveInHierarchy())
                return Canvases::ScreenRect(text->NodeRef()->Parent());
        }
        return std::nullopt;
    };
    const pid_t hand =
        Spawn({"sh", "-c",
               fmt::format("xdotool mousemove {}; sleep 0.3; xdotool click 1; sleep 1.5", At(Target(add).Middle()))});
    ASSERT_GT(hand, 0);
    bool answered = false;
    int looked = 0;
    FramesWhile(hand, [&] {
        const std::optional<Rect> shown = words();
        if (shown && !std::exchange(answered, true)) {
            wire::G2C_FriendUnit asked;
            asked.m_Friend = {
                .m_FriendId = kNeighbour, .m_Lvl = 7, .m_State = FriendUnitData::Asked, .m_VillageName = "Town 701"};
            FriendMgr::instance().OnRecvFriendUnit(
                {.mMsgId = wire::MSG_ID::FRIEND_UNIT, .mResultCode = wire::MSG_CODE::SUCCESS}, asked);
            return;
        }
        const Ref<Node> bubble = Target("UIPFriend/ImgBg/ImgNPC/ImgTalk").Find();
        if (!shown || !bubble || !bubble->ActiveInHierarchy()) return;
        ++looked;
        EXPECT_FALSE(shown->Overlaps(Canvases::ScreenRect(bubble))) << "the words lie on the bubble";
        EXPECT_FALSE(shown->Overlaps(Canvases::ScreenRect(bubble->Parent()))) << "the words lie on the face";
    });
    EXPECT_TRUE(answered) << "the mouse's click sent no request";
    EXPECT_GT(looked, 0) << "the bubble never came up under the words";
}

// The sickle's sweep, pressed on the strip after the mouse has rested there for longer than the lesson waits before it
// shows its card again: the card is back before the press, and not first after it. Then after rests of nearly as long:
// the press is the player at work, the card does not come back under the held button, and the sweep works the fields
// it passes.
TEST_F(RealMouse, TheHarvestCardNeverComesBackDuringTheSicklesSweep) {
    // Ten seconds untouched, and the harvest lesson's grace of 0.3 s.
    constexpr float kLessonWaits = 10.3f;
    Launch();
    for (const float rest : {10.6f, 9.8f, 10.05f, 10.2f}) {
        SCOPED_TRACE(fmt::format("a rest of {} s", rest));
        FirstSessionPlay::Play(Game(), {.beforeMove = [](std::string_view move) { return move == "harvest"; }});
        ASSERT_EQ(GuideMgrPart2::pGuideProgress, PART_2_4);
        WaitUntilVisible(kStripEntry, 2);
        Wait(0.5f);
        const Vec2 strip = Target(kStripEntry).Middle();
        // The first field that is still to be cut; the way there may pass over others.
        std::vector<Vec2> fields;
        const BuildingMgr& town = BuildingMgr::instance();
        for (const Ref<Farmland>& field : town.GetBuildingListByConfigId<Farmland>(BuildingId::Farmland)) {
            if (field->pCropId() != ItemId::Wheat) continue;
            if (const auto point = Target(field->NodeRef()).TakeAim().point) fields.push_back(*point);
            break;
        }
        ASSERT_FALSE(fields.empty());
        const int before = GuideMgrPart2::pChildPro;

        // The hand: to the strip, a rest, the press, the sweep in small steps of a few hundredths of a second each,
        // as a mouse reports them, and the release over the last field.
        std::string script = fmt::format("xdotool mousemove {}; sleep {};", At(strip), rest);
        script += "xdotool mousedown 1; sleep 0.12;";
        Vec2 from = strip;
        for (const Vec2& to : fields) {
            for (int step = 1; step <= 8; ++step) {
                script += fmt::format("xdotool mousemove {}; sleep 0.03;", At(glm::mix(from, to, step / 8.0f)));
            }
            from = to;
        }
        script += "sleep 0.1; xdotool mouseup 1";
        const pid_t hand = Spawn({"sh", "-c", script});
        ASSERT_GT(hand, 0);
        bool pressed = false, cardAtThePress = false, cardCameDuringTheSweep = false, shown = false;
        FramesWhile(hand, [&] {
            const bool down = !Input::Touches().empty(), card = Visible(kCard);
            if (down && !std::exchange(pressed, true)) cardAtThePress = card;
            cardCameDuringTheSweep |= down && card && !shown;
            shown = card;
        });
        ASSERT_TRUE(pressed) << "the press never reached the game";
        EXPECT_FALSE(cardCameDuringTheSweep) << "the card came back while the button was down";
        Wait(1);
        // The sixth field ends the lesson, and its count begins again.
        const bool lessonDone = GuideMgrPart2::pGuideProgress > PART_2_4;
        if (rest < kLessonWaits) {
            EXPECT_FALSE(cardAtThePress) << "the card was back before the player had rested long enough";
            EXPECT_TRUE(lessonDone || GuideMgrPart2::pChildPro > before) << "the sweep worked no field";
        } else {
            EXPECT_TRUE(cardAtThePress) << "the card did not come back after the rest";
        }
        if (lessonDone) break;
    }
}

// The sickle's sweep by the same quick hand: its first move lands on the selected field, and one long move then crosses
// to the farthest ripe field. The stroke works along its way, so the first field and the last are cut however few
// frames saw the finger.
TEST_F(RealMouse, AQuickSickleSweepCutsTheFieldsItPasses) {
    const Vec2 strip = StripBefore("harvest");
    ASSERT_EQ(GuideMgrPart2::pGuideProgress, PART_2_4);
    std::vector<std::pair<Ref<Farmland>, Vec2>> ripe;
    for (const Ref<Farmland>& field :
         BuildingMgr::instance().GetBuildingListByConfigId<Farmland>(BuildingId::Farmland)) {
        if (field->pCropId() != ItemId::Wheat) continue;
        if (const auto point = Target(field->NodeRef()).TakeAim().point) ripe.emplace_back(field, *point);
    }
    ASSERT_GE(ripe.size(), 2u);
    const auto farthest = std::ranges::max_element(
        ripe, {}, [&](const auto& each) { return glm::distance(each.second, ripe.front().second); });
    const Ref<Farmland> first = ripe.front().first, last = farthest->first;
    QuickSweep(strip, {ripe.front().second, farthest->second}, 0.05);
    Wait(0.5f);
    EXPECT_NE(first->pCropId(), ItemId::Wheat) << "the field under the first move";
    EXPECT_NE(last->pCropId(), ItemId::Wheat) << "the field at the end of the long move";
}

// A hand at a frame rate.
struct Sweep {
    const char* name;
    double frameSeconds;
    Hand hand;
    friend void PrintTo(const Sweep& sweep, std::ostream* out) { *out << sweep.name; }
};
const auto kSweepName = [](const auto& info) { return std::string(info.param.name); };

// The sowing lesson's sweep by a quick hand: the seed held 0.1 s, then from field to field in moves 0.06 s apart, the
// field that opened the strip first. Every field is sown, at a smooth frame rate, at a slow one, and at a busy
// machine's, whose frames see two moves at once; and so by a mouse whose every move is a call of its own, quick or
// slow.
class RealMouseSowing : public RealMouse, public ::testing::WithParamInterface<Sweep> {};

TEST_P(RealMouseSowing, AQuickSweepSowsEveryFieldItCrosses) {
    const Vec2 strip = StripBefore("sow");
    ASSERT_EQ(GuideMgrPart1::pGuideProgress, PART_1_4);
    const BuildingMgr& town = BuildingMgr::instance();
    std::vector<Ref<Farmland>> fields;
    std::vector<Vec2> way;
    for (const Ref<Farmland>& field : town.GetBuildingListByConfigId<Farmland>(BuildingId::Farmland)) {
        const auto point = Target(field->NodeRef()).TakeAim().point;
        if (field->pCropId() != 0 || !point) continue;
        const auto at = field->pBuilding() == town.pBuildingSelect() ? 0 : fields.size();
        fields.insert(fields.begin() + at, field);
        way.insert(way.begin() + at, *point);
    }
    ASSERT_EQ(fields.size(), 6u);
    QuickSweep(strip, way, GetParam().frameSeconds, [] {}, GetParam().hand);
    Wait(0.5f);
    for (size_t nth = 0; nth < fields.size(); ++nth) EXPECT_NE(fields[nth]->pCropId(), 0) << "field " << nth;
}

INSTANTIATE_TEST_SUITE_P(Sweeps, RealMouseSowing,
                         ::testing::Values(Sweep{"Frames16ms", 1.0 / 60, {.hold = 0.1}},
                                           Sweep{"Frames50ms", 0.05, {.hold = 0.1}},
                                           Sweep{"BusyFrames125ms", 0.125, {.hold = 0.1}},
                                           Sweep{"QuickCallsFrames16ms", 1.0 / 60, kQuickCalls},
                                           Sweep{"QuickCallsBusyFrames125ms", 0.125, kQuickCalls},
                                           Sweep{"SlowCallsFrames16ms", 1.0 / 60, kSlowCalls}),
                         kSweepName);

// The feed lesson's sweep as a quick hand makes it on a busy machine: the press on the feed, and the way over the three
// hens in a few long moves, so that one frame sees the pointer before a hen and the next already past it; or the first
// move already over the first hen, as the drag begins; or from hen to hen by a mouse whose every move is a call of its
// own. Every hen that the way passes over is fed, once and in the order passed, at a smooth frame rate and at a slow
// one.
enum class FeedWay {
    AlongTheRow,  // up to beside the first hen, then along the row in steps of two hens
    OntoTheFirst,
    HenByHen,
};
struct FeedSweep {
    const char* name;
    double frameSeconds;
    FeedWay way;
    Hand hand = {};
    friend void PrintTo(const FeedSweep& sweep, std::ostream* out) { *out << sweep.name; }
};

class RealMouseFeeding : public RealMouse, public ::testing::WithParamInterface<FeedSweep> {};

TEST_P(RealMouseFeeding, AQuickSweepFeedsEveryHenItPasses) {
    const FeedSweep sweep = GetParam();
    const Vec2 strip = StripBefore("feed");
    ASSERT_EQ(GuideMgrPart1::pGuideProgress, PART_1_9);
    const std::vector<Vec2> hens = HenPlaces();
    const Vec2 pitch = hens[1] - hens[0];
    ASSERT_GT(pitch.x, 0);
    SlotProducer& pen = Pen();
    for (int slot = 0; slot < 3; ++slot) ASSERT_EQ(pen.StateOf(slot), ESlotState::Hungry) << "hen " << slot;

    const Vec2 before = hens[0] - pitch, past = hens[2] + pitch;
    const std::vector<Vec2> way = sweep.way == FeedWay::OntoTheFirst ? std::vector{hens[0], past}
                                  : sweep.way == FeedWay::HenByHen
                                      ? hens
                                      : std::vector{glm::mix(strip, before, 0.5f), before, hens[1], past};
    std::vector<int> order;
    QuickSweep(
        strip, way, sweep.frameSeconds,
        [&] {
            for (int slot = 0; slot < 3; ++slot) {
                if (pen.StateOf(slot) != ESlotState::Hungry && std::ranges::count(order, slot) == 0) {
                    order.push_back(slot);
                }
            }
        },
        sweep.hand);
    Wait(0.5f);
    EXPECT_EQ(order, (std::vector{0, 1, 2})) << "the hens fed, in the order they were fed";
    EXPECT_EQ(GuideMgrPart1::pGuideProgress, PART_1_10) << "the lesson counts three hens fed";
}

// The swipe that collects the eggs, by the same hands: pressed on the first hen, then across the row in steps of two
// hens. The page tests each step's whole way against the stalls, so every egg is taken.
class RealMouseSwipe : public RealMouse, public ::testing::WithParamInterface<Sweep> {};

TEST_P(RealMouseSwipe, AQuickSwipeCollectsEveryEggItPasses) {
    Launch();
    FirstSessionPlay::Play(Game(), {.beforeMove = [](std::string_view move) { return move == "collect"; }});
    ASSERT_EQ(GuideMgrPart1::pGuideProgress, PART_1_11);
    const std::vector<Vec2> hens = HenPlaces();
    const Vec2 pitch = hens[1] - hens[0];
    SlotProducer& pen = Pen();
    for (int slot = 0; slot < 3; ++slot) ASSERT_EQ(pen.StateOf(slot), ESlotState::Ready) << "hen " << slot;
    QuickSweep(hens[0], {hens[1], hens[2] + pitch}, GetParam().frameSeconds, [] {}, GetParam().hand);
    Wait(0.5f);
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(pen.StateOf(slot), ESlotState::Ready) << "hen " << slot;
}

INSTANTIATE_TEST_SUITE_P(Sweeps, RealMouseSwipe,
                         ::testing::Values(Sweep{"Frames50ms", 0.05},
                                           Sweep{"QuickCallsFrames16ms", 1.0 / 60, kQuickCalls},
                                           Sweep{"QuickCallsFrames50ms", 0.05, kQuickCalls}),
                         kSweepName);

INSTANTIATE_TEST_SUITE_P(Sweeps, RealMouseFeeding,
                         ::testing::Values(FeedSweep{"LongStepsSmooth", 1.0 / 60, FeedWay::AlongTheRow},
                                           FeedSweep{"LongStepsSlow", 0.05, FeedWay::AlongTheRow},
                                           FeedSweep{"OntoTheFirstSmooth", 1.0 / 60, FeedWay::OntoTheFirst},
                                           FeedSweep{"OntoTheFirstSlow", 0.05, FeedWay::OntoTheFirst},
                                           FeedSweep{"QuickCallsSmooth", 1.0 / 60, FeedWay::HenByHen, kQuickCalls},
                                           FeedSweep{"QuickCallsSlow", 0.05, FeedWay::HenByHen, kQuickCalls},
                                           FeedSweep{"SlowCallsSmooth", 1.0 / 60, FeedWay::HenByHen, kSlowCalls}),
                         kSweepName);

// Ten seconds without a touch, with the mouse at rest, bring the feed lesson's demonstration back: the strip goes, and
// a stroke then feeds no hen until the demonstration has gone with a tap. That is the lesson's own rule, and it is what
// a script that rests before each stroke meets. The same stroke at once after feeds all three.
TEST_F(RealMouse, AStrokeAfterARestFeedsNoHenUntilTheDemonstrationHasGone) {
    const Vec2 strip = StripBefore("feed");
    const std::vector<Vec2> hens = HenPlaces();
    SlotProducer& pen = Pen();
    const auto fed = [&] {
        return std::ranges::count_if(std::views::iota(0, 3),
                                     [&](int slot) { return pen.StateOf(slot) != ESlotState::Hungry; });
    };
    Wait(11);
    WaitUntilVisible("UIPGuideFeedPlay/ImgBg/TxtNext", 5);
    QuickSweep(strip, hens, 1.0 / 60, [] {}, kQuickCalls);
    Wait(0.5f);
    EXPECT_EQ(fed(), 0);
    // The demonstration goes with a tap, if the stroke's press has not closed it already.
    if (Visible("UIPGuideFeedPlay")) Tap("UIPGuideFeedPlay/ImgBg/TxtNext");

    WaitUntilVisible(kStripEntry, 3);
    Wait(1.5f);
    QuickSweep(strip, hens, 1.0 / 60, [] {}, kQuickCalls);
    Wait(0.5f);
    EXPECT_EQ(fed(), 3);
}

}  // namespace
}  // namespace tamwick
