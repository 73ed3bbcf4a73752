/*
 * Plays two indoor scenes in one room, the watch and the capture, with a black screen and
 * narration between them. Figures are placed by coordinates local to the room and not on
 * furniture, so a sitting figure is merely a pose at the right spot. During the black the camera,
 * places and poses are all changed, and Daniel is staged for the first time. Positions are settled
 * before anyone is turned to face another.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// A night on watch in the professor's guest room, and at the end of it Pansy has her man.
class GuidePlotTestMgr_p35 final : public Guide<GuidePlotTestMgr_p35, IndoorChapter> {
    Sequence CorBeginPlay() override;
    // Shown where the numbers would put it in the town, then set at the same numbers in the room.
    Actor Seat(Role role, Vec3 local);
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p35, "35");

namespace {
constexpr int kGuestRoom = 4, kChair = 17;

// Sets the whole local rotation, so pitch and roll become zero. The yaw is in degrees and relative
// to the figure's parent, not a world heading.
void Turn(const Actor& actor, float yaw) { actor->m_NPC->SetLocalEuler({0, yaw, 0}); }
}  // namespace

Actor GuidePlotTestMgr_p35::Seat(Role role, Vec3 local) {
    const Actor actor = Stage(role, local);
    PutInRoom(actor, kGuestRoom, local);
    return actor;
}

Sequence GuidePlotTestMgr_p35::CorBeginPlay() {
    co_await Open("P35");
    co_await EnterHouse(3, kGuestRoom);
    Music("maifu");
    // Nobody is seated here; the chair is just the anchor for all three camera calls.
    const Vec3 chair = FurniturePos(kChair);
    HouseCamera(chair + Vec3(-0.5f, 0, -1.4f), {.angle = 90, .height = 0.4f, .zoom = 7, .seconds = 0.5f});
    const Actor pansy = Seat(Cast::PanXi, {1.6f, 0, 3.66f});
    const Actor leo = Seat(Cast::Leo, {0.7f, 0, 1.09f});
    const Actor hayley = Seat(Cast::HaiYa, {0.2f, 0, 1.05f});
    pansy.Do("gunzi2");
    leo.Do("sit2");
    hayley.Do("sit2");
    Turn(pansy, 180);
    Turn(leo, 0);
    Turn(hayley, 0);
    co_await Seconds{1};
    BlackOut();
    // The same target as before, but the angle goes from 90 to 135 and the height from 0.4 to 1,
    // so the view swings round in half a second as the black lifts.
    HouseCamera(chair + Vec3(-0.5f, 0, -1.4f), {.angle = 135, .height = 1, .zoom = 7, .seconds = 0.5f});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};
    Listener(hayley, 1, Normal);
    Listener(pansy, 4, Normal);
    co_await Seconds{0.6f};

    co_await Talk(leo, 2, Normal, 1, {.sound = GameConfig::GetHeQianBoySound()});
    co_await Talk(hayley, 1, Normal, 2);
    co_await Talk(pansy, 4, Normal, 3, {.afterTap = 0.3f});
    ClearPortraits({1, 2, 4});
    BlackIn();
    co_await Seconds{1};
    co_await Narration(4);
    Sound(GameConfig::GetHaHaGirlSound());
    co_await Narration(5, {.afterTap = 0});
    HouseCamera(chair + Vec3(1.8f, 0, -2.7f), {.angle = 135, .height = 0.5f, .zoom = 7, .seconds = 0.5f});
    co_await Seconds{0.5f};

    // Caught, spade and all.
    const Actor daniel = Seat(Cast::DanNiEr, {3.144f, 0.1f, 0.766f});
    // These three were put in the room by Seat at the start, so new local positions are enough to
    // move them.
    pansy->m_NPC->SetLocalPosition({3.048f, 0.1f, 0.809f});
    leo->m_NPC->SetLocalPosition({1.973f, 0, 1.121f});
    hayley->m_NPC->SetLocalPosition({2.853f, 0, 2.252f});
    Pose({{pansy, "arrest"}, {leo, "idle"}, {hayley, "idle"}, {daniel, "fall"}});
    Turn(pansy, 81.8f);
    Turn(daniel, 75.5f);
    // Has to follow the moves, because the direction depends on where Pansy now is.
    leo.Face(pansy);
    hayley.Face(pansy);
    co_await Seconds{1};
    Music("zhuangB");
    BlackOut();
    co_await Seconds{1};
    // The surprise comes one second after the black starts to lift, lasts one second, and gives
    // way to the poses below.
    Pose({{leo, "surprised"}, {hayley, "surprised"}});
    co_await Seconds{1};
    Pose({{leo, "headache"}, {hayley, "sit2"}});
    Listener(hayley, 1, Normal);
    Listener(leo, 2, Normal);
    Listener(pansy, 4, Happy);
    co_await Seconds{0.6f};

    co_await Talk(daniel, 3, Normal, 6, {.sound = GameConfig::GetAngryBoySound()});
    co_await Talk(leo, 2, Normal, 7, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}});
    co_await Talk(pansy, 4, Happy, 8);
    co_await Talk(daniel, 3, Normal, 9);
    co_await Talk(pansy, 4, Happy, 10, {.sound = GameConfig::GetHaHaGirlSound()});
    // Brings Hayley out of the "sit2" pose: "headache" for the line and idle after it.
    co_await Talk(hayley, 1, Normal, 11, {.first = {{hayley, "headache"}}, .then = {{hayley, "idle"}}});
    co_await Talk(leo, 2, Normal, 12, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}});
    co_await Talk(daniel, 3, Normal, 13, {.sound = GameConfig::GetHeQianBoySound()});
    co_await Talk(pansy, 4, Normal, 14, {.afterTap = 0});
    HidePortraits({1, 2, 3, 4});
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await IndoorFinish();
}

}  // namespace tamwick
