#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/socket.h>

#include <atomic>
#include <random>
#include <thread>

#include "net/test_socket.h"
#include "protocol/records/directory.h"
#include "protocol/records/player_data.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "save/save_codec.h"
#include "server/server_process.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

constexpr uint32_t kOwner = 500, kFriend = 600, kPlayer = 700, kStranger = 800;
constexpr int32_t kTrainSerial = 4;  // Of the owner's first train, which asks friends for a seat.
constexpr auto kFloodTime = 5s;

// The other player's median round trip, in the server's running time, while the flood lasts and once it has gone.
// Built with the address sanitizer, every message costs the server some times what it costs in the game as shipped, and
// the leftovers of a gone flooder take their turns beside the player's for as much longer.
constexpr double kSlower = kAddressSanitizer ? 3 : 1;
constexpr double kDuringMs = 5 * kSlower, kAfterMs = 2 * kSlower;

// A grown town's upload of nearly the largest frame: its save, of random numbers that no compression shrinks, asks
// friends for a seat on its first train.
C2G_UploadGameData LargeUpload() {
    PlayerDataFromLocal save{.playerId = kOwner, .villageName = "Brook"};
    save.trainList = {{.m_OrderId = 1, .m_SerialId = kTrainSerial, .m_SeatList = {{.m_IsSendHelp = true}}}};
    std::mt19937 draw(51);
    save.sendGiftPlayerList.resize((FrameReader::kMaxFrameSize - (128 << 10)) / sizeof(uint32_t));
    for (uint32_t& each : save.sendGiftPlayerList) each = draw();
    return {
        .m_Lvl = 30, .m_Name = "Brook", .m_Data = LzmaBlob::Compress(SaveCodec::Write(save, {}).value()), .m_Help = 1};
}

C2G_UploadGameData SmallUpload(uint32_t id) {
    return {.m_Lvl = 10, .m_Data = LzmaBlob::Compress(SaveCodec::Write({.playerId = id}, {}).value())};
}

// What one hostile connection sends over and over: small messages that the server refuses.
struct Flood {
    const char* name;
    uint32_t sender;
    std::function<Bytes(std::mt19937&)> message;
    friend void PrintTo(const Flood& flood, std::ostream* out) { *out << flood.name; }
};

