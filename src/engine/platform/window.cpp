#include "engine/platform/window.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/assets/resources.h"
#include "engine/frame.h"
#include "engine/gfx/packed.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"

namespace tamwick {
namespace {

constexpr Vec2i SmallestSize{640, 400};
// What a title bar and frame take beyond the window's own size.
constexpr int FrameAllowance = 48;

// Without a display SDL falls back on drivers that show nothing, which only suits someone who asked for them.
bool HasDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

std::optional<Key> ToKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_v: return key.mod & KMOD_CTRL ? std::optional(Key::Paste) : std::nullopt;
        default: return std::nullopt;
    }
}

void HandleFinger(const SDL_Event& event) {
    // A touch pad reports fingers too, but moves the mouse.
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const int finger = Input::MouseFinger + 1 + static_cast<int>(event.tfinger.fingerId & 63);
    const Vec2 position = Vec2(event.tfinger.x, 1 - event.tfinger.y) * Vec2(Screen::Size());
    switch (event.type) {
        case SDL_FINGERDOWN: return Input::FeedDown(finger, position);
        case SDL_FINGERUP: return Input::FeedUp(finger, position);
        default: return Input::FeedMove(finger, position);
    }
}

// A window made taller than the display, or pushed past its edge by a change of size, would show only part of the
// canvas: it is shrunk to its shape's largest size that fits, and moved back in.
void KeepOnDisplay(SDL_Window* window) {
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    Vec2i size, position;
    SDL_GetWindowSize(window, &size.x, &size.y);
    SDL_GetWindowPosition(window, &position.x, &position.y);

    const Vec2i first(usable.x + left, usable.y + top);
    const Vec2i room = Vec2i(usable.w - left - right, usable.h - top - bottom);
    const Vec2i fitted = Window::FitOnDisplay(size, room);
    const Vec2i moved = glm::max(first, glm::min(position, first + room - fitted));
    if (fitted != size) SDL_SetWindowSize(window, fitted.x, fitted.y);
    if (moved != position) SDL_SetWindowPosition(window, moved.x, moved.y);
}

void MeasureScreen(SDL_Window* window) {
    Vec2i size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    Screen::SetSize(size);
}

}  // namespace

Window::Window(const std::string& title, Vec2i size) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL also turns SIGINT and SIGTERM into its quit event, and keeps the screen awake.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !HasDisplay()) {
        SDL_Quit();
        throw StartFailure("Tamwick needs a graphical display, and found none.");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // What is drawn with depth goes to buffers of its own (see Rendering), so the window's would be memory for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);

    // A window taller or wider than the display would hang over its edges, and the canvas with it.
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = FitOnDisplay(size, {usable.w, usable.h - FrameAllowance});
    }
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_Window) m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw StartFailure(fmt::format("Tamwick needs OpenGL ES 3.0, which this display does not offer ({}).", reason));
    }
    SDL_GL_SetSwapInterval(1);
    SDL_SetWindowMinimumSize(m_Window, SmallestSize.x, SmallestSize.y);
    SDL_StopTextInput();
    MeasureScreen(m_Window);
    m_Events = EventPump(m_Window);
}

Window::~Window() {
    SDL_GL_DeleteContext(m_Context);
    SDL_DestroyWindow(m_Window);
    SDL_Quit();
}

Vec2i Window::FitOnDisplay(Vec2i wanted, Vec2i room) {
    if (wanted.x <= 0 || wanted.y <= 0 || room.x <= 0 || room.y <= 0) return wanted;
    const float scale = std::min({1.0f, float(room.x) / float(wanted.x), float(room.y) / float(wanted.y)});
    const Vec2i fitted(std::lround(float(wanted.x) * scale), std::lround(float(wanted.y) * scale));
    return glm::max(fitted, glm::min(wanted, SmallestSize));
}

