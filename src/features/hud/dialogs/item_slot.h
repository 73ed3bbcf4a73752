#pragma once

// How the dialogs show an item. An item that has no row leaves the icon as it is, and costs nothing.
namespace tamwick {

class Image;

inline constexpr float kItemTipHeight = 25;

void ShowItem(Image& icon, int itemId);
int DiamondPriceOf(int itemId);

}  // namespace tamwick
