/*
 * Starts the game's systems, passes each frame on to them, and saves on pause and on quit.
 * OnCreate hooks the platform's pause and quit signals to this object before it starts the
 * systems, and OnStart then leaves for the town by way of the state manager. The mark of the time
 * online lives in PlayerMgr and is shared: reporting moves it forward, and a return from the
 * background resets it.
 */
#include "app/main_obj.h"

#include "app/states/game_state_mgr.h"
#include "app/states/gs_game.h"
#include "app/states/scene_mgr.h"
#include "app/wiring/wiring.h"
#include "engine/base/time.h"
#include "engine/platform/platform.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/settings.h"
#include "features/house/house_mgr.h"
#include "features/production/strip/ui_item_list.h"
#include "foundation/game_config.h"
#include "fx/audio/audio_system.h"
#include "net/game_session.h"
#include "net/net_code_mgr.h"
#include "net/server_discovery.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "player/simple_ls_manager.h"
#include "ui/text/text_system.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The mark moves only once the event has been sent, so time that could not be reported is counted again.
void ReportOnlineTime() {
    // A reference, so that moving the mark below writes back to PlayerMgr. A negative mark means
    // that no time is being counted.
    float& mark = PlayerMgr::instance().pLastTimeGetOnlineTime;
    const float now = Time::SinceStartup();
    if (mark < 0 || now <= mark) return;
    // Whole seconds are sent, rounded up: a mark of 100 and a now of 110.2 report 11, and the mark
    // then moves to 110.2.
    if (NetCodeMgr::instance().BeginUploadEvent("online", Math::CeilToInt(now - mark))) mark = now;
}

void SaveEverything() {
    Guarded("reporting the time online", ReportOnlineTime);
    Guarded("saving", [] { GameDataLocalStorge::instance().Write(); });
    SimpleLSManager::Save();
}

}  // namespace

TAMWICK_COMPONENT(MainObj);

void MainObj::OnCreate() {
    // A scene that is loaded again brings a second one.
    if (&instance() != this) {
        SetEnabled(false);
        return node().DestroyNow();
    }
    // The node must outlive the first scene, because OnUpdate drives the SceneMgr that carries out
    // each change of scene.
    node().KeepAcrossScenes();
    Scheduler::UpdateFirst(this);
    Platform::SetTargetFrameRate(m_TargetFrameRate);
    Platform::PauseChanged().Connect(this, &MainObj::OnApplicationPause);
    Platform::Quitting().Connect(this, &MainObj::OnApplicationQuit);
    Wiring::ConnectAll();

    GameConfig::Init(m_VersionName, m_VersionCode);
    ServerDiscovery::instance().InitRootDirEntry(m_TestServer);
    // Without the local store none of the systems below is started, and the game asks to quit.
    if (!GameDataLocalStorge::DoInit(m_TestServer)) {
        SetEnabled(false);
        return Platform::RequestQuit();
    }
    HouseMgr::Init();
    PlayerMgr::instance().InitPlayerData();
    TextSystem::instance().DoInitBuildIn();
    GameStateMgr::instance().DoInit();
    UISystem::DoInit();
    AudioSystem::instance().DoInit();
    NetMgr::instance().DoInitialize();
    GameSession::instance().m_SpId = static_cast<uint32_t>(SP_ID);
}

void MainObj::OnStart() { GameStateMgr::instance().ChangeToGameState(GSGame::STATE_NAME, "Home"); }

void MainObj::OnUpdate() {
    const float unscaledDelta = Time::UnscaledDelta();
    NetMgr::instance().DoUpdate(unscaledDelta);
    // A finished scene change activates its state inside this call, so the systems updated below
    // already meet the new state in the same frame.
    SceneMgr::instance().DoUpdate();
    AudioSystem::instance().DoUpdate(unscaledDelta);
    UISystem::Update(unscaledDelta);
    GameSession::instance().OnUpdate(unscaledDelta);
    Wiring::TellIfTheStoreRefused();
}

void MainObj::OnApplicationPause(bool paused) {
    // The system may end an app in the background without another call, so this can be the last
    // chance to save.
    if (paused) return SaveEverything();
    // Time in the background is not time online.
    float& mark = PlayerMgr::instance().pLastTimeGetOnlineTime;
    // After a pause at 160 and a return at 400, counting resumes from 400 and the 240 seconds
    // between are dropped. A negative mark stays negative, so counting does not start here.
    if (mark >= 0) mark = Time::SinceStartup();
    UIItemList::CancelDrag();
}

void MainObj::OnApplicationQuit() {
    // Settling comes first, so that the save written next includes what it changes.
    Guarded("settling what is owed", Wiring::SettleBeforeQuit);
    SaveEverything();
}

}  // namespace tamwick
