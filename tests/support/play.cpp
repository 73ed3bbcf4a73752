#include "support/play.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/frame.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "foundation/game_config.h"
#include "foundation/string_helper.h"
#include "foundation/time_helper.h"
#include "player/player_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {

namespace {

// In the year 2100: the next guest and the next beast are due long after any test has ended.
constexpr uint64_t kFarFuture = 4102444800;
constexpr int kWheat = 1048;

// Guests and beasts have started, as they have for a player past their levels, but none is in town or due, so that
// neither they nor the guest guide get in the way. A test that wants them edits the save back.
void QuietVisitors(PlayerDataFromLocal& data) {
    PutGuest(data, {.comes = kFarFuture, .npc = 6, .itemId = kWheat, .itemNum = 1, .price = 1});
    data.cding = 1;
    data.beastSerialId = 1;
    data.beastRefreshLastTime = kFarFuture;
    data.beasts.clear();
}

// A run of play tests for pictures may choose the window and the language of every test: TAMWICK_WINDOW=1024x768,
// TAMWICK_LANGUAGE=en, zh-Hans or zh-Hant. A test that sets its own window or locale, or gives its save a language,
// keeps it.
std::optional<Vec2i> ChosenWindow() {
    const char* chosen = std::getenv("TAMWICK_WINDOW");
    Vec2i size;
    if (!chosen || std::sscanf(chosen, "%dx%d", &size.x, &size.y) != 2 || size.x <= 0 || size.y <= 0)
        return std::nullopt;
    return size;
}

struct ChosenLanguage {
    ELangType language;
    const char* locale;
};

std::optional<ChosenLanguage> LanguageChosen() {
    const char* chosen = std::getenv("TAMWICK_LANGUAGE");
    if (!chosen) return std::nullopt;
    const std::string_view name(chosen);
    if (name == "en") return ChosenLanguage{ELangType::ENG, "en_GB"};
    if (name == "zh-Hans") return ChosenLanguage{ELangType::CHS, "zh_CN"};
    if (name == "zh-Hant") return ChosenLanguage{ELangType::ZHT, "zh_TW"};
    return std::nullopt;
}

}  // namespace

SaveBuilder Play::Town(int level) { return SaveBuilder().AtLevel(level).Edit(QuietVisitors); }

void Play::SetUp() {
    Log::SetConsoleLevel(Log::Level::Error);
    options.launch.dataDir = Platform::DataFolder();
    if (const auto size = ChosenWindow()) options.launch.size = *size;
    if (const auto chosen = LanguageChosen()) options.locale = chosen->locale;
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
    SaveBuilder chosen = save;
    const auto language = LanguageChosen();
    if (language && !save.ChoosesLanguage()) chosen.InLanguage(language->language);
    m_Driver = std::make_unique<Driver>(options, [&] { chosen.Install(); });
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

bool Play::SaysWords(std::string_view words, std::string_view key) {
    // Spaces at either end of a line are not seen, and may be laid out differently.
    const std::string_view seen = StringHelper::Trim(words);
    EXPECT_FALSE(seen.empty()) << key << " has no words";
    return !seen.empty() && Says(seen);
}

std::string Play::Lasting(float seconds) {
    return TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage());
}

void Play::ReadAndTap(std::string_view words, std::string_view picture, float atMostSeconds) {
    WaitUntil(
        words, [&] { return Says(words) && UISystem::pUIMask() && UISystem::pUIMask()->AwaitsTap(); }, atMostSeconds);
    Wait(0.7f);  // her figure and bubble have popped in whole, and the layout check sees them
    Look(picture);
    Tap(Vec2(Screen::Size()) / 2.0f);
}

void Play::ReadLineAndTap(std::string_view key, std::string_view picture) {
    const std::string words = GameConfig::GetString(key);
    ASSERT_FALSE(words.empty()) << key;
    ReadAndTap(words, picture, 20);
}

void Play::TapWhenSaid(std::string_view key, const std::function<Target()>& where) {
    const std::string words = GameConfig::GetString(key);
    ASSERT_FALSE(words.empty()) << key;
    WaitUntil(key, [&] { return Says(words); }, 20);
    Wait(0.8f);
    Tap(Target(where().Middle()));
}

void Play::ExpectOnScreen(const Target& target) {
    const Ref<Node> node = target.Find();
    ASSERT_TRUE(node) << target.Name();
    const Rect box = Canvases::ScreenRect(node);
    const Vec2 screen(Screen::Size());
    EXPECT_TRUE(box.x >= -1 && box.y >= -1 && box.Max().x <= screen.x + 1 && box.Max().y <= screen.y + 1)
        << target.Name() << " spills: " << box.x << "," << box.y << " to " << box.Max().x << "," << box.Max().y;
}

void Play::AtTheDraw(const std::function<void()>& look) {
    Frame::WatchTheDraw(look);
    struct Unwatch {
        ~Unwatch() { Frame::WatchTheDraw({}); }
    } unwatch;
    Game().Frames(1);
}

void Play::Look(std::string_view name) {
    EXPECT_THAT(CanvasView::SpilledTexts(), testing::IsEmpty()) << "at " << name;
    // A guide's talk finds room that leaves the pages readable.
    EXPECT_THAT(CanvasView::GuideTalkOverWords(), testing::IsEmpty()) << "at " << name;
    const char* folder = std::getenv("TAMWICK_SHOTS");
    if (!folder) return;
    const testing::TestInfo& info = *testing::UnitTest::GetInstance()->current_test_info();
    std::string test = fmt::format("{}.{}", info.test_suite_name(), info.name());
    std::ranges::replace(test, '/', '-');
    std::filesystem::create_directories(folder);
    const std::string file = fmt::format("{}-{}.png", test, name);
    Game().Shot(fmt::format("{}/{}", folder, file));
    // One line a picture: the pages in it, and what its layout check found. Tests run side by side append to it, a
    // line in one write each.
    std::vector<std::string> faults = CanvasView::LayoutFaults();
    for (auto found : {CanvasView::GuideOverlaps(), CanvasView::GuideTalkOverWords(), CanvasView::OverlayFaults()})
        faults.insert(faults.end(), found.begin(), found.end());
    std::string line = fmt::format("{}\t{}\t{}\n", file, fmt::join(CanvasView::Pages(), " "), fmt::join(faults, "; "));
    if (FILE* looks = std::fopen(fmt::format("{}/looks.tsv", folder).c_str(), "a")) {
        std::fwrite(line.data(), 1, line.size(), looks);
        std::fclose(looks);
    }
}

}  // namespace tamwick
