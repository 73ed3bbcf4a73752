/*
 * Shows a visiting guest's order and carries out the deal. SetUI fills the page from the guest
 * record; Accept takes the goods at once, or asks about paying diamonds for the missing ones and
 * goes on in OnSupplyComplete. Both ways end in CompleteDeal, which pays the coins and experience
 * and, for a guest with a gift, swaps the order for the gift's panel. The record belongs to
 * GuestVisitorMgr and is refilled by its Deal, so what is needed of it must be read before that
 * call.
 */
#include "features/npc/guests/guest_visit_buy.h"

#include <array>

#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "foundation/time_helper.h"
#include "fx/audio/game_sounds.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "ui/tween/play_tween.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// By the look that the guest's figure was made with.
constexpr std::array kPortraits{"GirlNPC2",      "WuSuLa_happy",   "WeiErSen_happy", "DuoMa_happy", "YaLiKeSi_happy",
                                "DanNiEr_happy", "LinBoShi_happy", "AiLiEr_happy",   "KaiEn_happy", "GirlNPC1"};
constexpr float kItemTipHeight = 35;
constexpr float kJumpSeconds = 0.3f;

std::string_view Portrait(int look) {
    // A look outside the list is pulled to its nearest end: -1 takes the first portrait, 12 the
    // last, at index 9.
    return kPortraits[static_cast<size_t>(std::clamp(look, 0, static_cast<int>(kPortraits.size()) - 1))];
}

// Asked for afresh in each method that needs it, as the record changes with the guest and may be
// null.
const GuestVisitorUnit* Guest() { return GuestVisitorMgr::instance().pGuestVisitorUnit(); }

std::string TimeText(float seconds) {
    return TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage());
}

}  // namespace

void UIPGuestVisitBuy::OnCreateChild() {
    // The order's panel and the gift's are separate branches, CloudBG and CloudBG_SpecialAward, so
    // one can be hidden while the other shows. The paths must match the page's node tree.
    m_RectOrderUI = Child("CloudBG");
    m_ImgBG = Child("ImgBG");
    m_RectLittleBg = Child("CloudBG/LittleBG");
    m_ImgNpcBody = Child("NpcBody");
    m_Time = Child<Text>("CloudBG/LittleBG_1/TxtTime");
    m_NpcSpeakText = Child<Text>("CloudBG/Text");
    m_Title = Child<Text>("CloudBG/FinishTitle");
    m_BtnRefuse = Child("CloudBG/BtnRefuse");
    m_BtnWait = Child("CloudBG/BtnWait");
    m_BtnAccept = Child("CloudBG/BtnAccept");
    m_ImgNeedIcon = Child<Image>("CloudBG/LittleBG/NeedIcon");
    m_TextNeedCnt = Child<Text>("CloudBG/LittleBG/NeedCount");
    m_ImgAwardIcon = Child<Image>("CloudBG/LittleBG/AwardIcon");
    m_TextAwardCnt = Child<Text>("CloudBG/LittleBG/AwardIcon/Price");
    m_ImgAward2Icon = Child<Image>("CloudBG/LittleBG/Award2Icon");
    m_TextAward2Cnt = Child<Text>("CloudBG/LittleBG/Award2Icon/Price");
    m_TextHaveCnt = Child<Text>("CloudBG/LittleBG/HaveText/HaveCnt");
    m_ImgHaveIcon = Child<Image>("CloudBG/LittleBG/HaveText/HaveIcon");
    m_TextItemName = Child<Text>("CloudBG/LittleBG/HaveText/ItemName");
    m_RectSpecialAwardUI = Child("CloudBG_SpecialAward");
    m_TextAwardName_Special = Child<Text>("CloudBG_SpecialAward/LittleBG/ItemName");
    m_ImgAwardIcon_Special = Child<Image>("CloudBG_SpecialAward/LittleBG/AwardIcon");
    m_TextAwardCnt_Special = Child<Text>("CloudBG_SpecialAward/LittleBG/AwardCount");
    m_BtnGet_Special = Child("CloudBG_SpecialAward/BtnGet");
    m_NowNPC = Child<Image>("PuppetNPC");

    m_RectSpecialAwardUI->SetActive(false);
    // Hidden until SetUI has given it the portrait of the present guest.
    m_NowNPC->node().SetActive(false);
    for (const Ref<Node>& target : {m_ImgBG, m_BtnRefuse, m_BtnWait, m_BtnAccept, m_BtnGet_Special}) {
        Clickable(target, &UIPGuestVisitBuy::OnPointerClick);
    }
}

