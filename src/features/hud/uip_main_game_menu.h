#pragma once

#include "features/hud/parts/hud_counters.h"
#include "features/hud/parts/hud_editor_bar.h"
#include "features/hud/parts/hud_entries.h"
#include "features/hud/parts/hud_guild_panel.h"
#include "features/hud/parts/hud_modes.h"
#include "features/hud/parts/hud_overlays.h"
#include "features/hud/parts/hud_road_bar.h"
#include "features/hud/parts/hud_side_entries.h"
#include "features/hud/parts/hud_tip_strip.h"
#include "features/hud/parts/hud_top_bar.h"
#include "features/hud/parts/hud_wonders.h"
#include "features/hud/ui_root_mgr.h"
#include "ui/page/page_core.h"

namespace tamwick {

// The HUD, which is open for the whole run. It is the sum of its parts, each of which has a header of its own and keeps
// its own state; all are called through Hud().
class UIPMainGameMenu final : public UIPageCore,
                              public HudTopBar,
                              public HudCounters,
                              public HudEntries,
                              public HudSideEntries,
                              public HudWonders,
                              public HudGuildPanel,
                              public HudTipStrip,
                              public HudOverlays,
                              public HudEditorBar,
                              public HudRoadBar,
                              public HudModes {
public:
    // Makes the page and shows it, with its entry buttons put away until the town is entered.
    static void Create();
    void OnCreateChild() override;

    // Swaps the login page for the town behind a blink, and starts everything that lives there.
    void FirstEnterGame(Ref<UIPageCore> pageLogin);
    // The last step of that; its listeners are listed in app/wiring/hud.cpp.
    static inline Signal<> TownEntered;

    void RefreshUILocalize();

    // Thanks the player for a finished building, a moment later.
    void ShowFinishNpcDialog(int storeId, ItemIDAndNumUnit itemAward);
    // Makes any button pulse, or ends that.
    static void SetScaleAndGlassAnimBtn(const Ref<Node>& button, bool visible);

    // For the parts: runs `action` on a one-finger tap on the child, and gives the child.
    Ref<Node> OnTap(std::string_view path, std::function<void()> action);
    // The same for a button that is dead during guides and while fishing, and that deselects what is selected.
    Ref<Node> OnFreeTap(std::string_view path, std::function<void()> action);

private:
    void OnShow() override;
    Sequence CorFirstEnterGame(Ref<UIPageCore> pageLogin);
    Sequence CorShowFinishNpcDialog(int storeId, ItemIDAndNumUnit itemAward);
};

// UIRootMgr::PAGE_MAIN_GAME_MENU, for code that runs only once the game state is up.
inline UIPMainGameMenu& Hud() { return *UIRootMgr::PAGE_MAIN_GAME_MENU; }

}  // namespace tamwick
