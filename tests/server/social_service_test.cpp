/*
 * Drives the social rules of the server, with no network and a clock that the tests set, through
 * mails, gifts, likes, stranger lists and profile changes. A record goes in as the sender's
 * message; what the service answers comes back from that call, and what it tells other players is
 * kept by player until a test takes it. The service, the player store and the social store work on
 * one database, so tests also read or set relations there directly. Accounts must exist before
 * they upload, and old notices must be taken out before new ones are checked.
 */
#include "server/social/social_service.h"

#include <gmock/gmock.h>
#include <random>

#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace wire;
using State = SocialStore::State;

constexpr uint64_t kNow = 1'800'000'000;
constexpr uint32_t kAnn = 500, kBob = 600, kCid = 700;

// The id and result code are copied out of the packet head, so that tests can compare them without
// decoding the message again.
struct Sent {
    MSG_ID id;
    MSG_CODE code;
    NetMessage message;
};

// The rules alone, on a store of their own; what goes to whom is collected.
class Social : public testing::Test {
protected:
    Social() {
        for (const uint32_t id : {kAnn, kBob, kCid}) Join(id);
    }

    // Tests rely on these defaults: Town600 at level 10 is what Ann is shown of Bob, and head icon
    // 3 is what a stored gift carries. A changed default breaks those, and also the upload that is
    // meant to change nothing visible.
    void Join(uint32_t id, uint32_t level = 10) {
        m_Players.Add(id, "secret");
        Upload(id, {.m_Lvl = level, .m_HeadIcon = 3, .m_Name = fmt::format("Town{}", id)});
    }

    void Upload(uint32_t id, const C2G_UploadGameData& upload) {
        // The service must be given the previous upload before the new one is kept. In the other
        // order both would be the same record, and no change of profile could be noticed.
        m_Service.OnUpload(id, m_Players.LastUpload(id), upload);
        m_Players.KeepUpload(id, upload);
    }

    template <class Record>
    std::vector<Sent> From(uint32_t sender, const Record& record) {
        // Holds the direct answers alone. What the service sends to others, or pushes to the
        // sender, goes through the callback given to the constructor and lands in m_Pushed.
        std::vector<Sent> replies;
        m_Service.Handle(
            sender, [&](NetMessage message) { replies.push_back(Unpack(std::move(message))); },
            NetMessage::Of(record, sender));
        return replies;
    }

    std::vector<Sent> Mail(uint32_t sender, MailType type, uint32_t to, std::string code = "") {
        return From(sender, C2G_MailTo{.m_MailType = type, .m_ToPlayerId = to, .m_InviteCode = std::move(code)});
    }

    std::vector<Sent> Welcome(uint32_t id) {
        std::vector<Sent> replies;
        m_Service.Welcome(id, [&](NetMessage message) { replies.push_back(Unpack(std::move(message))); });
        return replies;
    }

    // Takes the notices and leaves an empty list, so each call gives only what came since the last
    // one. Looking up an id also adds an entry for it, so m_Pushed itself is no longer empty after
    // any call.
    std::vector<Sent> PushedTo(uint32_t id) { return std::exchange(m_Pushed[id], {}); }

    // Writes both directions straight into the store. The service is passed by, so no notice is
    // pushed and no limit is checked.
    void BeFriends(uint32_t a, uint32_t b) { m_Social.Relate(a, State::Friends, b, State::Friends); }

