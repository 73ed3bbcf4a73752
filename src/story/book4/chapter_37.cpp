/*
 * Plays a visit in two places: a talk at Leo's home, then a gathering in the professor's study.
 * The home figures are hidden, and fresh ones are staged for the same roles in the study. There
 * everyone is put in the room, shown, and seated while the screen is black, and the picture
 * returns only when the seating is done. The chapter ends under black, with the house left before
 * Finish is called.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// Pansy brings Daniel and his letter to Professor Lina, who knows the hand at once.
class GuidePlotTestMgr_p37 final : public Guide<GuidePlotTestMgr_p37, IndoorChapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p37, "37");

namespace {
constexpr int kStudy = 1, kSofa = 164, kSecondSofa = 163, kChair = 128, kArmchair = 150;
}  // namespace

Sequence GuidePlotTestMgr_p37::CorBeginPlay() {
    co_await Open("P37", {.music = "Village"});
    const Actor leo = LeoAtHome("weary");
    // The 2 is Leo's portrait slot, as in his line below, and not a text number; the narration
    // after this starts at text 2.
    co_await FirstWordsAtHome(leo, 2, Sleepy, GameConfig::GetHeQianBoySound());
    co_await Narration(2);
    co_await Narration(3, {.afterTap = 0});
    const Actor pansy = Stage(Cast::PanXi, leo.Pos() + Vec3(0, 0, -1.5f)).Face(leo).Do("bai");
    const Actor daniel = Stage(Cast::DanNiEr, leo.Pos() + Vec3(1.5f, 0, -1.5f)).Face(leo);
    co_await Seconds{1};
    BlackOut();
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    Listener(pansy, 3, Happy, 0);
    Listener(daniel, 4, Normal, 0);
    co_await Seconds{0.6f};

    co_await Line(leo, 2, Happy, 4, {.first = {{leo, "laughter"}}});
    // Also ends the laugh Leo began in the line before, which had no .then of its own.
    co_await Line(pansy, 3, Happy, 5,
                  {.first = {{pansy, "applaud"}}, .then = {{pansy, "idle"}, {leo, "idle"}}, .bubble = LeftBubble});
    daniel.Face(pansy, 0.5f);
    co_await Line(daniel, 4, Normal, 6, {.first = {{daniel, "dissatisfied"}}, .then = {{daniel, "idle"}}});
    co_await Line(pansy, 3, Happy, 7,
                  {.first = {{pansy, "laughter"}},
                   .then = {{pansy, "idle"}},
                   .sound = GameConfig::GetHaHaGirlSound(),
                   .bubble = LeftBubble,
                   .afterTap = 0.3f});
    ClearPortraits({2, 3, 4});
    co_await Seconds{0.5f};
    co_await Seconds{0.5f};
    co_await Seconds{0.2f};
    co_await FadeAway();

    // The professor's study.
    for (const Actor& actor : {daniel, pansy, leo}) actor->Hide(0.5f);
    co_await EnterHouse(3, kStudy);
    Music("beiZhua");
    const Vec3 sofa = FurniturePos(kSofa);
    HouseCamera(sofa + Vec3(2.5f, 1, -3.1f), {.angle = 90, .height = 0.1f, .zoom = 10, .seconds = 0.5f, .freeY = true});
    const Vec3 door{12.63f, 0, 5.15f};
    const Actor lina = Stage(Cast::LinBoShi, door, 0);
    const Actor guest = Stage(Cast::Leo, door, 0);
    const Actor son = Stage(Cast::DanNiEr, door, 0);
    const Actor officer = Stage(Cast::PanXi, door, 0);
    for (const Actor& actor : {lina, guest, son, officer}) PutInRoom(actor, kStudy);
    co_await Seconds{0.5f};
    for (const Actor& actor : {guest, lina, son, officer}) {
        // The figure is set at the door first and then shown at the position this gives, so the
        // two calls must keep their order.
        PutInRoom(actor, kStudy, door);
        actor->Show(actor.Pos());
    }
    const Actor student = StageGuest("npc_b3", kStudy, {3.152f, 0, 5.62f}, 0.82f);
    const Actor neighbour = StageGuest("npc5", kStudy, {3.503f, 0, 8.33f}, 0.82f);
    // These two start at the door and are seated with the others below, while the student and the
    // neighbour keep the places they are given.
    const Actor reader = StageGuest("npc_b2", kStudy, door, 0.82f);
    const Actor listener = StageGuest("npc_b1", kStudy, door, 0.85f);
    student->m_NPC->SetLocalEuler({0, -90, 0});
    student.Do("headache");
    neighbour->m_NPC->SetLocalEuler({0, 0, 0});
    neighbour.Do("Take");
    // Awaited, so the seating is over before the black lifts. The last number is the place on that
    // piece of furniture: 0 and 1 put two people on each sofa.
    co_await SeatInTurn({{son, kSofa, 0},
                         {officer, kSofa, 1},
                         {lina, kSecondSofa, 0},
                         {guest, kSecondSofa, 1},
                         {reader, kChair, 0},
                         {listener, kArmchair, 0}});
    co_await Seconds{0.3f};
    BlackOut();
    // Still anchored on the sofa, but half a unit lower and turned from 90 to 140, so the view
    // moves as the picture returns.
    HouseCamera(sofa + Vec3(2.5f, 0.5f, -3.1f),
                {.angle = 140, .height = 0.3f, .zoom = 20, .seconds = 0.5f, .freeY = true});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};
    Listener(guest, 4, Normal);
    Listener(officer, 2, Happy);
    Listener(son, 1, Normal);
    co_await Seconds{0.6f};

    co_await Talk(lina, 3, Happy, 8);
    co_await Talk(officer, 2, Happy, 9);
    co_await Talk(lina, 3, Happy, 10);
    co_await Talk(officer, 2, Happy, 11);
    co_await Talk(guest, 4, Normal, 12, {.beforeTap = 1.5f});
    co_await Talk(son, 1, Normal, 13, {.beforeTap = 1.5f, .afterTap = 0.3f});
    ClearPortraits({1, 2, 3, 4});
    BarsOut();
    co_await Seconds{1};
    BlackIn();
    co_await Seconds{1};
    co_await Narration(14);
    co_await Narration(15, {.afterTap = 0.3f});
    co_await Seconds{0.2f};
    BarsOut();
    co_await Seconds{0.5f};
    // The black put up before the narration has not been lifted, so the house is left unseen, and
    // alreadyBlack tells Finish about it.
    LeaveHouse();
    co_await Seconds{1};
    co_await Finish({.alreadyBlack = true, .settles = 0});
}

}  // namespace tamwick
