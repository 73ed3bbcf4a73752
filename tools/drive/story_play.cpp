#include "drive/story_play.h"

#include "drive/driver.h"
#include "drive/game_view.h"
#include "engine/platform/screen.h"
#include "story/script/chapter.h"

namespace tamwick::StoryPlay {

int TapThrough(Driver& driver, const std::function<void(int)>& look) {
    for (int taps = 0;;) {
        driver.WaitUntil(
            "the chapter's next line", [] { return Chapter::AwaitsTap() || !Chapter::IsAnyPlaying(); }, 60);
        if (!Chapter::AwaitsTap()) return taps;
        driver.Frames(2);  // a new mask listens from its second frame
        ++taps;
        if (look) look(taps);
        driver.Tap(Vec2(Screen::Width(), Screen::Height()) / 2.0f);
        driver.WaitUntil("the tap to count", [] { return !Chapter::AwaitsTap(); }, 1);
    }
}

void PlayChapter(Driver& driver, std::string_view number, std::string_view folder) {
    GameView::WaitForTown(driver);
    // A new player's prologue has begun by itself.
    if (Chapter::IsAnyPlaying()) {
        if (number != "1") throw DriveFailure("another chapter is playing; start from a level");
    } else if (!Chapters::Rehearse(number)) {  // also the scenes that the game never plays
        throw DriveFailure("no such chapter");
    }
    if (!folder.empty()) std::filesystem::create_directories(folder);
    TapThrough(driver, [&](int tap) {
        if (!folder.empty()) driver.Shot(std::filesystem::path(folder) / fmt::format("p{}-{:02}.png", number, tap));
    });
}

}  // namespace tamwick::StoryPlay
