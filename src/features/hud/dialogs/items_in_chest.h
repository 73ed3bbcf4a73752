#pragma once

#include <span>
#include <vector>

#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// A chest grows, opens and shows what is in it. On the tap that follows, the caller grants the items.
// With nothing to show there is no page.
class UIPItemsInChest final : public UIModalPage {
public:
    using Items = std::vector<ItemIDAndNumUnit>;
    // The items, and the cell that each may fly from.
    using OnClaim = Callback<const Items&, const std::vector<Ref<Node>>&>;

    static Ref<UIPItemsInChest> ShowWithData(std::span<const ItemIDAndNumUnit> items, std::string_view tip,
                                             OnClaim onClick);
    // The chest flies in from the world position of a UI element, or from a point of the town.
    static Ref<UIPItemsInChest> ShowWithDataFromUIPos(Vec3 pos, std::span<const ItemIDAndNumUnit> items,
                                                      std::string_view tip, OnClaim onClick);
    static Ref<UIPItemsInChest> ShowWithDataFromUIPos(Vec3 pos, int itemId, int itemNum, std::string_view tip,
                                                      OnClaim onClick);
    static Ref<UIPItemsInChest> ShowWithDataFromWorldPos(Vec3 pos, std::span<const ItemIDAndNumUnit> items,
                                                         std::string_view tip, OnClaim onClick);
    static Ref<UIPItemsInChest> ShowWithDataFromWorldPos(Vec3 pos, int itemId, int itemNum, std::string_view tip,
                                                         OnClaim onClick);

    void OnCreateChild() override;
    void OnClickModalBackground() override;

private:
    static Ref<UIPItemsInChest> Open(std::span<const ItemIDAndNumUnit> items, std::string_view tip, OnClaim onClick,
                                     float growSeconds);
    void FlyChestTo(Vec2 target);
    void OnShow() override;
    void OnHide() override;
    Sequence CorAward();
    void Claim();

    Ref<Image> m_ImgChest;
    Ref<Text> m_TxtTip;
    Ref<Node> m_ImgChestOpen, m_ItemsRoot, m_ItemForCopy;
    bool m_CanClose = false;
    OnClaim m_OnClickCB;
    Items m_Items;
    std::vector<Ref<Node>> m_ItemsTransform;
};

}  // namespace tamwick
