#include "server/work_pool.h"

#include <time.h>

#include <algorithm>
#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>

#include "protocol/net_message.h"

namespace tamwick {
namespace {

// A message of at most this much is small: a real town's upload, which is a few KB, and anything but an upload.
constexpr uint64_t kSmallMessage = 64 << 10;
// Work aside that takes the pool longer than this is large, and never takes every thread: about what a real town's
// upload of 64 KiB costs, and ten times what a real town's upload of a few KB does.
constexpr std::chrono::nanoseconds kLargePiece{5'000'000};
// The work that one address may have waiting for the pool, besides what runs: pieces of half its connections, holding
// at most half the room of the whole. Past it, its connections' next messages stay unread in their sockets until some
// of that work is back, and TCP holds their senders back.
constexpr int kPiecesWaitingAnAddress = 8;
// A player and an address earn a budget by resting, half the time in which they have no work on the pool, up to half a
// second of work waiting for it or on it, and may run a second into debt past it: a game's uploads take the pool a
// small part of its time, and its budget is whole again by its next, while a flood keeps the pool busy all the time,
// on however many addresses, and one that rests for less than twice as long as it floods comes back in debt.
constexpr std::chrono::milliseconds kBudgetRoom{500};
constexpr std::chrono::milliseconds kBudgetDebt{1000};
constexpr double kBudgetShare = 0.5;

}  // namespace

WorkPool::WorkPool(asio::io_context& io, int threads, uint64_t room, Back back)
    : m_Io(io),
      m_ThreadCount(std::max(1, threads)),
      m_Room(room),
      m_Back(std::move(back)),
      m_Shares(kLargePiece),
      m_Budget(kBudgetRoom, kBudgetDebt, kBudgetShare),
      m_Threads(m_ThreadCount) {}

void WorkPool::Add(uint64_t serial, const asio::ip::address& from, Owner owner, Work work, Charge charge) {
    ++m_PiecesAside;
    m_HeldAside += charge.held;
    m_Pieces.emplace(++m_LastPiece, Piece{serial, from, std::move(work), charge.held});
    m_Shares.Add(from, owner, m_LastPiece, charge.time, charge.held);
    m_Budget.Added(owner, from, std::chrono::steady_clock::now());
    Run();
}

void WorkPool::Run() {
    const auto now = std::chrono::steady_clock::now();
    const auto rank = [&](Owner owner, const asio::ip::address& from) { return m_Budget.RankOf(owner, from, now); };
    while (m_Running < m_ThreadCount) {
        // Large pieces never take every thread: one is kept for small pieces, such as the upload of a real town,
        // which so never wait for a large one, which takes the pool far longer. Only one: while small pieces come
        // one after the other, the threads that they free take large ones as well.
        const bool smallOnly = m_ThreadCount > 1 && m_RunningLarge == m_ThreadCount - 1;
        const std::optional<WorkShares::Taken> next = m_Shares.Next(smallOnly, rank);
        if (!next) return;
        const WorkShares::Taken taken = *next;
        ++m_Running;
        if (taken.large) ++m_RunningLarge;
        Piece piece = std::move(m_Pieces.extract(taken.piece).mapped());
        piece.began = now;
        // Its coming back is work of the server's thread, which at a stop has nothing else left to wait for.
        asio::post(m_Threads, [this, taken, piece = std::move(piece), back = asio::make_work_guard(m_Io)]() mutable {
            std::chrono::nanoseconds took{};
            Outcome outcome = Do(piece.work, took);
            asio::post(m_Io, [this, taken, piece = std::move(piece), took, outcome = std::move(outcome)]() mutable {
                BackFromAside(taken, piece, took, std::move(outcome));
            });
        });
    }
}

WorkPool::Outcome WorkPool::Do(Work& work, std::chrono::nanoseconds& took) {
    // Its own thread's time, which a busy machine does not stretch.
    const auto threadTime = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    };
    const auto began = threadTime();
    Outcome outcome;
    try {
        outcome.then = work();
    } catch (const wire::DecodeError& malformed) {
        outcome.malformed = malformed.what();
    } catch (const std::exception& failure) {
        outcome.failure = failure.what();
    }
    // What it was given goes here, not on the thread that answers everyone.
    work = nullptr;
    took = threadTime() - began;
    return outcome;
}

void WorkPool::BackFromAside(const WorkShares::Taken& taken, const Piece& piece, std::chrono::nanoseconds took,
                             Outcome outcome) {
    --m_Running;
    if (taken.large) --m_RunningLarge;
    // Before the player's next piece runs, so that its outcome comes after this one's.
    m_Back(piece.serial, std::move(outcome));
    m_Shares.Done(taken.owner, took);
    // Its budget is spent by the time that its thread ran for it, not by the time that others had the core.
    const auto now = std::chrono::steady_clock::now();
    m_Budget.Back(taken.owner, piece.from, now, now - piece.began - took);
    --m_PiecesAside;
    m_HeldAside -= piece.held;
    if (m_Stopped) {
        Run();
        if (m_PiecesAside == 0) m_Stopped();
        return;
    }
    if (m_WaitingForRoom.empty()) return Run();
    // Those that have had least of the pool first, so that the room goes to them, and the thread that came free with
    // it as well: the next piece is chosen once they have had their turns.
    std::vector<std::pair<WorkShares::Cost, std::shared_ptr<wire::FrameSocket>>> waiting;
    for (const auto& [socket, owner] : std::exchange(m_WaitingForRoom, {})) {
        if (const auto open = socket.lock()) waiting.emplace_back(m_Shares.StartOf(owner), open);
    }
    std::ranges::stable_sort(waiting, {}, &std::pair<WorkShares::Cost, std::shared_ptr<wire::FrameSocket>>::first);
    for (const auto& [share, socket] : waiting) socket->Resume();
    asio::post(m_Io, [this] { Run(); });
}

bool WorkPool::MayTakeNext(const std::shared_ptr<wire::FrameSocket>& socket, const asio::ip::address& from,
                           Owner owner) {
    const uint64_t buffered = socket->BytesBuffered();
    if (buffered > kSmallMessage && m_PiecesAside > 0 && m_HeldAside + buffered > m_Room / 2) {
        m_WaitingForRoom.emplace_back(socket, owner);
        return false;
    }
    // What more its connections send waits in their sockets.
    if (const int waiting = m_Shares.WaitingFrom(from);
        waiting >= kPiecesWaitingAnAddress || (waiting > 0 && m_Shares.HeldWaitingFrom(from) + buffered > m_Room / 2)) {
        m_WaitingForRoom.emplace_back(socket, owner);
        return false;
    }
    return true;
}

bool WorkPool::ResumeOnceBack(const std::shared_ptr<wire::FrameSocket>& socket, Owner owner) {
    if (m_PiecesAside == 0) return false;
    m_WaitingForRoom.emplace_back(socket, owner);
    return true;
}

void WorkPool::Stop(std::function<void()> done) {
    m_Stopped = std::move(done);
    if (m_PiecesAside == 0) m_Stopped();
}

}  // namespace tamwick
