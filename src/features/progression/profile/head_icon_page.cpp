/*
 * Runs the page on which the player chooses a head icon, and the notice for a newly unlocked one.
 * Each cell of the list draws the icon whose id is its index and reports a tap to the page, which
 * previews the icon and offers the OK button. Nothing is stored until OnOk accepts an unlocked
 * icon that is not yet worn; the toggle for showing the icon takes effect at once. Cells read the
 * page's selection when they are filled, so it has to be set before the list is.
 */
#include "features/progression/profile/head_icon_page.h"

#include "engine/canvas/recycling_list.h"
#include "engine/scene/settings.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/achievements/achievement_config.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/profile/profile_page.h"
#include "foundation/game_constants.h"
#include "guide_state/tutorial.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using GameConfig::GetString;

constexpr std::string_view kChooseHint = "Common.T38";

bool IsWorn(int id) { return id == PlayerMgr::instance().pHeadIconRes; }

bool IsUnlocked(int id) {
    const HeadIconBase* icon = HeadIconMgr::instance().GetHeadIcon(id);
    return icon && icon->m_UnLock;
}

// Ends in the general text when the icon has no row, has another way to unlock, or names a
// building or achievement that its table lacks.
std::string HowToUnlock(int id) {
    const HeadIconConfigUnit* row = HeadIconConfigMgr::GetHeadIconConfigUnit(id);
    const int way = row ? row->m_GetWayType : 0;
    if (way == HeadIconConfigUnit::ByLevel) return GetString("UIPHeadIcon.IconType.1", row->m_PlayerLvNeed);
    if (way == HeadIconConfigUnit::ByBuildings) {
        // The row of level 1 is fetched just for the building's name; the level needed comes from
        // the icon's own row.
        if (const auto* building = BuildingConfigMgr::GetBuildingConfigUnit(row->m_BuildingNeedId, 1)) {
            return GetString("UIPHeadIcon.IconType.2", row->m_BuildingNeedNum, row->m_BuildingNeedLevel,
                             building->pName());
        }
    }
    if (way == HeadIconConfigUnit::ByAchievement) {
        if (const auto* achievement = AchievementConfigMgr::GetAchievementConfigUnit(row->m_AchievementNeedId)) {
            return GetString("UIPHeadIcon.IconType.3", GetString(achievement->m_Name), row->m_AchievementNeedStage);
        }
    }
    return GetString("UIPHeadIcon.IconType.4");
}

// One icon of the page's list; its index is its id.
class UIHeadIconCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override {
        m_Idx = idx;
        HeadIconBase* icon = HeadIconMgr::instance().GetHeadIcon(idx);
        // Checks again while drawing, so an icon earned since the last check unlocks here, with
        // its signal.
        const bool unlocked = icon && icon->isCheckCanUnlock(false);
        const bool isNew = icon && icon->IsNew();
        // Whether it is new was read beforehand, so the dot still shows this once although the
        // icon now counts as seen.
        if (isNew) icon->MarkSeen();

        node().Get<Image>()->SetSprite(GameConfig::GetPlayerHeadIconSprite(idx));
        Tools::SetGrey(NodeRef(), !unlocked);
        node().Child("RedPoint")->SetActive(isNew);
        node().Child("ImgTick")->SetActive(IsWorn(idx));
        // A tap updates only the cells that exist at that moment, so one filled later by scrolling
        // asks the page for the selection.
        ShowSelection(Page()->pSelectHeadIcon());
    }

    void ShowSelection(int selectedId) const { node().Child("ImgSelect")->SetActive(m_Idx == selectedId); }

private:
    Ref<UIPHeadIcon> Page() const { return node().GetInParent<UIPHeadIcon>(); }

    void OnCreate() override { EventClickListener::Get(NodeRef())->onPointerClick = {this, &UIHeadIconCell::OnTap}; }

    void OnTap() {
        // The tap does not fill the cell again, so the dot is cleared by hand.
        node().Child("RedPoint")->SetActive(false);
        Page()->OnSelectHeadIcon(m_Idx);
    }

    int m_Idx = -1;
};
TAMWICK_COMPONENT(UIHeadIconCell);

}  // namespace

void UIPHeadIcon::Open() { UISystem::CreateAndGetUIPage<UIPHeadIcon>()->AnimationShow(); }

void UIPHeadIcon::OnCreateChild() {
    m_List = Child<RecyclingList>("ImageBG/ScrollBG/Scroll Rect");
    m_ImgHeadIcon = Child("ImageBG/ImgHeadIcon");
    m_ImgCurrentHeadIcon = Child("ImageBG/ImgCurrentHeadIcon");
    m_Hook = Child("ImageBG/ToggleShowHeadIcon/Hook");
    m_BtnOk = Clickable("ImageBG/BtnOk", &UIPHeadIcon::OnOk);
    Clickable("ImageBG/BtnClose", &UIPHeadIcon::ClosePage);
    Clickable("ImageBG/ToggleShowHeadIcon", &UIPHeadIcon::OnToggleShowHeadIcon);
}

