#include "drive/soundness.h"

#include <gmock/gmock.h>

#include "features/expedition/expedition_config.h"
#include "features/fishing/fishing_config.h"
#include "features/npc/beasts/beast_config.h"
#include "features/npc/guests/guest_visitor_config.h"
#include "features/orders/market/market_config.h"
#include "features/orders/train/train_mgr.h"
#include "features/social/tree/giving_tree_config.h"
#include "foundation/basic_config.h"
#include "save/sample_save.h"
#include "support/fake_tables.h"
#include "town/building/building_config.h"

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

// A beast being fed or driven off is done once its order's time is over: a start finds it so, with its presents
// drawn, and nothing else of it changes.
TEST(Soundness, AStartMayFinishTheFeedingOrDrivingWhoseTimeIsOver) {
    UseTables({{"beast_settings",
                "<Rows><Row beast_id=\"64001\" min_drive_reward_num=\"1\" max_drive_reward_num=\"2\" "
                "drive_reward_id_1=\"1001\" drive_reward_num_1=\"3\" drive_reward_weight_1=\"5\" "
                "drive_reward_id_2=\"1002\" drive_reward_num_2=\"1\" drive_reward_weight_2=\"5\"/></Rows>"},
               {"beast_orders", R"(<Rows><Row order_id="3" order_type="2" time_need="900"/></Rows>)"}});
    BeastConfigMgr::DoInit();
    BasicConfigMgr::BEAST_VISIT_REFRESH_MIN_TIME = 10800;
    const PlayerDataFromLocal file = FullSave();
    const BeastUnit& driving = file.beasts.front();
    ASSERT_EQ(driving.m_State, EBeastState::BEAST_DRIVING);
    ASSERT_EQ(driving.m_DriveOrderId, 3);
    const uint64_t done = driving.m_64DealCalcTi + 900;
    PlayerDataFromLocal game = file;
    game.beasts.front().m_State = EBeastState::BEAST_DRIVING_FINISH;
    game.beasts.front().m_DriveRewardItems = {{1001, 3}};
    game.beasts.front().m_64DealCalcTi = 0;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, done, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, done - 100, 0), ElementsAre("beasts"));

    PlayerDataFromLocal fed = game;
    fed.beasts.front().m_State = EBeastState::BEAST_FEEDING_FINISH;
    PlayerDataFromLocal moved = game;
    moved.beasts.front().m_PosX += 1;
    PlayerDataFromLocal collected = game;
    collected.beasts.erase(collected.beasts.begin() + 1);
    PlayerDataFromLocal timed = game;
    timed.beasts.front().m_64DealCalcTi = driving.m_64DealCalcTi;
    PlayerDataFromLocal giftless = game;
    giftless.beasts.front().m_DriveRewardItems.clear();
    PlayerDataFromLocal madeUp = game;
    madeUp.beasts.front().m_DriveRewardItems = {{1001, 30}};
    PlayerDataFromLocal twice = game;
    twice.beasts.front().m_DriveRewardItems = {{1001, 3}, {1001, 3}};
    for (const PlayerDataFromLocal& changed : {fed, moved, collected, timed, giftless, madeUp, twice}) {
        EXPECT_THAT(Soundness::UnexplainedChanges(file, changed, done, 0), ElementsAre("beasts"));
    }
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

