/*
 * Runs the page on which the player drags one kind of food from the shared item strip onto hungry
 * animals. OnShow lends the strip to the page together with two callbacks, and OnHide hands it
 * back, so the two must stay paired. A press starts the drag in the feeding factory; a hover is
 * turned into a slot and, if that slot is hungry, passed to the factory to be fed.
 */
#include "features/production/animals/uip_breed_menu.h"

#include "features/production/animals/feeding_factory.h"
#include "features/production/strip/ui_item_list.h"
#include "guide_state/tutorial.h"
#include "town/building/building_config.h"

namespace tamwick {

UIPBreedMenu::UIPBreedMenu()
    : SlotMenu({.cell = "UIBreedUnit",
                .unlockButton = "UIBtnUnlock_Cow",
                .chatterPrefix = "CowProduct.Text",
                .greetingPrefix = "UnlockCow.Text",
                .minFullWidth = 1080,
                .touchesCloseSpeedUp = true,
                .oneLineAtATime = true}) {}

Ref<FeedingFactory> UIPBreedMenu::pFeedingFactory() const { return m_Producer.As<FeedingFactory>(); }

void UIPBreedMenu::OnShow() {
    SlotMenu::OnShow();
    const Ref<UIItemList> strip = UIItemList::Get();
    strip->LendTo(pTitleUIRoot(), {FoodId()}, EItemListType::Breed,
                  {.pressed = {this, &UIPBreedMenu::OnFoodPressed}, .hovered = {this, &UIPBreedMenu::OnFoodHovered}});
    if (GuideMgrPart1::pGuideProgress == PART_1_9) strip->BreatheFirstEntry();
}

void UIPBreedMenu::OnHide() {
    // The strip goes back before the base hides the page; otherwise it would still hang under this
    // page's title.
    UIItemList::Get()->SetParentToMainPage();
    SlotMenu::OnHide();
}

// A row without a food of its own, marked by zero or less, falls back to corn.
int UIPBreedMenu::FoodId() const { return Row().m_Animal_Food > 0 ? Row().m_Animal_Food : ItemId::Corn; }

std::string UIPBreedMenu::AnimalIcon() const {
    switch (Row().m_Id) {
        case BuildingId::Chicken: return "hen1";
        case BuildingId::PigFarm: return "pig1";
        case BuildingId::Sheep:
        case BuildingId::Goat: return "sheep1";
        case BuildingId::Rabbit: return "rabbit1";
        default: return "cow1";
    }
}

void UIPBreedMenu::OnFoodPressed() {
    pFeedingFactory()->BeginFeedingDrag();
    CloseSpeedUpUI();
}

void UIPBreedMenu::OnFoodHovered(int, Vec2 screenPos) {
    const std::optional<int> slot = SlotAt(screenPos);
    if (!slot || m_Producer->StateOf(*slot) != ESlotState::Hungry || pFeedingFactory()->IsOfferingFood()) return;
    // Everything below belongs to the tutorial and counts only once the factory has accepted the
    // feeding.
    if (!pFeedingFactory()->Feeding(*slot)) return;

    if (GuideMgrPart1::pGuideProgress != PART_1_9 || !CountTutorialAction()) return;
    GuideMgrPart1::GuideNpcTalk10.Raise();
    UIItemList::Get()->StopBreathing();
}

void UIPBreedMenu::OnSlotFed(int slot) {
    SlotMenu::OnSlotFed(slot);
    UIItemList::Get()->RefrashItemTips_Breed(FoodId());
}

}  // namespace tamwick
