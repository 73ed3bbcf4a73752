#pragma once

#include <cstdint>

#include "engine/core/signal.h"

namespace tamwick {

class UIPBarnIconAndFlyItemRoot;
class UIPFishHunterMainMenu;
class UIPCommonBigDialog;
class UIPMainGameMenu;
class UIPMarket;
class UIPMarketerItemList;

// The pages that other code reaches directly, and the one place to tell when the player's numbers change.
// Each refresh does nothing while its page does not exist. PRESS_UI_BLANK is in town/camera/camera_ctrl.h.
namespace UIRootMgr {

inline Ref<UIPMainGameMenu> PAGE_MAIN_GAME_MENU;
inline Ref<UIPBarnIconAndFlyItemRoot> PAGE_BARN_ICON;
inline Ref<UIPCommonBigDialog> PAGE_COMMON_BIG_DIALOG;
// The fishing island's page while the island is shown.
inline Ref<UIPFishHunterMainMenu> PAGE_FISH_HUNTER_MENU;
// The wonder pages are found by class: UISystem::GetVisibleUIPage<UIPMiracle>().
// The market page while it is shown, and as it is kept while hidden; the merchant's search page while it is shown.
inline Ref<UIPMarket> PAGE_MARKET, PAGE_MARKET_CACHE;
inline Ref<UIPMarketerItemList> PAGE_MARKETER_ITME_LIST;

// A stored item's count has changed. Its listeners are listed in app/wiring/hud.cpp.
inline Signal<> ItemNumChanged;
inline void OnItemNumChange() { ItemNumChanged.Raise(); }

void RefreshCoinUI(uint32_t animationToNum);
void RefreshDiamondUI(uint32_t animationToNum);
void RefreshPopulationNumUI();
void RefreshLvlUI();
// `forceForward`: the level rose.
void RefreshExpUI(bool forceForward);
void RefreshWarehouseUI();
void RefreshMineToolNumUI();
void RefreshTryShowHeadIcon();

}  // namespace UIRootMgr
}  // namespace tamwick