    static Sent Unpack(NetMessage message) {
        // The head is copied before the message is moved into the result.
        const PacketHead head = message.GetPacketHead().value();
        return {head.mMsgId, head.mResultCode, std::move(message)};
    }
    // The row of a friend-unit answer, as its state and the id it is about.
    static std::pair<uint32_t, int> RowOf(const Sent& sent) {
        // An EXPECT and not an ASSERT, since an ASSERT returns without a value and cannot stand in
        // a function that returns one.
        EXPECT_EQ(sent.id, MSG_ID::FRIEND_UNIT);
        const FriendUnitData row = sent.message.Read<G2C_FriendUnit>().m_Friend;
        // As the tests below use it, the state is 0 for a stranger, 1 for one the reader has
        // asked, 2 for one who asks the reader, 3 for a friend and 4 for a relation that has
        // ended.
        return {row.m_FriendId, row.m_State};
    }
    static std::vector<int32_t> SerialsOf(const std::vector<Sent>& sent) {
        std::vector<int32_t> serials;
        for (const Sent& each : sent) {
            // Welcome may send the like count among the gifts, so other messages are passed over.
            // The order of the serials is kept.
            if (each.id != MSG_ID::NOTIFY_GIFT) continue;
            for (const auto& gift : each.message.Read<G2C_NotifyGift>().m_GiftList) serials.push_back(gift.m_SerialId);
        }
        return serials;
    }

    const std::filesystem::path m_Folder = MakeTempFolder();
    uint64_t m_Now = kNow;
    // A fixed seed, so that each run draws the same sequence.
    std::mt19937_64 m_Draws{5};
    // The order of these members matters: the social store is built on the database of the player
    // store, and the service on both. Members are destroyed in reverse, so the service goes first.
    PlayerStore m_Players{m_Folder};
    SocialStore m_Social{m_Players.database(), [this] { return m_Draws(); }};
    std::map<uint32_t, std::vector<Sent>> m_Pushed;
    // The clock reads m_Now at each call, so a test moves time by assigning to it.
    SocialService m_Service{m_Players, m_Social, [this] { return m_Now; },
                            [this](uint32_t id, NetMessage message) { m_Pushed[id].push_back(Unpack(message)); }};
};

TEST_F(Social, InviteCodesAreSevenUpperCaseCharactersOfTheirOwnAndStay) {
    const std::string ann = m_Social.InviteCodeOf(kAnn);
    EXPECT_THAT(ann, testing::MatchesRegex("[A-Z0-9]{7}"));
    EXPECT_NE(m_Social.InviteCodeOf(kBob), ann);
    // A second store on the same database, whose draws are all 0, must still give Ann's code: it
    // is read back and not drawn again.
    EXPECT_EQ(SocialStore(m_Players.database(), [] { return 0; }).InviteCodeOf(kAnn), ann);
}

TEST_F(Social, AskingByCodeAndAcceptingMakesFriendsOnBothSides) {
    std::string code = m_Social.InviteCodeOf(kAnn);
    // The code is sent in lower case to show that the case a player types it in does not matter.
    std::ranges::transform(code, code.begin(), [](char c) { return std::tolower(c); });

    // The player id is 0 here, so only the code says who is meant.
    const auto asked = Mail(kBob, MailType::Ask, 0, code);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].code, MSG_CODE::SUCCESS);
    EXPECT_EQ(RowOf(asked[0]), std::pair(kAnn, 1));
    const auto told = PushedTo(kAnn);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(RowOf(told[0]), std::pair(kBob, 2));
    const auto row = told[0].message.Read<G2C_FriendUnit>().m_Friend;
    EXPECT_EQ(row.m_VillageName, "Town600");
    EXPECT_EQ(row.m_Lvl, 10u);

    const auto accepted = Mail(kAnn, MailType::Accept, kBob);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(RowOf(accepted[0]), std::pair(kBob, 3));
    EXPECT_EQ(RowOf(PushedTo(kBob).at(0)), std::pair(kAnn, 3));

    const auto refreshed = Mail(kBob, MailType::RefreshFriends, 0);
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0].code, MSG_CODE::REFRESH_FRIEND_INFO);
    EXPECT_EQ(RowOf(refreshed[0]), std::pair(kAnn, 3));
}

// Two requests that cross make a friendship at once: Bob's Ask is answered with state 3, just as
// an Accept would be, and Ann need do nothing more.
TEST_F(Social, AskingOneWhoAskedFirstAccepts) {
    Mail(kAnn, MailType::Ask, kBob);
    EXPECT_EQ(RowOf(Mail(kBob, MailType::Ask, kAnn).at(0)), std::pair(kAnn, 3));
    EXPECT_EQ(m_Social.RelationOf(kAnn, kBob)->state, State::Friends);
}

