/*
 * Plays three guides from their trigger to their end as a player would: wait for a line, then tap
 * what it points at. A guide moves on only as its steps are done, so the order of the calls is the
 * order of the guide, and a step left out would leave the next wait without its line. Targets on
 * pages are handed over as functions, because the page may not be open yet when the call is made.
 * Each test ends by checking where the player is left and that nothing still blocks the screen.
 */
#include "guides/features/help_guides.h"

#include "engine/canvas/recycling_list.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "features/house/house_mgr.h"
#include "features/house/page/uip_my_house.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/train/train_station_building.h"
#include "features/progression/profile/town_hall.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/friends/friend_page.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/mail/thank_mail_page.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "ui/guide_mask.h"
#include "ui/page/block_op.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

class HelpGuides : public Play {
protected:
    // Clears only the bit that marks this guide as finished and leaves the other settings alone:
    // 0b1011 with the bit 0b0010 becomes 0b1001.
    static SaveBuilder WithGuideToCome(SaveBuilder save, EClintSwitchSettings bit) {
        return save.Edit([bit](PlayerDataFromLocal& data) { data.settings &= ~ClientSettings::SettingBit(bit); });
    }
    // No guide, mask or block is left behind.
    static void ExpectAllClear() {
        // Called after a short wait in each test, once the guide itself reports its end.
        EXPECT_FALSE(GuideMgr::pWasBeginGuide);
        EXPECT_FALSE(UISystem::pUIMask());
        EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
    }
};

TEST_F(HelpGuides, TheFriendsHelpGuideLeadsIntoTheSystemFriendsTownAndToWhatItAsksFor) {
    // From the boat's level the system friend always asks for a box.
    StartTown(WithGuideToCome(Town(20), EClintSwitchSettings::FINISH_GUIDE_FRIENDS_HELP));
    ASSERT_TRUE(FriendMgr::instance().GetFriendUnit(0)->m_IsHelp);
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide", [] { return GuideFriendsHelp::pBeginThisGuide; });
    // The guide counts as finished from its start, while its steps are still to come.
    EXPECT_TRUE(PlayerMgr::instance().pIfFinishGuideFriendsHelp());
    ReadLineAndTap("GuideFriendsHelp.Text.1", "guide_friends_help_1");
    TapWhenSaid("GuideFriendsHelp.Text.2", [] { return Target(Hud().pBtnFriendEntry()); });
    WaitUntilVisible("UIPFriend/ImgClose");
    ReadLineAndTap("GuideFriendsHelp.Text.3", "guide_friends_help_flag");
    TapWhenSaid("GuideFriendsHelp.Text.4",
                [] { return Target(UISystem::GetUIPage<UIPFriend>()->GetFriendCellByFriendId(0)); });
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    // Outside its own step the help button does nothing.
    EXPECT_FALSE(GuideFriendsHelp::m_IsCanClickUIP);
    TapWhenSaid("GuideFriendsHelp.Text.5", [] { return Target(UISystem::GetUIPage<UIPVisitOtherMenu>()->pBtnHelp()); });
    WaitUntil("the help kind", [] { return GuideFriendsHelp::m_CurHelpBulidingFlag != 0; });
    // Copied while the guide runs, since the last check needs the kind after the guide has ended.
    const int kind = GuideFriendsHelp::m_CurHelpBulidingFlag;
    // Kind 1 is the train, anything else the boat; the page expected at the end is chosen by the
    // same rule.
    TapWhenSaid("GuideFriendsHelp.Text.6", [kind]() -> Target {
        if (kind == 1) return Target(TrainStationBuilding::instance->NodeRef());
        return Target(BoatOrderBuilding::instance->NodeRef());
    });
    ReadLineAndTap("GuideFriendsHelp.Text.7", "guide_friends_help_end");
    WaitUntil("the end", [] { return !GuideFriendsHelp::pBeginThisGuide; });
    Wait(1);
    // The guide ends in the friend's town with the help page open; it does not bring the player
    // home.
    EXPECT_TRUE(GameConfig::m_IsVisitingOther);
    EXPECT_TRUE(GuideFriendsHelp::m_IsCanClickUIP);
    EXPECT_TRUE(Visible(kind == 1 ? "UIPTrainOther" : "UIPBoatOrderListOther"));
    ExpectAllClear();
}

TEST_F(HelpGuides, TheFirstThankMailLeadsToTheTownHallAndItsPageOnce) {
    StartTown(WithGuideToCome(Town(12), EClintSwitchSettings::FINISH_GUIDE_THANKMAIL));
    Wait(1);
    // The mail itself sets this guide off, so no idle check is called here as in the other tests.
    ThankMailMgr::instance().OnRecvSysFriendThankMail(ThankMailMgr::kSysFriendMailType);
    WaitUntil("the guide", [] { return GuideThankMail::pBeginThisGuide; });
    EXPECT_TRUE(PlayerMgr::instance().pIfFinishGuideThankMail());
    ReadLineAndTap("GuideThankMail.Text.1", "guide_mail_1");
    ReadLineAndTap("GuideThankMail.Text.2", "guide_mail_hall");
    TapWhenSaid("GuideThankMail.Text.3", [] { return Target(TownHall::Find()->pThankMailTip()); });
    WaitUntilVisible("UIPThankMail/ImgRoot/BtnCollect");
    ReadLineAndTap("GuideThankMail.Text.4", "guide_mail_next");
    ReadLineAndTap("GuideThankMail.Text.5", "guide_mail_collect");
    ReadLineAndTap("GuideThankMail.Text.6", "guide_mail_end");
    WaitUntil("the end", [] { return !GuideThankMail::pBeginThisGuide; });
    Wait(1);
    // The button is still there because the guide only talks about collecting: the mail waits
    // until the player taps.
    EXPECT_TRUE(Visible("UIPThankMail/ImgRoot/BtnCollect"));
    ExpectAllClear();

    // A second mail shows the bubble again but no guide.
    Tap("UIPThankMail/ImgRoot/BtnCollect");
    Wait(1);
    ThankMailMgr::instance().OnRecvSysFriendThankMail(ThankMailMgr::kSysFriendMailType);
    Wait(1);
    // The mark set when the first guide began holds the second back; the second's wait before this
    // gives a guide time to show itself.
    EXPECT_FALSE(GuideThankMail::pBeginThisGuide);
}

