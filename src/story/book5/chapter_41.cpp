/*
 * Plays a short moment at home and then a talk at the spring, moving Leo and changing the props
 * while the screen is black. The two speakers' poses are passed along from line to line, so the
 * order of the lines matters.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Mira has noticed that Charlie goes quiet whenever the mountain is mentioned, and asks Leo to find out why.
class GuidePlotTestMgr_p41 final : public Guide<GuidePlotTestMgr_p41, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p41, "41");

Sequence GuidePlotTestMgr_p41::CorBeginPlay() {
    co_await Open("P41");
    const Actor leo = LeoAtHome("laughter");
    Camera(leo, 0.5f, 0.1f);
    co_await Seconds{0.5f};
    BlackOut();
    co_await Seconds{1};
    Camera(leo, 0.3f);
    co_await Seconds{1};
    co_await Line(leo, 1, Happy, 1, {.then = {{leo, "idle"}}, .afterTap = 0});
    ClearPortraits({1});
    BarsOut();
    Music("Village");
    BlackIn();
    co_await Seconds{1};

    // Leo is moved before Mira is staged, because she is turned to face him and needs his new
    // position.
    leo->Show(Tile(60, 68));
    const Actor mira = Stage(Cast::MeiLa, Tile(60, 69)).Face(leo);
    leo.Face(mira);
    co_await Seconds{0.5f};
    RemoveProps();
    Props("Plot_WenQuan", 55, 64);
    Camera(mira, 0.4f, 0.1f);
    co_await Seconds{0.5f};
    BlackOut();
    co_await Seconds{1};
    Camera(mira, 0.2f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    Listener(leo, 4, Happy);
    Pose({{leo, "idle"}, {mira, "applaud"}});
    co_await Seconds{0.6f};

    co_await Line(mira, 1, Happy, 2, {.sound = GameConfig::GetSmileGirlSound(), .bubble = LeftBubble});
    // The .first list poses the speaker and also puts the other one back to idle: here Mira drops
    // the "applaud" she was given before key 2. With no .then in this talk, a line taken out would
    // leave the previous speaker in his or her pose.
    co_await Line(leo, 4, Normal, 3, {.first = {{leo, "dissatisfied"}, {mira, "idle"}}});
    co_await Line(mira, 1, Sleepy, 4, {.first = {{leo, "idle"}, {mira, "Take"}}, .bubble = LeftBubble});
    co_await Line(leo, 4, Sleepy, 5,
                  {.first = {{leo, "dissatisfied"}, {mira, "idle"}}, .sound = GameConfig::GetHeQianBoySound()});
    co_await Line(mira, 1, Sleepy, 6, {.first = {{leo, "idle"}, {mira, "Take"}}, .bubble = LeftBubble});
    co_await Line(leo, 4, Normal, 7, {.first = {{leo, "dissatisfied"}, {mira, "idle"}}, .afterTap = 0.3f});
    co_await Curtain({1, 4});
    // With no .then on key 7, Leo is still in "dissatisfied" when the curtain closes and Finish
    // runs.
    co_await Finish({.settles = 1});
}

}  // namespace tamwick
