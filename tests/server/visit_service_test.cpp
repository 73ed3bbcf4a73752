#include "server/social/visit_service.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <random>
#include <thread>

#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "save/save_codec.h"
#include "server/server_process.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace wire;
using State = SocialStore::State;

constexpr uint64_t kNow = 1'800'000'000;
constexpr uint64_t kDay = 86'400;
constexpr uint32_t kOwner = 500, kHelper = 600, kOther = 700, kStranger = 800;
constexpr uint32_t kTrain1 = 0x01, kTrain2 = 0x02, kBoat1 = 0x08, kVoyage = 0x40;
// The serials of what the owner's save asks help for, unless a test says otherwise.
constexpr int32_t kTrainSerial = 41, kBoatSerial = 7, kVoyageSerial = 3;

struct Sent {
    MSG_ID id;
    MSG_CODE code;
    NetMessage message;
};

// A town's upload as its client sends it: the save names its own player, and each help bit has its train line, box
// group or voyage waiting for a helper, as the client sets them.
Bytes SaveOf(uint32_t playerId, uint32_t help = 0, int32_t trainSerial = kTrainSerial) {
    PlayerDataFromLocal save{.playerId = playerId, .villageName = "Brook"};
    for (uint32_t line = 0; line < 3; ++line) {
        TrainUnit& train = save.trainList.emplace_back();
        if ((help & (0x01u << line)) == 0) continue;
        train = {.m_OrderId = 1, .m_SerialId = trainSerial, .m_SeatList = {{}, {.m_IsSendHelp = true}}};
    }
    if (help & 0x38) {
        BoatOrderUnit& boat = save.boatOrderUnit.emplace(BoatOrderUnit{.m_OrderId = 1, .m_SerialId = kBoatSerial});
        for (uint32_t group = 0; group < 3; ++group) {
            boat.m_GroupData[group].m_BoxUnit[1] = {.m_Valid = true, .m_IsHelp = (help & (0x08u << group)) != 0};
        }
    }
    if (help & kVoyage) {
        save.myBoat = {.m_State = EXPEDITION_BOAT_STATE::GOING, .m_SerialId = kVoyageSerial};
        save.helpBoat = {.m_State = EXPEDITION_BOAT_STATE::IDLE};
        save.expIsSendHelp = 1;
    }
    return LzmaBlob::Compress(SaveCodec::Write(save, {}).value());
}

