/*
 * Plays a talk between three actors in a guest room, with two helpers to keep the script short.
 * Place stages an actor at room coordinates, and Talk wraps Line so that the speaker's pose is set
 * and undone with the line. The actors are placed and turned before BlackOut.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// Hayley tries to talk Charlie out of it; Charlie has made up his mind, and Leo will go with him.
class GuidePlotTestMgr_p44 final : public Guide<GuidePlotTestMgr_p44, IndoorChapter> {
    Sequence CorBeginPlay() override;
    Actor Place(Role role, Vec3 local);
    // Each speaker takes a pose for the line and goes back to idle after it.
    Sequence Talk(Actor speaker, int slot, Mood mood, int key, std::string_view pose, LineOptions options = {});
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p44, "44");

namespace {
constexpr int kGuestRoom = 4, kChair = 17;
}  // namespace

// The same coordinates are used twice, once to stage the actor and once to put it into the room,
// so the two cannot drift apart.
Actor GuidePlotTestMgr_p44::Place(Role role, Vec3 local) {
    const Actor actor = Stage(role, local);
    PutInRoom(actor, kGuestRoom, local);
    return actor;
}

// Hides the Talk of the base class, so a call here must name a pose. It overwrites bubble, first
// and then, and whatever a caller sets in those is lost; sound and afterTap pass through, as with
// key 4 and its sound. It is not a coroutine itself but hands back the Sequence of Line, which the
// caller has to await.
Sequence GuidePlotTestMgr_p44::Talk(Actor speaker, int slot, Mood mood, int key, std::string_view pose,
                                    LineOptions options) {
    options.bubble = {};
    options.first = {{speaker, pose}};
    options.then = {{speaker, "idle"}};
    return Line(speaker, slot, mood, key, std::move(options));
}

Sequence GuidePlotTestMgr_p44::CorBeginPlay() {
    co_await Open("P44");
    co_await EnterHouse(3, kGuestRoom);
    Music("juliusuo");
    const Vec3 chair = FurniturePos(kChair);
    // Both shots are measured from the chair. The second moves from -0.5 to 0.8 in x and from 90
    // to 135 degrees.
    HouseCamera(chair + Vec3(-0.5f, 0, -1.4f),
                {.angle = 90, .added = true, .height = 0.4f, .zoom = 7, .seconds = 0.5f});
    const Actor charlie = Place(Cast::ChaEr, {1.567f, 0, 2.833f});
    const Actor leo = Place(Cast::Leo, {2.75f, 0, 2.512f});
    const Actor hayley = Place(Cast::HaiYa, {1.048f, 0, 2.056f});
    // Leo gets a fixed angle, while the other two are turned towards each other; those turns need
    // both of them placed already.
    leo->m_NPC->SetLocalEuler({0, -105, 0});
    hayley.Face(charlie);
    charlie.Face(hayley);
    Pose({{charlie, "idle"}, {leo, "idle"}, {hayley, "idle"}});
    co_await Seconds{1};
    BlackOut();
    HouseCamera(chair + Vec3(0.8f, 0, -1.4f), {.angle = 135, .height = 0.5f, .zoom = 7, .seconds = 0.5f});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};
    Listener(charlie, 3, Normal);
    Listener(leo, 4, Normal);
    co_await Seconds{0.6f};

    co_await Talk(hayley, 1, Normal, 1, "dissatisfied");
    co_await Talk(charlie, 3, Normal, 2, "headache");
    co_await Talk(hayley, 1, Normal, 3, "refuse");
    co_await Talk(charlie, 3, Normal, 4, "dissatisfied2", {.sound = GameConfig::GetAngryManSound()});
    co_await Talk(hayley, 1, Normal, 5, "refuse");
    co_await Talk(charlie, 3, Normal, 6, "inspire");
    // Leo joins in here, so he and Charlie turn to each other before key 7 and Hayley turns to Leo
    // before key 8. Nobody is turned again after that.
    leo.Face(charlie, 0.5f);
    charlie.Face(leo, 0.5f);
    co_await Talk(leo, 4, Normal, 7, "Take");
    hayley.Face(leo, 0.5f);
    co_await Talk(hayley, 1, Normal, 8, "dissatisfied2");
    co_await Talk(charlie, 3, Normal, 9, "Take");
    co_await Talk(leo, 4, Normal, 10, "Take");
    co_await Talk(charlie, 3, Normal, 11, "applaud");
    co_await Talk(leo, 4, Happy, 12, "Take");
    co_await Talk(hayley, 1, Normal, 13, "headache", {.afterTap = 0.3f});
    ClearPortraits({1, 3, 4});
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await IndoorFinish();
}

}  // namespace tamwick
