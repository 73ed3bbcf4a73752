#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace tamwick {

// The lines of the log that what a peer sends can cause, so that no peer can fill the log however fast it sends.
//
// Lines come in kinds: the first line of a kind is written whole; those of that kind that follow it within the next
// ten seconds are only counted, and once the ten seconds are over, one line says how many there were and gives the
// last of them, and so on every ten seconds for as long as they keep coming. A kind that has been quiet for ten
// seconds has its next line written whole again. So each kind writes at most about one line every ten seconds.
class LineSums {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Writer = std::function<void(Log::Level, std::string_view)>;

    static constexpr std::chrono::seconds kEvery{10};
    // A line is cut past this, whatever it was given.
    static constexpr size_t kLongestLine = 1024;
    // Kinds past this many are counted together as one, so that kinds made from what a peer sent stay few.
    static constexpr size_t kMostKinds = 256;

    LineSums(Clock clock, Writer write);

    void Add(Log::Level level, std::string_view kind, std::string_view line);
    // Writes the sum of each kind whose ten seconds are over, or of every kind with lines counted if `all`, and forgets
    // the kinds that have been quiet.
    void SumUp(bool all = false);

private:
    struct Kind {
        std::chrono::steady_clock::time_point until;  // The end of the ten seconds in which its lines are counted.
        uint64_t counted = 0;
        Log::Level level = Log::Level::Info;
        std::string last;
    };
    void WriteSum(Kind& kind, std::chrono::steady_clock::time_point now);
    void Write(Log::Level level, std::string_view line) const;

    const Clock m_Clock;
    const Writer m_Write;
    std::map<std::string, Kind, std::less<>> m_Kinds;
};

// The server's own sums, of every server in the process, which write to the platform log. Safe on any thread.
namespace PeerLog {

void Write(Log::Level level, std::string_view kind, std::string_view line);
void SumUp(bool all = false);

// The kind of a line whose figures change from line to line: its text with every run of digits made one '#'.
std::string KindOf(std::string_view line);

// Of a kind by its format: lines of one format are one kind, whatever they were given.
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    const fmt::string_view kind = format;
    Write(Log::Level::Info, {kind.data(), kind.size()}, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    const fmt::string_view kind = format;
    Write(Log::Level::Warning, {kind.data(), kind.size()}, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace PeerLog
}  // namespace tamwick
