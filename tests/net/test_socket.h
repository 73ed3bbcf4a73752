#pragma once

#include <optional>

#include "protocol/net_message.h"

namespace tamwick {

// A plain loopback socket, for playing the other side of a connection by hand.
class TestSocket {
public:
    static TestSocket ConnectTo(uint16_t port);
    // On a free port. Connections succeed whether or not they are accepted.
    static TestSocket Listen();

    TestSocket(TestSocket&& other) noexcept;
    ~TestSocket();

    uint16_t Port() const;
    // These wait a few seconds at most. Receiving gives none once the peer has closed.
    TestSocket Accept() const;
    std::optional<wire::NetMessage> Receive();

    void SendRaw(ByteView bytes) const;
    template <class Record>
    void Send(const Record& record, uint32_t playerId = 0, wire::MSG_CODE result = wire::MSG_CODE::SUCCESS) const {
        SendRaw(wire::NetMessage::Of(record, playerId, result).PackMessage());
    }
    int Descriptor() const { return m_Descriptor; }

private:
    explicit TestSocket(int descriptor);
    std::string ReceiveText() const;

    int m_Descriptor;
    wire::FrameReader m_Frames;
};

}  // namespace tamwick
