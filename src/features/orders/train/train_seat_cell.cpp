/*
 * Runs one seat of a train, on the player's own page or on a visited one, with m_IsOtherData
 * choosing between them. A tap opens the page's load panel, whose button comes back through
 * OnClickSupplyBtn. Payment by goods, coupon or diamonds ends in LoadedByMe, and from there
 * SetSupplyOkState writes the state into the shared train, draws it and tells the page. An Init
 * method must run before a seat is used, and for a seat already loaded it goes through
 * SetSupplyOkState as well, but without experience or animation.
 */
#include "features/orders/train/train_seat_cell.h"

#include <cmath>
#include <numbers>

#include "engine/anim/clip_player.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/scene/settings.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page.h"
#include "features/orders/train/train_page_other.h"
#include "features/progression/tech/tech_rules.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "guide_state/feature_guides.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/sprites.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// However much a seat needs, no more than this many icons drop into the crate, which keeps the
// animation short.
constexpr int kMostFallingCopies = 10;
// Seconds that one icon falls, and seconds between the starts of two.
constexpr float kFallTime = 0.8f, kFallGap = 0.2f;

void SetSprite(const Ref<Node>& node, std::string_view sprite) {
    if (const auto image = node->Get<Image>()) image->SetSprite(GameConfig::GetSprite(sprite));
}

void SetIcon(const Ref<Node>& node, int itemId) {
    // The image may sit on the node itself or on a child, which is why both are tried.
    const Ref<Image> image = node->Get<Image>() ? node->Get<Image>() : node->GetInChildren<Image>(Search::WithInactive);
    if (image) image->SetSprite(ItemConfigMgr::GetIcon(itemId));
}

uint32_t Held(int itemId) { return ItemMgr::instance().GetItemCnt(itemId); }

}  // namespace

TAMWICK_COMPONENT(UITrainSeatCell);

void UITrainSeatCell::OnComponentInit() { Bind(); }

void UITrainSeatCell::OnDestroy() {
    // The tweens work on nodes of this seat, so they are stopped before it goes.
    for (const Tween& tween : m_KillTweens) tween.Kill();
    UIComponent::OnDestroy();
}

void UITrainSeatCell::Bind() {
    m_ImgNeed = Child("ImgNeed");
    m_ImgItemIcon = Child("ImgNeed/ImgItem");
    m_TxtItemNum = Child("ImgNeed/TxtNum");
    m_ImgFront = Child("ImgNeed/ImgFront");
    m_ImgCover = Child("ImgNeed/ImgCover");
    m_ImgHelpFlag = Child("ImgNeed/ImgHelpFlag");
    m_ImgItemHelperIcon = Child("ImgNeed/ImgItemHelperIcon");
    m_ImgThankTip = Child("ImgNeed/ImgItemHelperIcon/ImgThank");
    m_ImgTick = Child("ImgNeed/ImgTick");
    m_ImgAward = Child("ImgAward");
    m_ImgAwardItem = Child("ImgAward/ImgFront/ImgItem");
    m_PuppetWheel = Child("ImgWheel");
    Clickable(m_ImgNeed, &UITrainSeatCell::OnClickNeed);
}

void UITrainSeatCell::SetCrateSprites(bool asksHelp) {
    SetSprite(m_ImgFront, asksHelp ? "train04" : "train03");
    SetSprite(m_ImgNeed, asksHelp ? "train06" : "train05");
}

// A loading seat has its wheel at a negative x scale, an award seat at a positive one. The sign is
// checked before it is turned, so calling this twice with the same value changes nothing.
void UITrainSeatCell::FaceWheel(bool loading) {
    Vec3 scale = m_PuppetWheel->LocalScale();
    if ((loading && scale.x > 0) || (!loading && scale.x < 0)) scale.x = -scale.x;
    m_PuppetWheel->SetLocalScale(scale);
}

// Own seats

