/*
 * Runs the merchant's three pages as one chain: a hire paid in diamonds leads to the search page,
 * and a successful search leads to the batch page, where a sale is paid in coins. MarketerMgr
 * holds the real state of offer, hire and batches. The pages copy what they show and compare the
 * copy with it before they take payment, because the offer or hire can change while a question is
 * open. Its signals refresh or close the pages. The item list and its cells share static vectors
 * that are filled when a tab is chosen.
 */
#include "features/orders/market/marketer_pages.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/ui_root_mgr.h"
#include "features/orders/market/market_config.h"
#include "features/orders/market/market_page.h"
#include "features/orders/market/marketer_mgr.h"
#include "foundation/time_helper.h"
#include "guide_state/guide_mgr.h"
#include "items/fly/fly_item_root.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/ui.h"
#include "ui/widgets/tab_motion.h"

namespace tamwick {
namespace {

// Tint and height of the tabs that are not chosen; the chosen one is drawn white at height 1.
constexpr Color UnselectedTabColor = Color::Grey(0.75f);
constexpr float UnselectedTabHeight = 0.9f;

// The roll: a step every 0.1 s, each adding this to a clock that reveals a batch at 1, 2 and 3.
constexpr float kRollStep = 0.12f, kRollWait = 0.1f;
// Item ids whose icons the roll draws from. Both ends are included, since Roll adds one to the
// upper bound.
constexpr int kRollFirstIcon = 1048, kRollLastIcon = 1085;
// Least and greatest price that the roll shows for batch 1, 2 and 3, both included. They are for
// show and have no part in the real prices.
constexpr std::array<std::pair<int, int>, 3> kRollPrices{{{10, 99}, {100, 499}, {100, 999}}};

std::string Times(int count) { return fmt::format("×{}", count); }

std::string Duration(float seconds) {
    return TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage());
}

// Without trailing zeros: 8, 8.5, 15.
std::string Plain(float value) {
    // Two fixed decimals guarantee a point in the text, so stripping zeros stops there at the
    // latest: "10.00" becomes "10." and then "10", never "1".
    std::string text = fmt::format("{:.2f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Does nothing while no market page is cached.
void RefreshMarketShelf() {
    if (UIRootMgr::PAGE_MARKET_CACHE) UIRootMgr::PAGE_MARKET_CACHE->SetShelfVisible();
}

}  // namespace

// ---- the hire page

std::string UIPMarketerHire::SaleText(float factor, ELangType language) {
    // The factor is the share of the price still to pay. Rounding to two decimals removes float
    // noise: 0.85 gives 15 off, shown as "8.5折" in Chinese, which names the tenths still paid, and
    // as "-15%" elsewhere.
    const float off = std::round((100 - factor * 100) * 100) / 100;
    if (language == ELangType::CHS || language == ELangType::ZHT) return Plain((100 - off) / 10) + "折";
    return "-" + Plain(off) + "%";
}

Ref<UIPMarketerHire> UIPMarketerHire::Open() {
    // The offer is filled in before the page appears, so a reused page doesn't come up with the
    // texts of an earlier offer.
    const auto page = UISystem::CreateAndGetUIPage<UIPMarketerHire>();
    page->SetUI();
    page->AnimationShow();
    return page;
}

void UIPMarketerHire::OnCreateChild() {
    m_NowNPC = Child("PuppetNPC");
    m_ImgBG = Clickable("ImgBG", &UIPMarketerHire::OnPointerClick);
    for (int k = 0; k < 3; ++k) {
        const std::string group = fmt::format("Days_{}/", k + 1);
        m_Day[k] = Child<Text>(group + "DayText");
        m_SaleObj[k] = Child(group + "SaleObj");
        m_TextSaleCount[k] = Child<Text>(group + "SaleObj/ImgPaizi/Count");
        m_TextOrigPrice[k] = Child<Text>(group + "SaleObj/ImgOrigPrice/Count");
        m_TextPrice[k] = Child<Text>(group + "BtnOK/TxtPrice");
        m_BtnBuy[k] = Clickable(group + "BtnOK", &UIPMarketerHire::OnPointerClick);
    }
    // An open question quotes a price of the old offer, so it is hidden and forgotten before the
    // new offer is drawn. SetUI also records the new offer's id.
    MarketerMgr::instance().OfferChanged.Connect(this, [this] {
        if (m_ConfirmPage_BuyItem && m_ConfirmPage_BuyItem->pVisible()) m_ConfirmPage_BuyItem->AnimationHide();
        m_ConfirmPage_BuyItem = {};
        SetUI();
    });
    // Names the base class on purpose: the override's visibility check and the merchant's leaving
    // motion are skipped here.
    MarketerMgr::instance().DialogsClosing.Connect(this, [this] { UIModalPage::ClosePage(); });
}

void UIPMarketerHire::SetUI() {
    const MarketerMgr& merchant = MarketerMgr::instance();
    const ELangType language = PlayerMgr::instance().pLanguage();
    // Remembers which offer the player is looking at; SendHire refuses when the merchant has moved
    // on to another.
    m_OfferId = merchant.pShowDiscountId();
    for (size_t k = 0; k < 3; ++k) {
        m_Day[k]->SetText(Duration(static_cast<float>(merchant.pHireTi()[k])));
        const float factor = merchant.pHireDiscountArr()[k];
        // A factor of exactly 1 is full price, so the sale sign with its old price is hidden. The
        // texts below it are still set.
        m_SaleObj[k]->SetActive(factor != 1.0f);
        m_TextSaleCount[k]->SetText(SaleText(factor, language));
        m_TextOrigPrice[k]->SetText(std::to_string(merchant.pHireOriPriceArr()[k]));
        m_TextPrice[k]->SetText(std::to_string(merchant.pHireCurrentPriceArr()[k]));
    }
}

void UIPMarketerHire::OnShow() {
    UIModalPage::OnShow();
    PlayTween::Play(m_NowNPC, "Show", true);
    GameConfig::PlayGameSound("StorehouseAdd");
}

void UIPMarketerHire::OnHide() {
    // Only drops the reference. A question still on screen is not hidden by this.
    m_ConfirmPage_BuyItem = {};
    UIModalPage::OnHide();
}

void UIPMarketerHire::ClosePage() {
    // A page that is already hidden must not play the merchant's leaving motion again.
    if (!pVisible()) return;
    PlayTween::Play(m_NowNPC, "Show", false);
    AnimationHide();
}

void UIPMarketerHire::OnPointerClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgBG) {
        ClosePage();
        return;
    }
    const auto found = std::ranges::find(m_BtnBuy, go);
    if (found == m_BtnBuy.end()) return;
    // Choices count from 1 and the arrays from 0: the third button is index 2, so choice 3, with
    // its price at index 2.
    const int choice = static_cast<int>(found - m_BtnBuy.begin()) + 1;
    const int price = MarketerMgr::instance().pHireCurrentPriceArr()[choice - 1];
    // The balance is made a signed 64-bit number so that the comparison with the int price is a
    // signed one.
    if (static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < price) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    // Has to be set before either way on, because SendHire takes no argument and reads the choice
    // from here.
    curSelectNo = choice;
    // When no question is wanted the hire goes through at once; otherwise the dialog calls
    // SendHire after the player agrees.
    if (!UIPConfirmDialog::IsWanted()) {
        SendHire();
        return;
    }
    m_ConfirmPage_BuyItem = UIPConfirmDialog::ShowWithBuyOther(
        GameConfig::GetString("UIPMarketerHire.Marketer.SpeakTitle"),
        GameConfig::GetString("UIPMarketerHire.Marketer.SpeakTip"), "Marketer", ItemId::Diamond, price,
        GameConfig::GetString("UIPMarketerHire.Marketer.SpeakBtn"), {this, &UIPMarketerHire::SendHire});
}

