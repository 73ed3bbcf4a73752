#pragma once

#include "features/production/animals/slot_menu.h"

namespace tamwick {

class FeedingFactory;

// A pen's page. The animals are fed by dragging their food over them from the item strip.
class UIPBreedMenu final : public SlotMenu {
public:
    UIPBreedMenu();

    Ref<FeedingFactory> pFeedingFactory() const;

private:
    void OnShow() override;
    void OnHide() override;
    Ref<SlotCell> AttachCell(const Ref<Node>& cell) const override { return Attach<UIBreedUnit>(cell); }
    std::string AnimalIcon() const override;
    void OnSlotFed(int slot) override;

    int FoodId() const;
    void OnFoodPressed();
    void OnFoodHovered(int foodId, Vec2 screenPos);
};

}  // namespace tamwick