TEST_F(Social, RefusingWithdrawingAndRemovingEndBothSides) {
    struct Case {
        const char* what;
        MailType mail;
        bool fromAsker;
        bool friendsFirst;
    };
    // The cases can share one fixture because each ends with no relation on either side, which is
    // where the next one's Ask has to start.
    for (const Case& c :
         {Case{"refuse", MailType::Refuse, false, false}, Case{"withdraw", MailType::Withdraw, true, false},
          Case{"remove", MailType::Remove, true, true}}) {
        SCOPED_TRACE(c.what);
        Mail(kAnn, MailType::Ask, kBob);
        if (c.friendsFirst) Mail(kBob, MailType::Accept, kAnn);
        // Drops the notices of the asking and accepting, so that the first one found below is
        // about the ending.
        PushedTo(kAnn), PushedTo(kBob);
        // For "refuse" Bob acts and Ann is the other: Bob is answered with Ann's row and Ann is
        // pushed Bob's, both in state 4.
        const uint32_t actor = c.fromAsker ? kAnn : kBob, other = c.fromAsker ? kBob : kAnn;
        EXPECT_EQ(RowOf(Mail(actor, c.mail, other).at(0)), std::pair(other, 4));
        EXPECT_EQ(RowOf(PushedTo(other).at(0)), std::pair(actor, 4));
        EXPECT_FALSE(m_Social.RelationOf(kAnn, kBob));
        EXPECT_FALSE(m_Social.RelationOf(kBob, kAnn));
    }
}

