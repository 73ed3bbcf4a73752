/*
 * Plays a short outdoor talk between Leo and Charlie, from staging through two narrations to five
 * spoken lines, and then closes the chapter. The set is laid and narrated first; FadeBack then
 * opens the view for the bars and portraits.
 */
#include "story/script/chapter.h"

namespace tamwick {

// The samples are read: the mountain is only turning in its sleep, and Charlie's figures were right to the last place.
class GuidePlotTestMgr_p49 final : public Guide<GuidePlotTestMgr_p49, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p49, "49");

Sequence GuidePlotTestMgr_p49::CorBeginPlay() {
    co_await Open("P49", {.music = "Village"});
    const Actor leo = Stage(Cast::Leo, Tile(27, 35));
    const Actor charlie = Stage(Cast::ChaEr, Tile(27, 36)).Face(leo);
    // Leo can turn only now, as Charlie has to be staged before there is anyone to face.
    leo.Face(charlie);
    Props("Plot_ChaErHome", 26, 34);
    Camera(charlie, 0.4f, 0.1f);
    co_await Seconds{0.5f};
    co_await Narration(1);
    co_await Narration(2, {.afterTap = 1});
    co_await FadeBack();
    Camera(charlie, 0.3f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    // Leo speaks first from slot 4, so Charlie's portrait is put up beforehand in slot 1.
    Listener(charlie, 1, Normal);
    co_await Seconds{0.6f};

    co_await Line(leo, 4, Happy, 3, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}});
    co_await Line(charlie, 1, Normal, 4, {.first = {{charlie, "dissatisfied2"}}, .then = {{charlie, "idle"}}});
    co_await Line(leo, 4, Happy, 5, {.first = {{leo, "applaud"}}, .then = {{leo, "idle"}}});
    co_await Line(charlie, 1, Normal, 6, {.first = {{charlie, "Take"}}, .then = {{charlie, "idle"}}, .afterTap = 0.6f});
    co_await Line(leo, 4, Happy, 7, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}, .afterTap = 0.3f});
    co_await Curtain({1, 4}, 0.1f);
    co_await Finish();
}

}  // namespace tamwick