void UITrainSeatCell::InitWithData(int sceneIdx, TrainPtr trainUnit, int seatIdx) {
    m_IsOtherData = false;
    m_Train = std::move(trainUnit);
    m_SceneIdx = sceneIdx;
    m_SeatIdx = seatIdx;
    // Written into the train as well, because UIPTrainOther::OnSelectSeat reads the line from the
    // train it is given.
    m_Train->m_SceneIdx = sceneIdx;
    if (m_Train->m_State == TrainMgr::AWARD) return ShowAward();

    // ShowAward may have switched the whole node off for an earlier train.
    node().SetActive(true);
    m_ImgNeed->SetActive(true);
    m_ImgAward->SetActive(false);
    const TrainSeatUnit& seat = pTrainSeatUnit();
    SetCrateSprites(seat.m_IsSendHelp);
    FaceWheel(true);
    // State 0 is a seat still to be loaded. LoadedByMe writes 1 for a load by the owner and 2 for
    // one by a visitor, and both count as loaded here.
    if (seat.m_NeedState == 0) {
        m_ImgItemHelperIcon->SetActive(false);
        m_ImgTick->SetActive(false);
        m_ImgItemIcon->SetActive(true);
        m_TxtItemNum->SetActive(true);
        m_ImgCover->SetActive(false);
        SetIcon(m_ImgItemIcon, seat.m_NeedId);
        RefreshNumNeedUI();
        seat.m_IsSendHelp ? ShowHelpFlag() : HideHelpFlag();
        return;
    }
    // With fromInit true the loaded look is restored without paying experience again.
    SetSupplyOkState(seat.m_NeedState, true);
    m_ImgItemHelperIcon->SetActive(seat.m_ItemHelperPlayerId != 0);
    if (seat.m_ItemHelperPlayerId != 0) {
        m_ImgItemHelperIcon->Get<Image>()->SetSprite(GameConfig::GetPlayerHeadIconSprite(seat.m_ItemHelperHeadIcon));
        // The mark asking for thanks stays on the helper's picture until TryThankItemHelper has
        // run for this seat.
        m_ImgThankTip->SetActive(!seat.m_IsThankItemHelper);
    }
}

// A friend's seats

void UITrainSeatCell::InitWithOtherPlayerData(int sceneIdx, TrainPtr trainUnit, int seatIdx, uint32_t otherPlayerId) {
    m_IsOtherData = true;
    m_OtherPlayerId = otherPlayerId;
    m_Train = std::move(trainUnit);
    m_SceneIdx = sceneIdx;
    m_SeatIdx = seatIdx;
    m_Train->m_SceneIdx = sceneIdx;

    m_ImgNeed->SetActive(true);
    m_ImgAward->SetActive(false);
    m_ImgItemHelperIcon->SetActive(false);
    const TrainSeatUnit& seat = pTrainSeatUnit();
    SetCrateSprites(seat.m_IsSendHelp);
    FaceWheel(true);
    // A seat already loaded needs just its closed crate, so the parts for need and help are
    // skipped.
    if (seat.m_NeedState != 0) return SetSupplyOkState(seat.m_NeedState, true);

    m_ImgTick->SetActive(false);
    m_ImgItemIcon->SetActive(true);
    m_TxtItemNum->SetActive(true);
    m_ImgCover->SetActive(false);
    SetIcon(m_ImgItemIcon, seat.m_NeedId);
    if (seat.m_IsSendHelp) {
        ShowHelpFlag();
    } else {
        HideHelpFlag();
        // Without a call for help a tap does not open the load panel, so the icon offers its item
        // information instead.
        UIItemInfo::Init(m_ImgItemIcon, ItemConfigMgr::GetItemConfigUnit(seat.m_NeedId), 0, 15);
    }
    RefreshNumNeedUI();
}

void UITrainSeatCell::RefreshNumNeedUI() {
    if (!m_Train || m_SeatIdx >= std::ssize(m_Train->m_SeatList)) return;
    const TrainSeatUnit& seat = pTrainSeatUnit();
    const auto text = m_TxtItemNum->GetInChildren<Text>(Search::WithInactive);
    if (!text) return;
    text->SetText(fmt::format("x{}", seat.m_NeedNum));
    // A negative need is taken as 0; cast directly, -1 would become 4294967295 and the text would
    // show the goods as lacking.
    const bool enough = Held(seat.m_NeedId) >= uint32_t(std::max(0, seat.m_NeedNum));
    text->SetColor(enough ? GameConfig::TXT_NUM_COLOR_ENOUGH : GameConfig::TXT_NUM_COLOR_NOT_ENOUGH);
}

