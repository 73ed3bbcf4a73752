/*
 * Moves the player between the town, the view of the whole house and a single room. HomeToHouse
 * saves the town's camera and light settings and marks the house as entered at once, then builds
 * house and page in ToHouse, behind a blink unless told otherwise. InRoom and BackToAllRoomView
 * switch between the two indoor views. HouseToHome undoes the entry in the same two stages, with
 * the teardown in OnExitHouse. GameConfig::m_IsInHouse guards both ways, and visits to other
 * players go through the same two methods without a fade.
 */
#include "features/house/house_mgr.h"

#include "engine/scene/templates.h"
#include "engine/world/light.h"
#include "features/house/page/uip_my_house.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "fx/audio/audio_system.h"
#include "player/player_mgr.h"
#include "town/ambient/ambience.h"
#include "town/camera/camera_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kDoorFade = 0.5f;  // between the town and the house
constexpr float kRoomFade = 0.3f;
constexpr int kIndoorLights = 10;

Camera& MainCamera() { return *CameraCtrl::instance().pCamera(); }

void PlayMusic(std::string_view name) { AudioSystem::instance().pBGMusic().Play(name); }

// Closes the screen, with input blocked, and acts in the dark.
void BehindBlink(float fadeTime, float closedTime, Action action) {
    UISystem::CreateBlinkEffect(fadeTime, closedTime);
    UISystem::pUIBlockOP().Begin(fadeTime, std::move(action));
}

}  // namespace

// Entering

void HouseMgr::HomeToHouse(bool dontFade, bool animaCam, Action onFinish) {
    if (GameConfig::m_IsInHouse) return;
    // The guard above protects this value: a second entry would save Sky as the town's clear mode,
    // and OnExitHouse would put that back.
    m_CamClearFlagsHome = std::exchange(MainCamera().clearMode, Camera::ClearMode::Sky);
    m_Sky = Templates::Instantiate("skybox/GradientSkyboxHouse");
    GameConfig::StopEvtSound();
    PlayMusic(MusicName::House);
    m_PrevPixelLightCount = std::exchange(Lighting::pixelLightCount, kIndoorLights);
    HideFurnitureNameUI();
    // Set before the fade, so that a second call returns at the top and HouseToHome already works
    // while the screen closes.
    GameConfig::m_IsInHouse = true;
    m_State = EHouseState::ALL_HOUSE;

    // When the entry is called off, onFinish is dropped along with it.
    const Action arrive{this, [=, this] {
                            if (!GameConfig::m_IsInHouse) return;  // called off during the fade
                            ToHouse(animaCam);
                            onFinish();
                        }};
    dontFade ? arrive() : BehindBlink(kDoorFade, 0.4f, arrive);
}

void HouseMgr::ToHouse(bool animaCam) {
    // The house has to stand before its CamPos child can be looked up for the camera.
    InitHouse();
    CameraCtrl::instance().OnEnterHouse(pHouseGO()->Child("CamPos"));
    m_Page = UISystem::CreateAndGetUIPage<UIPMyHouse>();
    m_Page->AnimationShow();
    m_Page->ShowForAllHouse();
    InitFurniture();

    GameConfig::m_IsVisitingOther ? Hud().OnEnterOtherHouse() : Hud().OnEnterHouse();
    if (GameConfig::m_IsVisitingOther) UIPVisitOtherMenu::OnEnterOtherHouse();
    if (GameConfig::m_IsPlayingInDoorPlot) {
        m_Page->HideAllBottomBtns();
    } else {
        Hud().ShowBtnFriendEntry();
        m_Page->ShowBtnHome();
    }
    PlayAllViewCamAnimation(animaCam);
    OrbitHouse();
}

// Rooms

void HouseMgr::InRoom(Ref<RoomFloor> floor, Action onFinish) {
    // The old room is forgotten before the fade, while m_State keeps its value until EnterRoom
    // runs in the dark.
    m_RoomFloor = {};
    BehindBlink(kRoomFade, 0.2f, {this, [=, this] {
                                      if (!floor) return;  // the house was left meanwhile
                                      EnterRoom(floor);
                                      onFinish();
                                  }});
}

