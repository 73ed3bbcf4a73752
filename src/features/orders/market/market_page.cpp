/*
 * Draws the market's row of offers as a scrolling list and carries out what a tap on it asks for.
 * UIPMarket copies the row from MarketMgr into a static list; each UIMarketCell reads its place
 * from that copy by index and writes the scroll position back into CURR_IDX. A purchase goes the
 * other way: the cell checks the manager's live row, moves goods and currency through ItemMgr,
 * then has MarketMgr change the row. Signals connected in OnCreateChild bring later changes back
 * to the page. The page outlives a hide through UIRootMgr::PAGE_MARKET_CACHE, and OnShow fills the
 * list only when that is empty.
 */
#include "features/orders/market/market_page.h"

#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/market/market_building.h"
#include "features/orders/market/market_config.h"
#include "features/orders/market/market_gift_page.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/marketer_mgr.h"
#include "features/orders/market/marketer_pages.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/social/friends/friend_page.h"
#include "foundation/time_helper.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/fly/fly_item_root.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kRefreshBlockTime = 0.4f;
// ScrollCellIndex uses this to work back from the last cell in view to the first, so it has to
// agree with how many cells the layout shows.
constexpr int kCellsInView = 5;
constexpr float kNewFreshTipRise = 60;
constexpr Vec2 kCellInfoOffset{0, 80};

std::string Times(int count) { return fmt::format("×{}", count); }

std::string Duration(float seconds) {
    return TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage());
}

// Climbs from the node through its parents and counts the node itself, so a press on a picture
// inside a button belongs to the button. A null node gives false.
bool IsWithin(Ref<Node> node, const Ref<Node>& ancestor) {
    for (; node; node = node->Parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

}  // namespace

Ref<UIPMarket> UIPMarket::Open() {
    const Ref<UIPMarket> page = UIRootMgr::PAGE_MARKET_CACHE ? Ref<UIPMarket>(UIRootMgr::PAGE_MARKET_CACHE)
                                                             : UISystem::CreateAndGetUIPage<UIPMarket>();
    // A page that is already up is returned as it is, without playing its opening again.
    if (!page->pVisible()) page->AnimationShow();
    return page;
}

void UIPMarket::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImgRoot/ImgBg/Scroll Rect");
    m_BtnClose = Clickable("ImgRoot/BtnClose");
    m_BtnMarketer = Clickable("ImgRoot/Marketer");
    m_RectShelf = Child("ImgRoot/Marketer/Shelf");
    m_ShelfItemIcon = Child<Image>("ImgRoot/Marketer/Shelf/ItemIcon");
    m_TextMarketerSpeak = Child<Text>("ImgRoot/Marketer/SpeakBG/Text");
    m_TextRemainRefreshTi = Child<Text>("ImgBan/Image/TimeText");
    m_BtnRefresh = Clickable("ImgBan/BtnRefresh");
    m_PriceRefreshMarket = Child<Text>("ImgBan/BtnRefresh/Price");
    m_RectInStock = Child("ImgRoot/ImgInStock");
    // Stays on until ShowList has a row to put in its place.
    m_RectInStock->SetActive(true);
    SetShelfVisible();
    ListenToTheMarket();
    ListenToTheMerchant();
}

void UIPMarket::ListenToTheMarket() {
    MarketMgr& market = MarketMgr::instance();
    market.RowChanged.Connect(this, [this] { OnRowChanged(); });
    market.OffersRedrawn.Connect(this, [this] { OnOffersRedrawn(); });
    // Forgets the place in the old row, so a ShowList that runs after this skips its snap.
    market.TimedRefreshDue.Connect(this, [] { CURR_IDX = -1; });
    market.Restored.Connect(this, [this] { OnRestored(); });
    market.Ticked.Connect(this, [this](float seconds) { OnCountdown(seconds); });
    market.VisitBegun.Connect(this, [this] { ClosePage(); });
}

