#include "drive/soundness.h"

#include <gmock/gmock.h>

#include "features/npc/guests/guest_visitor_config.h"
#include "foundation/basic_config.h"
#include "save/sample_save.h"
#include "support/fake_tables.h"

namespace tamwick {
namespace {

using testing::ElementsAre;

TEST(Soundness, ChangedBlocksNamesEachFeatureWhoseSaveDiffers) {
    const PlayerDataFromLocal full = FullSave();
    EXPECT_THAT(Soundness::ChangedBlocks(full, full), ElementsAre());

    PlayerDataFromLocal fished = full;
    fished.fishBookList.front().m_MaxWeight += 1;
    fished.mineLayers.clear();
    EXPECT_THAT(Soundness::ChangedBlocks(full, fished), ElementsAre("fishing", "mine"));

    // The sample fills every block, so a start that restored nothing would be told of each.
    EXPECT_EQ(Soundness::ChangedBlocks(full, PlayerDataFromLocal{}).size(), 28u)
        << testing::PrintToString(Soundness::ChangedBlocks(full, PlayerDataFromLocal{}));
}

// The login streak moves on at a day change in play, but its record (and the achievements that read it) only at the
// next start; nothing else may ride along with it.
TEST(Soundness, AStartMayCatchTheStreakRecordUpWithTheStreakAndNothingMore) {
    constexpr int kStreak = 35;  // record type, and achievement 9035 reads it
    PlayerDataFromLocal file = FullSave();
    file.timestamp = 1'800'000'000;
    file.loginContDays = 3;
    file.loginLastTime = file.timestamp;
    file.recordList.push_back({ERecordsType::LoginContinueDayCount, 1});
    const auto started = [&](int record, int stages) {
        PlayerDataFromLocal game = file;
        game.recordList.back().m_FinishCount = record;
        game.achiList.push_back({9000 + kStreak, 0, stages});
        return game;
    };
    const uint64_t sameDay = file.timestamp;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, started(3, 1), sameDay, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, started(2, 1), sameDay, 0), ElementsAre("achievements"));

    PlayerDataFromLocal otherRecord = started(3, 1);
    otherRecord.recordList.front().m_FinishCount += 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, otherRecord, sameDay, 0), ElementsAre("achievements"));
    PlayerDataFromLocal awardTaken = started(3, 1);
    awardTaken.achiList.back().m_GotVal = 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, awardTaken, sameDay, 0), ElementsAre("achievements"));

    // With record and streak in step, only a new day explains a change.
    file.recordList.back().m_FinishCount = 3;
    PlayerDataFromLocal nextDay = started(4, 1);
    nextDay.loginContDays = 4;
    nextDay.loginLastTime = file.timestamp + 86400;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, nextDay, sameDay, 0), ElementsAre("achievements"));
    EXPECT_THAT(Soundness::UnexplainedChanges(file, nextDay, sameDay + 86400, 0), ElementsAre());
}

// The friends record follows the list the server sends, which a start may not have had in full yet.
TEST(Soundness, AStartMayCountTheFriendsItHasSoFar) {
    PlayerDataFromLocal file = FullSave();
    file.recordList.push_back({ERecordsType::HaveFriendsCount, 2});
    PlayerDataFromLocal game = file;
    game.recordList.back().m_FinishCount = 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, file.timestamp, 1), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, file.timestamp, 2), ElementsAre("achievements"));
}

// A start draws the time to the next beast anew, so after the shortest such time it may refresh at once and bring one.
TEST(Soundness, AStartMayRefreshTheBeastsOnceTheShortestWaitHasPassed) {
    BasicConfigMgr::BEAST_VISIT_REFRESH_MIN_TIME = 10800;
    const PlayerDataFromLocal file = FullSave();
    ASSERT_FALSE(file.beasts.empty());
    PlayerDataFromLocal refreshed = file;
    refreshed.beastRefreshLastTime = file.beastRefreshLastTime + 10800;
    refreshed.beasts.push_back({.m_SerialId = 99, .m_BeastId = 64002});
    const uint64_t due = file.beastRefreshLastTime + 10800;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, refreshed, due, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, refreshed, due - 1, 0), ElementsAre("beasts"));

    PlayerDataFromLocal moved = refreshed;
    moved.beasts.front().m_PosX += 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, moved, due, 0), ElementsAre("beasts"));
}

