/*
 * Fills and runs a page with two tabs, one for the player's details and records, the other for the
 * achievement list. On each show it reloads the figures, picks a tab and scrolls the records back
 * to where they were left, a position held in a static so that it outlasts the page object.
 * HasCollectableAchi() steers much of the rest: its row, or -1 for none, sets the red dot, the tab
 * to open on and the row to snap to. Scrolling is done in coroutines that first wait a frame. Some
 * taps and tab changes also set guide flags or raise a guide event.
 */
#include "features/progression/profile/profile_page.h"

#include "engine/canvas/recycling_list.h"
#include "features/hud/dialogs/village_name_page.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/profile/head_icon_page.h"
#include "features/progression/profile/town_hall.h"
#include "foundation/game_constants.h"
#include "guide_state/tutorial.h"
#include "player/player_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Color kOtherTabTint{0.75f, 0.75f, 0.75f, 1};
// Long enough to see the new star before the list moves on.
constexpr float kSnapAfterClaim = 0.7f;

}  // namespace

void UIPBuildingMain::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImgRoot/PanelAchievement/ImgBg/Scroll Rect");
    m_RecordScrollRect = Child<ScrollView>("ImgRoot/PanelInfo/ImgBg2/Scroll View");
    m_ImgHeadIcon = Clickable("ImgRoot/PanelInfo/ImgHeadIcon", &UIPBuildingMain::OnClickHeadIcon);
    Clickable("ImgRoot/BtnClose", &UIPBuildingMain::ClosePage);
    Clickable("ImgRoot/TagBtns/Btn1", [this] {
        if (pVisible() && m_ShowingLabel != Info) ClickTab(Info);
    });
    Clickable("ImgRoot/TagBtns/Btn2", &UIPBuildingMain::OnGoToAchiPage);
    Clickable("ImgRoot/PanelInfo/ImgName", [this] {
        if (pVisible()) UISystem::CreateAndGetUIPage<UIPVillageName>()->AnimationShow();
    });
}

void UIPBuildingMain::OnShow() {
    RefreshRecordNum();
    // Started early, but its scrolling comes a frame later, once the rest of this method has run.
    Start(CorRestoreRecordScroll());
    OpenFirstTab();
    RefreshHeadIcon();
    Child<Text>("ImgRoot/PanelInfo/ImgLvl/Text")->SetText(std::to_string(PlayerMgr::instance().pLvl()));
    RefreshVillageName();
    UIModalPage::OnShow();
    // Worked out again on each show, since OnClickHeadIcon hides the dot without asking
    // HasNewIcon().
    m_ImgHeadIcon->Child("RedPoint")->SetActive(HeadIconMgr::instance().HasNewIcon());
}

void UIPBuildingMain::OnBeginAnimationHide() {
    m_LastRecordScrollPos = m_RecordScrollRect->NormalizedPosition().y;
    UIModalPage::OnBeginAnimationHide();
}

Sequence UIPBuildingMain::CorRestoreRecordScroll() {
    co_await NextFrame{};
    m_RecordScrollRect->StopMovement();
    // The stored position starts at -1, which means that none has been saved yet; the list then
    // stays where it is.
    if (m_LastRecordScrollPos >= 0) m_RecordScrollRect->SetNormalizedPosition({0, m_LastRecordScrollPos});
}

// A requested tab wins, and only once: the exchange puts NoTab back, so the next show chooses for
// itself. Otherwise a collectable row, say 3, opens the achievements and scrolls to it. With -1,
// or while the photo guide runs, the page opens on Info.
void UIPBuildingMain::OpenFirstTab() {
    if (m_ifJumpTab != NoTab) {
        ClickTab(std::exchange(m_ifJumpTab, NoTab));
    } else if (const int row = RefreshAchiTabRedPoint(); row == -1 || GuideSoftStepMgr::pBeginGuide_PlayerPhoto) {
        ClickTab(Info);
    } else {
        ClickTab(Achievements);
        Start(CorSnapToAchiCell(row, 0));
    }
}

// Switches even when the tab is already showing, and then refills the list again. The tab buttons
// check for that themselves before they call.
void UIPBuildingMain::ClickTab(Tab tab) {
    m_ShowingLabel = tab;
    // The enum values double as button numbers: Info is 1 for Btn1 and Achievements is 2 for Btn2.
    // Reordering Tab would break these paths.
    for (const int each : {Info, Achievements}) {
        Child<Image>(fmt::format("ImgRoot/TagBtns/Btn{}", each))
            ->SetColor(each == tab ? Color::White() : kOtherTabTint);
    }
    Child("ImgRoot/PanelInfo")->SetActive(tab == Info);
    Child("ImgRoot/PanelAchievement")->SetActive(tab == Achievements);

    if (tab == Achievements) {
        m_ScrollRect->SetTotalCount(std::ssize(AchievementConfigMgr::GetAllShowableAchievementConfigUnit()));
        m_ScrollRect->RefillCells();
        RefreshAchievementTotalStar();
    } else if (GuideSoftStepMgr::pBeginGuide_PlayerPhoto) {
        GuideSoftStepMgr::SetArrowToBigHeadPic.Raise();
    }
}