// The flag is set to -14 first and then bounces up to 15.7, so each showing starts from the same
// place, even if an earlier one was cut off.
void UITrainSeatCell::ShowHelpFlag() {
    m_ImgHelpFlag->SetActive(true);
    RectTransform& rect = m_ImgHelpFlag->Rect();
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, -14});
    m_KillTweens.push_back(Tween::AnchoredMove(m_ImgHelpFlag, Axis::Y, 15.7f, 0.6f).SetEase(Ease::OutBounce));
}

void UITrainSeatCell::HideHelpFlag() { m_ImgHelpFlag->SetActive(false); }

void UITrainSeatCell::ShowAward() {
    m_ImgNeed->SetActive(false);
    const TrainSeatUnit& seat = pTrainSeatUnit();
    // Three cases: a seat without an award shows an empty award crate, a loaded one shows its
    // award, and one that has an award but was not loaded disappears from the train.
    if (seat.m_AwardId < 1) {
        m_ImgAward->SetActive(true);
        m_ImgAwardItem->SetActive(false);
    } else if (seat.m_NeedState != 0) {
        m_ImgAward->SetActive(true);
        m_ImgAwardItem->SetActive(true);
        SetIcon(m_ImgAwardItem, seat.m_AwardId);
    } else {
        node().SetActive(false);
    }
    FaceWheel(false);
}

// Taps

void UITrainSeatCell::OnClickNeed() {
    if (Input::TouchCount() > 1 || !m_Train) return;
    const TrainSeatUnit& seat = pTrainSeatUnit();
    if (m_IsOtherData) {
        if (seat.m_NeedState == 0 && seat.m_IsSendHelp) OnSelectNeedPanel();
        return;
    }
    if (seat.m_NeedState == 0) {
        OnSelectNeedPanel();
    } else if (m_ImgCover->ActiveSelf()) {
        // The hop is measured from the lid's resting height, not from where it is now, so quick
        // repeated taps cannot carry it away.
        const float y = m_CoverPosYTo;
        m_KillTweens.push_back(
            Tween::Timeline(m_ImgCover)
                .Append(Tween::AnchoredMove(m_ImgCover, Axis::Y, y + 15, 0.3f).SetEase(Ease::OutSine))
                .Append(Tween::AnchoredMove(m_ImgCover, Axis::Y, y, 0.3f).SetEase(Ease::InSine)));
        // The swing takes 0.532 seconds and runs beside the hop of 0.6, ending upright before the
        // lid lands.
        m_KillTweens.push_back(Tween::Timeline(m_ImgCover)
                                   .Append(Tween::LocalRotate(m_ImgCover, {0, 0, -5}, 0.133f))
                                   .Append(Tween::LocalRotate(m_ImgCover, {0, 0, 5}, 0.266f))
                                   .Append(Tween::LocalRotate(m_ImgCover, {0, 0, 0}, 0.133f)));
    }
    // This comes before the check below, since it sets the thanked mark at once: the tap that
    // thanks the last helper can also start the train.
    TryThankItemHelper(false);
    // A full train whose helper waited for thanks leaves once they are given.
    const bool waitsForThanks = std::ranges::any_of(m_Train->m_SeatList, [](const TrainSeatUnit& other) {
        return other.m_ItemHelperPlayerId != 0 && !other.m_IsThankItemHelper;
    });
    if (TrainMgr::instance().IsAllLoadOver(m_SceneIdx) && !waitsForThanks) {
        if (const auto page = UISystem::GetVisibleUIPage<UIPTrain>()) page->StartOut(m_SceneIdx);
    }
}

