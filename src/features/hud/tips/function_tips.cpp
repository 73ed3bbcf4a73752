/*
 * Every few seconds, while the game counts as idle, this weighs three places against the player's
 * progress and stock, and shows a HUD tip over those worth a visit. For each place a predicate
 * decides whether the trip would pay, and only then does its Hint apply its own limits on place,
 * time and repetition. The hints are independent, so one round may offer several. Their counts
 * live at file scope and outlast a restart of the routine.
 */
#include "features/hud/tips/function_tips.h"

#include "engine/base/time.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/mine/mine_building.h"
#include "features/mine/mine_mgr.h"
#include "features/social/tree/giving_tree.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_constants.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "items/item_mgr.h"
#include "town/building/cant_move_building.h"
#include "town/building_mgr.h"
#include "town/town_helpers.h"

namespace tamwick {
namespace {

constexpr float kCheckPeriod = 5;
// Nobody needs pointing to a place that they have only just left.
constexpr float kGraceAfterVisit = 30;

// One place that an idle player may be pointed to.
struct Hint {
    int type;
    std::string_view key;
    Vec3 cameraOffset;
    bool oncePerRun;
    int shownCount = 0;

    // `lastVisit` is in seconds since start-up.
    void Offer(const Ref<Component>& place, float lastVisit) {
        // The grace is exclusive: after a visit stamped at 100 s, a check at 130 s still stays
        // silent and one at 131 s may show the tip. A missing place returns before the count
        // rises, so it doesn't use up a once-per-run hint.
        if (!place || Time::SinceStartup() - lastVisit <= kGraceAfterVisit || (oncePerRun && shownCount > 0)) return;
        ++shownCount;
        Hud().ShowTip(GameConfig::GetString(key), GameConfig::FUNCTION_TIP_DURATION,
                      place->node().Position() + cameraOffset, type, place->NodeRef());
    }
};

Hint s_GivingTreeHint{1, "FunctionTip1", {6, 0, 6}, false};
Hint s_FishingHint{2, "FunctionTip2", {3, 0, 3}, true};
Hint s_MineHint{3, "FunctionTip3", {1.5f, 0, 6.5f}, true};
SequenceHandle m_CorNormalCheck;

bool HasRipeKernel() { return GivingTreeMgr::isInstanceExist() && GivingTreeMgr::instance().HavernelRipe(); }

bool IsFishingWorthwhile() {
    const FishingMgr& fishing = FishingMgr::instance();
    if (fishing.CanFishing() || fishing.CanGetFishItem()) return true;
    const ItemMgr& items = ItemMgr::instance();
    // Either catch running low is enough: five fish and one shrimp still qualify, two of each do
    // not.
    return fishing.GetFishingUnlockAreaNum() > 0 &&
           (items.GetItemCnt(ItemId::Fish) < 2 || items.GetItemCnt(ItemId::Shrimp) < 2);
}

// Once the mine is open, while the player has every tool and still lacks a couple of some ore, or of clay.
bool IsMiningWorthwhile() {
    const MineMgr& mine = MineMgr::instance();
    if (mine.pMineLayerList().empty()) return false;
    const ItemMgr& items = ItemMgr::instance();
    const auto held = [&items](int id) { return items.GetItemCnt(id); };
    if (held(ItemId::Spade) < 1 || held(ItemId::Explosive) < 1 || held(ItemId::TNT) < 1) return false;
    const bool ores = held(ItemId::CopperOre) >= 2 && held(ItemId::IronOre) >= 2 && held(ItemId::SilverOre) >= 2 &&
                      held(ItemId::GoldOre) >= 2;
    // Above the layer where clay starts to matter, clay counts as held, so a player with two of
    // each ore isn't sent down for it.
    const bool clay = mine.pCurrLayer() < BasicConfigMgr::MINE_CLAY_SHOW_MIN_LAYER || held(ItemId::Clay) >= 2;
    return !(ores && clay);
}

void OfferHints() {
    if (HasRipeKernel()) {
        s_GivingTreeHint.Offer(BuildingMgr::instance().GetBuildingByConfigId(BuildingId::GivingTree),
                               GivingTree::TO_GIVINGTREE_LASTTIME);
    }
    if (IsFishingWorthwhile()) {
        s_FishingHint.Offer(FishingHunterBuilding::instance, FishingHunterBuilding::TO_FISHING_SCENE_LASTTIME);
    }
    if (IsMiningWorthwhile()) s_MineHint.Offer(MineBuilding::instance, MineBuilding::TO_MINE_LASTTIME);
}

Sequence CorNormalCheck() {
    while (true) {
        if (GameConfig::IsGameIdle()) OfferHints();
        // The wait stands outside the idle test, so a busy game also yields here; otherwise the
        // loop would spin without giving the frame back.
        co_await Seconds{kCheckPeriod};
    }
}

}  // namespace

void GameConfig::StartCheckNormal() {
    // Stopping the earlier routine first keeps a repeated call from leaving two loops offering the
    // same hints.
    m_CorNormalCheck.Stop();
    m_CorNormalCheck = Hud().Start(CorNormalCheck());
}

}  // namespace tamwick