// May run long after the click, as the dialog's callback, so offer, choice and balance are all
// checked again here.
void UIPMarketerHire::SendHire() {
    m_ConfirmPage_BuyItem = {};
    MarketerMgr& merchant = MarketerMgr::instance();
    // A hire is for the offer that the player saw.
    if (merchant.pShowDiscountId() != m_OfferId || curSelectNo < 1 || curSelectNo > 3) return;
    // Read before Hire is called, so the charge is the price of the offer just checked whatever
    // Hire does to the manager's state.
    const int price = merchant.pHireCurrentPriceArr()[curSelectNo - 1];
    // The balance is tested first, so Hire is not even tried when diamonds are short. Diamonds are
    // taken only after it has agreed.
    if (static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < price || !merchant.Hire(curSelectNo)) return;
    PlayerMgr::instance().AddDiamond(-price, true);
    GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
    ClosePage();
    UIPMarketerItemList::Open();
}

// ---- the search page

Ref<UIPMarketerItemList> UIPMarketerItemList::Open() {
    const auto page = UISystem::CreateAndGetUIPage<UIPMarketerItemList>();
    page->AnimationShow();
    return page;
}

void UIPMarketerItemList::OnCreateChild() {
    m_NowNPC = Child("PuppetNPC");
    m_ScrollRect = Child<RecyclingList>("ImageBG/ScrollBG/Scroll Rect");
    m_BtnClose = Clickable("ImageBG/BtnClose");
    m_BtnSearch = Clickable("IconKuang/BtnOk");
    m_SearchTip = Child("IconKuang/Tips");
    m_ItemName = Child<Text>("ImageBG/Name");
    m_ItemIcon = Child<Image>("IconKuang/Icon");
    for (int i = 0; i < 4; ++i) m_AllAdroningBtnList[i] = Clickable(fmt::format("ImageBG/TagBtns/Btn{}", i + 1));
    m_RemainHireTi = Child<Text>("ImageBG/Image/TxtCnt");
    MarketerMgr& merchant = MarketerMgr::instance();
    // The manager ticks whether or not this page is up, so a hidden page leaves its text alone.
    merchant.HireTicked.Connect(this, [this](float seconds) {
        if (pVisible()) m_RemainHireTi->SetText(Duration(seconds));
    });
    merchant.DialogsClosing.Connect(this, [this] {
        if (pVisible()) AnimationHide();
        m_RemainHireTi->SetText("");
    });
}

