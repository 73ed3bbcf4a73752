#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/application.h"
#include "drive/target.h"
#include "engine/base/time.h"

namespace tamwick {

struct DriveOptions {
    LaunchOptions launch;
    uint32_t seed = 1;
    std::string locale = "en_GB";
    // Seconds that have passed since the data folder's last run ended.
    double away = 0;
};

// Plays the real game in this process, offscreen, on a virtual clock, by real pointer events. The same seed and
// commands give the same run. Whatever cannot be done throws a DriveFailure. One per process: managers are singletons.
class Driver {
public:
    // How long a finger waits for its target to come within reach, as a player waits for a page to pop in.
    static constexpr float Patience = 4;

    // `prepare` runs with the data folder in place, before the game starts.
    explicit Driver(const DriveOptions& options, const std::function<void()>& prepare = {});
    ~Driver();

    // As closing the window does.
    void Quit();

    // Takes the place of each frame's undrawn Frame::Step, to time or draw it. Empty puts that back.
    void SetStep(std::function<void()> step) { m_Step = std::move(step); }

    // Sixty at first. Fewer make a long run quicker.
    void SetFrameRate(int framesPerSecond) { m_FrameRate = framesPerSecond; }
    void Frames(int count);
    void Wait(float seconds);
    // `what` names the condition in the failure.
    void WaitUntil(std::string_view what, const std::function<bool()>& condition, float atMostSeconds = 30);
    // The game is in the background meanwhile, so hours pass at once.
    void Skip(double seconds);
    VirtualTime& Clock() { return m_Clock; }

    // Waits until the target can be reached and has come to rest, and gives the point that reaches it.
    Vec2 Reach(const Target& target);
    void Tap(const Target& target);
    void Hold(const Target& target, float seconds);
    // Presses the first, slides over the others and lifts.
    void Drag(const std::vector<Target>& way);
    // As a hand drags with a mouse: the pointer rests `rest` seconds after the press, then sets off slowly and speeds
    // up, in whole pixels, as a mouse reports them.
    void HandDrag(const std::vector<Target>& way, float rest);
    // Above 1 the fingers spread.
    void Pinch(float factor);
    void Type(std::string_view text);

    // The parts of a drag, for looking at the game midway.
    void Press(const Target& target);
    void SlideTo(const Target& target, float seconds = 0.25f);
    // From rest to rest, smoothly, as a hand moves.
    void HandSlideTo(const Target& target, float seconds);
    void Lift();
    // Where the last touch went down and came up, and what it met at either end.
    const std::string& LastTouch() const { return m_LastTouch; }
    // The sign in the town that the last lift met where the press met something else: it came up under the finger, or
    // over it as a beast's does at the height of its pulse, and the touch was its own. None otherwise.
    const Ref<Node>& SignThatTookTheTouch() const { return m_SignThatTookTheTouch; }

    // Draws the present frame into a PNG file.
    void Shot(const std::filesystem::path& file);

private:
    // Seconds of play between writes of the calendar.
    static constexpr double kCalendarEvery = 60;

    int ToFrames(float seconds) const;
    void WriteCalendar();

    VirtualTime m_Clock;
    double m_CalendarWritten = 0;
    int m_FrameRate = 60;
    std::unique_ptr<Application> m_Game;
    std::function<void()> m_Step;
    Vec2 m_Finger{0};
    std::string m_LastTouch, m_PressedOn;
    Ref<Node> m_Pressed, m_SignThatTookTheTouch;
};

}  // namespace tamwick
