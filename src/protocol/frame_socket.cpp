#include "protocol/frame_socket.h"

#include <sys/ioctl.h>

#include <algorithm>

#include <asio/post.hpp>

namespace tamwick::wire {

auto FrameSocket::Completion(void (FrameSocket::*step)(size_t)) {
    return [self = shared_from_this(), step](std::error_code error, size_t size) {
        if (!self->m_Socket.is_open()) return self->DropBlocks(0);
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
    m_NextPiece.cancel();
    m_Socket.shutdown(asio::socket_base::shutdown_both, ignored);
    m_Socket.close(ignored);
    DropBlocks(1);
    m_Frames = {};
}

void FrameSocket::DropBlocks(size_t keep) {
    while (m_SendBlocks.size() > keep) {
        m_BytesHeld -= HeldBy(m_SendBlocks.back());
        m_SendBlocks.pop_back();
    }
    // Memory that a flood once took goes back, not only the blocks in it.
    if (m_SendBlocks.empty()) m_SendBlocks = {};
}

void FrameSocket::Read() { m_Socket.async_read_some(asio::buffer(m_ReceiveBuffer), Completion(&FrameSocket::OnRead)); }

void FrameSocket::OnRead(size_t size) {
    m_BytesReceived += size;
    if (size > 0) m_LastReceived = std::chrono::steady_clock::now();
    m_Frames.Append(ByteView(m_ReceiveBuffer).first(size));
    if (size == m_ReceiveBuffer.size() && size < kLargestRead) {
        m_ReceiveBuffer = Bytes(2 * size);
    } else if (size <= kFirstRead / 2 && m_ReceiveBuffer.size() > kFirstRead) {
        m_ReceiveBuffer = Bytes(kFirstRead);
    }
    HandleTurn();
}

void FrameSocket::HandleTurn() {
    if (m_Dropping) {
        m_Frames = {};
        return Read();
    }
    const auto began = std::chrono::steady_clock::now();
    for (int handled = 0; handled < kMessagesATurn; ++handled) {
        if (handled > 0 && m_TurnTime.count() > 0 && std::chrono::steady_clock::now() - began >= m_TurnTime) break;
        if (!m_Frames.HasMessage()) {
            if (m_Frames.BadLength() && !std::exchange(m_ToldBadLength, true)) {
                m_Handlers.badLength(*m_Frames.BadLength());
            }
            if (!m_Socket.is_open()) return;
            m_Handlers.caughtUp();
            if (!m_Socket.is_open()) return;
            return Read();
        }
        if (!m_Handlers.mayTakeNext()) {
            m_Paused = true;
            return;
        }
        if (!m_Socket.is_open()) return;
        ++m_MessagesReceived;
        m_Handlers.received(std::move(*m_Frames.UnPackMessage()));
        if (!m_Socket.is_open()) return;
    }
    TakeTurnLater();
}

void FrameSocket::Resume() {
    if (std::exchange(m_Paused, false) && m_Socket.is_open()) TakeTurnLater();
}

void FrameSocket::FinishSending() {
    if (!m_Socket.is_open() || std::exchange(m_Dropping, true)) return;
    std::error_code ignored;
    if (m_SendBlocks.empty()) m_Socket.shutdown(asio::socket_base::shutdown_send, ignored);
    // Unless it was paused, a read or a turn is on its way, and reads on.
    if (std::exchange(m_Paused, false)) HandleTurn();
}

// The rest waits behind what the other sockets have to do, so that no peer can keep them waiting.
// A socket closed meanwhile is not kept alive, nor its buffers, by the turn it no longer needs.
void FrameSocket::TakeTurnLater() {
    std::function<void()> next = [weak = weak_from_this()] {
        if (const auto self = weak.lock(); self && self->m_Socket.is_open()) self->HandleTurn();
    };
    if (!m_Handlers.later) return asio::post(m_Socket.get_executor(), std::move(next));
    m_Handlers.later(std::move(next));
}

void FrameSocket::Send(NetMessage message, uint32_t sendId) {
    m_BytesQueued += message.pTotalMessageSize();
    if (!m_Socket.is_open() || m_Dropping) return;
    if (message.pTotalMessageSize() > kPackedBlockSize) {
        // Written from where it lies: a copy of a big answer would cost the thread as much as its writes.
        NetMessage::Frame frame = std::move(message).TakeFrame();
        m_SendBlocks.push_back({.id = sendId,
                                .data = std::move(frame.body),
                                .length = frame.length,
                                .lengthSize = frame.length.size(),
                                .shared = std::move(frame.shared),
                                .sharedAt = frame.sharedAt});
        return Queued();
    }
    Bytes frame = message.PackMessage();
    if (m_SendBlocks.size() > 1) {
        SendBlock& last = m_SendBlocks.back();
        const size_t needed = last.data.size() + frame.size();
        if (last.id == sendId && last.lengthSize == 0 && needed <= kPackedBlockSize) {
            m_BytesHeld -= HeldBy(last);
            if (last.data.capacity() < needed) {
                last.data.reserve(std::min(std::max(needed, 2 * last.data.capacity()), kPackedBlockSize));
            }
            last.data.insert(last.data.end(), frame.begin(), frame.end());
            m_BytesHeld += HeldBy(last);
            return;
        }
    }
    m_SendBlocks.push_back({.id = sendId, .data = std::move(frame)});
    Queued();
}

void FrameSocket::Queued() {
    m_BytesHeld += HeldBy(m_SendBlocks.back());
    if (m_SendBlocks.size() > 1) return;
    m_LastWritten = std::chrono::steady_clock::now();
    NoteKernelQueue();
    Write();
}

// A piece at a time, each in a turn of its own. The next piece, of the same block or the next, is written once the
// io_context has done whatever else it had to do by then and has looked again for sockets with something to read.
void FrameSocket::Write() {
    const SendBlock& block = m_SendBlocks.front();
    const size_t from = block.written, to = std::min(block.Size(), from + kWrittenATurn);
    // The block's bytes in the order they go out, and of each, what lies between `from` and `to`.
    const ByteView data(block.data);
    const std::array parts{
        ByteView(block.length).first(block.lengthSize),
        data.first(block.sharedAt),
        block.shared ? ByteView(*block.shared) : ByteView(),
        data.subspan(block.sharedAt),
    };
    std::array<asio::const_buffer, parts.size()> piece;
    size_t at = 0;
    for (size_t each = 0; each < parts.size(); ++each) {
        const size_t begin = std::clamp(from, at, at + parts[each].size()),
                     end = std::clamp(to, at, at + parts[each].size());
        piece[each] = asio::buffer(parts[each].data() + (begin - at), end - begin);
        at += parts[each].size();
    }
    m_Socket.async_write_some(piece, Completion(&FrameSocket::OnWritten));
}

void FrameSocket::OnWritten(size_t size) {
    SendBlock& block = m_SendBlocks.front();
    const uint32_t sendId = block.id;
    m_BytesWritten += size;
    block.written += size;
    if (size > 0) {
        m_LastWritten = std::chrono::steady_clock::now();
        NoteKernelQueue();
    }
    if (block.written < block.Size()) {
        WriteNextPieceLater();
    } else {
        m_BytesHeld -= HeldBy(block);
        m_SendBlocks.pop_front();
        if (!m_SendBlocks.empty()) {
            WriteNextPieceLater();
        } else if (m_Dropping) {
            std::error_code ignored;
            m_Socket.shutdown(asio::socket_base::shutdown_send, ignored);
        }
    }
    m_Handlers.sent(sendId, size);
}

// A write that the system takes at once completes behind what the io_context already holds, but ahead of what its
// next look finds; a peer whose small message came during a piece would wait for that piece and the next, were the next
// written from that completion. Only Close cancels the timer, and the socket is closed by then.
void FrameSocket::WriteNextPieceLater() {
    m_NextPiece.expires_at(std::chrono::steady_clock::time_point::min());
    m_NextPiece.async_wait([self = shared_from_this()](std::error_code) {
        if (!self->m_Socket.is_open()) return self->DropBlocks(0);
        self->Write();
    });
}

std::optional<size_t> FrameSocket::KernelQueue() {
    int queued = 0;
    if (!m_Socket.is_open() || ioctl(m_Socket.native_handle(), TIOCOUTQ, &queued) != 0) return std::nullopt;
    return static_cast<size_t>(queued);
}

void FrameSocket::NoteKernelQueue() {
    m_KernelQueued = KernelQueue().value_or(0);
    m_KernelLooked = std::chrono::steady_clock::now();
}

// What shrank did so at some time since the last look, which is taken: a peer whose kernel took the last of what it
// has room for just after a write, and then nothing, is still from then on.
void FrameSocket::LookAtKernelQueue() {
    const std::optional<size_t> queued = KernelQueue();
    if (!queued) return;
    if (*queued < m_KernelQueued) m_LastWritten = std::max(m_LastWritten, m_KernelLooked);
    m_KernelQueued = *queued;
    m_KernelLooked = std::chrono::steady_clock::now();
}

}  // namespace tamwick::wire
