#include "items/barn/barn_unlock_page.h"

#include "items/barn/barn_config.h"
#include "items/barn/barn_mgr.h"
#include "items/barn/barn_page.h"
#include "ui/ui.h"

namespace tamwick {

void UIPBarnUnlock::OnShow() {
    RefreshUI();
    UIModalPage::OnShow();
}

void UIPBarnUnlock::RefreshUI() {
    const BarnConfigUnit& level = BarnMgr::CurrentLevel();
    ClearCells();
    AddItemCells(level.m_ItemNeedList);

    const BarnConfigUnit* next = BarnConfigMgr::GetBarnConfigUnitByLv(level.m_Level + 1);
    Child<Text>("ImageBG/TxtGain")
        ->SetText(next ? GameConfig::GetString("UIPBarnUnlock.Gain", level.m_Capacity, next->m_Capacity)
                       : GameConfig::GetString("UIPBarnUnlock.Largest"));
    Tools::SetButtonEnabled(m_BtnOK, level.m_UpgradeAble);
}

void UIPBarnUnlock::OnClickOK() {
    const BarnConfigUnit& level = BarnMgr::CurrentLevel();
    if (level.m_UpgradeAble) Pay(level.m_ItemNeedList);
}

void UIPBarnUnlock::OnConsumeSuccess(bool usedDiamond) { BarnMgr::instance().LevelUp(usedDiamond); }

void UIPBarnUnlock::OnItemBought() {
    if (const auto barnPage = UISystem::GetUIPage<UIPBarn>()) barnPage->ClickTab(UIPBarn::AllTab);
}

}  // namespace tamwick