namespace {

// A display's server under load now and then closes a new connection before it is set up, and the box is then not
// shown at all, while a moment later it is. So a box that fails is tried again for a little while.
void ShowTheBox(const std::string& line) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::seconds(2);
    while (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tamwick", line.c_str(), nullptr) != 0) {
        if (Clock::now() >= until) {
            fmt::print(stderr, "The display did not take the box that says so.\n");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The signals by which a player ends a game from outside it: a terminal's Ctrl-C or its closing, a task list's "end".
constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The process group of the box while it is up, which the game's end by a signal takes down first.
volatile std::sig_atomic_t BoxGroup = 0;

void EndWithTheBox(int signal) {
    if (BoxGroup > 0) kill(-BoxGroup, SIGKILL);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// In the box's own process, which the game's end sends SIGTERM: that ends the process that the display's library draws
// the box in as well.
void EndTheWholeGroup(int /*signal*/) { kill(0, SIGKILL); }

}  // namespace

// The display's library draws the box in a process of its own, which it starts and waits for. Ended by a signal
// while it waited, the game left that process behind, and the box stayed up after the game, and after the one that
// held the data folder, until its button was pressed. So the box is shown from a process of the game's own that
// leads a group of its own: a signal that ends the game ends that group first, and the group goes by itself when the
// game has gone in any other way, a kill that no handler sees among them.
void Window::ShowStartFailure(const std::string& line) {
    // Where there is no display at all, there is nothing to show.
    const auto named = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return;
    const pid_t game = getpid();
    std::fflush(nullptr);
    const pid_t box = fork();
    if (box < 0) return ShowTheBox(line);
    if (box == 0) {
        setpgid(0, 0);
        std::signal(SIGTERM, EndTheWholeGroup);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != game) _exit(1);
        ShowTheBox(line);
        std::fflush(nullptr);
        _exit(0);
    }
    setpgid(box, box);
    BoxGroup = box;
    struct sigaction ending{}, before[std::size(EndingSignals)];
    ending.sa_handler = EndWithTheBox;
    sigemptyset(&ending.sa_mask);
    // A signal that the game was started to ignore, as a game started with nohup ignores the terminal's closing, it
    // goes on ignoring.
    for (size_t each = 0; each < std::size(EndingSignals); ++each) {
        sigaction(EndingSignals[each], &ending, &before[each]);
        if (before[each].sa_handler == SIG_IGN) sigaction(EndingSignals[each], &before[each], nullptr);
    }
    while (waitpid(box, nullptr, 0) < 0 && errno == EINTR) {
    }
    for (size_t each = 0; each < std::size(EndingSignals); ++each) {
        sigaction(EndingSignals[each], &before[each], nullptr);
    }
    BoxGroup = 0;
}

void Window::SetIcon(std::string_view texture) {
    const auto packed = Resources::Find("texture", texture);
    auto pixels = packed ? Packed::ReadTexture(*packed) : std::nullopt;
    if (!pixels) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels->data.data(), pixels->width, pixels->height, 32,
                                                           pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(m_Window, icon);
    SDL_FreeSurface(icon);
}

void Window::Run(const std::function<void()>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    for (Clock::time_point due = Clock::now(); !Platform::QuitRequested();) {
        m_Events.Pump();
        const bool minimised = m_Events.Minimised();
        Frame::Step(minimised ? Frame::Draw::No : Frame::Draw::Yes);
        if (!minimised) SDL_GL_SwapWindow(m_Window);
        if (afterFrame) afterFrame();

        // Glides and hold-repeat count frames, so a fast display must not speed them up.
        due = std::max(due + std::chrono::nanoseconds(1'000'000'000 / Platform::TargetFrameRate()), Clock::now());
        std::this_thread::sleep_until(due);
    }
}

void EventPump::Pump() {
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Platform::RequestQuit();
        case SDL_WINDOWEVENT: return HandleWindow(event);
        case SDL_APP_WILLENTERBACKGROUND: return SetMinimised(true);
        case SDL_APP_DIDENTERFOREGROUND: return SetMinimised(false);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: {
            Vec2i points;
            SDL_GetWindowSize(m_Window, &points.x, &points.y);
            return Window::FeedMouse(event, points);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return HandleFinger(event);
        case SDL_TEXTINPUT: return Input::FeedText(event.text.text);
        case SDL_TEXTEDITING: return Input::FeedComposition(event.edit.text);
        case SDL_KEYDOWN:
            if (const auto key = ToKey(event.key.keysym)) Input::FeedKey(*key);
            return;
    }
}

void EventPump::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: KeepOnDisplay(m_Window); return MeasureScreen(m_Window);
        case SDL_WINDOWEVENT_MINIMIZED: return SetMinimised(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return SetMinimised(false);
    }
}

void Window::FeedMouse(const SDL_Event& event, Vec2i points) {
    // On a dense display the window's points are not its pixels.
    const auto toScreen = [points](int x, int y) {
        return Vec2(x, points.y - y) * Vec2(Screen::Size()) / Vec2(glm::max(points, Vec2i(1)));
    };
    if (event.type == SDL_MOUSEWHEEL) {
        Input::FeedWheel(event.wheel.preciseY, toScreen(event.wheel.mouseX, event.wheel.mouseY));
    } else if (event.type == SDL_MOUSEMOTION) {
        const Vec2 at = toScreen(event.motion.x, event.motion.y);
        event.motion.state& SDL_BUTTON_LMASK ? Input::FeedMove(Input::MouseFinger, at) : Input::FeedHover(at);
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        const auto feed = event.type == SDL_MOUSEBUTTONDOWN ? Input::FeedDown : Input::FeedUp;
        feed(Input::MouseFinger, toScreen(event.button.x, event.button.y));
    }
}

void EventPump::SetMinimised(bool minimised) {
    if (std::exchange(m_Minimised, minimised) == minimised) return;
    if (minimised) Input::FeedCancelAll();
    Platform::PauseChanged().Raise(minimised);
}

}  // namespace tamwick
