/*
 * Fills a CooperativeTaskData by hand and checks what its queries count, order and change, both
 * for single tasks in m_Tasks and for tasks grouped in m_TaskPackets. The match status and the
 * week decide whether some lists are filled at all, so SetUp puts the match under way and tests
 * alter these two where the answer must differ. Tests that need rank limits or award sites use
 * GuildMatchTables, which loads tables into the static config managers first. Tasks and packets
 * are shared pointers, so a test can compare them by identity and change one after adding it.
 */
#include <gmock/gmock.h>

#include "features/guild/tasks/coop_task_data.h"
#include "features/guild/tasks/trial_config.h"
#include "player/player_mgr.h"
#include "support/fake_tables.h"

namespace tamwick {
namespace {

using enum COOPERATIVE_TASK_STATUS;
constexpr uint32_t kMe = 7, kOther = 8;

// The tests use a position of 1 or more for a slot on the board and 0 for a run somebody took;
// player 0 means nobody. The serial id copies the position, so runs share serial 0 and are told
// apart by pointer or place in the list.
CoopTaskRef Task(int posId, COOPERATIVE_TASK_STATUS status, uint32_t player, uint64_t taken = 0, int points = 0) {
    return std::make_shared<CooperativeTask>(CooperativeTask{.m_SerialId = posId,
                                                             .m_PosId = posId,
                                                             .m_Status = status,
                                                             .m_CooPoint = points,
                                                             .m_PlayerId = player,
                                                             .m_GetTaskTime = taken});
}

// The packet's status and those of its tasks are given separately because the queries look at
// both. The list may not be longer than m_Task, since the index is not checked here.
CoopTaskPacketRef Packet(int posId, COOPERATIVE_TASK_STATUS status,
                         std::vector<std::tuple<COOPERATIVE_TASK_STATUS, uint32_t, uint64_t, uint16_t>> tasks) {
    auto packet = std::make_shared<CooperativeTaskPacket>();
    packet->m_PosId = posId;
    packet->m_SerialId = 100 + posId;
    packet->m_Status = status;
    for (size_t i = 0; i < tasks.size(); ++i) {
        const auto [taskStatus, player, taken, award] = tasks[i];
        // Award id 0 stands for no award and gets a count of 0; any other id gets 3, so 1105
        // becomes {1105, 3}.
        packet->m_Task[i] = {.m_Status = taskStatus,
                             .m_PlayerId = player,
                             .m_GetTaskTime = taken,
                             .m_Award = {award, award > 0 ? 3 : 0}};
    }
    return packet;
}

class GuildTaskData : public testing::Test {
protected:
    void SetUp() override {
        PlayerMgr::instance().pPlayerId = kMe;
        data.m_MatchStatus = COOPERATIVE_MATCH_STATUS::GAMINE;
    }

