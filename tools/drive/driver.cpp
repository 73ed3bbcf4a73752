#include "drive/driver.h"

#include <fstream>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/net/web_request.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/world/rendering.h"
#include "features/hud/settings/setting_page.h"
#include "net/net_mgr.h"
#include "player/game_data_local_storge.h"
#include "server/local_server.h"
#include "town/camera/camera_resolution_ctrl.h"

namespace tamwick {
namespace {

constexpr int Finger = 0;
constexpr int SecondFinger = 1;

// The calendar goes on from run to run of one data folder, as the real one would.
std::filesystem::path CalendarFile() { return Platform::DataFolder() / "drive-calendar"; }

// Where the last run's clock stood, 0 for a folder that has not run. The calendar is written now and then, the save
// when the game wants: a run cut off between the two, or a copy of the folder taken then, holds a save later than its
// calendar. A real clock never goes back to before the last save, so the next run starts no earlier than that.
// A file that the game will move aside unread, as no save, is not read here either.
double LastRunEnded() {
    double ended = 0;
    std::ifstream(CalendarFile()) >> ended;
    const std::filesystem::path save = Platform::DataFolder() / GameDataLocalStorge::FILE_NAME;
    const auto blob = GameDataLocalStorge::WhyNotASave(save) ? std::nullopt : Files::Read(save);
    const auto head = blob ? SaveCodec::ReadHead(*blob) : std::nullopt;
    if (head && head->playerId != 0) ended = std::max(ended, static_cast<double>(head->timestamp));
    return ended;
}

}  // namespace

Driver::Driver(const DriveOptions& options, const std::function<void()>& prepare) {
    Time::SetSource(&m_Clock);
    Random::Seed(options.seed);
    Platform::SetLocale(options.locale);
    Platform::SetUrlOpener({Forever, [](std::string_view) {}});
    UIPSetting::showsPort = options.launch.server.has_value();

    LaunchOptions launch = options.launch;
    launch.serverSeed = options.seed;
    m_Game = std::make_unique<Application>(launch);
    if (const double lastRunEnded = LastRunEnded(); lastRunEnded > 0)
        m_Clock.ShiftCalendar(lastRunEnded - m_Clock.Unix());
    m_Clock.ShiftCalendar(options.away);
    if (prepare) prepare();
    m_Game->Start();
}

Driver::~Driver() {
    Quit();
    Time::SetSource(nullptr);
}

void Driver::Quit() {
    if (!m_Game) return;
    m_Game->Quit();
    WriteCalendar();
    m_Game.reset();
}

void Driver::Frames(int count) {
    if (!m_Game) throw DriveFailure("the game has quit");
    for (int i = 0; i < count; ++i) {
        m_Clock.Advance(1.0 / m_FrameRate);
        m_Step ? m_Step() : Frame::Step(Frame::Draw::No);
        // The clock stands still until every other thread has caught up.
        WebRequest::WaitForAll();
        GameDataLocalStorge::instance().WaitForWorker();
        NetMgr::instance().Settle(m_Game->Server());
        // A run that is cut off goes on from about where its last save was.
        if (m_Clock.Unix() - m_CalendarWritten > kCalendarEvery) WriteCalendar();
    }
}

void Driver::WriteCalendar() {
    m_CalendarWritten = m_Clock.Unix();
    // Replaced whole, as a save is: a run cut off while writing still finds the last one, and truncating a file in
    // place makes some file systems write it out at once.
    const std::string line = fmt::format("{:.3f}\n", m_CalendarWritten);
    if (const auto error = Files::Replace(CalendarFile(), AsBytes(line))) {
        Log::Warning("The drive's calendar was not written: {}", error.message());
    }
}

int Driver::ToFrames(float seconds) const { return Math::RoundToInt(seconds * static_cast<float>(m_FrameRate)); }

void Driver::Wait(float seconds) { Frames(ToFrames(seconds)); }

void Driver::WaitUntil(std::string_view what, const std::function<bool()>& condition, float atMostSeconds) {
    for (int framesLeft = ToFrames(atMostSeconds); !condition(); --framesLeft) {
        if (framesLeft == 0) throw DriveFailure(fmt::format("waited {} s in vain for {}", atMostSeconds, what));
        Frames(1);
    }
}

void Driver::Skip(double seconds) {
    Platform::PauseChanged().Raise(true);
    m_Clock.Advance(seconds);
    Platform::PauseChanged().Raise(false);
    Frames(2);
}

Vec2 Driver::Reach(const Target& target) {
    // What breathes or bobs never rests, and is taken as it is after this long.
    constexpr float SecondsToRest = 0.75f;
    std::optional<Vec2> before;
    for (int missed = 0, moving = 0;; Frames(1)) {
        const Target::Aim aim = target.TakeAim();
        if (aim.point) {
            const bool resting = before && glm::distance(*before, *aim.point) < 0.2f;
            if (resting || ++moving > ToFrames(SecondsToRest)) return *aim.point;
        } else if (++missed > ToFrames(Patience)) {
            throw DriveFailure(fmt::format("cannot touch \"{}\": {}", target.Name(), aim.obstacle));
        }
        before = aim.point;
    }
}

void Driver::Press(const Target& target) {
    m_Finger = Reach(target);
    m_PressedOn = fmt::format("down at {:.0f}, {:.0f} on {}", m_Finger.x, m_Finger.y, WhatIsAt(m_Finger));
    m_Pressed = NodeAt(m_Finger);
    Input::FeedDown(Finger, m_Finger);
    Frames(2);
}

void Driver::SlideTo(const Target& target, float seconds) {
    const Vec2 from = m_Finger;
    const std::optional<Vec2> free = target.TakeAim().point;
    const Vec2 to = free ? *free : target.Middle();
    const int steps = std::max(ToFrames(seconds), 1);
    for (int step = 1; step <= steps; ++step) {
        m_Finger = Math::Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps));
        Input::FeedMove(Finger, m_Finger);
        Frames(1);
    }
}

