#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/base/math.h"

struct SDL_Window;
union SDL_Event;

namespace tamwick {

// Why the game cannot start, as one sentence for the player.
class StartFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's events for one window, turned into input, pause and quit. The game's window takes them before each
// frame; a test that moves a real mouse over a window of its own takes them the same way.
class EventPump {
public:
    explicit EventPump(SDL_Window* window) : m_Window(window) {}

    // Everything that has come since the last call, in the order it came.
    void Pump();
    bool Minimised() const { return m_Minimised; }

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    void SetMinimised(bool minimised);

    SDL_Window* m_Window;
    bool m_Minimised = false;
};

// The game's window with its OpenGL ES context.
class Window {
public:
    // Throws StartFailure.
    Window(const std::string& title, Vec2i size);
    Window(const Window&) = delete;
    ~Window();

    // The size of a window that shows all of `wanted` on a display with `room` free: the same shape, smaller if it must
    // be, but never under the smallest size that the game allows.
    static Vec2i FitOnDisplay(Vec2i wanted, Vec2i room);

    // Says why the game cannot start in a box over the desktop, for a player who started it from a menu and has no
    // terminal to read, and returns once it is closed. Nothing shows where there is no display, and a display that
    // does not take the box is tried again for two seconds. Needs no window.
    static void ShowStartFailure(const std::string& line);

    // Turns an event of the mouse over a window `points` in size into input, as the game's own window does: a held
    // button is one touch, a move without one is the pointer at work, the wheel a pinch.
    static void FeedMouse(const SDL_Event& event, Vec2i points);

    void SetIcon(std::string_view texture);
    // Runs frames until the game is asked to quit. `afterFrame`, if given, follows each one.
    void Run(const std::function<void()>& afterFrame = {});

private:
    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    EventPump m_Events{nullptr};
};

}  // namespace tamwick
