// The wild beasts that wander into town: each is fed, or else driven off, with goods that nothing else waits for,
// and its presents are collected once the time is up. The player finishes no feeding with diamonds.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "features/npc/beasts/beast.h"
#include "features/npc/beasts/beast_config.h"
#include "features/npc/beasts/beast_mgr.h"

namespace tamwick::Autoplay {
namespace {

constexpr int kBarnMargin = 6;

bool CanSpare(int orderId) {
    const BeastOrderConfigUnit* order = BeastConfigMgr::GetOrderConfigUnit(orderId);
    if (!order || order->m_NeedItem.empty()) return false;
    std::map<int, int> needs = Needs();
    return std::ranges::all_of(order->m_NeedItem, [&](const ItemIDAndNumUnit& need) {
        return need.m_ItemId <= 0 || Stock(need.m_ItemId) - needs[need.m_ItemId] >= need.m_ItemNum;
    });
}

bool IsDone(const BeastRecord& beast) {
    return beast.m_State == EBeastState::BEAST_FEEDING_FINISH || beast.m_State == EBeastState::BEAST_DRIVING_FINISH;
}

// What is to be done with a beast: the button of the beast dialog, or none.
std::optional<std::string_view> Deal(const BeastRecord& beast) {
    if (!beast.m_Beast || !beast.m_Beast->pBeastHeadTip()) return std::nullopt;
    if (IsDone(beast)) {
        if (BarnRoom() < kBarnMargin) return std::nullopt;
        return "UIPCommonBigDialog/FinishBeast/BtnOK";
    }
    if (beast.m_State != EBeastState::BEAST_VISITING) return std::nullopt;
    if (CanSpare(beast.m_FeedOrderId)) return "UIPCommonBigDialog/BeastFeedOrTame/FeedArr/BtnOK";
    if (CanSpare(beast.m_DriveOrderId)) return "UIPCommonBigDialog/BeastFeedOrTame/DriveeArr/BtnOK";
    return std::nullopt;
}

}  // namespace

bool TendBeasts(Hands& hands) {
    bool dealt = false;
    for (const BeastPtr& beast : BeastMgr::instance().pBeastList()) {
        const std::optional<std::string_view> button = beast ? Deal(*beast) : std::nullopt;
        if (!button) continue;
        const Ref<Beast> figure = beast->m_Beast;
        const Target sign{"the beast's sign", [figure] { return figure ? figure->pBeastHeadTip() : nullptr; }};
        hands.LookAt(sign);
        hands.Tap(sign);
        hands.Tap(std::string(*button));
        hands.Wait(1);
        dealt = true;
        // Collecting sends the beast away, and the list with it.
        break;
    }
    return dealt;
}

}  // namespace tamwick::Autoplay