// Puts the page back to "nothing picked": no name or icon, the tip showing and the search button
// off until a cell is clicked.
void UIPMarketerItemList::OnShow() {
    UIModalPage::OnShow();
    UIRootMgr::PAGE_MARKETER_ITME_LIST = this;
    m_ItemName->SetText("");
    m_ItemIcon->node().SetActive(false);
    // Dims every tab alike; ClickTab below then lights the first one and fills the list.
    for (const Ref<Node>& tab : m_AllAdroningBtnList) tab->Get<Image>()->SetColor(UnselectedTabColor);
    PlayTween::Play(m_NowNPC, "Show", true);
    m_SearchTip->SetActive(true);
    Tools::SetButtonEnabled(m_BtnSearch, false);
    m_RemainHireTi->SetText("");
    ClickTab(1);
}

void UIPMarketerItemList::OnHide() {
    // Cleared only if it still points to this page, so that a registration made by another one
    // survives.
    if (UIRootMgr::PAGE_MARKETER_ITME_LIST == this) UIRootMgr::PAGE_MARKETER_ITME_LIST = {};
    BubbleTipMgr::instance().pLastHanldeBarnTime(Time::SinceStartup());
    UIModalPage::OnHide();
}

// Rebuilds the three static lists for one tab, counted from 1. They run in parallel: the same
// index means the same item in each, and the cells rely on that.
void UIPMarketerItemList::ClickTab(int tab) {
    m_ShowingLabel = tab;
    m_ShowingItemList.clear();
    m_ShowingItemConfigList.clear();
    m_ShowingBtnRectTransformList.clear();
    const int level = static_cast<int>(PlayerMgr::instance().pLvl());
    for (const ItemConfigUnit* item : ItemConfigMgr::GetAllItemConfigUnit()) {
        // An item is listed when it belongs to this tab, the player has reached its level and it
        // is marked as buyable at the market.
        if (item->m_BarnLabel != tab || level < item->m_LevelNeed || !item->m_MarketBuyable) continue;
        m_ShowingItemList.push_back({item->m_Id, static_cast<int>(ItemMgr::instance().GetItemCnt(item->m_Id))});
        m_ShowingItemConfigList.push_back(item);
        // An empty place that the cell fills with its own node once it is drawn for this index.
        m_ShowingBtnRectTransformList.emplace_back();
    }
    // The lists must be complete by now, because refilled cells read them by index.
    m_ScrollRect->SetTotalCount(static_cast<int>(m_ShowingItemList.size()));
    m_ScrollRect->RefillCells();
    for (int i = 0; i < 4; ++i) {
        const Ref<Node>& button = m_AllAdroningBtnList[i];
        const bool chosen = i + 1 == tab;
        button->Get<Image>()->SetColor(chosen ? Color::White() : UnselectedTabColor);
        chosen ? TabMotion::Select(button, 1) : TabMotion::Deselect(button, UnselectedTabHeight);
    }
}

