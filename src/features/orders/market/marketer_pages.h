/*
 * Declares the pages of the market merchant: hiring him, choosing an item for him to find, and
 * buying one of the batches he found. Each is opened through its static Open, and one page opens
 * the next when its step succeeds. Offers, hire time and batches belong to MarketerMgr; the
 * members here are widgets, the player's current choice and copies of what is on show. The two
 * pages that sell also keep the question they opened, so that it can be closed with them.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/canvas/recycling_list.h"
#include "foundation/ids.h"
#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
struct ItemConfigUnit;
struct Sprite;

// Hires the merchant for one of the shown offer's three lengths. An offer that changes while the page is open
// shows at once, and a question about the old one closes.
class UIPMarketerHire final : public UIModalPage {
public:
    // Taps outside are ignored by the base class because the page handles clicks on its own
    // background image.
    UIPMarketerHire() : UIModalPage(BackgroundTap::Ignored) {}
    static Ref<UIPMarketerHire> Open();

    void SetUI();
    // Hires for the length in curSelectNo and charges diamonds, or does nothing if the offer on
    // show is out of date.
    void SendHire();
    // "8折" in Chinese, "-20%" elsewhere.
    static std::string SaleText(float factor, ELangType language);

private:
    void OnCreateChild() override;
    void OnShow() override;
    void OnHide() override;
    void OnPointerClick(PointerEvent& event, Ref<Node> go);
    void ClosePage() override;

    Ref<Node> m_NowNPC, m_ImgBG;
    std::array<Ref<Text>, 3> m_Day, m_TextSaleCount, m_TextOrigPrice, m_TextPrice;
    std::array<Ref<Node>, 3> m_SaleObj, m_BtnBuy;
    // 1 to 3 once a length has been clicked, 0 before that.
    int curSelectNo = 0;
    int m_OfferId = 0;  // the offer shown
    Ref<UIPageCore> m_ConfirmPage_BuyItem;
};

// The goods the merchant can find, by barn tab.
class UIPMarketerItemList final : public UIModalPage {
public:
    // Static, so that cells can reach the lists without a page. All three have the same length and
    // order and are replaced whenever a tab is chosen.
    static inline std::vector<ItemIDAndNumUnit> m_ShowingItemList;
    static inline std::vector<const ItemConfigUnit*> m_ShowingItemConfigList;
    static inline std::vector<Ref<Node>> m_ShowingBtnRectTransformList;

    UIPMarketerItemList() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}
    static Ref<UIPMarketerItemList> Open();

    // Tabs count from 1 to 4 and are matched against an item's barn label.
    void ClickTab(int tab);
    void SetCurSelectItemId(const ItemConfigUnit& item, const Sprite* sprite);
    void ClosePage() override;
    int pCurSelectItemId() const { return m_CurSelectItemId; }
    void pCurSelectItemId(int itemId) { m_CurSelectItemId = itemId; }
    Ref<RecyclingList> pScrollRect() const { return m_ScrollRect; }
    Ref<Text> pRemainHireTi() const { return m_RemainHireTi; }

private:
    void OnCreateChild() override;
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void Search();

    Ref<Node> m_NowNPC, m_BtnClose, m_BtnSearch, m_SearchTip;
    Ref<RecyclingList> m_ScrollRect;
    Ref<Text> m_ItemName, m_RemainHireTi;
    Ref<Image> m_ItemIcon;
    std::array<Ref<Node>, 4> m_AllAdroningBtnList;
    int m_CurSelectItemId = 0;
    int m_ShowingLabel = 1;
};

// One item in the search list. Cells are reused while scrolling, so an instance stands for
// whatever index it was last given.
class UISearchItemCell final : public ScrollCellDataUnit, public PointerClickHandler {
public:
    void ScrollCellIndex(int idx) override;
    void OnPointerClick(PointerEvent& event) override;

private:
    int m_Idx = 0;
};

// The three batches that a search found, after a short roll; buys one for coins.
class UIPMarketerBuyItem final : public UIModalPage {
public:
    UIPMarketerBuyItem() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}
    // With newSearch the batches are revealed one after another; without it they show at once.
    static Ref<UIPMarketerBuyItem> Open(bool newSearch);

    void SetTreeItemId(bool newSearch);
    // The callback of the purchase question; it checks the batch again before it trades.
    void GiveItem();
    void ClosePage() override;
    bool pReady() const;
    Ref<UIPageCore> pConfirmPage_BuyItem() const { return m_ConfirmPage_BuyItem; }
    void pConfirmPage_BuyItem(Ref<UIPageCore> page) { m_ConfirmPage_BuyItem = std::move(page); }

private:
    void OnCreateChild() override;
    void OnShow() override;
    void OnHide() override;
    void OnPointerClick(PointerEvent& event, Ref<Node> go);
    void SetReady(bool ready);
    // Takes a batch index from 0 to 2, unlike m_CurBuyNo, which counts from 1.
    void Reveal(int batch);
    void Roll(int batch);
    void SearchAgain();
    Sequence CorRandomIcon();

    Ref<Node> m_NowNPC, m_RepeatSearch;
    std::array<Ref<Image>, 3> m_ItemIcon;
    std::array<Ref<Text>, 3> m_TextCount, m_TextPrice;
    std::array<Ref<Node>, 3> m_BtnBuy;
    int m_buyItemId = 0;
    // Copied from the manager when the page is filled, and compared with it again at the sale.
    std::array<int, 3> m_buyItemCnt{}, m_buyItemPrice{};
    int m_CurBuyNo = 0;
    Ref<UIPageCore> m_ConfirmPage_BuyItem;
};

}  // namespace tamwick
