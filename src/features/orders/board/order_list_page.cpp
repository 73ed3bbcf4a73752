/*
 * Shows the orders as buttons on a map, with a panel for the selected one. OnShow builds the
 * buttons from OrderListMgr's list; OnClickOrderBtn makes the selection, clears the panel and
 * fills it with either a countdown or the order's needs and rewards. OnRefreshOrderList and
 * OnAdOrderFollowed bring in changes of the board, and m_LastSelectOrder carries the selection
 * over to the next opening. The boat's progress drives the send button's bar. OnHide reports an
 * order sent from the page and lets go of the boat and the sea view.
 */
#include "features/orders/board/order_list_page.h"

#include "engine/base/time.h"
#include "engine/canvas/layout_groups.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/world/camera.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/board/order_center_building.h"
#include "features/orders/board/order_list_mgr.h"
#include "foundation/layer_idx.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "fx/effects/render_texture_ctrl.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/camera/town_jumps.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// By slot.
constexpr std::array kCustomers{"DanNiEr_happy",   "HaiYa_happy",     "YaLiKeSi_happy",     "GirlNPC2",
                                "DuoMa_normal",    "LinBoShi_normal", "SaiBaSiDing_normal", "PanXi_happy",
                                "ZhangLao_normal", "AnQiEr_happy",    "ChaEr_normal",       "AiLiEr_happy",
                                "KaiEn_normal",    "GirlNPC1",        "WeiErSen_normal",    "WuSuLa_happy"};
constexpr int kTalkLineCount = 10;

constexpr std::string_view kSendLabel = "UIPOrderList.Text.3";
constexpr std::string_view kUnderWayLabel = "UIPOrderList.Text.4";
constexpr std::string_view kWatchLabel = "UIPOrderList.Text.6";
// The bar stops short of its end until the boat is home.
constexpr float kUnderWayShare = 0.917f;

// The copy joins its pattern under the same parent and is switched on whatever state the pattern
// is in.
Ref<Node> CopyOf(const Ref<Node>& original) {
    const Ref<Node> copy = original->Clone(original->Parent());
    copy->SetActive(true);
    return copy;
}

// A row's first child is the pattern of the others.
void RemoveCopies(const Ref<Node>& row) {
    while (row->ChildCount() > 1) Tools::Destroy(row->Child(1));
}

}  // namespace

// A page that is already visible is given back without playing its opening animation again.
Ref<UIPOrderList> UIPOrderList::Open() {
    const auto page = UISystem::CreateAndGetUIPage<UIPOrderList>();
    if (!page->Atom_IsVisible()) page->AnimationShow();
    return page;
}

void UIPOrderList::OnCreateChild() {
    // Wraps an action so that a tap reaching the page while it is not visible cannot send, delete
    // or pay for anything.
    const auto whileVisible = [this](void (UIPOrderList::*action)()) {
        return [this, action] {
            if (pVisible()) (this->*action)();
        };
    };
    m_BtnSend = Clickable("BtnSend", whileVisible(&UIPOrderList::SendOrder));
    m_BtnDelete = Clickable("BtnDelete", whileVisible(&UIPOrderList::DeleteOrder));
    m_BtnRefreshNow = Clickable("BtnRefreshNow", whileVisible(&UIPOrderList::AskRefreshNow));
    Clickable("BtnClose", &UIPOrderList::ClosePage);

    m_ProgressMask = Child("BtnSend/ProgressMask");
    // Measured before anything changes it: the bar's later widths are all shares of this one.
    m_FullProgressWidth = m_ProgressMask->Rect().Width();
    m_ImgNPC = Child("ImgMap/ImgNPC");
    m_TalkBg = Child("ImgMap/ImgTalk");
    m_Hint = Child("ImgNeedListBg/Text");
    m_WaitPanel = Child("ImgNeedListBg/TxtRefreshTip");
    m_ImgAd = Child("ImgNeedListBg/ImgAd");
    m_Rewards = Child("TxtDetail");
    // Takes Pos1, Pos2 and so on up to the first number not found, so a gap in the numbering would
    // cut off the places after it.
    while (const Ref<Node> place = GetChildCtrl(fmt::format("ImgMap/Pos{}", m_Positions.size() + 1))) {
        m_Positions.push_back(place->Rect().AnchoredPosition());
    }
}