TEST_F(HelpGuides, TheHouseGuideFurnishesARoomForFreeAndEndsInAFriendsHouse) {
    StartTown(Town(12));
    HouseMgr& house = House();
    // This guide is asked for by a flag that the idle check reads, not by a cleared bit in the
    // save.
    GameConfig::ToHouseGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the first words", [] { return Says(GameConfig::GetString("guide.house.1")); });
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPGuideNPC/ImgTalkLeftBottom/Triangle")) << "the first words point at a button, not on";
    TapWhenSaid("guide.house.1", [] { return Target(Hud().pBtnMyHouse()); });
    ReadLineAndTap("guide.house.2", "guide_house_inside");
    // A point on the ground two units in along x and z from the house's origin, which lies inside
    // a room; the tap must lead into that room.
    TapWhenSaid("guide.house.3", [&house] { return Target::At(house.pHouseGO()->Position() + Vec3(2, 0, 2)); });
    WaitUntil("the room", [&house] { return house.pState() == EHouseState::SINGLE_ROOM; });

    // The stick shows itself, then the player moves it and tilts the view.
    const std::string stick = GameConfig::GetString("guide.house.4");
    // The words alone are not enough: the guide moves the stick itself first, and pDontRotateCam
    // tells that the player's turn has come.
    WaitUntil("the stick's turn", [&] { return Says(stick) && house.pDontRotateCam; });
    Look("guide_house_stick");
    const Vec2 knob = Target(house.pPage()->pJoystick()).Middle();
    Drag({Target(knob), Target(knob + Vec2(-60, 0)), Target(knob + Vec2(-90, 0))});
    const std::string tilt = GameConfig::GetString("guide.house.5");
    // The same flag must now be off, or the drag below could not tilt the view.
    WaitUntil("the tilt's turn", [&] { return Says(tilt) && !house.pDontRotateCam; });
    const Vec2 from = Target(house.pPage()->pPosGuideDragFrom()).Middle();
    const Vec2 to = Target(house.pPage()->pPosGuideDragTo()).Middle();
    Drag({Target(from), Target((from + to) / 2.0f), Target(to)});
    ReadLineAndTap("guide.house.6", "guide_house_well_done");

    // The editor, the second tab, the third piece, placed for nothing.
    TapWhenSaid("guide.house.7", [&house] { return Target(house.pPage()->pBtnEditorEntry()); });
    TapWhenSaid("guide.house.8",
                [&house] { return Target(house.pPage()->pImgEditorSelectObjTip()->Find("TagBtns")->Find("Btn2")); });
    Wait(1);
    // Read before the piece is placed, to be compared after it.
    const uint32_t coins = PlayerMgr::instance().pCoin(), diamonds = PlayerMgr::instance().pDiamond();
    Look("guide_house_pieces");
    const auto free = [&house] {
        return house.pPage()->pBuildingPrice()->GetText() == GameConfig::GetString("Speedup.Btn.Free");
    };
    // Cells count from 0, so this is the third piece.
    Tap(house.pPage()->pScrollRect()->CellAt(2));
    Wait(1.5f);
    // With no room where the camera looks, the camera goes to a place where the piece fits, and a second tap counts.
    if (!free()) Tap(house.pPage()->pScrollRect()->CellAt(2));
    // Waits instead of checking once, because after a second tap the price may take a moment to
    // change.
    WaitUntil("the free price", free);
    Wait(1);
    Look("guide_house_free");
    Tap(house.pPage()->pBtnEditorOk());
    ReadLineAndTap("guide.house.9", "guide_house_placed");
    Wait(1);
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins);
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds);
    // The gift is good for one piece: the flag must be off again once that piece stands.
    EXPECT_FALSE(GuideHouseMgr::m_NextFree);

    // Out of the editor, to the friends page and the system friend's house.
    Tap("UIPMyHouse/ImgEditorSOT/BtnBack");
    TapWhenSaid("guide.house.10", [] { return Target(Hud().pBtnFriendEntry()); });
    WaitUntilVisible("UIPFriend/ImgClose");
    Wait(1);
    // Between the tenth and the eleventh line no words are waited for, so these steps go by what
    // is visible.
    Tap(Target(UISystem::GetUIPage<UIPFriend>()->GetFriendCellByFriendId(0)));
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    TapWhenSaid("guide.house.11", [] { return Target(UISystem::GetUIPage<UIPVisitOtherMenu>()->pBtnHouse()); });
    ReadLineAndTap("guide.house.12", "guide_house_friends");
    WaitUntil("the end", [] { return !GuideHouseMgr::IsRunning(); });
    Wait(1);
    // Both flags together mean the friend's house: visiting alone would be the friend's town,
    // indoors alone the player's own house.
    EXPECT_TRUE(GameConfig::m_IsVisitingOther);
    EXPECT_TRUE(GameConfig::m_IsInHouse);
    ExpectAllClear();
}

}  // namespace
}  // namespace tamwick
