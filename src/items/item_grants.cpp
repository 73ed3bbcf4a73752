/*
 * Grants items to the player or spends them, and starts the icon or tip that shows it.
 * AddItemAndPlayUIEffect is the way in: it sends a positive amount to Grant, which picks a helper
 * by item type, and a negative one to RemoveGoods. Helpers that credit a balance do so before they
 * start the effect.
 */
#include "features/guild/cooperative_building.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "items/fly/fly_item_root.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"

namespace tamwick {
namespace {

// UIPBarnIconAndFlyItemRoot::Create must have run before the first grant that shows an icon.
UIPBarnIconAndFlyItemRoot& TheOverlay() { return *UIRootMgr::PAGE_BARN_ICON; }

// For coins and diamonds onlyEffect holds back the credit only when the flight starts at an icon.
// With a start of Kind::Middle the amount is still added.
bool CreditsCurrency(const GrantOptions& options) {
    return !options.onlyEffect || options.from.kind != FlyFrom::Kind::Icon;
}

void GrantCoins(int amount, const GrantOptions& options) {
    // The balance changes at once, but the label is left alone, since the HUD has yet to count
    // through the change.
    if (CreditsCurrency(options)) PlayerMgr::instance().AddCoin(amount, /*refreshUI=*/false);
    TheOverlay().CreateCoinAddUIAndFlyToCoinDst(amount, options.from, options.delayShow, options.exAward);
}

void GrantDiamonds(int amount, const GrantOptions& options) {
    if (CreditsCurrency(options)) PlayerMgr::instance().AddDiamond(amount, /*refreshUI=*/false);
    const float delay = options.from.kind == FlyFrom::Kind::Middle ? 0 : options.delayShow;
    TheOverlay().CreateDiamondAddUIAndFlyToDiamondDst(amount, options.from, delay);
}

void GrantHearts(int amount, const GrantOptions& options) {
    if (!options.onlyEffect) PlayerMgr::instance().pHeartNum += amount;
    TheOverlay().CreateHeartIconUIAndFly(amount, options.from.kind == FlyFrom::Kind::Middle ? FlyFrom{} : options.from);
    if (GivingTreeMgr::isInstanceExist()) GivingTreeMgr::instance().OnHeartNumAdd();
}

void GrantBoatPoints(int amount, const GrantOptions& options) {
    if (!options.onlyEffect) BoatOrderMgr::instance().AddBoatPoint(amount);
    Hud().CreateBoatPointAddTipUI(amount, options.delayShow, options.exAward);
}

void GrantGuildCoins(int amount, const GrantOptions& options) {
    if (!options.onlyEffect && CooperativeBuilding::instance) CooperativeBuilding::instance->AddCoopCoin(amount);
    TheOverlay().CreateCoopCoinUIAndFly(amount, options.from, options.delayShow);
}

// Goods that no counter shows have no icon.
void FlyGoods(const ItemConfigUnit& item, int count, FlyFrom from, float delay) {
    const int id = item.m_Id;
    // Storage is asked before type, so an item kept in the barn flies there whatever its type.
    if (item.m_Barnable()) {
        TheOverlay().CreateCollectUIAndFlyToBarn(id, count, from, delay);
    } else if (item.pMineBarnable()) {
        // Clay is let in by its id. Other mine goods show nothing, and the branches below are not
        // tried for them.
        if (item.m_Type == EItemType::Ore || id == ItemId::Clay) TheOverlay().CreateOreIconUIAndFly(id, count, from);
    } else if (item.IsGem()) {
        TheOverlay().CreateGemAddUIAndFlyToDst(id, count, from, delay);
    } else if (item.IsMineTool()) {
        TheOverlay().CreateMineToolIconUIAndFly(id, count, from, delay);
    } else if (item.IsCollectable()) {
        TheOverlay().CreateCollectableIconUIAndFly(id, count, from, delay);
    } else if (item.m_Type == EItemType::Ticket) {
        TheOverlay().CreateEventTickIconUIAndFly(id, count, from, delay);
    }
}

// Coupons without a place of their own show a tip on the HUD, for spending too.
bool ShowsCouponTip(const ItemConfigUnit& item, const GrantOptions& options) {
    return item.m_Type == EItemType::Coupon && options.from.kind == FlyFrom::Kind::Middle;
}

bool CanBeSpent(EItemType type) {
    return type != EItemType::Exp && type != EItemType::Heart && type != EItemType::BoatPoint;
}

}  // namespace

bool ItemMgr::AddItemAndPlayUIEffect(int itemId, int itemNum, const GrantOptions& options) {
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    if (!item || itemNum == 0) return false;

    // An amount of -3 reaches RemoveGoods as 3. Types that CanBeSpent refuses give false with
    // nothing taken.
    const bool done =
        itemNum > 0 ? Grant(*item, itemNum, options) : CanBeSpent(item->m_Type) && RemoveGoods(itemId, -itemNum);
    if (done && ShowsCouponTip(*item, options)) Hud().CreateCouponAddTipUI(itemNum, options.delayShow, options.exAward);
    return done;
}

bool ItemMgr::Grant(const ItemConfigUnit& item, int itemNum, const GrantOptions& options) {
    switch (item.m_Type) {
        case EItemType::Coin: GrantCoins(itemNum, options); break;
        case EItemType::Diamond: GrantDiamonds(itemNum, options); break;
        case EItemType::Exp:
            // No balance is touched here: experience is credited when its stars land, or earlier
            // by SettleExpInFlight.
            TheOverlay().CreateExpAddUIAndFlyToExpDst(itemNum, options.from, options.delayShow, options.exAward);
            break;
        case EItemType::Heart: GrantHearts(itemNum, options); break;
        case EItemType::BoatPoint: GrantBoatPoints(itemNum, options); break;
        case EItemType::CoopCoin: GrantGuildCoins(itemNum, options); break;
        default:
            // A refusal by AddItem fails the grant only for barn goods, and then no icon flies.
            // For other goods it does not stop the flight.
            if (!options.onlyEffect && !AddItem(item.m_Id, itemNum, options.ignoreCapacity) && item.m_Barnable()) {
                return false;
            }
            // Left out for a coupon that gets the tip, which AddItemAndPlayUIEffect shows once
            // this returns true.
            if (!ShowsCouponTip(item, options)) FlyGoods(item, itemNum, options.from, options.delayShow);
    }
    return true;
}

}  // namespace tamwick