// A deleted order whose wait is over is replaced at the start as in play: a new order in any free slot, at the end of
// the board. Nothing else of the board may change.
TEST(Soundness, AStartMayReplaceTheDeletedOrdersWhoseWaitIsOver) {
    PlayerDataFromLocal file = FullSave();
    file.orderList = {{.m_OrderId = 11213, .m_DstIdx = 4, .m_SvrNextOrderTime = 500},
                      {.m_OrderId = 10005, .m_DstIdx = 1}};
    const auto replaced = [&](uint16_t slot) {
        PlayerDataFromLocal game = file;
        game.orderList = {file.orderList.back(), {.m_OrderId = 11012, .m_DstIdx = slot}};
        game.normalOrderContCnt += 1;
        return game;
    };
    EXPECT_THAT(Soundness::UnexplainedChanges(file, replaced(4), 500, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, replaced(7), 500, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, replaced(7), 499, 0), ElementsAre("orders"));
    // The slot of an order that stays is taken.
    EXPECT_THAT(Soundness::UnexplainedChanges(file, replaced(1), 500, 0), ElementsAre("orders"));

    PlayerDataFromLocal otherGone = replaced(7);
    otherGone.orderList.front().m_OrderId = 10006;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, otherGone, 500, 0), ElementsAre("orders"));
    PlayerDataFromLocal waits = replaced(7);
    waits.orderList.back().m_SvrNextOrderTime = 900;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, waits, 500, 0), ElementsAre("orders"));
    PlayerDataFromLocal miscounted = replaced(7);
    miscounted.normalOrderContCnt += 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, miscounted, 500, 0), ElementsAre("orders"));
    PlayerDataFromLocal special = replaced(7);
    special.normalOrderContCnt = 0;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, special, 500, 0), ElementsAre());
}

// The counts of the last minutes lose what slides out of their windows as time goes by; the start counts them afresh.
TEST(Soundness, AStartMayCountTheLastMinutesAfresh) {
    PlayerDataFromLocal file = FullSave();
    constexpr uint64_t kEnd = 1'800'000'000;
    file.timestamp = kEnd;
    file.timeRecoredList = {{ERecordsType::HarvestFarmlandCount_By10min, kEnd - 5, kEnd, 2},
                            {ERecordsType::FinishBoatOrderCount_By30min, kEnd - 5, kEnd, 1}};
    file.recordList.push_back({ERecordsType::HarvestFarmlandCount_By10min, 2});
    const auto started = [&](int count, size_t buckets) {
        PlayerDataFromLocal game = file;
        game.recordList.back().m_FinishCount = count;
        game.timeRecoredList.erase(game.timeRecoredList.begin(), game.timeRecoredList.begin() + buckets);
        return game;
    };
    const uint64_t slidOut = kEnd + 601;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, started(0, 1), slidOut, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, started(2, 0), slidOut, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, started(0, 1), slidOut - 300, 0),
                ElementsAre("achievements", "counts by the hour"));
    EXPECT_THAT(Soundness::UnexplainedChanges(file, started(1, 0), slidOut, 0), ElementsAre("achievements"));
    // The half-hour bucket is still in its window.
    EXPECT_THAT(Soundness::UnexplainedChanges(file, started(0, 2), slidOut, 0), ElementsAre("counts by the hour"));
}

// An island leaves when its time at sea is over, unless the own boat is out on it.
TEST(Soundness, AStartMayLetTheIslandsWhoseTimeIsOverLeave) {
    UseTables(
        {{"expedition_basic", ""}, {"expedition_island", R"(<Rows><Row island_id="1" duration="7200"/></Rows>)"}});
    ExpeditionIslandConfigMgr::DoInit();
    const PlayerDataFromLocal file = FullSave();
    ASSERT_EQ(file.islands.size(), 1u);
    const uint64_t over = file.islands.front().m_BeginShowTime + 7200;
    PlayerDataFromLocal game = file;
    game.islands.clear();
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, over, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, over - 1, 0), ElementsAre("expeditions"));
    game.currIslandSerialId += 1;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, over, 0), ElementsAre("expeditions"));

    PlayerDataFromLocal explored = file;
    explored.myBoat->m_IslandSerialId = file.islands.front().m_SerialId;
    PlayerDataFromLocal stays = explored;
    stays.islands.clear();
    EXPECT_THAT(Soundness::UnexplainedChanges(explored, stays, over, 0), ElementsAre("expeditions"));
}