    CooperativeTaskData data;
};

TEST_F(GuildTaskData, AMemberWhoLeavesFreesTheSlotTheyBookedAndLosesTheirRuns) {
    data.m_Tasks = {Task(1, IDLE, kMe), Task(0, FINISH, kMe, 10), Task(2, IDLE, kOther), Task(0, GOING, kMe, 20)};
    // One booked slot set free and two runs removed make 3. The slot itself stays on the board,
    // with player 0.
    EXPECT_EQ(data.DelCooTask(kMe), 3);
    ASSERT_EQ(data.m_Tasks.size(), 2u);
    EXPECT_EQ(data.m_Tasks[0]->m_PosId, 1);
    EXPECT_EQ(data.m_Tasks[0]->m_PlayerId, 0u);
    EXPECT_EQ(data.m_Tasks[1]->m_PlayerId, kOther);

    data.m_Tasks = {Task(0, GOING, kOther), Task(0, GOING, kOther), Task(0, FINISH, kOther)};
    // With a status given, both running tasks go and the finished one stays. The second call finds
    // nothing to remove and returns false.
    EXPECT_TRUE(data.DelCooTask(kOther, GOING));
    EXPECT_EQ(data.m_Tasks.size(), 1u);
    EXPECT_FALSE(data.DelCooTask(kOther, GOING));
}

TEST_F(GuildTaskData, CountsAndPointsOfTakenTasks) {
    data.m_Tasks = {
        Task(1, IDLE, 0),         Task(2, CD, 0),          Task(0, FINISH, kMe, 30, 40), Task(0, FINISH, kMe, 30, 25),
        Task(0, FAIL, kOther, 5), Task(0, GIVEUP, kOther), Task(0, GOING, kOther, 50)};
    // Five runs were taken, but the one given up does not count, which leaves 4. For the same
    // reason kOther has 2 below and not 3.
    EXPECT_EQ(data.GetCooTaskAllAcceptedNum(), 4);
    EXPECT_EQ(data.GetCooTaskMemberNum(), 2);
    // 40 + 25 from the two finished runs.
    EXPECT_EQ(data.GetCooTaskTotalFinishPoint(), 65);
    EXPECT_EQ(data.GetCooTaskFinishPoint(kOther), 0);
    EXPECT_EQ(data.GetCooTaskFinishNum(kMe), 2);
    EXPECT_EQ(data.GetCooTaskGiveUpNum(kOther), 1);
    EXPECT_EQ(data.GetCooTaskAcceptedNum(kOther), 2);
    // Of two runs taken at the same moment the earlier in the list is the last one.
    EXPECT_EQ(data.GetCooLastAcceptedTask(kMe), data.m_Tasks[2]);
    // The running task was taken at 50, later than the failed one at 5.
    EXPECT_EQ(data.GetCooLastAcceptedTask(kOther), data.m_Tasks[6]);
    EXPECT_EQ(data.GetCooGoingTask(kOther), data.m_Tasks[6]);
    EXPECT_EQ(data.GetMyFinishAndFailTaskList().size(), 2u);
    EXPECT_EQ(data.GetIdleAndCDTaskList().size(), 2u);

    data.m_MatchStatus = COOPERATIVE_MATCH_STATUS::FINISH;
    // The idle and cooling slots are still in m_Tasks; the status alone empties the list.
    EXPECT_TRUE(data.GetIdleAndCDTaskList().empty());
}

TEST_F(GuildTaskData, MyPacketsGoNewestFirstWithTheRunningOneOnTop) {
    data.m_TaskPackets = {Packet(1, IDLE, {{FINISH, kMe, 300, 0}}), Packet(2, FAIL, {{FAIL, kMe, 200, 0}}),
                          Packet(3, IDLE, {{GOING, kMe, 100, 0}}), Packet(4, IDLE, {{GOING, kOther, 400, 0}})};
    // By time taken the order is 1, 2, 3 (300, 200, 100). Running packet 3 then trades places with
    // packet 1, giving 3, 2, 1; moving it ahead would give 3, 1, 2. Packet 4 holds only another
    // player's task.
    const auto mine = data.GetMyTaskPacketList();
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0]->m_PosId, 3);
    EXPECT_EQ(mine[1]->m_PosId, 2);  // swapped with the first, not moved ahead of it
    EXPECT_EQ(mine[2]->m_PosId, 1);

    data.m_TaskPackets = {Packet(3, CD, {}), Packet(1, IDLE, {}), Packet(2, FINISH, {}), Packet(1, CD, {})};
    // Finished packet 2 is left out and the rest go by position.
    const auto open = data.GetIdleAndCDTaskPacketList();
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0], data.m_TaskPackets[1]);  // equal positions keep their order
    EXPECT_EQ(open[1], data.m_TaskPackets[3]);
    EXPECT_EQ(open[2]->m_PosId, 3);

    data.m_MatchStatus = COOPERATIVE_MATCH_STATUS::FINISH;
    EXPECT_TRUE(data.GetMyTaskPacketList().empty());
    EXPECT_TRUE(data.GetIdleAndCDTaskPacketList().empty());
}

TEST_F(GuildTaskData, ARunningTaskInAPacketIsFoundOnlyInAnOpenPacket) {
    data.m_TaskPackets = {Packet(1, FINISH, {{GOING, kMe, 5, 0}}),
                          Packet(2, IDLE, {{FINISH, kMe, 9, 0}, {GOING, kMe, 7, 0}})};
    int idx = -1;
    const CooperativeTaskInPacket* task = nullptr;
    // Packet 1 also holds a running task of the player's, but as a packet it is finished, so the
    // search passes on to packet 2.
    EXPECT_EQ(data.GetCooGoingTaskPacket(kMe, idx, task), data.m_TaskPackets[1]);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(task, &data.m_TaskPackets[1]->m_Task[1]);
    EXPECT_EQ(data.GetCooGoingTaskPacket(kOther, idx, task), nullptr);
    // A miss must overwrite what the earlier hit left in idx and task. As 0 is also a valid index,
    // a caller has to go by the pointers.
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(task, nullptr);
    // The latest task counts whatever its state: the finished one taken at 9 beats the running one
    // at 7.
    EXPECT_EQ(data.GetCooLastAcceptedTaskInPacket(kMe)->m_GetTaskTime, 9u);
    EXPECT_TRUE(data.HasCooInterseasonalTaskAccepted());
}

