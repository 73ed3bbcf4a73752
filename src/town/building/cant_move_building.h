#pragma once

#include "engine/scene/component.h"

namespace tamwick {

// The base of the town's fixed places, which can be selected but never moved.
class CantMoveBuilding : public Component {
public:
    enum Type : int {
        ORDER_CENTER = 1,
        TRAIN_STATION,
        FINSHING_HUNTER,
        BOAT_ORDER,
        FINSHING_HUNTER_HOME,
        MINE,
        SCIENCE_STATION,
        SCIENCE_STATION_HOME,
        COOPERATIVE,
        COOPERATIVE_TASK,
        COOPERATIVE_STORE,
        EVENT_TICKET_MAKER,
        EVENT_GAME,
        BROKEN_BRIDGE,
    };

    // The place of that type, or null while there is none.
    static Ref<CantMoveBuilding> Find(int type);

    int pBuildingType() const { return m_BuildingType; }
    // Each place sets its type when it is created.
    void pBuildingType(int type);

    virtual void OnSelect();  // bounces
    virtual void OnDeselect() {}
    virtual void OnEnterEdit();  // says that the place cannot be moved
    virtual void OnEnterVisitOther() {}
    virtual void OnExitVisitOther() {}

private:
    int m_BuildingType = 0;
};

}  // namespace tamwick