TEST_F(Social, EndingAFriendshipKeepsOneWhoHelpedAsAStranger) {
    // Only Ann's row gets a help time. So the two sides end differently: Ann keeps Bob as a
    // stranger in state 0, while Bob is told state 4 and has no row left.
    BeFriends(kAnn, kBob);
    // Bob once helped Ann; Ann never helped Bob.
    m_Players.database().Run("UPDATE relations SET help_me_time = 77 WHERE owner = ? AND other = ?", kAnn, kBob);
    const std::vector<Sent> answer = Mail(kAnn, MailType::Remove, kBob);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(RowOf(answer[0]), std::pair(kBob, 0));
    EXPECT_EQ(answer[0].message.Read<G2C_FriendUnit>().m_Friend.m_HelpMeTime, 77u);
    EXPECT_EQ(RowOf(PushedTo(kBob).at(0)), std::pair(kAnn, 4));
    // At the next login the helper is still listed, as a stranger.
    const std::vector<Sent> rows = Mail(kAnn, MailType::RefreshFriends, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(RowOf(rows[0]), std::pair(kBob, 0));
    EXPECT_TRUE(Mail(kBob, MailType::RefreshFriends, 0).empty());
}

TEST_F(Social, MailsThatDoNotFitTheRelationChangeNothing) {
    struct Case {
        const char* what;
        uint32_t sender;
        MailType mail;
        uint32_t to;
        std::string code;
        std::optional<MSG_CODE> answer;  // None: silence.
    };
    // The one relation that all cases start from. None may change it, so it is checked again after
    // each case, and the cases do not depend on their order.
    Mail(kAnn, MailType::Ask, kBob);  // Ann asked Bob.
    PushedTo(kBob);
    const std::string own = m_Social.InviteCodeOf(kCid);
    for (const Case& c : {
             Case{"own code", kCid, MailType::Ask, 0, own, MSG_CODE::INVILD_INVITE_CODE},
             Case{"unknown code", kCid, MailType::Ask, 0, "ZZZZZZZ", MSG_CODE::INVILD_INVITE_CODE},
             Case{"no code", kCid, MailType::Ask, 0, "", MSG_CODE::INVILD_INVITE_CODE},
             Case{"unknown player", kCid, MailType::Ask, 4242, "", MSG_CODE::INVILD_INVITE_CODE},
             Case{"oneself", kCid, MailType::Ask, kCid, "", MSG_CODE::INVILD_INVITE_CODE},
             Case{"accept one's own request", kAnn, MailType::Accept, kBob, "", std::nullopt},
             Case{"accept unasked", kCid, MailType::Accept, kAnn, "", std::nullopt},
             Case{"withdraw another's request", kBob, MailType::Withdraw, kAnn, "", std::nullopt},
             Case{"refuse one's own request", kAnn, MailType::Refuse, kBob, "", std::nullopt},
             Case{"remove a non-friend", kAnn, MailType::Remove, kBob, "", std::nullopt},
             Case{"system friend", kAnn, MailType::Remove, 0, "", std::nullopt},
             Case{"unknown mail", kAnn, MailType{77}, kBob, "", std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        const auto replies = Mail(c.sender, c.mail, c.to, c.code);
        if (c.answer) {
            ASSERT_EQ(replies.size(), 1u);
            EXPECT_EQ(replies[0].code, *c.answer);
        } else {
            EXPECT_TRUE(replies.empty());
        }
        // Silence towards the sender is not enough: nobody else may be told anything either.
        EXPECT_TRUE(m_Pushed[kAnn].empty() && m_Pushed[kBob].empty() && m_Pushed[kCid].empty());
        // Each side has its own row: the one who sent the request holds Asked, and the one who
        // received it holds Asking.
        EXPECT_EQ(m_Social.RelationOf(kAnn, kBob)->state, State::Asked);
        EXPECT_EQ(m_Social.RelationOf(kBob, kAnn)->state, State::Asking);
        EXPECT_FALSE(m_Social.RelationOf(kCid, kAnn));
    }
}

TEST_F(Social, FriendsAndOpenRequestsHaveTheirLimits) {
    // The friends' ids start at 1000 and those of the open requests at 2000, so the two loops stay
    // apart as long as kMostFriends is at most 1000.
    for (uint32_t id = 1000; id < 1000 + SocialService::kMostFriends; ++id) {
        Join(id);
        BeFriends(kAnn, id);
    }
    EXPECT_EQ(Mail(kAnn, MailType::Ask, kBob).at(0).code, MSG_CODE::FRIEND_NUM_LIMIT);
    // Nor may another make a friend of one whose list is full.
    Mail(kBob, MailType::Ask, kAnn);
    // Bob's request does reach Ann, and the limit stops her only when she accepts. The request
    // stays open after the refusal, as the state below shows.
    EXPECT_EQ(Mail(kAnn, MailType::Accept, kBob).at(0).code, MSG_CODE::FRIEND_NUM_LIMIT);
    EXPECT_EQ(m_Social.RelationOf(kAnn, kBob)->state, State::Asking);

    for (uint32_t id = 2000; id < 2000 + SocialService::kMostOpenRequests; ++id) {
        Join(id);
        EXPECT_EQ(Mail(kCid, MailType::Ask, id).at(0).code, MSG_CODE::SUCCESS);
    }
    // All requests up to the limit succeeded, so this is the first beyond it. It must leave no row
    // behind.
    EXPECT_EQ(Mail(kCid, MailType::Ask, kBob).at(0).code, MSG_CODE::FRIEND_NOREPLY_LIMIT);
    EXPECT_FALSE(m_Social.RelationOf(kCid, kBob));
}

TEST_F(Social, StrangersAreActivePlayersWithNoRelation) {
    BeFriends(kAnn, kBob);
    Join(800);
    // One second past the active span. This comes after Join because an upload counts as being
    // active too: the players from 3000 on are listed with no call of Seen.
    m_Social.Seen(800, kNow - SocialService::kActiveSeconds - 1);
    m_Players.Add(900, "no upload yet");
    m_Social.Seen(900, kNow);
    // Twelve candidates, thirteen with kCid, so that a list of exactly ten shows the cap and not a
    // lack of players.
    for (uint32_t id = 3000; id < 3012; ++id) Join(id);

    const auto replies = From(kAnn, C2G_RefreshStrangerList{});
    ASSERT_EQ(replies.size(), 1u);
    const auto list = replies[0].message.Read<G2C_StrangerList>();
    EXPECT_EQ(list.m_LastRefreshTi, kNow);
    EXPECT_GT(list.m_RefreshFreq, 0);
    ASSERT_EQ(list.m_StrangerList.size(), 10u);
    for (const FriendUnitData& row : list.m_StrangerList) {
        // Not oneself, a friend, one long away, or one who never uploaded a town.
        EXPECT_THAT(row.m_FriendId, testing::Not(testing::AnyOf(kAnn, kBob, 800u, 900u, 0u)));
        EXPECT_EQ(row.m_State, 0);
    }
}

TEST_F(Social, GiftsGoOnlyToFriendsFiveADayOneAPair) {
    BeFriends(kAnn, kBob);
    for (uint32_t id = 4000; id < 4005; ++id) {
        Join(id);
        BeFriends(kAnn, id);
    }
    // A refusal is answered with the row of the one it was meant for; a gift that goes is not answered.
    const auto refused = [&](uint32_t to, int state) {
        // The ASSERT below leaves only this lambda; the test goes on with its next step.
        const std::vector<Sent> replies = From(kAnn, C2G_SendGiftTo{to});
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].code, MSG_CODE::GIFT_REFUSED);
        EXPECT_EQ(RowOf(replies[0]), std::pair(to, state));
    };
    refused(kCid, 0);  // Not a friend.
    refused(4242, 0);  // No one.
    EXPECT_TRUE(From(kAnn, C2G_SendGiftTo{kBob}).empty());
    refused(kBob, 3);  // A second today.
    // With Bob's gift these four make five. The three refusals before them did not count, or 4003
    // would have been refused as well.
    for (uint32_t id = 4000; id < 4004; ++id) EXPECT_TRUE(From(kAnn, C2G_SendGiftTo{id}).empty());
    refused(4004, 3);  // The sixth of the day.
    EXPECT_TRUE(PushedTo(kCid).empty());
    ASSERT_EQ(SerialsOf(PushedTo(kBob)).size(), 1u);
    EXPECT_EQ(SerialsOf(PushedTo(4003)).size(), 1u);
    EXPECT_TRUE(PushedTo(4004).empty());  // The sixth of the day.

    // The gift is still in the store although it was pushed to Bob: being sent does not remove it.
    const auto gift = m_Social.GiftsFor(kBob).at(0);
    EXPECT_EQ(gift.sender, kAnn);
    EXPECT_EQ(gift.senderName, "Town500");
    EXPECT_EQ(gift.senderHead, 3);

    // The day turns at the server's midnight, which the game counts by too.
    m_Now = (GiftDayOf(m_Now) + 1) * 86'400 - 1;
    ASSERT_EQ(GiftDayOf(m_Now), GiftDayOf(kNow));
    refused(kBob, 3);
    ++m_Now;
    EXPECT_TRUE(From(kAnn, C2G_SendGiftTo{kBob}).empty());
    EXPECT_EQ(SerialsOf(PushedTo(kBob)).size(), 1u);
}

TEST_F(Social, AGiftGoesAgainUntilAnUploadFollowsItsAcknowledgement) {
    BeFriends(kAnn, kBob);
    BeFriends(kCid, kBob);
    From(kAnn, C2G_SendGiftTo{kBob});
    From(kCid, C2G_SendGiftTo{kBob});
    const std::vector<int32_t> serials = SerialsOf(PushedTo(kBob));
    ASSERT_EQ(serials.size(), 2u);
    EXPECT_LT(serials[0], serials[1]);

    // The serial is right but the sender is not, so it acknowledges nothing.
    From(kBob, C2G_CollectGift{serials[0], kCid});  // Not that sender's.
    From(kAnn, C2G_CollectGift{serials[0], kAnn});  // Not Ann's gift to take.
    // If either of the wrong acknowledgements had counted, this upload would remove the gift.
    Upload(kBob, {.m_Lvl = 10});
    EXPECT_EQ(SerialsOf(Welcome(kBob)), serials);

    From(kBob, C2G_CollectGift{serials[0], kAnn});
    EXPECT_EQ(SerialsOf(Welcome(kBob)), serials);  // Acknowledged, but no save has it yet.
    // The upload after a valid acknowledgement ends the repeats of that gift alone; the other was
    // never acknowledged and goes on.
    Upload(kBob, {.m_Lvl = 10});
    EXPECT_EQ(SerialsOf(Welcome(kBob)), std::vector{serials[1]});
}

TEST_F(Social, SerialsKeepRisingOnAStoreBegunAfresh) {
    const int32_t before = m_Social.NextSerial(kBob, SocialStore::Kind::Gift, m_Now);
    EXPECT_GT(m_Social.NextSerial(kBob, SocialStore::Kind::Gift, m_Now), before);
    EXPECT_EQ(m_Social.NextSerial(kBob, SocialStore::Kind::ThankMail, m_Now), before);  // A counter for each kind.

    const std::filesystem::path fresh = MakeTempFolder();
    PlayerStore players(fresh);
    SocialStore afresh(players.database(), [] { return 1; });
    // The fresh store has no counter to continue, so only the later time can lift its first serial
    // above those already given out. A start from a fixed number would repeat them.
    EXPECT_GT(afresh.NextSerial(kBob, SocialStore::Kind::Gift, m_Now + 60), before + 1);
}

TEST_F(Social, LikesCountOncePerPairAndTheSystemFriendsForEachPlayer) {
    From(kAnn, C2G_LikePlayer{kBob});
    From(kAnn, C2G_LikePlayer{kBob});
    From(kCid, C2G_LikePlayer{kBob});
    EXPECT_TRUE(From(kBob, C2G_LikePlayer{kBob}).empty());
    From(kBob, C2G_LikePlayer{4242});
    const auto pushed = PushedTo(kBob);
    // Three likes came from two players, and the repeated one is not pushed: the count goes to 1
    // with Ann and to 2 with kCid.
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[1].message.Read<G2C_NotifyLikeNum>().m_LikeNum, 2u);
    EXPECT_EQ(m_Social.LikesOf(4242), 0u);

    // A like for the system friend is answered to the one who gave it, and is counted for that
    // player alone, so Bob still has not liked it.
    const auto own = From(kAnn, C2G_LikePlayer{kSystemFriendId});
    ASSERT_EQ(own.size(), 1u);
    const auto likes = own[0].message.Read<G2C_NotifyLikeNum>();
    EXPECT_TRUE(likes.m_IsLikeSysFriend);
    EXPECT_EQ(likes.m_SysFriendLikeNum, 1u);
    EXPECT_TRUE(From(kAnn, C2G_LikePlayer{kSystemFriendId}).empty());
    EXPECT_FALSE(m_Social.HasLiked(kBob, kSystemFriendId));

    // No gift waits for Bob, so the like count is the only message of his welcome.
    const auto welcome = Welcome(kBob);
    ASSERT_EQ(welcome.size(), 1u);
    EXPECT_EQ(welcome[0].message.Read<G2C_NotifyLikeNum>().m_LikeNum, 2u);
}

