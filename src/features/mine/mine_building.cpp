/*
 * Places the mine's entrance on the town model and answers a tap on it. OnSelect runs the base
 * class's selection first, does nothing more during a visit or a guide, and otherwise ends at
 * either the lock page or the mine page.
 */
#include "features/mine/mine_building.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scenes.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/page/uip_mine.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "town/building/place_on_model.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {

void MineBuilding::Create() {
    instance = CreatePlaceOnModel<MineBuilding>("Mine", "MineBuilding", MINE);
    if (!instance) Log::Error("the town has no place tagged Mine");
}

void MineBuilding::OnSelect() {
    CantMoveBuilding::OnSelect();
    if (GameConfig::m_IsVisitingOther || GuideMgr::pWasBeginGuide) return;
    const int levelNeed = MineMgr::UnlockLevel();
    if (static_cast<int>(PlayerMgr::instance().pLvl()) < levelNeed || !MineMgr::instance().pIsUnlocked()) {
        UIPLockPage::ShowWithData(0, GameConfig::GetString("Common.T89"), levelNeed);
        return;
    }
    UISystem::CreateAndGetUIPage<UIPMine>()->AnimationShow();
    // Reached only when the mine page opens, so a tap that ends at the lock page leaves the time
    // as it was.
    TO_MINE_LASTTIME = Time::SinceStartup();
}

}  // namespace tamwick
