/*
 * Passes changes in the player's numbers on to the pages that show them, so callers need not know
 * whether a page exists. Each function tests its page's pointer first and drops the call when it
 * is null. RefreshExpUI and RefreshTryShowHeadIcon also read PlayerMgr to decide what to show.
 */
#include "features/hud/ui_root_mgr.h"

#include "features/hud/uip_main_game_menu.h"
#include "items/fly/fly_item_root.h"
#include "player/level_config.h"
#include "player/player_mgr.h"

namespace tamwick::UIRootMgr {

void RefreshCoinUI(uint32_t animationToNum) {
    if (PAGE_MAIN_GAME_MENU) Hud().RefreshCoinNumUI(animationToNum);
}

void RefreshDiamondUI(uint32_t animationToNum) {
    if (PAGE_MAIN_GAME_MENU) Hud().RefreshDiamondNumUI(animationToNum);
}

void RefreshPopulationNumUI() {
    if (PAGE_MAIN_GAME_MENU) Hud().RefreshPopulationNumUI();
}

void RefreshLvlUI() {
    if (PAGE_MAIN_GAME_MENU) Hud().RefreshLvlUI();
}

void RefreshExpUI(bool forceForward) {
    if (!PAGE_MAIN_GAME_MENU) return;
    const PlayerMgr& player = PlayerMgr::instance();
    const ExpLvlConfigUnit* level = ExpLvlConfigMgr::GetExpLvlConfigUnit(player.pLvl());
    if (!level) return;
    // Experience is a running total, so the level's starting value comes off first: 250 held, with
    // m_Exp at 200 and m_ToNextLvlExpNeed at 100, fills the bar to 0.5.
    const float gained = static_cast<float>(player.pExp()) - static_cast<float>(level->m_Exp);
    Hud().SetExpProgress(gained / static_cast<float>(level->m_ToNextLvlExpNeed), forceForward);
    if (forceForward) Hud().RefreshStageExpFlag();
}

void RefreshWarehouseUI() {
    if (PAGE_BARN_ICON) PAGE_BARN_ICON->RefreshBarnCapacityNumUI();
}

void RefreshMineToolNumUI() {
    if (PAGE_BARN_ICON) PAGE_BARN_ICON->RefreshMineToolsNumUI();
}

void RefreshTryShowHeadIcon() {
    if (!PAGE_MAIN_GAME_MENU) return;
    if (PlayerMgr::instance().pShowHeadIcon()) {
        Hud().ShowHeadIcon();
    } else {
        Hud().HideHeadIcon();
    }
}

}  // namespace tamwick::UIRootMgr
