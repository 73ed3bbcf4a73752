// Loading the trains with what the orders can spare (or first, while the story asks for trains), and collecting what
// they bring home. The trips are waited out: the player spends no diamonds on them.
#include <map>

#include "drive/autoplay/chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page.h"
#include "features/progression/tasks/quests_config.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

constexpr float kMostSecondsForAnArrival = 12;

std::string SeatPath(int line, int seat, std::string_view part) {
    return fmt::format("UIPTrain/ImgBg/ImgScene{}/SeatsMask/Seats/Pos{}/Seat{}/{}", line, seat + 1, seat + 1, part);
}

// What the orders on the board ask for; nothing while the story task counts trains sent, which then come first.
std::map<int, int> Promised() {
    std::map<int, int> promised;
    if (TaskAsks(EQuestKind::TrainComplete) > 0) return promised;
    for (const OrderPtr& order : OrderListMgr::instance().pOrderUnitList()) {
        if (order->m_IsAdOrder || order->IsWaiting()) continue;
        for (const ItemIDAndNumUnit& need : order->m_NeedItem) {
            if (need.IsValid()) promised[need.m_ItemId] += need.m_ItemNum;
        }
    }
    return promised;
}

// A seat that can be loaded without taking from an order, as (line, seat); none when there is none.
std::optional<std::pair<int, int>> LoadableSeat() {
    std::map<int, int> promised = Promised();
    for (int line = 1; line <= TrainMgr::LINE_COUNT; ++line) {
        const TrainPtr train = TrainMgr::instance().GetTrain(line);
        if (!train || train->m_State != TrainMgr::READY || TrainMgr::instance().IsMoving(line)) continue;
        for (int seat = 0; seat < std::ssize(train->m_SeatList); ++seat) {
            const TrainSeatUnit& unit = train->m_SeatList[seat];
            if (unit.m_NeedState == 0 && Stock(unit.m_NeedId) - promised[unit.m_NeedId] >= unit.m_NeedNum) {
                return std::pair{line, seat};
            }
        }
    }
    return std::nullopt;
}

// A line home with an award still on a loaded seat, and room in the barn for all of them.
int LineToCollect() {
    for (int line = 1; line <= TrainMgr::LINE_COUNT; ++line) {
        const TrainPtr train = TrainMgr::instance().GetTrain(line);
        if (!train || train->m_State != TrainMgr::AWARD) continue;
        std::vector<ItemIDAndNumUnit> awards;
        for (const TrainSeatUnit& seat : train->m_SeatList) {
            if (seat.m_NeedState != 0 && seat.m_AwardId > 0) awards.push_back({seat.m_AwardId, seat.m_AwardNum});
        }
        if (!awards.empty() && ItemMgr::instance().CanAddItems(awards)) return line;
    }
    return 0;
}

void OpenStation(Hands& hands) {
    hands.Tap(OnHud("BtnTrainEntry"));
    hands.Wait(1.5f);
}

}  // namespace

std::map<int, int> HeldForTrains() {
    std::map<int, int> held;
    if (TaskAsks(EQuestKind::TrainComplete) == 0) return held;
    for (const TrainPtr& train : TrainMgr::instance().pTrainList()) {
        if (!train || train->m_State != TrainMgr::READY) continue;
        for (const TrainSeatUnit& seat : train->m_SeatList) {
            if (seat.m_NeedState == 0 && seat.m_NeedNum > 0) held[seat.m_NeedId] += seat.m_NeedNum;
        }
    }
    return held;
}

bool LeavesTheSeatsTheirLoad(std::span<const ItemIDAndNumUnit> taken, const std::map<int, int>& held) {
    return std::ranges::none_of(taken, [&](const ItemIDAndNumUnit& need) {
        const auto seat = held.find(need.m_ItemId);
        return need.IsValid() && seat != held.end() && Stock(need.m_ItemId) - need.m_ItemNum < seat->second;
    });
}

bool LoadTrains(Hands& hands) {
    if (!TrainMgr::instance().IsTrainSystemUnlock() || !LoadableSeat()) return false;
    OpenStation(hands);
    for (auto seat = LoadableSeat(); seat; seat = LoadableSeat()) {
        const auto [line, index] = *seat;
        hands.Tap(SeatPath(line, index, "ImgNeed"));
        hands.Wait(0.4f);
        hands.Tap("UIPTrain/LoadPanel/LoadInfo/BtnSupply");
        hands.Wait(0.6f);
    }
    return true;
}

bool CollectTrains(Hands& hands) {
    const int line = LineToCollect();
    if (line == 0) return false;
    OpenStation(hands);
    // A train that came home since the page was last open rolls in first.
    for (float waited = 0; UIPTrain::IsMoving(line) && waited < kMostSecondsForAnArrival; waited += 0.5f) {
        hands.Wait(0.5f);
    }
    const TrainPtr train = TrainMgr::instance().GetTrain(line);
    for (int seat = 0; train && seat < std::ssize(train->m_SeatList); ++seat) {
        if (train->m_SeatList[seat].m_AwardId <= 0 || train->m_SeatList[seat].m_NeedState == 0) continue;
        hands.Tap(SeatPath(line, seat, "ImgAward/ImgFront/ImgItem"));
        hands.Wait(0.4f);
    }
    return true;
}

}  // namespace tamwick::Autoplay