// A guest whose wait is over comes in at the start, or just after it; one whose stay is over has gone and the next is
// drawn. Nothing else of the guest may change.
TEST(Soundness, AStartMayBringTheDueGuestInOrDrawTheNextOnceItsStayIsOver) {
    UseTables({{"guest_settings", R"(<Rows><Row continuous_visit_num="1" stay_time="900"/></Rows>)"}});
    GuestVisitorConfigMgr::DoInit();
    PlayerDataFromLocal file = FullSave();
    file.guestVistorSerialId = 3;
    file.guestVistorLoopCnt = 1;
    file.guestVistorBeginTime = 1'800'000'000;
    file.guestVistorRequestItemNum = 2;
    file.cding = 1;
    const uint64_t due = file.guestVistorBeginTime;

    PlayerDataFromLocal came = file;
    came.cding = 0;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, came, due, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, came, due - 1, 0), ElementsAre("guest"));
    came.guestVistorBeginTime += 4;  // as the start that found it due
    EXPECT_THAT(Soundness::UnexplainedChanges(file, came, due + 4, 0), ElementsAre());
    PlayerDataFromLocal asksMore = came;
    asksMore.guestVistorRequestItemNum += 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, asksMore, due + 4, 0), ElementsAre("guest"));
    PlayerDataFromLocal earlier = file;
    earlier.cding = 0;
    earlier.guestVistorBeginTime -= 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, earlier, due, 0), ElementsAre("guest"));

    file.cding = 0;
    PlayerDataFromLocal next = file;
    next.guestVistorSerialId = 4;
    next.guestVistorNPCId += 1;
    next.guestVistorBeginTime += 2000;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, next, due + 900, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, next, due + 899, 0), ElementsAre("guest"));
    next.guestVistorSerialId = 5;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, next, due + 900, 0), ElementsAre("guest"));
}

// A deleted order whose wait is over is replaced at the start, in its place; nothing else of the board may change.
TEST(Soundness, AStartMayReplaceTheDeletedOrdersWhoseWaitIsOver) {
    PlayerDataFromLocal file = FullSave();
    file.orderList = {{.m_OrderId = 10005, .m_DstIdx = 1},
                      {.m_OrderId = 11213, .m_DstIdx = 4, .m_SvrNextOrderTime = 500}};
    PlayerDataFromLocal game = file;
    game.orderList.back() = {.m_OrderId = 11012, .m_DstIdx = 4};
    game.normalOrderContCnt += 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, 500, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, 499, 0), ElementsAre("orders"));

    PlayerDataFromLocal otherGone = game;
    otherGone.orderList.front().m_OrderId = 10006;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, otherGone, 500, 0), ElementsAre("orders"));
    PlayerDataFromLocal elsewhere = game;
    elsewhere.orderList.back().m_DstIdx = 5;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, elsewhere, 500, 0), ElementsAre("orders"));
}

// A start fills a board that a level-up left short, keeping the saved orders; it may not drop or change one.
TEST(Soundness, AStartMayAddOrdersToAShortBoardButKeepsTheSavedOnes) {
    const PlayerDataFromLocal file = FullSave();
    ASSERT_FALSE(file.orderList.empty());
    const auto started = [&](auto change) {
        PlayerDataFromLocal game = file;
        change(game);
        return Soundness::UnexplainedChanges(file, game, file.timestamp, 0);
    };
    const OrderUnitData another{10006, 3, 0};
    EXPECT_THAT(started([&](PlayerDataFromLocal& game) {
                    game.orderList.push_back(another);
                    game.normalOrderContCnt += 1;
                }),
                ElementsAre());
    EXPECT_THAT(started([&](PlayerDataFromLocal& game) { game.orderList.front() = another; }), ElementsAre("orders"));
    EXPECT_THAT(started([&](PlayerDataFromLocal& game) { game.orderList.insert(game.orderList.begin(), another); }),
                ElementsAre("orders"));
    EXPECT_THAT(started([&](PlayerDataFromLocal& game) {
                    game.orderList.push_back(another);
                    game.orderRefreshCnt += 1;
                }),
                ElementsAre("orders"));
}

// A start is a login: the streak goes on the next day, stays the same day and begins again after a longer gap.
TEST(Soundness, AStartMovesTheLoginStreakOnlyAsALoginWould) {
    PlayerDataFromLocal file = FullSave();
    file.loginLastTime = 1'800'000'000;
    file.loginContDays = 3;
    constexpr uint64_t kDay = 86400;
    struct Case {
        uint64_t later;
        int days;
        bool explained;
    };
    for (const Case& c : {Case{60, 3, true}, Case{60, 4, false}, Case{kDay, 4, true}, Case{kDay, 3, false},
                          Case{3 * kDay, 1, true}, Case{3 * kDay, 4, false}}) {
        PlayerDataFromLocal game = file;
        game.loginLastTime = file.loginLastTime + c.later;
        game.loginContDays = c.days;
        // The streak's record is set afresh by the start as well; keep it out of this case.
        const auto changed = Soundness::UnexplainedChanges(file, game, game.loginLastTime, 0);
        EXPECT_EQ(changed.empty(), c.explained) << c.later << " s later, " << c.days << " days";
    }
    // A calendar set back: the login is stamped earlier, and a day back begins the streak again.
    PlayerDataFromLocal earlier = file;
    earlier.loginLastTime -= kDay;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, earlier, earlier.loginLastTime, 0), ElementsAre("login streak"));
    earlier.loginContDays = 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, earlier, earlier.loginLastTime, 0), ElementsAre());
}

}  // namespace
}  // namespace tamwick
