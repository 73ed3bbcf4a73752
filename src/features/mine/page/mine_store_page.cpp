/*
 * Shows the bundles on sale for one tool and passes a purchase on to MineMgr. ShowWithToolId sets
 * the tool before the page is shown, since RefreshUI, run from OnShow, looks up the store row and
 * all pictures by it. The row stays in m_StoreItem for OnBuy.
 */
#include "features/mine/page/mine_store_page.h"

#include "features/mine/mine_config.h"
#include "features/mine/mine_mgr.h"
#include "items/item_config.h"
#include "ui/ui.h"

namespace tamwick {

Ref<UIPMineStore> UIPMineStore::ShowWithToolId(int toolId) {
    const auto page = UISystem::CreateAndGetUIPage<UIPMineStore>();
    page->m_ToolId = toolId;
    page->AnimationShow();
    return page;
}

void UIPMineStore::OnCreateChild() {
    for (int k = 0; k < std::ssize(m_Offers); ++k) {
        Offer& offer = m_Offers[k];
        const std::string panel = fmt::format("ImgBg/ImgStore{}", k + 1);
        offer.m_Panel = Child(panel);
        // The panel's index is captured by value and is also the index into m_Price, so a button
        // buys the bundle drawn beside it.
        offer.m_BtnBuy = Clickable(panel + "/BtnBuy", [this, k] { OnBuy(k); });
        offer.m_ImgPriceIcon = Child<Image>(panel + "/BtnBuy/Image");
        offer.m_TxtPriceNum = Child<Text>(panel + "/BtnBuy/Text");
        offer.m_TxtNum = Child<Text>(panel + "/Text");
        offer.m_ImgItemIcon = Child<Image>(panel + "/ImgIcon");
    }
    Clickable("ImgBg/BtnClose", &UIPMineStore::ClosePage);
}

void UIPMineStore::OnShow() {
    RefreshUI();
    UIModalPage::OnShow();
}

void UIPMineStore::RefreshUI() {
    m_StoreItem = MineConfigMgr::GetStoreConfigByToolId(m_ToolId);
    const ItemConfigUnit* tool = ItemConfigMgr::GetItemConfigUnit(m_ToolId);
    Child<Text>("ImgBg/Title")->SetText(tool ? tool->pName() : std::string());
    for (int k = 0; k < std::ssize(m_Offers); ++k) {
        Offer& offer = m_Offers[k];
        const PriceUnit* price = m_StoreItem ? &m_StoreItem->m_Price[k] : nullptr;
        // A tool without a store row, or a bundle with a count of 0, has its panel hidden, and its
        // texts are left unfilled.
        const bool shown = price && price->m_Num > 0;
        offer.m_Panel->SetActive(shown);
        if (!shown) continue;
        offer.m_ImgItemIcon->SetSprite(ItemConfigMgr::GetIcon(m_ToolId));
        offer.m_ImgPriceIcon->SetSprite(ItemConfigMgr::GetIcon(price->m_PriceType));
        offer.m_TxtPriceNum->SetText(std::to_string(price->m_Price));
        offer.m_TxtNum->SetText(fmt::format("x{}", price->m_Num));
    }
}

void UIPMineStore::OnBuy(int priceIdx) {
    // m_StoreItem is null when the tool has no store row.
    if (pVisible() && m_StoreItem) MineMgr::instance().BuyTool(*m_StoreItem, priceIdx);
}

}  // namespace tamwick