// Someone beside the server who reads its store, as a keeper's backup does. Once the store's writes pause, the store
// empties its log of writes, and while a read that began at the log's end is open, the emptying holds the lock that
// writers take for as long as it waits for that read.
class ReaderBeside {
public:
    explicit ReaderBeside(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &m_Reader, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open_v2(file.c_str(), &m_Probe, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~ReaderBeside() {
        sqlite3_close(m_Reader);
        sqlite3_close(m_Probe);
    }
    ReaderBeside(const ReaderBeside&) = delete;
    ReaderBeside& operator=(const ReaderBeside&) = delete;

    // Reads anew from where the log ends now, and comes back once the emptying holds the writers' lock: false if it
    // does not within a few seconds.
    bool WaitForTheEmptying() {
        sqlite3_exec(m_Reader, "COMMIT", nullptr, nullptr, nullptr);
        if (sqlite3_exec(m_Reader, "BEGIN; SELECT COUNT(*) FROM accounts", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // Nothing else writes meanwhile, so a writer kept out is kept out by the emptying.
            if (sqlite3_exec(m_Probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY) return true;
            sqlite3_exec(m_Probe, "ROLLBACK", nullptr, nullptr, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    sqlite3* m_Reader = nullptr;
    sqlite3* m_Probe = nullptr;
};

// The rules of visits and help, on a store of their own; what goes to whom is collected.
class Visits : public testing::Test {
protected:
    Visits() {
        for (const uint32_t id : {kOwner, kHelper, kOther, kStranger}) Join(id);
        BeFriends(kOwner, kHelper);
        BeFriends(kOwner, kOther);
    }

    void Join(uint32_t id) {
        m_Players.Add(id, "secret");
        Upload(id, 0);
    }

    void Upload(uint32_t id, uint32_t help, int32_t trainSerial = kTrainSerial) {
        const C2G_UploadGameData upload{.m_Lvl = 20,
                                        .m_HeadIcon = static_cast<int16_t>(id / 100),
                                        .m_Name = fmt::format("Town{}", id),
                                        .m_Data = SaveOf(id, help, trainSerial),
                                        .m_Help = help};
        ASSERT_TRUE(m_Service.MayKeep(id, upload));
        m_Players.KeepUpload(id, upload);
        m_Service.OnUpload(id);
    }

    void BeFriends(uint32_t a, uint32_t b) { m_Social.Relate(a, State::Friends, b, State::Friends); }

    template <class Record>
    std::vector<Sent> From(uint32_t sender, const Record& record) {
        std::vector<Sent> replies;
        EXPECT_TRUE(m_Service.Handle(
            sender, [&](NetMessage message) { replies.push_back(Unpack(message)); }, NetMessage::Of(record, sender)));
        return replies;
    }

    std::vector<Sent> Welcome(uint32_t id) {
        std::vector<Sent> replies;
        m_Service.Welcome(id, [&](NetMessage message) { replies.push_back(Unpack(message)); });
        return replies;
    }

    std::vector<Sent> PushedTo(uint32_t id) { return std::exchange(m_Pushed[id], {}); }

    // The help that reached the owner, by the helpers' ids.
    std::vector<uint32_t> HelpersOf(const std::vector<Sent>& sent) {
        std::vector<uint32_t> helpers;
        for (const Sent& each : sent) {
            if (each.id != MSG_ID::NOTIFY_HELP_PATCH) continue;
            for (const auto& patch : each.message.Read<G2C_NotifyHelpPatch>().m_HelpPatchList) {
                helpers.push_back(patch.m_FromPlayerId);
            }
        }
        return helpers;
    }

    std::vector<wire::HelpPatchUnit> PatchesIn(const std::vector<Sent>& sent) {
        std::vector<wire::HelpPatchUnit> patches;
        for (const Sent& each : sent) {
            if (each.id != MSG_ID::NOTIFY_HELP_PATCH) continue;
            for (const auto& patch : each.message.Read<G2C_NotifyHelpPatch>().m_HelpPatchList) patches.push_back(patch);
        }
        return patches;
    }

    std::vector<wire::ThankMailUnit> MailsIn(const std::vector<Sent>& sent) {
        std::vector<wire::ThankMailUnit> mails;
        for (const Sent& each : sent) {
            if (each.id != MSG_ID::NOTIFY_THANK_MAIL) continue;
            for (const auto& mail : each.message.Read<G2C_NotifyThankMail>().m_ThankMailList) {
                mails.push_back(mail);
            }
        }
        return mails;
    }

    G2C_VisitOther Visit(uint32_t visitor, uint32_t visited, MSG_CODE expected = MSG_CODE::SUCCESS) {
        const auto answer = From(visitor, C2G_VisitOther{visited});
        EXPECT_EQ(answer.size(), 1u);
        if (answer.empty()) return {};
        EXPECT_EQ(answer[0].id, MSG_ID::VISIT_OTHER);
        EXPECT_EQ(answer[0].code, expected);
        return answer[0].message.Read<G2C_VisitOther>();
    }

    static Sent Unpack(const NetMessage& message) {
        const PacketHead head = message.GetPacketHead().value();
        return {head.mMsgId, head.mResultCode, message};
    }

    const std::filesystem::path m_Folder = MakeTempFolder();
    uint64_t m_Now = kNow;
    std::mt19937_64 m_Draws{5};
    PlayerStore m_Players{m_Folder};
    SocialStore m_Social{m_Players.database(), [this] { return m_Draws(); }};
    HelpStore m_Help{m_Players.database(), m_Social};
    std::map<uint32_t, std::vector<Sent>> m_Pushed;
    VisitService m_Service{m_Players,
                           m_Social,
                           m_Help,
                           [this] { return m_Now; },
                           [this](uint32_t id, NetMessage message) { m_Pushed[id].push_back(Unpack(message)); },
                           {}};
};

// A visit's answer goes out as the record made whole would, whatever the save's length does to the places of what
// follows it, and holds the town's save itself rather than a copy of it.
TEST(VisitedTown, AnAnswerIsTheFrameOfItsRecordAndHoldsTheTownsSave) {
    std::mt19937 random(74);
    const std::vector<wire::HelpPatchUnit> patches{
        {.m_SerialId = 9, .m_FromPlayerId = kHelper, .m_FromVillageName = "Brook", .m_TrainSerialId = 41}};
    for (const size_t size : {1, 1000, (300 << 10) + 1}) {
        C2G_UploadGameData upload{.m_Lvl = 12, .m_HeadIcon = 3, .m_Data = Bytes(size), .m_Help = kTrain2};
        for (uint8_t& byte : upload.m_Data) byte = static_cast<uint8_t>(random());
        const std::shared_ptr<const VisitedTown> town = VisitedTown::Of(upload);
        NetMessage answer = town->Answer(kOwner, kStranger, true, 4, patches);
        EXPECT_EQ(town->scrambledSave.use_count(), 2) << size;
        const Bytes expected = NetMessage::Of(G2C_VisitOther{.m_OtherPlayerId = kOwner,
                                                             .m_HeadIcon = 3,
                                                             .m_Level = 12,
                                                             .m_IsLike = true,
                                                             .m_LikeNum = 4,
                                                             .m_HelpFlag = kTrain2,
                                                             .m_GameData = upload.m_Data,
                                                             .m_HelpPatchList = patches},
                                              kStranger)
                                   .PackMessage();
        EXPECT_TRUE(answer.PackMessage() == expected) << size;
    }
}

TEST_F(Visits, AVisitGetsTheLastUploadAsSentWithLikesFlagsAndOpenHelp) {
    Upload(kOwner, kTrain2 | kBoat1);
    m_Social.AddLike(kHelper, kOwner);
    m_Social.AddLike(kOther, kOwner);
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 2});

    const G2C_VisitOther seen = Visit(kHelper, kOwner);
    EXPECT_EQ(seen.m_OtherPlayerId, kOwner);
    EXPECT_EQ(seen.m_GameData, m_Players.LastUpload(kOwner)->m_Data);
    EXPECT_EQ(seen.m_HeadIcon, 5);
    EXPECT_EQ(seen.m_Level, 20u);
    EXPECT_EQ(seen.m_HelpFlag, kTrain2 | kBoat1);
    EXPECT_TRUE(seen.m_IsLike);
    EXPECT_EQ(seen.m_LikeNum, 2u);
    ASSERT_EQ(seen.m_HelpPatchList.size(), 1u);
    EXPECT_EQ(seen.m_HelpPatchList[0].m_TrainSerialId, 41);
    EXPECT_EQ(seen.m_HelpPatchList[0].m_TrainIdx, 2);
    // A stranger may look too, but has not liked the town.
    EXPECT_FALSE(Visit(kStranger, kOwner).m_IsLike);
}

TEST_F(Visits, NoOneToVisitIsAnsweredWithIdZero) {
    m_Players.Add(900, "secret");             // Known, but has never uploaded.
    m_Players.KeepUpload(901, {.m_Lvl = 3});  // Uploaded, but without a save.
    for (const uint32_t nobody : {0u, 900u, 901u, 12345u}) {
        SCOPED_TRACE(nobody);
        EXPECT_EQ(Visit(kHelper, nobody, MSG_CODE::NO_VISIT_PLAYER).m_OtherPlayerId, 0u);
    }
}

TEST_F(Visits, AnUploadThatNamesAnotherPlayerIsNotKept) {
    const C2G_UploadGameData borrowed{.m_Lvl = 50, .m_Data = SaveOf(kOwner)};
    EXPECT_FALSE(m_Service.MayKeep(kHelper, borrowed));
    EXPECT_FALSE(m_Service.MayKeep(kHelper, {.m_Data = SaveOf(0)}));
    EXPECT_TRUE(m_Service.MayKeep(kOwner, borrowed));
    EXPECT_TRUE(m_Service.MayKeep(kHelper, {.m_Lvl = 2}));
}

TEST_F(Visits, TrainAndBoatHelpIsTakenFromAFriendForWhatIsAskedAndOnlyOnce) {
    Upload(kOwner, kTrain2 | kBoat1);
    From(kStranger, C2G_TrainItemToHelp{kOwner, 41, 2});   // Not a friend.
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 1});     // Line 1 asks for nothing.
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 9});     // No such line.
    From(kHelper, C2G_BoatOrderLoadToHelp{kOwner, 7, 2});  // Group 2 asks for nothing.
    From(kHelper, C2G_TrainItemToHelp{kStranger, 41, 2});  // Asks for nothing at all.
    EXPECT_THAT(PushedTo(kOwner), testing::IsEmpty());

    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 2});
    From(kOther, C2G_TrainItemToHelp{kOwner, 41, 2});  // Too late: the seat has its helper.
    From(kOther, C2G_TrainItemToHelp{kOwner, 42, 2});  // Not the order that the line holds.
    From(kOther, C2G_BoatOrderLoadToHelp{kOwner, 7, 1});
    const auto patches = PatchesIn(PushedTo(kOwner));
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches[0].m_FromPlayerId, kHelper);
    EXPECT_EQ(patches[0].m_HelpType, HelpType::Train);
    EXPECT_EQ(patches[0].m_FromVillageName, "Town600");
    EXPECT_EQ(patches[1].m_FromPlayerId, kOther);
    EXPECT_EQ(patches[1].m_BoatGroup, 1);
    EXPECT_LT(patches[0].m_SerialId, patches[1].m_SerialId);
    EXPECT_GT(m_Social.RelationOf(kOwner, kHelper)->helpMeTime, 0u);
}