void UIPOrderList::OnShow() {
    OrderListMgr& board = OrderListMgr::instance();
    // Done before the buttons are built, so that the loop below makes one for the new advert too.
    // Being remembered, the advert is selected once the page has opened.
    if (!board.GetCurrAdOrder()) {
        if (const OrderPtr advert = board.CreateNewAdOrder()) m_LastSelectOrder = advert;
    }
    // Comes after the advert, so the flag wins and the page opens with nothing selected. The
    // exchange makes it count for one opening only.
    if (std::exchange(SET_LAST_SELECT_RODER_NULL, false)) m_LastSelectOrder = nullptr;

    ShowSea();
    ClearDetails();
    for (const OrderPtr& order : board.pOrderUnitList()) NewOrderBtn(order);

    OrderCenterBuilding& centre = *OrderCenterBuilding::instance;
    RefreshSendButton(centre.pDone());
    // Listening is needed only while the boat is away. The bar starts at 0 until the first
    // progress arrives.
    if (!centre.pDone()) {
        OnSendProgress(0);
        centre.AddBoatListerer({this, &UIPOrderList::OnSendProgress}, {this, &UIPOrderList::OnSendDone});
    }
    m_WasShow = true;
    GameConfig::PlayGameSound(GameConfig::GetOrderCenterOpenSound());
    UIModalPage::OnShow();
}

// The sea is a patch of real water in the preview studio, seen from close above through a wide lens.
void UIPOrderList::ShowSea() {
    // The view and the water made here are both given up again in OnHide.
    m_SeaView = RenderTextureCtrl::CreateRenderTexture(769, 486, {-209.05f, 1.057f, 0.583f}, {90, -90, -180});
    // The camera draws the water layer alone, so nothing else standing there gets into the
    // picture.
    m_SeaView->camera->cullingMask = LayerMask::Of(LayerIdx::LAYER_WATER);
    m_SeaView->camera->fieldOfView = 162;
    Child<RawImage>("ImgMap/RawImage")->SetTexture(m_SeaView->rt);
    m_Sea = Templates::Instantiate("Water/MapWater", Vec3(-211.76f, 0.196f, 2.47f));
    m_Sea->SetName("MapWater");
}

void UIPOrderList::OnEndAnimstionShow() {
    // The local copy is needed because OnClickOrderBtn assigns m_LastSelectOrder inside the loop.
    // Orders are matched by table id, so an order object rebuilt since then still finds its
    // button. If none matches, the hint is shown.
    if (const OrderPtr remembered = m_LastSelectOrder) {
        for (const Ref<OrderBtnUnit>& button : m_OrderBtns) {
            if (button->m_OrderUnit->m_OrderId == remembered->m_OrderId) OnClickOrderBtn(button);
        }
    }
    m_Hint->SetActive(!m_SelectOrderBtn);
}

void UIPOrderList::OnHide() {
    if (m_SeaView) RenderTextureCtrl::DestroyRenderTexture(std::exchange(m_SeaView, nullptr)->rt);
    DestroyAndForget(m_Sea);
    // Only a page closed by sending goods has a slot here; 0 means there is nothing to report. The
    // exchange keeps the same order from being reported at the next closing.
    if (const int slot = std::exchange(pToSendOrderIdxWhenClosePage, 0)) {
        NetCodeMgr::instance().BeginCompleteOrder(slot, m_IsUseDiamond);
    }
    // The callbacks point at this page, so they must go even if the boat is still under way.
    OrderCenterBuilding::instance->RemoveBoatListener(this);
    Hud().RefreshBtnOrderEntryTick();
    UIModalPage::OnHide();
}

void UIPOrderList::OnRefreshOrderList(OrderPtr removed, OrderPtr added) {
    const auto page = UISystem::GetVisibleUIPage<UIPOrderList>();
    if (!page) {
        // Until the page has been shown once, replacements are not remembered, and the first
        // opening does not select one of them.
        if (m_WasShow) m_LastSelectOrder = added;
        return;
    }
    // The removed order is null when the board has merely grown; no button matches it then, and
    // none is taken away.
    page->RemoveOrderBtn(removed);
    // NewOrderBtn may come back empty when the places are used up, which OnClickOrderBtn ignores.
    if (added) page->OnClickOrderBtn(page->NewOrderBtn(added));
}