void Driver::HandSlideTo(const Target& target, float seconds) {
    // A mouse reports a few times a frame; the game sees where it was last.
    constexpr int kReportsPerFrame = 2;
    const Vec2 from = m_Finger;
    const std::optional<Vec2> free = target.TakeAim().point;
    const Vec2 to = free ? *free : target.Middle();
    const int reports = std::max(ToFrames(seconds), 1) * kReportsPerFrame;
    for (int report = 1; report <= reports; ++report) {
        // The smoothest way from rest to rest: slow, quick, slow.
        const float t = static_cast<float>(report) / static_cast<float>(reports);
        const float share = t * t * t * (10 - 15 * t + 6 * t * t);
        const Vec2 at = glm::round(Math::Lerp(from, to, share));
        if (at != m_Finger) Input::FeedMove(Finger, m_Finger = at);
        if (report % kReportsPerFrame == 0) Frames(1);
    }
}

void Driver::HandDrag(const std::vector<Target>& way, float rest) {
    constexpr float kSecondsPerLeg = 0.5f;
    if (way.size() < 2) throw DriveFailure("a drag needs two places");
    Press(way.front());
    m_Finger = glm::round(m_Finger);
    Wait(rest);
    for (size_t i = 1; i < way.size(); ++i) HandSlideTo(way[i], kSecondsPerLeg);
    Lift();
}

void Driver::Lift() {
    m_LastTouch =
        fmt::format("{}, up at {:.0f}, {:.0f} on {}", m_PressedOn, m_Finger.x, m_Finger.y, WhatIsAt(m_Finger));
    m_SignThatTookTheTouch = SignAt(m_Finger);
    if (m_SignThatTookTheTouch == m_Pressed) m_SignThatTookTheTouch = nullptr;
    Input::FeedUp(Finger, m_Finger);
    Frames(2);
}

void Driver::Tap(const Target& target) { Hold(target, 0); }

void Driver::Hold(const Target& target, float seconds) {
    Press(target);
    Wait(seconds);
    Lift();
}

void Driver::Drag(const std::vector<Target>& way) {
    if (way.size() < 2) throw DriveFailure("a drag needs two places");
    Press(way.front());
    for (size_t i = 1; i < way.size(); ++i) SlideTo(way[i]);
    Lift();
}

void Driver::Pinch(float factor) {
    constexpr int Steps = 20;
    if (!(factor > 0)) throw DriveFailure("a pinch needs a factor above 0");
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    const float widest = middle.x * 0.5f;
    const float from = factor > 1 ? widest / factor : widest;
    const auto feedBoth = [&](auto feed, float reach) {
        feed(Finger, middle - Vec2(reach, 0));
        feed(SecondFinger, middle + Vec2(reach, 0));
        Frames(1);
    };
    feedBoth(Input::FeedDown, from);
    for (int step = 1; step <= Steps; ++step) {
        feedBoth(Input::FeedMove, Math::Lerp(from, from * factor, static_cast<float>(step) / Steps));
    }
    feedBoth(Input::FeedUp, from * factor);
    Frames(1);
}

void Driver::Type(std::string_view text) {
    Input::FeedText(text);
    Frames(2);
}

void Driver::Shot(const std::filesystem::path& file) {
    CameraResolutionCtrl::DrawNextPicture();
    const Pixels picture = Rendering::Capture();
    if (picture.data.empty() || !picture.SavePng(file)) {
        throw DriveFailure(fmt::format("cannot write the picture {}", file.string()));
    }
}

}  // namespace tamwick
