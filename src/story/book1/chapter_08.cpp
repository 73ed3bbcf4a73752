/*
 * Plays an arrival and an interview beside the train set. Two actors wait, a third runs up and
 * talks with one of them, and after two narrations in the dark only that pair is left for the last
 * texts. Bubbles put up with Say and the microphone taken with Hold stay until the script removes
 * them, so their Hush and Destroy calls belong to the sequence as much as the lines do.
 */
#include "story/script/chapter.h"

namespace tamwick {

// A reporter comes about the railway, and turns out to be Leo's classmate Hayley.
class GuidePlotTestMgr_p8 final : public Guide<GuidePlotTestMgr_p8, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p8, "8");

Sequence GuidePlotTestMgr_p8::CorBeginPlay() {
    co_await Open("P8");
    const Actor tom = Stage(Cast::DuoMa, Tile(20, 24));
    const Actor leo = Stage(Cast::Leo, Tile(20, 25)).Face(tom, 0.5f);
    tom.Face(leo);
    Props("Plot_Train", 17, 21);
    Camera(leo, 0.5f);
    co_await Seconds{1};
    // BlackOut takes the black away and BlackIn brings it on. It is not awaited, so the camera
    // move below runs while the picture appears.
    BlackOut();
    Camera(leo, 0.3f);
    co_await Seconds{2};
    BarsIn();
    co_await Seconds{1};
    co_await Seconds{0.5f};
    co_await Line(tom, 4, Happy, 1, {.first = {{tom, "dissatisfied"}}, .afterTap = 0});
    ClearPortraits({});

    const Actor hayley = Stage(Cast::HaiYa, Tile(27, 25)).Face(leo, 0.5f);
    Music("happy");
    co_await Seconds{0.5f};
    Sound(GameConfig::GetWaOhGirlSound());
    co_await Line(hayley, 4, Happy, 2, {.first = {{tom, "idle"}}, .bubble = {}, .afterTap = 0});
    HidePortraits({2, 4});
    // These two bubbles stay up through the whole run and are hushed by hand when it ends.
    tom.Say("？");
    leo.Say("？", LeftBubble);
    BarsOut();
    co_await Seconds{0.5f};
    // Five tiles in 1.8 seconds, with the animation sped up to match. The walk that follows covers
    // one tile in 1 second and sets the speed back to 1.
    hayley.Do("run").AnimSpeed(1.6f).GoTo(Tile(22, 25), 1.8f);
    co_await Seconds{1.8f};
    tom.Hush();
    leo.Hush();
    hayley->StopMove();  // the run may end a frame after the wait, and a move given to a moving actor is dropped
    hayley.Do("walk").AnimSpeed(1).GoTo(Tile(21, 25), 1);
    co_await Seconds{1};
    hayley.Do("idle");
    tom.Face(hayley, 0.5f);
    leo.Face(hayley, 0.5f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.5f};
    Listener(leo, 1, Happy);
    Listener(hayley, 4, Happy);
    co_await Seconds{0.5f};

    Sound(GameConfig::GetHelloGirlSound());
    co_await Line(hayley, 4, Happy, 3, {.first = {{hayley, "dissatisfied"}}, .beforeTap = 1.5f});
    co_await Line(leo, 1, Normal, 4, {.first = {{leo, "dissatisfied"}, {hayley, "idle"}}, .bubble = LeftBubble});
    co_await Line(hayley, 4, Normal, 5, {.first = {{hayley, "laughter"}, {leo, "idle"}}});
    co_await Line(leo, 1, Happy, 6, {.first = {{leo, "Take"}, {hayley, "idle"}}, .bubble = LeftBubble});
    leo.Do("idle");
    // The microphone is kept in a local, which lives on through every wait of the coroutine, and
    // is destroyed only after text 11.
    const Ref<Node> microphone = hayley.Do("interview_a1").Hold("handle05");
    co_await Seconds{0.29f};
    co_await Line(hayley, 4, Happy, 7, {.first = {{hayley, "interview_b"}}});
    co_await Line(leo, 1, Normal, 8, {.first = {{leo, "Take"}}, .bubble = LeftBubble, .afterTap = 0});
    ClearPortraits({1, 4});
    leo.Do("idle");
    BarsOut();
    co_await Seconds{0.5f};
    BlackIn();
    co_await Seconds{1};

    // Tom leaves behind the black, so nobody sees him go.
    tom.Exit();
    co_await Narration(9);
    co_await Narration(10, {.afterTap = 1});
    leo.Face(hayley, 0.1f);
    co_await FadeBack();
    BarsIn();
    co_await Seconds{0.5f};
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};
    co_await Line(hayley, 4, Happy, 11, {.beforeTap = 1.5f});
    microphone->Destroy();
    co_await Line(leo, 1, Happy, 12, {.first = {{leo, "Take"}, {hayley, "idle"}}, .afterTap = 0.3f});
    co_await Curtain({1, 4});
    co_await Finish();
}

}  // namespace tamwick