void UIPHeadIcon::OnShow() {
    Child<Text>("ImageBG/TxtTip")->SetText(GetString(kChooseHint));
    m_Hook->SetActive(PlayerMgr::instance().pShowHeadIcon());
    m_BtnOk->SetActive(false);
    m_ImgHeadIcon->SetActive(false);
    // Until another is chosen, the frame shows the picture that the player has now.
    m_ImgCurrentHeadIcon->SetActive(true);
    m_ImgCurrentHeadIcon->Get<Image>()->SetSprite(
        GameConfig::GetPlayerHeadIconSprite(PlayerMgr::instance().pHeadIconRes));
    // No icon has the id -1, so no cell shows a frame. It has to be set before RefillCells, or the
    // cells would take up the choice of the last visit.
    m_SelectHeadIcon = -1;
    // The count serves as the range of ids, which works because they run from 0 without gaps.
    m_List->SetTotalCount(HeadIconConfigMgr::GetAllIconCount());
    m_List->RefillCells();
    UIModalPage::OnShow();
    GuideSoftStepMgr::m_ClickConfirm = true;
}

void UIPHeadIcon::OnSelectHeadIcon(int id) {
    m_SelectHeadIcon = id;
    for (const auto& cell : node().GetAllInChildren<UIHeadIconCell>()) cell->ShowSelection(id);
    // The frame has one image for the icon worn now and one for the choice, and shows one of them
    // at a time.
    m_ImgCurrentHeadIcon->SetActive(false);
    m_ImgHeadIcon->SetActive(true);
    m_ImgHeadIcon->Get<Image>()->SetSprite(GameConfig::GetPlayerHeadIconSprite(id));
    m_BtnOk->SetActive(true);
    Tools::SetGrey(m_BtnOk, IsWorn(id) || !IsUnlocked(id), true);
    // A locked icon replaces the hint with what it takes to earn it; choosing another that is
    // unlocked brings the hint back.
    Child<Text>("ImageBG/TxtTip")->SetText(IsWorn(id) || IsUnlocked(id) ? GetString(kChooseHint) : HowToUnlock(id));
}

void UIPHeadIcon::OnOk() {
    if (!pVisible()) return;
    // The button is greyed on the same two conditions, and a tap that arrives anyway gets the
    // reason. Being worn is tested first, so the icon in use is never reported as locked.
    if (IsWorn(m_SelectHeadIcon) || !IsUnlocked(m_SelectHeadIcon)) {
        const std::string refusal = GetString(IsWorn(m_SelectHeadIcon) ? "Common.T39" : "UIPHeadIcon.Lock.Tip");
        Hud().CreateTipsTextUI(m_BtnOk->Position(), refusal, 0, 35);
        return;
    }
    // Stored before the upload and the redraws, which are about the new icon.
    PlayerMgr::instance().pHeadIconRes = m_SelectHeadIcon;
    NetCodeMgr::instance().BeginUploadGameData();
    if (const auto profile = UISystem::GetVisibleUIPage<UIPBuildingMain>()) profile->RefreshHeadIcon();
    UIRootMgr::RefreshTryShowHeadIcon();
    ClosePage();
}

void UIPHeadIcon::OnToggleShowHeadIcon() {
    if (!pVisible()) return;
    PlayerMgr& player = PlayerMgr::instance();
    player.pShowHeadIcon(!player.pShowHeadIcon());
    // Read back from the player, so the tick shows the stored setting.
    m_Hook->SetActive(player.pShowHeadIcon());
    UIRootMgr::RefreshTryShowHeadIcon();
}

void UIPHeadIcon::ClosePage() {
    // Without this test, closing a page that is already hidden would raise the guide's signal once
    // more.
    if (!pVisible()) return;
    UIModalPage::ClosePage();
    if (GuideSoftStepMgr::pBeginGuide_AchiAndPlayerBaseInfo) GuideSoftStepMgr::BeginPlayerInfoAndAchiGuide.Raise();
}

void UIPNewBigHeadIconTip::ShowWithData(const HeadIconConfigUnit& row) {
    // Asked before the page is created, so a notice that may not show leaves no page behind.
    if (!MayShow()) return;
    const auto page = UISystem::CreateAndGetUIPage<UIPNewBigHeadIconTip>();
    page->ShowFor(GameConfig::BIG_HEAD_TIP_DELAY_HIDE, row.m_ResourceName);
}

}  // namespace tamwick
