/*
 * Shows the ticket maker's slots and turns clicks into starting, speeding up or collecting. The
 * slots themselves belong to EventTicketMakerBuilding; this page asks for them by index and draws
 * each in one of three views. The building's clocks call back here with the time left and again
 * when a slot is done. Paid actions may pass through a dialog, so the slot index and the items to
 * use up are kept in members until the answer comes. Both callbacks check the diamond balance
 * again before they act.
 */
#include "features/events/pages/ticket_maker_page.h"

#include <cmath>

#include "features/events/event_game_building.h"
#include "features/events/pages/event_page.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "foundation/ids.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr std::string_view kSlotRoot = "BoxList/ImageBG/ArryObj/Maker";

// Null when there is no building, so callers test it before use.
EventTicketMakerBuilding* TicketMaker() { return EventTicketMakerBuilding::instance.Get(); }

// A started second is charged in full: 61.3 seconds left are priced as 62. Time below zero counts
// as 0.
int PriceOf(float secondsLeft) {
    return SpeedupConfigMgr::GetDiamondNumByTime(static_cast<int>(std::ceil(std::max(0.0f, secondsLeft))));
}

}  // namespace

void UIPActiveMake_Bubblegum::OnCreateChild() {
    m_BtnClose = Clickable("BoxList/ImageBG/BtnClose");
    m_BtnQuestion = Clickable("BoxList/ImageBG/BtnQue");
    for (int k = 0; k < SLOT_COUNT; ++k) {
        // Slot 0 has its nodes under the name ending in Maker1, slot 2 under Maker3.
        const std::string root = fmt::format("{}{}", kSlotRoot, k + 1);
        // The helper refers to this pass's root string, so it must not be kept beyond the loop
        // body.
        const auto path = [&root](std::string_view rest) { return fmt::format("{}/{}", root, rest); };
        Slot& slot = m_Slots[k];
        slot.m_ImgMaker = Child<Image>(root);
        slot.m_ImgNeed1 = Child<Image>(path("Need1"));
        slot.m_ImgNeed2 = Child<Image>(path("Need2"));
        slot.m_TextNeed1 = Child<Text>(path("Need1/Text"));
        slot.m_TextNeed2 = Child<Text>(path("Need2/Text"));
        slot.m_BtnMake = Clickable(path("BtnMake"));
        slot.m_BtnSpeed = Clickable(path("BtnSpeed"));
        slot.m_TextSpeedUpDiamond = Child<Text>(path("BtnSpeed/Root/TxtNum"));
        slot.m_BtnCollect = Clickable(path("BtnCollect"));
        slot.m_RectProgress = Child(path("Progress"));
        slot.m_TextRemainTime = Child<Text>(path("Progress/RemainTime"));
        slot.m_ImgProgress = Child<Image>(path("Progress/ImgMask"));
        slot.m_TextReady = Child(path("TextReady"));
        slot.m_TextGetNum = Child<Text>(path("TxtGetNum"));
    }
}

void UIPActiveMake_Bubblegum::OnShow() {
    // Registered before the drawing, so the building's clocks can reach the page for as long as it
    // is shown.
    EventTicketMakerBuilding::m_PageMaker = this;
    UIModalPage::OnShow();
    RefreshUI();
}

void UIPActiveMake_Bubblegum::OnHide() {
    // Another page may have registered in the meantime; its pointer is left alone.
    if (EventTicketMakerBuilding::m_PageMaker == this) EventTicketMakerBuilding::m_PageMaker = nullptr;
    UIModalPage::OnHide();
}

void UIPActiveMake_Bubblegum::RefreshUI() {
    if (!TicketMaker()) return;
    // An index without a slot yields null, which RefreshOneMaker ignores.
    for (int k = 0; k < SLOT_COUNT; ++k) RefreshOneMaker(TicketMaker()->GetMakerByIdx(k));
}

void UIPActiveMake_Bubblegum::RefreshOneMaker(const Maker* maker) {
    if (!maker) return;
    // m_CanCollect is asked first because a finished slot still has a begin time. Asked the other
    // way round, a ready slot would be drawn as still being made.
    ShowView(*maker, maker->m_CanCollect ? View::Ready : maker->m_BeginMakeTime != 0 ? View::Making : View::Idle);
}

