/*
 * Plays the guides of the friends page and the giving tree in a running town, tapping what each
 * spoken line points at. A guide is set off by the idle check, or begun directly, and each step
 * then waits for its own line, so the steps must stand in the order in which the guide speaks.
 * Progress and the end are read from static flags and singletons of the game rather than from the
 * fixture, which only adds the walk through the tabs.
 */
#include "guides/features/social_guides.h"
#include "engine/platform/screen.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/friends/friend_page.h"
#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "features/social/tree/giving_tree_pages.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

class SocialGuides : public Play {
protected:
    // The friends page's tabs, in the order the guide points at them; with `settle`, each tab is waited for.
    void TapTheTabs(bool settle) {
        for (const auto& [key, tag] : {std::pair{"GuideFriends.Text.3", 1},
                                       {"GuideFriends.Text.4", 2},
                                       {"GuideFriends.Text.5", 4},
                                       {"GuideFriends.Text.6", 5},
                                       {"GuideFriends.Text.7", 3}}) {
            // The button is handed over as a function, so the page is not looked up before the
            // call. The run without `settle` needs this, as nothing there has waited for the page
            // to open.
            TapWhenSaid(key, [tag] { return Target(UISystem::GetUIPage<UIPFriend>()->pTagBtn(tag)); });
            if (settle) WaitUntil("the tab", [tag] { return UIPFriend::m_NowTag == tag; });
        }
    }
};

TEST_F(SocialGuides, TheFriendsGuideShowsEveryTabAndTheBuiltInFriendAndLeavesNoMask) {
    StartTown(Town(12).Edit([](PlayerDataFromLocal& data) {
        // Clears this one bit and leaves the other settings alone, so that the idle check below
        // finds the guide still to be done.
        data.settings &= ~ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_FRIENDS);
    }));
    GameConfig::CheckIfGameIdle();
    WaitUntil("the friends guide", [] { return GuideFriends::pBeginThisGuide; });
    // The guide counts as finished from its beginning: the flag is already set while
    // pBeginThisGuide is still true.
    EXPECT_TRUE(PlayerMgr::instance().pIfFinishGuideFriends());
    ReadLineAndTap("GuideFriends.Text.1", "guide_friends_1");
    TapWhenSaid("GuideFriends.Text.2", [] { return Target(Hud().pBtnFriendEntry()); });
    WaitUntilVisible("UIPFriend/ImgClose");
    TapTheTabs(true);
    Look("guide_friends_row");
    TapWhenSaid("GuideFriends.Text.8",
                [] { return Target(UISystem::GetUIPage<UIPFriend>()->GetFriendCellByFriendId(0)); });
    // In the built-in friend's town: a like, then the way home, which the player takes alone.
    TapWhenSaid("GuideFriends.Text.9", [] { return Target(UISystem::GetUIPage<UIPVisitOtherMenu>()->pBtnLike()); });
    // The tap on the like button is what sets this flag; the next test sets it beforehand and so
    // has no such wait.
    WaitUntil("the like", [] { return PlayerMgr::instance().pIsLikeSysFriend; });
    Look("guide_friends_liked_now");
    ReadLineAndTap("GuideFriends.Text.10", "guide_friends_home");
    WaitUntil("the end", [] { return !GuideFriends::pBeginThisGuide; });
    // One more second, so that the checks see the state that lasts and not just the moment in
    // which the flag falls.
    Wait(1);
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(UISystem::pUIMask());
    EXPECT_TRUE(GameConfig::m_IsVisitingOther);
    // The own town's lucky chest stays away with the own town until the player is home.
    const Ref<Airballoon> chest = GiftMgr::instance().pSelfHomeAirballoon();
    // An assertion, because the lines below call through the chest: without one the test ends
    // here.
    ASSERT_TRUE(chest);
    EXPECT_FALSE(chest->pVisible());
    Tap("UIPVisitOtherMenu/BtnHome");
    // Both must hold before the chest is looked at: the visit's flag is down and the visit's page
    // is gone.
    WaitUntil("home", [] { return !GameConfig::m_IsVisitingOther && !UISystem::GetUIPage<UIPVisitOtherMenu>(); });
    EXPECT_TRUE(chest->pVisible());
}

