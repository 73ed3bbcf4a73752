/*
 * Shows the hive slots together with one of two tips, depending on whether a flower building that
 * still has room can be found. The tip for no flowers carries a button that raises a request for
 * the flower store and closes the page.
 */
#include "features/production/animals/uip_hive_menu.h"

#include "fx/audio/game_sounds.h"
#include "guide_state/feature_guides.h"
#include "town/building_mgr.h"

namespace tamwick {

UIPHiveMenu::UIPHiveMenu()
    : SlotMenu({.cell = "UIHiveUnit",
                .unlockButton = "UIBtnUnlock_Bee",
                .chatterPrefix = "BeeProduct.Text",
                .greetingPrefix = "UnlockBee.Text",
                .minFullWidth = 762,
                .touchesCloseSpeedUp = false,
                .oneLineAtATime = false}) {}

void UIPHiveMenu::OnCreateChild() {
    SlotMenu::OnCreateChild();
    m_BtnGotoPlant = Clickable("TipsBG/NoFlowers_Tips/GoToPlant", &UIPHiveMenu::GoToPlant);
}

void UIPHiveMenu::OnShow() {
    SlotMenu::OnShow();
    // Chosen again on each show; exactly one of the two tips is active.
    const bool hasFlowers = static_cast<bool>(BuildingMgr::instance().GetRandomFlowersBuildingNotFull());
    Child("TipsBG/Normal_Tips")->SetActive(hasFlowers);
    Child("TipsBG/NoFlowers_Tips")->SetActive(!hasFlowers);
}

void UIPHiveMenu::OnSlotFed(int slot) {
    SlotMenu::OnSlotFed(slot);
    GameConfig::PlayGameSound(GameConfig::GetFeedSound());
}

void UIPHiveMenu::GoToPlant() {
    // A click that arrives once the page is hidden must neither open the store nor confirm the
    // guide step.
    if (!pVisible()) return;
    BuildingMgr::StoreWantedAt.Raise(BuildingId::Flowers);
    ClosePage();
    GuideHiveMgr::m_ClickConfirm = true;
}

}  // namespace tamwick
