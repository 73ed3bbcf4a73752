#include "server/answer_room.h"

#include <gmock/gmock.h>

#include <vector>

#include "protocol/records/session.h"
#include "server/visited_towns.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

// Connections on loopback whose peers read nothing, each holding a visit's answer of one of a few towns, and the room
// that counts what they hold. The kernel takes next to nothing of them, so the answers stay held.
class AnswerRooms : public testing::Test {
protected:
    static constexpr size_t kTown = 1 << 20;

    // A town whose answers hold its save, as the server makes it once an upload.
    static std::shared_ptr<const VisitedTown> Town(uint8_t fill) {
        return VisitedTown::Of(wire::C2G_UploadGameData{.m_Lvl = 30, .m_Data = Bytes(kTown, fill)});
    }

    // A connection from `from` that asked for `town` and reads none of it.
    AnswerRoom::Id Visitor(const VisitedTown& town, const char* from) {
        tcp::socket client(m_Io);
        client.connect(m_Acceptor.local_endpoint());
        client.set_option(asio::socket_base::receive_buffer_size(4096));
        tcp::socket served = m_Acceptor.accept();
        served.set_option(asio::socket_base::send_buffer_size(4096));
        auto socket = std::make_shared<wire::FrameSocket>(std::move(served));
        socket->Start(
            {.received = [](wire::NetMessage) {}, .badLength = [](int32_t) {}, .ended = [](std::error_code) {}});
        socket->Send(town.Answer(1, 2, false, 0, {}));
        const AnswerRoom::Id id = m_Sockets.size();
        m_Clients.push_back(std::move(client));
        m_Sockets.push_back(socket);
        m_Room.Add(id, socket, asio::ip::make_address(from));
        m_Io.restart();
        m_Io.run_for(5ms);
        return id;
    }

    // A closed connection's block being written counts until its write returns, a turn of the io_context later.
    bool RoomOnceClosedWritesReturn(uint64_t room) {
        m_Io.restart();
        m_Io.run_for(10ms);
        return m_Room.MakeRoom(room);
    }

    asio::io_context m_Io;
    tcp::acceptor m_Acceptor{m_Io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)};
    std::vector<tcp::socket> m_Clients;
    std::vector<std::shared_ptr<wire::FrameSocket>> m_Sockets;
    std::vector<AnswerRoom::Id> m_Cut;
    // Room for two towns and a little, and a connection's share for two.
    AnswerRoom m_Room{2 * kTown + kTown / 2,
                      2 * kTown + kTown / 2,
                      {.held = [] { return uint64_t{0}; }, .waitingFrom = [](const asio::ip::address&) { return 0ul; }},
                      [this](AnswerRoom::Id id, std::string_view) {
                          m_Cut.push_back(id);
                          m_Sockets[id]->Close();
                          m_Room.Remove(id);
                      }};
};

// Eight readers of one town hold its save once, which leaves room for another town's answer.
TEST_F(AnswerRooms, ASaveThatManyAnswersHoldCountsOnce) {
    const auto popular = Town(0xAA);
    for (int i = 0; i < 8; ++i) Visitor(*popular, "127.0.0.2");
    EXPECT_TRUE(m_Room.MakeRoom(kTown));
    EXPECT_THAT(m_Cut, testing::IsEmpty());
}

// Eight readers of towns of their own hold eight saves, and all but two of them go.
TEST_F(AnswerRooms, ReadersOfManyTownsHoldEachTownForItself) {
    std::vector<std::shared_ptr<const VisitedTown>> towns;
    for (int i = 0; i < 8; ++i) Visitor(*towns.emplace_back(Town(uint8_t(i))), "127.0.0.2");
    m_Room.MakeRoom(0);
    EXPECT_EQ(m_Cut.size(), 6u);
    EXPECT_TRUE(RoomOnceClosedWritesReturn(0));
}

// Of those as still, the connection whose close frees most goes first: a reader of a town of its own, not one of the
// readers of a town that others read too, whose close frees next to nothing, though their address holds most if each
// counted the save as its own. (The one of its own came first, so that it is the stillest in any case.)
TEST_F(AnswerRooms, ToMakeRoomWhatAClosesFreesGoesFirst) {
    const auto own = Town(0xBB), shared = Town(0xAA);
    const AnswerRoom::Id alone = Visitor(*own, "127.0.0.3");
    for (int i = 0; i < 3; ++i) Visitor(*shared, "127.0.0.2");
    m_Room.MakeRoom(kTown);
    EXPECT_THAT(m_Cut, testing::ElementsAre(alone));
    EXPECT_TRUE(RoomOnceClosedWritesReturn(kTown));
}

// An address whose readers visit its towns in pairs, so that no close of one of them frees anything alone, still holds
// those towns: it makes the room from its own, and the reader of a town of its own at another address stays. (That one
// came last, so that it is the least still in any case.)
TEST_F(AnswerRooms, AnAddressWhoseReadersShareTownsInPairsMakesRoomFromItsOwn) {
    const auto first = Town(0xA1), second = Town(0xA2), own = Town(0xBB);
    for (const auto& town : {first, first, second, second}) Visitor(*town, "127.0.0.2");
    const AnswerRoom::Id alone = Visitor(*own, "127.0.0.3");
    m_Room.MakeRoom(0);
    EXPECT_THAT(m_Cut, testing::Not(testing::Contains(alone)));
    EXPECT_EQ(m_Cut.size(), 2u);
    EXPECT_TRUE(RoomOnceClosedWritesReturn(0));
}

}  // namespace
}  // namespace tamwick