// A friend may send any serial; only what the owner's save holds and asks for is taken, and nothing else keeps a
// seat, box group or voyage from the friend who really helps.
TEST_F(Visits, HelpWithAMadeUpSerialIsRefusedAndLeavesTheRequestOpen) {
    Upload(kOwner, kTrain1 | kBoat1 | kVoyage);
    constexpr int32_t kMadeUp = 2147483647;
    From(kOther, C2G_TrainItemToHelp{kOwner, kMadeUp, 1});
    From(kOther, C2G_BoatOrderLoadToHelp{kOwner, kMadeUp, 1});
    EXPECT_THAT(From(kOther, C2G_ExpeditionToHelp{.m_ExpBoatSerialId = kMadeUp, .m_ToHelpPlayerId = kOwner}),
                testing::IsEmpty());
    From(kOther, C2G_TrainItemToHelp{kOwner, kBoatSerial, 1});  // A serial of the town, but of another thing.
    EXPECT_THAT(PushedTo(kOwner), testing::IsEmpty());
    EXPECT_THAT(Visit(kHelper, kOwner).m_HelpPatchList, testing::IsEmpty());

    From(kHelper, C2G_TrainItemToHelp{kOwner, kTrainSerial, 1});
    From(kHelper, C2G_BoatOrderLoadToHelp{kOwner, kBoatSerial, 1});
    From(kHelper, C2G_ExpeditionToHelp{.m_ExpBoatSerialId = kVoyageSerial, .m_ToHelpPlayerId = kOwner});
    const auto patches = PatchesIn(PushedTo(kOwner));
    ASSERT_EQ(patches.size(), 3u);
    EXPECT_EQ(patches[0].m_TrainSerialId, kTrainSerial);
    EXPECT_EQ(patches[1].m_BoatSerialId, kBoatSerial);
    EXPECT_EQ(patches[2].m_ExpBoatSerialId, kVoyageSerial);
}

