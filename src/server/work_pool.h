#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>
#include <asio/thread_pool.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/frame_socket.h"
#include "server/game_service.h"
#include "server/pool_budget.h"
#include "server/work_shares.h"

namespace tamwick {

// The pool that does the costly work of messages (checking and unpacking an upload, a password's hash, a visit's
// answer) aside from the server's thread, and which piece of that work it takes next. Each player's work is done one
// piece at a time, in the order in which the server received it, whichever connection or address it came on, so that
// a player's older upload never lands after a newer one. Players share the pool's threads by what their work costs,
// first among the addresses and then among the players of one (`WorkShares`), so that a small upload of one player
// waits for no queue of large ones from others, and a player who sends nothing but large ones gets a share, never all
// of it. Players who have kept the pool busy lately wait behind those who have not (`PoolBudget`).
//
// It lives on the server's thread: all but the work itself is done there, and what the work came to is handed back
// there, by the connection's number, to the caller.
class WorkPool {
public:
    using Work = GameService::Client::Work;
    using Charge = GameService::Client::Charge;
    using Owner = WorkShares::Owner;
    // What work done aside came to: what to do next on the server's thread, or why the message failed.
    struct Outcome {
        std::function<void()> then;
        std::optional<std::string> malformed;
        std::optional<std::string> failure;
    };
    // Called on the server's thread as a piece is back, before the pool takes its next one.
    using Back = std::function<void(uint64_t serial, Outcome outcome)>;

    // `room` is the server's whole room for what waits in memory, of which the work aside holds half at most.
    WorkPool(asio::io_context& io, int threads, uint64_t room, Back back);

    // A piece of the work of the connection numbered `serial`, from its address, whose owner it is: its player, or
    // the connection itself before a login.
    void Add(uint64_t serial, const asio::ip::address& from, Owner owner, Work work, Charge charge);
    // Whether the connection may take its next message, as far as the pool goes: a large one not while the work aside
    // holds half the room, so that uploads waiting for the pool never keep a player's small messages out, and none
    // while its address has as much work waiting as it may, so that no flood of one address keeps the pool's work or
    // memory from the others. If not, its socket is heard again once some work is back.
    bool MayTakeNext(const std::shared_ptr<wire::FrameSocket>& socket, const asio::ip::address& from, Owner owner);
    // Hears the socket again once some work is back; false if no work is aside to come back.
    bool ResumeOnceBack(const std::shared_ptr<wire::FrameSocket>& socket, Owner owner);

    // The memory that the messages of the work aside hold, all of them and those that wait from an address.
    uint64_t Held() const { return m_HeldAside; }
    uint64_t HeldWaitingFrom(const asio::ip::address& from) const { return m_Shares.HeldWaitingFrom(from); }

    // Takes the work that is there to its end, and calls `done` on the server's thread once none is left, at once if
    // none is.
    void Stop(std::function<void()> done);
    // Waits for the pool's threads, once the server's thread has ended.
    void Join() { m_Threads.join(); }

private:
    // The work waiting for the pool, by the number that the shares know it by. A connection that closes leaves its
    // work there: it is still done, and the next connection's goes behind it.
    struct Piece {
        uint64_t serial;
        asio::ip::address from;
        Work work;
        uint64_t held;
        std::chrono::steady_clock::time_point began{};  // Once it runs.
    };

    void Run();
    // The work of a piece, on the pool's thread: what it came to, and how long that thread took for it.
    static Outcome Do(Work& work, std::chrono::nanoseconds& took);
    void BackFromAside(const WorkShares::Taken& taken, const Piece& piece, std::chrono::nanoseconds took,
                       Outcome outcome);

    asio::io_context& m_Io;
    const int m_ThreadCount;
    const uint64_t m_Room;
    const Back m_Back;
    std::map<uint64_t, Piece> m_Pieces;
    WorkShares m_Shares;
    PoolBudget m_Budget;
    uint64_t m_LastPiece = 0;
    int m_Running = 0;
    int m_RunningLarge = 0;  // Of those running, the large pieces.
    int m_PiecesAside = 0;   // Waiting or running.
    uint64_t m_HeldAside = 0;
    // Connections whose next message waits for room that the work aside holds, or for their address's work to begin.
    std::vector<std::pair<std::weak_ptr<wire::FrameSocket>, Owner>> m_WaitingForRoom;
    std::function<void()> m_Stopped;  // Once stopping.
    asio::thread_pool m_Threads;
};

}  // namespace tamwick
