/*
 * Shows one tapped offer, either as a box with its contents or as a single item on sale, and
 * carries out its purchase. ShowFor has SetUI copy the offer out of the cell, Buy asks for
 * confirmation, and GiveItemAndUpload runs once that is given. The copy ties these steps together:
 * it is compared with the manager's current row before diamonds are taken, the slot is marked sold
 * and the goods are handed over.
 */
#include "features/orders/market/market_gift_page.h"

#include <cmath>

#include "features/hud/dialogs/items_in_chest.h"
#include "features/hud/ui_root_mgr.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/market_page.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "items/fly/fly_item_root.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kInfoOffsetY = 35;

std::string Times(int count) { return fmt::format("×{}", count); }

}  // namespace

float UIPMarketGift::SaleValue(int slotPrice, int listPricePerPiece, int count, bool english) {
    // The product is taken in 64 bits, so a large price times a large count does not overflow.
    const int64_t listPrice = int64_t{listPricePerPiece} * count;
    if (listPrice <= 0) return 0;
    // The division drops the fraction. A slot price of 20 against 3 pieces at 10 gives 2000 / 30 =
    // 66, shown as 6.6, or as 34 in English.
    const auto percent = static_cast<int>(int64_t{slotPrice} * 100 / listPrice);
    // Ten minus the tenths, times ten, is the percentage saved; worked in whole numbers it carries no float dust.
    return english ? static_cast<float>(100 - percent) : static_cast<float>(percent) / 10;
}

Ref<UIPMarketGift> UIPMarketGift::ShowFor(const Ref<UIMarketCell>& cell) {
    const auto page = UISystem::CreateAndGetUIPage<UIPMarketGift>();
    page->SetUI(cell);
    page->AnimationShow();
    return page;
}

void UIPMarketGift::OnCreateChild() {
    m_BtnClose = Clickable("ImgRoot/BtnClose");
    m_RectBigBox = Child("ImgRoot/Marketer/BigBox");
    m_BtnBuy_BigBox = Clickable("ImgRoot/Marketer/BigBox/BtnBuy");
    m_CurBigBoxPrice = Child<Text>("ImgRoot/Marketer/BigBox/BtnBuy/Price");
    for (int i = 0; i < 3; ++i) {
        m_ItemIcon[i] = Child<Image>(fmt::format("ImgRoot/Marketer/BigBox/Item_{}/Icon", i + 1));
        m_TextCnt[i] = Child<Text>(fmt::format("ImgRoot/Marketer/BigBox/Item_{}/Count", i + 1));
    }
    m_RectSaleBox = Child("ImgRoot/Marketer/SaleBox");
    m_BtnBuy_SaleBox = Clickable("ImgRoot/Marketer/SaleBox/BtnBuy");
    m_ItemIcon_Sale = Child<Image>("ImgRoot/Marketer/SaleBox/Item/Icon");
    m_TextCnt_Sale = Child<Text>("ImgRoot/Marketer/SaleBox/Item/Count");
    m_SrcSalePrice = Child<Text>("ImgRoot/Marketer/SaleBox/SrcPrice");
    m_CurSalePrice = Child<Text>("ImgRoot/Marketer/SaleBox/BtnBuy/PriceIcon");
    m_SaleText = Child<Text>("ImgRoot/Marketer/SaleBox/Text");
    m_RectBigBox->SetActive(false);
    m_RectSaleBox->SetActive(false);
    // A refresh takes the offer away, and the question about it with it.
    MarketMgr::instance().OffersRedrawn.Connect(this, [this] {
        if (m_ConfirmPage_BuyItem && m_ConfirmPage_BuyItem->pVisible()) m_ConfirmPage_BuyItem->AnimationHide();
        ClosePage();
    });
}

void UIPMarketGift::SetUI(const Ref<UIMarketCell>& cell) {
    m_CurBoxCell = cell;
    m_CurIdx = cell->pIdx();
    // This is a copy, so what the cell shows later does not change what is being bought.
    m_Offer = cell->pShowSlotUnit();
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(m_Offer.m_SlotItemId);
    // Both boxes go first, so an item without a config row, or a slot in some other state, shows
    // neither box and no buy button.
    m_RectBigBox->SetActive(false);
    m_RectSaleBox->SetActive(false);
    if (!item) return;
    if (m_Offer.m_SlotState == MarketSlotState::BIG_BOX_ITEM) {
        m_RectBigBox->SetActive(true);
        for (size_t i = 0; i < 3; ++i) {
            const bool shown = i < item->m_LuckyHarvestList.size();
            // The icon's parent is the whole Item node, so a box with two kinds of item hides the
            // third place together with its count.
            m_ItemIcon[i]->node().Parent()->SetActive(shown);
            m_BigItemId[i] = shown ? item->m_LuckyHarvestList[i].m_ItemId : 0;
            if (!shown) continue;
            const ItemIDAndNumUnit& entry = item->m_LuckyHarvestList[i];
            m_ItemIcon[i]->SetSprite(ItemConfigMgr::GetIcon(entry.m_ItemId));
            m_TextCnt[i]->SetText(Times(entry.m_ItemNum));
            UIItemInfo::Init(m_ItemIcon[i]->NodeRef(), ItemConfigMgr::GetItemConfigUnit(entry.m_ItemId), 0,
                             kInfoOffsetY);
        }
        m_CurBigBoxPrice->SetText(std::to_string(m_Offer.m_SlotItemPrice));
    } else if (m_Offer.m_SlotState == MarketSlotState::DIAMOND_ITEM) {
        m_RectSaleBox->SetActive(true);
        m_SaleItemId = item->m_Id;
        m_ItemIcon_Sale->SetSprite(ItemConfigMgr::GetIcon(item->m_Id));
        UIItemInfo::Init(m_ItemIcon_Sale->NodeRef(), item, 0, kInfoOffsetY);
        m_TextCnt_Sale->SetText(Times(m_Offer.m_SlotItemCnt));
        m_SrcSalePrice->SetText(std::to_string(item->m_BuyPriceDiamondNum * m_Offer.m_SlotItemCnt));
        m_CurSalePrice->SetText(std::to_string(m_Offer.m_SlotItemPrice));
        const bool english = PlayerMgr::instance().pLanguage() == ELangType::ENG;
        m_SaleCnt = static_cast<float>(
            SaleValue(m_Offer.m_SlotItemPrice, item->m_BuyPriceDiamondNum, m_Offer.m_SlotItemCnt, english));
        // Three quarters of the list price reads 7.5, or 25% in English.
        const std::string figure = fmt::format("{}{}", m_SaleCnt, english ? "%" : "");
        m_SaleText->SetText(GameConfig::GetString("UIPMarketGift.SaleBox.Tips", figure));
    }
}

