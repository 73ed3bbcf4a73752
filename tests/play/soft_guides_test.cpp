/*
 * Plays the guides that lead by an arrow or an announcement: the town hall's tour, the way to a
 * store row, and the news of further trains. They are set off by raising a signal or by setting
 * flags for the idle check, and how far they have come is read from static members of
 * GuideSoftStepMgr or from what is on the screen.
 */
#include "engine/platform/screen.h"
#include "guide_state/pending_guides.h"
#include "guide_state/tutorial.h"
#include "support/play.h"
#include "town/store/store_page.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

class SoftGuides : public Play {
protected:
    // Leaves the store open with the arrow at the tab, so a caller can go straight on with
    // Store().
    void AskTheWayToFields() {
        StartTown(Town(5).WithPlenty());
        // The signal takes the id of the store's row, not that of the building, hence the lookup.
        GuideSoftStepMgr::BeginToStoreGuide.Raise(
            StoreConfigMgr::GetStoreConfigUnitByBuildConfId(BuildingId::Farmland)->m_Id);
        WaitUntilVisible(kArrow);
        Tap("UIPMainGameMenu/*/BtnBuildingEntry");
        WaitUntil("the arrow at the tab",
                  [] { return GuideSoftStepMgr::pToStoreStep == GuideSoftStepMgr::kStepStoreTab; });
    }

    // Looked up anew at each call and used below without a check, so call it only once
    // AskTheWayToFields has opened the store.
    static Ref<UIPBuildingStore> Store() { return UISystem::GetUIPage<UIPBuildingStore>(); }
    static constexpr const char* kArrow = "UIPGuideNPC/ImgArrow";
};

TEST_F(SoftGuides, TheTownHallTourHasItsPassToItselfAndLeadsToTheAchievements) {
    StartTown(Town(10));
    GameConfig::ToMainGuideWhenGameIdle = GameConfig::ToTrainSecondUnlockGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    // Both flags were set, but one pass may start only the hall's guide, so the train's flag must
    // still be true. The exchange also clears it, which keeps the train's guide from cutting into
    // the tour later.
    EXPECT_TRUE(std::exchange(GameConfig::ToTrainSecondUnlockGuideWhenGameIdle, false));
    ReadLineAndTap("GuideSoftStepMgr.PlayerPhoto.0", "hall");
    WaitUntilGone("UIPGuideNPC");

    Tap(BuildingOf(BuildingId::Main));
    WaitUntilVisible(kArrow);
    Wait(0.5f);
    Look("portrait");
    Tap("UIPBuildingMain/*/ImgHeadIcon");
    Tap("UIPHeadIcon/*/BtnClose");
    ReadLineAndTap("CorBeginPlay_PlayerInfoAndAchi.NpcTalk.0", "info");
    // This line is waited for but not tapped away, because its answer is the tap on the tab below.
    WaitUntil("the next line", [] { return Says(GameConfig::GetString("CorBeginPlay_PlayerInfoAndAchi.NpcTalk.1")); });
    Wait(0.5f);
    Look("tab");
    Tap("UIPBuildingMain/*/Btn2");
    ReadLineAndTap("CorBeginPlay_PlayerInfoAndAchi.NpcTalk.2", "reward");
    WaitUntilGone("UIPGuideNPC");
    Tap("UIPBuildingMain/*/BtnClose");
    WaitUntilGone("UIPBuildingMain");
}

TEST_F(SoftGuides, TheTownHallTourLeavesNoMaskWhenTheHallIsClosedUnderIt) {
    StartTown(Town(10));
    // Both stages are raised with no hall open, and the mask is checked after each, so a failure
    // in the first is not hidden by the second.
    for (Signal<>* stage : {&GuideSoftStepMgr::SetArrowToBigHeadPic, &GuideSoftStepMgr::BeginPlayerInfoAndAchiGuide}) {
        stage->Raise();
        Wait(1);
        EXPECT_FALSE(UISystem::pUIMask());
    }
}

TEST_F(SoftGuides, TheWayToTheStoreEndsAtTheRow) {
    AskTheWayToFields();
    Tap(Store()->pBtnClass1());
    WaitUntil("the arrow at the row",
              [] { return GuideSoftStepMgr::pToStoreStep == GuideSoftStepMgr::kStepStoreCell; });
    Wait(0.4f);
    Look("row");
    Tap(Store()->GetStoreCellByBuildingId(BuildingId::Farmland));
    WaitUntilGone("UIPGuideNPC");
    EXPECT_FALSE(GuideSoftStepMgr::pBeginGuide_ToStore);
}

TEST_F(SoftGuides, AWrongTabBreaksTheWayToTheStoreOff) {
    AskTheWayToFields();
    Tap(Store()->pBtnClass3());
    // Nothing is waited for here: the guide must have broken off by the time the tap returns.
    EXPECT_FALSE(Visible(kArrow));
    EXPECT_FALSE(GuideSoftStepMgr::pBeginGuide_ToStore);
}

TEST_F(SoftGuides, NewTrainsAreAnnouncedOneAtATimeAndInputComesBackAfterTheJump) {
    StartTown(Town(20));
    GameConfig::ToTrainSecondUnlockGuideWhenGameIdle = GameConfig::ToTrainThirdUnlockGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    // The second train's turn comes first and the third's request must outlast it. Clearing it
    // here keeps its announcement out of the rest of the test.
    EXPECT_TRUE(std::exchange(GameConfig::ToTrainThirdUnlockGuideWhenGameIdle, false));
    Wait(1.5f);
    Look("second_train");
    Tap("UIPNewUnlockTips/*/BtnShow");
    // The block has to be seen first; otherwise the wait for its end would pass at once, before
    // the jump had begun.
    WaitUntil("the jump", [] { return UISystem::pUIBlockOP().IsBlock(); });
    WaitUntil("its end", [] { return !UISystem::pUIBlockOP().IsBlock(); }, 2);
}

}  // namespace
}  // namespace tamwick
