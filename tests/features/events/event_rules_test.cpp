/*
 * Checks the rules of the event ground, its rankings and its ticket maker by feeding them server
 * messages directly and reading the state they keep. The fixture sets up the item table, the
 * player and the server clock first, then the two buildings, because messages are checked against
 * the items and slots are timed by that clock. Event messages replace the held event data, while
 * Begin calls change it locally and return false when a rule forbids them. Time passes only as
 * frames are run or the test clock is advanced.
 */
#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "features/events/event_game_building.h"
#include "features/events/event_game_config.h"
#include "features/events/ticket_maker_building.h"
#include "features/guild/cooperative_building.h"
#include "foundation/ids.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/fake_tables.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using wire::EventStageAward;

// Level 3 is written first, level 0 is skipped, and a second row of level 3 replaces every column, the award too.
constexpr const char* kLevels = R"(<r lv="3" award_id="1001" award_num="50" exp="30" speed_1="2.5"/>)"
                                R"(<r lv="0" award_id="1002" award_num="9"/> <r lv="1" award_id="1002" award_num="4"/>)"
                                R"(<r lv="3" award_num="70"/>)";

TEST(EventLevelTable, RowsKeepTheirFirstPlaceAndALaterRowReplacesEveryColumn) {
    UseTables({{"active_pickfruit_game", kLevels}});
    ActivePickfruitGameConfigMgr::DoInit();
    const auto all = ActivePickfruitGameConfigMgr::GetAllActivePickfruitConfigUnit();
    // Four rows give two units: level 0 is dropped and the second row of level 3 goes into the
    // unit that the first one made.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->m_lv, 3);
    EXPECT_EQ(all[1]->m_lv, 1);
    const ActivePickfruitGameConfigUnit* three = ActivePickfruitGameConfigMgr::GetActivePickFruitConfigUnit(3);
    EXPECT_EQ(three->m_AwardNum, 70);
    EXPECT_EQ(three->m_Award_id, 0) << "a column left out reads 0";
    EXPECT_EQ(three->m_Exp, 0);
    EXPECT_EQ(three->m_Speed_1, 0);
    EXPECT_FALSE(ActivePickfruitGameConfigMgr::GetActivePickFruitConfigUnit(0));
    // Level 1 is already held, and New does not hand out a second unit for a level.
    EXPECT_FALSE(ActivePickfruitGameConfigMgr::NewActivePickFruitConfigUnit(1));
    const ActivePickfruitGameConfigUnit* fresh = ActivePickfruitGameConfigMgr::NewActivePickFruitConfigUnit(5);
    ASSERT_TRUE(fresh);
    // A unit made in code starts with defaults such as 10 and 60, whereas a column missing from a
    // table row reads 0, as above.
    EXPECT_EQ(fresh->m_Exp, 10);
    EXPECT_EQ(fresh->m_Time, 60);
}

wire::EventGamePointsRankPlayerInfo Row(uint32_t id, int points) { return {id, 1, 0, points, ""}; }

std::vector<uint32_t> Ids(const auto& rows) {
    std::vector<uint32_t> ids;
    for (const auto& row : rows) ids.push_back(row.m_PlayerId);
    return ids;
}

TEST(EventRanks, TheSortIsDescendingAndKeepsTiesInTheOrderTheyCame) {
    EventRankList rows{Row(1, 10), Row(2, 30), Row(3, 10), Row(4, 30), Row(5, 20)};
    EventGameBuilding::SortRankListByPoints(rows);
    // The two rows with 30 points come first as 2, 4, then 5 with 20, then 1, 3 with 10. An
    // unstable sort could swap either pair.
    EXPECT_EQ(Ids(rows), (std::vector<uint32_t>{2, 4, 5, 1, 3}));
    // Ranks are the positions counted from 1, so tied rows still get different ranks.
    for (int k = 0; k < std::ssize(rows); ++k) EXPECT_EQ(rows[k].m_Rank, k + 1);
}

