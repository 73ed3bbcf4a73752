#pragma once

#include <array>

#include "features/orders/market/market_slot.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UIMarketCell;

// A diamond offer or a big box, looked at closely before it is bought. The purchase is of the offer that was tapped:
// a refresh closes the page, and an offer that changed meanwhile is neither paid for nor given.
class UIPMarketGift final : public UIModalPage {
public:
    UIPMarketGift() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    static Ref<UIPMarketGift> ShowFor(const Ref<UIMarketCell>& cell);
    void SetUI(const Ref<UIMarketCell>& cell);
    void GiveItemAndUpload();

    // The figure that the sale text shows: tenths of the list price (7.5 for three quarters), or in English the whole
    // percentage saved.
    static float SaleValue(int slotPrice, int listPricePerPiece, int count, bool english);

private:
    void OnCreateChild() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void Buy();

    Ref<UIMarketCell> m_CurBoxCell;
    int m_CurIdx = -1;
    MarketSlot m_Offer;  // as it was tapped
    std::array<int, 3> m_BigItemId{};
    int m_SaleItemId = 0;
    float m_SaleCnt = 0;
    Ref<UIPageCore> m_ConfirmPage_BuyItem;

    Ref<Node> m_BtnClose, m_RectBigBox, m_BtnBuy_BigBox, m_RectSaleBox, m_BtnBuy_SaleBox;
    Ref<Text> m_CurBigBoxPrice, m_TextCnt_Sale, m_SrcSalePrice, m_CurSalePrice, m_SaleText;
    std::array<Ref<Image>, 3> m_ItemIcon;
    std::array<Ref<Text>, 3> m_TextCnt;
    Ref<Image> m_ItemIcon_Sale;
};

}  // namespace tamwick
