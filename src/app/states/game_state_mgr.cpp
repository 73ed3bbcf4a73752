/*
 * Switches between named states, one active at a time, telling the old one where the game goes and
 * the new one where it came from. A change with a scene passes through GSBlank, which hands the
 * destination to SceneMgr; that calls back here once the scene has loaded.
 */
#include "app/states/game_state_mgr.h"

#include "app/states/gs_game.h"
#include "app/states/scene_mgr.h"

namespace tamwick {

void GSBlank::OnActivate(const std::string&) { SceneMgr::instance().ChangeToScene(mDstSceneName, mDstGSName); }

void GameStateMgr::DoInit() {
    RegisterState(std::make_unique<GSBlank>());
    RegisterState(std::make_unique<GSGame>());
}

void GameStateMgr::RegisterState(std::unique_ptr<GSBase> state) {
    const std::string name = state->name;
    m_GameStates.try_emplace(name, std::move(state));
}

GSBase* GameStateMgr::GetGameState(std::string_view name) const {
    const auto entry = m_GameStates.find(name);
    return entry == m_GameStates.end() ? nullptr : entry->second.get();
}

void GameStateMgr::ChangeToGameState(std::string_view newGSName) {
    GSBase* const next = GetGameState(newGSName);
    if (!next) return;
    std::string statePrev;
    // No state counts as active while the old one is being left.
    if (GSBase* const left = std::exchange(m_Active, nullptr)) {
        const auto* blank = dynamic_cast<GSBlank*>(next);
        left->OnDeactivate(blank ? blank->mDstGSName : next->name);
        // GSBlank passes on its own predecessor. From GSGame through GSBlank to GSGame, the last
        // sees "GSGame"; at launch it sees "".
        statePrev = left->name == GSBlank::STATE_NAME ? left->prevName : left->name;
    }
    // Set before OnActivate, which may itself change state and must then find this one to leave.
    m_Active = next;
    next->prevName = statePrev;
    next->OnActivate(statePrev);
}

void GameStateMgr::ChangeToGameState(std::string_view newGSName, std::string_view sceneName) {
    auto* blank = dynamic_cast<GSBlank*>(GetGameState(GSBlank::STATE_NAME));
    if (!blank) return;
    // GSBlank reads both names when it is activated, so they are set before the change.
    blank->mDstGSName = newGSName;
    blank->mDstSceneName = sceneName;
    ChangeToGameState(GSBlank::STATE_NAME);
}

}  // namespace tamwick
