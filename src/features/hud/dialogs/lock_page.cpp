/*
 * Shows a popup with the name of a building or feature and the level it needs, and hands the page
 * back to the caller.
 */
#include "features/hud/dialogs/lock_page.h"

#include "ui/ui.h"

namespace tamwick {

Ref<UIPLockPage> UIPLockPage::ShowWithData(int /*buildingConfigId*/, std::string_view name, int level_Need) {
    const auto page = UISystem::CreateAndGetUIPage<UIPLockPage>();
    page->AnimationShow();
    page->Child<Text>("Pic/Kuang/Title")->SetText(name);
    // The string takes the level first and the name second.
    page->Child<Text>("Pic/Kuang/Text")->SetText(GameConfig::GetString("Building.NoEnoughLv.Tips3", level_Need, name));
    page->Child<Image>("Pic")->SetSprite(GameConfig::GetSprite("LockImg1"));
    return page;
}

void UIPLockPage::OnCreateChild() { Clickable("Pic/BtnClose", &UIPLockPage::ClosePage); }

}  // namespace tamwick
