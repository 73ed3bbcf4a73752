#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "protocol/net_message.h"

namespace tamwick::wire {

// A TCP socket that speaks in whole frames, for the client and the server alike. One write is in flight at a time.
// Use it only on the thread that runs its io_context. No handler is called after Close.
class FrameSocket : public std::enable_shared_from_this<FrameSocket> {
public:
    struct Handlers {
        std::function<void(NetMessage)> received;
        // Once, for a frame of impossible length. Nothing is received after it.
        std::function<void(int32_t length)> badLength;
        // The peer closed the connection, or it failed.
        std::function<void(std::error_code)> ended;
        // All messages that had arrived have been handled.
        std::function<void()> caughtUp = [] {};
        // Some or all of the frames sent with that id have been written.
        std::function<void(uint32_t sendId, size_t size)> sent = [](uint32_t, size_t) {};
        // Runs the next turn of a read that brought more messages than one turn takes. By default it waits behind
        // whatever else the io_context has to do; a server may rather take its connections' turns in an order of its
        // own.
        std::function<void(std::function<void()> turn)> later;
        // Asked before each message is handed on. While it says no, nothing more is handed on or read until Resume.
        std::function<bool()> mayTakeNext = [] { return true; };
    };

    // Frames waiting behind the one being written are packed into blocks of up to this size, so that a peer that
    // does not read costs about what it left unread, however small the frames.
    static constexpr size_t kPackedBlockSize = 64 << 10;
    // Messages of one read handled in a row; then other sockets on the same io_context have their turn.
    static constexpr int kMessagesATurn = 32;
    // The most that one write hands the system. The kernel copies what it is given at once, and on loopback does the
    // peer's side of it as well, so a big answer written whole would keep every other socket of the io_context waiting
    // for as long as that takes. Half a packed block: pieces of a quarter made a big answer cost the thread nearly
    // twice as much.
    static constexpr size_t kWrittenATurn = 32 << 10;

    explicit FrameSocket(asio::ip::tcp::socket socket)
        : m_Socket(std::move(socket)), m_NextPiece(m_Socket.get_executor()) {}

    asio::ip::tcp::socket& Socket() { return m_Socket; }
    // Begins to read; the socket must be connected.
    void Start(Handlers handlers);
    // Once closed, the frame is dropped.
    void Send(NetMessage message, uint32_t sendId = 0);
    // Frees what waited to be sent at once, but for a block being written, which goes when its write returns.
    void Close();
    // A longer frame is taken as a bad length.
    void SetMaxFrameSize(int32_t size) { m_Frames.SetMaxFrameSize(size); }
    // A turn also ends once it has run this long, after one message at least. By default only its count ends it.
    void SetTurnTime(std::chrono::steady_clock::duration time) { m_TurnTime = time; }
    // Goes on handing on and reading after mayTakeNext said no, in a turn of its own.
    void Resume();
    // Sends what waits, and nothing after it: the peer sees the end after the last of it. Until it closes, what
    // it sends is read and dropped, and nothing is handed on. A socket closed with bytes of the peer unread is reset,
    // and the reset throws away what the system had not yet passed on to the peer.
    void FinishSending();
    // Whether the peer has taken all that was sent, as far as the system can tell.
    bool AllTaken() { return KernelQueue() == 0; }

