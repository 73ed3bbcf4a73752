#pragma once

#include "engine/base/math.h"
#include "engine/core/signal.h"

namespace tamwick {

class UIPageCore;

// What a story task asks for, as far as it decides where the player is sent.
enum class EStoryTaskGoal {
    Other,
    Item,
    Decoration,
    Furniture,
    Building,
    Collection,
    Order,
    Boat,
    Train,
    Fishing,
    MineLayer,
    Market,
    Technology,
    GivingTree,
    GuestAward,
};

// The part of BuildingMgr that takes the player from a page to a place. A jump blocks input, hides the page, glides
// the camera there and selects the place; for a building that is not built it opens the store instead. Each returns
// whether a jump began.
class TownJumps {
public:
    // A jump ends in the store: at the row of a config id, or on a tab.
    static inline Signal<int> StoreWantedAt;
    static inline Signal<int> StoreWantedOnLabel;

    static inline bool JUMPING_TO = false;

    static bool JumpToBuildingWhereItemFrom(int itemId, Ref<UIPageCore> page, float camMoveTime);
    // `firstNeedId` is the id of the first thing that the task needs: an item's or a building's.
    static bool JumpToBuildingWhereStroyTaskFrom(EStoryTaskGoal goal, int firstNeedId, Ref<UIPageCore> page,
                                                 float camMoveTime);
    static bool JumpToStore(int label, Ref<UIPageCore> page);
    static bool JumpToBuilding(int buildingConfigId, Ref<UIPageCore> page, bool selectBuilding, float camMoveTime);
    // `placeType` is a CantMoveBuilding::Type.
    static bool JumpToFixedPlace(int placeType, Ref<UIPageCore> page, float camMoveTime);

    // Where the game opens: on one of the places that need attention, or else on `defaultPos`.
    static Vec3 GetCamPosForEnterGame(Vec3 defaultPos, float& zoomInTo);
};

}  // namespace tamwick