// Both pages get the same two calls in the same order, first which seat was chosen and then its
// need with the stock. The guide's mark is set for the player's own train alone.
void UITrainSeatCell::OnSelectNeedPanel() {
    const TrainSeatUnit& seat = pTrainSeatUnit();
    const int held = static_cast<int>(Held(seat.m_NeedId));
    if (m_IsOtherData) {
        if (const auto page = UISystem::GetUIPage<UIPTrainOther>()) {
            page->OnSelectOneSeat(m_SceneIdx, m_SeatIdx);
            page->OnSelectSeat(m_Train, this, seat.m_NeedId, seat.m_NeedNum, held);
        }
        return;
    }
    if (const auto page = UISystem::GetUIPage<UIPTrain>()) {
        page->OnSelectOneSeat(m_SceneIdx, m_SeatIdx);
        page->OnSelectSeat(m_Train, this, seat.m_NeedId, seat.m_NeedNum, held);
    }
    GuideTrainCenterMgr::m_ClickConfirm = true;
}

// Loading

void UITrainSeatCell::OnClickSupplyBtn(bool useCoupon) {
    if (!m_Train) return;
    const TrainSeatUnit& seat = pTrainSeatUnit();
    // A friend's help, or a second tap, may have loaded it meanwhile: nothing is paid twice.
    if (seat.m_NeedState != 0 || (!m_IsOtherData && m_Train->m_State != TrainMgr::READY)) return;
    const ItemIDAndNumUnit need{seat.m_NeedId, seat.m_NeedNum};
    // Kept for PlayLoadAnimation, which drops this many icons, also when the load is finished
    // later through the dialog.
    m_NeedNum = need.m_ItemNum;
    if (useCoupon) {
        // One coupon loads the seat whatever the number needed.
        if (Held(ItemId::Coupon) == 0) return;
        ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Coupon, -1);
    } else {
        std::vector<ItemIDAndNumUnit> missing, owned;
        if (!ItemMgr::instance().CanConsume({&need, 1}, missing, owned)) {
            // The part of the need that the player does have is remembered here, and
            // OnSupplyComplete takes it along with the diamonds.
            m_OwnerItems = owned;
            m_LackDialog =
                UIPConfirmDialog::ShowWithItemLack(missing, {this, &UITrainSeatCell::OnSupplyComplete}, true);
            return;
        }
        ItemMgr::instance().Consume({&need, 1});
    }
    LoadedByMe();
}

// The dialog can stay open for a while, so the seat, the diamonds and the connection are checked
// again. All checks stand before the first deduction, so a refusal costs nothing.
void UITrainSeatCell::OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& /*missing*/, int price) {
    if (!m_Train || pTrainSeatUnit().m_NeedState != 0) return;
    if (PlayerMgr::instance().pDiamond() < uint32_t(std::max(0, price))) return UIPLackOfCurrency::ShowWithDiamond();
    if (m_IsOtherData && m_OtherPlayerId != 0 && !GameConfig::CheckIfOnline()) return;
    PlayerMgr::instance().AddDiamond(-price, true);
    ItemMgr::instance().Consume(m_OwnerItems);
    LoadedByMe();
}

// The common end of the ways to pay, reached after the price has been taken.
void UITrainSeatCell::LoadedByMe() {
    if (!m_IsOtherData) {
        // The state is written before the upload begins, so the save that goes up already has the
        // loaded seat.
        SetSupplyOkState(1, false);
        NetCodeMgr::instance().BeginUploadGameData();
        return;
    }
    // Must be set before SetSupplyOkState, which compares this id with the player's own to choose
    // the picture for the crate.
    pTrainSeatUnit().m_ItemHelperPlayerId = PlayerMgr::instance().pPlayerId;
    // Id 0 has no save to send the load to, so the thank mail is made here instead.
    if (m_OtherPlayerId != 0) {
        NetCodeMgr::instance().BeginUploadTrainItemToHelp(m_OtherPlayerId, m_Train->m_SerialId, m_SceneIdx);
    } else {
        ThankMailMgr::instance().OnRecvSysFriendThankMail(ThankMailMgr::kSysFriendMailType);
    }
    SetSupplyOkState(2, false);
}

