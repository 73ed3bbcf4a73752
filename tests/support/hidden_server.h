#pragma once

#include <vector>

#include "net/game_session.h"
#include "net/message_gate.h"
#include "net/receive_dispatcher.h"
#include "protocol/net_message.h"

namespace tamwick {

// Plays the server of what the game server does not carry (the guild, the event game) in a test: while it lives the
// game connection lets those messages through, keeps the requests the game sends of them, and hands the game the
// answers the test gives as if they had come over the connection.
//     HiddenServer server;
//     Tap(...);                                            // the game asks
//     ASSERT_EQ(server.SentOf<wire::C2G_CooTaskList>().size(), 1);
//     server.Answer(wire::G2C_CooTaskList{...});           // and is answered
class HiddenServer {
public:
    HiddenServer() {
        MessageGate::Open([this](const wire::NetMessage& message) { m_Sent.push_back(message); });
    }
    ~HiddenServer() { MessageGate::Open({}); }
    HiddenServer(const HiddenServer&) = delete;
    HiddenServer& operator=(const HiddenServer&) = delete;

    // Every request above the shipped ids, in the order sent.
    const std::vector<wire::NetMessage>& Sent() const { return m_Sent; }
    void ClearSent() { m_Sent.clear(); }

    // The requests of one kind, decoded.
    template <class Record>
    std::vector<Record> SentOf() const {
        std::vector<Record> found;
        for (const wire::NetMessage& message : m_Sent) {
            const auto head = message.GetPacketHead();
            if (head && head->mMsgId == Record::ID) found.push_back(message.Read<Record>());
        }
        return found;
    }

    // Delivers as the game server would: held back like any other until the town stands.
    template <class Record>
    static void Answer(const Record& record, wire::MSG_CODE result = wire::MSG_CODE::SUCCESS, uint32_t playerId = 0) {
        const wire::NetMessage message = wire::NetMessage::Of(record, playerId, result);
        ReceiveDispatcher::instance().OnRecv(GameSession::instance().pGSConn(), message, *message.GetPacketHead());
    }

private:
    std::vector<wire::NetMessage> m_Sent;
};

}  // namespace tamwick
