#pragma once

#include "engine/scene/node.h"

namespace tamwick {

class Airballoon;
class Building;
class CantMoveBuilding;
class Furniture;
class GivingKernel;
class RoomFloor;
class RoomWall;

// Sits beside a collider of a town or house object, and tells the touch handling what was touched.
class ColliderOnClick : public Component {
public:
    int m_Id = 0;
    Ref<Object> m_Obj;
    Ref<Building> m_Building;
    Ref<CantMoveBuilding> m_CantMoveBuilding;
    Ref<Airballoon> m_Airballoon;
    Ref<GivingKernel> m_GivingKernel;  // a fruit of the giving tree

    Action onClick;
    Callback<int> onClickWithId;
    Callback<Ref<Object>> onClickWithObj;

    void OnClick() {
        onClick();
        onClickWithId(m_Id);
        onClickWithObj(m_Obj);
    }
};

class Collider2DOnClick final : public ColliderOnClick {};

class Collider3DOnClick final : public ColliderOnClick {
public:
    Ref<Furniture> m_Furniture;
    Ref<RoomWall> m_RoomWall;
    Ref<RoomFloor> m_RoomFloor;
    // Where the last picking ray hit the collider.
    Vec3 m_HitPos{0};
};

}  // namespace tamwick