// A boat comes back once its voyage is over: at a start whose save was taken on the way, it lies at the station with
// its awards, the own boat lets its helper go, and the island it explored may leave if its own time is over too.
TEST(Soundness, AStartMayBringABoatBackWhoseVoyageIsOver) {
    UseTables(
        {{"expedition_basic", ""},
         {"expedition_island",
          R"(<Rows><Row island_id="1" duration="7200" expedition_time="3600" help_expedition_time="1800" max_defeat_bonus="2"/></Rows>)"}});
    ExpeditionIslandConfigMgr::DoInit();
    PlayerDataFromLocal file = FullSave();
    ASSERT_EQ(file.islands.size(), 1u);
    const IslandUnit& island = file.islands.front();
    const uint64_t begun = island.m_BeginShowTime;
    file.myBoat->m_IslandId = island.m_Id;
    file.myBoat->m_IslandSerialId = island.m_SerialId;
    file.myBoat->m_BeginExpeditionTime = begun;
    file.helpBoat = ExpeditionBoatUnit{.m_State = EXPEDITION_BOAT_STATE::GOING,
                                       .m_SerialId = 5,
                                       .m_IslandId = island.m_Id,
                                       .m_IslandSerialId = 40,
                                       .m_BeginExpeditionTime = begun};
    // As the game writes a boat that is back: its awards, and nothing of the voyage out.
    const auto back = [](const ExpeditionBoatUnit& out) {
        return ExpeditionBoatUnit{.m_State = EXPEDITION_BOAT_STATE::AWARD,
                                  .m_SerialId = out.m_SerialId,
                                  .m_IslandId = out.m_IslandId,
                                  .m_IslandSerialId = out.m_IslandSerialId,
                                  .m_AwardNormal = {{1, 3}, {2, 1}, {0, 0}}};
    };
    file.myBoat->m_IsPointFull = false;
    PlayerDataFromLocal game = file;
    game.myBoat = back(*file.myBoat);
    game.expHelpMePlayerId = 0;
    game.expHelpMeCollect = 0;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, begun + 3599, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, begun + 3598, 0),
                ElementsAre("expeditions", "expedition help"));
    // The explored island looks at the clock again a second after the boat is back.
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, begun + 7200, 0), ElementsAre());
    game.islands.clear();
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, begun + 7200, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, begun + 7000, 0), ElementsAre("expeditions"));

    PlayerDataFromLocal helped = file;
    helped.helpBoat = back(*file.helpBoat);
    EXPECT_THAT(Soundness::UnexplainedChanges(file, helped, begun + 1800, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, helped, begun + 1798, 0), ElementsAre("expeditions"));
    PlayerDataFromLocal helperGone = helped;
    helperGone.expHelpMePlayerId = 0;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, helperGone, begun + 1800, 0), ElementsAre("expedition help"));

    // The awards are drawn by chance, but their shape is the game's: three slots, and a big award of at most the
    // row's count only for the own boat whose points were full.
    struct Drawn {
        bool help, pointsFull;
        size_t normal, big;
        bool fits;
    };
    for (const Drawn& drawn :
         {Drawn{false, false, 3, 0, true}, Drawn{false, false, 0, 0, false}, Drawn{false, false, 3, 1, false},
          Drawn{false, true, 3, 2, true}, Drawn{false, true, 3, 3, false}, Drawn{true, false, 3, 0, true},
          Drawn{true, false, 3, 1, false}, Drawn{true, true, 3, 1, false}}) {
        PlayerDataFromLocal sent = file, landed = drawn.help ? helped : game;
        auto& was = drawn.help ? sent.helpBoat : sent.myBoat;
        auto& is = drawn.help ? landed.helpBoat : landed.myBoat;
        was->m_IsPointFull = drawn.pointsFull;
        is->m_AwardNormal.resize(drawn.normal);
        is->m_AwardBig.assign(drawn.big, ItemIDAndNumUnit{1, 1});
        EXPECT_EQ(Soundness::UnexplainedChanges(sent, landed, begun + 7200, 0).empty(), drawn.fits)
            << "help " << drawn.help << ", points full " << drawn.pointsFull << ", " << drawn.normal << " slots, "
            << drawn.big << " big";
    }

    PlayerDataFromLocal otherVoyage = game;
    otherVoyage.myBoat->m_SerialId += 1;
    PlayerDataFromLocal helperRenamed = game;
    helperRenamed.expHelpMePlayerName = "Elm";
    PlayerDataFromLocal helperKept = game;
    helperKept.expHelpMePlayerId = file.expHelpMePlayerId;
    helperKept.myBoat = file.myBoat;
    helperKept.islands = file.islands;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, otherVoyage, begun + 7200, 0),
                ElementsAre("expeditions", "expedition help"));
    EXPECT_THAT(Soundness::UnexplainedChanges(file, helperRenamed, begun + 7200, 0), ElementsAre("expedition help"));
    EXPECT_THAT(Soundness::UnexplainedChanges(file, helperKept, begun + 7200, 0), ElementsAre("expedition help"));
}

