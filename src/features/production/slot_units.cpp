/*
 * Starts, times and empties one unit of goods, keeping its start in both client and server time.
 */
#include "features/production/slot_units.h"

#include <utility>

#include "engine/base/time.h"
#include "foundation/game_config.h"
#include "net/net_code_mgr.h"

namespace tamwick {

void FeedingUnit::BeginNow(int itemId, int itemNum, int produceTime) {
    *this = {itemId, itemNum, produceTime, Time::SinceStartup(), GameConfig::GetGameTimestamp()};
}

void FeedingUnit::BeginAt(uint64_t serverTime, int itemId, int itemNum, int produceTime) {
    *this = {itemId, itemNum, produceTime, NetCodeMgr::instance().GetClientTimeByServer(serverTime), serverTime};
}

float FeedingUnit::SecondsLeft() const {
    // Begun at client second -50 with 120 s to run, it has 60 left at second 10; overdue goods
    // give a negative number.
    return m_BeginProduceTime + static_cast<float>(m_ProduceTime) - Time::SinceStartup();
}

StorageUnit FeedingUnit::TakeGoods() { return {std::exchange(m_ItemId, 0), std::exchange(m_ItemNum, 0)}; }

}  // namespace tamwick