// The bits alone ask nothing: a save that shows no seat waiting for a helper is not helped, whatever its upload says.
TEST_F(Visits, TheSaveDecidesWhatTheBitsAskFor) {
    const C2G_UploadGameData upload{.m_Lvl = 20, .m_Data = SaveOf(kOwner, 0), .m_Help = kTrain1 | kBoat1 | kVoyage};
    m_Players.KeepUpload(kOwner, upload);
    m_Service.OnUpload(kOwner);
    From(kHelper, C2G_TrainItemToHelp{kOwner, 0, 1});
    From(kHelper, C2G_BoatOrderLoadToHelp{kOwner, 0, 1});
    From(kHelper, C2G_ExpeditionToHelp{.m_ExpBoatSerialId = 0, .m_ToHelpPlayerId = kOwner});
    EXPECT_THAT(PushedTo(kOwner), testing::IsEmpty());
}

// What a save asks is worked out once an upload and kept beside it: a server started again takes the same help without
// the save, and a new upload asks anew.
TEST_F(Visits, WhatTheSaveAsksIsKeptBesideItsUploadTillTheNext) {
    Upload(kOwner, kTrain1 | kVoyage);
    From(kOther, C2G_TrainItemToHelp{kOwner, 2147483647, 1});
    // The save itself is lost where it lies; the head and what it asked stay.
    m_Players.database().Run("UPDATE uploads SET record = ? WHERE id = ?", Bytes{1, 2, 3}, kOwner);
    VisitService restarted{m_Players,
                           m_Social,
                           m_Help,
                           [this] { return m_Now; },
                           [this](uint32_t id, NetMessage message) { m_Pushed[id].push_back(Unpack(message)); },
                           {}};
    const auto send = [&](const auto& record) {
        restarted.Handle(kHelper, [](NetMessage) {}, NetMessage::Of(record, kHelper));
    };
    send(C2G_TrainItemToHelp{kOwner, 2147483647, 1});
    send(C2G_TrainItemToHelp{kOwner, kTrainSerial, 1});
    EXPECT_THAT(HelpersOf(PushedTo(kOwner)), testing::ElementsAre(kHelper));

    Upload(kOwner, kTrain1, kTrainSerial + 1);
    restarted.OnUpload(kOwner);
    send(C2G_ExpeditionToHelp{.m_ExpBoatSerialId = kVoyageSerial, .m_ToHelpPlayerId = kOwner});
    send(C2G_TrainItemToHelp{kOwner, kTrainSerial, 1});
    EXPECT_THAT(PushedTo(kOwner), testing::IsEmpty());
    send(C2G_TrainItemToHelp{kOwner, kTrainSerial + 1, 1});
    EXPECT_THAT(PatchesIn(PushedTo(kOwner)),
                testing::ElementsAre(testing::Field(&wire::HelpPatchUnit::m_TrainSerialId, kTrainSerial + 1)));
}

