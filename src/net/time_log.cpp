/*
 * Collects the steps of the start-up in one shared list and turns it into lines of text, with the
 * summed seconds last, for the log or as one string.
 */
#include "net/time_log.h"

#include <fmt/ranges.h>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/time.h"

namespace tamwick::TimeLog {
namespace {

struct Entry {
    std::string text;
    // Empty for a Mark, which prints as bare text and adds 0 to the total.
    std::optional<float> seconds;
};

std::vector<Entry> g_Entries;

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    float total = 0;
    for (const auto& [text, seconds] : g_Entries) {
        lines.push_back(seconds ? fmt::format("{} 耗时：{}s", text, *seconds) : text);
        total += seconds.value_or(0);
    }
    lines.push_back(fmt::format("总耗时：{}", total));
    return lines;
}

}  // namespace

void Mark(std::string text) { g_Entries.push_back({std::move(text)}); }

void Finish(std::string text, float startTime) {
    g_Entries.push_back({std::move(text), Time::SinceStartup() - startTime});
}

void LogTimeEvent() {
    for (const std::string& line : Lines()) Log::Warning("{}", line);
}

// The total line carries no unit of its own, so the closing s completes it.
std::string GetLogTimeEventStr() { return fmt::format("{}s", fmt::join(Lines(), "\n")); }

}  // namespace tamwick::TimeLog
