/*
 * Shows the seven days of awards, animates today's tick and has the award paid when the page
 * hides. OnCreateChild fills the cells from SignInMgr's count and award list, with today's cell
 * still in its unclaimed state. OnShow then plays today's change and starts CorFillTick, which
 * later enables the button. A tap on it and AutoClaim both end in ClosePage, and the payment hangs
 * on OnHide, so both ways pay alike.
 */
#include "features/signin/sign_in_page.h"

#include "engine/tween/tween.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/progression/achievements/achievement_tip.h"
#include "features/signin/sign_in_mgr.h"
#include "foundation/game_helpers.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kTickDelay = 2.5f;
constexpr float kTickTime = 0.7f;
// The heaps of coins, "gold1" and on.
constexpr int kLargestHeap = 6;

// Coins on day 3 show "gold3" and on day 7 "gold6", the largest heap. Chest days are answered
// first because a chest may have left the list empty, and front() needs an entry.
std::string PictureOf(const DailyAwardUnit& award, int day) {
    if (award.m_IsChestItems) return "haoyou4";
    const int itemId = award.m_AwardsList.front().m_ItemId;
    if (itemId == ItemId::Coin) return fmt::format("gold{}", std::min(day, kLargestHeap));
    return fmt::format("icon_item_{}", itemId);
}

void SetTick(const Ref<Node>& cell, std::string_view sprite, float scale) {
    const Ref<Node> tick = cell->Child("ImgGet");
    tick->Get<Image>()->SetSprite(GameConfig::GetSprite(sprite));
    tick->SetLocalScale({scale, scale, 1});
}

// Looks at the first achievement that follows the login days and tips it only if its award can be
// collected now.
void AnnounceLoginAchievement() {
    for (const AchievementConfigUnit* row : AchievementConfigMgr::GetAllShowableAchievementConfigUnit()) {
        if (GameConfig::GetRecordsType(row->m_Id) != ERecordsType::LoginContinueDayCount) continue;
        const AchievementBase& achievement = *AchievementMgr::instance().GetAchievement(row->m_Id);
        if (achievement.CanCollectAward()) UIPAchiCollectableTip::ShowWithData(achievement);
        return;
    }
}

}  // namespace

Ref<Node> UIPSignIn::Day(int day) const { return Child(fmt::format("ImageBG/ObjArray/Img_Day{}", day)); }

void UIPSignIn::OnCreateChild() {
    // From the seventh day on, the last cell is today's: a count of 9 gives 7, with days 1 to 6
    // ticked.
    m_GetAwardDay = std::min(SignInMgr::instance().m_LoginContDays, SignInMgr::DAY_COUNT);
    m_BtnOk = Clickable("ImageBG/BtnOK", &UIPSignIn::OnOk);
    for (int day = 1; day <= SignInMgr::DAY_COUNT; ++day) FillDay(day);
}

void UIPSignIn::FillDay(int day) const {
    const Ref<Node> cell = Day(day);
    // Today does not count as claimed yet; its cell starts grey so that OnShow can animate the
    // change.
    const bool claimed = day < m_GetAwardDay;
    if (claimed) SetTick(cell, "dagou", 0.9f);
    cell->Child("ImgGet")->Get<Image>()->SetFillAmount(claimed ? 1 : 0);
    cell->Child("ImgGrey")->SetActive(!claimed);
    cell->Child("ImgFlower")->SetActive(claimed);
    Tools::SetGrey(cell->Child("IconAward"), !claimed);

    const std::vector<DailyAwardUnit>& awards = SignInMgr::instance().pDailyAwardsList();
    // Needed before the lookup below, where an empty list would make the index wrap around. With
    // five entries, cells 6 and 7 show the fifth.
    if (awards.empty()) return;
    const DailyAwardUnit& award = awards[std::min<size_t>(day, awards.size()) - 1];
    cell->Child("IconAward")->Get<Image>()->SetSprite(GameConfig::GetSprite(PictureOf(award, day)));
    cell->Child("TexNum")->Get<Text>()->SetText(
        award.m_IsChestItems ? "" : std::to_string(award.m_AwardsList.front().m_ItemNum));
}

void UIPSignIn::OnShow() {
    const Ref<Node> today = Day(m_GetAwardDay);
    PlayTween::Play(today->Child("ImgGrey"), "HideGrey");
    const Ref<Node> flower = today->Child("ImgFlower");
    // Shrunk to nothing before it is switched on, so the flower does not appear at full size ahead
    // of its tween.
    flower->SetLocalScale(0);
    flower->SetActive(true);
    PlayTween::Play(flower, "ShowFlower");
    Tools::SetGrey(today->Child("IconAward"), false);
    // Sets today's larger tick, which stays unseen because FillDay left its fill at 0. CorFillTick
    // fills it.
    SetTick(today, "dagou2", 1.3f);

    // The button takes no tap until today's tick begins to fill, so it is not there until then either: a grey button
    // that turns green by itself reads as broken.
    Tools::SetButtonEnabled(m_BtnOk, false);
    m_BtnOk->SetActive(false);
    UIModalPage::OnShow();
    Start(CorFillTick());
}

// Enabling the button here is also what CorAutoClaim waits for. The button is ready when the tick
// starts to fill, not 0.7 seconds later when it is full.
Sequence UIPSignIn::CorFillTick() {
    co_await Seconds{kTickDelay};
    m_BtnOk->SetActive(true);
    Tools::SetButtonEnabled(m_BtnOk, true);
    UIPMainGameMenu::SetScaleAndGlassAnimBtn(m_BtnOk, true);

    const Ref<Image> tick = Day(m_GetAwardDay)->Child("ImgGet")->Get<Image>();
    tick->node().Child("ImgGlass")->SetActive(true);
    Tween::Value(tick, 0.0f, 1, kTickTime, [tick](float amount) { tick->SetFillAmount(amount); }).SetEase(Ease::Linear);
}

void UIPSignIn::OnOk() {
    // Ignores a tap while the page is closing or before the button has been enabled.
    if (!pVisible() || !Tools::IsButtonEnabled(m_BtnOk)) return;
    ClosePage();
    PlayerMgr::instance().m_IfFirstShowBeast = true;
}

void UIPSignIn::OnHide() {
    // Paid while SignInMgr still holds the count of the day shown. The count for a new day is set
    // by the callback that AutoClaim connects to the end of the hide animation.
    SignInMgr::instance().GrantShownAward();
    UIModalPage::OnHide();
    AnnounceLoginAchievement();
}

void UIPSignIn::AutoClaim(Action onComplete) {
    // Connected before the close begins, so that the end of the animation cannot be missed.
    pOnAnimationHideFinish.Connect(std::move(onComplete));
    Start(CorAutoClaim());
}

Sequence UIPSignIn::CorAutoClaim() {
    // Waits for the condition that OnOk tests, so today's tick has begun to fill before the page
    // goes.
    co_await Until{[this] { return Tools::IsButtonEnabled(m_BtnOk); }};
    ClosePage();
}

}  // namespace tamwick
