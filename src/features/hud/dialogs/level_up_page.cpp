/*
 * Runs the level-up page: it shows the reward and the unlocks, flies a star along a track of
 * points, and pays when OK is tapped. m_AwardOwed is set on show and cleared by whichever of OnOk
 * and SettleAward comes first, so the two never both pay for one showing. OK is accepted only
 * after the star has landed. GiveLevelUpAwardAndDontShowPage does the paying, the chapter signals
 * and the guides, and being static it also works with no page open.
 */
#include "features/hud/dialogs/level_up_page.h"

#include "engine/base/time.h"
#include "engine/tween/ease.h"
#include "features/hud/dialogs/item_slot.h"
#include "features/hud/dialogs/level_guides.h"
#include "features/hud/dialogs/stage_bar.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// The page and its list grow by the same 250 units, 450 to 700 and 200 to 450, so the space around
// the list stays the same. Change them together.
constexpr Vec2 kShortPage{650, 450}, kTallPage{650, 700};
constexpr Vec2 kShortList{580, 200}, kTallList{580, 450};
constexpr Vec2 kListPos{0, -10};

constexpr float kFlightSeconds = 1.4f;
constexpr float kFadeInShare = 0.4f;  // of the flight
constexpr float kStartScale = 1.5f;
constexpr float kBounceSeconds = 0.3f;
constexpr float kBounceScale = 1.2f;

constexpr int kChapter2Level = 2, kChapter4Level = 3;

// The first stage's reward, if that stage lies at the very start of the player's level.
std::optional<ItemIDAndNumUnit> LevelStartAward() {
    // Stage 0 counts as a start reward only if its threshold is 0; a first threshold of 50 gives
    // nothing here. The stage count is tested before the lists are indexed, which relies on their
    // lengths matching it.
    const ExpLvlConfigUnit* level = PlayerLevelRow();
    if (!level || level->m_RewardStageNum < 1 || level->m_StageExpList[0] != 0) return {};
    return level->m_StageRewardItemList[0];
}

void PayLevelStartAward(bool silently) {
    const auto award = LevelStartAward();
    if (!award) return;
    if (silently) {
        ItemMgr::instance().AddItem(award->m_ItemId, award->m_ItemNum, true, true);
    } else {
        ItemMgr::instance().AddItemAndPlayUIEffect(award->m_ItemId, award->m_ItemNum, {.ignoreCapacity = true});
    }
}

}  // namespace

// The reward, the chapters and the guides all go by the player's level at the time of the call, so
// the level must have been raised before.
void UIPLevelUp::GiveLevelUpAwardAndDontShowPage(bool dontPlayAddItemEffect) {
    const int level = static_cast<int>(PlayerMgr::instance().pLvl());
    PayLevelStartAward(dontPlayAddItemEffect);
    // Level 2 can raise chapter 2 and level 3 chapter 4, each only if its tutorial flag is set.
    // Clearing the flag for chapter 4 keeps another call at level 3 from raising it again.
    if (level == kChapter2Level && GuideMgrPart2::pBeginThisGuide) {
        Chapter2Due.Raise();
    } else if (level == kChapter4Level && GuideOrderListCenterMgr::pWasBeginGuide) {
        Chapter4Due.Raise();
        GuideOrderListCenterMgr::pWasBeginGuide = false;
    }
    ArmGuidesOfLevel(level);
}

bool UIPLevelUp::SettleAward() {
    const auto page = UISystem::GetUIPage<UIPLevelUp>();
    // The exchange reads and clears the flag in one step, so a second call, or a tap on OK
    // afterwards, pays nothing more. Only the item is paid here; chapter signals and guides are
    // left out.
    if (!page || !std::exchange(page->m_AwardOwed, false)) return false;
    PayLevelStartAward(true);
    return true;
}

void UIPLevelUp::OnCreateChild() {
    Clickable("BtnOk", &UIPLevelUp::OnOk);
    m_ImgReward = Child<Image>("TxtAwardTip/ImgCoin");
    m_TxtRewardCoin = Child<Text>("TxtAwardTip/ImgCoin/Text");
    m_ImgStar = Child("ImgStar");
    m_TxtLevel = Child<Text>("ImgStar/Text");
    m_ImgStar->SetActive(false);
    m_Unlocks.Bind(*this);

    // Each entry holds the distance from Pos0 along the track, so legs of 30 and 40 give 0, 30 and
    // 70, and the last entry is the full length. Entry 0 keeps its initial 0.
    for (int i = 0; i < kTrackPoints; ++i) {
        m_AnimationPosList[i] = Child(fmt::format("Pos{}", i))->Rect().AnchoredPosition();
        if (i == 0) continue;
        m_TrackDistanceCheck[i] =
            m_TrackDistanceCheck[i - 1] + glm::distance(m_AnimationPosList[i - 1], m_AnimationPosList[i]);
    }
}