TEST_F(Visits, OnlookersHearOfALoadButNotTheHelperHimself) {
    Upload(kOwner, kTrain2 | kBoat1);
    Visit(kStranger, kOwner);
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 2});
    for (const uint32_t onlooker : {kStranger, kOther}) {
        const auto told = PushedTo(onlooker);
        ASSERT_EQ(told.size(), 1u) << onlooker;
        const auto notice = told[0].message.Read<G2C_NotifyOtherTrainLoad>();
        EXPECT_EQ(notice.m_NeedHelpPlayerId, kOwner);
        EXPECT_EQ(notice.m_PlayerId, kHelper);
        EXPECT_EQ(notice.m_NeedHelpIsHelp, 1);  // The boat still asks.
    }
    EXPECT_THAT(PushedTo(kHelper), testing::IsEmpty());

    From(kHelper, C2G_BoatOrderLoadToHelp{kOwner, 7, 1});
    EXPECT_EQ(PushedTo(kOther).at(0).message.Read<G2C_NotifyOtherBoatOrderLoad>().m_NeedHelpIsHelp, 0);
}

TEST_F(Visits, TreeHelpIsThreeADayForEachPair) {
    for (int tree = 1; tree <= 4; ++tree) From(kHelper, C2G_HelpTreeGrow{kOwner, static_cast<uint32_t>(tree)});
    From(kOther, C2G_HelpTreeGrow{kOwner, 1});
    From(kStranger, C2G_HelpTreeGrow{kOwner, 1});
    From(kHelper, C2G_HelpTreeGrow{kOwner, 0});
    EXPECT_THAT(HelpersOf(PushedTo(kOwner)), testing::ElementsAre(kHelper, kHelper, kHelper, kOther));

    // Delivered and kept by the owner's town, the day's help still counts.
    for (const wire::HelpPatchUnit& patch : m_Help.OpenHelpFor(kOwner)) {
        From(kOwner, C2G_CollectHelp{patch.m_SerialId, patch.m_FromPlayerId});
    }
    Upload(kOwner, 0);
    From(kHelper, C2G_HelpTreeGrow{kOwner, 5});
    EXPECT_THAT(PushedTo(kOwner), testing::IsEmpty());

    m_Now += kDay;
    From(kHelper, C2G_HelpTreeGrow{kOwner, 5});
    EXPECT_THAT(HelpersOf(PushedTo(kOwner)), testing::ElementsAre(kHelper));
}

