/*
 * Reads the item's config row anew on each call, to set an icon's sprite or to give a diamond
 * price, and keeps nothing.
 */
#include "features/hud/dialogs/item_slot.h"

#include "items/item_config.h"
#include "ui/ui.h"

namespace tamwick {

void ShowItem(Image& icon, int itemId) {
    const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(itemId);
    if (row) icon.SetSprite(GameConfig::GetSprite(row->m_Icon));
}

int DiamondPriceOf(int itemId) {
    const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(itemId);
    return row ? row->m_BuyPriceDiamondNum : 0;
}

}  // namespace tamwick
