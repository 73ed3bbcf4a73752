/*
 * Derives the barn's level from the capacity that the item manager reports, and builds on it the
 * test for an upgrade, the upgrade itself and the bubble over the building. Changes of the item
 * counts reach the bubble through a one-second timer. LevelUp neither checks nor takes the needed
 * items, so its caller must have done both.
 */
#include "items/barn/barn_mgr.h"

#include "features/hud/dialogs/confirm_dialog.h"
#include "foundation/game_config.h"
#include "items/barn/barn.h"
#include "items/barn/barn_config.h"
#include "items/barn/barn_unlock_page.h"
#include "items/fly/fly_item_root.h"
#include "net/net_code_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/ui.h"

namespace tamwick {

void BarnMgr::ShowBarnFull() {
    using GameConfig::GetString;
    if (UIPConfirmDialog::IsShowing()) return;
    UIPConfirmDialog::ShowWithTip(GetString("UIPConfirm.AddBarn.Title"), GetString("UIPConfirm.AddBarn.Text1"),
                                  "BarnTipsIcon", GetString("AddBarn.Text1"), {this, &BarnMgr::OnConfirmYes});
    GameConfig::PlayGameSound(GameConfig::GetBarnFullTipSound());
}

void BarnMgr::OnConfirmYes() { UISystem::CreateAndGetUIPage<UIPBarnUnlock>()->AnimationShow(); }

const BarnConfigUnit& BarnMgr::CurrentLevel() {
    // Stands in for a capacity that no row lists: level 0 and not upgradeable, so callers need no
    // null check.
    static const BarnConfigUnit unlisted;
    const BarnConfigUnit* level = BarnConfigMgr::GetBarnConfigUnitByCap(ItemMgr::instance().pBarnCapacity());
    return level ? *level : unlisted;
}

bool BarnMgr::CanBarnUpgrade() const {
    return CurrentLevel().m_UpgradeAble && ItemMgr::instance().CanConsume(CurrentLevel().m_ItemNeedList);
}

void BarnMgr::LevelUp(bool usedDiamonds) {
    ItemMgr::instance().SetWareHouseLevel(CurrentLevel().m_Level + 1);
    // Raised after the new level is set, since listeners such as UIPBarn read the barn's state
    // afresh.
    LevelledUp.Raise();
    NetCodeMgr::instance().BeginUploadUpgradeBarn(usedDiamonds);
    UIRootMgr::PAGE_BARN_ICON->BarnLvUpShowBarnIcon();
}

void BarnMgr::OnItemNumChange() {
    // Each change restarts the second: changes at 0, 0.4 and 0.8 s lead to one check, at 1.8 s.
    GameConfig::StopDelayDo(m_CheckCanBarnUpgradeDelayId);
    m_CheckCanBarnUpgradeDelayId = GameConfig::DelayDo(1.0f, {this, &BarnMgr::RefreshUpgradeTip});
}

void BarnMgr::RefreshUpgradeTip() {
    // This delay has run, so its id is dropped before a later change could try to stop it.
    m_CheckCanBarnUpgradeDelayId = 0;
    const Ref<Barn> barn = BuildingMgr::instance().GetBuildingByConfigId<Barn>(BuildingId::Barn);
    if (!barn) return;
    CanBarnUpgrade() ? barn->ShowUpgradeTip() : barn->HideUpgradeTip();
}

}  // namespace tamwick