void UIPMarket::ListenToTheMerchant() {
    MarketerMgr& merchant = MarketerMgr::instance();
    merchant.CornerChanged.Connect(this, [this] { RefreshMarketer(); });
    merchant.DialogsClosing.Connect(this, [this] { OnMerchantDialogsClosing(); });
    merchant.BusyTicked.Connect(this, [this](float seconds) { OnMerchantBusy(seconds); });
}

void UIPMarket::OnShow() {
    UIPageCore::OnShow();
    // PAGE_MARKET is set only from here until OnHide, while PAGE_MARKET_CACHE keeps its value
    // across hides.
    UIRootMgr::PAGE_MARKET = this;
    // Placeholders until the next tick of the market reaches OnCountdown and writes the real time
    // and price.
    m_TextRemainRefreshTi->SetText(GameConfig::GetString("Market.CalTime.Tip"));
    m_PriceRefreshMarket->SetText("");
    // An empty cache means a page newly made, either the first one or one after DeleteKeptPage. A
    // kept page skips this and shows its old cells at their old place. CURR_IDX is reset before
    // ShowList, which would otherwise snap to a place left by an earlier page.
    if (!UIRootMgr::PAGE_MARKET_CACHE) {
        UIRootMgr::PAGE_MARKET_CACHE = this;
        CURR_IDX = -1;
        ShowList();
    }
    // Marks that one release is owed to GameConfig; ReleaseTown pays it.
    m_HoldsTown = true;
    GameConfig::OnModalPageShow();
    GuideMarketMgr::m_OpenMarketMenuConfirm = true;
    RefreshMarketer();
    const MarketMgr& market = MarketMgr::instance();
    if (market.pIsOpen()) LocalStorgeConst::SaveMarketLastCheckSerialId(market.pMarketSerialId());
    if (const Ref<Market> building = MarketMgr::pMarketBuilding()) building->HideMarketRefreshTip();
}

void UIPMarket::OnHide() {
    // The pointer is cleared only if it still names this page, so another page that has taken it
    // over is left alone.
    if (UIRootMgr::PAGE_MARKET == this) UIRootMgr::PAGE_MARKET = {};
    m_ConfirmPage_BuyItem = {};
    UIMarketCell::m_ConfirmPage_BuyItem = {};
    // Covers a hide that did not pass through OnBeginAnimationHide; after one that did, this does
    // nothing.
    ReleaseTown();
    GameConfig::OnModalPageHide();
    // Has to stay last, since it hands this very page to DeleteUIPage.
    if (m_DeleteWhenHidden) DeleteKeptPage();
}

void UIPMarket::OnBeginAnimationHide() {
    UIPageCore::OnBeginAnimationHide();
    ReleaseTown();
}

// Both the start and the end of a hide come here. The exchange lets the first of them through and
// turns the second away, so OnModalPageBeginAnimationHide runs once for each OnShow.
void UIPMarket::ReleaseTown() {
    if (std::exchange(m_HoldsTown, false)) GameConfig::OnModalPageBeginAnimationHide();
}

void UIPMarket::OnClickModalBackground() {
    if (!GuideMgr::pWasBeginGuide) ClosePage();
}

// Does nothing on a page that is hidden or already on its way out, so signals and taps may call it
// at any time.
void UIPMarket::ClosePage() {
    if (pVisible()) AnimationHide();
}

// Builds the row from nothing and may move the scroll position. RefreshList is the lighter way for
// a row that changed while on show.
void UIPMarket::ShowList() {
    m_RectInStock->SetActive(false);
    m_ShowingCellList.clear();
    m_ShowingSlotList = MarketMgr::instance().pOnShowSlotList();
    // Has to be set before RefillCells. Cells filled in this same frame then leave CURR_IDX alone,
    // and the snap below still finds the place that was stored before the refill.
    SHOW_FRAME = static_cast<int>(Time::FrameCount());
    m_ShowingCellList.resize(m_ShowingSlotList.size());
    m_ScrollRect->SetTotalCount(static_cast<int>(m_ShowingSlotList.size()));
    m_ScrollRect->RefillCells();
    // The new row may be shorter than the one CURR_IDX was taken from: place 6 is dropped when
    // only five slots are left, and -1 asks for no snap at all.
    if (CURR_IDX >= 0 && CURR_IDX < std::ssize(m_ShowingSlotList)) m_ScrollRect->SnapToCell(CURR_IDX);
}

