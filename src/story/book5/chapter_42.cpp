/*
 * Plays a talk between two actors outdoors, opening with two narrated keys and one line from Leo
 * alone before Wilson is staged. Keys run from 1 to 11, with Leo in slot 1 and Wilson in slot 4.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Outside Charlie's cottage, old Mr Wilson tells Leo about the false alarm that cost Charlie his good name.
class GuidePlotTestMgr_p42 final : public Guide<GuidePlotTestMgr_p42, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p42, "42");

Sequence GuidePlotTestMgr_p42::CorBeginPlay() {
    co_await Open("P42", {.music = "beiZhua"});
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Do("dissatisfied2");
    leo.Face(leo.Pos() + Vec3(0, 0, 1));
    Props("Plot_ChaErHome", 26, 34);
    Camera(leo, 0.4f, 0.1f);
    co_await Seconds{0.5f};
    co_await Narration(1);
    co_await Narration(2, {.afterTap = 1});
    co_await FadeBack();
    Camera(leo, 0.3f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};

    co_await Line(leo, 1, Sleepy, 3, {.sound = GameConfig::GetHeQianBoySound(), .afterTap = 0});
    // Wilson starts seven tiles from Leo along z, at 29 against 36, and is staged after key 3 so
    // that Leo says it alone.
    const Actor wilson = Stage(Cast::WeiErSen, Tile(27, 29)).Face(leo).Do("walk");
    leo.Face(wilson, 1);
    co_await Seconds{0.5f};
    co_await Line(wilson, 4, Normal, 4, {.first = {{leo, "idle"}}, .afterTap = 0});
    // The goal is 1.5 short of Leo on the side Wilson comes from, so he stops in front of him. The
    // walk of 3 is not awaited; the equal wait below keeps "idle" from cutting it short.
    wilson.GoTo(leo.Pos() + Vec3(0, 0, -1.5f), 3);
    co_await Seconds{3};
    wilson.Do("idle");
    // From here on a speaker's pose is undone by the same line's .then, so these lines can be
    // changed one at a time without leaving a pose behind.
    co_await Line(leo, 1, Normal, 5, {.first = {{leo, "bai"}}, .then = {{leo, "idle"}}});
    co_await Line(wilson, 4, Normal, 6, {.first = {{wilson, "Take"}}, .then = {{wilson, "idle"}}});
    co_await Line(leo, 1, Normal, 7, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}});
    co_await Line(
        wilson, 4, Normal, 8,
        {.first = {{wilson, "dissatisfied2"}}, .then = {{wilson, "idle"}}, .sound = GameConfig::GetTanQiManSound()});
    co_await Line(leo, 1, Normal, 9, {.first = {{leo, "dissatisfied"}}, .then = {{leo, "idle"}}});
    co_await Line(wilson, 4, Normal, 10, {.first = {{wilson, "Take"}}, .then = {{wilson, "idle"}}});
    co_await Line(leo, 1, Happy, 11, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}, .afterTap = 0.3f});
    co_await Curtain({1, 4}, 0.1f);
    co_await Finish();
}

}  // namespace tamwick
