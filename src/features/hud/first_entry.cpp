/*
 * Leads the player from the login page into the town behind a blink of the screen. The sequence
 * blocks the UI and the camera, starts the blink, and deletes the login page and places the camera
 * while the screen is dark. A new player gets a fixed view and a longer darkness, others a zoom
 * and the bottom buttons. TownEntered is raised last, when both paths are done waiting.
 */
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_constants.h"
#include "fx/audio/audio_system.h"
#include "fx/audio/game_sounds.h"
#include "player/player_mgr.h"
#include "town/areas/broken_bridge.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// A new player's screen stays dark while the story sets its first stage.
constexpr float kNewPlayerClosedTime = 3;
constexpr Vec3 kNewPlayerLookPos{48.32489f, 0, 49.84024f};
constexpr float kNewPlayerZoom = 0.8f;

// Asked again at several steps, so the answer should hold for the whole sequence; otherwise the
// two paths would mix.
bool IsNewPlayer() { return PlayerMgr::instance().pIsNewbiePlayer; }

void MoveCamera(Vec3 target, float zoom, float seconds) {
    CameraCtrl::instance().MoveTo(target, ECamMoveMethod::Linear, zoom, seconds);
}

}  // namespace

void UIPMainGameMenu::FirstEnterGame(Ref<UIPageCore> pageLogin) {
    GameConfig::SetCameraMoveRangeAtHome();
    RefreshUILocalize();
    // The coroutine takes the page by value, so its reference stays valid through the waits until
    // the page is deleted.
    Start(CorFirstEnterGame(std::move(pageLogin)));
}

Sequence UIPMainGameMenu::CorFirstEnterGame(Ref<UIPageCore> pageLogin) {
    using namespace GameConfig;
    BrokenBridge::instance->OnFirstEnterGame();
    UISystem::pUIBlockOP().Begin(UIBlockOP::UNTIL_ENDED);
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = true;
    co_await RealSeconds{0.2f};

    PlayGameSound("StartScreenShow");
    AudioSystem::instance().pBGMusic().Atom_StopFade();
    UISystem::CreateBlinkEffectEx(CAMERA_DEFAULT_FADEOUT_TIME, CAMERA_DEFAULT_FADEIN_TIME,
                                  IsNewPlayer() ? kNewPlayerClosedTime : CAMERA_DEFAULT_CLOSED_TIME);
    // Waits out the fade and half of the dark time, so that the page vanishes and the camera jumps
    // unseen.
    co_await RealSeconds{CAMERA_DEFAULT_FADEOUT_TIME + CAMERA_DEFAULT_CLOSED_TIME / 2};

    UISystem::DeleteUIPage(pageLogin);
    if (IsNewPlayer()) {
        MoveCamera(kNewPlayerLookPos, kNewPlayerZoom, 0);
        co_await RealSeconds{CAMERA_DEFAULT_CLOSED_TIME / 2};
    } else {
        float zoomInTo = CAMERA_DEFAULT_ZOOM_TO;
        const Vec3 target = BuildingMgr::GetCamPosForEnterGame(CAMERA_LOOK_DEFAULT_POS, zoomInTo);
        // The first move takes 0 seconds and sets the starting zoom; the second zooms in on the
        // same target. In the other order the zoom would be lost.
        MoveCamera(target, CAMERA_DEFAULT_ZOOM_FROM, 0);
        MoveCamera(target, zoomInTo, CAMERA_DEFAULT_FADEIN_TIME);
        // Lasts as long as the zoom, so the bottom buttons come up when the camera has arrived.
        co_await RealSeconds{CAMERA_DEFAULT_FADEIN_TIME};
        ShowAllBottomBtns();
    }
    co_await RealSeconds{0.3f};

    // A new player's camera is freed by the tutorial.
    if (!IsNewPlayer()) CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
    TownEntered.Raise();
}

}  // namespace tamwick
