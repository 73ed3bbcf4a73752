// The market's coin stalls turn the coins that pile up into what the orders, the trains, the task, the barn and the
// next piece of land still lack. The player buys nothing for diamonds there and hires no merchant, whom only
// diamonds pay.
#include <map>

#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "drive/game_view.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/market/market_building.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/market_page.h"
#include "features/orders/train/train_mgr.h"
#include "features/progression/tasks/quests_config.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "items/barn/barn_config.h"
#include "items/barn/barn_mgr.h"
#include "town/areas/area_config.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

constexpr Vec2 kLeft{-1, 0};
// A stall is bought only while the coins in hand are this many times its price, so that the market never holds up
// the next building.
constexpr int kCoinsPerPrice = 3;
constexpr int kBarnMargin = 8;

void Add(std::map<int, int>& needs, const auto& units) {
    for (const ItemIDAndNumUnit& unit : units) {
        if (unit.IsValid()) needs[unit.m_ItemId] += unit.m_ItemNum;
    }
}

}  // namespace

std::map<int, int> Needs() {
    std::map<int, int> needs;
    for (const OrderPtr& order : OrderListMgr::instance().pOrderUnitList()) {
        if (!order->m_IsAdOrder && !order->IsWaiting()) Add(needs, order->m_NeedItem);
    }
    for (const TrainPtr& train : TrainMgr::instance().pTrainList()) {
        if (!train || train->m_State != TrainMgr::READY) continue;
        for (const TrainSeatUnit& seat : train->m_SeatList) {
            if (seat.m_NeedState == 0 && seat.m_NeedNum > 0) needs[seat.m_NeedId] += seat.m_NeedNum;
        }
    }
    const StoryTaskUnit& task = *StoryTaskMgr::instance().pData();
    if (task.m_State == StoryTaskUnit::InProgress && task.m_Config->Kind() == EQuestKind::ItemNum) {
        needs[task.m_NeedItem.m_ItemId] += task.m_NeedItem.m_ItemNum - task.m_NeedItem.m_FinishNum;
    }
    if (BarnMgr::CurrentLevel().m_UpgradeAble) Add(needs, BarnMgr::CurrentLevel().m_ItemNeedList);
    const AreaUnlockConfigUnit* land = AreaUnlockConfigMgr::GetConfigUnit(PlayerMgr::instance().pAreaUnlockNum + 1);
    if (land && land->m_LevelNeed <= Level()) Add(needs, land->m_ItemNeedList);
    return needs;
}

std::map<int, int> Shortfalls() {
    std::map<int, int> short_;
    for (const auto& [itemId, count] : Needs()) {
        if (count > Stock(itemId)) short_[itemId] = count - Stock(itemId);
    }
    return short_;
}

namespace {

// Whether one of the next three story tasks counts purchases: the stalls are then kept for it, as the market restocks
// only every six hours, and the tasks before it take less than that.
bool TaskAheadCountsPurchases() {
    const StoryTaskUnit* task = StoryTaskMgr::instance().pData();
    const QuestsConfigUnit* ahead = task ? task->m_Config : nullptr;
    for (int step = 0; step < 3 && ahead; ++step) {
        ahead = QuestsConfigMgr::GetQuestsConfigUnit(ahead->m_NextId);
        if (ahead && ahead->Kind() == EQuestKind::Market) return true;
    }
    return false;
}

// A coin stall with something that the town lacks, which the coins and the barn allow; -1 for none. While the story
// task counts purchases, any stall that the coins in hand pay for will do.
int StallToBuy() {
    const bool forTheTask = TaskAsks(EQuestKind::Market) > 0;
    if (!forTheTask && (CoinsWanted() > 0 || TaskAheadCountsPurchases())) return -1;
    const std::map<int, int> short_ = Shortfalls();
    const std::vector<MarketSlot>& row = MarketMgr::instance().pOnShowSlotList();
    for (int stall = 0; stall < std::ssize(row); ++stall) {
        const MarketSlot& slot = row[stall];
        if (slot.m_SlotState != MarketSlotState::COIN_ITEM) continue;
        if (!forTheTask && !short_.contains(slot.m_SlotItemId)) continue;
        if (slot.m_SlotItemPrice * (forTheTask ? 1 : kCoinsPerPrice) > Coins()) continue;
        const int margin = forTheTask ? 0 : kBarnMargin;
        if (Item(slot.m_SlotItemId).m_BarnLabel > 0 && BarnRoom() < slot.m_SlotItemCnt + margin) continue;
        return stall;
    }
    return -1;
}

}  // namespace

bool BuyAtMarket(Hands& hands) {
    const Ref<Market> market = MarketMgr::pMarketBuilding();
    if (!MarketMgr::instance().pIsOpen() || !market || StallToBuy() < 0) return false;
    hands.Visit(FindBuilding(BuildingId::Market));
    hands.Wait(1);
    for (int stall = StallToBuy(); stall >= 0; stall = StallToBuy()) {
        const Ref<UIPMarket> page = UISystem::GetVisibleUIPage<UIPMarket>();
        if (!page) throw DriveFailure("the market did not open");
        const int coins = Coins();
        hands.TapCell(page->pScrollRect(), stall, kLeft);
        hands.Wait(0.5f);
        if (Coins() == coins) throw DriveFailure(fmt::format("stall {} sold nothing", stall));
    }
    return true;
}

}  // namespace tamwick::Autoplay