void UIPOrderList::OnAdOrderFollowed(OrderPtr next) {
    if (next) m_LastSelectOrder = next;
    const auto page = UISystem::GetVisibleUIPage<UIPOrderList>();
    if (!page) return;
    if (next) {
        page->OnClickOrderBtn(page->NewOrderBtn(next));
    } else if (!page->m_SelectOrderBtn) {
        // If the player has turned to another order, that order's customer stays.
        page->DismissCustomer();
    }
}

// Empty when the page shows nothing but advert and special orders.
Ref<OrderBtnUnit> UIPOrderList::pFirstOderBtn() const {
    for (const Ref<OrderBtnUnit>& button : m_OrderBtns) {
        if (!button->m_OrderUnit->m_IsAdOrder && !button->m_OrderUnit->m_IsSpecialOrder) return button;
    }
    return {};
}

Ref<OrderBtnUnit> UIPOrderList::NewOrderBtn(const OrderPtr& order) {
    if (m_OrderBtns.size() >= m_Positions.size()) return {};
    const Ref<Node> marker = CopyOf(Child("ImgMap/BtnOrderForCopy"));
    const Ref<Node> shadow = CopyOf(Child("ImgMap/ImgShadowForCopy"));
    marker->SetName(fmt::format("BtnOrder{}", order->m_DstIdx));
    // Each call moves its node to the very back, so the last one ends up lowest: the sea, above it
    // the shadow, then the marker, and the rest of the map over them.
    for (const Ref<Node>& behind : {marker, shadow, Child("ImgMap/RawImage")}) behind->SetAsFirstSibling();

    const Ref<OrderBtnUnit> button = Attach<OrderBtnUnit>(marker);
    // The slot fixes the place, so an order keeps it from one opening to the next. With twelve
    // places, slot 1 takes index 1, which is Pos2, and slot 12 wraps round to index 0, which is
    // Pos1. With fewer than twelve, two slots would share a place.
    button->Bind(order, shadow, m_Positions[order->m_DstIdx % m_Positions.size()]);
    Clickable(marker, [this, button] {
        if (pVisible()) OnClickOrderBtn(button);
    });
    return m_OrderBtns.emplace_back(button);
}

void UIPOrderList::RemoveOrderBtn(const OrderPtr& order) {
    const auto found = std::ranges::find(m_OrderBtns, order, [](const auto& button) { return button->m_OrderUnit; });
    if (found == m_OrderBtns.end()) return;
    // The panel shows this very order, so it is emptied along with the selection. ClearDetails
    // hides the hint as well, which is why it is switched on afterwards.
    if (*found == m_SelectOrderBtn) {
        m_SelectOrderBtn = nullptr;
        ClearDetails();
        m_Hint->SetActive(true);
    }
    (*found)->DoDestroy();
    m_OrderBtns.erase(found);
}

void UIPOrderList::OnClickOrderBtn(Ref<OrderBtnUnit> button, bool clickAfterDelete) {
    // A tap on the selected button would only rebuild the same panel. After a deletion the same
    // button has to pass, because its order has turned from open to waiting.
    if (!button || (button == m_SelectOrderBtn && !clickAfterDelete)) return;
    // Set before the panel is filled, because ShowWait, ShowOrder and RefreshSendButton all read
    // the selection.
    m_SelectOrderBtn = button;
    for (const Ref<OrderBtnUnit>& each : m_OrderBtns) each->SetHighlight(each == button);

    // ShowWait and ShowOrder mostly switch their own parts on, so the other one's parts must be
    // off before either runs.
    ClearDetails();
    const OrderPtr order = button->m_OrderUnit;
    order->IsWaiting() ? ShowWait() : ShowOrder(*order);
    button->SwingOnce();
    m_LastSelectOrder = order;
}

void UIPOrderList::ClearDetails() {
    // A countdown left running would go on changing the time, the price and the refresh button for
    // an order no longer shown. An open refresh question belongs to that order too.
    m_CountDown.Stop();
    CloseRefreshQuestion();
    for (const Ref<Node>& part : {m_Hint, m_BtnSend, m_BtnDelete, m_BtnRefreshNow, m_WaitPanel, m_ImgAd, m_Rewards}) {
        part->SetActive(false);
    }
    RemoveCopies(Child("ImgNeedListBg/NeedList"));
}

