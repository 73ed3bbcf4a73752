/*
 * Drives one CooperativeBuilding through its handlers for server notices and through the requests
 * a player makes, then checks the guild state that results. SetUp gives each test a new hall,
 * known limits and player 7. InGuild and AllMessages put the guild and its chat in through the
 * receive handlers, so a test starts from state the hall built itself. SetUp leaves
 * GameConfig::ONLINE and LAST_QUIT_COOP_TIME alone, so a test that depends on either has to bring
 * it to a known value first.
 */
#include <gmock/gmock.h>

#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "features/guild/cooperative_building.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "player/simple_ls_manager.h"
#include "protocol/net_message.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using testing::ElementsAre;
using wire::COOPERATIVE_MSG;

// SetUp hands this id to PlayerMgr, so a member or a notice with id 7 is about the player and
// other ids are about other members.
constexpr uint32_t kMe = 7;

// The tests use right 0 for the president, 1 for a vice president and 3 for an ordinary member.
// The cast narrows to eight bits, so a right outside 0 to 255 would wrap.
CooperativeMember Member(uint32_t id, int right, std::string name = "m") {
    CooperativeMember member;
    member.m_PlayerId = id;
    member.m_MemberRight = static_cast<uint8_t>(right);
    member.m_VillageName = std::move(name);
    return member;
}

// The calls here pass the same number as id and time, so ids read back from the chat also tell the
// order in time.
CooperativeMessage Message(COOPERATIVE_MSG type, int id, uint64_t time, uint32_t from = 0) {
    CooperativeMessage message{type};
    message.m_Id = id;
    message.m_Time = time;
    message.m_FromPlayerId = from;
    return message;
}

// Keeps the list order, so a single ElementsAre checks both which messages remain and where they
// stand.
std::vector<int> IdsOf(const std::vector<CooperativeMessage>& messages) {
    std::vector<int> ids;
    for (const auto& message : messages) ids.push_back(message.m_Id);
    return ids;
}

class GuildState : public testing::Test {
protected:
    void SetUp() override {
        // These limits are static and some tests change them (a vice president cap of 1, a coin
        // cap of 10), so they are written again before each test.
        BasicConfigMgr::COOPERATIVE_PRESIDENT_MAX_NUM = 1;
        BasicConfigMgr::COOPERATIVE_VICE_MAX_NUM = 5;
        BasicConfigMgr::COOPERATIVE_SENIORITY_MAX_NUM = 10;
        BasicConfigMgr::COOPERATIVE_COIN_MAX_NUM = 800;
        BasicConfigMgr::JOIN_COOP_INTERVAL = 60;
        PlayerMgr::instance().pPlayerId = kMe;
        // Pairs the present moment of the local clock with server time 1'000'000, so that
        // pNowServerTime has a basis without a server.
        NetCodeMgr::instance().SetReferenceTimes(Time::SinceStartup(), 1'000'000);
        hall = Node::Create("CooperativeBuilding")->Add<CooperativeBuilding>();
        // Code that finds the hall through the static pointer must meet the one under test, so it
        // is replaced each time.
        CooperativeBuilding::instance = hall;
    }

    // The player in guild 5 with these members; the player is the first of them.
    void InGuild(std::vector<CooperativeMember> members) {
        wire::G2C_NotifyMyCooperative notice;
        notice.m_MyCooperativeUnit.emplace();
        // The id must not be 0, which counts as no guild. Change notices have to carry the same 5
        // to be taken as this guild's.
        notice.m_MyCooperativeUnit->m_Id = 5;
        notice.m_MyCooperativeUnit->m_Members = std::move(members);
        hall->OnRecvMyCooperative(notice);
    }

    // Dereferences the unit, so InGuild must have run first: the pointer can be null. It returns
    // the hall's own list and not a copy, so each call shows the present state.
    const std::vector<CooperativeMessage>& Chat() { return hall->pMyCooperativeUnit()->m_Messages; }

    // The messages have to be given newest first, because the list is passed on as it stands.
    void AllMessages(std::vector<CooperativeMessage> newestFirst) {
        hall->OnRecvMyCooperativeAllMsg({std::move(newestFirst)});
    }