// A slot of another index than the page's three has no place on it, and is not shown.
void UIPActiveMake_Bubblegum::ShowView(const Maker& maker, View view) {
    if (maker.m_Idx >= SLOT_COUNT) return;
    Slot& slot = m_Slots[maker.m_Idx];
    // The order must match the View values: Idle 0, Making 1, Ready 2.
    constexpr std::array<std::string_view, 3> kSprites{"bubblegum_20", "bubblegum_21", "bubblegum_22"};
    slot.m_ImgMaker->SetSprite(GameConfig::GetSprite(kSprites[static_cast<int>(view)]));
    const bool idle = view == View::Idle;
    // A need that the slot lacks leaves its place empty.
    const std::array<std::pair<Ref<Image>, Ref<Text>>, 2> needs{std::pair{slot.m_ImgNeed1, slot.m_TextNeed1},
                                                                std::pair{slot.m_ImgNeed2, slot.m_TextNeed2}};
    for (size_t n = 0; n < needs.size(); ++n) {
        // Needs appear only in the idle view. An idle slot with one need shows the first place and
        // hides the second.
        const bool has = idle && n < maker.m_ItemNeed.size();
        needs[n].first->node().SetActive(has);
        if (!has) continue;
        const wire::ItemStack& need = maker.m_ItemNeed[n];
        needs[n].first->SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", need.m_Id)));
        needs[n].second->SetText(fmt::format("×{}", need.m_Num));
    }
    slot.m_BtnMake->SetActive(idle);
    slot.m_BtnSpeed->SetActive(view == View::Making);
    slot.m_BtnCollect->SetActive(view == View::Ready);
    slot.m_RectProgress->SetActive(view == View::Making);
    slot.m_TextReady->SetActive(false);
    slot.m_TextGetNum->node().SetActive(true);
    slot.m_TextGetNum->SetText(fmt::format("×{}", maker.m_ItemTicket.m_Num));
    if (view == View::Making) {
        // Fills in the time, bar and price at once, so they do not show old values until the
        // clock's next step.
        OnTicketMakerUpdate(&maker, EventTicketMakerBuilding::SecondsLeft(maker), static_cast<float>(maker.m_Time));
    }
}

// Called by the slot's clock on each frame while the page is visible, and by ShowView when the
// making view opens.
void UIPActiveMake_Bubblegum::OnTicketMakerUpdate(const Maker* maker, float secondsLeft, float makeTime) {
    if (!maker || maker->m_Idx >= SLOT_COUNT) return;
    Slot& slot = m_Slots[maker->m_Idx];
    const float left = std::max(0.0f, secondsLeft);
    slot.m_TextRemainTime->SetText(TimeHelper::GetMatchTimeStringEx(left, PlayerMgr::instance().pLanguage()));
    // The bar fills as time runs out: 30 seconds left of 120 gives 1 - 0.25 = 0.75. The clamp
    // catches a time left longer than the whole, and a make time of 0 shows a full bar instead of
    // dividing by zero.
    slot.m_ImgProgress->SetFillAmount(makeTime > 0 ? std::clamp(1 - left / makeTime, 0.0f, 1.0f) : 1);
    slot.m_TextSpeedUpDiamond->SetText(std::to_string(PriceOf(left)));
}

void UIPActiveMake_Bubblegum::OnTicketMakerFinish(const Maker* maker) {
    if (maker) ShowView(*maker, View::Ready);
}

void UIPActiveMake_Bubblegum::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) {
        ClosePage();
        return;
    }
    if (go == m_BtnQuestion) {
        UISystem::CreateAndGetUIPage<UIPActiveExplain_Bubblegum>()->AnimationShow();
        return;
    }
    // The position of the matching button is the slot index, so the handlers get a value from 0 to
    // SLOT_COUNT - 1.
    for (int k = 0; k < SLOT_COUNT; ++k) {
        const Slot& slot = m_Slots[k];
        if (go == slot.m_BtnMake) return OnClickMake(k);
        if (go == slot.m_BtnSpeed) return OnClickSpeed(k);
        if (go == slot.m_BtnCollect) return OnClickCollect(k);
    }
}