void UIPBuildingMain::OnGoToAchiPage() {
    if (!pVisible() || m_ShowingLabel == Achievements) return;
    ClickTab(Achievements);
    if (const int row = RefreshAchiTabRedPoint(); row != -1) Start(CorSnapToAchiCell(row, 0));
    GuideSoftStepMgr::m_ClickConfirm = true;
}

Ref<Node> UIPBuildingMain::FirstRewardIcon() const {
    // With nothing to collect, -1 is raised to 0, so the first row is asked for.
    const Ref<Node> cell = m_ScrollRect->CellAt(std::max(AchievementMgr::instance().HasCollectableAchi(), 0));
    return cell ? cell->Child("Item1Icon") : nullptr;
}

void UIPBuildingMain::OnClickHeadIcon() {
    if (!pVisible()) return;
    m_ImgHeadIcon->Child("RedPoint")->SetActive(false);
    UIPHeadIcon::Open();
    if (GuideSoftStepMgr::pBeginGuide_PlayerPhoto && GuideSoftStepMgr::pToBigHeadPicStep == 1) {
        UIGuideMask::m_ClickMaskConfirm = true;
    }
}

// Moves on to the next collectable row if there is one; if not, the hall's bubble goes too. The
// page closes only when the claim brings the stars to exactly the upgrade figure, so later claims
// leave it open. Without a hall, both the bubble and the closing are skipped.
void UIPBuildingMain::OnStageCollected() {
    const Ref<TownHall> hall = TownHall::Find();
    if (const int row = RefreshAchiTabRedPoint(); row != -1) {
        Start(CorSnapToAchiCell(row, kSnapAfterClaim));
    } else if (hall) {
        hall->HideAchiTip();
    }
    RefreshAchievementTotalStar();
    const int stars = AchievementMgr::instance().GetStarCount().collected;
    if (hall && stars == GameConfig::MAIN_BUILDING_UPGRADE_NEED_STAR) ClosePage();
}

// A delay of 0 still waits one frame, so the caller finishes first. Row 5 snaps to 4 and row 2 to
// 1, while rows 0 and 1 snap to themselves.
Sequence UIPBuildingMain::CorSnapToAchiCell(int achiIdx, float delay) {
    co_await NextFrame{};
    if (delay > 0) co_await Seconds{delay};
    // Further down, the row above stays in view.
    m_ScrollRect->SnapToCell(achiIdx >= 2 ? achiIdx - 1 : achiIdx);
}

int UIPBuildingMain::RefreshAchiTabRedPoint() {
    const int row = AchievementMgr::instance().HasCollectableAchi();
    Child("ImgRoot/TagBtns/Btn2/RedPoint")->SetActive(row != -1);
    return row;
}

void UIPBuildingMain::RefreshAchievementTotalStar() {
    const auto [collected, total] = AchievementMgr::instance().GetStarCount();
    Child<Text>("ImgRoot/PanelAchievement/FinText/ProgressText")->SetText(fmt::format("{}/{}", collected, total));
}

void UIPBuildingMain::RefreshRecordNum() {
    const PlayerMgr& player = PlayerMgr::instance();
    // The order matters: figure 0 goes to Item1 and so on up to the likes in Item5.
    const std::array<int64_t, 5> figures{player.GetRecordsValue(ERecordsType::FinishBoatOrderCount),
                                         player.GetRecordsValue(ERecordsType::FinishTrainCount),
                                         player.GetRecordsValue(ERecordsType::SendFullCargoShipCount),
                                         player.GetRecordsValue(ERecordsType::ProductItemCount), player.pLikeNum};
    for (size_t i = 0; i < figures.size(); ++i) {
        const Ref<Node> figure = m_RecordScrollRect->node().Child(fmt::format("Content/Item{}/TxtNum", i + 1));
        figure->Get<Text>()->SetText(std::to_string(figures[i]));
    }
}

void UIPBuildingMain::RefreshHeadIcon() {
    m_ImgHeadIcon->Get<Image>()->SetSprite(GameConfig::GetPlayerHeadIconSprite(PlayerMgr::instance().pHeadIconRes));
}

void UIPBuildingMain::RefreshVillageName() {
    Child<Text>("ImgRoot/PanelInfo/ImgName/Text")->SetText(PlayerMgr::instance().pVillageName());
}

}  // namespace tamwick
