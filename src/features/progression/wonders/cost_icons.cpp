/*
 * Fills a price icon from an item entry and checks a list of entries against the stock that
 * ItemMgr counts. Show draws one entry and can be called again on the same node, since it decides
 * visibility, picture, number and colour afresh. Owned draws nothing and stops at the first entry
 * that falls short.
 */
#include "features/progression/wonders/cost_icons.h"

#include "items/item_config.h"
#include "items/item_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Color kLacking = Color::FromBytes(232, 88, 74);
constexpr Color kEnough = Color::White();

}  // namespace

bool CostIcons::Show(const Ref<Node>& icon, const ItemIDAndNumUnit& item) {
    if (!icon) return false;
    const bool shown = item.m_ItemId >= 1 && item.m_ItemNum >= 1;
    icon->SetActive(shown);
    if (!shown) return false;
    const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(item.m_ItemId);
    const Ref<Node> picture = icon->Find("Icon") ? icon->Find("Icon") : icon;
    if (const auto image = picture->Get<Image>()) {
        // Without a config row the sprite name is built from the id, so item 12 asks for
        // icon_item_12.
        image->SetSprite(GameConfig::GetSprite(row ? row->m_Icon : fmt::format("icon_item_{}", item.m_ItemId)));
    }
    if (const Ref<Node> count = icon->Find(COUNT_PATH); count && count->Get<Text>()) {
        const Ref<Text> text = count->Get<Text>();
        text->SetText(std::to_string(item.m_ItemNum));
        // Holding exactly the price counts as enough.
        const bool enough = std::cmp_greater_equal(ItemMgr::instance().GetItemCnt(item.m_ItemId), item.m_ItemNum);
        text->SetColor(enough ? kEnough : kLacking);
    }
    return true;
}

bool CostIcons::Owned(std::span<const ItemIDAndNumUnit> items) {
    for (const ItemIDAndNumUnit& item : items) {
        if (item.m_ItemId <= 0) continue;
        if (std::cmp_less(ItemMgr::instance().GetItemCnt(item.m_ItemId), item.m_ItemNum)) return false;
    }
    return true;
}

}  // namespace tamwick