// Once the seat is loaded, by whatever means, the question of buying its goods is void.
void UITrainSeatCell::CloseLackDialog() {
    // Emptied before the dialog hides, so a second call finds nothing to close.
    const Ref<UIPageCore> dialog = std::exchange(m_LackDialog, {});
    if (dialog && dialog->pVisible()) dialog->AnimationHide();
}

// Every change to loaded passes through here. It writes the state first, then the look, and tells
// the page last, so the page finds the seat already up to date.
void UITrainSeatCell::SetSupplyOkState(int state, bool fromInit) {
    CloseLackDialog();
    TrainSeatUnit& seat = pTrainSeatUnit();
    seat.m_NeedState = state;
    m_ImgItemIcon->SetActive(false);
    m_TxtItemNum->SetActive(false);
    m_ImgCover->SetActive(true);
    HideHelpFlag();
    if (m_IsOtherData) {
        m_ImgTick->SetActive(false);
        m_ImgThankTip->SetActive(false);
        m_ImgItemHelperIcon->SetActive(true);
        int head = seat.m_ItemHelperHeadIcon;
        // The visitor's own load gets their current picture, which is stored in the seat too.
        // Without a helper, or with the friend as helper, the tick takes the picture's place while
        // the visit menu is open. Any other helper keeps the stored picture.
        if (seat.m_ItemHelperPlayerId != 0 && seat.m_ItemHelperPlayerId == PlayerMgr::instance().pPlayerId) {
            head = seat.m_ItemHelperHeadIcon = PlayerMgr::instance().pHeadIconRes;
        } else if ((seat.m_ItemHelperPlayerId == 0 || seat.m_ItemHelperPlayerId == m_OtherPlayerId) &&
                   UISystem::GetVisibleUIPage<UIPVisitOtherMenu>()) {
            // The friend loaded it himself.
            m_ImgTick->SetActive(true);
            m_ImgItemHelperIcon->SetActive(false);
        }
        m_ImgItemHelperIcon->Get<Image>()->SetSprite(GameConfig::GetPlayerHeadIconSprite(head));
    } else {
        // On the player's own train the tick means loaded without help; a helped seat shows the
        // helper's picture, set by InitWithData.
        m_ImgTick->SetActive(seat.m_ItemHelperPlayerId == 0);
    }
    // The split that keeps experience from being paid each time a page sets up a loaded seat. On
    // set-up the lid goes straight to its closed height.
    if (!fromInit) {
        PayExperience();
        PlayLoadAnimation();
    } else {
        m_ImgCover->Rect().SetAnchoredPosition({m_ImgCover->Rect().AnchoredPosition().x, m_CoverPosYTo});
    }
    TellPage(fromInit);
}

void UITrainSeatCell::PayExperience() {
    const TrainSeatUnit& seat = pTrainSeatUnit();
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(seat.m_NeedId);
    // The number needed times the item's value for trains: 5 pieces at 3 give 15. An unknown item
    // gives 0, and then the bonus below is left out too.
    const int exp = item ? seat.m_NeedNum * item->m_ExpTrain : 0;
    if (exp <= 0) return;
    const FlyFrom from = FlyFrom::Icon(m_ImgTick->Position());
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Exp, exp, {.from = from});
    // The line's technology adds its share, by the loader's own technology when visiting.
    const int bonus = TechRules::GetTrainSeatExtraExp(m_SceneIdx, seat.m_NeedNum, seat.m_NeedId);
    if (bonus > 0) {
        ItemMgr::instance().AddItemAndPlayUIEffect(
            ItemId::Exp, bonus, {.from = from, .ignoreCapacity = true, .delayShow = 0.4f, .exAward = true});
    }
}