void UIPMarket::RefreshList() {
    m_ShowingSlotList = MarketMgr::instance().pOnShowSlotList();
    // The cell list grows here but does not shrink, so after the row gets shorter it can hold
    // entries past the row's end. Take the length of the row from m_ShowingSlotList.
    if (m_ShowingCellList.size() < m_ShowingSlotList.size()) m_ShowingCellList.resize(m_ShowingSlotList.size());
    m_ScrollRect->SetTotalCount(static_cast<int>(m_ShowingSlotList.size()));
    m_ScrollRect->RefreshCells();
}

void UIPMarket::SnapScrollListToEnd() {
    // A row of one has nowhere to scroll to, and an empty one would give the index -1.
    if (m_ShowingSlotList.size() > 1) m_ScrollRect->SnapToCell(static_cast<int>(m_ShowingSlotList.size()) - 1);
}

// A row that changes while the page is away makes the next opening build it anew.
void UIPMarket::OnRowChanged() {
    // pVisible is already false while the closing animation plays, but Atom_IsVisible is still
    // true then. The three ways through are therefore a page on show, one on its way out and one
    // fully hidden.
    if (pVisible()) {
        RefreshList();
        return;
    }
    // On its way out the page must finish hiding first, or the HUD never hears that it closed.
    if (Atom_IsVisible()) {
        // OnHide reads this flag and deletes the page once the hide is complete.
        m_DeleteWhenHidden = true;
        return;
    }
    DeleteKeptPage();
}

void UIPMarket::DeleteKeptPage() {
    m_DeleteWhenHidden = false;
    // With the cache empty, the next Open makes a new page, and its OnShow builds the row again.
    if (UIRootMgr::PAGE_MARKET_CACHE == this) UIRootMgr::PAGE_MARKET_CACHE = {};
    UISystem::DeleteUIPage(this);
}

// Closes both questions that may be open, the page's about a paid refresh and the cells' about a
// new slot, because they were asked before the offers changed.
void UIPMarket::OnOffersRedrawn() {
    if (m_ConfirmPage_BuyItem && m_ConfirmPage_BuyItem->pVisible()) m_ConfirmPage_BuyItem->AnimationHide();
    // This member is static and shared by the cells, so it can be closed without knowing which
    // cell asked.
    const Ref<UIPConfirmDialog> slotQuestion = UIMarketCell::m_ConfirmPage_BuyItem;
    if (slotQuestion && slotQuestion->pVisible()) slotQuestion->AnimationHide();
}

void UIPMarket::OnRestored() {
    ShowList();
    Hud().CreateTipsTextUI(Vec3(m_TextRemainRefreshTi->node().Position()),
                           GameConfig::GetString("Marketer.NewFresh.Tip"), 0, kNewFreshTipRise, false);
}

void UIPMarket::OnCountdown(float seconds) {
    m_TextRemainRefreshTi->SetText(Duration(seconds));
    // Read again at each tick, so the button follows the price that OnClickRefresh would ask for
    // at that moment.
    m_PriceRefreshMarket->SetText(std::to_string(MarketMgr::instance().pPriceRefreshMarket()));
}

