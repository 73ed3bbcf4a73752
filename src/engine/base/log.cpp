/*
 * Sends each message, under one lock, to a spdlog logger and then to the observer if one is set,
 * and counts the errors. The typed helpers of the header come in through WriteFormatted, which
 * formats the text and hands it to Write. The logger starts with stderr as its only sink and files
 * join the same list, so one message is offered to all of them, each sink applying its own level.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <mutex>

namespace tamwick::Log {
namespace {

struct State {
    State() {
        console->set_level(spdlog::level::warn);
        console->set_pattern("%l: %v");
    }

    // Recursive because Write runs the observer with the lock held, and an observer may log;
    // AddFile also holds it while it logs its own failure.
    std::recursive_mutex mutex;
    spdlog::sink_ptr console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    spdlog::logger logger{"tamwick", console};
    std::function<void(Level, std::string_view)> observer;
    int errors = 0;
};

// Never freed: static destructors and threads that are shutting down still log.
State& TheLog() {
    static State& state = *new State;
    return state;
}

spdlog::level::level_enum Convert(Level level) {
    switch (level) {
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: break;
    }
    return spdlog::level::err;
}

}  // namespace

void Write(Level level, std::string_view message) {
    State& log = TheLog();
    std::scoped_lock lock(log.mutex);
    if (level == Level::Error) ++log.errors;
    // The message goes in as a finished string, so braces in it are not read as a format again.
    log.logger.log(Convert(level), spdlog::string_view_t(message.data(), message.size()));
    if (log.observer) log.observer(level, message);
}

void WriteFormatted(Level level, fmt::string_view format, fmt::format_args args) {
    Write(level, fmt::vformat(format, args));
}

void SetConsoleLevel(Level level) { TheLog().console->set_level(Convert(level)); }

namespace {

void AddFile(const std::function<spdlog::sink_ptr()>& open) {
    State& log = TheLog();
    std::scoped_lock lock(log.mutex);
    try {
        log.logger.sinks().push_back(open());
        // Flushes after each message from Info up, so that the last lines before a crash are not
        // left in a buffer.
        log.logger.flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& failure) {
        Warning("No log file: {}", failure.what());
    }
}

}  // namespace

void OpenFile(const std::filesystem::path& path) {
    AddFile([&] { return std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true); });
}

void OpenRotatingFile(const std::filesystem::path& path, uint64_t bytesAFile, int olderFiles) {
    AddFile(
        [&] { return std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), bytesAFile, olderFiles); });
}

void SetObserver(std::function<void(Level, std::string_view)> observer) {
    std::scoped_lock lock(TheLog().mutex);
    TheLog().observer = std::move(observer);
}

int ErrorCount() {
    std::scoped_lock lock(TheLog().mutex);
    return TheLog().errors;
}

}  // namespace tamwick::Log
