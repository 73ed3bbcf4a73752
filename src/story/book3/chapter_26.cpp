/*
 * Plays opening day as a string of short scenes: the doctor's orders, Mira's gate, the party, and
 * the evening after at her house and at Leo's. Leo and Mira are the same actors throughout, moved
 * with Show and turned afterwards, while props and camera are changed in the dark. Some party
 * guests speak through a portrait alone. Whatever the actors hold at the party is kept by
 * reference, so that it can be destroyed when its moment is over.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Opening day: the doctor's orders, Mira's nerves, a party with the whole village, and a sneeze.
class GuidePlotTestMgr_p26 final : public Guide<GuidePlotTestMgr_p26, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p26, "26");

Sequence GuidePlotTestMgr_p26::CorBeginPlay() {
    co_await Open("P26", {.music = "Village", .black = false});
    const Actor ellie = Stage(Cast::AiLiEr, Tile(39, 37));
    // Leo's place is worked out from Ellie's, 2.5 units down z, so moving her tile moves him with
    // her.
    const Actor leo = Stage(Cast::Leo, ellie.Pos() + Vec3(0, 0, -2.5f));
    leo.Face(ellie);
    ellie.Face(leo);
    BlackIn();
    co_await Seconds{1};
    Props("Plot_YiYuan", 38, 35);
    co_await ComeUpOn(ellie);
    BarsIn();
    co_await Seconds{1};
    Listener(leo, 4, Normal);
    co_await Seconds{0.5f};

    co_await Line(ellie, 1, Happy, 1, {.first = {{ellie, "dissatisfied"}}, .beforeTap = 1.5f});
    co_await Line(leo, 4, Happy, 2, {.first = {{ellie, "idle"}, {leo, "dissatisfied"}}});
    co_await Line(ellie, 1, Happy, 3, {.first = {{leo, "idle"}, {ellie, "dissatisfied"}}, .afterTap = 0.3f});
    ClearPortraits({1, 4});
    BarsOut();
    co_await Seconds{0.5f};
    BlackIn();
    co_await Seconds{1};

    // Mira's gate, an hour before the doors open.
    leo.Do("idle");
    // Ellie is hidden a second after BlackIn, when her scene is already out of sight.
    ellie->Hide(0.5f);
    const Actor mira = Stage(Cast::MeiLa, Tile(32, 54));
    leo->Show(Tile(32, 53));
    leo.Face(mira);
    mira.Face(leo);
    RemoveProps();
    Props("Plot_MeiLaHome", 25, 47);
    Camera(mira, 0.6f, 0.1f);
    co_await Seconds{0.5f};
    BlackOut();
    co_await Seconds{1};
    // The camera closes in from 0.6 to 0.4 once the picture is back, and the second after it lets
    // the move finish before the bars come in.
    Camera(mira, 0.4f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    Listener(leo, 4, Normal);
    co_await Seconds{0.5f};
    Pose({{leo, "idle"}, {mira, "applaud"}});
    co_await Seconds{1};

    mira.Face(leo, 0.7f);
    co_await Line(mira, 1, Happy, 4,
                  {.first = {{mira, "Take"}}, .sound = GameConfig::GetSmileGirlSound(), .beforeTap = 1.5f});
    leo.Face(mira, 0.7f);
    co_await Line(leo, 4, Happy, 5, {.first = {{leo, "laughter"}, {mira, "idle"}}, .beforeTap = 1.5f});
    mira.Face(leo, 0.7f);
    co_await Line(mira, 1, Normal, 6, {.first = {{leo, "idle"}, {mira, "Take"}}});
    co_await Line(leo, 4, Happy, 7,
                  {.first = {{leo, "dissatisfied"}, {mira, "idle"}}, .beforeTap = 1.5f, .afterTap = 0.3f});
    ClearPortraits({1, 4});
    co_await Seconds{0.3f};
    co_await Seconds{0.2f};
    co_await FadeAway();

    // Narration 8 to 10 bridges the time between the gate and the party, whose set is built after
    // the last of them.
    co_await Narration(8);
    mira->MoveTo(Tile(53, 71), 0.1f, {}, 0.3f);
    co_await Narration(9, {.afterTap = 0});
    Music("YanHui");
    co_await Seconds{0.5f};
    mira->MoveTo(Tile(53, 71), 0.1f, {}, 0.3f);
    co_await Narration(10, {.afterTap = 0});

    // The party on the green.
    RemoveProps();
    Props("Plot_Party", 24, 34);
    Camera(Tile(29, 40), 0.6f, 0.1f);
    co_await Seconds{1};
    mira->Show(Tile(29, 42));
    // Hold hands back the node it attached. The reference is kept because the microphone has to be
    // removed by hand later; the same goes for Leo's and for Hayley's camera.
    const Ref<Node> miraMike = mira.Hold("handle05");
    mira.Do("interview_a2");
    leo->Show(Tile(28, 42));
    const Ref<Node> leoMike = leo.Hold("handle05");
    leo.Do("interview_a2");
    const Actor hayley = StageUnlisted(Cast::HaiYa, Tile(30, 42));
    const Ref<Node> camera = hayley.Hold("pj_xiangji");
    hayley.Do("xj");
    leo.Face(leo.Pos() + Vec3(0, 0, -1));
    mira.Face(mira.Pos() + Vec3(0, 0, -1));
    hayley.Face(mira);
    BlackOut();
    co_await Seconds{1};
    // This camera move takes 1.5 seconds, and the wait below has the same length so that the bars
    // follow it.
    Camera(Tile(29, 40), 0.4f, 1.5f);
    co_await Seconds{1.5f};
    BarsIn();
    co_await Seconds{1};
    Listener(leo, 2, Happy);
    co_await Seconds{0.6f};

    // The lines up to the sneeze have no pose lists, so Leo and Mira keep their interview poses
    // and Hayley her camera pose.
    co_await Line(mira, 3, Happy, 11, {.sound = GameConfig::GetHelloGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 2, Normal, 12,
                  {.sound = GameConfig::GetHelloBoySound(), .bubble = LeftBubble, .beforeTap = 1.5f});
    // A Cast value in place of an actor gives a voice and a portrait with nobody staged. Guests
    // take turns in slots 1 and 4, while Leo keeps 2 and Mira 3.
    co_await Line(Cast::ShiRuiKe, 1, Happy, 13);
    co_await Line(Cast::KaLuoEr, 4, Happy, 14, {.sound = GameConfig::GetSmileGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 2, Happy, 15, {.bubble = LeftBubble, .beforeTap = 1.5f});
    co_await Line(Cast::ZhangLao, 1, Happy, 16, {.sound = GameConfig::GetHaHaManSound(), .beforeTap = 1.5f});

    Music("maifu");
    Sound(GameConfig::GetPenTiBoySound());
    // This line is built by hand because the sneeze has to come between the words and the tap. The
    // words show for 1.5 seconds, Leo sneezes, and the script then waits for the tap and takes the
    // words down.
    leo.Say("...", LeftBubble);
    Say(leo, 2, Sleepy, Words(17));
    co_await Seconds{1.5f};
    // The microphone goes before the sneeze starts, so Leo does not sneeze with it in his hand.
    // The check covers a Hold that returned nothing.
    if (leoMike) leoMike->Destroy();
    leo.Do("sneeze");
    co_await Tap();
    Unsay(leo);
    co_await Seconds{0.5f};

    co_await Line(Cast::ShiRuiKe, 1, Happy, 18, {.sound = GameConfig::GetHaHaMan2Sound()});
    co_await Line(Cast::HaiYa, 4, Happy, 19, {.sound = GameConfig::GetWaOhGirlSound(), .afterTap = 0});
    leo.Do("sneeze");
    co_await Seconds{0.5f};
    co_await Line(
        leo, 2, Cry, 20,
        {.sound = GameConfig::GetHeQianBoySound(), .bubble = LeftBubble, .beforeTap = 1.5f, .afterTap = 0.3f});
    ClearPortraits({1, 2, 3, 4});
    BlackIn();
    co_await Seconds{1};

    // The evening after.
    BarsOut();
    // Mira's microphone and Hayley's camera are removed a second after BlackIn. Leo's is already
    // gone, destroyed at the first sneeze.
    if (miraMike) miraMike->Destroy();
    if (camera) camera->Destroy();
    // Leo is needed again for the last scene, so autoDestroy is turned off to keep his actor alive
    // for the later Show. Hayley does not come back, and her Hide keeps the default.
    leo->Hide(0, /*autoDestroy=*/false);
    hayley->Hide(0.5f);
    Music("YanHui");
    co_await Narration(21, {.beforeTap = 0, .afterTap = 1});
    co_await Narration(22, {.beforeTap = 0, .afterTap = 0});
    RemoveProps();
    Props("Plot_MeiLaHome", 25, 47);
    // Mira is shown on the tile she had at the gate that morning, and the camera is aimed from her
    // new position.
    mira->Show(Tile(32, 54));
    mira.Face(mira.Pos() + Vec3(0, 0, -1));
    Camera(mira, 0.5f, 0.1f);
    co_await Seconds{0.1f};
    co_await Seconds{0.5f};
    BlackOut();
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    co_await Line(
        mira, 1, Happy, 23,
        {.first = {{mira, "Take"}}, .sound = GameConfig::GetSmileGirlSound(), .bubble = LeftBubble, .afterTap = 0.3f});
    ClearPortraits({1});
    co_await Seconds{0.3f};
    co_await Seconds{0.1f};
    co_await FadeAway();

    co_await Narration(24, {.beforeTap = 0, .afterTap = 0});
    Props("Plot_LeoHome", 24, 34);
    Camera(Tile(27, 36), 0.3f, 0.1f);
    co_await Seconds{0.1f};
    // This works because Leo was hidden earlier without being destroyed.
    leo->Show(Tile(27, 36));
    leo.Face(Tile(27, 36) + Vec3(0, 0, -2));
    co_await Seconds{0.5f};
    BlackOut();
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.5f};
    Sound(GameConfig::GetPenTiBoySound());
    leo.Do("sneeze").Say(Words(25));
    co_await Seconds{2};
    leo.Hush();
    co_await Seconds{1};
    co_await Line(leo, 1, Sleepy, 26, {.first = {{leo, "headache"}}, .afterTap = 0});
    ClearPortraits({1});
    BarsOut();
    co_await Seconds{1};
    co_await Finish();
}

}  // namespace tamwick