void UIPMarket::RefreshMarketer() {
    const MarketerMgr& merchant = MarketerMgr::instance();
    switch (merchant.pMarketerState()) {
        case EMerchantState::NoHire:
            m_TextMarketerSpeak->SetText(GameConfig::GetString("UIPMarketerHire.Marketer.Speak1"));
            break;
        case EMerchantState::HireAndIdle:
            m_TextMarketerSpeak->SetText(GameConfig::GetString("Market.Marketer.Speak1"));
            break;
        case EMerchantState::Busy:
            // The text comes from the last OnMerchantBusy. It may still be empty just after the
            // rest begins, until the merchant's next tick fills it.
            m_TextMarketerSpeak->SetText(
                GameConfig::GetString("UIPMarketerHire.Marketer.Speak2", m_StrRemainMarketerBusyTime));
            break;
        // No new line is spoken here; the shelf with the item, set below, shows this state.
        case EMerchantState::ItemShowing: break;
    }
    SetShelfVisible();
}

void UIPMarket::SetShelfVisible() {
    const MarketerMgr& merchant = MarketerMgr::instance();
    // Both tests are needed: the item's number is 0 when there are no batches, and the state tells
    // whether they are on show now.
    const bool shown = merchant.pItemIdToBuy() > 0 && merchant.pMarketerState() == EMerchantState::ItemShowing;
    m_RectShelf->SetActive(shown);
    if (shown) m_ShelfItemIcon->SetSprite(ItemConfigMgr::GetIcon(merchant.pItemIdToBuy()));
}

// Clears the old rest time, so that it can't turn up in a later rest. Where MarketerMgr closes the
// dialogs itself, a CornerChanged follows and RefreshMarketer writes the line for the new state.
void UIPMarket::OnMerchantDialogsClosing() {
    m_StrRemainMarketerBusyTime.clear();
    m_TextMarketerSpeak->SetText("");
    SetShelfVisible();
}

void UIPMarket::OnMerchantBusy(float seconds) {
    m_StrRemainMarketerBusyTime = Duration(seconds);
    m_TextMarketerSpeak->SetText(GameConfig::GetString("UIPMarketerHire.Marketer.Speak2", m_StrRemainMarketerBusyTime));
    const Ref<UIPCommonBigDialog> dialog = UIRootMgr::PAGE_COMMON_BIG_DIALOG;
    // The big dialog is shared between several subjects, so the time is written only while it is
    // about the merchant's rest.
    if (dialog && dialog->pDialogType() == ECommonBigDialogType::MarketerBusy) {
        dialog->m_RemainMarketerBusyTi->SetText(m_StrRemainMarketerBusyTime);
    }
}

void UIPMarket::OnClick(PointerEvent&, Ref<Node> go) {
    // Drops taps that land while the page is closing.
    if (!pVisible()) return;
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_BtnMarketer) {
        OnClickMarketer();
    } else if (go == m_BtnRefresh) {
        OnClickRefresh();
    }
}

void UIPMarket::OnClickMarketer() {
    switch (MarketerMgr::instance().pMarketerState()) {
        case EMerchantState::NoHire: UIPMarketerHire::Open(); break;
        case EMerchantState::HireAndIdle: UIPMarketerItemList::Open(); break;
        // The batches were already drawn when the state became ItemShowing, so the page opens on
        // those and starts no new search.
        case EMerchantState::ItemShowing: UIPMarketerBuyItem::Open(/*newSearch=*/false); break;
        case EMerchantState::Busy: {
            const auto dialog = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
            // The type set here is also what lets OnMerchantBusy find this dialog and keep its
            // time running.
            dialog->SetUI(ECommonBigDialogType::MarketerBusy);
            dialog->AnimationShow();
            break;
        }
    }
}

void UIPMarket::OnClickRefresh() {
    // Begun ahead of the checks, so it covers all three outcomes: too few diamonds, a refresh at
    // once, and the question.
    UISystem::pUIBlockOP().Begin(kRefreshBlockTime);
    const int price = MarketMgr::instance().pPriceRefreshMarket();
    // The cast makes the comparison signed, whatever type the count of diamonds has.
    if (static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < price) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    // When no question is wanted the refresh is paid for at once; otherwise OnRefreshMarket waits
    // for the answer.
    if (!UIPConfirmDialog::IsWanted()) {
        OnRefreshMarket();
        return;
    }
    // Kept so that OnOffersRedrawn can close the question when the offers change under it.
    m_ConfirmPage_BuyItem = UIPConfirmDialog::ShowWithBuyOther(
        GameConfig::GetString("Market.RefreshMarket.Confirm.Tip1"),
        GameConfig::GetString("Market.RefreshMarket.Confirm.Tip2"), "clock", ItemId::Diamond, price,
        GameConfig::GetString("Market.RefreshMarket.Confirm.Tip3"), {this, &UIPMarket::OnRefreshMarket});
}

