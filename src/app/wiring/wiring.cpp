/*
 * Connects the layers at the start and settles rewards that are still pending at the end.
 */
#include "app/wiring/wiring.h"

#include "app/update/check_update.h"
#include "features/hud/dialogs/exp_stage_award.h"
#include "features/hud/dialogs/level_up_page.h"
#include "features/signin/sign_in_mgr.h"
#include "foundation/config_assets.h"
#include "items/fly/fly_item_root.h"
#include "town/reminders/npc_big_dialog.h"

namespace tamwick::Wiring {

void ConnectAll() {
    // Set before the signals are connected, so that a handler can count on the source from the
    // first signal on.
    ConfigAssets::SetSource(CheckUpdate::LoadConfigAsset);
    ConnectSession();
    ConnectAccount();
    ConnectMessages();
    ConnectRestore();
    ConnectSave();
    ConnectPlayer();
    ConnectLevelUp();
    ConnectBuildings();
    ConnectOrders();
    ConnectProgression();
    ConnectHud();
    ConnectGuides();
    ConnectSocial();
}

// The closing loop ends only when both calls return false in one pass; while stage awards settle,
// `||` skips the level-up call.
void SettleBeforeQuit() {
    SignInMgr::instance().GrantShownAward();
    UIPNpcBigDialog::GrantPendingAward();
    UIPBarnIconAndFlyItemRoot::SettleExpInFlight();
    // A reward may hold experience, and so lead to another.
    while (UIPExpStageAward::SettleAwards() || UIPLevelUp::SettleAward()) continue;
}

}  // namespace tamwick::Wiring
