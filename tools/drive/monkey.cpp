#include "drive/monkey.h"

#include <fmt/ranges.h>

#include "drive/canvas_view.h"
#include "drive/driver.h"
#include "drive/first_session.h"
#include "drive/footprint.h"
#include "drive/game_view.h"
#include "drive/soundness.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer_event.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/scenes.h"
#include "engine/world/collider.h"
#include "foundation/game_config.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/town_helpers.h"

namespace tamwick {
namespace {

// Seconds of play between two checks, and what regaining the HUD may take.
constexpr float kBout = 45;
constexpr float kLongestWayOut = 240;
constexpr int kSecondFinger = 1;

constexpr std::string_view kWaysOut[] = {"Close", "Cancel", "BtnBack", "Exit", "Return", "Leave", "BtnNo"};
// The buttons back to the town of a house, a visit, the sea or the fishing island; matched whole, since a train's
// "BtnHomeNow" spends diamonds.
constexpr std::string_view kWayHome = "BtnHome";
constexpr std::string_view kDull[] = {"Setting", "BtnExpLvl", "BtnGem"};
constexpr std::string_view kTexts[] = {"Ash", "  ", "谷仓镇", "{0}%s<b>", "a name far too long for any sign", "\xff\n"};

double Now() { return Time::SinceStartupPrecise(); }

std::vector<Ref<Node>> Controls() {
    std::vector<Ref<Node>> nodes;
    Canvas::Main()->node().Visit(Search::ActiveOnly, [&](const Node& node) {
        if (node.Peek<PointerClickHandler>() || node.Peek<PointerDownHandler>() || node.Peek<DragHandler>()) {
            nodes.emplace_back(const_cast<Node*>(&node));
        }
    });
    return nodes;
}

std::vector<Ref<Node>> WaysOut() {
    std::vector<Ref<Node>> nodes = Controls();
    std::erase_if(nodes, [](const Ref<Node>& node) {
        return node->Name() != kWayHome &&
               std::ranges::none_of(kWaysOut, [&](auto word) { return node->Name().find(word) != std::string::npos; });
    });
    return nodes;
}

// What can be touched in the scenes, on the screen or off it.
std::vector<Ref<Node>> ThingsWhere(bool inView) {
    const Rect screen = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    std::vector<Ref<Node>> nodes;
    if (!Camera::Main()) return nodes;
    for (const Ref<Node>& root : Scenes::Roots()) {
        if (!root->ActiveSelf()) continue;
        for (const Ref<Collider>& collider : root->GetAllInChildren<Collider>()) {
            const Ref<Node> node = collider->NodeRef();
            if (screen.Contains(GameConfig::WorldToScreenPos(node->Position())) == inView) nodes.push_back(node);
        }
    }
    return nodes;
}

std::vector<Ref<Node>> ThingsInView() { return ThingsWhere(true); }

bool IsDull(const std::string& path) {
    return std::ranges::any_of(kDull, [&](auto word) { return path.find(word) != path.npos; });
}

bool InFirstSession() { return PlayerMgr::instance().pIsNewbiePlayer; }

bool HudIsFree() {
    const auto reachable = [](const char* path) { return Target(path).TakeAim().point.has_value(); };
    return !GameConfig::m_IsInHouse && reachable("UIPMainGameMenu/*/BtnSetting") &&
           reachable("UIPMainGameMenu/*/BtnBuildingEntry");
}

}  // namespace

Monkey::Monkey(Driver& driver) : m_Driver(driver), m_Random(Random::Bits()), m_ErrorsBefore(Log::ErrorCount()) {}

std::string Monkey::Play(float seconds) {
    m_Driver.WaitUntil("the town", GameView::InTown, 60);
    std::vector<Footprint> footprints;
    // Counted in frames, since the time away is not play.
    const auto played = [first = Time::FrameCount()] { return static_cast<float>(Time::FrameCount() - first) / 60; };
    do {
        for (const float end = std::min(played() + kBout, seconds); played() < end;) {
            Move();
            if (InFirstSession() && Chance(0.15f)) FollowFirstSession(1);
        }
        Soundness::CheckTown();
        if (InFirstSession() && played() < seconds) continue;
        RegainHud();
        footprints.push_back(Footprint::Measure());
    } while (played() < seconds);

    // Pools fill and pages are kept during the first half.
    const Footprint& halfway = footprints[footprints.size() / 2];
    const std::string growth = footprints.back().Since(halfway);
    if (footprints.back().Outgrows(halfway)) throw DriveFailure(fmt::format("the game grows: {}", growth));
    return fmt::format("{} moves on {} things; {}", m_Moves, m_Touches.size(), growth);
}

void Monkey::Move() {
    static constexpr std::pair<float, void (Monkey::*)()> kMoves[] = {
        {0.54f, &Monkey::Tap},
        {0.06f, &Monkey::TapTwice},
        {0.06f, &Monkey::Hold},
        {0.17f, &Monkey::Drag},
        {0.03f, &Monkey::LookAround},
        {0.02f, &Monkey::Pinch},
        {0.05f, &Monkey::TouchWithTwoFingers},
        {0.02f, &Monkey::Type},
        {0.04f, &Monkey::Rest},
        {0.01f, &Monkey::Leave},
    };
    float draw = Between(0, 1);
    const auto* move = std::begin(kMoves);
    while ((draw -= move->first) > 0 && move + 1 != std::end(kMoves)) ++move;
    (this->*move->second)();
    ++m_Moves;
    // Half of the moves come while the last one's animations still play.
    m_Driver.Wait(Chance(0.5f) ? Between(0, 0.15f) : Between(0.3f, 0.8f));
    CheckNoErrors();
    // Two modes at once are how the HUD gets lost later.
    if (BuildingMgr::instance().pIsBuildingEditorState() && HudIsFree()) {
        throw DriveFailure("the town's buttons show in the editor");
    }
}

void Monkey::Tap() { TapAt(AnySpot()); }

void Monkey::TapTwice() {
    const Spot spot = AnySpot();
    TapAt(spot);
    TapAt(spot);
}

void Monkey::Hold() {
    const Spot spot = AnySpot();
    Log::Info("monkey: hold {}", spot.name);
    m_Driver.Hold(spot.point, Between(0.2f, 2));
}

// With a hold first it lifts a building; over several things it sows, feeds and harvests.
void Monkey::Drag() {
    const Spot from = AnySpot();
    Log::Info("monkey: drag {}", from.name);
    m_Driver.Press(from.point);
    if (Chance(0.2f)) m_Driver.Wait(Between(0.2f, 1.5f));
    do {
        const Spot to = AnySpot();
        Log::Info("monkey:   to {}", to.name);
        m_Driver.SlideTo(to.point, Between(0.03f, 0.4f));
    } while (Chance(0.55f));
    if (Chance(0.03f)) Leave();
    m_Driver.Lift();
}

// As a player who looks around the town: drags it until a thing out of view, of a few the one touched least, comes
// into view, or a few drags have not brought it there.
void Monkey::LookAround() {
    // A new player follows the guide's hand instead.
    std::vector<Ref<Node>> away = InFirstSession() ? std::vector<Ref<Node>>() : ThingsWhere(false);
    if (away.empty()) return Drag();
    std::ranges::shuffle(away, m_Random);
    away.resize(std::min<size_t>(away.size(), 8));
    const Vec2 size(Screen::Size());
    const Vec2 middle = size / 2.0f;
    // Of those touched least, the farthest: the town's edges are where its places are.
    const auto score = [&](const Ref<Node>& it) {
        const auto touched = m_Touches.find(Target(it).Name());
        return std::pair(touched == m_Touches.end() ? 0 : -touched->second,
                         glm::length(GameConfig::WorldToScreenPos(it->Position()) - middle));
    };
    const Ref<Node> goal = *std::ranges::max_element(away, {}, score);
    Log::Info("monkey: look around for {}", Target(goal).Name());
    const float reach = 0.35f * std::min(size.x, size.y);
    // The thing may go while the town moves, or the town with it.
    for (int drag = 0; drag < 6 && goal && goal->ActiveInHierarchy() && Camera::Main(); ++drag) {
        const Vec2 there = GameConfig::WorldToScreenPos(goal->Position());
        if (Rect::FromCorners(Vec2(0), size).Contains(there)) break;
        // The town follows the finger, so the finger moves from the thing towards the middle.
        Vec2 step = middle - there;
        const float length = glm::length(step);
        if (!(length > 1)) break;
        step *= reach / length;
        m_Driver.Press(middle - step);
        m_Driver.SlideTo(middle + step, Between(0.1f, 0.3f));
        m_Driver.Lift();
        m_Driver.Wait(Between(0.2f, 0.5f));
    }
}

void Monkey::TouchWithTwoFingers() {
    const Spot first = AnySpot();
    Log::Info("monkey: press {}", first.name);
    m_Driver.Press(first.point);
    if (Chance(0.4f)) m_Driver.SlideTo(AnySpot().point, 0.1f);
    const Spot second = AnySpot();
    Log::Info("monkey:   and with another finger {}", second.name);
    Input::FeedDown(kSecondFinger, second.point);
    m_Driver.Frames(2);
    Input::FeedUp(kSecondFinger, second.point);
    if (Chance(0.5f)) m_Driver.Wait(Between(0, 0.6f));
    m_Driver.Lift();
}

void Monkey::Pinch() {
    Log::Info("monkey: pinch");
    if (Chance(0.5f)) return m_Driver.Pinch(Between(0.4f, 2));
    const float notches = Between(-4, 4);
    Input::FeedWheel(notches, AnyPoint().point);
}

void Monkey::Type() {
    Log::Info("monkey: type");
    m_Driver.Type(kTexts[m_Random() % std::size(kTexts)]);
    Input::FeedKey(static_cast<Key>(m_Random() % static_cast<int>(Key::Paste)));
}

void Monkey::Rest() { m_Driver.Wait(Between(1, 4)); }

void Monkey::Leave() {
    const float seconds = std::pow(10.0f, Between(1, 4.5f));
    Log::Info("monkey: away for {:.0f} s", seconds);
    m_Driver.Skip(seconds);
}

// As a lost player does: by whatever looks like a way out, and else by trying things.
void Monkey::RegainHud() {
    if (InFirstSession()) FollowFirstSession(INT32_MAX);
    Log::Info("monkey: back to the HUD");
    for (const double end = Now() + kLongestWayOut; !HudIsFree(); m_Driver.Wait(0.7f)) {
        if (Now() > end) throw DriveFailure(fmt::format("the HUD is lost; the pages are {}", CanvasView::Pages()));
        const std::optional<Spot> wayOut = Chance(0.85f) ? SpotAmong(WaysOut()) : std::nullopt;
        TapAt(wayOut ? *wayOut : Chance(0.5f) ? AnySpot() : AnyPoint());
        CheckNoErrors();
    }
}

void Monkey::FollowFirstSession(int moves) {
    const auto stopsAt = [&](std::string_view name) {
        CheckNoErrors();
        if (moves-- == 0) return true;
        Log::Info("monkey: the first session's {}", name);
        return false;
    };
    FirstSessionPlay::Play(m_Driver, {.beforeMove = stopsAt});
}

void Monkey::CheckNoErrors() const {
    if (Log::ErrorCount() > m_ErrorsBefore) throw DriveFailure(fmt::format("an error was logged at move {}", m_Moves));
}

Monkey::Spot Monkey::AnySpot() {
    if (Chance(0.1f)) return AnyPoint();
    std::optional<Spot> spot = Chance(0.55f) ? SpotAmong(ThingsInView()) : std::nullopt;
    if (!spot) spot = SpotAmong(Controls());
    // Left alone, it would spend half its time in the settings.
    if (spot && IsDull(spot->name) && Chance(0.8f)) spot = SpotAmong(WaysOut());
    return spot ? *spot : AnyPoint();
}

Monkey::Spot Monkey::AnyPoint() {
    const Vec2 point = Vec2{Between(0.01f, 0.99f), Between(0.01f, 0.99f)} * Vec2(Screen::Size());
    return {fmt::format("{:.0f}, {:.0f}", point.x, point.y), point};
}

// Of a few that a finger can reach, the one touched least so far.
std::optional<Monkey::Spot> Monkey::SpotAmong(std::vector<Ref<Node>> nodes) {
    constexpr size_t kChoices = 3;
    constexpr size_t kMostTries = 60;
    std::ranges::shuffle(nodes, m_Random);
    nodes.resize(std::min(nodes.size(), kMostTries));
    std::vector<Spot> spots;
    for (const Ref<Node>& node : nodes) {
        if (!CanvasView::IsVisible(node)) continue;
        const Target target(node);
        if (const auto point = target.TakeAim().point) spots.push_back({target.Name(), *point});
        if (spots.size() == kChoices) break;
    }
    if (spots.empty()) return std::nullopt;
    const Spot& spot = *std::ranges::min_element(spots, {}, [&](const Spot& it) { return m_Touches[it.name]; });
    ++m_Touches[spot.name];
    return spot;
}

void Monkey::TapAt(const Spot& spot) {
    Log::Info("monkey: tap {}", spot.name);
    m_Driver.Tap(spot.point);
}

float Monkey::Between(float least, float most) { return std::uniform_real_distribution(least, most)(m_Random); }

}  // namespace tamwick
