#pragma once

#include "items/item_mgr.h"
#include "ui/page/page_core.h"

namespace tamwick {

// Holds up a row of prizes for a second, then grants them and goes.
class UIPItemsAwardShow final : public UIPageCore {
public:
    // The first entry of `bonusItemId` is coloured as a bonus, here and in its flight. With `alreadyGranted` the caller
    // has credited the prizes, and the page only flies them.
    void ShowWithData(ItemList items, std::string_view tipStr, int bonusItemId = ItemId::None,
                      bool alreadyGranted = false);

private:
    void OnShow() override;
    void OnHide() override;
    Sequence CorDelayCollectAndClose(std::vector<Ref<Node>> icons);
    bool IsBonus(size_t index) const;

    ItemList m_Items;
    int m_BonusItemId = ItemId::None;
    bool m_AlreadyGranted = false;
};

}  // namespace tamwick
