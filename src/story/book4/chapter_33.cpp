/*
 * Plays three stretches of talk at the spring, parted by black screens with narration: Leo's
 * arrival, the questions put to Daniel, and what the others make of it once he has gone. Text
 * numbers run on through all three. Before many of the lines a figure is turned towards the person
 * it is dealing with, so the order of turns follows the order of speakers. The black screens are
 * also where Leo is set in place and Daniel is taken away.
 */
#include "story/script/chapter.h"

namespace tamwick {

// The morning after: Daniel is oddly tired and oddly muddy, and has an answer for everything.
class GuidePlotTestMgr_p33 final : public Guide<GuidePlotTestMgr_p33, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p33, "33");

Sequence GuidePlotTestMgr_p33::CorBeginPlay() {
    co_await Open("P33", {.music = "zhuangB"});
    const Actor leo = Stage(Cast::Leo, Tile(59, 62)).Face(Tile(59, 62) + Vec3(0, 0, -1));
    const Actor mira = Stage(Cast::MeiLa, Tile(59, 67)).Face(leo.Pos() + Vec3(0, 0, -1));
    const Actor pansy = Stage(Cast::PanXi, Tile(59, 68)).Face(mira);
    // Replaces the facing given at staging, since Pansy had not been staged yet when Mira was put
    // down.
    mira.Face(pansy);
    const Actor daniel = Stage(Cast::DanNiEr, Tile(61, 68)).Face(pansy);
    Props("Plot_WenQuan", 55, 64);
    const Vec3 group = pansy.Pos() + Vec3(0, 0, -1);
    Camera(group, 0.7f);
    co_await Seconds{1};
    BlackOut();
    // Three seconds of running against waits of 1 + 2. He then turns and idles, and his words stay
    // up for half a second more.
    leo.Say(Words(1)).Do("run").GoTo(Tile(60, 66), 3);
    Camera(group, 0.5f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{2};
    leo.Face(group, 0.5f).Do("idle");
    co_await Seconds{0.5f};
    leo.Hush();
    co_await Seconds{1};
    Listener(mira, 2, Normal);
    Listener(daniel, 3, Normal);
    Listener(pansy, 1, Normal);
    co_await Seconds{0.5f};
    co_await Line(leo, 4, Normal, 2, {.first = {{leo, "bai"}}, .then = {{leo, "idle"}}, .afterTap = 0});
    BlackIn();
    co_await Seconds{1};
    // Sets him on the very tile his run was aimed at, so the talk starts from an exact place, and
    // then turns him from the group's point to Pansy herself.
    leo->Show(Tile(60, 66));
    leo.Face(pansy);
    co_await Narration(3);
    co_await Narration(4);
    BlackOut();
    co_await Seconds{1};
    co_await Seconds{0.5f};

    // The half-second turn is not awaited, so it overlaps the start of the line below. The later
    // turns before a line work the same way.
    mira.Face(leo, 0.5f);
    co_await Line(mira, 2, Normal, 5, {.first = {{mira, "Take"}}, .then = {{mira, "idle"}}, .bubble = LeftBubble});
    daniel.Face(mira, 0.5f);
    co_await Line(daniel, 3, Normal, 6, {.first = {{daniel, "Take"}}, .then = {{daniel, "idle"}}});
    // Everybody but Daniel, who stays turned to Mira until Leo has spoken.
    for (const Actor& each : {leo, pansy, mira}) each.Face(daniel, 0.5f);
    co_await Line(leo, 4, Normal, 7, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}, .bubbleText = "？"});
    daniel.Face(leo, 0.5f);
    co_await Line(daniel, 3, Normal, 8, {.first = {{daniel, "dissatisfied"}}, .then = {{daniel, "idle"}}});
    co_await Line(leo, 4, Normal, 9, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}, .bubbleText = "？"});
    // There is no .then here: this line leaves him in the pose, and he is hidden under the black
    // that follows.
    co_await Line(daniel, 3, Normal, 10, {.first = {{daniel, "dissatisfied2"}}, .afterTap = 0.3f});
    ClearPortraits({2, 1, 3, 4});
    BlackIn();
    co_await Seconds{1};

    daniel->Hide(0.5f);
    co_await Narration(11);
    co_await Narration(12, {.afterTap = 1});
    BlackOut();
    co_await Seconds{1};

    Music("beiZhua");
    // Slot 3 was Daniel's and is not used again. Mira fills slot 2 with the first line.
    Listener(pansy, 1, Normal);
    Listener(leo, 4, Normal);
    mira.Face(leo, 0.5f);
    co_await Line(mira, 2, Normal, 13, {.first = {{mira, "Take"}}, .then = {{mira, "idle"}}});
    leo.Face(mira, 0.5f);
    co_await Line(leo, 4, Normal, 14, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}, .afterTap = 0});
    pansy.Face(leo, 0.5f);
    co_await Line(pansy, 1, Normal, 15,
                  {.first = {{pansy, "dissatisfied"}}, .then = {{pansy, "idle"}}, .bubble = LeftBubble, .afterTap = 0});
    mira.Face(pansy, 0.5f);
    co_await Line(mira, 2, Sleepy, 16, {.first = {{mira, "headache"}}, .then = {{mira, "idle"}}, .afterTap = 0});
    pansy.Face(mira, 0.5f);
    co_await Line(pansy, 1, Normal, 17,
                  {.first = {{pansy, "inspire"}}, .then = {{pansy, "idle"}}, .bubble = LeftBubble});
    leo.Face(pansy, 0.5f);
    co_await Line(leo, 4, Normal, 18, {.first = {{leo, "Take"}}, .afterTap = 0.3f});
    ClearPortraits({2, 1, 4});
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{1};
    co_await Finish({.newMask = false});
}

}  // namespace tamwick
