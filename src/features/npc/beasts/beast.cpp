/*
 * Presents a beast's record on its building and turns the player's taps into dialogs, payments and
 * rewards. The record's state steers nearly everything: it picks the sign over the head, what a
 * selection opens and which rewards are due. Timer updates refresh the bar, the time and the
 * diamond price, and the finish swaps those tips for a new sign. State changes are reported to
 * BeastMgr and not made here. Bind has to come first, since without a record there is no sign and
 * a selection does nothing.
 */
#include "features/npc/beasts/beast.h"

#include "engine/base/time.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/beasts/beast_config.h"
#include "features/production/production_rules.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "fx/effects/fade_game_object.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/barn/barn_mgr.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/town_helpers.h"
#include "ui/events/listeners.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// World units below the beast's position at which the progress bar hangs.
constexpr float kProgressDrop = 0.1f;
// Keeps a sliver of the bar filled from the very start.
constexpr float kMinFill = 0.1f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseTime = 0.7f;
constexpr float kFadeTime = 2;
constexpr float kFlyStep = 0.3f;
constexpr float kRecheckDelay = 1;

bool IsRunning(EBeastState state) { return state == EBeastState::BEAST_FEEDING || state == EBeastState::BEAST_DRIVING; }
bool IsFinished(EBeastState state) {
    return state == EBeastState::BEAST_FEEDING_FINISH || state == EBeastState::BEAST_DRIVING_FINISH;
}

std::string TimeText(float seconds) {
    return TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage());
}

void OpenDialog(const Ref<Building>& beast, ECommonBigDialogType type) {
    const Ref<UIPCommonBigDialog> dialog = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
    dialog->m_Beast = beast;
    dialog->SetUI(type);
    dialog->AnimationShow();
}

}  // namespace

void Beast::Bind(const BeastPtr& beast) {
    m_BeastUnit = beast;
    ShowBeastHeadTip();
}

// World units above the building's position, chosen by beast id; an unbound beast gets the default
// of 3.2.
float Beast::HeadTipHeight() const {
    const int id = m_BeastUnit ? m_BeastUnit->m_BeastId : 0;
    if (id == 64001 || id == 64002) return 2.7f;
    return id == 64006 ? 3.4f : 3.2f;
}

// Lower than the head sign for each id: 2 against 2.7, 3.2 against 3.4, and 2.5 against 3.2 for
// the rest.
float Beast::SpeedUpTipHeight() const {
    const int id = m_BeastUnit ? m_BeastUnit->m_BeastId : 0;
    if (id == 64001 || id == 64002) return 2;
    return id == 64006 ? 3.2f : 2.5f;
}

// An empty name means no sign. While visiting, the icon tells whether the player can already pay
// for feeding or driving.
std::string_view Beast::HeadTipIcon() const {
    switch (m_BeastUnit ? m_BeastUnit->m_State : EBeastState::BEAST_NONE) {
        case EBeastState::BEAST_VISITING: return IsEnoughItemsToBeast() ? "dagou2" : "tip1";
        case EBeastState::BEAST_FEEDING: return "tip13";
        case EBeastState::BEAST_FEEDING_FINISH: return "BigHappy";
        case EBeastState::BEAST_DRIVING: return "tip14";
        case EBeastState::BEAST_DRIVING_FINISH: return "Fail";
        case EBeastState::BEAST_NONE: break;
    }
    return {};
}

void Beast::ShowBeastHeadTip() {
    // Removes the old sign and its pulse first, so repeated calls leave one sign.
    HideBeastHeadTip();
    const std::string_view icon = HeadTipIcon();
    if (icon.empty()) return;
    // A non-empty icon implies a bound record, so it can be read here.
    const EBeastState state = m_BeastUnit->m_State;
    m_BeastHeadTip = GameConfig::CreateCommonTip(m_Building->NodeRef(), GameConfig::GetSprite(icon),
                                                 {0, HeadTipHeight(), 0}, {this, &Beast::OnClickHeadTip}, 0, true,
                                                 IsFinished(state) ? GameConfig::TIP_ANIMATION_SHAKE : 0);
    CheckFirstShowHint();
    if (state == EBeastState::BEAST_VISITING) {
        const Ref<Node> tip = m_BeastHeadTip;
        const Vec3 size = tip->LocalScale();
        // Grows the sign from its own scale and back, 0.7 seconds each way: a scale of 2 swells to
        // 2.2. The loop is endless, so HideBeastHeadTip has to end it.
        m_HeadTipUIKillTweens += Tween::Timeline(tip)
                                     .Append(Tween::Scale(tip, size * kPulseScale, kPulseTime))
                                     .Append(Tween::Scale(tip, size, kPulseTime))
                                     .SetDelay(kPulseTime)
                                     .SetLoops(-1);
    }
}

