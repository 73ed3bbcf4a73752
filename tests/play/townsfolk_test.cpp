/*
 * Plays the people in the streets: walkers on a road drawn by hand, standing groups during a
 * story, and a figure that speaks while it moves. The tests call the townsfolk's manager or tap
 * the HUD, let time pass, and then read the units' nodes. A unit taken off the map loses its
 * m_NPC, while the pointer a test holds to the unit stays valid, so its absence can be checked.
 */
#include <set>

#include "features/npc/townsfolk/npc_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {
namespace {

const std::string kHud = "UIPMainGameMenu/";

NPCMgr& Townsfolk() { return NPCMgr::instance(); }

TEST_F(Play, WalkersFollowANewRoadAndTurnAtItsEnd) {
    // Columns 28 to 36 of one row, both ends included, make 36 - 28 + 1 = 9 road tiles, the count
    // checked after the drawing.
    constexpr int kFirst = 28, kLast = 36, kRow = 31;
    // With every road gone nobody may walk, so whoever appears later came for the new road.
    StartTown(Town(7).Edit([](PlayerDataFromLocal& save) { save.roadDataList.clear(); }));
    Wait(7);
    EXPECT_TRUE(Townsfolk().Walkers().empty());

    GameView::PanTo(Game(), TileAt(32, kRow));
    Tap(kHud + "BtnEditorEntry");
    Tap(kHud + "BtnRoadEntry");
    Tap(kHud + "RoadPickBtnsPanel/BtnGroup/ImgRoad1");
    Wait(1);
    Drag({TileAt(kFirst, kRow), TileAt(32, kRow), TileAt(kLast, kRow)});
    Tap(kHud + "RoadEditorBtnsPanel/BtnGroup/BtnOk");
    ASSERT_EQ(BuildingMgr::instance().GetRoadUnitCnt(), 9);

    // Turning is judged for each walker by itself: it must have been seen going left before it is
    // seen going right. Two walkers passing each other do not count.
    std::set<NPCPtr> wentLeft;
    bool turned = false;
    size_t most = 0;
    for (int second = 0; second < 120; ++second) {
        Wait(1);
        most = std::max(most, Townsfolk().Walkers().size());
        for (const NPCPtr& walker : Townsfolk().Walkers()) {
            const TilePos tile = TilemapMgr::GetTilePos(walker->m_NPC->Position());
            ASSERT_TRUE(BuildingMgr::instance().GetRoadUnit(tile.x, tile.y));
            if (walker->m_CurrDir == ENPCTurn::Left) wentLeft.insert(walker);
            turned |= walker->m_CurrDir == ENPCTurn::Right && wentLeft.contains(walker);
        }
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(most, 3u);
    Look("walkers");
}

TEST_F(Play, AStoryClearsTheStreetsAndGivesTheStandingGroupsBack) {
    StartTown(Town(7));
    WaitUntil("a crowd", [] { return Townsfolk().StandingGroups().size() >= 2 && Townsfolk().Walkers().size() >= 2; });
    const NPCPtr walker = Townsfolk().Walkers().front();
    const NPCPtr group = Townsfolk().StandingGroups().back();
    const Vec3 place = group->m_NPC->Position();

    // Two calls that clear the streets in a row. The groups must sink by 100 once, not by 200, or
    // the exit could not bring them back to their height.
    Townsfolk().OnVisitOther();
    Townsfolk().OnBeginSpecialGuide();
    Wait(7);
    // Walkers are removed for good, while a group keeps its node and is only moved down.
    EXPECT_FALSE(walker->m_NPC);
    EXPECT_TRUE(Townsfolk().Walkers().empty());
    EXPECT_NEAR(group->m_NPC->Position().y, place.y - 100, 0.01f);

    Townsfolk().OnExitSpecialGuide();
    EXPECT_NEAR(group->m_NPC->Position().y, place.y, 0.01f);

    // As when a building is put on it.
    group->m_Tiles.front()->state(ETileState::Unusable);
    BuildingMgr::TileUseChanged.Raise();
    Wait(1);
    EXPECT_FALSE(group->m_NPC);

    Wait(40);
    Look("townsfolk");
}

TEST_F(Play, ASpeechBubbleFitsItsLineAndFollowsItsSpeaker) {
    StartTown(Town(7));
    const NPCPtr leo = NPCUnit::Create();
    leo->CreatePlotLeoGameObject();
    leo->Show(TilemapMgr::GetWorldPos({36, 29}));
    const Target bubble = kHud + "*/UITalkRightTop";

    leo->ShowTalk("...", DIALOG_TYPE::RIGHT_TOP, 0.2f, 0.9f);
    Wait(0.5f);
    const float shortWidth = bubble.Find()->Rect().Width();
    leo->HideTalk();
    Wait(0.05f);
    leo->ShowTalk("It is good to be home.", DIALOG_TYPE::RIGHT_TOP, 0.2f, 0.9f);
    Wait(0.5f);
    EXPECT_TRUE(Says("good to be home"));
    EXPECT_GT(bubble.Find()->Rect().Width(), shortWidth + 100);
    Look("speech");

    // The walk of two tiles takes a second, and the wait just outlasts it, so the bubble is
    // measured at the speaker's new place.
    const Vec2 before = bubble.Middle();
    leo->MoveTo(TilemapMgr::GetWorldPos({38, 29}), 1);
    Wait(1.1f);
    EXPECT_GT(bubble.Middle().x, before.x + 50);

    leo->HideTalk();
    Wait(0.5f);
    EXPECT_FALSE(Says("good to be home"));
    leo->DoDestroy();
    Wait(0.1f);
    // The bubble belongs to its speaker and must go with it, not stay behind hidden.
    EXPECT_FALSE(bubble.Find());
}

}  // namespace
}  // namespace tamwick
