/*
 * Runs a drive script: a line is cut at its first space into a command's name and the text after
 * it, the name is looked up in one table, and the entry's function acts on the Driver with that
 * text wrapped in Arguments. Numbers are checked when a command reads them, so a missing one
 * throws instead of reaching the game. A throw ends its own line, is told on stderr and turns the
 * final result false, while the same Driver, in whatever state it was left, takes the next line.
 */
#include "drive/commands.h"

#include <charconv>

#include "drive/autoplay/autoplay.h"
#include "drive/canvas_view.h"
#include "drive/driver.h"
#include "drive/first_session.h"
#include "drive/game_view.h"
#include "drive/monkey.h"
#include "drive/soundness.h"
#include "drive/story_play.h"
#include "engine/base/time.h"
#include "engine/platform/screen.h"
#include "engine/scene/scenes.h"
#include "engine/scene/settings.h"
#include "engine/world/camera.h"
#include "features/social/visit/visit_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"

namespace tamwick {
namespace {

// What follows a command's name on its line.
class Arguments {
public:
    // The text is parsed as numbers at once, but a failed parse is only remembered: a path or a
    // folder is no list of numbers, and that matters only once a command asks for a Number.
    explicit Arguments(std::string_view text) : m_Text(text) { m_Numeric = ParseSetting(text, m_Numbers); }

    const std::string& Text() const { return m_Text; }
    // At least one number must have come out, so PointOrPath does not ask an empty list for a
    // point.
    bool IsNumeric() const { return m_Numeric && !m_Numbers.empty(); }
    size_t Count() const { return m_Numbers.size(); }

