/*
 * Plays a night alarm in two places: a phone call at home, then a chase at the spring. The move
 * between them is made under black, where the figures, props, music and camera are all changed
 * before the picture returns. Runs are started and not awaited, so the script keeps time with them
 * through its own waits, and those waits have to agree with the run times. The things put into
 * people's hands are kept to the end and given to Finish.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Mira rings at midnight: there is a shadow at the spring. Leo takes a bat, Pansy a torch, and the shadow gets away.
class GuidePlotTestMgr_p31 final : public Guide<GuidePlotTestMgr_p31, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p31, "31");

Sequence GuidePlotTestMgr_p31::CorBeginPlay() {
    co_await Open("P31", {.music = "ningjing"});
    NightIn();
    Props("Plot_LeoHome", 24, 34);
    Camera(Tile(27, 36), 0.5f);
    co_await Seconds{1};
    co_await Narration(1);
    Sound(GameConfig::GetPhoneSound());
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 36) + Vec3(0, 0, -2)).Do("weary");
    co_await Narration(2, {.afterTap = 1});
    co_await FadeBack();
    BarsIn();
    co_await PickUpPhone(leo);
    Camera(leo, 0.3f);
    co_await Seconds{1};
    co_await Seconds{0.3f};

    co_await Line(leo, 1, Sleepy, 3, {.sound = GameConfig::GetHeQianBoySound()});
    Music("juliusuo");
    // Mira speaks by role here; her figure is staged only later, at the spring.
    co_await Line(Cast::MeiLa, 4, Cry, 4, {.sound = GameConfig::GetJianJiaoGirlSound()});
    co_await Line(leo, 1, Normal, 5);
    co_await Line(Cast::MeiLa, 4, Cry, 6, {.sound = GameConfig::GetCryGirlSound()});
    co_await Line(leo, 1, Normal, 7, {.afterTap = 0});
    HidePortraits({1, 4});
    co_await FadeAway();
    co_await Narration(8);
    co_await Narration(9, {.afterTap = 1});
    BlackOut();
    BarsIn();
    HangUp(leo);
    co_await Seconds{1};
    co_await Seconds{0.5f};
    co_await Line(leo, 1, Normal, 10, {.afterTap = 0});
    // The bat, and later the torch and its light, stay in locals because Finish is handed all
    // three at the end.
    const Ref<Node> bat = leo.Hold("bangqiugun");
    leo.Do("gunzi1");
    co_await Seconds{1};
    leo.Do("gunzi2");
    co_await Seconds{0.5f};
    co_await Line(leo, 1, Happy, 11, {.afterTap = 0.3f});
    ClearPortraits({1, 4});
    co_await Seconds{0.5f};
    BlackIn();
    co_await Seconds{1};

    // Up at the spring, where Mira waits by the gate.
    NightIn();
    leo->Show(Tile(59, 68));
    const Actor mira = Stage(Cast::MeiLa, Tile(58, 66));
    const Actor pansy = Stage(Cast::PanXi, Tile(50, 67) + Vec3(0, 0, 0.7f));
    pansy.Face(Tile(50, 67) + Vec3(1, 0, 0));
    leo.Face(mira);
    mira.Face(mira.Pos() + Vec3(0, 0, 1));
    Music("lightXuanyi");
    // The props of the home are removed before those of the spring are set up, so that the two
    // sets do not mix.
    RemoveProps();
    Props("Plot_WenQuan", 55, 64);
    Camera(Tile(59, 68), 0.3f, 0.5f);
    co_await Seconds{1};
    BlackOut();
    leo.Do("gunzi1");
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.5f};
    Listener(mira, 3, Cry);
    co_await Seconds{0.5f};

    co_await Line(leo, 2, Normal, 12, {.first = {{mira, "headache"}, {leo, "gunzi2"}}, .bubble = LeftBubble});
    co_await Line(mira, 3, Cry, 13, {.beforeTap = 1.5f, .afterTap = 0});
    mira.Do("idle");
    const Ref<Node> torch = pansy.Hold("handle05");
    const Ref<Node> light = NPCUnit::ShowFlashLight(torch);
    Sound(GameConfig::GetHaHaGirlSound());
    // A run of three seconds, matched by the wait; only then is she set to idle and do the others
    // turn to her.
    pansy.Do("run").GoTo(Tile(58, 67) + Vec3(0, 0.1f, 0.7f), 3);
    co_await Seconds{3};
    pansy.Do("idle");
    leo.Face(pansy, 0.5f);
    mira.Face(pansy, 0.5f);
    co_await Seconds{1};
    pansy.Face(mira, 0.5f);
    co_await Seconds{0.5f};
    co_await Line(pansy, 1, Happy, 14, {.bubble = LeftBubble});
    co_await Line(mira, 3, Cry, 15, {.first = {{mira, "Take"}}});

    // Pansy sees something move among the rocks.
    pansy.Say("...", LeftBubble);
    // A line taken apart by hand: Say puts it up without waiting, so that two seconds later she
    // can turn and the scream can sound while the text still stands. Tap then waits for the
    // player, and Unsay takes the text down.
    Say(pansy, 1, Happy, Words(16));
    co_await Seconds{2};
    pansy.Face(Tile(68, 70), 0.2f);
    Sound(GameConfig::GetJianJiaoGirlSound());
    co_await Tap();
    Unsay(pansy);
    co_await Seconds{0.3f};
    ClearPortraits({1, 2, 3});
    Music("juliusuo");
    Sound(GameConfig::GetHaHaGirlSound());
    BarsOut();
    pansy.Say(Words(17), LeftBubble).Do("run").AnimSpeed(2);
    leo.Do("run");
    mira.Do("run");
    Camera(Tile(68, 70), 0.5f, 6);
    // Three runs of 3, 5 and 6 s start together, and the waits reach those marks in turn: 2 + 1 =
    // 3 stops Pansy, 2 more make 5 for Leo, and 1 more makes 6 for Mira. If a run time changes,
    // its wait must change too, or the running pose and the movement end at different moments.
    pansy.GoTo(Tile(68, 70), 3);
    leo.GoTo(Tile(66, 70), 5);
    mira.GoTo(Tile(66, 69), 6);
    co_await Seconds{2};
    HideTown();
    co_await Seconds{1};
    // Undoes the double speed set when the run began, which would otherwise carry over into her
    // later poses.
    pansy.Do("idle").AnimSpeed(1).Hush();
    pansy.Face(pansy.Pos() + Vec3(1, 0, 0), 1);
    co_await Seconds{2};
    leo.Do("idle").Face(leo.Pos() + Vec3(1, 0, 0), 1);
    co_await Seconds{1};
    mira.Do("headache").Face(mira.Pos() + Vec3(1, 0, 0), 1);
    BlackIn();
    co_await Seconds{1};
    co_await Narration(18);
    co_await Narration(19, {.afterTap = 0});
    BlackOut();
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};

    co_await Line(pansy, 1, Normal, 20, {.first = {{pansy, "dissatisfied2"}}, .bubble = LeftBubble});
    leo.Face(pansy, 0.5f);
    mira.Face(pansy, 0.5f);
    co_await Line(leo, 2, Normal, 21,
                  {.first = {{leo, "gunzi2"}}, .sound = GameConfig::GetAngryBoySound(), .bubble = LeftBubble});
    pansy.Face(leo, 0.7f);
    // Ends two poses that are still being held: Pansy's from her last line and Mira's headache
    // from the end of the chase.
    co_await Line(pansy, 1, Normal, 22, {.first = {{pansy, "idle"}, {mira, "idle"}}, .bubble = LeftBubble});
    co_await Line(mira, 3, Cry, 23, {.first = {{mira, "headache"}}, .bubbleText = "！"});
    co_await Line(pansy, 1, Normal, 24, {.bubble = LeftBubble});
    leo.Face(mira, 0.5f);
    co_await Line(leo, 2, Normal, 25, {.first = {{leo, "idle"}}, .bubble = LeftBubble, .afterTap = 0.3f});
    co_await Curtain({1, 2, 3}, 0.1f, 0.5f);
    co_await Finish({.endsNight = NightEnds::WithBlack, .props = {bat, light, torch}});
}

}  // namespace tamwick
