#pragma once

#include "drive/target.h"

namespace tamwick {

class Building;
class Driver;
class RecyclingList;
class ScrollView;

namespace Autoplay {

// Thrown out of a chore when the game breaks in with a page of its own, such as a new level's.
struct Interrupted {};

// The player's touches, at a person's pace.
class Hands {
public:
    explicit Hands(Driver& driver) : m_Driver(driver) {}

    static bool IsInterrupted();
    static bool CanReach(const Target& target) { return target.TakeAim().point.has_value(); }

    void Wait(float seconds);
    void Tap(const Target& target);
    // Drags the town until the target is in easy reach.
    void LookAt(const Target& target);
    // Looks at a building and taps it.
    void Visit(const Ref<Building>& building);
    // Draws a finger along the way, once its start is in reach.
    void Drag(const std::vector<Target>& way);
    // Presses and lets go.
    void Hold(const Target& target, float seconds);
    // Takes an item out of the strip and draws it over the targets.
    void Apply(int itemId, const std::vector<Target>& targets);
    // `onward` is the way in which the finger goes to bring up later cells.
    void TapCell(const Ref<RecyclingList>& list, int index, Vec2 onward);
    // The same, but only brings the cell into reach, and that part of it if one is given.
    void BringCellIntoReach(const Ref<RecyclingList>& list, int index, Vec2 onward, const Target* part = nullptr);
    // Drags a sideways strip until the entry in it is in reach; false when it never came.
    bool BringIntoView(const Ref<ScrollView>& strip, const Target& entry);
    // Reads or closes whatever is open, until only the town and its HUD are left.
    void ReturnToTown();
    // The diamonds that a guide's finger spent since the last call: the first train's guide has its trip finished for
    // one, and leaves the player no other way on.
    uint32_t TakeDiamondsSpentForGuides() { return std::exchange(m_SpentForGuides, 0); }

private:
    void Await(const Target& target);
    void StopIfTheTouchWasTaken();
    void BringIntoStrip(const Target& entry);
    // What it found open and acted on; empty when nothing was.
    std::string_view CloseOne();
    void Swipe(Vec2 middle, Vec2 way);
    void FollowTrainGuide();
    // False where the fishing guide waits for nothing that the other guides' touches would not give.
    bool FollowFishingGuide();
    // The same for the house guide's stick and tilt.
    bool FollowHouseGuide();

    Driver& m_Driver;
    uint32_t m_SpentForGuides = 0;
};

inline std::string OnHud(std::string_view path) { return "UIPMainGameMenu/*/" + std::string(path); }

}  // namespace Autoplay
}  // namespace tamwick