    uint64_t BytesReceived() const { return m_BytesReceived; }
    uint64_t BytesQueued() const { return m_BytesQueued; }
    uint64_t BytesUnsent() const { return m_BytesQueued - m_BytesWritten; }
    // The memory that unsent frames take, their blocks' spare room included. A part that other sockets' frames may hold
    // as well, such as the save of a town that every visit's answer holds, counts here as if this socket held it alone.
    uint64_t BytesHeld() const { return m_BytesHeld; }
    // Calls `each(part, size)` for each such part that unsent frames hold, however many other sockets hold it too: what
    // the memory of all sockets together holds is each part once, and the rest of what each socket holds.
    template <class Each>
    void ForEachSharedPart(Each&& each) const {
        for (const SendBlock& block : m_SendBlocks) {
            if (block.shared) each(static_cast<const void*>(block.shared.get()), uint64_t{block.shared->size()});
        }
    }
    // The memory that frames received take until they are handed on, an unfinished one's included.
    uint64_t BytesBuffered() const { return m_Frames.BytesHeld(); }
    // Part of a frame has come, and not the rest, and no whole message waits before it.
    bool FrameUnderWay() const { return m_Frames.Unfinished(); }
    uint64_t MessagesReceived() const { return m_MessagesReceived; }
    // When the peer last took bytes of the frames that wait to be sent, as far as the socket's writes and the last
    // look at the kernel's queue tell, or, if it has taken none of them yet, when the first of them began to wait. A
    // peer that reads its answers keeps it recent; one that has stopped, does not.
    std::chrono::steady_clock::time_point LastWritten() const { return m_LastWritten; }
    // Looks whether the kernel has passed some of what it holds for the peer on since the last look, which counts as
    // the peer taking bytes. The kernel takes a big answer in one bite, and makes the socket writable again only once
    // much of it has gone: a peer that reads slowly shows that it reads only here.
    void LookAtKernelQueue();
    // When the last bytes came from the peer, the last of a frame under way among them.
    std::chrono::steady_clock::time_point LastReceived() const { return m_LastReceived; }

private:
    struct SendBlock {
        uint32_t id;
        Bytes data;
        size_t written = 0;
        // A frame too big to be packed keeps its length field here, and its body, moved out of its message, in `data`,
        // but for a shared part of it, which is written from where it lies, between the first `sharedAt` bytes of
        // `data` and the rest.
        std::array<uint8_t, NetMessage::HEAD_SIZE> length{};
        size_t lengthSize = 0;
        std::shared_ptr<const Bytes> shared;
        size_t sharedAt = 0;
        size_t Size() const { return lengthSize + data.size() + (shared ? shared->size() : 0); }
    };

    void Read();
    void OnRead(size_t size);
    // Hands on up to a turn's worth of the messages that have arrived.
    void HandleTurn();
    // The next turn, after whatever the io_context or the `later` handler puts before it.
    void TakeTurnLater();
    // Counts the block just added, and begins to write it if nothing else is being written.
    void Queued();
    void Write();
    void OnWritten(size_t size);
    // The next piece, of the block being written or the next one, once the io_context has looked for what came
    // meanwhile.
    void WriteNextPieceLater();
    // Wraps the completion of a read or a write, which `step` sees only if it succeeded on an open socket.
    auto Completion(void (FrameSocket::*step)(size_t));
    void DropBlocks(size_t keep);
    // The bytes that the kernel holds for the peer, written and not yet taken; nothing if it cannot tell.
    std::optional<size_t> KernelQueue();
    void NoteKernelQueue();
    // A shared part counts as if the block held it alone: what waits for a peer is bounded alike however it is held.
    static size_t HeldBy(const SendBlock& block) {
        return sizeof(SendBlock) + block.data.capacity() + (block.shared ? block.shared->size() : 0);
    }

    asio::ip::tcp::socket m_Socket;
    // Due at once, between two pieces: the io_context takes a timer's completion after the first of each socket it
    // found ready in the same look, so whatever came while a piece was written is handled before the next.
    asio::steady_timer m_NextPiece;
    Handlers m_Handlers;
    // Small while the peer sends little, as most do all the time and every peer before its login; a read that fills
    // it doubles it, up to kLargestRead, and one that brings a small part of it gives the memory back.
    static constexpr size_t kFirstRead = 2 << 10, kLargestRead = 64 << 10;
    Bytes m_ReceiveBuffer = Bytes(kFirstRead);
    FrameReader m_Frames;
    bool m_ToldBadLength = false;
    bool m_Paused = false;    // Until Resume, since mayTakeNext said no.
    bool m_Dropping = false;  // Since FinishSending.
    std::chrono::steady_clock::duration m_TurnTime{};
    uint64_t m_MessagesReceived = 0;
    // The front block, if any, is the one being written; frames join only the blocks behind it.
    std::deque<SendBlock> m_SendBlocks;
    uint64_t m_BytesReceived = 0;
    uint64_t m_BytesQueued = 0;
    uint64_t m_BytesWritten = 0;
    uint64_t m_BytesHeld = 0;
    std::chrono::steady_clock::time_point m_LastWritten = std::chrono::steady_clock::now();
    // At the last write or look, and when that was.
    size_t m_KernelQueued = 0;
    std::chrono::steady_clock::time_point m_KernelLooked = m_LastWritten;
    std::chrono::steady_clock::time_point m_LastReceived = std::chrono::steady_clock::now();
};

}  // namespace tamwick::wire