TEST_F(Visits, TheFirstHelperOfAVoyageWinsAndItsFriendsHearOfIt) {
    Upload(kOwner, kVoyage);
    const auto started = From(kHelper, C2G_ExpeditionToHelp{.m_ExpBoatSerialId = 3, .m_ToHelpPlayerId = kOwner});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].id, MSG_ID::EXPEDITION_TO_HELP);
    EXPECT_THAT(From(kOther, C2G_ExpeditionToHelp{.m_ExpBoatSerialId = 3, .m_ToHelpPlayerId = kOwner}),
                testing::IsEmpty());
    EXPECT_THAT(HelpersOf(PushedTo(kOwner)), testing::ElementsAre(kHelper));
    const auto told = PushedTo(kOther);
    ASSERT_EQ(told.size(), 1u);
    const auto notice = told[0].message.Read<G2C_NotifyOtherExpeditionBeHelp>();
    EXPECT_EQ(notice.m_ExpBoatSerialId, 3);
    EXPECT_EQ(notice.m_PlayerId, kHelper);
    EXPECT_EQ(notice.m_NeedHelpIsHelp, 0);
}

TEST_F(Visits, HelpIsDeliveredAgainUntilAnUploadFollowsItsAcknowledgement) {
    Upload(kOwner, kTrain2);
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 2});
    const int32_t serial = PatchesIn(PushedTo(kOwner)).at(0).m_SerialId;
    EXPECT_THAT(HelpersOf(Welcome(kOwner)), testing::ElementsAre(kHelper));

    Upload(kOwner, kTrain2);                        // Before the acknowledgement: the help stays.
    From(kOwner, C2G_CollectHelp{serial, kOther});  // Not the helper of that serial.
    Upload(kOwner, kTrain2);
    EXPECT_THAT(HelpersOf(Welcome(kOwner)), testing::ElementsAre(kHelper));

    From(kOwner, C2G_CollectHelp{serial, kHelper});
    EXPECT_THAT(HelpersOf(Welcome(kOwner)), testing::ElementsAre(kHelper));
    Upload(kOwner, 0);
    EXPECT_THAT(Welcome(kOwner), testing::IsEmpty());
    EXPECT_THAT(Visit(kOther, kOwner).m_HelpPatchList, testing::IsEmpty());

    // Its seat stays helped, and the help for the line's next order gets a higher serial.
    Upload(kOwner, kTrain2);
    From(kOther, C2G_TrainItemToHelp{kOwner, 41, 2});
    EXPECT_THAT(PushedTo(kOwner), testing::IsEmpty());
    Upload(kOwner, kTrain2, 43);
    From(kOther, C2G_TrainItemToHelp{kOwner, 43, 2});
    EXPECT_GT(PatchesIn(PushedTo(kOwner)).at(0).m_SerialId, serial);
}

