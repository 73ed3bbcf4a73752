/*
 * Fills a scroll view with cards cloned from a hidden template. Bind must run first, as it finds
 * the template and hides it. Fill destroys the old cards, decides whether the list scrolls, and
 * adds a card for each id that has a config row. IsLong keeps the answer of the last Fill, for
 * pages that choose their size by it.
 */
#include "features/hud/dialogs/unlock_list.h"
#include "features/guild/cooperative_building.h"

#include "engine/canvas/scroll_view.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "town/building/building_config.h"
#include "town/store/store_config.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr size_t kCardsPerLine = 3;
constexpr float kTipHeight = 50;

void SetBadge(const Ref<Node>& row, std::string_view text) { row->Child("Name")->Get<Text>()->SetText(text); }

}  // namespace

void UnlockList::Bind(const UIComponent& page) {
    m_ScrollView = page.Child<ScrollView>("Scroll View");
    m_RectNewItemCopy = page.Child("Scroll View/Viewport/Content/NewItem_Copy");
    m_RectNewItemCopy->SetActive(false);
}

Ref<Node> UnlockList::View() const { return m_ScrollView->NodeRef(); }

void UnlockList::Fill(const std::vector<int>& itemIds, const StoreStock::NewBuildings& buildings) {
    // The exchange empties the member first, so no destroyed card is left in it when AddRow adds
    // new ones.
    for (const Ref<Node>& row : std::exchange(m_NewItemList, {})) Tools::Destroy(row);
    // Counts the ids passed in: 2 items and 1 building fit on one line, while 2 and 2 make the
    // list long and let it scroll.
    m_IsLong = itemIds.size() + buildings.size() > kCardsPerLine;
    m_ScrollView->SetEnabled(m_IsLong);

    for (const int itemId : itemIds) {
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
        if (!item) continue;
        const Ref<Node> row = AddRow(item->m_Icon, item->pName());
        UIItemInfo::Init(row->Child("Icon"), item, 0, kTipHeight);
    }
    for (const auto& [buildingId, more] : buildings) {
        const BuildingConfigUnit* building = BuildingConfigMgr::GetBuildingConfigUnit(buildingId, 1);
        if (!building || (buildingId == BuildingId::Zhuorejitai && CooperativeBuilding::LOCK)) continue;
        const Ref<Node> row = AddRow(building->m_Icon, building->pName());
        UIItemInfo::Init(row->Child("Icon"), building, 0, kTipHeight);
        // AddRow has already put the standard text in the badge; a count of 2 replaces it with +2.
        if (more > 0) SetBadge(row, fmt::format("+{}", more));
    }
}

Ref<Node> UnlockList::AddRow(std::string_view icon, std::string_view name) {
    // The clone joins the template under the same parent and is remembered, so the next Fill can
    // destroy it. It is switched on because the template is hidden.
    const Ref<Node> row = m_NewItemList.emplace_back(m_RectNewItemCopy->Clone(m_RectNewItemCopy->Parent()));
    row->SetActive(true);
    row->Child("Icon")->Get<Image>()->SetSprite(GameConfig::GetSprite(icon));
    // The node AddCnt carries the name, while the node Name carries the badge.
    row->Child("AddCnt")->Get<Text>()->SetText(name);
    SetBadge(row, GameConfig::GetString("New.Text.1"));
    return row;
}

}  // namespace tamwick