// With everything in stock the needs are used up and the slot starts now. Otherwise a dialog
// offers the missing items for diamonds, and OnBeginMake carries on from there.
void UIPActiveMake_Bubblegum::OnClickMake(int idx) {
    m_CurIdx = idx;
    const Maker* maker = TicketMaker() ? TicketMaker()->GetMakerByIdx(idx) : nullptr;
    if (!maker) return;
    const std::vector<ItemIDAndNumUnit> needs = ToItemList(maker->m_ItemNeed);
    std::vector<ItemIDAndNumUnit> missing;
    // Emptied first so that nothing from an earlier attempt is left in it. It is a member because
    // OnBeginMake uses it up only after the dialog has been answered.
    m_OwnerItems.clear();
    if (ItemMgr::instance().CanConsume(needs, missing, m_OwnerItems)) {
        ItemMgr::instance().Consume(needs);
        // BeginMake reads this flag and passes it on to the building, so both branches set it;
        // otherwise the value of the last attempt would be sent.
        EventGameBuilding::pIfOperateUseDiamond(false);
        BeginMake(idx);
        return;
    }
    EventGameBuilding::pIfOperateUseDiamond(true);
    UIPConfirmDialog::ShowWithItemLack(
        missing, {this, [this](const UIPConfirmDialog::Items& lack, int price) { OnBeginMake(lack, price); }}, true);
}

void UIPActiveMake_Bubblegum::OnBeginMake(const std::vector<ItemIDAndNumUnit>&, int diamondPrice) {
    PlayerMgr& player = PlayerMgr::instance();
    // The balance may have changed while the dialog was open, so it is compared again before
    // anything is taken.
    if (static_cast<int64_t>(player.pDiamond()) < diamondPrice) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    player.AddDiamond(-diamondPrice, true);
    ItemMgr::instance().Consume(m_OwnerItems);
    // The dialog does not hand back a slot, so the index stored by the click says which one to
    // start.
    BeginMake(m_CurIdx);
}

void UIPActiveMake_Bubblegum::BeginMake(int idx) {
    if (!TicketMaker()) return;
    // Null comes back when the slot does not exist or has already begun; its look then stays as it
    // is.
    if (const Maker* maker = TicketMaker()->BeginMakeTicket(idx, EventGameBuilding::pIfOperateUseDiamond())) {
        ShowView(*maker, View::Making);
    }
}

void UIPActiveMake_Bubblegum::OnClickSpeed(int idx) {
    m_CurIdx = idx;
    const Maker* maker = TicketMaker() ? TicketMaker()->GetMakerByIdx(idx) : nullptr;
    if (!maker) return;
    const int price = PriceOf(EventTicketMakerBuilding::SecondsLeft(*maker));
    // Checked before the question is put, so a player who cannot pay goes straight to the lack of
    // diamonds page.
    if (static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < price) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    if (UIPConfirmDialog::IsWanted()) {
        // The building holds the dialog so that a clock that ends while the question is open can
        // hide it.
        EventTicketMakerBuilding::pSpeedUpConfirmPage(
            UIPConfirmDialog::ShowWithSpeedUp(price, {this, [this] { OnSpeedMaking(); }}));
        return;
    }
    OnSpeedMaking();
}

// The price is taken again from the time left now, which may have fallen while the question was open.
void UIPActiveMake_Bubblegum::OnSpeedMaking() {
    // The building lets go of the dialog before the finish below restarts the clock, because the
    // clock's ending hides whatever dialog is still held there.
    EventTicketMakerBuilding::pSpeedUpConfirmPage(nullptr);
    const Maker* maker = TicketMaker() ? TicketMaker()->GetMakerByIdx(m_CurIdx) : nullptr;
    if (!maker) return;
    const float secondsLeft = std::max(0.0f, EventTicketMakerBuilding::SecondsLeft(*maker));
    const int price = PriceOf(secondsLeft);
    if (static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < price) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    // The building refuses a slot that is idle or already ready. The diamonds are taken only after
    // it has accepted, so a refusal costs nothing.
    if (const Maker* done = TicketMaker()->BeginTicketFinishByDiamond(m_CurIdx, price, static_cast<int>(secondsLeft))) {
        ItemMgr::instance().AddItem(ItemId::Diamond, -price, false, true);
        ShowView(*done, View::Ready);
    }
}

void UIPActiveMake_Bubblegum::OnClickCollect(int idx) {
    m_CurIdx = idx;
    if (!TicketMaker()) return;
    // This is a copy by value, as the building has removed the slot by the time the call returns.
    const std::optional<Maker> collected = TicketMaker()->BeginCollectEventTicket(idx);
    if (!collected) return;
    // With the slot gone there is nothing for ShowView to draw from, so the button is hidden by
    // hand. The place is redrawn when a new slot arrives.
    m_Slots[idx].m_BtnCollect->SetActive(false);
    const Vec3 from = m_Slots[idx].m_BtnCollect->Position();
    ItemMgr::instance().AddItemAndPlayUIEffect(collected->m_ItemTicket.m_Id, collected->m_ItemTicket.m_Num,
                                               {.from = FlyFrom::Icon(from)});
}

}  // namespace tamwick
