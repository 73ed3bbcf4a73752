#pragma once

#include <vector>

#include "town/store/store_stock.h"

namespace tamwick {

class Node;
class ScrollView;
class UIComponent;

// The scrolling cards of what a level brings: items first, then buildings.
class UnlockList {
public:
    // To the page's "Scroll View".
    void Bind(const UIComponent& page);
    void Fill(const std::vector<int>& itemIds, const StoreStock::NewBuildings& buildings);
    // More than fit on one line.
    bool IsLong() const { return m_IsLong; }
    Ref<Node> View() const;

private:
    Ref<Node> AddRow(std::string_view icon, std::string_view name);

    Ref<ScrollView> m_ScrollView;
    Ref<Node> m_RectNewItemCopy;
    std::vector<Ref<Node>> m_NewItemList;
    bool m_IsLong = false;
};

}  // namespace tamwick