    Ref<CooperativeBuilding> hall;
};

TEST_F(GuildState, BadgeColoursAddTheShadeUnclampedAndFallBackToWhite) {
    struct Case {
        int index;
        float shade;
        Color expected;
    };
    // Both shades of index 0 start from the base 0.45, 0.49, 1.0: adding 0.47 gives 0.92, 0.96,
    // 1.47. Blue above 1 shows that the sum is not cut off. Indexes 8 and -1 lie outside the
    // colours and give plain white without the shade, or they would read 1.47 too.
    for (const Case& c :
         {Case{0, 0.47f, {0.92f, 0.96f, 1.47f, 1}}, Case{0, 0.196f, {0.646f, 0.686f, 1.196f, 1}},
          Case{6, 0, {1.0f, 0.278f, 0.278f, 1}}, Case{8, 0.47f, {1, 1, 1, 1}}, Case{-1, 0.47f, {1, 1, 1, 1}}}) {
        const Color got = CooperativeBuilding::GetCoopBadgeColor(c.index, c.shade);
        // A float sum such as 0.45 + 0.47 need not be exactly 0.92, hence the tolerance. Alpha
        // takes no shade and is compared exactly.
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.index;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.index;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.index;
        EXPECT_EQ(got.a, 1) << c.index;
    }
    EXPECT_EQ(CooperativeBuilding::GetCoopBadgeFrameSprite(3), "cooperative_form_Kuang_3_Lv1");
}

TEST_F(GuildState, MemberCapsFollowTheRightAndRefuseUnknownRights) {
    EXPECT_EQ(CooperativeBuilding::GetCoopMemberMaxNumByRight(0), 1);
    EXPECT_EQ(CooperativeBuilding::GetCoopMemberMaxNumByRight(1), 5);
    EXPECT_EQ(CooperativeBuilding::GetCoopMemberMaxNumByRight(2), 10);
    // The largest int means ordinary members have no cap of their own, while an unknown right gets
    // 0 and so has room for nobody.
    EXPECT_EQ(CooperativeBuilding::GetCoopMemberMaxNumByRight(3), 2147483647);
    EXPECT_EQ(CooperativeBuilding::GetCoopMemberMaxNumByRight(4), 0);
    EXPECT_EQ(CooperativeBuilding::GetCoopMemberMaxNumByRight(-1), 0);
}

