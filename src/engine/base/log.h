#pragma once

#include <fmt/format.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The platform log. Safe to call from any thread. An error means a defect: play tests fail on one.
namespace tamwick::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);
void WriteFormatted(Level level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(Level::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(Level::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(Level::Error, format, fmt::make_format_args(args...));
}

// Messages below this level stay off the console. Starts at Warning.
void SetConsoleLevel(Level level);
// Also writes every message to a file, which is started afresh.
void OpenFile(const std::filesystem::path& path);
// Also writes every message to a file that is kept, and never grows past `bytesAFile`: before it would, it is moved
// aside as the first of the older files (server.1.log beside server.log), each older one moves one place on, and the
// one past `olderFiles` goes. So the log takes `olderFiles` + 1 files of that size at most.
void OpenRotatingFile(const std::filesystem::path& path, uint64_t bytesAFile, int olderFiles);
// Shows every message to `observer` as well; the caller's thread runs it, one at a time.
void SetObserver(std::function<void(Level, std::string_view)> observer);
int ErrorCount();

}  // namespace tamwick::Log
