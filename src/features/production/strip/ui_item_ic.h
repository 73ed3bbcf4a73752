#pragma once

#include "ui/page/ui_component.h"

namespace tamwick {

// One input of a recipe: its icon and name, and how many the player has of how many it takes.
class UIItemIC final : public UIComponent {
public:
    void DoInit(int goodsId, int nowCount, int needCount);
    void SetIcon(int goodsId);
    // With no need, only the stock shows.
    void SetNeedCount(int nowCount, int needCount);
};

}  // namespace tamwick