void UIPOrderList::DismissCustomer() {
    PlayTween::Play(m_ImgNPC, "Show", false);
    m_TalkBg->SetActive(false);
}

void UIPOrderList::ShowWait() {
    DismissCustomer();
    m_WaitPanel->SetActive(true);
    m_BtnRefreshNow->SetActive(true);
    m_CountDown = Start(CorCountDown(Selected()));
}

// The order is passed by value, so the countdown keeps it across frames even if it leaves the
// board meanwhile.
Sequence UIPOrderList::CorCountDown(OrderPtr order) {
    const auto time = Child<Text>("ImgNeedListBg/TxtRefreshTip/TxtTime");
    const auto price = Child<Text>("BtnRefreshNow/ImgIcon/Text");
    while (true) {
        // Held at 0, because the end of the wait may already have passed when the order is
        // selected.
        const float left = std::max(0.0f, order->m_ClientNextOrderTime - Time::SinceStartup());
        time->SetText(TimeHelper::GetMatchTimeStringEx(left, PlayerMgr::instance().pLanguage()));
        // Rounded up as in AskRefreshNow, so that the price shown is the price asked: 61.2 seconds
        // count as 62.
        price->SetText(std::to_string(SpeedupConfigMgr::GetDiamondNumByTime(static_cast<int>(std::ceil(left)))));
        Tools::SetButtonEnabled(m_BtnRefreshNow, left > 0);
        if (left <= 0) break;
        co_await NextFrame{};
    }
    // The wait is over, so there is nothing left to pay for.
    CloseRefreshQuestion();
}

void UIPOrderList::ShowOrder(const OrderUnit& order) {
    m_BtnDelete->SetActive(true);
    m_BtnSend->SetActive(true);
    m_ImgAd->SetActive(order.m_IsAdOrder);
    ShowCustomer(order);
    ShowNeeds(order);
    ShowRewards(order);
    // Must come before RefreshSendButton, which reads m_IsOrderOk to decide on the glow.
    m_SelectOrderBtn->SetOrderOk(std::ranges::all_of(order.m_NeedItem, OrderBtnUnit::IsInStock));
    RefreshSendButton(OrderCenterBuilding::instance->pDone());
}

void UIPOrderList::ShowCustomer(const OrderUnit& order) {
    // The slot picks both the face and the line, so an order looks the same each time it is
    // selected. Slot 12 gives the thirteenth customer and, by 12 % 10 + 1, the line order_text_3.
    m_ImgNPC->Get<Image>()->SetSprite(GameConfig::GetSprite(kCustomers[order.m_DstIdx % kCustomers.size()]));
    PlayTween::Replay(m_ImgNPC, "Show");

    const std::string line =
        order.m_IsAdOrder ? "Common.T148" : fmt::format("order_text_{}", order.m_DstIdx % kTalkLineCount + 1);
    Child<Text>("ImgMap/ImgTalk/Text")->SetText(GameConfig::GetString(line));
    m_TalkBg->SetActive(true);
    // A tween still running from the previous customer would pull at the same scale. The bubble
    // then grows from 0.2 a little past full size and settles at 1.
    Tween::KillAll(*m_TalkBg);
    m_TalkBg->SetLocalScale(0.2f);
    Tween::Timeline(m_TalkBg)
        .Append(Tween::Scale(m_TalkBg, Vec3(1.05f), 0.13f))
        .Append(Tween::Scale(m_TalkBg, Vec3(1), 0.04f));
}

void UIPOrderList::ShowNeeds(const OrderUnit& order) {
    const auto goToMaker = [this](int itemId) { return TownJumps::JumpToBuildingWhereItemFrom(itemId, this, 0.3f); };
    for (const ItemIDAndNumUnit& need : order.m_NeedItem) {
        // Skips the padding of the table's row, which would otherwise show as empty icons.
        if (!need.IsValid()) continue;
        const Ref<Node> icon = CopyOf(Child("ImgNeedListBg/NeedList/ImgGoodsForCopy"));
        UIItemInfo::ShowItem(icon, need.m_ItemId, 40, goToMaker);
        const uint32_t stock = ItemMgr::instance().GetItemCnt(need.m_ItemId);
        // Stock first, then the need: 3 in stock for 5 wanted reads 3/5.
        icon->Child("Text")->Get<Text>()->SetText(fmt::format("{}/{}", stock, need.m_ItemNum));
        icon->Child("ImgChecked")->SetActive(OrderBtnUnit::IsInStock(need));
    }
}

