#include "protocol/frame_socket.h"

namespace tamwick::wire {

auto FrameSocket::Completion(void (FrameSocket::*step)(size_t)) {
    return [self = shared_from_this(), step](std::error_code error, size_t size) {
        if (!self->m_Socket.is_open()) return;
        if (!error) return (*self.*step)(size);
        self->Close();
        self->m_Handlers.ended(error);
    };
}

void FrameSocket::Start(Handlers handlers) {
    m_Handlers = std::move(handlers);
    std::error_code ignored;
    m_Socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    Read();
}

void FrameSocket::Close() {
    std::error_code ignored;
    m_Socket.shutdown(asio::socket_base::shutdown_both, ignored);
    m_Socket.close(ignored);
}

void FrameSocket::Read() { m_Socket.async_read_some(asio::buffer(m_ReceiveBuffer), Completion(&FrameSocket::OnRead)); }

void FrameSocket::OnRead(size_t size) {
    const bool wasBad = m_Frames.BadLength().has_value();
    m_BytesReceived += size;
    m_Frames.Append(ByteView(m_ReceiveBuffer).first(size));
    while (auto message = m_Frames.UnPackMessage()) {
        m_Handlers.received(std::move(*message));
        if (!m_Socket.is_open()) return;
    }
    if (m_Frames.BadLength() && !wasBad) m_Handlers.badLength(*m_Frames.BadLength());
    if (!m_Socket.is_open()) return;
    m_Handlers.caughtUp();
    Read();
}

void FrameSocket::Send(NetMessage message, uint32_t sendId) {
    m_BytesQueued += message.pTotalMessageSize();
    m_SendBlocks.push_back({sendId, message.PackMessage()});
    if (m_SendBlocks.size() == 1) Write();
}

void FrameSocket::Write() {
    const SendBlock& block = m_SendBlocks.front();
    m_Socket.async_write_some(asio::buffer(block.data) + block.written, Completion(&FrameSocket::OnWritten));
}

void FrameSocket::OnWritten(size_t size) {
    SendBlock& block = m_SendBlocks.front();
    const uint32_t sendId = block.id;
    m_BytesWritten += size;
    block.written += size;
    if (block.written == block.data.size()) m_SendBlocks.pop_front();
    if (!m_SendBlocks.empty()) Write();
    m_Handlers.sent(sendId, size);
}

}  // namespace tamwick::wire
