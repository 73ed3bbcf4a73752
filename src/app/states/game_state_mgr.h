#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/singleton.h"

namespace tamwick {

// A state of the application. Each is made once and reused.
class GSBase {
public:
    explicit GSBase(std::string_view stateName) : name(stateName) {}
    virtual ~GSBase() = default;

    virtual void OnActivate(const std::string& /*statePrev*/) {}
    virtual void OnDeactivate(const std::string& /*stateNext*/) {}

    const std::string name;
    std::string prevName;
};

// The state between two others, while the scene changes. Neither of them learns of it.
class GSBlank final : public GSBase {
public:
    static constexpr std::string_view STATE_NAME = "GSBlank";

    GSBlank() : GSBase(STATE_NAME) {}
    void OnActivate(const std::string& statePrev) override;

    std::string mDstGSName;
    std::string mDstSceneName;
};

// Knows the states by name, and which one is active.
class GameStateMgr : public Singleton<GameStateMgr> {
public:
    void DoInit();
    // A name that is taken keeps its state.
    void RegisterState(std::unique_ptr<GSBase> state);
    GSBase* GetGameState(std::string_view name) const;
    GSBase* GetTopActiveGameState() const { return m_Active; }

    // An unknown name changes nothing.
    void ChangeToGameState(std::string_view newGSName);
    // By way of GSBlank and the loading page.
    void ChangeToGameState(std::string_view newGSName, std::string_view sceneName);

private:
    std::map<std::string, std::unique_ptr<GSBase>, std::less<>> m_GameStates;
    GSBase* m_Active = nullptr;
};

}  // namespace tamwick
