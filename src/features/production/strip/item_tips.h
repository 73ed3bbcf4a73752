#pragma once

#include "engine/scene/node.h"

namespace tamwick {

struct BuildingConfigUnit;

// The cards that ride on the strip's drag icon and tell about the pressed entry.
class ItemTips {
public:
    void Bind(const Ref<Node>& dragIcon);

    void RefreshItemTips_Product(const BuildingConfigUnit& factory, int itemId);
    void RefrashItemTips_Farm(const BuildingConfigUnit& field, int itemId);
    void RefreshItemTips_Lock(int itemId);
    void RefrashItemTips_Rare(int itemId);
    void RefrashItemTips_Breed(int itemId);

    // Shows one card, `raise` above an entry, and hides the others.
    void ShowOver(const Ref<Node>& card, const Ref<Node>& entry, float raise);
    // The recipe, seed, lock and stock cards; the food count stays.
    void HideCards();

    Ref<Node> p_Product_ItemTips;
    Ref<Node> p_Farm_ItemTips;
    Ref<Node> p_Lock_ItemTips;
    Ref<Node> p_Rare_ItemTips;
    Ref<Node> p_Breed_ItemTips;
};

}  // namespace tamwick
