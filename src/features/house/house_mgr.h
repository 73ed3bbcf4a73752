#pragma once

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "engine/world/camera.h"
#include "features/house/parts/house_avatar.h"
#include "features/house/parts/house_camera.h"
#include "features/house/parts/house_editor.h"
#include "features/house/parts/house_records.h"
#include "features/house/parts/house_rooms.h"
#include "features/house/parts/house_touch.h"

namespace tamwick {

class UIPMyHouse;

enum class EHouseState { ALL_HOUSE, SINGLE_ROOM, EDITOR };

// The four-room house that stands far below the town, and the ways in and out of it and its rooms. It is the sum of its
// parts, each of which has a header of its own and keeps its own state; all are called through House().
class HouseMgr final : public SceneSingleton<HouseMgr>,
                       public HouseRecords,
                       public HouseRooms,
                       public HouseCamera,
                       public HouseAvatar,
                       public HouseEditor,
                       public HouseTouch {
public:
    static void Init() { instance(); }

    // `onFinish` comes once the house stands. Does nothing while inside.
    void HomeToHouse(bool dontFade, bool animaCam, Action onFinish = {});
    // Takes 0.5 s with the fade. Does nothing while outside.
    void HouseToHome(bool dontFade);
    // Raised by HouseToHome, once the player is on the way out: a story scene may go on in the town.
    Signal<> LeftHouse;
    // Behind a fade of 0.3 s; `onFinish` comes when the avatar stands in the room.
    void InRoom(Ref<RoomFloor> floor, Action onFinish = {});
    // False unless in a room, outside the editor.
    bool BackToAllRoomView(bool animaCam);

    EHouseState pState() const { return m_State; }
    bool IsInRoom() const { return m_State != EHouseState::ALL_HOUSE; }
    Ref<UIPMyHouse> pPage() const { return m_Page; }

    void OnLevelUp();
    // A visit leaves the house, and its end goes back in (VisitMgr calls them).
    void OnVisitOther(bool isVisitNewPlayerWhenVisiting);
    void OnExitVisitOther();
    static bool pIsInHouseWhenVisitOther();

private:
    friend class HouseEditor;

    void ToHouse(bool animaCam);
    void EnterRoom(const Ref<RoomFloor>& floor);
    void OnExitHouse();
    void DestroyHouse();

    EHouseState m_State = EHouseState::ALL_HOUSE;
    Ref<UIPMyHouse> m_Page;
    Ref<Node> m_Sky;
    Camera::ClearMode m_CamClearFlagsHome = Camera::ClearMode::Color;
    int m_PrevPixelLightCount = 0;
};

inline HouseMgr& House() { return HouseMgr::instance(); }

}  // namespace tamwick
