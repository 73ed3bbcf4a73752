/*
 * Plays a day in three places: Leo's home, Carol's home and a sickroom inside a house. In the town
 * one Leo actor is moved between the homes behind the black. For the sickroom the town actors are
 * hidden and new ones are staged, so Leo and Pansy each have two handles, one for the town and one
 * for indoors. Spoken texts go through Line in the town and through Talk in the house. The house
 * is entered and left in the dark, and it is left before Finish.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// Carol calls for help with a fallen tree; Leo hurts his back, and Pansy takes him to Dr. Ellie.
class GuidePlotTestMgr_p11 final : public Guide<GuidePlotTestMgr_p11, IndoorChapter> {
    // kSickroom goes to EnterHouse and to every PutInRoom, so the actors land in the room that was
    // entered. kBed gives the point that the camera and the staging start from, and kBench the
    // seat for the nurse.
    static constexpr int kSickroom = 3, kBed = 58, kBench = 98;

    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p11, "11");

Sequence GuidePlotTestMgr_p11::CorBeginPlay() {
    co_await Open("P11");
    const Actor leo = LeoAtHome("weary");
    Camera(leo, 0.5f, 0.1f);
    co_await Seconds{0.5f};
    BlackOut();
    Camera(leo, 0.3f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    co_await Line(leo, 1, Sleepy, 1, {.sound = GameConfig::GetHeQianBoySound(), .afterTap = 0});
    ClearPortraits({1});
    leo.Do("idle");
    BarsOut();
    Music("Village");
    BlackIn();
    co_await Seconds{1};

    co_await PhoneRings(2, 3);
    const Ref<Node> phone = leo.Do("tel1").Hold("handle04");
    co_await Seconds{0.4f};
    leo.Do("tel2");
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};
    // Carol is only a voice here and is named by her Cast entry. Her actor is staged later, once
    // the screen is dark.
    co_await Line(Cast::KaLuoEr, 4, Sleepy, 4, {.beforeTap = 1.5f});
    co_await Line(leo, 1, Normal, 5);
    co_await Line(Cast::KaLuoEr, 4, Cry, 6, {.sound = GameConfig::GetTanQiGirl2Sound(), .afterTap = 0});
    HidePortraits({1, 4});
    co_await Seconds{0.5f};
    leo.Do("idle");
    if (phone) phone->Destroy();
    BlackIn();
    co_await Seconds{1};

    // At Carol's, where the tree came down.
    const Actor carol = Stage(Cast::KaLuoEr, Tile(39, 37));
    carol.Face(carol.Pos() + Vec3(0, 0, -1));
    // Pansy, Leo and the camera are all placed by offsets from Carol, so changing her tile moves
    // the whole group. Leo ends up 1.5 to her side and 1.5 along negative z, Pansy 2.5 straight
    // along it.
    const Actor pansy = Stage(Cast::PanXi, carol.Pos() + Vec3(0, 0, -2.5f)).Face(carol);
    leo->Show(carol.Pos() + Vec3(1.5f, 0, -1.5f));
    leo.Face(pansy);
    co_await Seconds{0.5f};
    RemoveProps();
    Props("Plot_KaLuoErHome", 38, 35);
    Camera(carol.Pos() + Vec3(1, 0, 1), 0.3f);
    // This second behind the black covers the change of set and the new camera position before the
    // picture returns.
    co_await Seconds{1};
    BlackOut();
    Listener(carol, 2, Normal);
    Listener(pansy, 4, Normal);
    co_await Seconds{0.5f};

    co_await Line(
        leo, 1, Happy, 7,
        {.first = {{leo, "Take"}}, .sound = GameConfig::GetHelloBoySound(), .bubbleText = "？", .beforeTap = 1.5f});
    pansy.Face(carol, 0.3f);
    co_await Line(pansy, 4, Happy, 8,
                  {.first = {{pansy, "dissatisfied"}, {leo, "idle"}},
                   .sound = GameConfig::GetHaHaGirlSound(),
                   .bubble = LeftBubble,
                   .bubbleText = "？"});
    carol.Face(pansy, 0.3f);
    co_await Line(carol, 2, Sleepy, 9, {.first = {{pansy, "idle"}, {carol, "Take"}}, .bubble = LeftBubble});
    pansy.Face(leo, 0.3f);
    co_await Line(pansy, 4, Normal, 10, {.first = {{pansy, "refuse"}, {carol, "idle"}}, .bubble = LeftBubble});
    co_await Line(leo, 1, Happy, 11,
                  {.first = {{leo, "celebrate"}, {pansy, "idle"}}, .beforeTap = 1.5f, .afterTap = 0});
    ClearPortraits({1, 2, 4});
    leo.Do("idle");
    co_await FadeAway();

    Music("maifu");
    co_await Narration(12);
    co_await Narration(13, {.afterTap = 1});
    BlackOut();
    co_await Seconds{1};
    BarsIn();
    // Leo holds this pose through texts 14 and 15, whose lists name only Carol and Pansy.
    leo.Do("headache");
    Listener(pansy, 4, Normal);
    co_await Seconds{0.5f};
    carol.Face(leo, 0.3f);
    co_await Line(carol, 2, Normal, 14,
                  {.first = {{carol, "headache"}}, .bubble = LeftBubble, .bubbleText = "！！！", .beforeTap = 1.5f});
    pansy.Face(leo, 0.3f);
    co_await Line(pansy, 4, Normal, 15,
                  {.first = {{pansy, "idle"}, {carol, "idle"}}, .bubble = LeftBubble, .afterTap = 0.3f});
    ClearPortraits({1, 2, 4});
    co_await Seconds{0.3f};
    co_await Seconds{0.2f};
    co_await FadeAway();

    // The walk to the doctor's happens in the dark: the three in the town go, and new figures wait indoors.
    for (const Actor& actor : {carol, pansy, leo}) actor->Hide(0.5f);
    Sound(GameConfig::GetHaHaGirlSound());
    co_await Narration(16);
    co_await Narration(17, {.afterTap = 0});

    // The house comes first: the bed's position and the room places below are asked for only once
    // it has been entered.
    co_await EnterHouse(3, kSickroom);
    Music("Village");
    const Vec3 bed = FurniturePos(kBed);
    HouseCamera(bed, {.angle = 180, .height = 0.1f, .zoom = 20, .seconds = 0.5f, .freeY = true});
    // All four start at the bed as a stand-by point. Their real places follow in the second round
    // of PutInRoom.
    const Actor nurse = Stage(Cast::PanXi, bed, 0);
    const Actor patient = Stage(Cast::Leo, bed, 0);
    const Actor doctor = Stage(Cast::AiLiEr, bed, 0);
    const Actor visitor = StageExtra("npc_b3", bed, 0);
    for (const Actor& actor : {nurse, patient, doctor, visitor}) PutInRoom(actor, kSickroom);
    co_await Seconds{0.5f};

    // Nurse and patient get the same spot at first. The patient stays there, while the nurse is
    // taken to the bench by Sit below.
    PutInRoom(nurse, kSickroom, {12.63f, 0.2f, 5.15f});
    PutInRoom(patient, kSickroom, {12.63f, 0.2f, 5.15f});
    PutInRoom(doctor, kSickroom, {12.497f, 0, 4.248f});
    PutInRoom(visitor, kSickroom, {15.51f, -0.02f, 5.514f});
    // Each actor is shown at the position it already has, so this must come after the places are
    // set.
    for (const Actor& actor : {nurse, patient, doctor, visitor}) actor->Show(actor.Pos());
    // These turns are set as local angles and not with Face, so they do not depend on where the
    // others stand.
    patient->m_NPC->SetLocalEuler({0, -90, 0});
    patient.Do("sit");
    doctor->m_NPC->SetLocalEuler({0, 10, 0});
    visitor->m_NPC->SetLocalEuler({0, -180, 0});
    // Started without waiting, so the nurse takes her seat during the second of darkness that
    // follows.
    Start(Sit(nurse, kBench, 1));
    co_await Seconds{1};

    BlackOut();
    // The second shot, from 225 degrees in place of 180, is set as the black lifts, and the second
    // of waiting covers its 0.5 seconds of movement.
    HouseCamera(bed + Vec3(-4.1f, 0.8f, -1.6f),
                {.angle = 225, .height = 0.4f, .zoom = 20, .seconds = 0.5f, .freeY = true});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};
    // The portrait slots change indoors: Leo goes from 1 to 2 and Pansy from 4 to 1, because the
    // doctor speaks from 4. The fourth figure has no lines and no portrait.
    Listener(patient, 2, Happy);
    Listener(nurse, 1, Normal);
    co_await Seconds{0.5f};

    co_await Talk(doctor, 4, Normal, 18,
                  {.first = {{doctor, "Take"}}, .sound = GameConfig::GetHelloGirlSound(), .beforeTap = 1.5f});
    Pose({{doctor, "idle"}, {patient, "Take"}});
    co_await Seconds{0.3f};
    // Leo sits up on the edge of the bed.
    const Vec3 onBed = patient->m_NPC->LocalPosition();
    // Only the height is set, to 0. His x and z are read back and kept, so he does not slide
    // sideways.
    patient->m_NPC->SetLocalPosition({onBed.x, 0, onBed.z});
    patient.Face(doctor, 0.5f);
    co_await Talk(patient, 2, Sleepy, 19);
    co_await Talk(nurse, 1, Happy, 20, {.sound = GameConfig::GetHaHaGirlSound()});
    co_await Talk(doctor, 4, Happy, 21, {.first = {{doctor, "dissatisfied"}}});
    co_await Talk(nurse, 1, Happy, 22, {.first = {{doctor, "idle"}}});
    co_await Talk(patient, 2, Cry, 23, {.first = {{patient, "headache"}}});
    co_await Talk(doctor, 4, Happy, 24,
                  {.first = {{patient, "idle"}, {doctor, "dissatisfied"}}, .sound = GameConfig::GetSmileGirlSound()});
    co_await Talk(patient, 2, Happy, 25, {.first = {{doctor, "idle"}, {patient, "Take"}}});
    co_await Talk(doctor, 4, Normal, 26, {.first = {{patient, "idle"}, {doctor, "idle"}}});
    co_await Talk(patient, 2, Happy, 27, {.first = {{doctor, "idle"}, {patient, "dissatisfied"}}, .afterTap = 0.3f});
    // Slots 1, 2 and 4 are the ones used by the three indoor speakers, so this takes away every
    // portrait still up.
    co_await Curtain({1, 2, 4}, 0.2f, 0.5f);

    co_await LeaveHouseInBlack();
    // The house was left in the dark, so Finish is told that the screen is black already.
    co_await Finish({.alreadyBlack = true, .lingers = 0.5f});
}

}  // namespace tamwick
