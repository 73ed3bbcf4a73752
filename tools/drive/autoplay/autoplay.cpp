/*
 * Plays the game towards a goal and accounts for the time level by level. The public entry points
 * hand a stopping condition to Play, which waits for the town and then sets a Run going round the
 * chores. After each chore and each idle second, Run books elapsed time, orders and coins to the
 * last report, opens a new one when the level has changed, and throws when progress stalls or
 * diamonds are missing. A DriveFailure inside a chore is only counted until that chore fails too
 * often; one thrown by the bookkeeping ends the play.
 */
#include "drive/autoplay/autoplay.h"

#include <functional>

#include "drive/autoplay/chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/ledger.h"
#include "drive/autoplay/town_survey.h"
#include "drive/canvas_view.h"
#include "drive/driver.h"
#include "drive/first_session.h"
#include "drive/game_view.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "player/player_mgr.h"
#include "story/script/chapter.h"

namespace tamwick::Autoplay {
namespace {

constexpr int kBusyFrameRate = 20;
constexpr int kIdleFrameRate = 4;
constexpr int kNormalFrameRate = 60;
// The player is stuck after this long without experience, or when one chore fails this often in a row.
constexpr double kLongestStandstill = 30 * 60;
constexpr int kMostSlipsInARow = 8;

const PlayerMgr& Player() { return PlayerMgr::instance(); }
int OrdersSent() { return Player().GetRecordsValue(ERecordsType::FinishBoatOrderCount); }

// Rounds to whole seconds before splitting, so 59.6 gives 1:00 and not 0:60. Minutes do not roll
// over into hours: 3725 gives 62:05.
std::string Clock(double seconds) {
    const int whole = static_cast<int>(std::lround(seconds));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// Goes round the chores, and keeps the books.
class Run {
public:
    explicit Run(Driver& driver) : m_Driver(driver), m_Hands(driver) {
        Ledger::Open();
        // The listener captures this and writes to the last report, so PlayUntil must push its
        // first report before a chapter is announced, and the destructor must disconnect it.
        m_ChapterWatch = StoryTaskMgr::instance().ChapterWanted.Connect(Forever, [this](const std::string& number) {
            fmt::print(stderr, "level {}: chapter {}, {} into the level\n", Level(), number,
                       Clock(m_Reports.back().played));
            m_Reports.back().chapters.push_back(number);
        });
    }
    // What paid for the levels, also when the player is stuck.
    ~Run() {
        StoryTaskMgr::instance().ChapterWanted.Disconnect(m_ChapterWatch);
        fmt::print(stderr, "{}", Ledger::Table());
        Ledger::Close();
    }

    // The level under way when it is reached is reported only if asked for.
    std::vector<LevelReport> PlayUntil(const std::function<bool()>& reached, bool withTheLastLevel) {
        m_Reports.push_back({.level = Level()});
        // Booking while the first session waits keeps its time in the report and lets the
        // standstill and diamond checks run during it.
        if (Player().pIsNewbiePlayer) FirstSessionPlay::Play(m_Driver, {.whileWaiting = [this] { Book(); }});
        Book();
        while (!reached()) {
            bool busy = false;
            // The |= does not short-circuit, so a busy chore does not cost the later ones their
            // turn. The goal is asked about before each, so none starts once it is reached.
            for (const Chore& chore : AllChores()) busy |= !reached() && Try(chore);
            if (!busy && !reached() && !Try({"sowing spare fields", SowSpareFields})) Idle();
        }
        m_Hands.ReturnToTown();
        Book();
        // The last report belongs to the level just reached: going from level 3 to 5 returns 3 and
        // 4. A goal met from the start can leave an empty list.
        if (!withTheLastLevel) m_Reports.pop_back();
        return m_Reports;
    }

    // Still holds the level under way after a failure, because an exception leaves PlayUntil
    // before the last report is dropped.
    const std::vector<LevelReport>& Reports() const { return m_Reports; }

private:
    // False when there was nothing to do.
    bool Try(const Chore& chore) {
        // Outside the try block, so a DriveFailure on the way back ends the play instead of
        // counting as a slip.
        m_Hands.ReturnToTown();
        m_Doing = chore.name;
        const Ledger::Mark before = Ledger::Begin(chore.name);
        try {
            // Only a turn that did something clears the count; a turn with nothing to do leaves
            // earlier slips standing.
            if (chore.run(m_Hands)) m_SlipsInARow[chore.name] = 0;
        } catch (const Interrupted&) {
            // It comes round again.
        } catch (const DriveFailure& failure) {
            if (!Hands::IsInterrupted()) NoteSlip(chore, failure.what());
        }
        Ledger::Note(chore.name, before);
        // Busy means that the game's clock moved, whatever the chore returned, so a failed chore
        // that took time also puts off idling.
        const bool busy = Book() > 0;
        m_Doing = "waiting";
        if (busy) m_Wait = 0;
        return busy;
    }

    void NoteSlip(const Chore& chore, std::string_view why) {
        fmt::print(stderr, "level {}, {}: {} [{}]; the last touch went {}\n", Level(), chore.name, why,
                   fmt::join(CanvasView::Pages(), " "), m_Driver.LastTouch());
        ++m_Reports.back().slips;
        // Counts first and compares after: eight slips pass and the ninth throws.
        if (++m_SlipsInARow[chore.name] > kMostSlipsInARow) throw DriveFailure(fmt::format("stuck at: {}", chore.name));
    }

    void Idle() {
        m_Driver.SetFrameRate(kIdleFrameRate);
        m_Driver.Wait(1);
        m_Driver.SetFrameRate(kBusyFrameRate);
        // Book may push a new report, which changes the last one and can invalidate references.
        // The index keeps the wait with the level in which it began.
        const size_t present = m_Reports.size() - 1;
        const double waited = Book();
        // Adds up over idle rounds until a chore takes time: three waits of one second make a
        // longest wait of three.
        m_Wait += waited;
        LevelReport& report = m_Reports[present];
        report.idle += waited;
        report.longestWait = std::max(report.longestWait, m_Wait);
    }

    // Enters what has happened since the last time, and gives the seconds that it took.
    double Book() {
        const double now = m_Driver.Clock().Unix();
        const double passed = now - std::exchange(m_Booked, now);
        // All that passed since the last booking goes to the old level, even if the level has
        // risen meanwhile. The reference must not be used after the push below.
        LevelReport& report = m_Reports.back();
        report.played += passed;
        report.orders += OrdersSent() - std::exchange(m_Orders, OrdersSent());
        report.coins = static_cast<int>(Player().pCoin());
        report.task = StoryTaskMgr::instance().pData()->m_TaskId;
        // Compares levels only when booking, so a jump from 6 to 8 between two bookings leaves no
        // report for 7.
        if (Level() != report.level) m_Reports.push_back({.level = Level()});

        const uint32_t spentForGuides = m_Hands.TakeDiamondsSpentForGuides();
        // Diamonds spent for guides are allowed: from 50 down to 48 passes with 2 spent for
        // guides, while 47 throws.
        if (Player().pDiamond() + spentForGuides < std::exchange(m_Diamonds, Player().pDiamond())) {
            throw DriveFailure(fmt::format("spent diamonds at level {}, {} [{}]", Level(), m_Doing,
                                           fmt::join(CanvasView::Pages(), " ")));
        }
        // At the top level the experience bar fills and stops; the story still goes on.
        const StoryTaskUnit& task = *StoryTaskMgr::instance().pData();
        const std::pair story{task.m_TaskId, task.m_NeedItem.m_FinishNum};
        const bool storyMoved = story != std::exchange(m_Story, story);
        // The exchange stands left of the || so that it runs at every booking; after storyMoved it
        // could be skipped and leave m_Exp stale.
        if (Player().pExp() != std::exchange(m_Exp, Player().pExp()) || storyMoved) m_LastGain = now;
        if (now - m_LastGain > kLongestStandstill) throw DriveFailure(fmt::format("stuck at level {}", Level()));
        return passed;
    }

    Driver& m_Driver;
    Hands m_Hands;
    std::vector<LevelReport> m_Reports;
    // These initial values are the baselines for the first booking. Members are initialised in the
    // order of declaration, so m_Driver must stay above this and m_LastGain below.
    double m_Booked = m_Driver.Clock().Unix();
    double m_LastGain = m_Booked;
    double m_Wait = 0;
    uint32_t m_Exp = Player().pExp();
    std::pair<int, int> m_Story;
    uint32_t m_Diamonds = Player().pDiamond();
    int m_Orders = OrdersSent();
    // The keys are views, so the text of a chore's name must outlive the run.
    std::map<std::string_view, int> m_SlipsInARow;
    std::string_view m_Doing = "the first session";
    ListenerId m_ChapterWatch{};
};

// Claimed, with no task after it, and its chapter read.
bool StoryHasEnded() {
    const StoryTaskUnit* task = StoryTaskMgr::instance().pData();
    return task && task->m_State == StoryTaskUnit::Claimed && !Chapter::IsAnyPlaying();
}

std::vector<LevelReport> Play(Driver& driver, const std::function<bool()>& reached, bool withTheLastLevel) {
    driver.WaitUntil("the town", GameView::InTown, 60);
    driver.SetFrameRate(kBusyFrameRate);
    // Made only after the town is there, since its members read the player's state at once, and
    // outside the try block so that the handler can still read its reports.
    Run run(driver);
    std::vector<LevelReport> reports;
    try {
        reports = run.PlayUntil(reached, withTheLastLevel);
    } catch (const DriveFailure&) {
        // The levels played so far tell where it stuck.
        fmt::print("{}", Table(run.Reports()));
        throw;
    }
    driver.SetFrameRate(kNormalFrameRate);
    return reports;
}

}  // namespace

std::vector<LevelReport> PlayTo(Driver& driver, int level) {
    return Play(driver, [level] { return Level() >= level; }, false);
}

std::vector<LevelReport> PlayToStoryEnd(Driver& driver) {
    // The story has fifty chapters, and its last task plays the last.
    constexpr std::string_view kLastChapter = "50";
    // Keeping the last level guarantees at least one report, which back() below relies on.
    std::vector<LevelReport> reports = Play(driver, StoryHasEnded, true);
    const std::vector<std::string>& read = reports.back().chapters;
    if (read.empty() || read.back() != kLastChapter) {
        throw DriveFailure(fmt::format("the story ended with task {} after chapter {}",
                                       StoryTaskMgr::instance().pData()->m_TaskId,
                                       read.empty() ? "none" : read.back()));
    }
    // Nothing more is offered: the task button has gone, and stays gone a while later.
    driver.Wait(5);
    if (const Ref<Node> button = Target(OnHud("BtnPlotTask")).Find(); button && button->ActiveInHierarchy()) {
        throw DriveFailure(
            fmt::format("the story offers more after task {}", StoryTaskMgr::instance().pData()->m_TaskId));
    }
    return reports;
}

std::string Table(const std::vector<LevelReport>& reports) {
    std::string table =
        "| level | minutes | in all | idle | longest wait | orders | coins | task | slips |\n"
        "|---|---|---|---|---|---|---|---|---|\n";
    double total = 0;
    for (const LevelReport& report : reports) {
        total += report.played;
        // Idle is a share of the level's own time, while the third column runs on: levels of 90
        // and 150 seconds show 1:30 and then 4:00 in all.
        table += fmt::format("| {} | {} | {} | {:.0f}% | {} | {} | {} | {} | {} |\n", report.level,
                             Clock(report.played), Clock(total), 100 * report.idle / report.played,
                             Clock(report.longestWait), report.orders, report.coins, report.task, report.slips);
    }
    return table;
}

}  // namespace tamwick::Autoplay