// Drops copies of the item into the crate and closes the lid when the last has landed.
void UITrainSeatCell::PlayLoadAnimation() {
    const int n = m_NeedNum;
    const int k = std::min(n, kMostFallingCopies);
    // The last icon starts after k - 1 gaps and then falls for its full time. Four icons land
    // after 3 * 0.2 + 0.8 = 1.4 seconds; 25 needed are cut to 10 and land after 2.6. With nothing
    // to drop, the lid closes at once.
    const float landing = k > 0 ? (k - 1) * kFallGap + kFallTime : 0;
    const Vec2 from = Child("ImgNeed/DropPosFrom")->Rect().AnchoredPosition();
    const Vec2 to = Child("ImgNeed/DropPosTo")->Rect().AnchoredPosition();
    for (int i = 0; i < k; ++i) {
        const Ref<Node> copy = m_ImgItemIcon->Clone(m_ImgNeed);
        copy->SetAsFirstSibling();
        // Each copy stays hidden until its own delay in CorFall is over.
        copy->SetActive(false);
        copy->SetLocalScale(Vec3(1.3f));
        // Several icons fall in turn 10 to the right and 10 to the left; a single one falls down
        // the middle.
        const Vec2 side = n == 1 ? Vec2(0) : Vec2(i % 2 == 0 ? 10 : -10, 0);
        Start(CorFall(copy, i * kFallGap, from + side, to + side, i % 2 == 0, i == k - 1));
    }

    // The tick is made invisible at once and appears with the landing, not before the goods are
    // in.
    if (const auto tick = m_ImgTick->GetInChildren<Image>(Search::WithInactive)) {
        tick->SetAlpha(0);
        CanvasTween::Fade(tick, 1, 0.1f).SetDelay(landing);
    }
    RectTransform& lid = m_ImgCover->Rect();
    lid.SetAnchoredPosition({lid.AnchoredPosition().x, m_CoverPosYFrom});
    // Clears any tilt left by an earlier swing, so the closing starts straight.
    m_ImgCover->SetLocalRotation(Quat(Vec3(0)));
    if (const auto image = m_ImgCover->Get<Image>()) {
        image->SetAlpha(0);
        // The very short fade works as a switch that makes the lid visible when it starts to drop.
        m_KillTweens.push_back(CanvasTween::Fade(image, 1, 0.01f).SetDelay(landing));
    }
    // The lid takes 0.21 seconds to come down and then swings; the inserted hop of 10 up and back
    // starts at that same moment, so both run together.
    m_KillTweens.push_back(Tween::Timeline(m_ImgCover)
                               .SetDelay(landing)
                               .Append(Tween::AnchoredMove(m_ImgCover, Axis::Y, m_CoverPosYTo, 0.21f))
                               .Append(Tween::LocalRotate(m_ImgCover, {0, 0, -5}, 0.133f))
                               .Append(Tween::LocalRotate(m_ImgCover, {0, 0, 5}, 0.266f))
                               .Append(Tween::LocalRotate(m_ImgCover, {0, 0, 0}, 0.133f))
                               .Insert(0.21f, Tween::AnchoredMove(m_ImgCover, Axis::Y, m_CoverPosYTo + 10, 0.3f)
                                                  .SetEase(Ease::OutSine)
                                                  .SetLoops(2, Loop::BackAndForth)));
}

// An accelerating fall from the top of the crate into it.
Sequence UITrainSeatCell::CorFall(Ref<Node> copy, float delay, Vec2 from, Vec2 to, bool pulse, bool last) {
    co_await Seconds{delay};
    GameConfig::PlayGameSound(GameConfig::GetFallItemSound());
    copy->SetActive(true);
    for (float elapsed = 0; elapsed < kFallTime; elapsed += Time::Delta()) {
        const float u = elapsed / kFallTime;
        // The curve starts at 0 and ends at 1, with about 0.29 of the way done at half time, so
        // the icon falls faster and faster.
        const float eased = std::sin(1.5f * std::numbers::pi_v<float> + u * 0.5f * std::numbers::pi_v<float>) + 1;
        copy->Rect().SetAnchoredPosition(Math::LerpUnclamped(from, to, eased));
        co_await NextFrame{};
    }
    copy->Rect().SetAnchoredPosition(to);
    // Every second icon makes the crate swell for a moment, starting with the first.
    if (pulse) {
        m_KillTweens.push_back(Tween::Scale(m_ImgNeed, Vec3(1.1f, 1.1f, 1), 0.2f).SetLoops(2, Loop::BackAndForth));
    }
    if (last) GameConfig::PlayGameSound(GameConfig::GetAdvManLoadCompleteSound());
    // The icon rests in the crate a little before it is removed.
    co_await Seconds{0.3f};
    copy->Destroy();
}

