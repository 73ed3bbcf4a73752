/*
 * Changes scenes behind a loading page. ChangeToScene notes the destination and loads the small
 * scene "blank", whose BlankObj loads the real one in the background and moves the bar. BlankObj
 * then gives the load back through SetDoneFlag, and DoUpdate, called every frame, waits for it to
 * finish before it removes the page and activates the destination state.
 */
#include "app/states/scene_mgr.h"

#include "app/states/game_state_mgr.h"
#include "app/update/start_pages.h"
#include "engine/scene/scenes.h"
#include "engine/scene/settings.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// All that the scene "blank" holds: it loads the destination in the background while the bar rises.
class BlankObj final : public Component {
    static constexpr int m_ProgressSpeed = 3;  // percent a frame
    static constexpr float Ready = 0.9f;

    void OnCreate() override { Start(LoadDstScene()); }

    Sequence LoadDstScene() {
        co_await EndOfFrame{};
        const auto load = Scenes::LoadInBackground(SceneMgr::instance().DstScene());
        // Held back until the bar is full, so that the new scene does not appear halfway through.
        load->allowActivation = false;
        while (load->progress < Ready) {
            co_await CorRaiseBar(static_cast<int>(load->progress * 100));
            co_await NextFrame{};
        }
        co_await CorRaiseBar(100);
        load->allowActivation = true;
        SceneMgr::instance().SetDoneFlag(load);
    }

    Sequence CorRaiseBar(int toProgress) {
        while (m_DisplayProgress < toProgress) {
            SceneMgr::instance().SetProgress(++m_DisplayProgress);
            // From 0 to 7 the bar pauses at 3 and 6 and returns at 7 without a pause. Even an
            // instant load thus takes 33 pauses to reach 100.
            if (m_DisplayProgress % m_ProgressSpeed == 0) co_await NextFrame{};
        }
    }

    int m_DisplayProgress = 0;
};

TAMWICK_COMPONENT(BlankObj);

}  // namespace

void SceneMgr::ChangeToScene(std::string sceneName, std::string stateName) {
    m_DstScene = std::move(sceneName);
    m_DstGameState = std::move(stateName);
    // Forgets an earlier load, which DoUpdate would otherwise finish with the new destination's
    // state.
    m_AsyncOp = nullptr;
    m_LoadingPage = UISystem::CreateAndGetUIPage<UIPLoading>();
    SetProgress(0);
    if (m_LoadingPage) m_LoadingPage->Show();
    Scenes::Load("blank");
}

void SceneMgr::SetProgress(int percent) {
    if (m_LoadingPage) m_LoadingPage->SetProgress(percent);
}

void SceneMgr::SetDoneFlag(std::shared_ptr<SceneLoad> load) {
    m_AsyncOp = std::move(load);
    m_WaitFrameNum = 1;
}

void SceneMgr::DoUpdate() {
    // The first call after SetDoneFlag finds 1 and returns; the next finds 0 and looks at done.
    // Later calls count on below zero, which holds nothing up.
    if (!m_AsyncOp || m_WaitFrameNum-- > 0 || !m_AsyncOp->done) return;
    m_AsyncOp = nullptr;
    DelLoadingPage();
    m_DstScene.clear();
    // The name is emptied before the call, since the new state may start another scene change,
    // whose destination clearing afterwards would wipe.
    GameStateMgr::instance().ChangeToGameState(std::exchange(m_DstGameState, {}));
}

void SceneMgr::DelLoadingPage() { UISystem::DeleteUIPage(std::exchange(m_LoadingPage, nullptr)); }

}  // namespace tamwick
