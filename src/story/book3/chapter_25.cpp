/*
 * Plays a moment at Leo's home, a talk with Mira at the spring, and a visit to the doctor inside a
 * house. The first two share one Leo actor; the indoor scene stages a second one, called patient,
 * after the outdoor pair are hidden. Indoors, a helper coroutine seats the doctor and her patient
 * while the main one goes on with the camera. The house is left in black before Finish is called.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// Everyone works themselves to a standstill before the opening, until Dr. Ellie puts her foot down.
class GuidePlotTestMgr_p25 final : public Guide<GuidePlotTestMgr_p25, IndoorChapter> {
    Sequence CorBeginPlay() override;
    // The second sits down once the first is seated.
    Sequence SeatTwo(Actor first, int firstSeat, Actor second, int secondSeat);
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p25, "25");

namespace {
// These ids are tied to the house's layout: the bed gives the camera its target and the chairs are
// passed to Sit. Rearranging the room means checking them.
constexpr int kSickroom = 3, kBed = 54, kLeoChair = 88, kEllieChair = 89;
}  // namespace

// The arguments are taken by value because this coroutine is started without being awaited.
// References could be left dangling once the caller moved on.
Sequence GuidePlotTestMgr_p25::SeatTwo(Actor first, int firstSeat, Actor second, int secondSeat) {
    co_await Sit(first, firstSeat, 0);
    co_await Sit(second, secondSeat, 0);
}

Sequence GuidePlotTestMgr_p25::CorBeginPlay() {
    co_await Open("P25", {.music = "Village"});
    const Actor leo = LeoAtHome("weary");
    Camera(leo, 0.5f, 0.1f);
    co_await Seconds{1};
    BlackOut();
    BarsIn();
    Camera(leo, 0.3f);
    co_await Seconds{1};
    co_await Seconds{0.5f};
    co_await Line(leo, 1, Happy, 1, {.first = {{leo, "inspire"}}, .afterTap = 0});
    ClearPortraits({1});
    leo.Do("idle");
    co_await FadeAway();

    // At the spring, where Mira has been painting since dawn.
    HideTown();
    leo->Show(Tile(56, 68));
    const Actor mira = Stage(Cast::MeiLa, Tile(58, 68));
    leo.Face(mira);
    mira.Face(leo);
    RemoveProps();
    Props("Plot_WenQuan", 55, 64);
    // Leo is on column 56 and Mira on 58, so one unit along x from him aims the camera between
    // them.
    Camera(leo.Pos() + Vec3(1, 0, 0), 0.7f, 0.1f);
    co_await Seconds{0.1f};
    co_await Seconds{1};
    BlackOut();
    Camera(leo.Pos() + Vec3(1, 0, 0), 0.5f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};

    co_await Line(mira, 4, Happy, 2,
                  {.first = {{leo, "idle"}, {mira, "Take"}},
                   .sound = GameConfig::GetSmileGirlSound(),
                   .bubble = LeftBubble,
                   .beforeTap = 1.5f});
    leo.Face(mira, 0.7f);
    co_await Line(leo, 1, Happy, 3,
                  {.first = {{leo, "laughter"}, {mira, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    mira.Face(leo, 0.7f);
    co_await Line(mira, 4, Cry, 4, {.first = {{leo, "idle"}, {mira, "headache"}}, .bubble = LeftBubble});
    co_await Line(leo, 1, Sleepy, 5,
                  {.first = {{leo, "dissatisfied"}, {mira, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    mira.Face(leo, 0.7f);
    co_await Line(mira, 4, Cry, 6, {.first = {{leo, "idle"}, {mira, "headache"}}, .bubble = LeftBubble});
    co_await Line(
        leo, 1, Normal, 7,
        {.first = {{leo, "dissatisfied"}, {mira, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f, .afterTap = 0.3f});
    ClearPortraits({1, 4});
    co_await Seconds{0.5f};
    co_await Seconds{0.2f};
    co_await FadeAway();

    // In the sickroom, where the doctor has two chairs waiting.
    mira->Hide(0.5f);
    leo->Hide(0.5f);
    // The first argument happens to equal kSickroom but is written separately, so changing the
    // constant leaves it as it is.
    co_await EnterHouse(3, kSickroom);
    const Vec3 bed = FurniturePos(kBed);
    HouseCamera(bed, {.angle = 180, .height = 0.1f, .zoom = 20, .seconds = 0.5f, .freeY = true});
    // Both are staged at the bed's position for a start, and the loop below gives them their real
    // starting point in the room.
    const Actor ellie = Stage(Cast::AiLiEr, bed, 0);
    const Actor patient = Stage(Cast::Leo, bed, 0);
    PutInRoom(ellie, kSickroom);
    PutInRoom(patient, kSickroom);
    co_await Seconds{0.5f};
    // Both start from the same point, and it is SeatTwo that parts them. Show is given the
    // position read back after PutInRoom, so it follows wherever that call put the actor.
    for (const Actor& actor : {patient, ellie}) {
        PutInRoom(actor, kSickroom, {12.63f, 0, 5.15f});
        actor->Show(actor.Pos());
    }
    // Start does not wait, so the seating goes on during the black second and the camera move that
    // follow. Awaiting it would hold the picture back until both were seated.
    Start(SeatTwo(patient, kLeoChair, ellie, kEllieChair));
    co_await Seconds{1};
    BlackOut();
    // The camera swings from angle 180 to 225 and aims a little off the bed, taking half a second
    // of the one second allowed.
    HouseCamera(bed + Vec3(-0.9f, 0.4f, -1),
                {.angle = 225, .height = 0.4f, .zoom = 20, .seconds = 0.5f, .freeY = true});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};
    Listener(patient, 4, Normal);
    co_await Seconds{0.5f};

    // The indoor lines carry no pose list, so they ask for no change of gesture while the two are
    // seated. An empty bubble replaces the default one.
    co_await Line(ellie, 1, Happy, 8, {.sound = GameConfig::GetHelloGirlSound(), .bubble = {}, .beforeTap = 1.5f});
    co_await Line(patient, 4, Normal, 9, {.bubble = {}});
    co_await Line(ellie, 1, Happy, 10, {.bubble = {}});
    co_await Line(patient, 4, Happy, 11, {.bubble = {}, .afterTap = 0.3f});
    co_await Curtain({1, 4}, 0.2f, 0.5f);

    co_await LeaveHouseInBlack();
    // LeaveHouseInBlack has already left the picture dark, and alreadyBlack tells Finish so.
    co_await Finish({.alreadyBlack = true, .settles = 0});
}

}  // namespace tamwick