void Beast::CheckFirstShowHint() {
    // Signs are rebuilt at each state change, so a guide check already running is left to go on.
    if (PlayerMgr::instance().m_IfFirstShowBeast && m_BeastHeadTip && !m_CorCheckGuide.Running()) {
        m_CorCheckGuide = Start(CorCheckBeastNCPGuide());
    }
}

void Beast::HideBeastHeadTip() {
    m_HeadTipUIKillTweens(false);
    DestroyAndForget(m_BeastHeadTip);
}

// True when the player holds every item of the order. Entries with an id of 0 or less are unused
// slots, and an order made up only of those counts as unpayable, not as free. With 3 and 1 in
// stock, a need of 3 and 2 fails on the second item.
bool Beast::CanPay(int orderId) const {
    const BeastOrderConfigUnit* order = BeastConfigMgr::GetOrderConfigUnit(orderId);
    if (!order) return false;
    bool any = false;
    for (const auto& [itemId, count] : order->m_NeedItem) {
        if (itemId <= 0) continue;
        any = true;
        if (std::cmp_less(ItemMgr::instance().GetItemCnt(itemId), count)) return false;
    }
    return any;
}

bool Beast::IsEnoughItemsToFeed() const { return m_BeastUnit && CanPay(m_BeastUnit->m_FeedOrderId); }
bool Beast::IsEnoughItemsToDrive() const { return m_BeastUnit && CanPay(m_BeastUnit->m_DriveOrderId); }
// Either order is enough, as the player picks one of the two.
bool Beast::IsEnoughItemsToBeast() const { return m_BeastUnit && (IsEnoughItemsToDrive() || IsEnoughItemsToFeed()); }

void Beast::OnItemNumChange() {
    // Each change restarts the wait: changes at 0, 0.4 and 0.9 seconds lead to one check at 1.9.
    // The delay id is static, so all beasts share that check, and it is tied to no single beast's
    // lifetime.
    if (m_CheckEnoughItemsDelayId != 0) GameConfig::StopDelayDo(m_CheckEnoughItemsDelayId);
    m_CheckEnoughItemsDelayId = GameConfig::DelayDo(kRecheckDelay, {Forever, RecheckHeadTips});
}

void Beast::RecheckHeadTips() {
    // This delay has run, so its id must not be stopped by the next item change.
    m_CheckEnoughItemsDelayId = 0;
    for (const Ref<Beast>& beast :
         BuildingMgr::instance().GetBuildingListByConfigType<Beast>(EBuildingConfigType::Beast)) {
        if (!beast || !beast->m_BeastUnit || !beast->m_BeastHeadTip) continue;
        // Only the visiting sign depends on stock; the other states keep their icon.
        if (beast->m_BeastUnit->m_State != EBeastState::BEAST_VISITING) continue;
        GameConfig::SetCommonTipIcon(beast->m_BeastHeadTip, beast->IsEnoughItemsToBeast() ? "dagou2" : "tip1");
    }
}

void Beast::OnClickHeadTip() {
    // While the guide runs and still awaits this tap, the tap goes to the guide and selects
    // nothing.
    if (GuideBeast::pBeginThisGuide && !GuideBeast::m_ClickBeastConfirm) {
        GuideBeast::OnClickBeast.Raise();
        return;
    }
    BuildingMgr::instance().pBuildingSelect(m_Building);
}

// A visiting beast offers the choice of feeding or driving, a busy one shows its bar and speed-up
// button, and a finished one opens the reward dialog.
void Beast::OnSelect() {
    if (!m_BeastUnit) return;
    const EBeastState state = m_BeastUnit->m_State;
    if (state == EBeastState::BEAST_VISITING) {
        OpenDialog(m_Building, ECommonBigDialogType::BeastFeedOrTame);
    } else if (IsRunning(state)) {
        ShowBeastProgressTip();
        ShowBeastSpeedUpTip();
    } else if (IsFinished(state)) {
        OpenDialog(m_Building, ECommonBigDialogType::FinishBeast);
    }
}

void Beast::OnDeselect() {
    HideBeastProgressTip();
    HideBeastSpeedUpTip();
}

void Beast::DoDestroy() {
    HideBeastHeadTip();
    HideBeastProgressTip();
    HideBeastSpeedUpTip();
    m_CorCheckGuide.Stop();
}

// Pins a tip to the building anew each frame, and ends by itself once the tip or the building is
// gone. That is why its callers keep no handle to stop it. A negative offset places the tip below
// the position.
Sequence Beast::CorFollow(Ref<Node> tip, float upOffset) {
    while (tip && m_Building) {
        GameConfig::PinTipOverWorldPos(tip, m_Building->node().Position() + Vec3(0, upOffset, 0));
        if (tip == m_SpeedUpUI) HudOverlays::HoldSpeedUpOnScreen(tip);
        co_await NextFrame{};
    }
}

