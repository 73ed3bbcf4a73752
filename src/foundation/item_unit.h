#pragma once

namespace tamwick {

// An item and a count: the unit of every need, reward and lack list.
struct ItemIDAndNumUnit {
    int m_ItemId = 0;
    int m_ItemNum = 0;

    // Tables pad their lists with entries that have no item or no count.
    bool IsValid() const { return m_ItemId > 0 && m_ItemNum > 0; }
    bool IsEqual(const ItemIDAndNumUnit& other) const { return *this == other; }
    bool operator==(const ItemIDAndNumUnit&) const = default;
};

// A reward that may be drawn: an item, its least and most count, and its draw weight.
struct ItemIDAndMinMaxNumAndWeightUnit {
    int m_ItemId = 0;
    int m_MinNum = 0;
    int m_MaxNum = 0;
    int m_Weight = 0;
};

}  // namespace tamwick
