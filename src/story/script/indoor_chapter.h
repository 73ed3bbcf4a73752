#pragma once

#include "story/script/chapter.h"
#include "town/camera/camera_ctrl.h"

namespace tamwick {

// A chapter that plays, wholly or in part, in one of the three sample houses. Furniture goes by its id in that house.
// Where the house lacks what a step names, the step logs that and the scene goes on; no wait on the house, a walk or a
// seat lasts more than a few seconds beyond what it should take.
class IndoorChapter : public Chapter {
public:
    using Chapter::Chapter;

protected:
    static constexpr int kAnySeat = -1;

    // How the house's camera looks at a place. A height or zoom outside 0 to 1 stays as it is.
    struct View {
        float angle = 0;
        bool added = false;  // to the present angle
        float height = -1;
        float zoom = -1;
        float seconds = 0;
        float delay = 0;
        ECamMoveMethod method = ECamMoveMethod::Linear;
        bool freeY = false;  // it aims at the place's height too
    };
    struct WalkOptions {
        float turn = 0.1f;
        float speed = 1;
        // The pose on arrival; empty keeps the walk.
        std::string_view then = "idle";
    };

    // From the town into sample house 1 to 3, and on into room 1 to 4.
    Sequence EnterHouse(int sample, int room);
    Sequence EnterRoom(int room);
    // Detaches the chapter's actors first, as the house takes with it whatever hangs in it. Takes 0.5 s.
    void LeaveHouse();
    // The screen goes black, and behind it the scene leaves the house; it goes on a second after, in the town.
    Sequence LeaveHouseInBlack();
    // The end of a chapter that plays only indoors.
    Sequence IndoorFinish();

    // "leo_p1_1" is "NPCPath/housePath_leo_p1_1".
    static NPCPathAsset Path(std::string_view name);
    static Vec3 StartOf(const NPCPathAsset& path);
    static Vec3 EndOf(const NPCPathAsset& path);
    static Vec3 FurniturePos(int id);
    // Makes the actor a child of the room, so that its local position is the room's.
    static void PutInRoom(const Actor& actor, int room);
    // The same, and stands it at a place in the room's own coordinates.
    static void PutInRoom(const Actor& actor, int room, Vec3 local);

    // A townsperson who never speaks, standing in the room at a place in its coordinates, at a share of full size.
    Actor StageGuest(std::string_view figure, int room, Vec3 local, float scale);
    // Indoors nobody has a head bubble.
    Sequence Talk(Actor speaker, int slot, Mood mood, Key key, LineOptions options = {}) {
        options.bubble = {};
        return Line(std::move(speaker), slot, mood, key, std::move(options));
    }

    struct Seating {
        Actor actor;
        int furniture;
        int side;
    };
    // One after another, never two at once.
    Sequence SeatInTurn(std::vector<Seating> seats);

    // These two are awaited, or run beside the script with Start.
    Sequence Walk(Actor actor, NPCPathAsset path, WalkOptions options);
    Sequence Walk(Actor actor, NPCPathAsset path) { return Walk(actor, std::move(path), WalkOptions{}); }
    // Waits its turn while another figure is being seated.
    Sequence Sit(Actor actor, int furnitureId, int seat);
    static void StandUp(const Actor& actor);

    static SequenceHandle HouseCamera(Vec3 place, View view);
    static void HouseCameraFollows(const Actor& actor, float seconds);

private:
    // Lets a sequence wait for a callback.
    class Flag {
    public:
        Action Setter() const {
            return {Forever, [set = m_Set] { *set = true; }};
        }
        Until IsSet() const {
            return {[set = m_Set] { return *set; }};
        }

    private:
        std::shared_ptr<bool> m_Set = std::make_shared<bool>(false);
    };
};

}  // namespace tamwick