void Beast::ShowBeastProgressTip() {
    // A tip already up is kept, so selecting the beast again does not stack a second one.
    if (!m_BeastUnit || !IsRunning(m_BeastUnit->m_State) || m_ProgressUI) return;
    const bool feeding = m_BeastUnit->m_State == EBeastState::BEAST_FEEDING;
    const std::string text = GameConfig::GetString(feeding ? "Beast.Feeding.Text" : "Beast.Driving.Text");
    m_ProgressUI = Hud().CreateProgress_Beast(m_Building->node().Position(), text, -kProgressDrop);
    Start(CorFollow(m_ProgressUI, -kProgressDrop));
}

void Beast::ShowBeastSpeedUpTip() {
    if (!m_BeastUnit || !IsRunning(m_BeastUnit->m_State) || m_SpeedUpUI) return;
    // Stored before the follower starts, because CorFollow compares its tip with m_SpeedUpUI to
    // decide whether to hold it on screen.
    m_SpeedUpUI = Hud().CreateSpeedUpUI(m_Building->node().Position(), SpeedUpTipHeight());
    EventClickListener::Get(m_SpeedUpUI->Child("BtnSpeedUp"))->onPointerClick = {this, &Beast::OnClickSpeedUp};
    Start(CorFollow(m_SpeedUpUI, SpeedUpTipHeight()));
}

void Beast::HideBeastSpeedUpTip() { DestroyAndForget(m_SpeedUpUI); }
void Beast::HideBeastProgressTip() { DestroyAndForget(m_ProgressUI); }

void Beast::OnTimerUpdate(float timeLeft, float totalTime) {
    const float left = std::max(timeLeft, 0.0f);
    // The price is worked out from whole seconds, rounded up, even with no tip open: 30.2 seconds
    // left are priced as 31.
    m_CurCalDiamondTime = Math::CeilToInt(left);
    m_CurSelect_Diamond = SpeedupConfigMgr::GetDiamondNumByTime(m_CurCalDiamondTime);
    const std::string text = TimeText(left);
    if (m_ProgressUI) {
        // With 30 of 120 seconds left the bar stands at 0.75; with 118 left, 0.017 is raised to
        // 0.1. A total of zero counts as done and avoids the division.
        const float done = totalTime > 0 ? (totalTime - left) / totalTime : 1;
        m_ProgressUI->Child("ImgMask")->Get<Image>()->SetFillAmount(std::max(done, kMinFill));
        m_ProgressUI->Child("RemainTime")->Get<Text>()->SetText(text);
    }
    if (m_SpeedUpUI) {
        m_SpeedUpUI->Child("TxtTime")->Get<Text>()->SetText(text);
        m_SpeedUpUI->Child("BtnSpeedUp/TxtDiamond")->Get<Text>()->SetText(std::to_string(m_CurSelect_Diamond));
    }
}

void Beast::OnFinish() {
    // The sign is chosen from the record's state, so that must already be the finished one when
    // this is called.
    ShowBeastHeadTip();
    HideBeastProgressTip();
    HideBeastSpeedUpTip();
    // A price question still open has lost its purpose. The member is emptied before the dialog is
    // hidden, so it no longer refers to a closing page.
    const Ref<UIPConfirmDialog> question = std::exchange(m_ConfirmPage_farm, nullptr);
    if (question && question->pVisible()) question->AnimationHide();
}

void Beast::OnClickSpeedUp() {
    // Later timer updates go on changing m_CurSelect_Diamond, so the price shown in the question
    // is kept apart.
    m_ConfirmDiamondNum = m_CurSelect_Diamond;
    // Short of diamonds the tap only closes the tip: no notice opens over the beast.
    if (Production::HasDiamonds(m_ConfirmDiamondNum)) {
        // The question is skipped if the player has turned it off or a guide is in progress; the
        // purchase then goes through at once.
        if (PlayerMgr::instance().pShowDiamondConfirm() && !GuideMgr::pWasBeginGuide) {
            m_ConfirmPage_farm = UIPConfirmDialog::ShowWithBuyOther(
                GameConfig::GetString("Beast.FinishNow.Title"), GameConfig::GetString("Beast.FinishNow.Tip"), "clock",
                ItemId::Diamond, m_ConfirmDiamondNum, GameConfig::GetString("UIPConfirmDialog.NowFinish.BtnText"),
                {this, &Beast::OnSpeedUpConfirm});
        } else {
            OnSpeedUpConfirm();
        }
    }
    HideBeastSpeedUpTip();
}