TEST_F(Social, AChangedProfileIsToldToThoseWhoKnowThePlayer) {
    BeFriends(kAnn, kBob);
    Mail(kCid, MailType::Ask, kAnn);
    PushedTo(kAnn);
    Upload(kAnn, {.m_Lvl = 10, .m_HeadIcon = 3, .m_Name = "Town500", .m_Coin = 5});  // Nothing that shows.
    EXPECT_TRUE(PushedTo(kBob).empty());

    Upload(kAnn, {.m_Lvl = 11, .m_HeadIcon = 3, .m_Name = "Town500", .m_Help = 0x40});
    // An open request is enough to be told: kCid has only asked Ann and is no friend of hers.
    for (const uint32_t knows : {kBob, kCid}) {
        const auto told = PushedTo(knows);
        ASSERT_EQ(told.size(), 1u);
        const auto notice = told[0].message.Read<G2C_NotifyPlayerBaseChange>();
        EXPECT_EQ(notice.m_PlayerId, kAnn);
        EXPECT_EQ(notice.m_Lvl, 11u);
        EXPECT_EQ(notice.m_IsNeedHelp, 1);
    }

    // A friend made before a town's first upload has its row put right by that upload, as soon as it comes in.
    constexpr uint32_t kDan = 800;
    // An account without an upload, so the service has no earlier record to compare with when the
    // first one comes.
    m_Players.Add(kDan, "secret");
    BeFriends(kAnn, kDan);
    PushedTo(kAnn);
    const std::vector<Sent> rows = Mail(kAnn, MailType::RefreshFriends, 0);
    const auto dan = std::ranges::find_if(rows, [](const Sent& row) { return RowOf(row).first == kDan; });
    // Must be an ASSERT, since the iterator is dereferenced next.
    ASSERT_NE(dan, rows.end());
    EXPECT_EQ(dan->message.Read<G2C_FriendUnit>().m_Friend.m_VillageName, "") << "the server knows no name yet";
    Upload(kDan, {.m_Lvl = 30, .m_HeadIcon = 4, .m_Name = "Brookside"});
    const auto told = PushedTo(kAnn);
    ASSERT_EQ(told.size(), 1u);
    const auto notice = told[0].message.Read<G2C_NotifyPlayerBaseChange>();
    EXPECT_EQ(notice.m_PlayerId, kDan);
    EXPECT_EQ(notice.m_Lvl, 30u);
    EXPECT_EQ(notice.m_VillageName, "Brookside");
}

