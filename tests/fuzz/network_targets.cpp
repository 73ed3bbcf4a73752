#include "fuzz/fuzz.h"
#include "protocol/fields.h"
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

// One server for the whole run, with a player whose password the fuzzer cannot learn.
struct Server {
    Server() { store.Add(kVictim, ToHex(RandomBytes(kPasswordWidth / 2))); }

    // Without a cap on accounts, which would soon leave the fuzzer nothing to log in to.
    ServerOptions options{
        .dataDir = TempFolder(), .seed = 1, .limits = {.accountsPerAddressPerHour = std::numeric_limits<int>::max()}};
    GameService service{options};
    PlayerStore store{options.dataDir};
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
    Require(!server.store.LastUpload(kVictim));
}

std::vector<Bytes> Connections() {
    std::vector<Bytes> seeds = {{}};
    for (const NetMessage& message : AVisitToTheServer()) {
        Bytes body = message.pBackData();
        AppendBytes(seeds.emplace_back(Bytes(seeds.back())), List<uint16_t>(body));
    }
    return seeds;
}

const Target kFrames("frames", CutFrames, Streams);
const Target kServer("server", Serve, Connections);

}  // namespace
}  // namespace tamwick::Fuzz