// Shows the picked item and turns the search button on. The id that Search uses is stored
// separately, through pCurSelectItemId.
void UIPMarketerItemList::SetCurSelectItemId(const ItemConfigUnit& item, const Sprite* sprite) {
    m_ItemName->SetText(item.pName());
    m_ItemIcon->node().SetActive(true);
    m_ItemIcon->SetSprite(sprite);
    m_SearchTip->SetActive(false);
    Tools::SetButtonEnabled(m_BtnSearch, true);
}

void UIPMarketerItemList::ClosePage() {
    if (!pVisible()) return;
    PlayTween::Play(m_NowNPC, "Show", false);
    AnimationHide();
}

void UIPMarketerItemList::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible() || IsMultiTouch()) return;
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_BtnSearch) {
        // The click is checked against the button's state too, so that nothing is searched before
        // an item is picked.
        if (Tools::IsButtonEnabled(m_BtnSearch)) Search();
    } else if (const auto tab = std::ranges::find(m_AllAdroningBtnList, go); tab != m_AllAdroningBtnList.end()) {
        ClickTab(static_cast<int>(tab - m_AllAdroningBtnList.begin()) + 1);
    }
}

void UIPMarketerItemList::Search() {
    // The batches must exist in the manager before the next page opens, since that page copies
    // them from there. If the merchant refuses, this page stays open.
    if (!MarketerMgr::instance().CreateItemToBuy(m_CurSelectItemId)) return;
    ClosePage();
    UIPMarketerBuyItem::Open(/*newSearch=*/true);
}

void UISearchItemCell::ScrollCellIndex(int idx) {
    // Stored even when it lies outside the list; OnPointerClick checks the range again before
    // using it.
    m_Idx = idx;
    const auto& items = UIPMarketerItemList::m_ShowingItemList;
    if (items.empty() || idx < 0 || idx >= std::ssize(items)) return;
    node().Find("Icon")->Get<Image>()->SetSprite(
        GameConfig::GetSprite(UIPMarketerItemList::m_ShowingItemConfigList[idx]->m_Icon));
    // The count is the player's stock as it was when the tab was chosen, not a live number.
    node().Find("Count")->Get<Text>()->SetText(std::to_string(items[idx].m_ItemNum));
    auto& cells = UIPMarketerItemList::m_ShowingBtnRectTransformList;
    if (std::ssize(cells) > idx) cells[idx] = NodeRef();
}

void UISearchItemCell::OnPointerClick(PointerEvent&) {
    const auto page = UISystem::GetVisibleUIPage<UIPMarketerItemList>();
    const auto& items = UIPMarketerItemList::m_ShowingItemConfigList;
    if (!page || IsMultiTouch() || m_Idx < 0 || m_Idx >= std::ssize(items)) return;
    // Both calls are needed: the first sets the id to search for, the second only changes what the
    // page shows.
    page->pCurSelectItemId(items[m_Idx]->m_Id);
    page->SetCurSelectItemId(*items[m_Idx], node().Find("Icon")->Get<Image>()->GetSprite());
}
TAMWICK_COMPONENT(UISearchItemCell);

// ---- the batch page

