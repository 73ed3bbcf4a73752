/*
 * Plays a talk between two people that two more join at a run. The first half is broken by a black
 * screen with narration, across which the speakers keep their places. The second half hangs on
 * timing, because the runs are started and not awaited, and the waits decide when a new leg is
 * given and when a runner stops. After that all four portrait slots are in use.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Leo and Mira put their clues together, and Pansy and Hayley come running with two more.
class GuidePlotTestMgr_p34 final : public Guide<GuidePlotTestMgr_p34, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p34, "34");

Sequence GuidePlotTestMgr_p34::CorBeginPlay() {
    co_await Open("P34", {.music = "beiZhua"});
    const Actor leo = Stage(Cast::Leo, Tile(59, 68));
    const Actor mira = Stage(Cast::MeiLa, Tile(59, 66));
    const Actor pansy = Stage(Cast::PanXi, Tile(50, 67) + Vec3(0, 0, 0.7f)).Face(Tile(50, 67) + Vec3(1, 0, 0));
    // Hayley starts two tiles behind Pansy on the same row and comes in after her.
    const Actor hayley = Stage(Cast::HaiYa, Tile(48, 67) + Vec3(0, 0, 0.7f)).Face(Tile(48, 67) + Vec3(1, 0, 0));
    leo.Face(mira);
    mira.Face(mira.Pos() + Vec3(0, 0, 1));
    RemoveProps();
    Props("Plot_WenQuan", 55, 64);
    Camera(Tile(59, 68), 0.3f, 0.5f);
    co_await Seconds{1};
    BlackOut();
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.5f};
    Listener(leo, 2, Normal);
    // Her gesture starts half a second ahead of her line, whose .then ends it.
    mira.Do("Take");
    co_await Seconds{0.5f};

    co_await Line(mira, 3, Cry, 1, {.then = {{mira, "idle"}}, .beforeTap = 1.5f});
    // With no .then, the pose is left standing through the black and the narration, until the
    // .then of his next line sets him to idle.
    co_await Line(leo, 2, Normal, 2, {.first = {{leo, "dissatisfied"}}, .afterTap = 0});
    BlackIn();
    co_await Seconds{1};
    leo.Face(mira);
    Music("juliusuo");
    co_await Narration(3);
    co_await Narration(4, {.afterTap = 0});
    BlackOut();
    co_await Seconds{1};
    co_await Seconds{0.5f};
    co_await Line(leo, 2, Normal, 5, {.then = {{leo, "idle"}}});
    co_await Line(mira, 3, Happy, 6, {.first = {{mira, "Take"}}, .then = {{mira, "idle"}}, .beforeTap = 1.5f});
    co_await Line(leo, 2, Normal, 7, {.afterTap = 0.3f});

    // Two more detectives, at a run. Each leg is given as the last one is due to end.
    ClearPortraits({2, 3});
    leo.Do("idle");
    Music("beiZhua");
    // Pansy has one leg of 3 s; Hayley has one of 2.5 s and then another of 1 s. Counted from
    // here, Hayley's second leg is given at 2.5 s, Pansy idles at 2.5 + 0.5 = 3 s, and Hayley
    // idles at 3.5 s, when her second leg is due to end.
    pansy.Do("run").GoTo(Tile(58, 67) + Vec3(0, 0.1f, 0.7f), 3);
    hayley.Do("run").GoTo(Tile(56, 67) + Vec3(0, 0.1f, 0.7f), 2.5f);
    co_await Seconds{2.5f};
    hayley.GoTo(Tile(58, 66) + Vec3(0, 0.1f, 0.7f), 1);
    co_await Seconds{0.5f};
    pansy.Do("idle");
    leo.Face(pansy, 0.5f);
    mira.Face(pansy, 0.5f);
    pansy.Face(leo, 0.5f);
    co_await Seconds{0.5f};
    hayley.Do("idle").Face(leo, 0.5f);
    co_await Seconds{0.5f};

    co_await Line(pansy, 1, Happy, 8,
                  {.first = {{pansy, "inspire"}},
                   .then = {{pansy, "idle"}},
                   .sound = GameConfig::GetHaHaGirlSound(),
                   .bubble = LeftBubble});
    co_await Line(hayley, 4, Normal, 9, {.first = {{hayley, "dissatisfied"}}, .then = {{hayley, "idle"}}});
    co_await Line(leo, 2, Normal, 10, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}});
    co_await Line(hayley, 4, Happy, 11,
                  {.first = {{hayley, "Cheer"}}, .then = {{hayley, "idle"}}, .sound = GameConfig::GetSmileGirlSound()});
    co_await Line(pansy, 1, Happy, 12,
                  {.first = {{pansy, "laughter"}}, .sound = GameConfig::GetHaHaGirlSound(), .bubble = LeftBubble});
    co_await Line(leo, 2, Normal, 13, {.first = {{leo, "applaud"}}, .afterTap = 0.3f});
    ClearPortraits({1, 2, 3, 4});
    co_await Seconds{0.1f};
    BarsOut();
    co_await Seconds{1};
    co_await Finish();
}

}  // namespace tamwick