void Beast::OnSpeedUpConfirm() {
    m_ConfirmPage_farm = {};
    // The timer may have run out while the question was open; without this check diamonds would be
    // spent on a beast that is already done.
    if (!m_BeastUnit || !IsRunning(m_BeastUnit->m_State)) return;
    // The price fixed at the tap, though the timer may have lowered it since.
    if (!PlayerMgr::instance().AddDiamond(-m_ConfirmDiamondNum, true)) return;
    BeastMgr::instance().OnSpeedUp(m_BeastUnit);
}

bool Beast::AreRewardsDoubled() { return MiracleMgr::instance().IsActive(EffectId::DoubleBeast); }

// Works on a copy of the record's list, so doubling does not build up: 3 becomes 6 on every call,
// never 12. Outside the two finished states the list is empty, which makes GetAward stop.
std::vector<ItemIDAndNumUnit> Beast::RewardsToAdd() const {
    if (!m_BeastUnit) return {};
    const EBeastState state = m_BeastUnit->m_State;
    std::vector<ItemIDAndNumUnit> rewards = state == EBeastState::BEAST_FEEDING_FINISH ? m_BeastUnit->m_FeedRewardItems
                                            : state == EBeastState::BEAST_DRIVING_FINISH
                                                ? m_BeastUnit->m_DriveRewardItems
                                                : std::vector<ItemIDAndNumUnit>{};
    if (AreRewardsDoubled()) {
        for (ItemIDAndNumUnit& reward : rewards) reward.m_ItemNum *= 2;
    }
    return rewards;
}

void Beast::GetAward() {
    // The record and the rewards are held locally, as the building and its link to them are given
    // up before the end.
    const BeastPtr beast = m_BeastUnit;
    const std::vector<ItemIDAndNumUnit> rewards = RewardsToAdd();
    if (!beast || rewards.empty()) return;
    // The counts that will be added, after doubling, are what must fit.
    if (!ItemMgr::instance().CanAddItems(rewards)) {
        BarnMgr::instance().ShowBarnFull();
        return;
    }
    const Ref<UIPCommonBigDialog> dialog = UISystem::GetUIPage<UIPCommonBigDialog>();
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Skipped entries still use up their index, so each reward flies from its own icon in the
        // dialog, and the one at index 2 starts after 0.6 seconds. Without a dialog or icon, it
        // flies from the building.
        if (rewards[i].m_ItemId <= 0) continue;
        const Ref<Node> icon = dialog ? dialog->AwardIcon(static_cast<int>(i)) : nullptr;
        const FlyFrom from = icon ? FlyFrom::Icon(icon->Position()) : FlyFrom::World(m_Building->node().Position());
        ItemMgr::instance().AddItemAndPlayUIEffect(rewards[i].m_ItemId, rewards[i].m_ItemNum,
                                                   {.from = from, .delayShow = kFlyStep * static_cast<float>(i)});
    }

    // The building is deleted at once, so a copy of its model in the same place does the fading,
    // then destroys itself.
    if (const Ref<Node> model = m_Building->pBuildingGO()) {
        const Ref<Node> copy = model->Clone();
        copy->SetPosition(model->Position());
        copy->SetRotation(model->Rotation());
        copy->SetLocalScale(model->LocalScale());
        FadeGameObject::FadeOut(copy, kFadeTime, 0, RenderQueue::Transparent, false,
                                {copy, [copy] { copy->Destroy(); }});
    }
    BuildingMgr& town = BuildingMgr::instance();
    // From here on only locals are used, since deleting the building may end this component too.
    // BeastMgr hears of the collection last, when the building is off the town.
    town.DeleteBuilding(m_Building);
    town.pBuildingSelect(nullptr);
    BeastMgr::instance().OnGetReward(beast);
}

// Waits frame by frame until the game is idle and the beast is visiting or finished, then raises
// the hint. The flag belongs to the player, so the first beast to get there also ends the wait of
// the others.
Sequence Beast::CorCheckBeastNCPGuide() {
    PlayerMgr& player = PlayerMgr::instance();
    while (player.m_IfFirstShowBeast) {
        const EBeastState state = m_BeastUnit ? m_BeastUnit->m_State : EBeastState::BEAST_NONE;
        if ((state == EBeastState::BEAST_VISITING || IsFinished(state)) && GameConfig::IsGameIdle()) {
            // Cleared before the hint is raised, so nothing that the hint sets off can start a
            // second one.
            player.m_IfFirstShowBeast = false;
            GuideBeast::FirstShowHint.Raise(m_Building->NodeRef(), state == EBeastState::BEAST_VISITING);
            break;
        }
        co_await NextFrame{};
    }
}

}  // namespace tamwick