void UIPGuestVisitBuy::SetUI() {
    // Comes before the test for a record, so the figure is shown even when there is no order to
    // fill in.
    m_NowNPC->SetSprite(GameConfig::GetSprite(Portrait(GuestVisitorMgr::instance().curGuestNpcNo)));
    m_NowNPC->node().SetActive(true);
    PlayTween::Play(m_NowNPC->NodeRef(), "Show");

    const GuestVisitorUnit* guest = Guest();
    if (!guest) return;
    m_Title->SetText(GameConfig::GetString(guest->m_RequestText));
    // The deal draws the next guest into the same record before the gift is shown.
    specialAwardIdTmp = guest->m_SpecialItemId;
    specialAwardCntTmp = guest->m_SpecialItemCnt;

    // Adding half a percent before the cut rounds to the nearest whole: 0.156 gives 16.1 and so
    // 16, 0.15 gives 15.5 and so 15.
    const int percent = static_cast<int>((guest->m_SpecialRewardRate + 0.005f) * 100);
    m_NpcSpeakText->SetText(GameConfig::GetString("UIPGuestVisitBuy.SpecialText",
                                                  fmt::format("<color=#00b3ff>{}</color>", guest->m_LoopVisitCnt),
                                                  fmt::format("<color=#00aa00>{}%</color>", percent)));
    // The full stay is only a first value; ShowTimeLeft replaces it with what is left.
    m_Time->SetText(TimeText(static_cast<float>(guest->m_VisitStayTi)));

    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(guest->m_RequestItemId);
    m_ImgNeedIcon->SetSprite(ItemConfigMgr::GetIcon(guest->m_RequestItemId));
    UIItemInfo::Init(m_ImgNeedIcon->NodeRef(), item, 0, kItemTipHeight,
                     [this](int id) { return OnLongPressItemInfo(id); });
    m_TextNeedCnt->SetText(fmt::format("× {}", guest->m_RequestItemCnt));

    m_ImgAwardIcon->SetSprite(ItemConfigMgr::GetIcon(ItemId::Coin));
    m_TextAwardCnt->SetText(std::to_string(guest->m_RequestTotalPrice));
    m_ImgAward2Icon->SetSprite(ItemConfigMgr::GetIcon(ItemId::Exp));
    // The same product as in CompleteDeal, so the page promises what is paid: 3 items at 4 each
    // give 12. An item without a row counts as 0.
    m_TextAward2Cnt->SetText(std::to_string((item ? item->m_Exp : 0) * guest->m_RequestItemCnt));

    m_TextHaveCnt->SetText(std::to_string(ItemMgr::instance().GetItemCnt(guest->m_RequestItemId)));
    m_ImgHaveIcon->SetSprite(ItemConfigMgr::GetIcon(guest->m_RequestItemId));
    m_TextItemName->SetText(item ? item->pName() : "");
}

void UIPGuestVisitBuy::SetSpcialAwardUI() {
    m_RectOrderUI->SetActive(false);
    m_RectSpecialAwardUI->SetActive(true);
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(specialAwardIdTmp);
    m_ImgAwardIcon_Special->SetSprite(ItemConfigMgr::GetIcon(specialAwardIdTmp));
    m_TextAwardName_Special->SetText(item ? item->pName() : "");
    m_TextAwardCnt_Special->SetText(fmt::format("×{}", specialAwardCntTmp));
}

bool UIPGuestVisitBuy::OnLongPressItemInfo(int itemId) {
    return BuildingMgr::JumpToBuildingWhereItemFrom(itemId, this, kJumpSeconds);
}

void UIPGuestVisitBuy::OnPointerClick(Ref<Node> clicked) {
    if (!pVisible()) return;
    // The background and the wait button act alike. The active tests matter: CloseAndWait turns
    // the background off, so a second tap on it while the page hides does nothing, and the wait
    // button is inactive along with CloudBG once the gift is shown.
    if ((clicked == m_ImgBG && m_ImgBG->ActiveSelf()) || (clicked == m_BtnWait && m_BtnWait->ActiveInHierarchy())) {
        // With the gift on show, a tap on the background takes it rather than putting the guest
        // off.
        if (m_RectSpecialAwardUI->ActiveSelf()) {
            CollectSpecialAward();
        } else {
            CloseAndWait();
        }
    } else if (clicked == m_BtnAccept) {
        Accept();
    } else if (clicked == m_BtnRefuse) {
        GuestVisitorMgr::instance().Refuse();
        AnimationHide();
    } else if (clicked == m_BtnGet_Special) {
        CollectSpecialAward();
    }
}

void UIPGuestVisitBuy::CloseAndWait() {
    // The manager is not called here, so closing the page this way neither refuses nor completes
    // the order.
    m_ImgBG->SetActive(false);
    PlayTween::Play(m_NowNPC->NodeRef(), "Show", false);
    AnimationHide();
}

void UIPGuestVisitBuy::Accept() {
    const GuestVisitorUnit* guest = Guest();
    // A late tap, after the guest has stopped waiting, must not take goods.
    if (!guest || GuestVisitorMgr::instance().pVisitorState() != VisitorState::Waiting) return;
    itemNeedList = {{guest->m_RequestItemId, guest->m_RequestItemCnt}};
    std::vector<ItemIDAndNumUnit> missing;
    // Filled by CanConsume and kept for OnSupplyComplete, which consumes these instead of the
    // whole order because diamonds pay for the rest.
    m_OwnerItems.clear();
    if (!ItemMgr::instance().CanConsume(itemNeedList, missing, m_OwnerItems)) {
        // Kept so that OnHide can close the question along with the page.
        m_PageConfirm = UIPConfirmDialog::ShowWithItemLack(missing, {this, &UIPGuestVisitBuy::OnSupplyComplete}, true);
        return;
    }
    ItemMgr::instance().Consume(itemNeedList);
    CompleteDeal();
}

