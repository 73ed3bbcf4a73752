/*
 * Shows how far the player is into the current level and what the next one unlocks. On show, the
 * texts, the bar, the chests and the list are filled from the player's row in the level table;
 * without that row they are left as they were. On hide, the main HUD refreshes its experience flag
 * if it exists.
 */
#include "features/hud/dialogs/level_next_tip.h"

#include "features/hud/uip_main_game_menu.h"
#include "player/level_config.h"
#include "ui/ui.h"

namespace tamwick {

void UIPLevelNextTip::OnCreateChild() {
    Clickable("ImgClose", &UIPLevelNextTip::ClosePage);
    m_TxtExp = Child<Text>("ExpLvl/TxtExp");
    m_TxtNextUnlockTip = Child<Text>("TxtNextUnlockTip");
    m_Top = Child("Top");
    m_Bar.Bind(*this);
    m_Unlocks.Bind(*this);
}

void UIPLevelNextTip::OnShow() {
    UIModalPage::OnShow();
    const ExpLvlConfigUnit* level = PlayerLevelRow();
    if (!level) return;
    RefreshExpLvlNumUI();
    // The tip names the coming level, so a player at level 7 reads about level 8.
    m_TxtNextUnlockTip->SetText(level->m_CanLevelUp
                                    ? GameConfig::GetString("Common.NextLevelUnlockTip", level->m_Level + 1)
                                    : GameConfig::GetString("UIPLevelNextTip.MaxLvlTip"));
    m_Bar.MakeChests(*level, ExpWithin(*level));
    const StoreStock& stock = StoreStock::instance();
    m_Unlocks.Fill(stock.pItemIdListWhenNextLevelUp, stock.m_NewBuildingIdWhenNextLevel);
    // At the last level nothing is coming, so the cup stands where the list would be.
    m_Unlocks.View()->SetActive(level->m_CanLevelUp);
    m_Top->SetActive(!level->m_CanLevelUp);
}

// Redraws the level number, the bar and the text, and leaves the chests and the list alone. With
// 30 of 120 experience the text reads 30/120.
void UIPLevelNextTip::RefreshExpLvlNumUI() {
    const ExpLvlConfigUnit* level = PlayerLevelRow();
    if (!level) return;
    m_Bar.ShowLevel(*level);
    m_Bar.Fill()->SetFillAmount(StageBar::FillFor(*level, ExpWithin(*level)));
    m_TxtExp->SetText(fmt::format("{}/{}", ExpWithin(*level), level->m_ToNextLvlExpNeed));
}

void UIPLevelNextTip::OnHide() {
    UIModalPage::OnHide();
    if (const auto hud = UIRootMgr::PAGE_MAIN_GAME_MENU) hud->RefreshStageExpFlag();
}

}  // namespace tamwick