Ref<UIPMarketerBuyItem> UIPMarketerBuyItem::Open(bool newSearch) {
    const auto page = UISystem::CreateAndGetUIPage<UIPMarketerBuyItem>();
    page->AnimationShow();
    page->SetTreeItemId(newSearch);
    return page;
}

void UIPMarketerBuyItem::OnCreateChild() {
    m_NowNPC = Child("PuppetNPC");
    m_RepeatSearch = Clickable("BtnRepeatSearch", &UIPMarketerBuyItem::OnPointerClick);
    for (int k = 0; k < 3; ++k) {
        const std::string group = fmt::format("Item_{}/", k + 1);
        m_ItemIcon[k] = Child<Image>(group + "ItemIcon");
        m_TextCount[k] = Child<Text>(group + "ImgPaizi/Count");
        m_TextPrice[k] = Child<Text>(group + "BtnOK/TxtPrice");
        m_BtnBuy[k] = Clickable(group + "BtnOK", &UIPMarketerBuyItem::OnPointerClick);
    }
    // Not ready until batches have been revealed; clicks and closing are ignored until then.
    SetReady(false);
    MarketerMgr::instance().DialogsClosing.Connect(this, [this] {
        if (!pVisible()) return;
        if (m_ConfirmPage_BuyItem && m_ConfirmPage_BuyItem->pVisible()) m_ConfirmPage_BuyItem->AnimationHide();
        AnimationHide();
    });
}

// The repeat button's enabled state is itself the ready flag, with no separate field. Switching
// that button on or off elsewhere would also unlock or lock buying and closing.
void UIPMarketerBuyItem::SetReady(bool ready) { Tools::SetButtonEnabled(m_RepeatSearch, ready); }

bool UIPMarketerBuyItem::pReady() const { return Tools::IsButtonEnabled(m_RepeatSearch); }

void UIPMarketerBuyItem::SetTreeItemId(bool newSearch) {
    const MarketerMgr& merchant = MarketerMgr::instance();
    // These copies are what the player sees and agrees to pay for. GiveItem compares them with the
    // manager's values before the sale.
    m_buyItemId = merchant.pItemIdToBuy();
    m_buyItemCnt = merchant.pItemCntToBuy();
    m_buyItemPrice = merchant.pItemPriceToBuy();
    if (newSearch) {
        SetReady(false);
        // Ends a roll still running from an earlier search, so that two of them don't write to the
        // same texts.
        StopAllSequences();
        Start(CorRandomIcon());
        return;
    }
    // Without a new search the known batches are shown at once and can be bought immediately.
    for (int k = 0; k < 3; ++k) Reveal(k);
    SetReady(true);
}

void UIPMarketerBuyItem::Reveal(int batch) {
    m_ItemIcon[batch]->SetSprite(ItemConfigMgr::GetIcon(m_buyItemId));
    m_TextCount[batch]->SetText(Times(m_buyItemCnt[batch]));
    m_TextPrice[batch]->SetText(std::to_string(m_buyItemPrice[batch]));
}

void UIPMarketerBuyItem::Roll(int batch) {
    m_ItemIcon[batch]->SetSprite(ItemConfigMgr::GetIcon(Random::Range(kRollFirstIcon, kRollLastIcon + 1)));
    // The upper bound is excluded, so the counts shown run from 1 to 12.
    m_TextCount[batch]->SetText(Times(Random::Range(1, 13)));
    const auto [least, most] = kRollPrices[batch];
    m_TextPrice[batch]->SetText(std::to_string(Random::Range(least, most + 1)));
}

// Batch 1 stands still at the 9th step, batch 2 at the 17th and batch 3 at the 26th; the page is ready at the 27th.
Sequence UIPMarketerBuyItem::CorRandomIcon() {
    float t = 0;
    int phase = 1;
    while (true) {
        // Tested at the top, so the page becomes ready one wait after batch 3 was revealed rather
        // than in the same step.
        if (t >= 3) {
            SetReady(true);
            co_return;
        }
        // A step is far smaller than the gap of 1 between reveals, so no phase can be jumped over.
        // The clock reads 0.96 at step 8, where all three still roll, and 1.08 at step 9, where
        // batch 1 settles.
        t += kRollStep;
        if (phase == 1) {
            if (t < 1) {
                for (int k = 0; k < 3; ++k) Roll(k);
            } else {
                Reveal(0);
                phase = 2;
                Roll(1);
                Roll(2);
            }
        } else if (phase == 2) {
            if (t < 2) {
                Roll(1);
                Roll(2);
            } else {
                Reveal(1);
                phase = 3;
                Roll(2);
            }
        } else if (t < 3) {
            Roll(2);
        } else {
            Reveal(2);
        }
        co_await RealSeconds{kRollWait};
    }
}

