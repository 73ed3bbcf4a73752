/*
 * Tells a night watch and the morning after with the same Leo and Mira, moved to new places in
 * between. The night part gives them things to hold, sends them off on timed walks and ends in an
 * alarm; the dark that follows is used to take those things away and set up a crowd of five. In
 * the crowd, portrait slots are shared, and a new speaker can take over one that another held.
 */
#include "story/script/chapter.h"

namespace tamwick {

// A night watch at the spring: a scream, an alarm, and the ghost turns out to be Charlie, a surveyor asleep in his dig.
class GuidePlotTestMgr_p18 final : public Guide<GuidePlotTestMgr_p18, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p18, "18");

Sequence GuidePlotTestMgr_p18::CorBeginPlay() {
    co_await Open("P18", {.black = false});
    Music("lightXuanyi");
    NightIn();
    BlackIn();
    co_await Seconds{1};
    const Actor leo = Stage(Cast::Leo, Tile(62, 68)).Do("idle");
    leo.Face(leo.Pos() + Vec3(1, 0, 0));
    // The torch and the beam made from it are both kept, because the scene has to take them away
    // itself before morning.
    const Ref<Node> torch = leo.Hold("handle05");
    const Ref<Node> beam = NPCUnit::ShowFlashLight(torch);
    const Actor mira = Stage(Cast::MeiLa, Tile(61, 67)).Do("idle");
    mira.Face(mira.Pos() + Vec3(1, 0, 0));
    Props("Plot_WenQuan", 55, 64);
    Camera(leo, 0.7f);
    co_await Seconds{1};
    BlackOut();
    Camera(leo, 0.5f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.5f};
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};

    mira.Face(leo, 1);
    co_await Line(
        mira, 4, Cry, 1,
        {.first = {{leo, "idle"}, {mira, "headache"}}, .sound = GameConfig::GetCryGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 1, Normal, 2, {.first = {{leo, "dissatisfied"}, {mira, "idle"}}, .afterTap = 0.3f});
    ClearPortraits({1, 4});
    BlackIn();
    co_await Seconds{1};
    co_await Narration(3);
    co_await Narration(4, {.afterTap = 1});
    co_await FadeBack();
    co_await Seconds{0.5f};

    // The noise again, from further up.
    leo.Say(Words(5)).Do("idle");
    co_await Seconds{2};
    Pose({{leo, "run"}, {mira, "run"}});
    leo.Hush();
    Camera(Tile(68, 70), 0.5f, 6);
    leo.GoTo(Tile(68, 70), 7);
    mira.GoTo(Tile(67, 69), 9);
    // This wait and the next make 7 seconds, the length of Leo's walk; 2 more make Mira's 9. Each
    // goes idle and turns on arrival, so a change to a GoTo time needs these waits changed too.
    // The camera, given 6, is there before them.
    co_await Seconds{4};
    co_await Seconds{3};
    leo.Do("idle").Face(leo.Pos() + Vec3(0, 0, 1), 1);
    co_await Seconds{2};
    mira.Do("idle").Face(mira.Pos() + Vec3(0, 0, 1), 1);
    co_await Seconds{0.5f};
    Listener(mira, 4, Normal);
    Music("juliusuo");
    co_await Seconds{0.5f};

    co_await Line(leo, 1, Normal, 6, {.beforeTap = 1.5f});
    mira.Face(leo, 1);
    co_await Line(mira, 4, Cry, 7, {.first = {{mira, "refuse"}}, .sound = GameConfig::GetCryGirlSound()});
    leo.Face(mira, 1);
    co_await Line(leo, 1, Normal, 8, {.first = {{leo, "dissatisfied"}, {mira, "idle"}}, .afterTap = 0});
    leo.Do("idle");
    BlackIn();
    co_await Seconds{1};
    co_await Narration(9);
    co_await Narration(10, {.afterTap = 1});
    BlackOut();
    leo.Face(leo.Pos() + Vec3(1, 0, 0), 0.3f);
    mira.Face(mira.Pos() + Vec3(1, 0, 0), 0.3f);
    co_await Seconds{1};
    co_await Seconds{0.5f};

    // A scream in the dark.
    Pose({{leo, "surprised"}, {mira, "surprised"}});
    Sound(GameConfig::GetJianJiaoGirlSound());
    // Lets the surprised poses show before the next line replaces both.
    co_await Seconds{1.1f};
    co_await Line(leo, 1, Normal, 11,
                  {.first = {{leo, "idle"}, {mira, "headache"}}, .bubbleText = "？！", .afterTap = 0});
    Music("maifu");
    mira.AnimSpeed(2).Do("run");
    // Ends what is left of the earlier movement before a new one is given. She covers two tiles in
    // one second, from 67 to 65, at doubled animation speed, which goes back to 1 once she has
    // turned.
    mira->StopMove();
    mira.GoTo(Tile(65, 69), 1);
    co_await Seconds{1};
    mira.Face(mira.Pos() + Vec3(1, 0, 0), 0.2f);
    co_await Seconds{0.2f};
    const Ref<Node> phone = mira.AnimSpeed(1).Do("tel1").Hold("handle04");
    // The pose "tel1" gets 0.4 seconds before the line goes on to "tel2".
    co_await Seconds{0.4f};
    co_await Line(mira, 4, Cry, 12, {.first = {{mira, "tel2"}}, .bubbleText = "！", .afterTap = 0.3f});
    ClearPortraits({1, 4});
    Sound(GameConfig::GetJingBaoSound());
    co_await Seconds{0.5f};
    co_await Seconds{0.2f};
    co_await FadeAway();

    Sound(GameConfig::GetJingBaoSound());
    co_await Narration(13, {.afterTap = 0});
    // Leo and Mira are shown again in the morning, so what they hold must go first. The beam is
    // destroyed before the torch it was made from, and the check passes over an empty reference.
    for (const Ref<Node>& held : {phone, beam, torch}) {
        if (held) held->Destroy();
    }
    co_await Seconds{0.5f};
    co_await Narration(14, {.afterTap = 0});

    // Morning, and the whole island has come to see the ghost.
    leo->Show(Tile(59, 68));
    leo.Face(Tile(59, 68) + Vec3(0, 0, -1));
    mira->Show(Tile(58, 65));
    mira.Face(leo.Pos() + Vec3(0, 0, -1));
    const Actor charlie = Stage(Cast::ChaEr, Tile(57, 66)).Face(leo.Pos() + Vec3(0, 0, -1));
    const Actor sebastian = Stage(Cast::SaiBaSiDing, Tile(59, 62));
    const Actor hayley = Stage(Cast::HaiYa, Tile(60, 64));
    const Vec3 middle = leo.Pos() + Vec3(0, 0, -1);
    Camera(middle, 0.7f);
    co_await Seconds{1};
    BlackOut();
    Camera(middle, 0.5f);
    co_await Seconds{1};
    BarsIn();
    Sound(GameConfig::GetAngryManSound());
    sebastian.Say(Words(15), LeftBubble).Do("run").GoTo(Tile(60, 66), 3);
    hayley.Do("run").GoTo(Tile(61, 68), 3.5f);
    // Covers Sebastian's run of 3; Hayley's takes 3.5, so half a second of it is left when Arrive
    // is called.
    co_await Seconds{3};
    co_await Arrive(sebastian, hayley, middle);
    Listener(hayley, 2, Normal);
    Listener(mira, 3, Cry);
    Listener(charlie, 4, Normal);
    co_await Seconds{0.5f};

    co_await Line(sebastian, 1, Normal, 16,
                  {.first = {{sebastian, "dissatisfied2"}},
                   .sound = GameConfig::GetAngryManSound(),
                   .bubble = LeftBubble,
                   .bubbleText = "！",
                   .beforeTap = 1.5f});
    co_await Line(hayley, 2, Normal, 17,
                  {.first = {{sebastian, "idle"}, {hayley, "dissatisfied"}}, .bubble = LeftBubble});
    co_await Line(mira, 3, Cry, 18, {.first = {{hayley, "idle"}, {mira, "refuse"}}});
    leo.Face(charlie, 0.5f);
    // Slot 1 was Sebastian's until this line. Leo takes it over, and Sebastian comes back later in
    // slot 4, which Charlie held.
    co_await Line(leo, 1, Normal, 19, {.first = {{mira, "idle"}, {leo, "dissatisfied"}}, .bubble = LeftBubble});
    co_await Line(charlie, 4, Happy, 20,
                  {.first = {{leo, "idle"}, {charlie, "refuse"}}, .sound = GameConfig::GetHaHaMan2Sound()});
    co_await Line(leo, 1, Sleepy, 21, {.first = {{charlie, "idle"}, {leo, "dissatisfied"}}, .bubble = LeftBubble});
    co_await Line(charlie, 4, Normal, 22, {.first = {{leo, "idle"}, {charlie, "refuse"}}});
    co_await Line(leo, 1, Normal, 23,
                  {.first = {{charlie, "idle"}, {leo, "headache"}}, .bubble = LeftBubble, .afterTap = 0});
    Music("normal");
    co_await Seconds{0.5f};
    co_await Line(sebastian, 4, Happy, 24,
                  {.first = {{leo, "idle"}, {sebastian, "Take"}}, .sound = GameConfig::GetHaHaMan2Sound()});
    co_await Line(hayley, 2, Happy, 25,
                  {.first = {{sebastian, "idle"}, {hayley, "dissatisfied"}},
                   .sound = GameConfig::GetSmileGirlSound(),
                   .bubble = LeftBubble});
    Sound(GameConfig::GetTanQiGirlSound());
    // Mira's gesture and turn come ahead of her line, half a second each, so she is already facing
    // Leo when she speaks, and the line itself carries no poses.
    Pose({{hayley, "idle"}, {mira, "Take"}});
    co_await Seconds{0.5f};
    mira.Face(leo, 0.5f);
    co_await Seconds{0.5f};
    co_await Line(mira, 3, Normal, 26);
    leo.Face(mira, 0.5f);
    co_await Line(leo, 1, Happy, 27,
                  {.first = {{mira, "idle"}, {leo, "dissatisfied"}}, .bubble = LeftBubble, .afterTap = 0.3f});
    ClearPortraits({1, 2, 3, 4});
    co_await Seconds{0.5f};
    co_await Seconds{0.2f};
    BarsOut();
    co_await Seconds{1};
    co_await Finish({.newMask = false, .endsNight = NightEnds::WithBlack, .music = {}});
}

}  // namespace tamwick