// The duck trader's rest after a basket ends with time; nothing else of the trader does.
TEST(Soundness, AStartMayEndTheDuckTradersRest) {
    BasicConfigMgr::DUCK_NPC_CD_TIME = 3600;
    PlayerDataFromLocal file = FullSave();
    file.duckProduceState = EDuckMarketState::Busy;
    file.duckProduceCDBeginTime = 1'800'000'000;
    file.duckProduceItems = {};
    PlayerDataFromLocal rested = file;
    rested.duckProduceState = EDuckMarketState::Idle;
    rested.duckProduceCDBeginTime = 0;
    const uint64_t over = file.duckProduceCDBeginTime + 3600;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, rested, over, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, rested, over - 60, 0), ElementsAre("duck market"));
    PlayerDataFromLocal holds = rested;
    holds.duckProduceState = EDuckMarketState::Hold;
    holds.duckProduceItems = {{{1081, 1}, {1082, 2}}};
    EXPECT_THAT(Soundness::UnexplainedChanges(file, holds, over, 0), ElementsAre("duck market"));
}

// A hire ends when its time is over, a rest within it when the rest is; while nobody is hired, the offer on show gives
// way to another once its time on show is over.
TEST(Soundness, AStartMayEndTheMerchantsHireOrRestAndShowTheNextOffer) {
    BasicConfigMgr::MARCHANT_COOLDOWN_TIME = 600;
    UseTables({{"market_businessman", R"(<Rows><Row option="2" option_duration="7200"/></Rows>)"},
               {"market_slot_settings", ""}});
    MarketConfigMgr::DoInit();
    constexpr uint64_t kHired = 1'800'000'000;
    PlayerDataFromLocal file = FullSave();
    file.hireState = EMerchantState::Busy;
    file.hireLastTi = kHired;
    file.hireTime = 3600;
    file.buyLastTi = kHired + 100;
    file.merchantItemId = 0;
    file.merchantItemCnt = file.merchantItemPrice = {};
    file.showDiscountLastTi = kHired - 60;

    PlayerDataFromLocal rested = file;
    rested.hireState = EMerchantState::HireAndIdle;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, rested, kHired + 700, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, rested, kHired + 600, 0), ElementsAre("merchant"));

    PlayerDataFromLocal gone = file;
    gone.hireState = EMerchantState::NoHire;
    gone.hireLastTi = gone.buyLastTi = 0;
    gone.hireTime = 0;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, gone, kHired + 3600, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, gone, kHired + 3000, 0), ElementsAre("merchant"));
    // Still hired, but resting no longer: the hire is over first.
    EXPECT_THAT(Soundness::UnexplainedChanges(file, rested, kHired + 3600, 0), ElementsAre("merchant"));

    PlayerDataFromLocal offered = gone;
    offered.showDiscountId = 3;
    offered.showDiscountLastTi = kHired + 7200;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, offered, kHired + 7200, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, offered, kHired + 7100, 0), ElementsAre("merchant"));
    offered.showDiscountLastTi = kHired;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, offered, kHired + 7200, 0), ElementsAre("merchant"));
}

// The market draws its offers anew once its refresh time is over, on any day; the slots it has stay as many.
TEST(Soundness, AStartMayRedrawTheMarketOnceItsTimeIsOver) {
    BasicConfigMgr::MARKET_REFRESH_TIME = 3600;
    const PlayerDataFromLocal file = FullSave();
    const uint64_t due = file.marketLastRefreshTi + 3600;
    PlayerDataFromLocal redrawn = file;
    redrawn.marketSerialId += 1;
    redrawn.marketLastRefreshTi = due + 5;
    redrawn.marketSlotInfoArray = {{1076, 2, 180}, {}};
    EXPECT_THAT(Soundness::UnexplainedChanges(file, redrawn, due + 5, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, redrawn, due - 60, 0), ElementsAre("market"));
    PlayerDataFromLocal grown = redrawn;
    grown.marketSlotInfoArray.push_back({1076, 1, 90});
    EXPECT_THAT(Soundness::UnexplainedChanges(file, grown, due + 5, 0), ElementsAre("market"));
}