TEST_F(Social, AMessageCutShortIsRefusedWholeAndChangesNothing) {
    BeFriends(kAnn, kBob);
    for (const MSG_ID id : {MSG_ID::MAIL_TO, MSG_ID::REFRESH_STRANGER_LIST, MSG_ID::LIKE_PLAYER, MSG_ID::SEND_GIFT_TO,
                            MSG_ID::COLLECT_GIFT}) {
        SCOPED_TRACE(static_cast<int>(id));
        // One byte of a body that needs more; the connection's reader cuts off whoever sends it.
        Bytes frame = GetBytes(PacketHead{.mMsgId = id, .mPlayerId = kAnn});
        frame.push_back(1);
        EXPECT_THROW(m_Service.Handle(
                         kAnn, [](NetMessage) { ADD_FAILURE() << "answered"; }, NetMessage(std::move(frame))),
                     DecodeError);
    }
    // The whole map can be checked only because nothing here calls PushedTo, which would add an
    // entry, and because BeFriends pushes nothing.
    EXPECT_TRUE(m_Pushed.empty());
    EXPECT_EQ(m_Social.RelationOf(kAnn, kBob)->state, State::Friends);
    EXPECT_TRUE(m_Social.GiftsFor(kBob).empty());
    EXPECT_EQ(m_Social.LikesOf(kBob), 0u);
}

TEST_F(Social, AnOlderStoreGainsTheNewTables) {
    const std::filesystem::path old = MakeTempFolder();
    {
        // The block closes this database before the stores open the same file.
        Database database(old / "server.db");
        database.Run("CREATE TABLE accounts (id INTEGER PRIMARY KEY, salt BLOB, rounds INTEGER, hash BLOB)");
        database.Run("CREATE TABLE uploads (id INTEGER PRIMARY KEY, record BLOB NOT NULL)");
        // An account with the old columns only, and no invite code. The store must still know it,
        // give it a code and take a like into a table that was not there.
        database.Run("INSERT INTO accounts VALUES (5, x'00', 1, x'00')");
    }
    PlayerStore players(old);
    SocialStore social(players.database(), [] { return 3; });
    EXPECT_TRUE(players.Knows(5));
    EXPECT_THAT(social.InviteCodeOf(5), testing::MatchesRegex("[A-Z0-9]{7}"));
    EXPECT_TRUE(social.AddLike(5, 6));
}

}  // namespace
}  // namespace tamwick