void UIPMarketGift::OnHide() {
    m_ConfirmPage_BuyItem = {};
    UIModalPage::OnHide();
}

void UIPMarketGift::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_BtnBuy_BigBox || go == m_BtnBuy_SaleBox) {
        Buy();
    }
}

void UIPMarketGift::Buy() {
    // The diamonds are deducted in GiveItemAndUpload, not here. The confirmation page is
    // remembered so that a refresh of the offers can hide it.
    m_ConfirmPage_BuyItem =
        ItemMgr::instance().BuyItem(ItemId::Diamond, m_Offer.m_SlotItemPrice, m_Offer.m_SlotItemId,
                                    m_Offer.m_SlotItemCnt, {this, &UIPMarketGift::GiveItemAndUpload});
}

// The contents of a box are the player's from this moment; the chest page only shows them arriving.
void UIPMarketGift::GiveItemAndUpload() {
    m_ConfirmPage_BuyItem = {};
    MarketMgr& market = MarketMgr::instance();
    const std::vector<MarketSlot>& row = market.pOnShowSlotList();
    ItemMgr& items = ItemMgr::instance();
    // Time passes between the tap and the confirmation, so the place, the offer and the diamonds
    // are checked again. The range test has to come before the row is indexed.
    if (m_CurIdx < 0 || m_CurIdx >= std::ssize(row) || row[m_CurIdx] != m_Offer ||
        items.GetItemCnt(ItemId::Diamond) < static_cast<uint32_t>(m_Offer.m_SlotItemPrice)) {
        ClosePage();
        return;
    }
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(m_Offer.m_SlotItemId);
    items.AddItem(ItemId::Diamond, -m_Offer.m_SlotItemPrice);
    market.SellSlot(m_CurIdx, m_Offer);
    // The market page keeps its own copy of the row, which has to take over the sold state. It is
    // copied after SellSlot for that reason.
    UIPMarket::m_ShowingSlotList = market.pOnShowSlotList();
    // The cell is marked only while it still stands for the place that was bought.
    if (m_CurBoxCell && m_CurBoxCell->pIdx() == m_CurIdx) m_CurBoxCell->ShowSold();

    if (m_Offer.m_SlotState == MarketSlotState::BIG_BOX_ITEM) {
        std::vector<ItemIDAndNumUnit> contents;
        // Without a config row the loop runs over an empty list. The temporary vector lives until
        // the loop ends.
        for (const ItemIDAndNumUnit& entry : item ? item->m_LuckyHarvestList : std::vector<ItemIDAndNumUnit>{}) {
            // An entry that is invalid or has no config row is neither given nor shown.
            if (!entry.IsValid() || !ItemConfigMgr::GetItemConfigUnit(entry.m_ItemId)) continue;
            contents.push_back(entry);
            // The box is already paid for, so a full store does not hold its contents back.
            items.AddItem(entry.m_ItemId, entry.m_ItemNum, /*ignoreCapacity=*/true);
        }
        UIRootMgr::OnItemNumChange();
        // The lambda captures nothing, so it does not depend on this page, which closes below.
        const auto flyIn = [](const UIPItemsInChest::Items& shown, const std::vector<Ref<Node>>& cells) {
            for (size_t i = 0; i < shown.size(); ++i) {
                // From an icon, so that coins and diamonds among them are not counted twice.
                const Vec3 from = i < cells.size() && cells[i] ? cells[i]->Position() : Vec3(0);
                // The items were added in the loop above; onlyEffect keeps this call to the
                // animation, as otherwise they would be given twice.
                ItemMgr::instance().AddItemAndPlayUIEffect(
                    shown[i].m_ItemId, shown[i].m_ItemNum,
                    {.from = FlyFrom::Icon(from), .ignoreCapacity = true, .onlyEffect = true});
            }
        };
        UIPItemsInChest::ShowWithData(contents, "", {Forever, flyIn});
    } else {
        // Here one call both gives the item and animates it, so onlyEffect stays unset. The icon's
        // position is read while the page is still open.
        items.AddItemAndPlayUIEffect(
            m_Offer.m_SlotItemId, m_Offer.m_SlotItemCnt,
            {.from = FlyFrom::Icon(m_ItemIcon_Sale->node().Position()), .ignoreCapacity = true});
    }
    // The task check follows the handing over, so it sees the goods and the sold slot in place.
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnMarketBuy();
    ClosePage();
}

}  // namespace tamwick
