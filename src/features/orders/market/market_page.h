#pragma once

#include <string>
#include <vector>

#include "engine/canvas/recycling_list.h"
#include "features/orders/market/market_slot.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Image;
class Text;
class UIPConfirmDialog;
class UIMarketCell;

// The market: its row of offers, the time to the next refresh with a button to refresh now, and the merchant's corner.
// Unlike other pages it is kept when it hides, and shows again as it was, until the market redraws it while hidden.
class UIPMarket final : public UIPageCore {
public:
    static inline std::vector<MarketSlot> m_ShowingSlotList;
    static inline std::vector<Ref<UIMarketCell>> m_ShowingCellList;
    // The place in the row to show again, roughly the first of the five in view; -1 for none.
    static inline int CURR_IDX = -1;
    static inline int SHOW_FRAME = 0;
    static inline Ref<UIPConfirmDialog> m_ConfirmPage_BuyItem;

    // The merchant's rest, as the merchant's loop last wrote it.
    std::string m_StrRemainMarketerBusyTime;

    // Shows the kept page, or makes it.
    static Ref<UIPMarket> Open();

    void ShowList();
    void RefreshList();
    void SnapScrollListToEnd();
    void RefreshMarketer();
    void SetShelfVisible();
    void OnRefreshMarket();
    void ClosePage();

    Ref<RecyclingList> pScrollRect() const { return m_ScrollRect; }
    Ref<Node> pBtnMarketer() const { return m_BtnMarketer; }
    Ref<Node> pBtnRefresh() const { return m_BtnRefresh; }
    Ref<Text> pTextRemainRefreshTi() const { return m_TextRemainRefreshTi; }
    Ref<Text> pPriceRefreshMarket() const { return m_PriceRefreshMarket; }

private:
    void OnCreateChild() override;
    void OnShow() override;
    void OnHide() override;
    void OnBeginAnimationHide() override;
    void OnClickModalBackground() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    void ListenToTheMarket();
    void ListenToTheMerchant();
    void OnRowChanged();
    void DeleteKeptPage();
    void OnOffersRedrawn();
    void OnRestored();
    void OnCountdown(float seconds);
    void OnMerchantDialogsClosing();
    void OnMerchantBusy(float seconds);
    void OnClickMarketer();
    void OnClickRefresh();
    void ReleaseTown();

    Ref<RecyclingList> m_ScrollRect;
    Ref<Node> m_BtnClose, m_BtnMarketer, m_RectShelf, m_BtnRefresh, m_RectInStock;
    Ref<Image> m_ShelfItemIcon;
    Ref<Text> m_TextMarketerSpeak, m_TextRemainRefreshTi, m_PriceRefreshMarket;
    bool m_HoldsTown = false;
    bool m_DeleteWhenHidden = false;  // the offers changed while the page was hiding
};

// One place of the market's row, with a box for each state of a slot.
class UIMarketCell final : public ScrollCellDataUnit {
public:
    static inline Ref<UIPConfirmDialog> m_ConfirmPage_BuyItem;

    void ScrollCellIndex(int idx) override;
    void SetBoxState();
    void OnClick();
    void OnAddNormalBox();
    void GiveItemAndUpload();
    // The gift page has sold this cell's slot.
    void ShowSold();

    int pIdx() const { return m_Idx; }
    const MarketSlot& pShowSlotUnit() const { return m_ShowSlotUnit; }
    Ref<Node> pIconNode() const;

private:
    void OnCreate() override;
    void Bind();

    int m_Idx = 0;
    MarketSlot m_ShowSlotUnit;
    int m_buyItemId = 0, m_buyItemCnt = 0, m_buyItemPrice = 0;
    bool m_Bound = false;

    Ref<Node> m_SelledBox, m_CoinBox, m_DiamondBox, m_BigBox, m_NormalLockBox, m_FriendsLockBox, m_ImgItemTip;
    Ref<Image> m_ImgIcon_Coin, m_ImgIcon_Diamond;
    Ref<Text> m_TxtNum_Coin, m_TxtPrice_Coin, m_TxtNum_Diamond, m_TxtPrice_Diamond;
    std::array<Ref<Image>, 3> m_ImgIcon_BigBox;
    std::array<Ref<Text>, 3> m_TxtNum_BigBox;
    Ref<Text> m_TxtPrice_NormalLock, m_TxtPrice_FriendsLock;
};

}  // namespace tamwick