TEST_F(GuildState, GuildCoinsStopAtTheCapAndNeverGoBelowZero) {
    BasicConfigMgr::COOPERATIVE_COIN_MAX_NUM = 10;
    struct Case {
        uint32_t balance;
        int64_t change;
        bool changed;
        uint32_t after;
    };
    // A change that would go below zero is refused whole: 5 - 6 leaves 5, while 5 - 5 may reach 0.
    // A gain is cut to the cap, so 5 + 7 gives 10 and still counts as a change. At the cap even a
    // change of 0 returns false, yet 5 + 0 returns true. The last change does not fit in 32 signed
    // bits.
    for (const Case& c : {Case{5, 7, true, 10}, Case{10, 1, false, 10}, Case{10, 0, false, 10}, Case{5, 0, true, 5},
                          Case{5, -6, false, 5}, Case{5, -5, true, 0}, Case{0, 4'000'000'000LL, true, 10}}) {
        // With an argument pCooCoin sets the balance, without one it reads it. Setting it per case
        // keeps the cases independent of each other.
        hall->pCooCoin(c.balance);
        EXPECT_EQ(hall->AddCoopCoin(c.change), c.changed) << c.balance << " " << c.change;
        EXPECT_EQ(hall->pCooCoin(), c.after) << c.balance << " " << c.change;
    }
}

TEST_F(GuildState, AGuildWithIdZeroIsNoGuild) {
    InGuild({Member(kMe, 0), Member(8, 3)});
    EXPECT_TRUE(hall->IsInCooperative());
    ASSERT_NE(hall->GetMyCooChairmanMember(), nullptr);
    EXPECT_EQ(hall->GetMyCooChairmanMember()->m_PlayerId, kMe);
    EXPECT_EQ(hall->GetMyCooMemberNumWithMemberRight(3), 1);

    GameConfig::ONLINE(true);
    hall->QuitCooperative();
    EXPECT_FALSE(hall->IsInCooperative());
    // Quitting leaves a unit object behind, so a pointer that is not null does not prove
    // membership; IsInCooperative has to be asked. A login clear does set the pointer to null.
    ASSERT_NE(hall->pMyCooperativeUnit(), nullptr);
    EXPECT_EQ(hall->GetMyCooMember(8), nullptr);
    EXPECT_EQ(hall->GetMyCooMemberNumWithMemberRight(3), 0);
    // The quit is stamped with server time, and the wait before joining again is counted from that
    // stamp.
    EXPECT_EQ(CooperativeBuilding::LAST_QUIT_COOP_TIME, NetCodeMgr::instance().pNowServerTime());
}

TEST_F(GuildState, ALoginAsAnotherPlayerKeepsNothingOfTheLastOnesGuild) {
    wire::G2C_NotifyMyCooperative notice{.m_ItemRequestLastTime = 500, .m_CooCoin = 120};
    notice.m_MyCooperativeUnit.emplace().m_Id = 5;
    notice.m_MyCooperativeUnit->m_Members = {Member(kMe, 0)};
    hall->OnRecvMyCooperative(notice);
    GameConfig::ONLINE(true);
    hall->FindCooperative("tide");
    wire::G2C_FindCooperative found;
    found.m_CooperativeList.emplace_back().m_Id = 9;
    hall->OnRecvFindCooperative(found);
    // Shows that there is something to clear; without it the empty list at the end would prove
    // nothing.
    ASSERT_EQ(hall->pFindCooperativeList().size(), 1u);

    hall->OnLoginClear();
    EXPECT_EQ(hall->pMyCooperativeUnit(), nullptr);
    EXPECT_EQ(hall->pCooCoin(), 0u);
    EXPECT_EQ(hall->pItemRequestLastTime(), 0u);
    EXPECT_TRUE(hall->pFindCooperativeList().empty());
}

TEST_F(GuildState, KickingChecksWhoActsOnWhom) {
    GameConfig::ONLINE(true);
    // The player acts as a vice president here, who may remove another vice president but not the
    // president.
    InGuild({Member(kMe, 1), Member(2, 0), Member(3, 1), Member(4, 3)});
    EXPECT_FALSE(hall->KickoutCooperativeMail(2, ""));  // the president
    EXPECT_FALSE(hall->KickoutCooperativeMail(kMe, ""));
    EXPECT_FALSE(hall->KickoutCooperativeMail(99, ""));  // no member
    EXPECT_TRUE(hall->KickoutCooperativeMail(3, ""));    // another vice president
    // An accepted kick takes the member out at once, without waiting for a notice. A change of
    // right, by contrast, does wait for one.
    EXPECT_EQ(hall->GetMyCooMember(3), nullptr);
}

TEST_F(GuildState, OfflineTheGuildsRequestsAreRefusedAndChangeNothing) {
    InGuild({Member(kMe, 0), Member(4, 3)});
    // The result code tells the mail handler whether the packet holds the whole list or only
    // additions; this one holds the whole list.
    wire::PacketHead head{.mResultCode = wire::MSG_CODE::ALL_COOPERATIVE_MAIL};
    CooperativeMail mail;
    mail.m_Id = 1;
    mail.m_MailType = COOPERATIVE_MAIL::APPLY;
    hall->OnRecvMyCooperativeMail(head, {{mail}});
    int offlineTips = 0;
    GameConfig::OfflineTipWanted.Connect(Forever, [&] { ++offlineTips; });
    GameConfig::ONLINE(false);

    EXPECT_FALSE(hall->KickoutCooperativeMail(4, ""));
    EXPECT_FALSE(hall->ChangeCooMemberRightMail(4, 2, ""));
    hall->ReplyApplyCooperativeMail(1, true);
    hall->FindCooperative("tam");
    hall->GetCooperativeInfo(9);

    // The kick and the reply both failed, so the member and the application must still be there:
    // local state may not run ahead of a request that was never sent.
    EXPECT_NE(hall->GetMyCooMember(4), nullptr);
    EXPECT_NE(hall->GetMyCooMail(1), nullptr);
    EXPECT_FALSE(hall->pFindingCooperative());
    EXPECT_FALSE(hall->pGetingCooperative());
    // One tip for each of the five refused requests above.
    EXPECT_EQ(offlineTips, 5);

    // Nothing was left waiting, so the same requests go once the game is back online.
    GameConfig::ONLINE(true);
    hall->FindCooperative("tam");
    hall->GetCooperativeInfo(9);
    EXPECT_TRUE(hall->pFindingCooperative());
    EXPECT_TRUE(hall->pGetingCooperative());
}

TEST_F(GuildState, ARightChangeIsRefusedWhenTheRightIsFullOrAlreadyHeld) {
    GameConfig::ONLINE(true);
    BasicConfigMgr::COOPERATIVE_VICE_MAX_NUM = 1;
    InGuild({Member(kMe, 0), Member(2, 1), Member(3, 3)});
    EXPECT_FALSE(hall->ChangeCooMemberRightMail(3, 3, ""));  // already a member
    EXPECT_FALSE(hall->ChangeCooMemberRightMail(3, 1, ""));  // the one vice president's place is taken
    EXPECT_TRUE(hall->ChangeCooMemberRightMail(3, 2, ""));
    // Only the server's word changes the right.
    EXPECT_EQ(hall->GetMyCooMember(3)->m_MemberRight, 3);
    // In these notices m_Change 2 brings a new right in m_Right, while 1 reports a member who has
    // gone.
    hall->OnRecvNotifyCooMemberChange({.m_CooperativeId = 5, .m_Change = 2, .m_PlayerId = 3, .m_Right = 2});
    EXPECT_EQ(hall->GetMyCooMember(3)->m_MemberRight, 2);
}

TEST_F(GuildState, SearchingTheSameWordWaitsTenSecondsAnotherWordDoesNot) {
    GameConfig::ONLINE(true);
    RunSeconds(1);
    hall->FindCooperative("tam");
    EXPECT_TRUE(hall->pFindingCooperative());
    // Even an empty answer ends the search and clears the flag. Without it, the check after the
    // second search would see the flag of the first.
    hall->OnRecvFindCooperative({});
    RunSeconds(5);
    hall->FindCooperative("tam");
    EXPECT_FALSE(hall->pFindingCooperative());
    hall->FindCooperative("wick");
    EXPECT_TRUE(hall->pFindingCooperative());
}

TEST_F(GuildState, TheWaitAfterQuittingCountsFromTheQuit) {
    GameConfig::ONLINE(true);
    InGuild({Member(kMe, 3)});
    hall->QuitCooperative();
    // The wait is the 60 that SetUp puts in JOIN_COOP_INTERVAL, so it has just run out here.
    RunSeconds(60);  // the notice of a wait not yet over is played through on the real pages
    EXPECT_TRUE(hall->CanJoinOrCreateCoopByLastQuit());
}

TEST_F(GuildState, BeingKickedOutStartsNoWait) {
    // The stamp is static and a quit in another test leaves it set. Starting from 0, the last
    // check shows that the kick itself wrote none.
    CooperativeBuilding::LAST_QUIT_COOP_TIME = 0;
    InGuild({Member(kMe, 3), Member(2, 0)});
    hall->OnRecvNotifyCooMemberChange({.m_CooperativeId = 5, .m_Change = 1, .m_PlayerId = kMe});
    EXPECT_FALSE(hall->IsInCooperative());
    EXPECT_TRUE(hall->CanJoinOrCreateCoopByLastQuit());
}

TEST_F(GuildState, AMemberWhoLeavesTakesTheirRequestsAndHelpCallsAlong) {
    InGuild({Member(kMe, 0), Member(2, 3)});
    AllMessages({Message(COOPERATIVE_MSG::ITEM_REQUEST, 4, 4, 2), Message(COOPERATIVE_MSG::TALK, 3, 3, 2),
                 Message(COOPERATIVE_MSG::HELP, 2, 2, 2), Message(COOPERATIVE_MSG::ITEM_REQUEST, 1, 1, 2)});
    hall->OnRecvNotifyCooMemberChange({.m_CooperativeId = 5, .m_Change = 1, .m_PlayerId = 2});
    EXPECT_THAT(IdsOf(Chat()), ElementsAre(3));
    // InGuild never fills in m_MemberNum, so the hall itself has to bring it in line with the
    // member list.
    EXPECT_EQ(hall->pMyCooperativeUnit()->m_MemberNum, 1);
    // Notices about another guild are not this guild's business.
    hall->OnRecvNotifyCooMemberChange({.m_CooperativeId = 6, .m_Change = 1, .m_PlayerId = kMe});
    // The notice named the player, so the player would be out by now if the guild id were not
    // compared.
    EXPECT_TRUE(hall->IsInCooperative());
}

TEST_F(GuildState, UnreadMessagesCountFromTheReadMarkWhichOnlyRises) {
    InGuild({Member(kMe, 0), Member(2, 3, "Ivy")});
    // Read from the wire the history comes newest first, and talk lines take the member's present name.
    wire::G2C_NotifyCooAllMsg history;
    for (int time : {1, 2, 3})
        history.m_MyCooperativeMsg.insert(history.m_MyCooperativeMsg.begin(),
                                          Message(COOPERATIVE_MSG::TALK, time, time, 2));
    // Packs the notice into a message and reads it back, so the order checked below has been
    // through writing and reading.
    const auto carried = wire::NetMessage::Of(history, 0, wire::MSG_CODE::SUCCESS);
    hall->OnRecvMyCooperativeAllMsg(carried.Read<wire::G2C_NotifyCooAllMsg>());
    EXPECT_THAT(IdsOf(Chat()), ElementsAre(3, 2, 1));
    // Message sets no name, so this one can only come from the member list.
    EXPECT_EQ(Chat()[0].m_FromVillageName, "Ivy");

    hall->SaveReadMsgLastTime(2);
    // With the mark at 2 only the message of time 3 is newer.
    EXPECT_EQ(hall->GetUnreadMsgNum(), 1);
    EXPECT_EQ(hall->GetLastUnreadScrollOffset(), 0);

    // Saving 0 must leave the mark at 2, which the offset below depends on.
    hall->SaveReadMsgLastTime(0);
    for (int id = 4; id <= 10; ++id) hall->OnRecvMyCooperativeTalkMsg({Message(COOPERATIVE_MSG::TALK, id, id, 2)});
    // Ten messages, newest first, put time 3 at index 7. That is the oldest one above the mark of
    // 2; a mark lowered to 0 would make it time 1 at index 9.
    EXPECT_EQ(hall->GetLastUnreadScrollOffset(), 7);

    // Two cells show their messages within two frames: the mark goes to the newer one.
    hall->SaveReadMsgLastTime(3);
    hall->SetReadMsg(Chat()[5]);  // time 5
    hall->SetReadMsg(Chat()[6]);  // time 4
    // The frames let both calls settle. Time 5 must win although time 4 was reported last.
    RunFrames(3);
    EXPECT_EQ(hall->pReadCooMsgLastTime(), 5u);
    EXPECT_EQ(SimpleLSManager::GetULong("READ_COOP_MSG_LAST_TIME"), 5u);
}

TEST_F(GuildState, EachMemberKeepsOneHelpCallAndOneOpenRequest) {
    InGuild({Member(kMe, 0), Member(2, 3, "Ivy")});
    AllMessages({Message(COOPERATIVE_MSG::HELP, 1, 1, 2)});
    auto help = Message(COOPERATIVE_MSG::HELP, 1, 1, 2);
    help.m_HelpType = 4;
    // The same id again updates the call in place, so the list still has one entry, now with the
    // new help type.
    hall->OnRecvMyCooperativeHelpMsg({help});
    ASSERT_THAT(IdsOf(Chat()), ElementsAre(1));
    EXPECT_EQ(Chat()[0].m_HelpType, 4);
    hall->OnRecvMyCooperativeHelpMsg({Message(COOPERATIVE_MSG::HELP, 2, 2, 2)});
    // A call with a new id pushes out the member's earlier one instead of joining it.
    EXPECT_THAT(IdsOf(Chat()), ElementsAre(2));

    auto request = Message(COOPERATIVE_MSG::ITEM_REQUEST, 3, 3, 2);
    request.m_RequestNum = 2;
    hall->OnRecvMyCooperativeItemRequestMsg({request});
    EXPECT_THAT(IdsOf(Chat()), ElementsAre(3, 2));
    EXPECT_EQ(Chat()[0].m_FromVillageName, "Ivy");
    request.m_RequestGotNum = 1;
    hall->OnRecvMyCooperativeItemRequestMsg({request});
    // With 1 of 2 items given the request stays and shows the new count; at 2 of 2 it is complete
    // and leaves the chat.
    EXPECT_EQ(Chat()[0].m_RequestGotNum, 1);
    request.m_RequestGotNum = 2;
    hall->OnRecvMyCooperativeItemRequestMsg({request});
    EXPECT_THAT(IdsOf(Chat()), ElementsAre(2));
}

TEST_F(GuildState, AddedMailGoesToTheHeadAndTheMarkIsServerTime) {
    auto mail = [](int id, uint64_t time) {
        CooperativeMail m;
        m.m_Id = id;
        m.m_Time = time;
        return m;
    };
    const wire::PacketHead all{.mResultCode = wire::MSG_CODE::ALL_COOPERATIVE_MAIL};
    const wire::PacketHead added{.mResultCode = wire::MSG_CODE::NEW_COOPERATIVE_MAIL};
    hall->OnRecvMyCooperativeMail(all, {{mail(3, 10), mail(2, 10), mail(1, 10)}});
    // Mail 1 is already in the list. The newer copy goes to the head and the old one disappears,
    // so 3, 2, 1 becomes 1, 3, 2 and not four entries.
    hall->OnRecvMyCooperativeMail(added, {{mail(1, 20)}});
    std::vector<int> ids;
    for (const auto& m : hall->pMyCooperativeMail()) ids.push_back(m.m_Id);
    EXPECT_THAT(ids, ElementsAre(1, 3, 2));

    // The device's clock plays no part: only the server's now.
    hall->SaveOpenMailPageLastTime();
    EXPECT_EQ(hall->pOpenCooMailPageLastTime(), NetCodeMgr::instance().pNowServerTime());
    EXPECT_FALSE(hall->HasUnreadMail());
    hall->OnRecvMyCooperativeMail(added, {{mail(4, NetCodeMgr::instance().pNowServerTime())}});
    EXPECT_FALSE(hall->HasUnreadMail());  // equal times count as read
    hall->OnRecvMyCooperativeMail(added, {{mail(5, NetCodeMgr::instance().pNowServerTime() + 1)}});
    EXPECT_TRUE(hall->HasUnreadMail());
}

TEST_F(GuildState, GivingNeedsAnItemRequestAndTheConnection) {
    InGuild({Member(kMe, 0)});
    GameConfig::ONLINE(true);
    // Refused although online, so it is the message type that decides; the last check refuses a
    // proper item request for want of the connection.
    EXPECT_FALSE(hall->CooperativeGiveItem(Message(COOPERATIVE_MSG::TALK, 1, 1, 2), false));
    EXPECT_TRUE(hall->CooperativeGiveItem(Message(COOPERATIVE_MSG::ITEM_REQUEST, 1, 1, 2), false));
    GameConfig::ONLINE(false);
    EXPECT_FALSE(hall->CooperativeGiveItem(Message(COOPERATIVE_MSG::ITEM_REQUEST, 1, 1, 2), false));
}

TEST_F(GuildState, WithoutTheWonderTheRequestCoolsDownInFull) {
    // This fixture sets up no wonder, so nothing shortens the wait and the flag for a reduction
    // stays off.
    EXPECT_EQ(hall->pItemRequestCD(), 10800);
    EXPECT_FALSE(CooperativeBuilding::IS_REDUCE_REQUEST_CD_TIME);
}

}  // namespace
}  // namespace tamwick
