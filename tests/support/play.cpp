#include "support/play.h"

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/platform.h"

namespace tamwick {

namespace {

// In the year 2100: the next guest and the next beast are due long after any test has ended.
constexpr uint64_t kFarFuture = 4102444800;
constexpr int kWheat = 1048;

// Guests and beasts have started, as they have for a player past their levels, but none is in town or due, so that
// neither they nor the guest guide get in the way. A test that wants them edits the save back.
void QuietVisitors(PlayerDataFromLocal& data) {
    data.guestVistorSerialId = 1;
    data.guestVistorLoopCnt = 1;
    data.guestVistorBeginTime = kFarFuture;
    data.guestVistorNPCId = 6;
    data.guestVistorRequestItemId = kWheat;
    data.guestVistorRequestItemNum = 1;
    data.guestVistorRequestTotalPrice = 1;
    data.guestVistorSpecialItemId = 0;
    data.cding = 1;
    data.beastSerialId = 1;
    data.beastRefreshLastTime = kFarFuture;
    data.beasts.clear();
}

}  // namespace

SaveBuilder Play::Town(int level) { return SaveBuilder().AtLevel(level).Edit(QuietVisitors); }

void Play::SetUp() {
    Log::SetConsoleLevel(Log::Level::Error);
    options.launch.dataDir = Platform::DataFolder();
}

void Play::TearDown() {
    if (m_Driver && HasFailure()) {
        fmt::print("Pages at the end: {}\n", fmt::join(CanvasView::Pages(), ", "));
        if (std::getenv("TAMWICK_SHOTS")) Look("failure");
    }
    m_Driver.reset();
}

Driver& Play::Game() {
    if (!m_Driver) throw DriveFailure("the game has not been launched");
    return *m_Driver;
}

void Play::Launch() { m_Driver = std::make_unique<Driver>(options); }

void Play::StartTown() {
    Launch();
    GameView::WaitForTown(Game());
}

void Play::StartTown(const SaveBuilder& save) {
    m_Driver = std::make_unique<Driver>(options, [&] { save.Install(); });
    GameView::WaitForTown(Game());
}

void Play::EarlierRun(const std::function<void()>& run, double away) {
    if (m_Driver) throw DriveFailure("an earlier run must come before the launch");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        EXPECT_NO_THROW(run());
        TearDown();
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        std::fflush(nullptr);
        _exit(HasFailure() ? 1 : 0);
    }
    int status = -1;
    if (waitpid(child, &status, 0) != child || status != 0) throw DriveFailure("the earlier run failed");
    options.away = away;
}

void Play::WaitUntilVisible(const Target& target, float atMostSeconds) {
    WaitUntil(fmt::format("\"{}\" to show", target.Name()), [&] { return Visible(target); }, atMostSeconds);
}

void Play::WaitUntilGone(const Target& target, float atMostSeconds) {
    const auto gone = [&] {
        const Ref<Node> node = target.Find();
        return !node || !node->ActiveInHierarchy();
    };
    WaitUntil(fmt::format("\"{}\" to go", target.Name()), gone, atMostSeconds);
}

std::string Play::Shown(const Target& target, std::string_view path) {
    const Ref<Node> node = target.Find() ? target.Find()->Find(path) : nullptr;
    if (!CanvasView::IsVisible(node)) throw DriveFailure(fmt::format("\"{}/{}\" is not showing", target.Name(), path));
    return CanvasView::TextOf(node);
}

bool Play::Says(std::string_view text) {
    return std::ranges::any_of(CanvasView::Texts(),
                               [&](const std::string& shown) { return shown.find(text) != shown.npos; });
}

void Play::Look(std::string_view name) {
    EXPECT_THAT(CanvasView::SpilledTexts(), testing::IsEmpty()) << "at " << name;
    if (const char* folder = std::getenv("TAMWICK_SHOTS")) {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ranges::replace(test, '/', '-');
        std::filesystem::create_directories(folder);
        Game().Shot(fmt::format("{}/{}-{}.png", folder, test, name));
    }
}

}  // namespace tamwick
