#include "fuzz/fuzz.h"
#include "protocol/fields.h"
#include "save/lzma_blob.h"
#include "save/sample_save.h"
#include "server/game_service.h"

namespace tamwick::Fuzz {
namespace {

using namespace wire;

constexpr uint32_t kPlayer = 7;
constexpr uint32_t kVictim = 8;

std::vector<NetMessage> AVisitToTheServer() {
    const NetMessage login = NetMessage::Of(C2G_LoginGame{.mGuestPwd = "open"}, kPlayer);
    return {
        NetMessage::Of(C2RD_GetDirServerInfo{}),
        NetMessage::Of(C2Dir_GetGameServerInfo{}),
        NetMessage::Of(C2S_RTT{}),
        login,
        NetMessage::Of(C2G_Heartbeat{}, kPlayer),
        NetMessage::Of(C2G_UploadGameData{.m_Name = "Town", .m_Data = {1, 2, 3}}, kVictim),
        login,
    };
}

std::vector<Bytes> BodiesIn(ByteView stream, size_t pieceSize) {
    FrameReader reader;
    std::vector<Bytes> bodies;
    for (size_t at = 0; at < stream.size(); at += pieceSize) {
        reader.Append(stream.subspan(at, std::min(pieceSize, stream.size() - at)));
        while (const auto message = reader.UnPackMessage()) {
            Require(message->GetPacketHead().has_value() == (message->pBackDataSize() >= PacketHead::GetSize()));
            bodies.push_back(message->pBackData());
        }
    }
    return bodies;
}

// The first byte is the size of the pieces in which the stream arrives, and must make no difference.
void CutFrames(ByteView stream) {
    const size_t pieceSize = TakeByte(stream) + 1;
    Require(BodiesIn(stream, pieceSize) == BodiesIn(stream, stream.size()));
}

std::vector<Bytes> Streams() {
    Bytes stream = {0};
    for (NetMessage& message : AVisitToTheServer()) std::ranges::copy(message.PackMessage(), back_inserter(stream));
    return {stream};
}

// What a friend does on a visit: every message of friends, gifts and help, about the victim.
std::vector<NetMessage> AFriendlyVisit() {
    const auto of = [](const auto& record) { return NetMessage::Of(record, kPlayer); };
    return {
        of(C2G_MailTo{.m_MailType = MailType::RefreshFriends}),
        of(C2G_RefreshStrangerList{}),
        of(C2G_VisitOther{kVictim}),
        of(C2G_LikePlayer{kVictim}),
        of(C2G_SendGiftTo{kVictim}),
        of(C2G_CollectGift{1, kVictim}),
        of(C2G_TrainItemToHelp{kVictim, 2, 1}),
        of(C2G_BoatOrderLoadToHelp{kVictim, 7, 2}),
        of(C2G_HelpTreeGrow{kVictim, 70004}),
        of(C2G_GetHelpTreeGrow{70004}),
        of(C2G_ExpeditionToHelp{2, kVictim}),
        of(C2G_ThankItemHelper{.m_ToPlayerId = kVictim, .m_HelpWhat = HelpWhat::Boat, .m_Group = 2}),
        of(C2G_CollectHelp{1, kVictim}),
        of(C2G_CollectThankMail{1}),
        of(C2G_OpenLuckyChest{}),
        of(C2G_GetBoatPointTopList{1}),
        of(C2G_MailTo{.m_MailType = MailType::Remove, .m_ToPlayerId = kVictim}),
        of(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = kSystemFriendId, .m_InviteCode = "AB12CD3"}),
    };
}

// One server for the whole run. The fuzzer's player is the friend of a victim whose password it cannot learn, who
// stays online, and whose town asks for every kind of help.
struct Server {
    Server() {
        const std::string password = ToHex(RandomBytes(kPasswordWidth / 2));
        store.Add(kVictim, password);
        const auto send = [this](GameService::Client& client, const auto& record) {
            service.Handle(client, NetMessage::Of(record, client.playerId));
        };
        // A town with no upload yet is first asked for one, and its game logs in again, as both do here.
        for (int i = 0; i < 2 && !victim.playerId; ++i)
            service.Handle(victim, NetMessage::Of(C2G_LoginGame{.mGuestPwd = password}, kVictim));
        Require(victim.playerId == kVictim);
        send(victim, town);
        GameService::Client player{.send = [](const NetMessage&) {}};
        for (int i = 0; i < 2 && !player.playerId; ++i)
            service.Handle(player, NetMessage::Of(C2G_LoginGame{.mGuestPwd = "open"}, kPlayer));
        send(player, C2G_UploadGameData{.m_Lvl = 30, .m_Name = "Fuzz"});
        send(player, C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = kVictim});
        send(victim, C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = kPlayer});
        service.Leave(player);
    }

    static C2G_UploadGameData VictimsTown() {
        PlayerDataFromLocal save = FullSave();
        save.playerId = kVictim;
        const Bytes blob = LzmaBlob::Compress(SaveCodec::Write(save, SampleLookups()).value());
        return {.m_Lvl = 40, .m_HeadIcon = 2, .m_Name = "Victim", .m_Data = blob, .m_Help = 0x7F};
    }

    // Without a cap on accounts, which would soon leave the fuzzer nothing to log in to.
    ServerOptions options{.dataDir = TempFolder(),
                          .seed = 1,
                          .limits = {.accountsPerAddressPerHour = std::numeric_limits<int>::max(),
                                     .accountsInAllPerHour = std::numeric_limits<int>::max()}};
    GameService service{options};
    PlayerStore store{options.dataDir};
    GameService::Client victim{.send = [](const NetMessage& push) { Require(push.GetPacketHead().has_value()); }};
    const C2G_UploadGameData town = VictimsTown();
};

// The input is one connection's messages, unscrambled, each behind a 16-bit length.
void Serve(ByteView input) {
    static Server server;
    GameService::Client client{.send = [](const NetMessage& answer) { Require(answer.GetPacketHead().has_value()); }};
    try {
        for (Reader messages(input); messages.BytesLeft() > 0;) {
            Bytes body;
            messages(List<uint16_t>(body));
            server.service.Handle(client, NetMessage(body));
            Require(client.playerId != kVictim);
        }
    } catch (const DecodeError&) {
        // The connection would be closed.
    }
    server.service.Leave(client);
    const std::optional<C2G_UploadGameData> town = server.store.LastUpload(kVictim);
    Require(town && GetBytes(*town) == GetBytes(server.town));
}

std::vector<Bytes> Connections() {
    std::vector<Bytes> seeds = {{}};
    std::vector<NetMessage> messages = AVisitToTheServer();
    std::ranges::move(AFriendlyVisit(), back_inserter(messages));
    for (const NetMessage& message : messages) {
        Bytes body = message.pBackData();
        AppendBytes(seeds.emplace_back(Bytes(seeds.back())), List<uint16_t>(body));
    }
    return seeds;
}

const Target kFrames("frames", CutFrames, Streams);
const Target kServer("server", Serve, Connections);

}  // namespace
}  // namespace tamwick::Fuzz