void UIPOrderList::ShowRewards(const OrderUnit& order) {
    const Ref<Node> row = m_Rewards->Child("Panel");
    m_Rewards->SetActive(true);
    // ClearDetails empties only the list of needs, so the cells of the order shown before are
    // removed here.
    RemoveCopies(row);
    // An advert's customer brings a present: coins or diamonds, which the player learns by watching, or for the
    // diamond kind, so many diamonds.
    m_Rewards->Child("TxtOr")->SetActive(order.m_IsAdOrder && !order.m_IsAdDiamond);
    m_Rewards->Child("ImgDiamondOnly")->SetActive(order.m_IsAdDiamond);
    const bool eventReward = order.m_ActivityAwardItem.m_ItemId > 0;
    m_Rewards->Child("ImgVoucher")->SetActive(eventReward);
    // The event's mark takes room at the end of the row, so its cells stand further apart.
    const bool longCount = !order.m_AwardItem.empty() && order.m_AwardItem.front().m_ItemNum > 999;
    // Only the first award's number is looked at. With an event reward, 1000 of it gives a spacing
    // of 100 and 999 gives 80; without one the spacing is 0.
    if (const Ref<HorizontalLayout> layout = row->Get<HorizontalLayout>()) {
        layout->SetSpacing(!eventReward ? 0.0f : longCount ? 100.0f : 80.0f);
    }
    // An advert order gets no cells. Its number is written for the mixed kind too, but stays
    // unseen there because ImgDiamondOnly is off.
    if (order.m_IsAdOrder) {
        Child<Text>("TxtDetail/ImgDiamondOnly/Text")->SetText(std::to_string(order.m_AwardItem.front().m_ItemNum));
        return;
    }
    for (const auto& [itemId, count] : order.m_AwardItem) {
        const Ref<Node> cell = CopyOf(row->Child(0));
        cell->Child("Icon")->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(itemId));
        cell->Child("Text")->Get<Text>()->SetText(std::to_string(count));
    }
}

void UIPOrderList::RefreshSendButton(bool boatIsHome) {
    const bool advert = Selected() && Selected()->m_IsAdOrder;
    // The advert is asked about first, because watching one does not depend on the boat.
    const std::string_view label = advert ? kWatchLabel : boatIsHome ? kSendLabel : kUnderWayLabel;
    Child<Text>("BtnSend/Text")->SetText(GameConfig::GetString(label));
    SetCanSendEffect(boatIsHome && !advert && m_SelectOrderBtn && m_SelectOrderBtn->m_IsOrderOk);
    // With the boat away the width is left to OnSendProgress.
    if (boatIsHome) m_ProgressMask->Rect().SetWidth(m_FullProgressWidth);
}

void UIPOrderList::SetCanSendEffect(bool on) {
    m_BtnSend->Child("LightMask")->SetActive(on);
    const Ref<UITweenBreath> breath = m_BtnSend->GetOrAdd<UITweenBreath>();
    on ? breath->Play() : breath->Stop();
}

void UIPOrderList::OnSendProgress(float progress) {
    const bool advert = Selected() && Selected()->m_IsAdOrder;
    // Half way gives 0.5 * 0.917, about 0.46 of the full width. An advert order shows a full bar,
    // as it can be watched at any time.
    m_ProgressMask->Rect().SetWidth(m_FullProgressWidth * (advert ? 1 : Math::Clamp01(progress) * kUnderWayShare));
}

// RefreshSendButton takes the bar from its stop at 0.917 to full width. OnShow listens again if
// the boat is out at the next opening.
void UIPOrderList::OnSendDone() {
    RefreshSendButton(true);
    OrderCenterBuilding::instance->RemoveBoatListener(this);
}

}  // namespace tamwick