void UIPLevelUp::OnShow() {
    // Set before the flight starts, so SettleAward can pay even if the game is quit before the
    // star lands.
    m_AwardOwed = true;
    SetUI();
    Start(CorPlayFly());
    UISystem::ClearUIGuideMask();
    UIModalPage::OnShow();
    GameConfig::PlayGameSound(GameConfig::GetLvlUpSound());
}

void UIPLevelUp::SetUI() {
    const auto award = LevelStartAward();
    // The parent is the whole award line, so without a reward the text goes along with the icon.
    m_ImgReward->node().Parent()->SetActive(award.has_value());
    if (award) {
        ShowItem(*m_ImgReward, award->m_ItemId);
        m_TxtRewardCoin->SetText(std::to_string(award->m_ItemNum));
    }
    m_TxtLevel->SetText(std::to_string(PlayerMgr::instance().pLvl()));

    const StoreStock& stock = StoreStock::instance();
    m_Unlocks.Fill(stock.pItemIdListWhenLevelUp, stock.m_NewBuildingIdWhenLevelUp);
    pRectTransform().SetAnchoredPosition({0, 0});
    // IsLong is answered by Fill, so the sizes can only be chosen after it.
    pRectTransform().SetSize(m_Unlocks.IsLong() ? kTallPage : kShortPage);
    m_Unlocks.View()->Rect().SetAnchoredPosition(kListPos);
    m_Unlocks.View()->Rect().SetSize(m_Unlocks.IsLong() ? kTallList : kShortList);
}

// Finds the first leg whose end reaches the distance and blends between its two points. With
// entries 0, 30 and 70, a distance of 50 lies halfway along the second leg. A distance beyond the
// last entry gives the last point.
Vec2 UIPLevelUp::PointOnTrack(float distance) const {
    for (int i = 0; i + 1 < kTrackPoints; ++i) {
        const float from = m_TrackDistanceCheck[i], to = m_TrackDistanceCheck[i + 1];
        if (to >= distance)
            return glm::mix(m_AnimationPosList[i], m_AnimationPosList[i + 1], (distance - from) / (to - from));
    }
    return m_AnimationPosList.back();
}

Sequence UIPLevelUp::CorPlayFly() {
    const Ref<CanvasGroup> fade = m_ImgStar->GetOrAdd<CanvasGroup>();
    // Progress runs from 0 to 1 over the flight, and the star makes one full turn. Fading and
    // shrinking end at 0.4: at progress 0.2, arrived is 0.5, the scale 1.25 and the alpha 0.5.
    const auto pose = [&](float progress) {
        const float arrived = Math::Clamp01(progress / kFadeInShare);
        m_ImgStar->Rect().SetAnchoredPosition(PointOnTrack(progress * m_TrackDistanceCheck.back()));
        m_ImgStar->SetLocalEuler({0, 0, progress * 360});
        m_ImgStar->SetLocalScale(glm::mix(kStartScale, 1.0f, arrived));
        fade->SetAlpha(arrived);
    };

    m_StarLanded = false;
    m_ImgStar->SetActive(true);
    for (float time = 0; time < kFlightSeconds; time += Time::Delta()) {
        pose(Evaluate(Ease::InOutSine, time / kFlightSeconds));
        co_await NextFrame{};
    }
    // The loop stops once the time reaches 1.4 seconds and does not draw that moment, so without
    // this the star would halt short of the last point.
    pose(1);
    Child("Landing")->SetActive(true);
    // Growing to 1.2 and shrinking back take 0.3 seconds each, so OK starts to work about 2
    // seconds after takeoff.
    co_await CorScaleStar(1, kBounceScale);
    co_await CorScaleStar(kBounceScale, 1);
    m_StarLanded = true;
}

Sequence UIPLevelUp::CorScaleStar(float from, float to) {
    for (float time = 0; time < kBounceSeconds; time += Time::Delta()) {
        m_ImgStar->SetLocalScale(glm::mix(from, to, time / kBounceSeconds));
        co_await NextFrame{};
    }
    m_ImgStar->SetLocalScale(to);
}

void UIPLevelUp::OnOk() {
    if (!pVisible() || !m_StarLanded) return;
    AnimationHide();
    // If SettleAward has already paid, nothing is paid again, and the signals and guides do not
    // run either.
    if (std::exchange(m_AwardOwed, false)) GiveLevelUpAwardAndDontShowPage(false);
}

}  // namespace tamwick
