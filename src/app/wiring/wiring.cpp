#include "app/wiring/wiring.h"

#include "app/update/check_update.h"
#include "foundation/config_assets.h"
#include "items/fly/fly_item_root.h"

namespace tamwick::Wiring {

void ConnectAll() {
    ConfigAssets::SetSource(CheckUpdate::LoadConfigAsset);
    ConnectSession();
    ConnectMessages();
    ConnectSave();
    ConnectPlayer();
    ConnectLevelUp();
    ConnectBuildings();
}

void SettleBeforeQuit() {
    // TODO(signin): grant the day's award if its page is open
    UIPBarnIconAndFlyItemRoot::SettleExpInFlight();
    // TODO(hud): grant the level's and the stages' rewards whose pages are open or waiting
}

}  // namespace tamwick::Wiring