void UIPMarketerBuyItem::OnShow() {
    UIModalPage::OnShow();
    PlayTween::Play(m_NowNPC, "Show", true);
    GameConfig::PlayGameSound("StorehouseAdd");
}

void UIPMarketerBuyItem::OnHide() {
    m_ConfirmPage_BuyItem = {};
    UIModalPage::OnHide();
}

void UIPMarketerBuyItem::ClosePage() {
    // The player can't close the page during a roll. The manager's DialogsClosing hides it
    // regardless, as that handler doesn't come through here.
    if (!pVisible() || !pReady()) return;
    PlayTween::Play(m_NowNPC, "Show", false);
    AnimationHide();
    RefreshMarketShelf();
}

void UIPMarketerBuyItem::OnPointerClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible() || !pReady()) return;
    if (go == m_RepeatSearch) {
        SearchAgain();
        return;
    }
    const auto found = std::ranges::find(m_BtnBuy, go);
    if (found == m_BtnBuy.end()) return;
    m_CurBuyNo = static_cast<int>(found - m_BtnBuy.begin()) + 1;
    const int k = m_CurBuyNo - 1;
    // The purchase itself happens in GiveItem, which is passed as the callback; m_CurBuyNo tells
    // it which batch was meant.
    m_ConfirmPage_BuyItem = ItemMgr::instance().BuyItem(ItemId::Coin, m_buyItemPrice[k], m_buyItemId, m_buyItemCnt[k],
                                                        {this, &UIPMarketerBuyItem::GiveItem});
}

void UIPMarketerBuyItem::SearchAgain() {
    PlayTween::Play(m_NowNPC, "Show", false);
    AnimationHide();
    UIPMarketerItemList::Open();
    RefreshMarketShelf();
}

// Completes the sale for the batch in m_CurBuyNo. Any failed check ends it before goods or coins
// move, and the page stays open.
void UIPMarketerBuyItem::GiveItem() {
    m_ConfirmPage_BuyItem = {};
    if (m_CurBuyNo < 1 || m_CurBuyNo > 3) return;
    const int k = m_CurBuyNo - 1;
    MarketerMgr& merchant = MarketerMgr::instance();
    // Only the batches on show can be bought: not those of a hire that has ended meanwhile.
    if (merchant.pMarketerState() != EMerchantState::ItemShowing || merchant.pItemIdToBuy() != m_buyItemId ||
        merchant.pItemCntToBuy() != m_buyItemCnt || merchant.pItemPriceToBuy() != m_buyItemPrice) {
        return;
    }
    ItemMgr& items = ItemMgr::instance();
    const int count = m_buyItemCnt[k], price = m_buyItemPrice[k];
    // Room and coins are both checked before either changes, so goods are not handed over without
    // payment, nor coins taken without goods.
    if (!items.CanAddItem(m_buyItemId, count) || items.GetItemCnt(ItemId::Coin) < static_cast<uint32_t>(price)) return;
    items.AddItem(m_buyItemId, count);
    items.AddItem(ItemId::Coin, -price);
    // The flight starts at the bought batch's icon, so the position is taken before the page is
    // hidden.
    UIRootMgr::PAGE_BARN_ICON->CreateCollectUIAndFlyToBarn(m_buyItemId, count,
                                                           FlyFrom::Icon(m_ItemIcon[k]->node().Position()));
    merchant.OnBuyItemFinish();
    PlayTween::Play(m_NowNPC, "Show", false);
    AnimationHide();
}

}  // namespace tamwick