TEST_F(GuildTaskData, AChestsOwnerIsTheFirstTaskOfMineThatStillHoldsAnAward) {
    auto packet = Packet(1, FINISH, {{FINISH, kOther, 0, 1101}, {FINISH, kMe, 0, 1105}, {FINISH, kMe, 0, 1106}});
    packet->m_Task[1].m_Award.m_Num = 0;
    // The first task is another player's. The second is mine and still has id 1105, but its count
    // of 0 means it was already taken, so the third one answers.
    EXPECT_EQ(GetMyChestReward(*packet), (ItemIDAndNumUnit{1106, 3}));
    packet->m_Task[2].m_Award = {};
    EXPECT_EQ(GetMyChestReward(*packet), ItemIDAndNumUnit{});
}

class GuildMatchTables : public GuildTaskData {
protected:
    void SetUp() override {
        // The test framework calls only this override, so without this line the player id and the
        // match status would stay unset.
        GuildTaskData::SetUp();
        UseTables({{"trial_level", R"(<r coop_id="1" max_chest_num="3"/> <r coop_id="2" max_chest_num="5"/>)"
                                   R"(<r coop_id="3" max_chest_num="7"/> <r coop_id="4" max_chest_num="9"/>)"
                                   R"(<r coop_id="5" max_chest_num="9"/>)"},
                   {"trial_awards", R"(<r award_site="1" iron_stage_points="10" bronze_stage_points="10"/>)"
                                    R"(<r award_site="2" iron_stage_points="20" bronze_stage_points="20"/>)"
                                    R"(<r award_site="3" iron_stage_points="30" bronze_stage_points="30"/>)"
                                    R"(<r award_site="4" iron_stage_points="40" bronze_stage_points="40"/>)"
                                    R"(<r award_site="5" iron_stage_points="50" bronze_stage_points="50"/>)"
                                    R"(<r award_site="6" iron_stage_points="60" bronze_stage_points="60"/>)"},
                   {"trial_break_awards", R"(<r award_site="1" task_need="5"/> <r award_site="2" task_need="10"/>)"
                                          R"(<r award_site="3" task_need="20"/>)"}});
        TrialLevelConfigMgr::DoInit();
        TrialAwardsConfigMgr::DoInit();
        TrialBreakAwardsConfigMgr::DoInit();
    }
};

TEST_F(GuildMatchTables, AChestBelongsToTheFirstRankWhoseLimitIsAboveIt) {
    // The limits are 3, 5, 7, 9, 9. Chests 0 to 2 lie below 3 and give rank 0, chests 3 and 4 lie
    // below 5 and give rank 1, and so on. Rank 4 never comes up, because rank 3 has the same limit
    // and is met first. The list must cover COOP_WEEK_CHEST_NUM entries.
    const std::vector<int> ranks{0, 0, 0, 1, 1, 2, 2, 3, 3};
    for (int i = 0; i < COOP_WEEK_CHEST_NUM; ++i) EXPECT_EQ(CooperativeTaskData::GetCooRankByChestIdx(i), ranks[i]);

    // An iron guild with points for six chests reaches only the five of its rank.
    data.m_Tasks = {Task(0, FINISH, kMe, 0, 1000)};
    EXPECT_EQ(data.GetCanGetChestNum(1), 5);
    // Rank 2 allows seven chests, but the table has six sites, so here the sites set the bound.
    EXPECT_EQ(data.GetCanGetChestNum(2), 6);
    // Between matches it is the rank before the last match that counts.
    data.m_MatchStatus = COOPERATIVE_MATCH_STATUS::FINISH;
    data.m_PrevCoopRank = 1;
    // The rank passed in is 2, yet the answer is the limit of m_PrevCoopRank 1.
    EXPECT_EQ(data.GetCanGetChestNum(2), 5);

    // Limits of 0 everywhere leave every chest to the golden guilds.
    UseTables({{"trial_level", R"(<r coop_id="1"/> <r coop_id="2"/> <r coop_id="3"/> <r coop_id="4"/>)"
                               R"(<r coop_id="5"/>)"}});
    TrialLevelConfigMgr::DoInit();
    // Chest 0 is not below a limit of 0, so no rank matches and the last one is the fallback.
    EXPECT_EQ(CooperativeTaskData::GetCooRankByChestIdx(0), 4);
}