// Serials that the owner's save never asks for, on every line, box group and voyage.
int32_t MadeUp(std::mt19937& draw) { return static_cast<int32_t>(1000 + draw() % 2'000'000'000); }

const Flood kFloods[] = {
    {"FriendsHelpWithMadeUpSerials", kFriend,
     [](std::mt19937& draw) {
         const auto slot = static_cast<uint8_t>(1 + draw() % 3);
         switch (draw() % 3) {
             case 0: return NetMessage::Of(C2G_TrainItemToHelp{kOwner, MadeUp(draw), slot}).PackMessage();
             case 1: return NetMessage::Of(C2G_BoatOrderLoadToHelp{kOwner, MadeUp(draw), slot}).PackMessage();
             default: return NetMessage::Of(C2G_ExpeditionToHelp{MadeUp(draw), kOwner}).PackMessage();
         }
     }},
    {"StrangersGiftsThatAreRefused", kStranger,
     [](std::mt19937&) { return NetMessage::Of(C2G_SendGiftTo{kOwner}).PackMessage(); }},
};

class SmallMessages : public testing::TestWithParam<Flood> {};

// A refused help or gift costs the server what the message asks of it, never a read of the owner's whole town, so a
// player beside the flood is answered at once and nothing of it is left queued once it stops.
TEST_P(SmallMessages, AgainstALargeTownKeepNoOtherPlayerWaiting) {
    // On a server that takes it.
    const ServerProcess server(
        std::vector<std::string>{"--largest-upload", std::to_string(FrameReader::kMaxFrameSize >> 10)});
    TestSocket owner = LoggedIn(server.Port(), kOwner);
    TestSocket helper = LoggedIn(server.Port(), kFriend);
    TestSocket stranger = LoggedIn(server.Port(), kStranger);
    TestSocket player = LoggedIn(server.Port(), kPlayer);
    const C2G_UploadGameData town = LargeUpload();
    ASSERT_GT(town.m_Data.size(), 3'900'000u);
    owner.Send(town);
    for (auto [client, id] : {std::pair{&helper, kFriend}, {&stranger, kStranger}, {&player, kPlayer}}) {
        client->Send(SmallUpload(id));
    }
    owner.Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = kFriend});
    ReceiveOf(helper, MSG_ID::FRIEND_UNIT);
    helper.Send(C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = kOwner});
    ReceiveOf(owner, MSG_ID::FRIEND_UNIT);

    // A round trip in the time on the wall, and in the time that the server ran meanwhile.
    struct RoundTrip {
        double wallMs, serverMs;
    };
    int seq = 0;
    const auto roundTrip = [&] {
        const double ran = server.RunMs();
        const auto sent = std::chrono::steady_clock::now();
        player.Send(C2S_RTT{++seq});
        const NetMessage answer = ReceiveOf(player, MSG_ID::RTT);
        EXPECT_EQ(answer.Read<S2C_RTT>().m_Seq, seq);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
        return RoundTrip{wall, server.RunMs() - ran};
    };
    for (int warm = 0; warm < 50; ++warm) roundTrip();

    const Flood& flood = GetParam();
    std::optional<TestSocket> sender(flood.sender == kFriend ? std::move(helper) : std::move(stranger));
    std::mt19937 draw(7);
    Bytes messages;
    for (int i = 0; i < 4096; ++i) {
        const Bytes one = flood.message(draw);
        messages.insert(messages.end(), one.begin(), one.end());
    }
    std::atomic<bool> flooding = true;
    uint64_t sentBytes = 0;
    std::thread send([&] {
        const int descriptor = sender->Descriptor();
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
        const auto deadline = std::chrono::steady_clock::now() + kFloodTime;
        char unread[65536];
        while (std::chrono::steady_clock::now() < deadline) {
            const size_t at = sentBytes % messages.size();
            const ssize_t written = ::send(descriptor, messages.data() + at, messages.size() - at, MSG_NOSIGNAL);
            if (written > 0) sentBytes += written;
            if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
            // A refused gift is answered; the sender reads the answers, so that no limit on the unread cuts it.
            while (recv(descriptor, unread, sizeof unread, 0) > 0) continue;
            std::this_thread::sleep_for(1ms);
        }
        sender.reset();  // The hostile player goes, leaving behind what the server has not yet dealt with.
        flooding = false;
    });

    std::vector<double> during, duringRan;
    while (flooding) {
        const RoundTrip trip = roundTrip();
        during.push_back(trip.wallMs);
        duringRan.push_back(trip.serverMs);
        std::this_thread::sleep_for(5ms);
    }
    send.join();
    // What is measured after the flood: the round trips of the second second after it.
    std::vector<double> after, afterRan;
    const auto ended = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < ended + 2s) {
        const RoundTrip trip = roundTrip();
        if (std::chrono::steady_clock::now() > ended + 1s) {
            after.push_back(trip.wallMs);
            afterRan.push_back(trip.serverMs);
        }
        std::this_thread::sleep_for(5ms);
    }

    fmt::print(
        "{}: {} messages sent in {} s at a town of {:.2f} MiB; the other player's round trip, median: {:.2f} ms "
        "({:.2f} ms of the server's running time) during the flood, {:.2f} ms ({:.2f}) in the second second after it\n",
        flood.name, sentBytes / (messages.size() / 4096), kFloodTime.count(), town.m_Data.size() / kMiB, Median(during),
        Median(duringRan), Median(after), Median(afterRan));
    RecordProperty("median_ms", fmt::format("{:.2f}", Median(during)));
    RecordProperty("median_server_ms", fmt::format("{:.2f}", Median(duringRan)));
    RecordProperty("median_after_ms", fmt::format("{:.2f}", Median(after)));
    RecordProperty("median_after_server_ms", fmt::format("{:.2f}", Median(afterRan)));
    // The server's running time holds when the machine is shared; on a machine to itself the wall's is the same.
    EXPECT_LT(Median(duringRan), kDuringMs);
    ASSERT_FALSE(afterRan.empty());
    EXPECT_LT(Median(afterRan), kAfterMs);

    // The refusals are as they were: only what the owner's save asks for gets in, and it still does.
    TestSocket back = LoggedIn(server.Port(), kFriend);
    back.Send(C2G_TrainItemToHelp{.m_ToPlayerId = kOwner, .m_TrainSerialId = kTrainSerial, .m_SceneIdx = 1});
    const auto help = ReceiveOf(owner, MSG_ID::NOTIFY_HELP_PATCH).Read<G2C_NotifyHelpPatch>().m_HelpPatchList;
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].m_FromPlayerId, kFriend);
    EXPECT_EQ(help[0].m_TrainSerialId, kTrainSerial);
}

INSTANTIATE_TEST_SUITE_P(, SmallMessages, testing::ValuesIn(kFloods),
                         [](const testing::TestParamInfo<Flood>& info) { return info.param.name; });

}  // namespace
}  // namespace tamwick