void UIPGuestVisitBuy::OnSupplyComplete(const std::vector<ItemIDAndNumUnit>&, int diamondPrice) {
    // This test and the next stand before the payment, so stopping at either leaves diamonds and
    // goods untouched.
    if (std::cmp_less(PlayerMgr::instance().pDiamond(), diamondPrice)) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    // The stay may have run out while the question was open.
    if (!pVisible() || GuestVisitorMgr::instance().pVisitorState() != VisitorState::Waiting) return;
    PlayerMgr::instance().AddDiamond(-diamondPrice, true);
    ItemMgr::instance().Consume(m_OwnerItems);
    CompleteDeal();
}

// Both callers have taken the goods already. Coins, experience and gift are handed out before
// Deal, which may put another guest in the record.
void UIPGuestVisitBuy::CompleteDeal() {
    const GuestVisitorUnit* guest = Guest();
    if (!guest) return;
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(guest->m_RequestItemId);
    const int exp = (item ? item->m_Exp : 0) * guest->m_RequestItemCnt;
    ItemMgr& items = ItemMgr::instance();
    const bool gift = guest->m_SpecialItemId > 0;
    // The gift's panel takes the order's place at once, so then the coins and the experience come up over the guest,
    // beside it, rather than over its words.
    const auto from = [&](const Ref<Image>& award, Vec2 overGuest) {
        return gift ? FlyFrom::Icon(m_NowNPC->node().Position(), overGuest) : FlyFrom::Icon(award->node().Position());
    };
    // The two offsets lie 80 apart in height, so over the guest the coins and the experience do
    // not start from the same spot.
    items.AddItemAndPlayUIEffect(ItemId::Coin, guest->m_RequestTotalPrice, {.from = from(m_ImgAwardIcon, {-40, 330})});
    items.AddItemAndPlayUIEffect(ItemId::Exp, exp, {.from = from(m_ImgAward2Icon, {-40, 250})});

    if (gift) {
        SetSpcialAwardUI();
        // Credited here, with the deal, so that nothing is lost if the page goes unanswered; the panel shows it, and
        // it flies to the barn when it is taken.
        items.AddItem(specialAwardIdTmp, specialAwardCntTmp, /*ignoreCapacity=*/true);
        GuestVisitorMgr::instance().Deal(true);
    } else {
        // With no gift to show the page closes now; otherwise it stays open until
        // CollectSpecialAward.
        AnimationHide();
        GuestVisitorMgr::instance().Deal(false);
    }
    GameConfig::PlayGameSound(GameConfig::GuestVisitorHappySound());
}

void UIPGuestVisitBuy::CollectSpecialAward() {
    AnimationHide();
    GameConfig::PlayGameSound(GameConfig::GuestVisitorHappySound());
    // onlyEffect is set because CompleteDeal has already added the gift; this call just shows it
    // flying.
    ItemMgr::instance().AddItemAndPlayUIEffect(
        specialAwardIdTmp, specialAwardCntTmp,
        {.from = FlyFrom::Icon(m_ImgAwardIcon_Special->node().Position()), .ignoreCapacity = true, .onlyEffect = true});
    specialAwardIdTmp = specialAwardCntTmp = 0;
}

void UIPGuestVisitBuy::ShowTimeLeft() {
    if (!Guest()) return;
    const float left = GuestVisitorMgr::instance().pTimeLeft();
    // At zero or below the last text stays as it is.
    if (left > 0) m_Time->SetText(TimeText(left));
}

void UIPGuestVisitBuy::OnTick(float deltaTime) {
    if (!pVisible()) return;
    m_TickLeft -= deltaTime;
    if (m_TickLeft > 0) return;
    // Set to a full second rather than added to, so after a long frame the text is refreshed once,
    // with no catching up.
    m_TickLeft = 1;
    ShowTimeLeft();
}

void UIPGuestVisitBuy::OnShow() {
    // CloseAndWait switches it off, so it has to be turned on again for the next showing.
    m_ImgBG->SetActive(true);
    UIModalPage::OnShow();
    GameConfig::PlayGameSound(GameConfig::GetBuildingTipNPCPageShowSound());
    m_TickLeft = 0;
    ShowTimeLeft();
}

void UIPGuestVisitBuy::OnBeginAnimationHide() { UIModalPage::OnBeginAnimationHide(); }

void UIPGuestVisitBuy::OnHide() {
    // The question belongs to this page's order, so it must not stay open after the page has gone.
    if (m_PageConfirm && m_PageConfirm->pVisible()) m_PageConfirm->AnimationHide();
    m_PageConfirm = {};
    UIModalPage::OnHide();
}

}  // namespace tamwick