// The price is the one that the countdown keeps now; the question closes when a timed refresh comes first.
void UIPMarket::OnRefreshMarket() {
    m_ConfirmPage_BuyItem = {};
    // Time passes between the question and the answer, so price and diamonds are both looked up
    // again instead of relying on what OnClickRefresh saw.
    const int price = MarketMgr::instance().pPriceRefreshMarket();
    if (static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < price) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    // A negative count takes the diamonds away. RefreshMarket is given no price, so the payment
    // has to be made here.
    ItemMgr::instance().AddItem(ItemId::Diamond, -price);
    MarketMgr::instance().RefreshMarket();
}

void UIMarketCell::OnCreate() {
    // A press on the information button shows the item's tip, and buys nothing.
    EventClickListener::Get(NodeRef())->onPointerClick = {
        this, [this](PointerEvent& event, Ref<Node>) {
            Bind();
            // pressHit is the node on which the press landed, so the test also holds for parts
            // inside the tip button. Presses with several fingers are ignored too.
            if (IsMultiTouch() || IsWithin(event.pressHit, m_ImgItemTip)) return;
            OnClick();
        }};
}

// Finds the cell's parts once, at the first fill or the first click, whichever comes first. The
// later calls return at once, so any method that needs the parts may call it.
void UIMarketCell::Bind() {
    if (std::exchange(m_Bound, true)) return;
    const auto child = [this](std::string_view path) { return node().Find(path); };
    // The result of Find is used straight away, so every path below must exist in the cell's
    // layout and carry the component asked for. Renaming a node there means changing it here.
    const auto text = [&](std::string_view path) { return Ref<Text>(child(path)->Get<Text>()); };
    const auto image = [&](std::string_view path) { return Ref<Image>(child(path)->Get<Image>()); };
    m_SelledBox = child("SelledBox");
    m_CoinBox = child("CoinBox");
    m_DiamondBox = child("DiamondBox");
    m_BigBox = child("BigBox");
    m_NormalLockBox = child("NormalLockBox");
    m_FriendsLockBox = child("FriendsLockBox");
    m_ImgItemTip = child("tip");
    m_ImgIcon_Coin = image("CoinBox/Icon");
    m_TxtNum_Coin = text("CoinBox/ImgPaizi/Count");
    m_TxtPrice_Coin = text("CoinBox/Brand_Price/PriceCount");
    m_ImgIcon_Diamond = image("DiamondBox/Icon");
    m_TxtNum_Diamond = text("DiamondBox/ImgPaizi/Count");
    m_TxtPrice_Diamond = text("DiamondBox/Brand_Price/Text");
    for (int i = 0; i < 3; ++i) {
        // The nodes count from 1 and the arrays from 0, so i = 0 finds BigBox/BoxBG/Icon1.
        m_ImgIcon_BigBox[i] = image(fmt::format("BigBox/BoxBG/Icon{}", i + 1));
        m_TxtNum_BigBox[i] = text(fmt::format("BigBox/BoxBG/Count{}", i + 1));
    }
    m_TxtPrice_NormalLock = text("NormalLockBox/Price/Count");
    m_TxtPrice_FriendsLock = text("FriendsLockBox/Text");
}

Ref<Node> UIMarketCell::pIconNode() const {
    switch (m_ShowSlotUnit.m_SlotState) {
        case MarketSlotState::COIN_ITEM: return m_ImgIcon_Coin ? m_ImgIcon_Coin->NodeRef() : nullptr;
        case MarketSlotState::DIAMOND_ITEM: return m_ImgIcon_Diamond ? m_ImgIcon_Diamond->NodeRef() : nullptr;
        // The other states have no single item icon, so the cell's own node stands in.
        default: return NodeRef();
    }
}