TEST_F(GuildMatchTables, ReachedSitesGiveTheirRewardsOnce) {
    data.m_WeekIdx = COOP_INTERSEASONAL_WEEK;
    data.m_InterseasonalSiteReward.resize(4);
    // The second award of {0, 0} is an empty place and must not appear among the rewards.
    for (int s = 0; s < 4; ++s) data.m_InterseasonalSiteReward[s].m_Awards = {{{1105, 1}, {0, 0}}};
    data.m_InterseasonalSiteReward[1].m_Awards[1] = {1002, 5};
    // Twelve finished tasks, in four packets of three.
    for (int p = 0; p < 4; ++p) {
        data.m_TaskPackets.push_back(
            Packet(p + 1, FINISH, {{FINISH, kOther, 0, 0}, {FINISH, kOther, 0, 0}, {FINISH, kOther, 0, 0}}));
    }
    EXPECT_EQ(data.GetAllFinishTaskInPacketCnt(), 12);
    // Twelve finished tasks reach the needs 5 and 10 but not 20. Site 1 gives one reward and site
    // 2 gives two; the equal rewards of 1105 are listed separately and not added up.
    EXPECT_THAT(data.GetInterseasonalSiteRewardsNotCollect(),
                testing::ElementsAre(ItemIDAndNumUnit{1105, 1}, ItemIDAndNumUnit{1105, 1}, ItemIDAndNumUnit{1002, 5}));
    data.ClearInterseasonalSiteRewardsNotCollect();
    EXPECT_TRUE(data.GetInterseasonalSiteRewardsNotCollect().empty());
    EXPECT_TRUE(data.m_InterseasonalSiteReward[1].m_IsCollect);
    EXPECT_FALSE(data.m_InterseasonalSiteReward[2].m_IsCollect);  // 20 are not finished yet
    EXPECT_FALSE(data.m_InterseasonalSiteReward[3].m_IsCollect);  // a site without a row never counts
    // Sites count from 1, so site 4 is index 3 and site 5 is past the end.
    EXPECT_EQ(data.GetInterseasonalSiteRewards(4), &data.m_InterseasonalSiteReward[3]);
    EXPECT_EQ(data.GetInterseasonalSiteRewards(5), nullptr);
}

TEST_F(GuildTaskData, MyChestsBetweenSeasonsAreTakenOnce) {
    data.m_WeekIdx = COOP_INTERSEASONAL_WEEK;
    data.m_TaskPackets = {Packet(1, FINISH, {{FINISH, kMe, 0, 1105}, {FINISH, kMe, 0, 1106}}),
                          Packet(2, IDLE, {{FINISH, kMe, 0, 1107}}), Packet(3, FINISH, {{FAIL, kMe, 0, 1108}}),
                          Packet(4, FINISH, {{FINISH, kOther, 0, 1101}})};
    const auto chests = data.GetMyGotTaskChestList();
    // Only packet 1 qualifies: it is finished, and so is a task of mine in it that holds an award.
    // Packet 2 is still open, in packet 3 my task failed, and packet 4 is another player's. Two
    // awards in one packet still list it once.
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0]->m_PosId, 1);
    // One call takes both awards of packet 1; had 1106 stayed, the packet would be listed again.
    data.ClearMyGotTaskChest();
    EXPECT_TRUE(data.GetMyGotTaskChestList().empty());
    EXPECT_EQ(data.m_TaskPackets[1]->m_Task[0].m_Award.m_Id, 1107);  // not finished as a packet
    EXPECT_EQ(data.m_TaskPackets[3]->m_Task[0].m_Award.m_Id, 1101);  // another's

    data.m_WeekIdx = 2;
    data.m_TaskPackets[1]->m_Status = FINISH;
    // Packet 2 is finished now and still holds 1107, so it is the week alone that keeps the list
    // empty.
    EXPECT_TRUE(data.GetMyGotTaskChestList().empty());
}

TEST_F(GuildTaskData, TheSeasonEndsWhenItsLastWeekIsOver) {
    data.m_MatchStatus = COOPERATIVE_MATCH_STATUS::FINISH;
    // A finished match is not enough: the season is over at week index 3, but not at 2 or at -1.
    for (const auto [week, over] : {std::pair{3, true}, {2, false}, {-1, false}}) {
        data.m_WeekIdx = week;
        EXPECT_EQ(data.IsSeasonMatchFinish(), over) << week;
    }
    data.m_WeekStastics = {{.m_TotalPoints = 1.5f}, {.m_TotalPoints = 2}};
    EXPECT_FLOAT_EQ(data.GetSumWeekPoints(), 3.5f);
    // Two weeks are stored, so the valid indexes are 0 and 1; one past the end gives null, as does
    // -1.
    EXPECT_EQ(data.GetWeekStastics(2), nullptr);
    EXPECT_EQ(data.GetWeekStastics(-1), nullptr);
    // No reward has been stored yet; a single entry in m_WeekReward is enough to turn this true.
    EXPECT_FALSE(data.CanGetWeekReward());
    data.m_WeekReward = {{1001, 5}};
    EXPECT_TRUE(data.CanGetWeekReward());
}

}  // namespace
}  // namespace tamwick