TEST_F(Visits, OnlyAnUnthankedHelpIsThankedAndItsMailWaitsForItsHelper) {
    Upload(kOwner, kTrain2 | kVoyage);
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 2});
    From(kHelper, C2G_ExpeditionToHelp{.m_ExpBoatSerialId = 3, .m_ToHelpPlayerId = kOwner});
    PushedTo(kOther);

    From(kOwner, C2G_ThankItemHelper{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Boat, .m_Group = 1});
    From(kOwner, C2G_ThankItemHelper{.m_ToPlayerId = kOther, .m_HelpWhat = HelpWhat::Train, .m_SceneIdx = 2});
    From(kHelper, C2G_ThankItemHelper{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Train, .m_SceneIdx = 2});
    EXPECT_THAT(PushedTo(kHelper), testing::IsEmpty());
    EXPECT_THAT(PushedTo(kOther), testing::IsEmpty());

    From(kOwner, C2G_ThankItemHelper{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Train, .m_SceneIdx = 2});
    From(kOwner, C2G_ThankItemHelper{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Train, .m_SceneIdx = 2});
    From(kOwner, C2G_ThankItemHelper{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Expedition});
    const auto mails = MailsIn(PushedTo(kHelper));
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].m_FromPlayerId, kOwner);
    EXPECT_EQ(mails[0].m_FromVillageName, "Town500");
    EXPECT_EQ(mails[0].m_MailType, static_cast<int16_t>(HelpType::Train));
    EXPECT_LT(mails[0].m_SerialId, mails[1].m_SerialId);

    // Offline at the time, the helper finds them at the next login, until its save holds them.
    EXPECT_EQ(MailsIn(Welcome(kHelper)).size(), 2u);
    From(kHelper, C2G_CollectThankMail{mails[0].m_SerialId});
    From(kHelper, C2G_CollectThankMail{-5});
    Upload(kHelper, 0);
    const auto left = MailsIn(Welcome(kHelper));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].m_SerialId, mails[1].m_SerialId);
}

TEST_F(Visits, ThanksStillCountAfterTheHelpIsRetired) {
    Upload(kOwner, kTrain2);
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 2});
    const wire::HelpPatchUnit patch = PatchesIn(PushedTo(kOwner)).at(0);
    From(kOwner, C2G_CollectHelp{patch.m_SerialId, kHelper});
    Upload(kOwner, 0);
    From(kOwner, C2G_ThankItemHelper{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Train, .m_SceneIdx = 2});
    From(kOwner, C2G_ThankItemHelper{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Train, .m_SceneIdx = 2});
    EXPECT_EQ(MailsIn(PushedTo(kHelper)).size(), 1u);
}

// A thank mail that the store cannot keep leaves its help unthanked, so that thanks that come again make the mail.
// Before, the help was marked thanked in a transaction of its own and stayed so: its mail, and the hearts in it, were
// lost for good, and every later thanks for that help was refused.
TEST_F(Visits, ThanksWhoseMailTheStoreCannotKeepLeaveTheirHelpToBeThanked) {
    Upload(kOwner, kTrain2);
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 2});
    const C2G_ThankItemHelper thanks{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Train, .m_SceneIdx = 2};
    m_Players.database().Run(
        "CREATE TRIGGER mails_refused BEFORE INSERT ON thank_mails BEGIN SELECT RAISE(FAIL, 'refused'); END");
    EXPECT_THROW(From(kOwner, thanks), std::runtime_error);
    m_Players.database().Run("DROP TRIGGER mails_refused");
    EXPECT_THAT(PushedTo(kHelper), testing::IsEmpty());
    From(kOwner, thanks);
    EXPECT_EQ(MailsIn(PushedTo(kHelper)).size(), 1u);
}

