#pragma once

#include <span>

#include "engine/core/ref.h"
#include "foundation/item_unit.h"

namespace tamwick {

class Node;

// The price rows of the wonder and academy pages: an item's icon with the count it takes beside it, red while the
// barn has fewer. An entry without an item hides its icon.
namespace CostIcons {

inline constexpr std::string_view COUNT_PATH = "TextCount";

// Gives whether the entry shows.
bool Show(const Ref<Node>& icon, const ItemIDAndNumUnit& item);
// Whether the barn holds every entry of the list that has an item.
bool Owned(std::span<const ItemIDAndNumUnit> items);

}  // namespace CostIcons
}  // namespace tamwick