void UITrainSeatCell::TellPage(bool fromInit) {
    if (m_IsOtherData) {
        if (const auto page = UISystem::GetUIPage<UIPTrainOther>()) page->OnSupplyOneSeat(m_SceneIdx, m_SeatIdx);
        VisitMgr::instance().OnVisitedHelpGiven();
        return;
    }
    // The page hears of both set-up and fresh loads, but the manager is told just of fresh ones;
    // otherwise showing the page would count old loads again.
    if (const auto page = UISystem::GetUIPage<UIPTrain>()) page->OnSupplyOneSeat(m_SceneIdx, m_SeatIdx, fromInit);
    if (!fromInit) TrainMgr::instance().OnTrainLoaded(m_SceneIdx, m_SeatIdx);
}

// Help

int UITrainSeatCell::OnClickAskBtn() {
    TrainSeatUnit& seat = pTrainSeatUnit();
    if (seat.m_IsSendHelp) return 2;
    if (m_Train->HasSendItemHelp()) return 1;
    ShowHelpFlag();
    // Set before the upload, so that the saved game carries the call for help.
    seat.m_IsSendHelp = true;
    SetCrateSprites(true);
    NetCodeMgr::instance().BeginUploadGameData();
    if (const auto page = UISystem::GetUIPage<UIPTrain>()) page->OnSendItemHelp(m_SceneIdx, m_SeatIdx);
    TrainMgr::instance().OnTrainAskHelp(m_SceneIdx, m_SeatIdx);
    return 0;
}

// Thanks a helper once per seat, and just while the train is still loading. With fromStartOut a
// seat already thanked stays silent, whereas a tap on it shows a tip saying so.
void UITrainSeatCell::TryThankItemHelper(bool fromStartOut) {
    if (m_IsOtherData || !m_Train || m_Train->m_State != TrainMgr::READY) return;
    TrainSeatUnit& seat = pTrainSeatUnit();
    if (seat.m_ItemHelperPlayerId == 0) return;
    // A friend's thanks name their village.
    const FriendRow helper = FriendMgr::instance().GetFriendUnit(seat.m_ItemHelperPlayerId);
    // helper may be empty when the id is not among the friends; the general text without a village
    // name is used then.
    if (seat.m_IsThankItemHelper) {
        if (fromStartOut) return;
        const std::string tip = helper ? GameConfig::GetString("Common.T52") + helper->GetVillageName()
                                       : GameConfig::GetString("Common.T54");
        Hud().CreateTipsTextUI(m_ImgNeed->Position(), tip, 0, 0);
        return;
    }
    NetCodeMgr::instance().BeginUploadTrainThankItemHelper(seat.m_ItemHelperPlayerId, m_SceneIdx, m_SeatIdx);
    Hud().CreateTipsTextUI(
        m_ImgNeed->Position(),
        helper ? GameConfig::GetString("Common.T51") + helper->GetVillageName() : GameConfig::GetString("Common.T53"),
        0, 0);
    // From now on a further tap ends in the branch above, so no second thanks are uploaded.
    seat.m_IsThankItemHelper = true;
    m_ImgThankTip->SetActive(false);
}

// The rolling runs as a loop on track 1. The speed is set again because StopPuppetWheel leaves it
// at 0.
void UITrainSeatCell::ShowPuppetWheel() {
    if (const auto wheel = m_PuppetWheel->Get<ClipPlayer>()) {
        wheel->SetSpeed(1);
        wheel->SetAnimation(1, "animation", true);
    }
}

// Undoes ShowPuppetWheel: the speed goes to 0 and track 1 is emptied. A wheel without a clip
// player is passed over in both.
void UITrainSeatCell::StopPuppetWheel() {
    if (const auto wheel = m_PuppetWheel->Get<ClipPlayer>()) {
        wheel->SetSpeed(0);
        wheel->SetEmptyAnimation(1, 1);
    }
}

}  // namespace tamwick