// Runs whenever this cell is given a place in the row. The same cell object can be used for one
// place after another, so everything it shows is set anew from the slot.
void UIMarketCell::ScrollCellIndex(int idx) {
    Bind();
    m_Idx = idx;
    const std::vector<MarketSlot>& row = UIPMarket::m_ShowingSlotList;
    if (row.empty() || idx < 0 || idx >= std::ssize(row)) return;
    // A copy, so the cell keeps the state it has drawn even if the row changes before the next
    // fill.
    m_ShowSlotUnit = row[idx];
    SetBoxState();
    auto& cells = UIPMarket::m_ShowingCellList;
    if (std::ssize(cells) <= idx) cells.resize(idx + 1);
    // A reused cell isn't taken out of its former entry, so an entry's pIdx may differ from its
    // position in this list.
    cells[idx] = this;
    if (Time::FrameCount() > UIPMarket::SHOW_FRAME) {
        // A cell that arrives at the far end is the last one in view, so the first is four places
        // before it: with CURR_IDX at 2, cell 7 gives 3. Scrolling back, the arriving cell is
        // itself the first: with CURR_IDX at 3, cell 2 gives 2.
        const bool forward = idx > UIPMarket::CURR_IDX && idx >= kCellsInView - 1;
        UIPMarket::CURR_IDX = forward ? idx - (kCellsInView - 1) : idx;
    }
}

void UIMarketCell::SetBoxState() {
    // Everything is switched off first, so a reused cell shows nothing of its last slot.
    for (const Ref<Node>& box : {m_SelledBox, m_CoinBox, m_DiamondBox, m_BigBox, m_NormalLockBox, m_FriendsLockBox}) {
        box->SetActive(false);
    }
    m_ImgItemTip->SetActive(false);
    const MarketSlot& slot = m_ShowSlotUnit;
    // Null when the item has no row in the table. The uses below test for that before they read
    // from it.
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(slot.m_SlotItemId);
    const auto bindInfo = [&](const Ref<Image>& icon) {
        icon->SetSprite(ItemConfigMgr::GetIcon(slot.m_SlotItemId));
        // Only the coin and diamond offers come through here, so the other states keep the tip
        // button hidden.
        m_ImgItemTip->SetActive(true);
        const bool locked = item && static_cast<int>(PlayerMgr::instance().pLvl()) < item->m_LevelNeed;
        UIItemInfo::Init(m_ImgItemTip, item, kCellInfoOffset.x, kCellInfoOffset.y, {}, locked);
    };
    switch (slot.m_SlotState) {
        case MarketSlotState::SELLED: m_SelledBox->SetActive(true); break;
        case MarketSlotState::COIN_ITEM:
            m_CoinBox->SetActive(true);
            bindInfo(m_ImgIcon_Coin);
            m_TxtPrice_Coin->SetText(std::to_string(slot.m_SlotItemPrice));
            m_TxtNum_Coin->SetText(Times(slot.m_SlotItemCnt));
            break;
        case MarketSlotState::DIAMOND_ITEM:
            m_DiamondBox->SetActive(true);
            bindInfo(m_ImgIcon_Diamond);
            m_TxtNum_Diamond->SetText(Times(slot.m_SlotItemCnt));
            // A sale label stands here instead of the price; the gift page that OnClick opens
            // deals with the sale.
            m_TxtPrice_Diamond->SetText(GameConfig::GetString("Market.Sale.Tip"));
            break;
        case MarketSlotState::BIG_BOX_ITEM:
            m_BigBox->SetActive(true);
            for (size_t i = 0; i < 3; ++i) {
                // A bundle with two entries fills the first two places and hides the third. If the
                // item has no row, all three are hidden.
                const bool shown = item && i < item->m_LuckyHarvestList.size();
                m_ImgIcon_BigBox[i]->node().SetActive(shown);
                m_TxtNum_BigBox[i]->node().SetActive(shown);
                if (!shown) continue;
                const ItemIDAndNumUnit& entry = item->m_LuckyHarvestList[i];
                m_ImgIcon_BigBox[i]->SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", entry.m_ItemId)));
                m_TxtNum_BigBox[i]->SetText(Times(entry.m_ItemNum));
            }
            break;
        case MarketSlotState::NORMAL_LOCK: {
            m_NormalLockBox->SetActive(true);
            // The count of slots already opened with diamonds picks the next step and its price.
            // The price is left blank when there is no further step.
            const MarketSlotConfigUnit* next = MarketConfigMgr::GetUnlockSlotConfigUnit(
                MarketSlotConfigUnit::BY_DIAMONDS, MarketMgr::instance().pUnlockByDiamondCnt());
            m_TxtPrice_NormalLock->SetText(next ? std::to_string(next->m_UnlockNeedNum) : "");
            break;
        }
        case MarketSlotState::FRIENDS_LOCK: {
            m_FriendsLockBox->SetActive(true);
            const MarketSlotConfigUnit* next = MarketConfigMgr::GetUnlockSlotConfigUnit(
                MarketSlotConfigUnit::BY_FRIENDS, MarketMgr::instance().pUnlockByFriendCnt());
            m_TxtPrice_FriendsLock->SetText(
                GameConfig::GetString("Market.Unlock.Friend.Tip", next ? next->m_UnlockNeedNum : 0));
            break;
        }
        case MarketSlotState::Marketer: break;
    }
}

