// The first session by a real mouse: the game in this process, its input coming from an X display through the same
// translation as the game's own window, and the mouse moved by xdotool in another process, with the gaps that a hand
// and the system put between its events. Frames run in step with the wall clock, so that the lesson's wait for a rest
// sees those gaps as they are.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "drive/first_session.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "features/production/plants/farmland.h"
#include "guide_state/tutorial.h"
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
    }
    void TearDown() override {
        if (m_Window) SDL_DestroyWindow(m_Window);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Play::TearDown();
    }

    // Frames in step with the wall clock, the window's mouse fed in before each, until `hand` has ended; `each`
    // looks at every frame.
    void FramesWhile(pid_t hand, const std::function<void()>& each) {
        using Clock = std::chrono::steady_clock;
        constexpr int kRate = 60;
        Game().SetFrameRate(kRate);
        constexpr auto kFrame = std::chrono::microseconds(1'000'000 / kRate);
        int status = 0;
        for (auto due = Clock::now(); waitpid(hand, &status, WNOHANG) == 0;) {
            Vec2i points;
            SDL_GetWindowSize(m_Window, &points.x, &points.y);
            for (SDL_Event event; SDL_PollEvent(&event);) {
                if (event.type >= SDL_MOUSEMOTION && event.type <= SDL_MOUSEWHEEL) Window::FeedMouse(event, points);
            }
            Game().Frames(1);
            each();
            due = std::max(due + kFrame, Clock::now() - kFrame);
            std::this_thread::sleep_until(due);
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
    }

    // Window pixels from the top left, as xdotool counts them.
    std::string At(Vec2 screen) const {
        return fmt::format("{} {}", Math::RoundToInt(screen.x), Math::RoundToInt(float(Screen::Size().y) - screen.y));
    }

    SDL_Window* m_Window = nullptr;

private:
    XDisplay m_Display;
};

// The sickle's sweep, pressed on the strip after the player has let the mouse rest there nearly as long as the
// lesson waits before it shows its card again, or a little longer than that: the press is the player at work, and the
// card does not come back under the held button; the sweep works the fields it passes.
TEST_F(RealMouse, TheHarvestCardNeverComesBackDuringTheSicklesSweep) {
    Launch();
    FirstSessionPlay::Play(Game(), {.beforeMove = [](std::string_view move) { return move == "harvest"; }});
    ASSERT_EQ(GuideMgrPart2::pGuideProgress, PART_2_4);
    for (const float rest : {9.8f, 10.05f, 10.2f}) {
        SCOPED_TRACE(fmt::format("a rest of {} s", rest));
        FirstSessionPlay::Play(Game(), {.beforeMove = [](std::string_view move) { return move == "harvest"; }});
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
        bool cardDuringTheSweep = false;
        FramesWhile(hand, [&] { cardDuringTheSweep |= !Input::Touches().empty() && Visible(kCard); });
        EXPECT_FALSE(cardDuringTheSweep) << "the card came back while the button was down";
        Wait(1);
        // The sixth field ends the lesson, and its count begins again.
        if (GuideMgrPart2::pGuideProgress != PART_2_4) break;
        EXPECT_GT(GuideMgrPart2::pChildPro, before) << "the sweep worked no field";
        if (Visible(kCard)) {
            Tap(Vec2(Screen::Size()) / 2.0f);
            WaitUntilGone(kCard);
        }
    }
}

}  // namespace
}  // namespace tamwick