// The help of a player whose account the store has let go since stays with the owner, who may thank it: the help is
// thanked, and no mail is kept for an account that is not there, which nothing would ever remove.
TEST_F(Visits, ThanksToAHelperWhoseAccountWasLetGoLeaveNothingForIt) {
    Upload(kOwner, kTrain2);
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 2});
    m_Players.LetGo(kHelper);
    m_Social.Forget(kHelper);
    m_Help.Forget(kHelper);
    const C2G_ThankItemHelper thanks{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Train, .m_SceneIdx = 2};
    From(kOwner, thanks);
    const auto rowsFor = [&](const char* table) {
        Statement count = m_Players.database().Prepare(
            fmt::format("SELECT COUNT(*) FROM {} WHERE receiver = ?", table).c_str(), kHelper);
        count.Step();
        return count.Number(0);
    };
    EXPECT_EQ(rowsFor("thank_mails"), 0);
    EXPECT_EQ(rowsFor("serials"), 0);
    EXPECT_FALSE(m_Help.Thank(kOwner, kHelper, HelpType::Train, 2)) << "thanked";
}

// Help and thanks that come while the store empties its log of writes beside a reader wait for the emptying, and are
// kept. Before, the serial of a help or of a thank mail, and the help that thanks are for, were still being read when
// their writes came, and SQLite refuses such a write at once while another connection holds the writers' lock: the
// message failed with "database is locked", and its connection was closed.
TEST_F(Visits, HelpAndThanksThatComeWhileTheStoreEmptiesItsLogWaitAndAreKept) {
    Upload(kOwner, kTrain2 | kVoyage);
    From(kHelper, C2G_TrainItemToHelp{kOwner, 41, 2});
    From(kHelper, C2G_ExpeditionToHelp{.m_ExpBoatSerialId = 3, .m_ToHelpPlayerId = kOwner});
    // Each kind of serial has been drawn once already, so each is read before it is written.
    From(kOwner, C2G_ThankItemHelper{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Expedition});
    PushedTo(kOwner);
    PushedTo(kHelper);

    ReaderBeside reader(m_Folder / "server.db");
    ASSERT_TRUE(reader.WaitForTheEmptying());
    auto began = std::chrono::steady_clock::now();
    From(kHelper, C2G_HelpTreeGrow{kOwner, 1});
    const double helpWaited = MsSince(began);
    EXPECT_THAT(HelpersOf(PushedTo(kOwner)), testing::ElementsAre(kHelper));
    ASSERT_TRUE(reader.WaitForTheEmptying());
    began = std::chrono::steady_clock::now();
    From(kOwner, C2G_ThankItemHelper{.m_ToPlayerId = kHelper, .m_HelpWhat = HelpWhat::Train, .m_SceneIdx = 2});
    fmt::print("while the log was emptied, a tree help took {:.0f} ms and thanks {:.0f} ms\n", helpWaited,
               MsSince(began));
    EXPECT_EQ(MailsIn(PushedTo(kHelper)).size(), 1u);
    EXPECT_EQ(MailsIn(Welcome(kHelper)).size(), 2u);
    EXPECT_EQ(m_Help.OpenHelpFor(kOwner).size(), 3u);
}

TEST_F(Visits, OtherMessagesAreLeftToTheFriendsRules) {
    std::vector<Sent> replies;
    EXPECT_FALSE(m_Service.Handle(
        kOwner, [&](NetMessage message) { replies.push_back(Unpack(message)); },
        NetMessage::Of(C2G_LikePlayer{kHelper}, kOwner)));
}

}  // namespace
}  // namespace tamwick