// A wonder's effect ends when its time at the wonder's level in force is over, and leaves its slot empty.
TEST(Soundness, AStartMayEndAWondersEffect) {
    UseTables(
        {{"all_buildings", R"(<Rows><Row id="5001" building_level="1" size="2x2" effect_id="7001" effect_time="100"/>
                                     <Row id="5001" building_level="2" size="2x2" effect_id="7001" effect_time="300"/></Rows>)"}});
    BuildingConfigMgr::DoInit();
    PlayerDataFromLocal file = FullSave();
    ASSERT_EQ(file.miracleSlotList.front().m_EffectId, 7001);
    const uint64_t begun = file.miracleSlotList.front().m_EquipBeginTimeS;
    file.buildingList.push_back(
        {.m_Id = 99, .m_Type = 5001, .m_Level = 2, .m_IsBuildFinish = true, .m_IsBuildComplete = true});
    PlayerDataFromLocal game = file;
    game.miracleSlotList.front() = {};
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, begun + 300, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, begun + 200, 0), ElementsAre("wonders"));
    PlayerDataFromLocal other = game;
    other.miracleSlotList.back() = {};
    EXPECT_THAT(Soundness::UnexplainedChanges(file, other, begun + 300, 0), ElementsAre("wonders"));

    // Being raised a level, it gives the effect of the level below.
    file.buildingList.back().m_IsBuildComplete = false;
    game.buildingList.back().m_IsBuildComplete = false;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, begun + 200, 0), ElementsAre());
}