    // Throws for text that is not numeric, for too few numbers and for infinity or NaN. Commands
    // read their numbers before they call the driver, so "hold 100 200", which lacks its seconds,
    // fails before the finger goes down.
    float Number(size_t index) const {
        if (!m_Numeric || index >= m_Numbers.size() || !std::isfinite(m_Numbers[index])) {
            throw DriveFailure("a number is missing");
        }
        return m_Numbers[index];
    }
    // Commands count window pixels from the top left.
    Target Point(size_t index) const {
        // The engine's y grows upwards, so it is flipped here: in a window 720 high, "100 20"
        // becomes the point 100, 700.
        return Vec2(Number(index), static_cast<float>(Screen::Height()) - Number(index + 1));
    }
    // A lone number counts as numeric too, so "tap 7" fails for want of a y and is not looked up
    // as a path.
    Target PointOrPath() const { return IsNumeric() ? Point(0) : Target(m_Text); }

private:
    std::string m_Text;
    std::vector<float> m_Numbers;
    bool m_Numeric;
};

void Drag(Driver& driver, const Arguments& args) {
    std::vector<Target> way;
    // Takes the numbers in pairs. An odd count throws at the last one, which has no y, before
    // anything is pressed; fewer than two points are refused by Driver::Drag.
    for (size_t i = 0; i < args.Count(); i += 2) way.push_back(args.Point(i));
    driver.Drag(way);
}

// For a script that plays the same session in the game's own window with a real mouse, at the same times.
void PrintFirstSessionMoves(Driver& driver, const Arguments& args) {
    driver.WaitUntil("the town", GameView::InTown, 60);
    // The printed times count from here, not from the start of the process.
    const double entered = Time::SinceStartupPrecise();
    bool lastMade = false;
    // Serves as the `instead` hook, yet returns false, so that Play still makes the move after it
    // is printed. The hook before a move comes earlier than this one, so a LAST of "sow" prints
    // and makes the first "sow", and Play returns when the next move is due.
    const auto print = [&](std::string_view name, const std::vector<Target>& way) {
        std::string line = fmt::format("{:.2f} {}", Time::SinceStartupPrecise() - entered, name);
        for (const Target& target : way) {
            // A place that cannot be touched just now, such as a later stop of a drag, is given by
            // its middle, the same choice as the driver's own slide makes.
            const Vec2 point = target.TakeAim().point.value_or(target.Middle());
            line += fmt::format(" {} {}", Math::RoundToInt(point.x), Screen::Height() - Math::RoundToInt(point.y));
        }
        fmt::print("{}\n", line);
        // Output to a pipe is buffered in blocks; without the flush a script reading along would
        // get the line long after the move.
        std::fflush(stdout);
        lastMade = name == args.Text();
        return false;
    };
    FirstSessionPlay::Play(driver, {.beforeMove = [&](std::string_view) { return lastMade; }, .instead = print});
}

void PrintTree(Driver&, const Arguments& args) {
    const std::string tree = CanvasView::Tree();
    for (const std::string_view line : SplitSetting(tree, "\n")) {
        // A plain comparison of the line's beginning, not a path lookup: "UIPGuide" would let
        // through both UIPGuidePart1 and UIPGuideNPC.
        if (line.starts_with(args.Text())) fmt::print("{}\n", line);
    }
}

// What a separate server sends comes in the real time of its own process, while the drive's frames run as fast as
// they can: a fixed wait may end before an answer has come, so a page that an answer opens is waited for.
void Until(Driver& driver, const Arguments& args) {
    const Target target(args.Text());
    driver.WaitUntil(
        args.Text(),
        [&] {
            // Looked up again at each check, since the page may be created only while waiting.
            // Being active is enough: the node may still be covered or off the screen.
            const Ref<Node> node = target.Find();
            return node && node->ActiveInHierarchy();
        },
        60);
}

// Centres the town's camera on a thing of the town, at the zoom it has.
// "building ID" names a building of the own town, "visited ID" one of a visited town, by their ids in the save;
// "place TAG" one of the island's fixed places, such as TrainStation.
Ref<Node> Lookout(const std::string& text) {
    // Six is the length of "place " with its space, so "place TrainStation" looks for the tag
    // TrainStation.
    if (text.starts_with("place ")) return Scenes::FindWithTag(text.substr(6));
    uint32_t id = 0;
    for (const std::string_view kind : {"building ", "visited "}) {
        if (!text.starts_with(kind)) continue;
        // Reads the digits right after the prefix, so "building 12" gives 12. Without digits there
        // the id stays 0.
        std::from_chars(text.data() + kind.size(), text.data() + text.size(), id);
        if (kind == "visited ") {
            // A building that is not found gives a null node, which Look and Pan turn into a
            // failure.
            const VisitOtherBuildingDataAndGO* built = VisitMgr::instance().GetVisitBuildingData(id);
            return built ? built->m_GOBuilding : nullptr;
        }
        const Ref<Building> building = BuildingMgr::instance().GetBuildingById(id);
        return building ? building->NodeRef() : nullptr;
    }
    return Target(text).Find();
}

void Look(Driver& driver, const Arguments& args) {
    const Ref<Node> node = Lookout(args.Text());
    if (!node) throw DriveFailure("there is no such node");
    CameraCtrl& camera = CameraCtrl::instance();
    // The camera aims at the ground: at the point where its view line through the thing meets it.
    Vec3 aim = node->Position();
    const Vec3 view = camera.pCamera() ? camera.pCamera()->NodeRef()->Forward() : Vec3(0, -1, 0);
    // Follows the view line down to height 0. For a thing 3 up and a view of (0, -0.6, 0.8) the
    // factor is 5, which moves the aim by (0, -3, 4). A level or rising view never meets the
    // ground ahead, and a level one would divide by zero, so the aim then stays on the thing.
    if (view.y < 0) aim += view * (aim.y / -view.y);
    camera.MoveTo(aim, ECamMoveMethod::Linear, camera.GetCurrZoomFactor(), 0);
    // Lets some frames pass at the new place before the next command looks for its target.
    driver.Wait(0.1f);
}

// Brings the same things into view as a player does: by dragging the town, a stretch at a time.
void Pan(Driver& driver, const Arguments& args) {
    const Ref<Node> node = Lookout(args.Text());
    if (!node) throw DriveFailure("there is no such node");
    GameView::PanTo(driver, Target(node));
}

void PlayChapter(Driver& driver, const Arguments& args) {
    const std::string& text = args.Text();
    const size_t space = text.find(' ');
    // Only the first space divides, so "5_1 my shots" is chapter 5_1 and the folder "my shots".
    // The chapter stays text, as 5_1 is no number.
    StoryPlay::PlayChapter(driver, text.substr(0, space), space == text.npos ? "" : text.substr(space + 1));
}

void AutoplayCommand(Driver& driver, const Arguments& args) {
    // Anything but "story" must begin with a number, or Number throws before play starts. The
    // table is printed at the end, so a run that throws midway prints none.
    const auto reports =
        args.Text() == "story" ? Autoplay::PlayToStoryEnd(driver) : Autoplay::PlayTo(driver, args.Number(0));
    fmt::print("{}", Autoplay::Table(reports));
}

struct Command {
    std::string_view name;
    std::string_view usage;
    // A plain function pointer, so a lambda in the table cannot capture anything; what it needs
    // comes through its two parameters.
    void (*run)(Driver&, const Arguments&);
};

// A name must hold no space, since a line is cut at its first one, and must be unique, since the
// search stops at the first match. The order here is the order of the help.
const Command Commands[] = {
    {"wait", "SECONDS", [](Driver& d, const Arguments& a) { d.Wait(a.Number(0)); }},
    {"skip", "SECONDS, which pass at once as in the background",
     [](Driver& d, const Arguments& a) { d.Skip(a.Number(0)); }},
    {"until", "NODE-PATH: waits until it shows, at most a minute of the game's time", Until},
    {"town", "waits until the town is entered", [](Driver& d, const Arguments&) { GameView::WaitForTown(d); }},
    {"tap", "NODE-PATH, or X Y in pixels from the top left",
     [](Driver& d, const Arguments& a) { d.Tap(a.PointOrPath()); }},
    {"hold", "X Y SECONDS", [](Driver& d, const Arguments& a) { d.Hold(a.Point(0), a.Number(2)); }},
    {"drag", "X Y X Y ...", Drag},
    {"press", "NODE-PATH or X Y: starts a drag", [](Driver& d, const Arguments& a) { d.Press(a.PointOrPath()); }},
    {"slide", "NODE-PATH or X Y: goes on with it", [](Driver& d, const Arguments& a) { d.SlideTo(a.PointOrPath()); }},
    {"lift", "ends it", [](Driver& d, const Arguments&) { d.Lift(); }},
    {"pinch", "FACTOR; above 1 zooms in", [](Driver& d, const Arguments& a) { d.Pinch(a.Number(0)); }},
    {"look", "NODE-PATH, building ID, visited ID or place TAG: the town's camera centres on it", Look},
    {"pan", "NODE-PATH, building ID, visited ID or place TAG: drags the town until it is near the middle", Pan},
    {"type", "TEXT", [](Driver& d, const Arguments& a) { d.Type(a.Text()); }},
    {"first-session", "[FOLDER]: plays it from an empty data folder, with a picture of each step",
     [](Driver& d, const Arguments& a) { FirstSessionPlay::PlayWithPictures(d, a.Text()); }},
    {"first-session-moves",
     "[LAST]: plays it from an empty data folder, up to the move of that name, and prints each move as it is "
     "made: the seconds since the town was entered, its name, and the pixels from the top left that it touches",
     PrintFirstSessionMoves},
    {"chapter", "N [FOLDER]: plays a chapter, such as 5 or 5_1, with a picture of each line", PlayChapter},
    {"autoplay",
     "LEVEL, or story: plays on to that level, or to the story's end, without diamonds, and prints the time "
     "that each level took",
     AutoplayCommand},
    {"monkey", "SECONDS of random play, which stops at the first fault",
     [](Driver& d, const Arguments& a) { fmt::print("{}\n", Monkey(d).Play(a.Number(0))); }},
    {"reloaded", "after town: checks that the game holds what its save did",
     [](Driver&, const Arguments&) { Soundness::CheckReloaded(); }},
    {"calendar", "SECONDS by which to set the date forward, or back",
     [](Driver& d, const Arguments& a) { d.Clock().ShiftCalendar(a.Number(0)); }},
    {"shot", "FILE.png", [](Driver& d, const Arguments& a) { d.Shot(a.Text()); }},
    {"tree", "[PATH]: the visible nodes with rectangle and text", PrintTree},
    {"state", "one line of JSON", [](Driver&, const Arguments&) { fmt::print("{}\n", GameView::StateJson()); }},
};

void RunCommand(Driver& driver, std::string_view line) {
    const size_t space = line.find(' ');
    // The match is exact: capitals count, and a line that begins with a space has an empty name
    // and fails.
    const auto* command = std::ranges::find(Commands, line.substr(0, space), &Command::name);
    if (command == std::end(Commands)) throw DriveFailure("no such command");
    command->run(driver, Arguments(space == line.npos ? "" : line.substr(space + 1)));
}

}  // namespace

bool RunCommands(Driver& driver, std::istream& input) {
    bool allSucceeded = true;
    for (std::string line; std::getline(input, line);) {
        // A script with CR LF line ends leaves a \r on each line, which would otherwise become
        // part of a path or file name. Lines that start with # are skipped as remarks.
        const auto trimmed = SplitSetting(line, "\r");
        if (trimmed.empty() || trimmed.front().starts_with('#')) continue;
        try {
            RunCommand(driver, trimmed.front());
        } catch (const std::exception& failure) {
            // Catches any standard exception, not just a DriveFailure, so a file error in one
            // command does not end the script either. Nothing is undone: a finger pressed by an
            // earlier line stays down.
            fmt::print(stderr, "failed: {}: {}\n", trimmed.front(), failure.what());
            allSucceeded = false;
        }
        // Whoever reads the output through a pipe gets all of one command's lines before the next
        // command starts.
        std::fflush(stdout);
    }
    return allSucceeded;
}

std::string CommandHelp() {
    std::string help = "Commands, one a line on standard input; its end quits the game:\n";
    // Built from the table that runs the commands, so a new entry appears here without further
    // work.
    for (const Command& command : Commands) help += fmt::format("  {:<14}{}\n", command.name, command.usage);
    return help;
}

}  // namespace tamwick
