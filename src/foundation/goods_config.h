#pragma once

#include <deque>
#include <string>

#include "foundation/game_text.h"

namespace tamwick {

struct GoodsConfigUnit {
    int m_Type = 0;  // the item id
    std::string m_Name;
    std::string m_NameKey;
    int m_CoinPrice = 0;

    std::string pName() const { return GameConfig::GetString(m_NameKey); }
};

// A price list kept as nested XML. The game does not load it: its prices are in the item table.
namespace GoodsConfigMgr {

inline constexpr std::string_view GOODS_CONFIG_PATH = "TextAssets/GoodsConfig";

void DoInit();
const GoodsConfigUnit* GetGoodsConfigUnit(int itemId);
const std::deque<GoodsConfigUnit>& GetAllGoodsConfigUnit();

}  // namespace GoodsConfigMgr
}  // namespace tamwick
