/*
 * Puts small hint bubbles over buildings that have something to do. A timer calls Check about
 * every two seconds, which tries the kinds in random order; TryKind applies the slot's cool-down,
 * and CreateBubble the limits and the search for a building. Kinds that stand over the town hall
 * share the last slot, while the others have one each. Flower bubbles go another way: they come
 * from OnFlowersNumZero, sit in their own map and count toward neither limit.
 */
#include "features/hud/tips/bubble_tip_mgr.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "features/fishing/fishing_mgr.h"
#include "features/hud/tips/ui_little_bubble_tip.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/profile/town_hall.h"
#include "foundation/game_text.h"
#include "guide_state/guide_mgr.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "protocol/records/progress.h"
#include "town/building_mgr.h"
#include "town/store/store_stock.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kCheckPeriod = 2;
constexpr uint32_t m_LvlMin = 3;
constexpr uint32_t TIP_BARN_MIN_LVL = 4;  // the last level with a barn bubble
constexpr float m_NoHandleTime = 50;
constexpr float kTownHallCoolDown = 5;
constexpr int m_BubbleLimitNum = 2;

// Where a bubble would stand and what it would say. No building: there is nothing to suggest.
struct Suggestion {
    Ref<Building> building;
    std::string_view key;
    float height = 0;
};

bool IsOverTownHall(int bubbleType) { return bubbleType >= BubbleTipMgr::AddFarmland; }

// The caller's own test comes in as wanted. Even when it holds, a tip on the TownHall component or
// an existing but inactive arrow leaves the result empty; a hall without an arrow passes.
Suggestion OverTownHall(bool wanted, std::string_view key) {
    const Ref<Building> hall = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Main);
    if (!wanted || !hall) return {};
    if (const Ref<TownHall> component = TownHall::Find(); component && component->HasAchiTip()) return {};
    if (hall->pArrowUI() && !hall->pArrowUI()->ActiveSelf()) return {};
    return {hall, key, 3};
}

Suggestion Suggest(BubbleTipMgr::BubbleType type) {
    const BuildingMgr& town = BuildingMgr::instance();
    const StoreStock& stock = StoreStock::instance();
    switch (type) {
        case BubbleTipMgr::Farmland: return {town.GetBuildingFarmLandByCrops(ItemId::None), "Common.T111", 0.5f};
        case BubbleTipMgr::Tree: return {town.GetCanCollectTree(), "Common.T110", 1.5f};
        case BubbleTipMgr::Bacca: return {town.GetCanCollectBacca(), "Common.T109", 1.5f};
        case BubbleTipMgr::Feed: return {town.GetBuildingFeedingFacoryNoProduceAndNoCollect(), "Common.T104", 3};
        case BubbleTipMgr::Barn:
            if (ItemMgr::instance().GetAllBarnableItemCnt() == 0) return {};
            return {town.GetBuildingByConfigId(BuildingId::Barn), "Common.T103", 3};
        case BubbleTipMgr::AddFarmland: return OverTownHall(stock.pFarmlandCanBuyNum_BubbleTips > 0, "Common.T105");
        case BubbleTipMgr::AddTree: return OverTownHall(stock.pTreeBaccaCanBuyNum_BubbleTips > 0, "Common.T106");
        case BubbleTipMgr::AddFlower: return OverTownHall(stock.pFlowerCanBuyNum_BubbleTips > 0, "Common.T107");
        case BubbleTipMgr::CanFishing: {
            const FishingMgr& fishing = FishingMgr::instance();
            if (fishing.CanGetFishItem()) return OverTownHall(true, "BubbleTip1");
            return OverTownHall(fishing.CanFishing(), "BubbleTip2");
        }
        case BubbleTipMgr::Flowers: break;
    }
    return {};
}

}  // namespace

BubbleTipMgr::Slot& BubbleTipMgr::SlotOf(int bubbleType) {
    return IsOverTownHall(bubbleType) ? m_Slots.back() : m_Slots.at(bubbleType - Farmland);
}

void BubbleTipMgr::BeginCheck() {
    UIBlockOP& timers = UISystem::pUIBlockOP();
    if (m_BlockId != 0) timers.End(m_BlockId);
    m_BlockId = timers.BeginNoBlock(kCheckPeriod, {this, &BubbleTipMgr::Check});
}