class EventRules : public testing::Test {
protected:
    void SetUp() override {
        // These are the items that the game knows in these tests; an id that is not listed here
        // counts as unknown when a message names it.
        UseTables({{"all_items", R"(<r id="1002" type="2"/> <r id="2101" type="34"/> <r id="1048" type="15"/>)"}});
        ItemConfigMgr::DoInit();
        PlayerDataFromLocal data;
        data.level = 10;
        PlayerMgr::instance().InitByDataNew(data);
        // The player's own id, which the group ranking below uses to find the own row.
        PlayerMgr::instance().pPlayerId = 77;
        // Ties the present moment of engine time to a server time, so that server time moves on as
        // the tests run frames.
        NetCodeMgr::instance().SetReferenceTimes(Time::SinceStartup(), 1'800'000'000);
        ground = Node::Create("EventGameBuilding")->Add<EventGameBuilding>();
        EventGameBuilding::instance = ground;
        machine = Node::Create("EventTicketMakerBuilding")->Add<EventTicketMakerBuilding>();
        EventTicketMakerBuilding::instance = machine;
    }

    // A running event whose games cost two tickets. The play state is left at its default, in
    // which no game has begun, so feeding this message also ends a game that was under way.
    static wire::G2C_NotifyEventInfo Running(int points, int gotStage, std::vector<EventStageAward> stages,
                                             std::optional<EventStageAward> endless) {
        wire::G2C_NotifyEventInfo info;
        info.m_State = wire::EVENT_GAME_STATE::GAMING;
        info.m_NeedTicketNum = 2;
        info.m_CurrPoints = points;
        info.m_GotAwardStage = gotStage;
        info.m_NormalStageAward = std::move(stages);
        info.m_EndlessStageAward = std::move(endless);
        return info;
    }
    static int Tickets() { return static_cast<int>(ItemMgr::instance().GetItemCnt(ItemId::EventTicket)); }

    Ref<EventGameBuilding> ground;
    Ref<EventTicketMakerBuilding> machine;
};

TEST_F(EventRules, TheNextStageIsOnlyTheOneAfterTheLastAndTheEndlessOneMustBeExactlyNext) {
    const std::vector<EventStageAward> normal{{1, 50, {}}, {2, 100, {}}, {3, 300, {}}};
    struct Case {
        int points, got;
        std::optional<EventStageAward> endless;
        int expected;  // 0 for none
    };
    // The stages need 50, 100 and 300 points. With 150 points both of the first two are reached,
    // but they are handed out one at a time: stage 1 after 0, stage 2 after 1. With 299 after
    // stage 2, one point is missing for stage 3, and the endless stage does not step in for it.
    const std::vector<Case> cases{
        {0, 0, EventStageAward{4, 400, {}}, 0},    // not enough for the first
        {150, 0, EventStageAward{4, 400, {}}, 1},  // passes two, gives the first
        {150, 1, EventStageAward{4, 400, {}}, 2},  //
        {299, 2, EventStageAward{4, 400, {}}, 0},  //
        {500, 3, EventStageAward{4, 400, {}}, 4},  // the endless stage comes next
        {500, 3, EventStageAward{5, 400, {}}, 0},  // but only with the next number
        {399, 3, EventStageAward{4, 400, {}}, 0},  // and the points it needs
        {900, 3, std::nullopt, 0},                 // none held
    };
    EXPECT_FALSE(ground->GetStageAwardCanCollect()) << "no event data";
    for (const Case& c : cases) {
        // The message replaces the points, the stage and the awards together, so no case depends
        // on the one before.
        ground->OnRecvNotifyEventInfo(Running(c.points, c.got, normal, c.endless));
        const EventStageAward* stage = ground->GetStageAwardCanCollect();
        EXPECT_EQ(stage ? stage->m_Stage : 0, c.expected) << c.points << " points after stage " << c.got;
    }
}

TEST_F(EventRules, AGameCostsItsTicketsOnceAndAFinishWithoutPointsKeepsItGoing) {
    ground->OnRecvNotifyEventInfo(Running(0, 0, {{1, 100, {{ItemId::Diamond, 3}}}}, std::nullopt));
    ItemMgr::instance().AddItem(ItemId::EventTicket, 1, true);
    // The refusal comes before any payment, so the single ticket is still there afterwards.
    EXPECT_FALSE(ground->BeginPlayEventGame()) << "one ticket short";
    EXPECT_EQ(Tickets(), 1);
    ItemMgr::instance().AddItem(ItemId::EventTicket, 1, true);
    EXPECT_TRUE(ground->BeginPlayEventGame());
    // Both tickets are taken when the game begins, not when it finishes.
    EXPECT_EQ(Tickets(), 0);
    ItemMgr::instance().AddItem(ItemId::EventTicket, 2, true);
    EXPECT_FALSE(ground->BeginPlayEventGame()) << "a game is running";
    EXPECT_EQ(Tickets(), 2);

    // Zero points do not end the game, so it can still be finished with points later and costs no
    // further tickets.
    EXPECT_FALSE(ground->BeginFinishEventGame(0));
    EXPECT_EQ(ground->pEventGameInfo()->m_PlayState, wire::EVENT_PLAY_STATE::GAMING);
    EXPECT_TRUE(ground->BeginFinishEventGame(120));
    // The points of the game are added to the total, here 0 + 120.
    EXPECT_EQ(ground->pEventGameInfo()->m_CurrPoints, 120);
    EXPECT_EQ(ground->pEventGameInfo()->m_PlayState, wire::EVENT_PLAY_STATE::NONE);
    EXPECT_FALSE(ground->BeginFinishEventGame(50)) << "no game running";

    wire::G2C_NotifyEventInfo other = Running(0, 0, {}, std::nullopt);
    // A state other than GAMING: the event counts as open, yet starting a game is refused and the
    // two tickets stay.
    other.m_State = static_cast<wire::EVENT_GAME_STATE>(2);
    ground->OnRecvNotifyEventInfo(other);
    EXPECT_TRUE(ground->HasOpenEvent());
    EXPECT_FALSE(ground->BeginPlayEventGame()) << "the pages open, but no game starts";
    EXPECT_EQ(Tickets(), 2);
}

TEST_F(EventRules, APKUpdateMovesTheRowToTheEndBeforeTheSortAndAFinishRaisesTheOwnRow) {
    wire::G2C_NotifyEventGamePointsPKMatchInfo group;
    group.m_PKList = {{Row(5, 40)}, {Row(77, 40)}, {Row(6, 20)}};
    group.m_AwardList = {{"band", 1, 3, {}}};
    ground->OnRecvNotifyEventGamePointsPKMatchInfo(group);
    EXPECT_EQ(Ids(ground->pPKList()), (std::vector<uint32_t>{5, 77, 6}));

    wire::G2C_NotifyEventGamePointsPKMatchInfo update;
    update.m_IsUpdate = true;
    // Row 5 comes back with the same 40 points. It is taken out and put at the end, giving 77, 6,
    // 5, and the stable sort then lifts it over 6 but leaves it behind 77.
    update.m_PKList = {{Row(5, 40)}};
    ground->OnRecvNotifyEventGamePointsPKMatchInfo(update);
    EXPECT_EQ(Ids(ground->pPKList()), (std::vector<uint32_t>{77, 5, 6})) << "the updated row follows its tie";
    EXPECT_EQ(ground->pPKAwardList().size(), 1u) << "an update keeps the bands";

    ground->OnRecvNotifyEventInfo(Running(40, 0, {}, std::nullopt));
    ItemMgr::instance().AddItem(ItemId::EventTicket, 2, true);
    ASSERT_TRUE(ground->BeginPlayEventGame());
    ASSERT_TRUE(ground->BeginFinishEventGame(10));
    // The finish adds its 10 points to the own row as well, 40 + 10, without waiting for a message
    // from the server.
    EXPECT_EQ(ground->GetPKPlayerInfo(77)->m_Points, 50);
    EXPECT_EQ(ground->GetPKPlayerInfo(77)->m_Rank, 1);
    EXPECT_TRUE(ground->RemovePKPlayerInfo(6));
    EXPECT_FALSE(ground->RemovePKPlayerInfo(6));
    EXPECT_EQ(ground->GetPKPlayerInfo(6), nullptr);
}

TEST_F(EventRules, TheGuildListIsAskedOnlyInAGuildOnceInFiveMinutesAndLeavingEmptiesIt) {
    const Ref<CooperativeBuilding> hall = Node::Create("CooperativeBuilding")->Add<CooperativeBuilding>();
    CooperativeBuilding::instance = hall;
    EXPECT_FALSE(ground->BeginGetCoopRankList()) << "in no guild";
    wire::G2C_NotifyMyCooperative mine;
    mine.m_MyCooperativeUnit.emplace();
    mine.m_MyCooperativeUnit->m_Id = 5;
    // The player has to be among the members of the guild in the message.
    mine.m_MyCooperativeUnit->m_Members.emplace_back().m_PlayerId = PlayerMgr::instance().pPlayerId;
    hall->OnRecvMyCooperative(mine);
    TestClock().Advance(10);
    // Advancing the clock is followed by a frame, so that the engine's time catches up with it.
    RunFrames(1);
    EXPECT_TRUE(ground->BeginGetCoopRankList());
    TestClock().Advance(299.5);
    RunFrames(1);
    // Still inside the 300 seconds. This refused request must not restart the wait, or the one a
    // second later would be refused too.
    EXPECT_FALSE(ground->BeginGetCoopRankList());
    TestClock().Advance(1);
    RunFrames(1);
    EXPECT_TRUE(ground->BeginGetCoopRankList());

    wire::G2C_NotifyEventGamePointsRankList guild;
    guild.m_Type = EventGameBuilding::COOP_RANK;
    guild.m_RankList = {Row(1, 10), Row(2, 30)};
    ground->OnRecvNotifyEventGamePointsRankList(guild);
    // The list arrived as 1, 2 and is sorted by points on receipt.
    EXPECT_EQ(Ids(ground->pCoopRankList()), (std::vector<uint32_t>{2, 1}));
    hall->QuitCooperative();
    EXPECT_TRUE(ground->pCoopRankList().empty()) << "a list of a guild left behind";
    EXPECT_FALSE(ground->BeginGetCoopRankList());
}

// The player holds none of what it needs, so no sign shows.
wire::EventTicketMakerUnit MakerSlot(int idx, int seconds, uint64_t began) {
    // A slot that turns 2 wheat into 3 tickets. A start of 0 means idle; otherwise it is the
    // server time in seconds at which the making began.
    return {static_cast<uint8_t>(idx), {{ItemId::Wheat, 2}}, {ItemId::EventTicket, 3}, seconds, began, false};
}

TEST_F(EventRules, AMakeAFinishForDiamondsAndAReplacedSlotEachStopWhereTheyShould) {
    wire::G2C_NotifyEventTicketMaker slots;
    slots.m_MakerList = {MakerSlot(0, 60, 0)};
    machine->OnRecvNotifyEventTicketMaker(slots);
    EXPECT_FALSE(machine->BeginTicketFinishByDiamond(0, 5, 60)) << "an idle slot";
    ASSERT_TRUE(machine->BeginMakeTicket(0, false));
    EXPECT_FALSE(machine->BeginMakeTicket(0, false)) << "already making";
    RunSeconds(10);
    EXPECT_FALSE(machine->GetMakerByIdx(0)->m_CanCollect);
    // The 50 matches what is left of the 60 seconds after the 10 that have run.
    ASSERT_TRUE(machine->BeginTicketFinishByDiamond(0, 5, 50));
    EXPECT_TRUE(machine->GetMakerByIdx(0)->m_CanCollect);
    EXPECT_FALSE(machine->BeginTicketFinishByDiamond(0, 5, 50)) << "ready already";

    // A slot message replaces the slot of its index, and the old slot's clock stops with it.
    const uint64_t now = NetCodeMgr::instance().pNowServerTime();
    // This slot would be ready 60 seconds from now. The one that replaces it begins 10 seconds
    // later and is ready at 70.
    slots.m_MakerList = {MakerSlot(0, 60, now)};
    machine->OnRecvNotifyEventTicketMaker(slots);
    RunSeconds(10);
    slots.m_MakerList = {MakerSlot(0, 60, NetCodeMgr::instance().pNowServerTime())};
    machine->OnRecvNotifyEventTicketMaker(slots);
    RunSeconds(55);  // past the end of the first
    // At 65 seconds the first slot's end has passed and the second still needs 5. A clock left
    // over from the first would have marked the new slot as ready.
    EXPECT_FALSE(machine->GetMakerByIdx(0)->m_CanCollect);
    EXPECT_EQ(machine->pMakerList().size(), 1u);
    RunSeconds(10);
    EXPECT_TRUE(machine->GetMakerByIdx(0)->m_CanCollect);
}

// What the server sends is checked as it comes: goods that the item table lacks, and counts below nothing, which would
// take goods away, are left out of awards; a slot that names such goods leaves its place empty.
TEST_F(EventRules, GoodsThatTheGameDoesNotKnowAreLeftOutAsTheyCome) {
    // Not in the item table that SetUp loads.
    constexpr int kUnknown = 4242;
    ground->OnRecvNotifyEventInfo(Running(0, 0,
                                          {{1, 10, {{ItemId::Diamond, 3}, {kUnknown, 1}, {ItemId::EventTicket, -5}}}},
                                          EventStageAward{2, 20, {{kUnknown, 1}, {ItemId::Diamond, 0}}}));
    const wire::G2C_NotifyEventInfo& info = *ground->pEventGameInfo();
    EXPECT_EQ(ToItemList(info.m_NormalStageAward[0].m_Award), (std::vector<ItemIDAndNumUnit>{{ItemId::Diamond, 3}}));
    // A count of 0 is kept, since only counts below it are dropped.
    EXPECT_EQ(ToItemList(info.m_EndlessStageAward->m_Award), (std::vector<ItemIDAndNumUnit>{{ItemId::Diamond, 0}}));
    ground->OnRecvNotifyUpdateEventEndlessStageAward({EventStageAward{3, 30, {{kUnknown, 2}}}});
    // The update takes the same check as the full message. The stage itself stays, with an empty
    // award.
    EXPECT_TRUE(ground->pEventGameInfo()->m_EndlessStageAward->m_Award.empty());

    wire::G2C_NotifyEventTicketMaker slots;
    slots.m_MakerList = {MakerSlot(0, 60, 0), MakerSlot(1, 60, 0), MakerSlot(2, 60, 0)};
    // Fills places 0 to 2 first, so that the next message has old slots to displace.
    machine->OnRecvNotifyEventTicketMaker(slots);
    wire::EventTicketMakerUnit unknownNeed = MakerSlot(0, 60, 0), takesAway = MakerSlot(1, 60, 0);
    // The wheat beside it is known, but one bad entry is enough to reject the whole slot, whereas
    // an award loses just the bad entry.
    unknownNeed.m_ItemNeed.push_back({kUnknown, 1});
    takesAway.m_ItemNeed[0].m_Num = -3;
    wire::EventTicketMakerUnit unknownTicket = MakerSlot(2, 60, 0);
    unknownTicket.m_ItemTicket.m_Id = kUnknown;
    // The first three fail on an unknown need, a negative need and an unknown ticket. The last is
    // well formed and is turned away for its index alone.
    slots.m_MakerList = {unknownNeed, takesAway, unknownTicket, MakerSlot(3, 60, 0)};
    machine->OnRecvNotifyEventTicketMaker(slots);
    EXPECT_TRUE(machine->pMakerList().empty()) << "each took the old slot of its index with it, and 3 has no place";
}

}  // namespace
}  // namespace tamwick
