#pragma once

#include <array>

#include "foundation/item_unit.h"
#include "ui/page/ui_component.h"

namespace tamwick {

class Image;
class Text;

// Shows a collection's five slots while a new piece flies into its own.
class UICollectionPanel final : public UIComponent {
public:
    static constexpr int SlotCount = 5;

    struct Collection {
        int id = 0;
        int kind = 0;  // 1 to 3; picks the look
        std::array<int, SlotCount> itemIds{};
    };

    // Shows what the player holds of the collection, and gives the item's slot.
    int SetCollectionUI(const Collection& collection, int itemId);
    // The item has been granted already. Its icon takes `gatherTime` to reach the middle of the screen.
    void Receive(const Ref<Node>& icon, const Collection& collection, ItemIDAndNumUnit grant, float delay,
                 float gatherTime);

private:
    struct Slot {
        Ref<Image> base;
        Ref<Image> picture;
        Ref<Text> count;

        void Show(int itemId, int64_t held) const;
    };

    void OnComponentInit() override;
    void Dress(int kind);
    Sequence CorFlyIn(Ref<Node> icon, Slot slot, ItemIDAndNumUnit grant, float gatherTime);

    std::array<Slot, SlotCount> m_Slots;
    int m_AddCollectableIconCount = 0;  // on their way
};

}  // namespace tamwick
