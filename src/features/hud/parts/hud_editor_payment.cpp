/*
 * Settles the price of a new building and deals with a shortage. BuyAndPlace works out where the
 * price comes from, and PayAndPlace checks it, places the building and then asks for the spending.
 * UseItemToBuild serves both the check and the spending, told apart by isSpend. A failed check has
 * effects of its own: it can open a dialog, and for building materials it also cancels the edit.
 * Callers must therefore not count on a lifted building after a false result.
 */
#include "features/guild/match/coop_store_page.h"
#include "features/guild/tasks/trial_config.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/cant_move_building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/store/store_stock.h"
#include "ui/tips/float_tips.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// The store's two tabs of decorations.
bool SellsDecorations(const StoreConfigUnit& row) { return row.m_Label >= StoreLabel::Decoration; }

void OnSupplyOneItemComplete(const UIPConfirmDialog::Items& lackItems, int diamondPrice) {
    // The diamonds go first, so a player who is short gets the currency dialog and no item.
    if (!PlayerMgr::instance().AddDiamond(-diamondPrice, true)) return UIPLackOfCurrency::ShowWithDiamond();
    // Takes the first entry alone, which fits OfferMissingBlueprint, as it passes a list of one.
    const auto [itemId, count] = lackItems.front();
    // Capacity is ignored so that full storage cannot keep back an item already paid for.
    ItemMgr::instance().AddItemAndPlayUIEffect(itemId, count, {.ignoreCapacity = true});
    NetCodeMgr::instance().BeginUploadGetItemWithDiamond(itemId, count);
}

// The building stays lifted, and the player presses OK again.
void OfferMissingBlueprint(ItemIDAndNumUnit lack) {
    UIPConfirmDialog::ShowWithItemLack({&lack, 1}, {Forever, OnSupplyOneItemComplete}, true);
}

// Building materials come by train.
void OnGoToSystem() {
    const Ref<CantMoveBuilding> station = CantMoveBuilding::Find(CantMoveBuilding::TRAIN_STATION);
    if (!station) return UISystem::pFloatTips().ShowFixedLine_GT("Hud.TrainsNotOpen");
    UISystem::pUIBlockOP().Begin(0.8f);
    CameraCtrl::instance().MoveTo(station->node().Position() + Vec3(-0.35f, 2, 0), ECamMoveMethod::Ease, 0.3f, 0.4f,
                                  0.3f, {Forever, [] {
                                             // The station can stand before trains are unlocked,
                                             // in which case the camera moves there and no page
                                             // opens.
                                             if (TrainMgr::instance().IsTrainSystemUnlock()) UIPTrain::Open();
                                         }});
}

}  // namespace

bool HudEditorBar::BuyAndPlace(const StoreConfigUnit* row) {
    if (pIsCoopStoreBuy) {
        // Bought in the guild store: paid in its own currency once it stands.
        const int goodsId = UICoopActiveStoreCell::m_LastClickStoreGoodsId;
        // An id of 0, or an id without a row, ends in false, so nothing is placed.
        const TrialStoreConfigUnit* goods = goodsId != 0 ? TrialStoreConfigMgr::GetConfigUnit(goodsId) : nullptr;
        return goods && PayAndPlace({goods->m_BuyItemId, goods->m_BuyItemNum});
    }
    // What was not picked in the store is the tutorial's gift.
    if (!row || StoreStock::instance().m_LastClickStoreGoodsId == 0) return !!BuildingMgr::instance().BuildOn();

    // Read first: placing moves the row on to the next copy's price.
    const ItemIDAndNumUnit price{row->m_CurrPriceType, row->m_CurrPrice};
    // Also read before placing, after which this may no longer be the building in hand.
    const bool isDecoration = BuildingMgr::instance().pEditingBuilding()->pConfig().IsDecorationBuilding();
    if (!PayAndPlace(price)) return false;

    PlayerMgr& player = PlayerMgr::instance();
    // The two records use different tests: the purchase count goes by the store tab, the coin
    // total by the building's own config. A decoration bought on a decoration tab for 500 coins
    // adds 1 and 500; for diamonds it adds just the 1.
    if (SellsDecorations(*row)) {
        player.AddRecordsCnt(ERecordsType::BuyDecCount, 1);
        StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnCompleteBuyDec();
    }
    if (isDecoration && price.m_ItemId == ItemId::Coin) {
        player.AddRecordsCnt(ERecordsType::SpendCoinCount_ByDecorate, price.m_ItemNum);
    }
    return true;
}

