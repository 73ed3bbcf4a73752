#include "server/answer_room.h"

#include <algorithm>
#include <tuple>

namespace tamwick {
namespace {

// A message of at most this much is small: a real town's upload, which is a few KB, and anything but an upload.
constexpr uint64_t kSmallMessage = 64 << 10;
// Connections whose holdings last moved within one step of each other count as equally still.
constexpr std::chrono::milliseconds kStillnessStep{100};
// What a connection must hold for its stillness to count when room is made: one that holds no more than a small message
// frees next to nothing of the room, and a real town's upload on a slow network, or a reader whom a busy machine leaves
// unrun for a moment, would otherwise be the first to go while a flood holds the rest. Such a frame is cut by its own
// time-out.
constexpr uint64_t kHeldForStillness = kSmallMessage;

}  // namespace

void AnswerRoom::Add(Id id, std::shared_ptr<wire::FrameSocket> socket, const asio::ip::address& from) {
    m_Open.emplace(id, Holder{std::move(socket), from});
}

void AnswerRoom::Remove(Id id) {
    const auto found = m_Open.find(id);
    if (found == m_Open.end()) return;
    if (found->second.socket->BytesHeld() > 0) m_Closed.push_back(found->second.socket);
    m_Open.erase(found);
}

// Not while a message is being handled, since the service may still be speaking to the connection.
void AnswerRoom::CutThoseThatHoldTooMuch() {
    std::vector<Id> past;
    for (const auto& [id, holder] : m_Open) {
        if (Held(*holder.socket) > m_PerConnection) past.push_back(id);
    }
    for (const Id id : past) m_Cut(id, "its unread answers and unfinished frame take more than its share");
    MakeRoom(0);
}

uint64_t AnswerRoom::Held(const wire::FrameSocket& socket) { return socket.BytesHeld() + socket.BytesBuffered(); }

std::chrono::steady_clock::duration AnswerRoom::Still(const wire::FrameSocket& socket,
                                                      std::chrono::steady_clock::time_point now) {
    if (socket.BytesHeld() > 0) return now - socket.LastWritten();
    if (socket.FrameUnderWay()) return now - socket.LastReceived();
    return {};
}

uint64_t AnswerRoom::HeldInAll(bool closedToo) {
    std::erase_if(m_Closed, [](const std::weak_ptr<wire::FrameSocket>& closed) {
        const auto socket = closed.lock();
        return !socket || socket->BytesHeld() == 0;
    });
    uint64_t held = 0;
    std::vector<std::pair<const void*, uint64_t>> shared;
    const auto count = [&](const wire::FrameSocket& socket) {
        held += Held(socket);
        socket.ForEachSharedPart([&](const void* part, uint64_t size) {
            held -= size;
            shared.emplace_back(part, size);
        });
    };
    for (const auto& [id, holder] : m_Open) count(*holder.socket);
    if (closedToo) {
        for (const std::weak_ptr<wire::FrameSocket>& closed : m_Closed) count(*closed.lock());
    }
    std::ranges::sort(shared);
    const auto [end, last] = std::ranges::unique(shared);
    shared.erase(end, last);
    for (const auto& [part, size] : shared) held += size;
    return held;
}

bool AnswerRoom::MakeRoom(uint64_t room, std::optional<Id> asker) {
    const auto askerHolds = [&]() -> uint64_t {
        const auto found = asker ? m_Open.find(*asker) : m_Open.end();
        if (found == m_Open.end()) return 0;
        // Of what it holds, only what it holds alone goes with it.
        uint64_t alone = Held(*found->second.socket);
        found->second.socket->ForEachSharedPart([&](const void*, uint64_t size) { alone -= size; });
        return alone;
    };
    // The work aside holds its messages until it is back, and is not cut off: it comes back by itself.
    const auto others = [&](bool closedToo) { return HeldInAll(closedToo) - askerHolds() + m_Aside.held(); };
    bool looked = false;
    for (uint64_t held = others(false); held + room > m_InAll; held = others(false)) {
        // Whose answers move is told by the kernel's queues as well, looked at once when room is short.
        if (!std::exchange(looked, true)) {
            for (const auto& [id, holder] : m_Open) {
                if (holder.socket->BytesHeld() > 0) holder.socket->LookAtKernelQueue();
            }
        }
        // Of those as still, one of the address that holds most, with the work that it has waiting for the pool, so
        // that a flood of one address makes room from its own; of its connections, the one that holds most, and of
        // two that hold as much, the one that has more left to write. One that holds little counts as moving. What
        // a connection holds is told here by what its close would free: a part that others hold too stays.
        std::map<const void*, int> holders;
        const auto countHolders = [&](const wire::FrameSocket& socket) {
            socket.ForEachSharedPart([&](const void* part, uint64_t) { ++holders[part]; });
        };
        for (const auto& [id, holder] : m_Open) countHolders(*holder.socket);
        for (const std::weak_ptr<wire::FrameSocket>& closed : m_Closed) {
            if (const auto socket = closed.lock()) countHolders(*socket);
        }
        const auto frees = [&](const wire::FrameSocket& socket) {
            uint64_t freed = Held(socket);
            socket.ForEachSharedPart([&](const void* part, uint64_t size) {
                if (holders.at(part) > 1) freed -= size;
            });
            return freed;
        };
        // An address holds its share of each part that others hold too, so that readers who visit their towns in
        // pairs, none of whose closes frees anything alone, hold them all the same. It is counted in steps of a small
        // message: of addresses that hold about as much, the one with a connection whose close frees most goes first.
        const auto share = [&](const wire::FrameSocket& socket) {
            uint64_t held = Held(socket);
            socket.ForEachSharedPart([&](const void* part, uint64_t size) { held -= size - size / holders.at(part); });
            return held;
        };
        std::map<asio::ip::address, uint64_t> ofAddress;
        for (const auto& [id, holder] : m_Open) {
            auto [address, added] = ofAddress.try_emplace(holder.from, 0);
            if (added) address->second = m_Aside.waitingFrom(holder.from);
            address->second += share(*holder.socket);
        }
        for (auto& [address, held] : ofAddress) held /= kSmallMessage;
        const auto now = std::chrono::steady_clock::now();
        using Order = std::tuple<int64_t, uint64_t, uint64_t, uint64_t>;
        const auto most = std::ranges::max_element(m_Open, {}, [&](const auto& open) {
            const auto& [id, holder] = open;
            if (id == asker) return Order(-1, 0, 0, 0);
            const wire::FrameSocket& socket = *holder.socket;
            const uint64_t held = Held(socket);
            const int64_t still = held > kHeldForStillness ? Still(socket, now) / kStillnessStep : 0;
            return Order(still, ofAddress.at(holder.from), frees(socket), socket.BytesUnsent());
        });
        if (most == m_Open.end() || most->first == asker || Held(*most->second.socket) == 0) break;
        m_Cut(most->first,
              "what waits unread or unfinished fills the server's room for it, and its own has moved least");
    }
    return others(true) + room <= m_InAll;
}

}  // namespace tamwick