void UIMarketCell::OnClick() {
    // Reads the manager's row, not the page's copy, so that a purchase starts from the current
    // item and price. That row may have become shorter since this cell was filled, hence the range
    // test.
    const std::vector<MarketSlot>& row = MarketMgr::instance().pOnShowSlotList();
    if (m_Idx < 0 || m_Idx >= std::ssize(row)) return;
    const MarketSlot& slot = row[m_Idx];
    switch (m_ShowSlotUnit.m_SlotState) {
        case MarketSlotState::SELLED:
        case MarketSlotState::Marketer: break;
        case MarketSlotState::COIN_ITEM:
            // The answer from BuyItem comes back without arguments, so GiveItemAndUpload finds the
            // terms of the purchase in these members.
            m_buyItemId = slot.m_SlotItemId;
            m_buyItemCnt = slot.m_SlotItemCnt;
            m_buyItemPrice = slot.m_SlotItemPrice;
            m_ConfirmPage_BuyItem = {};
            ItemMgr::instance().BuyItem(ItemId::Coin, m_buyItemPrice, m_buyItemId, m_buyItemCnt,
                                        {this, &UIMarketCell::GiveItemAndUpload});
            break;
        case MarketSlotState::DIAMOND_ITEM:
        case MarketSlotState::BIG_BOX_ITEM: UIPMarketGift::ShowFor(this); break;
        case MarketSlotState::NORMAL_LOCK: {
            const MarketSlotConfigUnit* next = MarketConfigMgr::GetUnlockSlotConfigUnit(
                MarketSlotConfigUnit::BY_DIAMONDS, MarketMgr::instance().pUnlockByDiamondCnt());
            if (!next) return;
            if (static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < next->m_UnlockNeedNum) {
                UIPLackOfCurrency::ShowWithDiamond();
            } else if (!UIPConfirmDialog::IsWanted()) {
                OnAddNormalBox();
            } else {
                m_buyItemPrice = next->m_UnlockNeedNum;
                m_ConfirmPage_BuyItem = UIPConfirmDialog::ShowWithBuyOther(
                    GameConfig::GetString("Market.BuySlot.Confirm.Tip1"),
                    GameConfig::GetString("Market.BuySlot.Confirm.Tip2"), "AddBoxMarket_2", ItemId::Diamond,
                    next->m_UnlockNeedNum, GameConfig::GetString("Market.BuySlot.Confirm.Tip3"),
                    {this, &UIMarketCell::OnAddNormalBox});
            }
            break;
        }
        case MarketSlotState::FRIENDS_LOCK:
            // New friends open these stalls: the friends page shows the neighbours who might become some.
            if (!UISystem::GetVisibleUIPage<UIPFriend>()) {
                const Ref<UIPFriend> friends = UISystem::CreateAndGetUIPage<UIPFriend>();
                friends->AnimationShow();
                friends->ClickTag(friends->pTagBtn(UIPFriend::Strangers));
            }
            break;
    }
}

