#pragma once

#include <array>
#include <string_view>

namespace tamwick {

// One hire offer of the merchant: three lengths of hire, each with a list price, the price paid and its sale factor.
struct MerchantConfigUnit {
    int m_OptionId = 0;
    int m_ShowWeight = 0;
    float m_TotalDiscount = 0;
    int m_OptionDuration = 0;         // seconds on show while nobody is hired
    std::array<int, 3> m_HireTime{};  // seconds, although the columns say hours
    std::array<int, 3> m_OriginalPrice{};
    std::array<int, 3> m_CurrentPrice{};
    std::array<float, 3> m_Discount{};  // 1 is no sale
};

// The next extra slot of a kind: bought with diamonds (type 1) or opened by friends (type 2).
struct MarketSlotConfigUnit {
    static constexpr int BY_DIAMONDS = 1, BY_FRIENDS = 2;

    int m_Type = 0;
    int m_UnlockItemId = 0;   // kept as written; the price is always in diamonds
    int m_UnlockNeedNum = 0;  // diamonds, or friends
};

namespace MarketConfigMgr {

inline constexpr std::string_view BUSINESSMAN_CONFIG_PATH = "TextAssets/market_businessman";
inline constexpr std::string_view SLOT_SETTINGS_CONFIG_PATH = "TextAssets/market_slot_settings";

// How many slots a new market has; 0 before loading.
inline int FIRST_SLOT_NUM = 0;

void DoInit();
// A new record in table order; none when the option is taken, whose first row stands.
MerchantConfigUnit* NewMerchantConfigUnit(int optionId);
const MerchantConfigUnit* GetMerchantConfigUnit(int optionId);
// None when nothing has weight.
const MerchantConfigUnit* GetMerchantConfigByWeight();
// The slot after `unlockedCnt` of that type; none when the table has no more, or for a bad type or count.
const MarketSlotConfigUnit* GetUnlockSlotConfigUnit(int type, int unlockedCnt);

}  // namespace MarketConfigMgr
}  // namespace tamwick
