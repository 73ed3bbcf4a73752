/*
 * Handles taps on the town hall and keeps up to three bubbles over the town, each held in its own
 * reference that also tells whether it is up. A tap opens the profile page or, below the needed
 * level, a lock page. The bubbles are made on request and stay until the matching Hide method or
 * DoDestroy drops them.
 */
#include "features/progression/profile/town_hall.h"

#include "engine/anim/clip_player.h"
#include "engine/base/time.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/tips/world_tips.h"
#include "features/progression/profile/profile_page.h"
#include "features/social/mail/thank_mail_page.h"
#include "guide_state/feature_guides.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr Vec3 kAchiTipOffset{0, 4, 0};
constexpr float kAchiTipScale = 1.7f;
constexpr Vec3 kThankMailTipOffset{1.57f, 2.5f, 0};
constexpr Vec3 kGuestVisitTipOffset{0, 1.7f, 0};
// Separate tracks, so that the mailbox loop isn't set on the one that holds the idle loop.
constexpr int kIdleTrack = 1, kMailboxTrack = 2;

}  // namespace

Ref<TownHall> TownHall::Find() {
    return BuildingMgr::instance().GetBuildingByConfigType<TownHall>(EBuildingConfigType::Main);
}

bool TownHall::IsUnlocked() const {
    // Reaching the needed level is enough: a need of 5 opens at level 5. The std comparison stays
    // right even if one side is signed and the other unsigned.
    return std::cmp_greater_equal(PlayerMgr::instance().pLvl(), m_Building->pConfig().m_Level_Need);
}

void TownHall::OnSelect() {
    if (BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree) return;
    if (IsUnlocked()) {
        UISystem::CreateAndGetUIPage<UIPBuildingMain>()->AnimationShow();
    } else {
        const BuildingConfigUnit& row = m_Building->pConfig();
        UIPLockPage::ShowWithData(row.m_Id, row.pName(), row.m_Level_Need);
    }
}

void TownHall::DoDestroy() {
    HideAchiTip();
    HideThankMailTip();
    HideGuestVisitTip();
}

void TownHall::InitBuildingAnimation() const { PlayLoop(kIdleTrack, "idle"); }

void TownHall::PlayLoop(int track, const std::string& clip) const {
    if (const auto player = m_Building->pBuildingGO()->Get<ClipPlayer>()) player->SetAnimation(track, clip, true);
}

void TownHall::ShowAchiTip() {
    if (!IsUnlocked()) return;
    // The bubble is made once, and a tap on it does the same as a tap on the building. The two
    // manager calls below are made each time, even if the bubble is already up.
    if (!m_AchiTip) {
        m_AchiTip = GameConfig::CreateCommonTip(NodeRef(), "tip2", kAchiTipOffset, {this, &TownHall::OnSelect});
        m_AchiTip->SetLocalScale(kAchiTipScale);
    }
    BubbleTipMgr::instance().pLastHanldeAddFarmlandTreeTime(Time::SinceStartup());
    BubbleTipMgr::instance().OnAddFarmlandOrTree();
}

void TownHall::ShowThankMailTip() {
    if (!m_ThankMailTip) {
        m_ThankMailTip = GameConfig::CreateCommonTip(NodeRef(), "tip4", kThankMailTipOffset,
                                                     {this, &TownHall::OnClickThankMailTipUI});
    }
    PlayLoop(kMailboxTrack, "mailbox");
}

void TownHall::ShowGuestVisitTip(const Ref<Node>& visitor, std::string_view itemIcon, int visitCount, Action onClick) {
    // A second call changes nothing while a bubble is up, so a new guest, icon or count shows only
    // after HideGuestVisitTip().
    if (m_GuestVisitTip) return;
    m_GuestVisitTip =
        GameConfig::CreateGuestVisitTip(visitor, kGuestVisitTipOffset, visitCount, itemIcon, std::move(onClick));
}

void TownHall::OnClickThankMailTipUI() const {
    if (BuildingMgr::instance().pIsBuildingEditorState() || BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree)
        return;
    UISystem::CreateAndGetUIPage<UIPThankMail>()->AnimationShow();
    GuideThankMail::m_ClickConfirm = true;
}

}  // namespace tamwick
