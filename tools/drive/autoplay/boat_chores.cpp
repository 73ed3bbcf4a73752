// The cargo boat at the quay: its crates are loaded with what the orders, trains and task can spare (or first, while
// the story counts the boat's coins), and it is sent once every crate is full, or once a row is full and its stay is
// nearly over. The player brings no boat back early with diamonds.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "drive/driver.h"
#include "engine/base/time.h"
#include "features/orders/boat/boat_npc_tips.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/progression/tasks/quests_config.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

constexpr std::string_view kPage = "UIPBoatOrderList";
// A boat with a full row sails when less than this is left of its stay.
constexpr float kLastMinutes = 10 * 60;

BoatOrderMgr& Boat() { return BoatOrderMgr::instance(); }

const BoatOrderUnit* BoatInPort() {
    const BoatOrderUnit* boat = Boat().IsBoatOrderSystemUnlock() ? Boat().pData() : nullptr;
    return boat && !boat->m_IsSetOut ? boat : nullptr;
}

// A crate that can be filled without taking from anything else, as (row, column) from 0; none when there is none.
std::optional<std::pair<int, int>> CrateToLoad() {
    const BoatOrderUnit* boat = BoatInPort();
    if (!boat) return std::nullopt;
    // While the story task counts the boat's coins, its crates come before everything else.
    std::map<int, int> needs = TaskAsks(EQuestKind::BigBoatCoin) > 0 ? std::map<int, int>() : Needs();
    for (int row = 0; row < BoatOrderMgr::GROUP_COUNT; ++row) {
        for (int column = 0; column < BoatOrderMgr::BOX_COUNT; ++column) {
            const BoatBoxUnit& crate = boat->m_GroupData[row].m_BoxUnit[column];
            const ItemIDAndNumUnit& need = Boat().pFill().m_BoxNeedAndAward[column].m_Need;
            if (!crate.m_Valid || crate.m_IsLoaded || !need.IsValid()) continue;
            if (Stock(need.m_ItemId) - needs[need.m_ItemId] >= need.m_ItemNum) return std::pair{row, column};
        }
    }
    return std::nullopt;
}

bool IsFull(const BoatOrderUnit& boat) {
    for (const BoatGroupData& row : boat.m_GroupData) {
        for (const BoatBoxUnit& crate : row.m_BoxUnit) {
            if (crate.m_Valid && !crate.m_IsLoaded) return false;
        }
    }
    return true;
}

bool ShouldSail() {
    const BoatOrderUnit* boat = BoatInPort();
    if (!boat || !Boat().HasLoadAnything()) return false;
    if (IsFull(*boat)) return true;
    return Boat().CountCompleteGroups() > 0 && Boat().pLeaveTime() - Time::SinceStartup() < kLastMinutes;
}

}  // namespace

bool LoadBoat(Hands& hands) {
    if (!CrateToLoad() && !ShouldSail()) return false;
    hands.Tap(OnHud("BtnBoatOrderEntry"));
    hands.Wait(1);
    for (auto crate = CrateToLoad(); crate; crate = CrateToLoad()) {
        const auto [row, column] = *crate;
        hands.Tap(fmt::format("{}/ImgBg/ImgScene{}/Box{}/ImgBox", kPage, row + 1, column + 1));
        hands.Wait(0.4f);
        hands.Tap(fmt::format("{}/LoadPanel/LoadInfo/BtnSupply", kPage));
        hands.Wait(0.6f);
        if (!BoatInPort()->m_GroupData[row].m_BoxUnit[column].m_IsLoaded) {
            throw DriveFailure(fmt::format("crate {} of row {} stayed empty", column + 1, row + 1));
        }
    }
    if (ShouldSail()) {
        hands.Wait(1);
        hands.Tap(fmt::format("{}/ImgBg/BtnSend", kPage));
        if (Boat().pCurrGroupLoadedNum() < BoatOrderMgr::GROUP_COUNT) {
            hands.Tap("UIPBoatOrderNPCTips/ImgBg/BtnSend");
        } else {
            // A full boat's question has no buttons: a tap anywhere sends her off, once it has popped in.
            const auto shown = [] {
                const Ref<UIPBoatOrderNPCTips> tips = UISystem::GetVisibleUIPage<UIPBoatOrderNPCTips>();
                return tips && !tips->pIsAnimationShow();
            };
            for (float waited = 0; !shown() && waited < Driver::Patience; waited += 0.1f) hands.Wait(0.1f);
            hands.Tap("UIFullScreenBlock");
        }
        hands.Wait(2);
    }
    return true;
}

}  // namespace tamwick::Autoplay