void HouseMgr::EnterRoom(const Ref<RoomFloor>& floor) {
    // Does nothing when coming from the whole view. Coming from another room, it stores the
    // avatar's position and removes the avatar before a new one is created below.
    BackToAllRoomView(false);
    m_RoomFloor = floor;
    m_State = EHouseState::SINGLE_ROOM;
    CreatePlayer();
    SetPlayerPos();
    OrbitAvatar();
    m_Page->ShowForRoom();
    ShowOnlyRoom(floor);
    if (GameConfig::m_IsPlayingInDoorPlot) pPlayer()->SetActive(false);
}

bool HouseMgr::BackToAllRoomView(bool animaCam) {
    // HouseToHome empties m_Page at once but leaves m_State alone, so the page has to be checked
    // too.
    if (m_State != EHouseState::SINGLE_ROOM || !m_Page) return false;
    // Must come before RemovePlayer, while there is still an avatar whose position can be kept.
    CachePlayerPos();
    HideFurnitureNameUI();
    RemovePlayer();
    m_State = EHouseState::ALL_HOUSE;
    PlayAllViewCamAnimation(animaCam);
    OrbitHouse();
    ShowAllFloorsAndWalls();
    m_Page->ShowForAllHouse();
    return true;
}

// Leaving

void HouseMgr::HouseToHome(bool dontFade) {
    if (!GameConfig::m_IsInHouse) return;
    CachePlayerPos();
    Lighting::pixelLightCount = m_PrevPixelLightCount;
    HideFurnitureNameUI();
    // Cleared before the fade: it calls off an arrival that is still waiting and turns a second
    // call into a no-op.
    GameConfig::m_IsInHouse = false;
    GameConfig::m_IsPlayingInDoorPlot = false;
    if (const Ref<UIPMyHouse> page = std::exchange(m_Page, {})) page->AnimationHide();
    // Without a fade the house is gone before LeftHouse is raised; with one, it still stands at
    // that moment.
    dontFade ? OnExitHouse() : BehindBlink(kDoorFade, 0.1f, {this, &HouseMgr::OnExitHouse});
    GameConfig::StartCheckAndPlayEvtSound();
    PlayMusic(MusicName::Town);
    LeftHouse.Raise();
}

void HouseMgr::OnExitHouse() {
    // There is no house if the entry was called off during its fade. The sky and the clear mode
    // were changed even then, so they are restored in either case.
    if (pHouseGO()) CameraCtrl::instance().OnExitHouse();
    DestroyHouse();
    GameConfig::m_IsVisitingOther ? Hud().OnEnterVisitOther() : Hud().OnExitHouse();
    if (GameConfig::m_IsVisitingOther) UIPVisitOtherMenu::OnExitOtherHouse();
    MainCamera().clearMode = m_CamClearFlagsHome;
    DestroyAndForget(m_Sky);
}

void HouseMgr::DestroyHouse() {
    HideFurnitureNameUI();
    RemovePlayer();
    DropSelection();
    ResetCamera();
    DestroyRooms();
}

// The unlock and visits

void HouseMgr::OnLevelUp() {
    // Only the moment of reaching UNLOCK_LEVEL counts; later levels change nothing here.
    if (PlayerMgr::instance().pLvl() != UNLOCK_LEVEL || !UIRootMgr::PAGE_MAIN_GAME_MENU) return;
    if (Hud().pBottomBtnsVisible()) Hud().ShowBtnMyHouseEntry();
}

void HouseMgr::OnVisitOther(bool isVisitNewPlayerWhenVisiting) {
    // On the way from one visited player to the next, the first answer is kept. Leaving the own
    // house records true, and HouseToHome then clears m_IsInHouse, so asking again would lose it.
    if (!isVisitNewPlayerWhenVisiting) GameConfig::m_IsInHouseWhenVisitOther = GameConfig::m_IsInHouse;
    HouseToHome(true);
}

void HouseMgr::OnExitVisitOther() {
    // Reading the mark also clears it, so one visit leads back into the house at most once.
    if (std::exchange(GameConfig::m_IsInHouseWhenVisitOther, false)) HomeToHouse(true, true);
}

bool HouseMgr::pIsInHouseWhenVisitOther() { return GameConfig::m_IsInHouseWhenVisitOther; }

}  // namespace tamwick