void BubbleTipMgr::Check() {
    // This timer has just run out, and with the id at 0 BeginCheck starts the next one without
    // ending it. Doing so before the early return keeps the checks going during the guide.
    m_BlockId = 0;
    BeginCheck();
    const float now = Time::SinceStartup();
    const uint32_t level = PlayerMgr::instance().pLvl();
    if (GuideMgr::pWasBeginGuide || level < m_LvlMin) {
        // Restarts the cool-downs, so that after the guide, or on reaching level 3, the bubbles
        // wait their time instead of coming at once.
        for (Slot& slot : m_Slots) slot.lastHandleTime = now;
        return;
    }
    std::vector<BubbleType> kinds{Farmland, Feed, Tree, Barn, Bacca, AddFarmland, AddTree, AddFlower, CanFishing};
    // The barn is thus tried on levels 3 and 4, until its first bubble sets m_IsTipBarn.
    if (m_IsTipBarn || level > TIP_BARN_MIN_LVL) std::erase(kinds, Barn);
    while (!kinds.empty()) {
        // The order decides who gets the two places and the shared town hall slot, so a fixed one
        // would favour the same kinds.
        const auto kind = kinds.begin() + Random::Range(0, static_cast<int>(kinds.size()));
        TryKind(*kind, now);
        kinds.erase(kind);
    }
}

void BubbleTipMgr::TryKind(BubbleType type, float now) {
    Slot& slot = SlotOf(type);
    if (now - slot.lastHandleTime <= (IsOverTownHall(type) ? kTownHallCoolDown : m_NoHandleTime)) return;
    // Written before the attempt, so a kind that finds nothing waits too. It also limits the
    // shared slot to one town hall kind per round: for the next one 0 seconds have passed, which
    // is not above 5.
    slot.lastHandleTime = now;
    if (CreateBubble(type) && type == Barn) m_IsTipBarn = true;
}

bool BubbleTipMgr::CreateBubble(BubbleType type) {
    Slot& slot = SlotOf(type);
    // Three limits apply: the quota left overall, two bubbles at a time, and one per slot.
    // OnBubbleClose gives back a place but not the quota.
    if (m_AllBubbleQuotaCnt <= 0 || m_BubbleActiveNum >= m_BubbleLimitNum || slot.bubble) return false;
    const Suggestion suggestion = Suggest(type);
    if (!suggestion.building) return false;
    slot.buildingId = suggestion.building->pId;
    slot.bubble = Hud().CreateLittleBubbleTipUI(suggestion.building->NodeRef(), GameConfig::GetString(suggestion.key),
                                                type, suggestion.height);
    --m_AllBubbleQuotaCnt;
    ++m_BubbleActiveNum;
    return true;
}

void BubbleTipMgr::Close(BubbleType type) {
    // Town hall kinds share a slot, so naming any of them closes whichever one is up.
    if (const Ref<UILittleBubbleTip> bubble = SlotOf(type).bubble) bubble->OnChange();
}

void BubbleTipMgr::CloseOver(BubbleType type, const Ref<Building>& building) {
    if (building && building->pId == SlotOf(type).buildingId) Close(type);
}

void BubbleTipMgr::OnFlowersNumZero(const Ref<Building>& flowers) {
    // An entry stays until OnFlowersRemove, even if its bubble has gone, so the same flowers do
    // not get a second one before that.
    if (m_FlowerBubbles.contains(flowers->pId)) return;
    const std::string text = GameConfig::GetString("Common.T108", flowers->pConfig().pName());
    m_FlowerBubbles[flowers->pId] = Hud().CreateLittleBubbleTipUI(flowers->NodeRef(), text, Flowers, 1);
}

void BubbleTipMgr::OnFlowersRemove(const Ref<Building>& flowers) {
    const auto entry = m_FlowerBubbles.extract(flowers->pId);
    if (entry && entry.mapped()) entry.mapped()->OnChange();
}

void BubbleTipMgr::OnBubbleClose(int bubbleType) {
    if (bubbleType == Flowers) return;
    // Counts the cool-down from the closing, not from the showing.
    if (bubbleType >= Farmland && bubbleType <= CanFishing) SlotOf(bubbleType).lastHandleTime = Time::SinceStartup();
    --m_BubbleActiveNum;
}

void BubbleTipMgr::ClearAllBubbleTip() {
    for (Slot& slot : m_Slots) {
        if (slot.bubble) slot.bubble->node().DestroyNow();
    }
    // Set after the loop, so it ends at 0 whatever the destroyed bubbles did to it.
    m_BubbleActiveNum = 0;
}

int BubbleTipMgr::AddOnceTipExp(Vec3 iconPos) {
    // With 25 in total and 10 at a time, the calls give 10, 10, 5 and then 0.
    const int exp = std::min(m_TipExpTotal, m_TipExpOnce);
    if (exp <= 0) return exp;
    m_TipExpTotal -= exp;
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Exp, exp, {.from = FlyFrom::Icon(iconPos)});
    return exp;
}

void BubbleTipMgr::OnRecvConfigVal(const wire::G2C_NotifyConfigVal& data) {
    m_TipExpTotal = data.m_BubbleTipTotalExp;
    m_TipExpOnce = data.m_BubbleTipOnceExp;
}

}  // namespace tamwick
