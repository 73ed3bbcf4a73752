/*
 * Plays three scenes in a row: Sebastian and Mira among his statues, Carol's visit to the spring,
 * and Hayley's interview there. Mira is the same actor throughout, and Leo stays from the second
 * scene into the third. Portrait slots are cleared at each change because they pass to other
 * speakers. Moves run on timers beside the script, so the waits after them have to match their
 * lengths, and BookEnd comes before Finish.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Sebastian's statues, and Hayley films the spring. The end of the second book.
class GuidePlotTestMgr_p23 final : public Guide<GuidePlotTestMgr_p23, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p23, "23");

Sequence GuidePlotTestMgr_p23::CorBeginPlay() {
    co_await Open("P23", {.black = false});
    Music("beiZhua");
    BarsIn();
    // He faces tile (34, 25), the one Mira walks up to later.
    const Actor sebastian = Stage(Cast::SaiBaSiDing, Tile(34, 24)).Face(Tile(34, 25));
    BlackIn();
    co_await Seconds{1};
    Props("Plot_MaTou", 34, 24);
    co_await ComeUpOn(sebastian);
    co_await Seconds{0.5f};

    Sound(GameConfig::GetHaHaMan2Sound());
    // This is a bubble without a Line, so no tap is waited for. It stays up through Mira's walk
    // until Hush takes it down.
    sebastian.Do("dissatisfied").Say(Words(1));
    co_await Seconds{2};
    // The walk is given 3 seconds and the next wait is just as long, so Mira turns and goes idle
    // as she arrives. Change the two together.
    const Actor mira = Stage(Cast::MeiLa, Tile(35, 31)).Face(sebastian).Do("walk").GoTo(Tile(34, 25), 3);
    co_await Seconds{3};
    mira.Face(sebastian, 0.5f).Do("idle");
    sebastian.Face(mira, 0.7f).Hush();
    co_await Seconds{1};
    Listener(mira, 1, Normal);
    co_await Seconds{0.5f};

    co_await Line(sebastian, 4, Happy, 2, {.first = {{sebastian, "laughter"}}, .beforeTap = 1.5f});
    co_await Line(mira, 1, Sleepy, 3, {.first = {{mira, "refuse"}, {sebastian, "idle"}}});
    co_await Line(sebastian, 4, Happy, 4, {.first = {{mira, "idle"}, {sebastian, "celebrate"}}});
    co_await Line(mira, 1, Happy, 5,
                  {.first = {{mira, "Take"}, {sebastian, "idle"}}, .sound = GameConfig::GetSmileGirlSound()});
    co_await Line(
        sebastian, 4, Happy, 6,
        {.first = {{mira, "idle"}, {sebastian, "laughter"}}, .sound = GameConfig::GetHaHaMan2Sound(), .afterTap = 0});
    // Mira speaks from slot 1 here but from slot 2 at the spring, where Leo has slot 1.
    ClearPortraits({1, 4});
    sebastian.Do("idle");
    co_await FadeAway();

    // At the spring, where the pools are ready.
    Music("YanHui");
    Props("Plot_WenQuan", 55, 64);
    Camera(Tile(65, 70), 0.3f, 0.5f);
    co_await Narration(7);
    co_await Narration(8, {.afterTap = 1});
    const Actor leo = Stage(Cast::Leo, Tile(66, 68));
    // Mira is moved from the first scene, while Leo and Carol are staged new. The narration has
    // been read by then, and the picture is still to fade back.
    mira->Show(Tile(64, 68));
    const Actor carol = Stage(Cast::KaLuoEr, Tile(65, 70));
    leo.Face(leo.Pos() + Vec3(0, 0, 1));
    mira.Face(mira.Pos() + Vec3(0, 0, 1));
    carol.Face(carol.Pos() + Vec3(0, 0, -1));
    co_await Seconds{1};
    co_await FadeBack();
    BarsIn();
    co_await Seconds{0.5f};
    Listener(leo, 1, Normal);
    Listener(mira, 2, Normal);
    co_await Seconds{0.5f};

    co_await Line(carol, 4, Happy, 9,
                  {.first = {{carol, "dissatisfied"}}, .sound = GameConfig::GetWaOhGirlSound(), .beforeTap = 1.5f});
    leo.Face(carol, 0.7f);
    co_await Line(leo, 1, Happy, 10, {.first = {{leo, "dissatisfied"}, {carol, "idle"}}});
    mira.Face(carol, 0.7f);
    co_await Line(mira, 2, Normal, 11, {.first = {{leo, "idle"}, {mira, "Take"}}, .bubble = LeftBubble, .afterTap = 0});
    ClearPortraits({1, 2, 4});
    mira.Do("idle");
    co_await FadeAway();
    // Carol leaves after the fade, out of sight. Her portrait slot 4 goes to Hayley in the next
    // scene.
    carol->Hide(0.1f);

    co_await Narration(12);
    co_await Narration(13, {.afterTap = 1});
    BlackOut();
    // Both turn towards the lower-numbered columns, the side Hayley comes running from: she starts
    // on column 58, and they stand on 66 and 64.
    leo.Face(leo.Pos() + Vec3(-1, 0, 0));
    mira.Face(mira.Pos() + Vec3(-1, 0, 0));
    co_await Seconds{1};

    // Hayley, at a run, with her microphone.
    Music("happy");
    // The run covers five columns in 2.2 seconds, with its animation sped up to 1.3 to suit the
    // pace.
    const Actor hayley = Stage(Cast::HaiYa, Tile(58, 69)).Do("run").AnimSpeed(1.3f).GoTo(Tile(63, 70), 2.2f);
    co_await Seconds{2.2f};
    leo.Face(hayley, 0.5f);
    mira.Face(hayley, 0.5f);
    hayley->StopMove();  // the run may end a frame after the wait, and a move given to a moving actor is dropped
    // The last two columns take a full second at a walk, so the animation speed is put back to 1.
    hayley.Do("walk").AnimSpeed(1).GoTo(Tile(65, 70), 1);
    co_await Seconds{1};
    hayley.Do("idle");
    // Leo and Mira turn a second time because Hayley has moved on from column 63 to 65 since they
    // first faced her.
    leo.Face(hayley, 0.5f);
    mira.Face(hayley, 0.5f);
    hayley.Face(leo, 0.5f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.5f};
    Listener(leo, 1, Normal);
    Listener(mira, 2, Normal);
    co_await Seconds{0.5f};
    hayley.Do("interview_a1").Hold("handle05");
    co_await Seconds{0.29f};

    co_await Line(hayley, 4, Happy, 14,
                  {.first = {{hayley, "interview_a2"}}, .sound = GameConfig::GetWaOhGirlSound(), .beforeTap = 1.5f});
    // Hayley is left out of this pose list, and so keeps her interview pose while the others
    // answer.
    co_await Line(mira, 2, Happy, 15,
                  {.first = {{mira, "Take"}}, .sound = GameConfig::GetSmileGirlSound(), .bubble = LeftBubble});
    co_await Line(leo, 1, Happy, 16, {.first = {{leo, "laughter"}, {mira, "idle"}}});
    hayley.Face(mira, 0.5f);
    co_await Line(hayley, 4, Happy, 17, {.first = {{mira, "idle"}}});
    co_await Line(mira, 2, Happy, 18,
                  {.first = {{mira, "idle"}, {mira, "Take"}}, .bubble = LeftBubble, .afterTap = 0.3f});

    ClearPortraits({1, 2, 4});
    co_await Seconds{0.3f};
    co_await Seconds{0.2f};
    BarsOut();
    Music("YanHui");
    co_await BookEnd("plot_1-1", {{19}, {20, Cast::HaiYa}, {21}});
    co_await Seconds{0.5f};
    co_await Finish();
}

}  // namespace tamwick
