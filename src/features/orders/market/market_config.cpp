/*
 * Reads the merchant's offers and the extra market slots from two tables into containers private
 * to this file, and answers lookups with pointers into them. DoInit has to run before the lookups
 * find anything, and slot pointers obtained earlier do not survive another DoInit.
 */
#include "features/orders/market/market_config.h"

#include <fmt/format.h>
#include <deque>

#include "engine/base/random.h"
#include "foundation/table.h"
#include "foundation/weighted_draw.h"

namespace tamwick {
namespace {

Table<MerchantConfigUnit> g_Offers;
// Row order within a type is the order in which its slots are offered, as the lookup goes by
// position.
std::deque<MarketSlotConfigUnit> g_DiamondSlots, g_FriendSlots;

void LoadMerchant() {
    for (const TableRow& row : LoadRows(MarketConfigMgr::BUSINESSMAN_CONFIG_PATH)) {
        const int option = row.Int("option");
        if (option <= 0) continue;
        MerchantConfigUnit* offer = MarketConfigMgr::NewMerchantConfigUnit(option);
        // A repeated option gives null here, so its later row overwrites nothing of the first.
        if (!offer) continue;
        offer->m_ShowWeight = row.Int("weight");
        offer->m_TotalDiscount = row.Float("total_discount");
        offer->m_OptionDuration = row.Int("option_duration");
        for (int k = 1; k <= 3; ++k) {
            offer->m_HireTime[k - 1] = row.Int(fmt::format("hire_hours_{}", k));
            offer->m_OriginalPrice[k - 1] = row.Int(fmt::format("original_price_{}", k));
            offer->m_CurrentPrice[k - 1] = row.Int(fmt::format("current_price_{}", k));
            offer->m_Discount[k - 1] = row.Float(fmt::format("discount_{}", k));
        }
    }
}

void LoadSlotSettings() {
    for (const TableRow& row : LoadRows(MarketConfigMgr::SLOT_SETTINGS_CONFIG_PATH)) {
        row.Int("slot_serial_number");
        const int type = row.Int("unlock_type");
        if (type == MarketSlotConfigUnit::BY_FRIENDS) {
            g_FriendSlots.push_back({type, 0, row.Int("friend_need_num")});
        } else if (type == MarketSlotConfigUnit::BY_DIAMONDS) {
            const int itemId = row.Int("item_need_id");
            const int price = row.Int("item_need_num");
            // A diamond slot priced below 1 counts as one that the market starts with. Prices 0,
            // 0, 20, 40 make FIRST_SLOT_NUM 2 and leave two slots to buy, at 20 and 40.
            if (price < 1) {
                ++MarketConfigMgr::FIRST_SLOT_NUM;
            } else {
                g_DiamondSlots.push_back({type, itemId, price});
            }
        }
    }
}

}  // namespace

// The slot loader only appends and counts up, so without this reset a second load would double the
// slots.
void MarketConfigMgr::DoInit() {
    g_Offers = {};
    g_DiamondSlots.clear();
    g_FriendSlots.clear();
    FIRST_SLOT_NUM = 0;
    LoadMerchant();
    LoadSlotSettings();
}

MerchantConfigUnit* MarketConfigMgr::NewMerchantConfigUnit(int optionId) {
    if (g_Offers.Find(optionId)) return nullptr;
    MerchantConfigUnit& offer = g_Offers.Reset(optionId);
    offer.m_OptionId = optionId;
    return &offer;
}

const MerchantConfigUnit* MarketConfigMgr::GetMerchantConfigUnit(int optionId) { return g_Offers.Find(optionId); }

const MerchantConfigUnit* MarketConfigMgr::GetMerchantConfigByWeight() {
    const std::optional<size_t> drawn =
        Random::WeightedBy(g_Offers.All(), [](const MerchantConfigUnit& offer) { return offer.m_ShowWeight; });
    return drawn ? &g_Offers.All()[*drawn] : nullptr;
}

// The count of unlocked slots serves as the index of the next one: after two unlocks the third row
// is returned, and with three rows a count of 3 gives none.
const MarketSlotConfigUnit* MarketConfigMgr::GetUnlockSlotConfigUnit(int type, int unlockedCnt) {
    const std::deque<MarketSlotConfigUnit>* list = type == MarketSlotConfigUnit::BY_DIAMONDS  ? &g_DiamondSlots
                                                   : type == MarketSlotConfigUnit::BY_FRIENDS ? &g_FriendSlots
                                                                                              : nullptr;
    if (!list || unlockedCnt < 0 || unlockedCnt >= std::ssize(*list)) return nullptr;
    return &(*list)[unlockedCnt];
}

}  // namespace tamwick