TEST_F(SocialGuides, TheFriendsGuideDoesNotWaitForALikeThatWasGivenBefore) {
    StartTown(Town(12));
    PlayerMgr::instance().pIsLikeSysFriend = true;
    // This town's save is not edited to leave the guide undone, so the guide is begun directly
    // instead of through the idle check.
    GuideFriends::BeginGuide();
    ReadLineAndTap("GuideFriends.Text.1", "guide_friends_1");
    TapWhenSaid("GuideFriends.Text.2", [] { return Target(Hud().pBtnFriendEntry()); });
    // Here a tab is tapped as soon as its line is said, whether or not m_NowTag has followed the
    // tap before.
    TapTheTabs(false);
    TapWhenSaid("GuideFriends.Text.8",
                [] { return Target(UISystem::GetUIPage<UIPFriend>()->GetFriendCellByFriendId(0)); });
    // The like is spent, so the button is only pointed at and a tap anywhere goes on.
    ReadLineAndTap("GuideFriends.Text.9", "guide_friends_liked");
    ReadLineAndTap("GuideFriends.Text.10", "guide_friends_home_liked");
    WaitUntil("the end", [] { return !GuideFriends::pBeginThisGuide; });
    Wait(1);
    EXPECT_FALSE(UISystem::pUIMask());
    EXPECT_TRUE(GameConfig::m_IsVisitingOther);
}

TEST_F(SocialGuides, TheGivingTreeGuideEndsWithTheInfoPageOpenInTheTreesMode) {
    StartTown(Town(20));
    // Must be set before the idle check, which starts the guide on this request.
    GameConfig::ToGivingTreeGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the giving-tree guide", [] { return GuideGivingTreeMgr::pBeginThisGuide; });
    ReadLineAndTap("GuideGivingTreeMgr.NpcTalk.0", "guide_tree_0");
    TapWhenSaid("GuideGivingTreeMgr.NpcTalk.1", [] {
        return Target(BuildingMgr::instance().GetBuildingByConfigId(BuildingId::GivingTree)->NodeRef());
    });
    WaitUntil("the tree's mode", [] { return BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree; });
    ReadLineAndTap("GuideGivingTreeMgr.NpcTalk.2", "guide_tree_fruit");
    TapWhenSaid("GuideGivingTreeMgr.NpcTalk.3", [] { return Target(GivingTreeMgr::instance().pTreeProgressUI()); });
    WaitUntilVisible("UIPGivingTreeInfo/BtnClose");
    ReadLineAndTap("GuideGivingTreeMgr.NpcTalk.4", "guide_tree_info");
    ReadLineAndTap("GuideGivingTreeMgr.NpcTalk.5", "guide_tree_terms");
    WaitUntil("the end", [] { return !GuideGivingTreeMgr::pBeginThisGuide; });
    Wait(1);
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(UISystem::pUIMask());
    EXPECT_TRUE(Visible("UIPGivingTreeInfo/BtnClose"));
}

// The arrow takes a tap from half a second on, while the guide's mask is still up: a quick tap is not lost.
TEST_F(SocialGuides, AQuickTapOnTheGivingTreeArrowIsNotLost) {
    StartTown(Town(20));
    GameConfig::ToGivingTreeGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the giving-tree guide", [] { return GuideGivingTreeMgr::pBeginThisGuide; });
    ReadLineAndTap("GuideGivingTreeMgr.NpcTalk.0", "guide_tree_0");
    WaitUntilVisible("UIPGuideNPC/BtnClick", 8);
    Tap("UIPGuideNPC/BtnClick");
    WaitUntil("the tree's mode", [] { return BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree; });
    ReadLineAndTap("GuideGivingTreeMgr.NpcTalk.2", "guide_tree_fruit_quick");
}

}  // namespace
}  // namespace tamwick
