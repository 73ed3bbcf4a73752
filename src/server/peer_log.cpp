#include "server/peer_log.h"

#include <cctype>
#include <mutex>

namespace tamwick {

LineSums::LineSums(Clock clock, Writer write) : m_Clock(std::move(clock)), m_Write(std::move(write)) {}

void LineSums::Add(Log::Level level, std::string_view kindOfLine, std::string_view line) {
    const auto now = m_Clock();
    auto found = m_Kinds.find(kindOfLine);
    if (found == m_Kinds.end()) {
        // The kinds past the most share one, named by nothing that a line could be of.
        if (m_Kinds.size() >= kMostKinds) kindOfLine = {};
        found = m_Kinds.try_emplace(std::string(kindOfLine)).first;
    }
    Kind& kind = found->second;
    if (now >= kind.until && kind.counted == 0) {
        Write(level, line);
        kind.until = now + kEvery;
        return;
    }
    if (now >= kind.until) WriteSum(kind, now);
    ++kind.counted;
    kind.level = level;
    kind.last.assign(line.substr(0, kLongestLine));
}

void LineSums::SumUp(bool all) {
    const auto now = m_Clock();
    for (auto kind = m_Kinds.begin(); kind != m_Kinds.end();) {
        if (kind->second.counted > 0 && (all || now >= kind->second.until)) WriteSum(kind->second, now);
        // Quiet for its ten seconds: its next line is written whole, as if it had never come.
        kind = kind->second.counted == 0 && now >= kind->second.until ? m_Kinds.erase(kind) : std::next(kind);
    }
}

// The lines that come in the next ten seconds are counted for the next sum.
void LineSums::WriteSum(Kind& kind, std::chrono::steady_clock::time_point now) {
    Write(kind.level, fmt::format("{} more like this in the last {} s, the last of them: {}", kind.counted,
                                  kEvery.count(), kind.last));
    kind.counted = 0;
    kind.last.clear();
    kind.until = now + kEvery;
}

void LineSums::Write(Log::Level level, std::string_view line) const { m_Write(level, line.substr(0, kLongestLine)); }

namespace PeerLog {
namespace {

struct Shared {
    std::mutex mutex;
    LineSums sums{[] { return std::chrono::steady_clock::now(); }, Log::Write};
};

// Never freed, as the log itself: threads that are shutting down still write.
Shared& TheSums() {
    static Shared& shared = *new Shared;
    return shared;
}

}  // namespace

void Write(Log::Level level, std::string_view kind, std::string_view line) {
    Shared& shared = TheSums();
    std::scoped_lock lock(shared.mutex);
    shared.sums.Add(level, kind, line);
}

void SumUp(bool all) {
    Shared& shared = TheSums();
    std::scoped_lock lock(shared.mutex);
    shared.sums.SumUp(all);
}

std::string KindOf(std::string_view line) {
    std::string kind;
    for (size_t at = 0; at < line.size() && kind.size() < LineSums::kLongestLine; ++at) {
        const bool digit = std::isdigit(static_cast<unsigned char>(line[at]));
        if (!digit) {
            kind.push_back(line[at]);
        } else if (kind.empty() || kind.back() != '#') {
            kind.push_back('#');
        }
    }
    return kind;
}

}  // namespace PeerLog
}  // namespace tamwick
