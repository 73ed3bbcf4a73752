#include "drive/game_view.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/friends/friend_page.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "save/player_data.h"
#include "support/hud_paths.h"
#include "support/play.h"

// Toasts, hints, floating words, popups and confetti come up over the pages by themselves: each must leave the
// buttons under it in view and within reach of a finger, and not hide what it speaks of.
namespace tamwick {
namespace {

using testing::IsEmpty;

class Overlays : public Play {
protected:
    // Where a player puts a finger on a button: its middle, whatever lies over it.
    void TapTheMiddleOf(const Target& target) { Tap(Target(target.Middle())); }

    static void Befriend(uint32_t id, std::string name) {
        wire::G2C_FriendUnit answer;
        answer.m_Friend = {
            .m_FriendId = id, .m_Lvl = 9, .m_State = FriendUnitData::Friend, .m_VillageName = std::move(name)};
        FriendMgr::instance().OnRecvFriendUnit(
            {.mMsgId = wire::MSG_ID::FRIEND_UNIT, .mResultCode = wire::MSG_CODE::SUCCESS}, answer);
    }
};

// New friends reach an achievement while the friends page is open: its notice waits for the town and the tabs keep
// their taps; it comes once the page is closed, where it covers none of the HUD's buttons.
TEST_F(Overlays, AnAchievementReachedOnTheFriendsPageWaitsAndLeavesTheTabsToTheFinger) {
    StartTown(Town(20));
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    for (uint32_t id = 501; id < 506; ++id) Befriend(id, fmt::format("Town {}", id));
    Wait(1);
    EXPECT_FALSE(SaysText("Profile.Reached"));
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
    TapTheMiddleOf("UIPFriend/TagBtns/Btn4");
    Wait(0.5f);
    EXPECT_EQ(UIPFriend::m_NowTag, 4) << "the strangers' tab took the tap";

    Tap("UIPFriend/ImgClose");
    WaitUntilGone("UIPFriend");
    WaitUntil("the notice", [] { return SaysText("Profile.Reached"); }, 5);
    Wait(0.5f);
    Look("achievement_after_friends");
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
    // A dialog opened meanwhile has the screen to itself.
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    Wait(0.5f);
    EXPECT_FALSE(SaysText("Profile.Reached"));
}

// "You like this town!" comes up beside the liked mark, and is written over nothing of the visit card.
TEST_F(Overlays, TheLikeTipOfAVisitStandsClearOfTheCard) {
    StartTown(Town(12));
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    Tap("UIPFriend/ImgBg/Scroll Rect/Content/#0");
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    Wait(1);
    Tap("UIPVisitOtherMenu/Image/BtnLike");
    WaitUntil("the tip", [] { return SaysText("Common.T44"); }, 3);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty()) << "at " << frame * 0.4f << " s";
        if (frame == 1) Look("liked");
        Wait(0.4f);
    }
}

// The confetti of a task that is done flies round its dialog, never over Claim, which takes the first tap.
TEST_F(Overlays, TheConfettiOfADoneTaskFliesBehindClaim) {
    StartTown(Town(12).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31003;
        save.storyTaskState = StoryTaskUnit::Collectable;
    }));
    Tap("UIPMainGameMenu/BtnPlotTask");
    WaitUntilVisible("UIPPlotTaskDialog/CloudBG/BtnGet");
    for (int frame = 0; frame < 8; ++frame) {
        Wait(0.3f);
        EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty()) << "at " << frame * 0.3f << " s";
        if (frame == 2) Look("confetti");
    }
    TapTheMiddleOf("UIPPlotTaskDialog/CloudBG/BtnGet");
    WaitUntil("the claim", [] { return StoryTaskMgr::instance().pData()->m_TaskId != 31003; });
}

}  // namespace
}  // namespace tamwick