void UIMarketCell::OnAddNormalBox() {
    m_ConfirmPage_BuyItem = {};
    // Looked up again because the call may come from a dialog answered some time later. If there
    // is no step left or too few diamonds, nothing is taken.
    const MarketSlotConfigUnit* next = MarketConfigMgr::GetUnlockSlotConfigUnit(
        MarketSlotConfigUnit::BY_DIAMONDS, MarketMgr::instance().pUnlockByDiamondCnt());
    if (!next || static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < next->m_UnlockNeedNum) return;
    // The price is read from the step found above, and UnlockSlot comes after the payment, since
    // the next lookup depends on the count of slots opened.
    ItemMgr::instance().AddItem(ItemId::Diamond, -next->m_UnlockNeedNum);
    MarketMgr::instance().UnlockSlot(MarketSlotConfigUnit::BY_DIAMONDS);
    // The kept page may have been deleted in the meantime, so the cache is tested before it is
    // used.
    if (UIRootMgr::PAGE_MARKET_CACHE) UIRootMgr::PAGE_MARKET_CACHE->SnapScrollListToEnd();
}

// Completes a purchase for coins once BuyItem calls back. Nothing is changed until all the checks
// have passed, so a refusal leaves goods, coins and row as they were.
void UIMarketCell::GiveItemAndUpload() {
    ItemMgr& items = ItemMgr::instance();
    const MarketSlot bought{MarketSlotState::COIN_ITEM, m_buyItemId, m_buyItemCnt, m_buyItemPrice};
    const std::vector<MarketSlot>& row = MarketMgr::instance().pOnShowSlotList();
    // Compares state, item, count and price. If the slot was sold or redrawn since the tap, say
    // from 3 pieces for 40 coins to 2 for 40, the purchase is dropped.
    if (m_Idx >= std::ssize(row) || row[m_Idx] != bought) return;
    // Room and coins are both tested before either is touched, so the player can't pay without
    // receiving or receive without paying.
    if (!items.CanAddItem(m_buyItemId, m_buyItemCnt) || items.GetItemCnt(ItemId::Coin) < uint32_t(m_buyItemPrice)) {
        return;
    }
    items.AddItem(m_buyItemId, m_buyItemCnt);
    items.AddItem(ItemId::Coin, -m_buyItemPrice);
    MarketMgr::instance().SellSlot(m_Idx, bought);
    // SellSlot changed the manager's row, and the cells fill themselves from this copy of it.
    UIPMarket::m_ShowingSlotList = MarketMgr::instance().pOnShowSlotList();
    // Read before ShowSold switches off the box that holds the icon.
    const Vec3 from = m_ImgIcon_Coin->node().Position();
    ShowSold();
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnMarketBuy();
    UIRootMgr::PAGE_BARN_ICON->CreateCollectUIAndFlyToBarn(m_buyItemId, m_buyItemCnt, FlyFrom::Icon(from));
}

TAMWICK_COMPONENT(UIMarketCell);

void UIMarketCell::ShowSold() {
    // Changes this cell's own copy alone. The row in MarketMgr has to be marked by SellSlot, or
    // the next fill brings the offer back.
    m_ShowSlotUnit.m_SlotState = MarketSlotState::SELLED;
    SetBoxState();
}

}  // namespace tamwick