// A fruit that has grown its time ripens, or grows into the next of its kind from the moment it was done.
TEST(Soundness, AStartMayRipenOrRaiseTheFruitsWhoseTimeIsOver) {
    UseTables({{"givingtree_level", ""},
               {"givingtree_kernel", R"(<Rows><Row kernel_id="1" type="1" level="1" grow_time="600"/>
                                         <Row kernel_id="3" type="1" level="2" grow_time="900"/></Rows>)"}});
    GivingTreeConfigMgr::DoInit();
    const PlayerDataFromLocal file = FullSave();
    ASSERT_EQ(file.givingKernels.front().m_State, EGivingKernleState::GROWING);
    const uint64_t begun = file.givingKernels.front().m_BeginGrowTimeTS;
    const auto fruit = [&](GivingKernelUnit grown, uint64_t now) {
        PlayerDataFromLocal game = file;
        game.givingKernels.front() = grown;
        return Soundness::UnexplainedChanges(file, game, now, 0);
    };
    const GivingKernelUnit ripe{1, EGivingKernleState::RIPE, 2, 0, {1001, 5}};
    EXPECT_THAT(fruit(ripe, begun + 600), ElementsAre());
    EXPECT_THAT(fruit(ripe, begun + 500), ElementsAre("giving tree"));
    EXPECT_THAT(fruit({3, EGivingKernleState::GROWING, 2, begun + 600}, begun + 600), ElementsAre());
    EXPECT_THAT(fruit({3, EGivingKernleState::GROWING, 2, begun + 650}, begun + 650), ElementsAre("giving tree"));
    EXPECT_THAT(fruit({3, EGivingKernleState::RIPE, 2, 0, {1001, 5}}, begun + 1500), ElementsAre());
    EXPECT_THAT(fruit({3, EGivingKernleState::RIPE, 2, 0, {1001, 5}}, begun + 1400), ElementsAre("giving tree"));
    EXPECT_THAT(fruit({1, EGivingKernleState::RIPE, 5, 0, {1001, 5}}, begun + 600), ElementsAre("giving tree"));
}

// What a start makes of each pond: a cut-off rod game frees it, a fish hooked without an item becomes the plain fish,
// a net with nothing left in it is taken out and a net whose time is over is done. Anything else of fishing is refused.
TEST(Soundness, AStartMaySettleThePondsAsTheRestoreAndTheNetsTimerDo) {
    UseTables({{"fishing_area", ""}, {"fish_all", ""}, {"fishing_harvest", R"(<Rows><Row fishing_tool_id="1040"/>
                                          <Row fishing_tool_id="1044" harvest_time="3600"/></Rows>)"}});
    FishingConfigMgr::DoInit();
    constexpr uint64_t kCast = 1'800'000'000, kDone = kCast + 3600;
    const FishingAreaUnit rodCutOff{.m_Id = 4981, .m_FishingToolId = 1040};
    const FishingAreaUnit hooked{.m_Id = 4981, .m_FishingToolId = 1040, .m_FishId = 2};
    const FishingAreaUnit net{.m_Id = 4981,
                              .m_FishingToolId = 1044,
                              .m_FishingBeginTime = kCast,
                              .m_FishingNetItemList = {{2, 1083}, {0, 0}}};
    const FishingAreaUnit emptyNet{.m_Id = 4981, .m_FishingToolId = 1044, .m_FishingBeginTime = kCast};
    const auto with = [](FishingAreaUnit area, auto change) {
        change(area);
        return area;
    };
    const FishingAreaUnit freed{.m_Id = 4981};
    const FishingAreaUnit netDone = with(net, [](auto& a) { a.m_FishingBeginTime = 0; });
    struct Case {
        const char* what;
        FishingAreaUnit saved, started;
        uint64_t now;
        bool explained;
    };
    const Case cases[] = {
        {"a cut-off rod game frees its pond", rodCutOff, freed, kCast, true},
        {"a hooked fish is kept", hooked, freed, kCast, false},
        {"a hooked fish without an item is the plain fish", hooked,
         with(hooked, [](auto& a) { a.m_FishItemId = 1083; }), kCast, true},
        {"a hooked fish becomes another", hooked, with(hooked, [](auto& a) { a.m_FishItemId = 1084; }), kCast, false},
        {"a hooked fish with its own item keeps it", with(hooked, [](auto& a) { a.m_FishItemId = 1084; }),
         with(hooked, [](auto& a) { a.m_FishItemId = 1083; }), kCast, false},
        {"a net is done once its time is over", net, netDone, kDone, true},
        {"a net is done only once its time is over", net, netDone, kDone - 10, false},
        {"a done net keeps its catches", net, with(netDone, [](auto& a) { a.m_FishingNetItemList.pop_back(); }), kDone,
         false},
        {"a net holding a catch stays in its pond", net, freed, kDone, false},
        // A catch counts while either of its ids is left: a taken fish keeps its fish id, other catches have none.
        {"a net holding only a catch that is not a fish stays",
         with(net, [](auto& a) { a.m_FishingNetItemList = {{0, 1084}}; }), freed, kCast, false},
        {"a net whose fish was taken keeps its pond", with(net, [](auto& a) { a.m_FishingNetItemList = {{2, 0}}; }),
         freed, kCast, false},
        {"a net that holds nothing is taken out", emptyNet, freed, kCast, true},
        {"a net whose catches were collected is taken out",
         with(net, [](auto& a) { a.m_FishingNetItemList = {{0, 0}}; }), freed, kCast, true},
        {"a locked pond stays locked", with(rodCutOff, [](auto& a) { a.m_Lock = true; }), freed, kCast, false},
    };
    for (const Case& c : cases) {
        PlayerDataFromLocal file = FullSave();
        file.fishingAreaList.front() = c.saved;
        PlayerDataFromLocal game = file;
        game.fishingAreaList.front() = c.started;
        EXPECT_EQ(Soundness::UnexplainedChanges(file, game, c.now, 0).empty(), c.explained) << c.what;
        // Settling one pond explains nothing of the others nor of the fish book.
        game.fishingAreaList.back().m_FishingToolId = 0;
        EXPECT_THAT(Soundness::UnexplainedChanges(file, game, c.now, 0), ElementsAre("fishing")) << c.what;
        game = file;
        game.fishingAreaList.front() = c.started;
        game.fishBookList.front().m_MaxWeight += 1;
        EXPECT_THAT(Soundness::UnexplainedChanges(file, game, c.now, 0), ElementsAre("fishing")) << c.what;
    }
}

// A train on its way comes home once its trip is over, and nothing else of it or of the other lines changes.
TEST(Soundness, AStartMayBringATrainHomeWhoseTripIsOver) {
    const PlayerDataFromLocal file = FullSave();
    const TrainUnit& out = file.trainList.front();
    ASSERT_EQ(out.m_State, TrainMgr::GOING);
    const uint64_t back = out.m_StartOutTime + static_cast<uint64_t>(out.m_Time);
    PlayerDataFromLocal game = file;
    game.trainList.front().m_State = TrainMgr::AWARD;
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, back, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, game, back - 100, 0), ElementsAre("trains"));

    PlayerDataFromLocal collected = game;
    collected.trainList.front().m_SeatList.back().m_AwardNum = 0;
    PlayerDataFromLocal otherLine = game;
    otherLine.trainList.back().m_State = TrainMgr::GOING;
    PlayerDataFromLocal gone = game;
    gone.trainList.pop_back();
    for (const PlayerDataFromLocal& changed : {collected, otherLine, gone}) {
        EXPECT_THAT(Soundness::UnexplainedChanges(file, changed, back, 0), ElementsAre("trains"));
    }
}

// The cargo boat leaves when its stay is over, and the next comes in once it has been away long enough, in its place
// the order that the last one drew; the points stay.
TEST(Soundness, AStartMaySendTheCargoBoatAwayAndBringTheNextIn) {
    BasicConfigMgr::BOAT_STAY_TIME = 1000;
    BasicConfigMgr::BOAT_REFRESH_TIME = 500;
    PlayerDataFromLocal file = FullSave();
    BoatOrderUnit& docked = *file.boatOrderUnit;
    ASSERT_FALSE(docked.m_IsSetOut);
    const uint64_t leaves = docked.m_OrderBeginTime + 1000;

    PlayerDataFromLocal left = file;
    left.boatOrderUnit = {.m_OrderId = docked.m_OrderId,
                          .m_Point = docked.m_Point,
                          .m_IsSetOut = true,
                          .m_NextOrderId = 9,
                          .m_RefreshBeginTime = leaves,
                          .m_SerialId = docked.m_SerialId,
                          .m_NotGetCollectableItemTimes = docked.m_NotGetCollectableItemTimes};
    EXPECT_THAT(Soundness::UnexplainedChanges(file, left, leaves, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(file, left, leaves - 10, 0), ElementsAre("cargo boat"));

    PlayerDataFromLocal back = file;
    back.boatOrderUnit = {.m_OrderId = 9,
                          .m_Point = docked.m_Point,
                          .m_OrderBeginTime = leaves + 500,
                          .m_SerialId = docked.m_SerialId + 1,
                          .m_NotGetCollectableItemTimes = docked.m_NotGetCollectableItemTimes};
    EXPECT_THAT(Soundness::UnexplainedChanges(left, back, leaves + 500, 0), ElementsAre());
    EXPECT_THAT(Soundness::UnexplainedChanges(left, back, leaves + 400, 0), ElementsAre("cargo boat"));
    // Away and back within the start.
    EXPECT_THAT(Soundness::UnexplainedChanges(file, back, leaves + 500, 0), ElementsAre());

    PlayerDataFromLocal another = back;
    another.boatOrderUnit->m_OrderId = 10;
    EXPECT_THAT(Soundness::UnexplainedChanges(left, another, leaves + 500, 0), ElementsAre("cargo boat"));
    PlayerDataFromLocal pointsLost = back;
    pointsLost.boatOrderUnit->m_Point = 0;
    EXPECT_THAT(Soundness::UnexplainedChanges(left, pointsLost, leaves + 500, 0), ElementsAre("cargo boat"));
}

// A start fills a board that a level-up left short, keeping the saved orders; it may not drop or change one.
TEST(Soundness, AStartMayAddOrdersToAShortBoardButKeepsTheSavedOnes) {
    const PlayerDataFromLocal file = FullSave();
    ASSERT_FALSE(file.orderList.empty());
    const auto started = [&](auto change) {
        PlayerDataFromLocal game = file;
        change(game);
        // Before the saved order's wait is over.
        return Soundness::UnexplainedChanges(file, game, file.orderList.front().m_SvrNextOrderTime - 1, 0);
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
