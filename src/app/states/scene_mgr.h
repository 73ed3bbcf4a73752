#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace tamwick {

class UIPLoading;
struct SceneLoad;

// Changes the scene behind the loading page, and then the game state.
class SceneMgr : public Singleton<SceneMgr> {
public:
    void ChangeToScene(std::string sceneName, std::string stateName);
    void DoUpdate();
    void DelLoadingPage();

    // For the blank scene's object, which does the loading.
    const std::string& DstScene() const { return m_DstScene; }
    void SetProgress(int percent);
    void SetDoneFlag(std::shared_ptr<SceneLoad> load);

private:
    std::string m_DstScene;
    std::string m_DstGameState;
    Ref<UIPLoading> m_LoadingPage;
    std::shared_ptr<SceneLoad> m_AsyncOp;  // set once the bar is full
    int m_WaitFrameNum = 1;
};

}  // namespace tamwick