bool HudEditorBar::PayAndPlace(ItemIDAndNumUnit price) {
    // The order matters: the spot is tried once the price is known to be affordable, and nothing
    // is spent if BuildOn refuses.
    if (!UseItemToBuild(price.m_ItemId, price.m_ItemNum, false) || !BuildingMgr::instance().BuildOn()) return false;
    UseItemToBuild(price.m_ItemId, price.m_ItemNum, true);
    return true;
}

bool HudEditorBar::UseItemToBuild(int needItemId, int needNum, bool isSpend) {
    const PlayerMgr& player = PlayerMgr::instance();
    if (needItemId == ItemId::Diamond) {
        // A balance equal to the price is enough. std::cmp_less compares the true values, so
        // signed and unsigned types can be mixed without a negative number turning into a huge
        // one.
        if (std::cmp_less(player.pDiamond(), needNum)) {
            UIPLackOfCurrency::ShowWithDiamond();
            return false;
        }
        if (isSpend) Hud().PlayDiamondIconBreath(0, -needNum);
        return true;
    }
    if (needItemId == ItemId::Coin) {
        if (std::cmp_less(player.pCoin(), needNum)) {
            UIPLackOfCurrency::ShowWithCoin();
            return false;
        }
        if (isSpend) Hud().PlayCoinIconBreath(0, -needNum);
        return true;
    }

    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(needItemId);
    // An id without a config is refused with no message.
    if (!item) return false;
    ItemMgr& items = ItemMgr::instance();
    // The cast keeps the subtraction signed, so a surplus comes out negative: 5 needed with 7 held
    // gives -2 and passes, while 3 held gives 2, the number then offered for a blueprint.
    const int missing = needNum - static_cast<int>(items.GetItemCnt(needItemId));
    if (missing <= 0) {
        if (isSpend) items.RemoveGoods(needItemId, needNum);
        return true;
    }
    if (item->IsBluePrint()) {
        OfferMissingBlueprint({needItemId, missing});
    } else {
        // The edit is closed before the dialog opens, since the dialog can lead on to the station
        // and the train page.
        CancelEdit();
        ShowItemLackToGoToSystem(needItemId, needNum);
    }
    return false;
}

void HudEditorBar::ShowItemLackToGoToSystem(int itemId, int totalCnt) {
    using GameConfig::GetString;
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    // A second shortage does not replace a dialog that is already on screen.
    if (!item || UIPConfirmDialog::IsShowing()) return;
    // Guild coins do not come by train, so they get another text and an empty action.
    const bool fromTrains = itemId != ItemId::CoopCoin;
    // Callers pass the whole need, and the shortage is worked out here: 8 needed with 3 held reads
    // 5.
    const int missing = totalCnt - static_cast<int>(ItemMgr::instance().GetItemCnt(itemId));
    const std::string content = fromTrains ? GetString("UIPConfirmDialog.LackItem.Text1", item->pName(), missing)
                                           : GetString("UIPCoopInterseasonal.UI.10");
    UIPConfirmDialog::ShowWithTip(GetString("UIPConfirmDialog.LackItem.Title"), content, item->m_Icon,
                                  GetString("UIPConfirmDialog.LackItem.Text2"),
                                  fromTrains ? Action{Forever, OnGoToSystem} : Action{});
}

}  // namespace tamwick
