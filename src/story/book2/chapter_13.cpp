/*
 * Plays a two-hander at a market stall as one coroutine, from the opening black to the curtain.
 * Calls without co_await, such as Do, Face, GoTo and Camera, only start something, and the Seconds
 * waits after them give it time to finish. Line is awaited, so the talk goes one line at a time.
 * From the second line on, the pose pairs hand the acting over: the new speaker gets a gesture and
 * the last one goes back to idle.
 */
#include "story/script/chapter.h"

namespace tamwick {

// The doctor wants Leo in hot water, so he needs something to swim in. Sebastian has exactly one pair.
class GuidePlotTestMgr_p13 final : public Guide<GuidePlotTestMgr_p13, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p13, "13");

Sequence GuidePlotTestMgr_p13::CorBeginPlay() {
    co_await Open("P13", {.black = false});
    const Actor sebastian = Stage(Cast::SaiBaSiDing, Tile(31, 52)).Face(Tile(31, 52) + Vec3(0, 0, -1));
    BlackIn();
    co_await Seconds{1};
    Props("Plot_Market", 25, 47);
    const Vec3 stall = sebastian.Pos() + Vec3(0, 0, -1);
    Camera(stall, 0.4f);
    co_await Seconds{1};
    BlackOut();
    Camera(stall, 0.3f);
    co_await Seconds{1};
    BarsIn();
    Music("beiZhua");
    co_await Seconds{0.5f};

    // He cries his wares to nobody in particular.
    sebastian.Do("dissatisfied").Say(Words(1));
    co_await Seconds{2};
    const Vec3 lift{0, 0.1f, 0};
    // Both ends of the walk carry the same lift of 0.1, so Leo stays level. He goes from 45 to 51,
    // one short of Sebastian at 52, and the 4 matches the wait below; a longer walk with the same
    // wait would set him idle while still moving.
    const Actor leo = Stage(Cast::Leo, Tile(31, 45) + lift).Face(sebastian).Do("walk").GoTo(Tile(31, 51) + lift, 4);
    co_await Seconds{4};
    leo.Face(leo.Pos() + Vec3(0, 0, 1), 0.5f).Do("idle");
    sebastian.Face(sebastian.Pos() + Vec3(0, 0, -1), 0.7f).Hush();
    co_await Seconds{1};
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};

    co_await Line(sebastian, 4, Happy, 2,
                  {.first = {{sebastian, "laughter"}}, .sound = GameConfig::GetHaHaMan2Sound(), .beforeTap = 1.5f});
    // A full text key in place of a number puts this line between 2 and 3 without shifting the
    // numbers after it.
    co_await Line(leo, 1, Happy, "GuidePlotTestMgr_p13.2.1",
                  {.first = {{leo, "Take"}, {sebastian, "idle"}}, .beforeTap = 1.5f});
    co_await Line(sebastian, 4, Happy, 3, {.first = {{leo, "idle"}, {sebastian, "celebrate"}}});
    co_await Line(
        leo, 1, Sleepy, 4,
        {.first = {{leo, "refuse"}, {sebastian, "idle"}}, .sound = GameConfig::GetHeQianBoySound(), .beforeTap = 1.5f});
    co_await Line(sebastian, 4, Happy, 5,
                  {.first = {{leo, "idle"}, {sebastian, "laughter"}}, .sound = GameConfig::GetHaHaMan2Sound()});
    co_await Line(leo, 1, Sleepy, 6, {.first = {{leo, "refuse"}, {sebastian, "idle"}}, .beforeTap = 1.5f});
    co_await Line(sebastian, 4, Normal, 7, {.first = {{leo, "idle"}, {sebastian, "headache"}}});
    co_await Line(leo, 1, Sleepy, 8, {.first = {{leo, "dissatisfied"}, {sebastian, "idle"}}, .beforeTap = 1.5f});
    co_await Line(
        sebastian, 4, Normal, 9,
        {.first = {{leo, "idle"}, {sebastian, "refuse"}}, .sound = GameConfig::GetHaHaManSound(), .afterTap = 0});
    sebastian.Do("idle");
    co_await Seconds{0.3f};
    co_await Curtain({1, 4});
    co_await Finish();
}

}  // namespace tamwick
