#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "drive/canvas_view.h"
#include "drive/driver.h"
#include "drive/game_view.h"
#include "drive/save_builder.h"
#include "foundation/game_text.h"
#include "support/languages.h"
#include "support/logged.h"

namespace tamwick {

// The fixture of play tests, which do what a player does and check what a player would see:
//     TEST_F(Play, ClosingTheBarn) {
//         StartTown(Town(5).With(ItemId::Wheat, 7));
//         Tap(BuildingOf(BuildingId::Barn));
//         Tap("UIPBarn/ImageBG/BtnClose");
//         WaitUntilGone("UIPBarn");
//     }
// A touch waits a moment for its target to come within reach; if it does not, the test ends there.
class Play : public testing::Test {
protected:
    // A save past the first session, at a level, where no guest or beast is in town or due.
    static SaveBuilder Town(int level);

    // Starts the game on the test's data folder as it is, without waiting.
    void Launch();
    // Launches and waits until the town is entered: as the data folder has it, or from the given save.
    void StartTown();
    void StartTown(const SaveBuilder& save);
    // Plays `run` in a process of its own and quits, so that what follows is a restart on the same data folder,
    // `away` seconds later. Call it before launching; what `run` sets in variables is lost.
    void EarlierRun(const std::function<void()>& run, double away = 0);

    Driver& Game();
    void Wait(float seconds) { Game().Wait(seconds); }
    void Skip(double seconds) { Game().Skip(seconds); }
    void Tap(const Target& target) { Game().Tap(target); }
    void Hold(const Target& target, float seconds) { Game().Hold(target, seconds); }
    void Drag(const std::vector<Target>& way) { Game().Drag(way); }
    void WaitUntil(std::string_view what, const std::function<bool()>& condition, float atMostSeconds = 30) {
        Game().WaitUntil(what, condition, atMostSeconds);
    }
    void WaitUntilVisible(const Target& target, float atMostSeconds = 10);
    void WaitUntilGone(const Target& target, float atMostSeconds = 10);

    static bool Visible(const Target& target) { return CanvasView::IsVisible(target.Find()); }
    // The text that a visible node, or the node at `path` below it, shows.
    static std::string Shown(const Target& target, std::string_view path = {});
    // Whether any visible text contains this.
    static bool Says(std::string_view text);
    // Whether any visible text holds the text of this key in the player's language, with these in its places: what
    // a test checks in every language that the pictures are taken in.
    template <class... Args>
    static bool SaysText(std::string_view key, const Args&... args) {
        return SaysWords(GameConfig::GetString(key, args...), key);
    }
    // A duration as the game writes it in the player's language: "5 h 59 m".
    static std::string Lasting(float seconds);
    // A guide's line that goes on at a tap: waits until a talk says `words` and the guide's mask waits for the tap,
    // takes a picture and taps the middle of the screen.
    void ReadAndTap(std::string_view words, std::string_view picture, float atMostSeconds = 30);
    // The same for the guide's line of this text key, which must have words.
    void ReadLineAndTap(std::string_view key, std::string_view picture);
    // Waits until a talk says the guide's line of this text key, and a moment more while its arrow settles, then taps
    // the middle of what `where` finds by then.
    void TapWhenSaid(std::string_view key, const std::function<Target()>& where);

    // Fails unless the node lies wholly inside the window, give or take a pixel.
    static void ExpectOnScreen(const Target& target);
    // Runs a frame and calls `look` at the moment it is drawn. What it finds is what the player sees; between frames,
    // where the checks look and a tap lands, a piece moved after the draw stands elsewhere.
    void AtTheDraw(const std::function<void()>& look);

    // Fails on any visible text that does not fit its box. With TAMWICK_SHOTS set to a folder, also saves a picture.
    void Look(std::string_view name);

    // The window opens at `window`'s size, in a player's locale of `language`: for the tests of each language and
    // shape.
    void OpenIn(const Language& language, Vec2i window) {
        options.launch.size = window;
        options.locale = language.locale;
    }
    // A box of the window in words, for a failure's message.
    static std::string Where(const Rect& box) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", box.x, box.y, box.width, box.height);
    }

    void SetUp() override;
    void TearDown() override;

    DriveOptions options;

private:
    static bool SaysWords(std::string_view words, std::string_view key);

    std::unique_ptr<Driver> m_Driver;
};

}  // namespace tamwick
