/*
 * Plays one long questioning in a single room, with no change of scene. Four figures are placed by
 * room coordinates and a yaw, the camera swings round as the black lifts, and the talk then runs
 * through to the end. Turns and pauses between the lines show who is being spoken to. Four people
 * use three portrait slots, so Leo and Hayley take turns in one of them.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// At the police station Daniel tells his story: a foundling, a letter from Tamwick, and a box that it speaks of.
class GuidePlotTestMgr_p36 final : public Guide<GuidePlotTestMgr_p36, IndoorChapter> {
    Sequence CorBeginPlay() override;
    Actor Place(Role role, Vec3 local, float yaw);
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p36, "36");

namespace {
constexpr int kStation = 2, kScreen = 43;
}  // namespace

// The figure is staged first because PutInRoom works on an existing actor. The yaw comes last, as
// a local rotation in degrees with pitch and roll at zero.
Actor GuidePlotTestMgr_p36::Place(Role role, Vec3 local, float yaw) {
    const Actor actor = Stage(role, local);
    PutInRoom(actor, kStation, local);
    actor->m_NPC->SetLocalEuler({0, yaw, 0});
    return actor;
}

Sequence GuidePlotTestMgr_p36::CorBeginPlay() {
    co_await Open("P36");
    co_await EnterHouse(3, kStation);
    Music("juliusuo");
    const Vec3 screen = FurniturePos(kScreen) + Vec3(0, 0, -0.5f);
    HouseCamera(screen, {.angle = 180, .height = 0.4f, .zoom = 7, .seconds = 0.5f});
    const Actor pansy = Place(Cast::PanXi, {12.65f, 0, 7.98f}, 90);
    const Actor leo = Place(Cast::Leo, {12.62f, 0, 8.94f}, 120);
    const Actor hayley = Place(Cast::HaiYa, {12.39f, 0, 7.2f}, 70);
    const Actor daniel = Place(Cast::DanNiEr, {13.97f, 0, 7.97f}, 89);
    co_await Seconds{1};
    BlackOut();
    // The target stays the same while the angle goes from 180 to 225 and the height from 0.4 to 1,
    // so the picture is already moving as it appears.
    HouseCamera(screen, {.angle = 225, .height = 1, .zoom = 7, .seconds = 0.5f});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};
    pansy.Do("gunzi2");
    Listener(leo, 1, Normal);
    Listener(daniel, 3, Normal);
    co_await Seconds{0.6f};

    co_await Talk(pansy, 2, Normal, 1, {.then = {{pansy, "idle"}}, .afterTap = 2});
    co_await Talk(daniel, 3, Normal, 2, {.sound = GameConfig::GetTanQiManSound()});
    // He looks surprised for a second before he speaks; his line then replaces the pose and ends
    // in idle.
    leo.Do("surprised");
    co_await Seconds{1};
    co_await Talk(leo, 1, Normal, 3, {.first = {{leo, "dissatisfied"}}, .then = {{leo, "idle"}}});
    co_await Talk(daniel, 3, Normal, 4);
    // Hayley speaks from slot 1, which Leo has held until now and takes back later. The pause
    // after the tap is zero because Daniel's two-second turn below supplies one.
    co_await Talk(hayley, 1, Normal, 5,
                  {.first = {{hayley, "dissatisfied"}}, .then = {{hayley, "idle"}}, .afterTap = 0});
    daniel.Face(pansy, 2);
    co_await Seconds{2};
    co_await Talk(daniel, 3, Normal, 6, {.first = {{daniel, "Take"}}, .then = {{daniel, "idle"}}});
    co_await Talk(hayley, 1, Normal, 7, {.first = {{hayley, "dissatisfied"}}, .then = {{hayley, "idle"}}});
    co_await Talk(pansy, 2, Happy, 8, {.first = {{pansy, "inspire"}}, .then = {{pansy, "idle"}}});
    leo.Face(pansy, 0.5f);
    co_await Talk(leo, 1, Happy, 9, {.first = {{leo, "dissatisfied"}}, .then = {{leo, "idle"}}, .afterTap = 0.6f});
    pansy.Face(leo, 0.5f);
    co_await Talk(pansy, 2, Normal, 10, {.first = {{pansy, "headache"}}, .then = {{pansy, "idle"}}});
    co_await Talk(leo, 1, Happy, 11, {.first = {{leo, "dissatisfied"}}, .then = {{leo, "idle"}}, .afterTap = 0});
    daniel.Face(leo, 0.5f);
    co_await Seconds{0.5f};
    co_await Talk(daniel, 3, Normal, 12, {.first = {{daniel, "Take"}}, .afterTap = 0.3f});
    ClearPortraits({1, 2, 3, 4});
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await IndoorFinish();
}

}  // namespace tamwick
