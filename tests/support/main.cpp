#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/base/log.h"
#include "support/frames.h"
#include "support/logged.h"
#include "support/own_process.h"

namespace tamwick {
namespace {

std::mutex g_Mutex;
std::vector<std::string> g_Errors;
std::string g_Everything;

void Record(Log::Level level, std::string_view message) {
    std::scoped_lock lock(g_Mutex);
    if (level == Log::Level::Error) g_Errors.emplace_back(message);
    g_Everything.append(message).push_back('\n');
}

class FailOnErrors : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        const auto errors = TakeErrors();
        if (!errors.empty()) ADD_FAILURE() << errors.size() << " error(s) logged, the first: " << errors.front();
    }
};

// With TAMWICK_SKIPPED naming a file, each test that skips adds a line to it with its name and why, so that a run
// of many processes, such as ./check's, can say at its end which tests did not run.
class NoteSkips : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& test) override {
        const char* file = std::getenv("TAMWICK_SKIPPED");
        if (!file || !test.result()->Skipped()) return;
        std::string line = fmt::format("{}.{}", test.test_suite_name(), test.name());
        for (int part = 0; part < test.result()->total_part_count(); ++part) {
            const testing::TestPartResult& result = test.result()->GetTestPartResult(part);
            if (result.skipped() && *result.message()) line += fmt::format(": {}", result.message());
        }
        std::replace(line.begin(), line.end(), '\n', ' ');
        line += '\n';
        // One write to a file opened for appending, so that the lines of processes that end together stay whole.
        const int descriptor = open(file, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (descriptor < 0) return;
        [[maybe_unused]] const ssize_t written = write(descriptor, line.data(), line.size());
        close(descriptor);
    }
};

}  // namespace

bool TakeError(std::string_view fragment) {
    std::scoped_lock lock(g_Mutex);
    return std::erase_if(g_Errors, [&](const std::string& error) { return error.find(fragment) != error.npos; }) > 0;
}

std::vector<std::string> TakeErrors() {
    std::scoped_lock lock(g_Mutex);
    return std::exchange(g_Errors, {});
}

bool WasLogged(std::string_view fragment) {
    std::scoped_lock lock(g_Mutex);
    return g_Everything.find(fragment) != std::string::npos;
}

std::string Logged() {
    std::scoped_lock lock(g_Mutex);
    return g_Everything;
}

}  // namespace tamwick

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    testing::InitGoogleTest(&argc, argv);
    if (const auto result = tamwick::RunEachInAProcessOfItsOwn(arguments)) return *result;
    tamwick::Log::SetObserver(tamwick::Record);
    testing::UnitTest::GetInstance()->listeners().Append(new tamwick::FailOnErrors);
    testing::UnitTest::GetInstance()->listeners().Append(new tamwick::NoteSkips);
    tamwick::UseFreshSurroundings();
    const int result = RUN_ALL_TESTS();
    tamwick::Log::SetObserver(nullptr);
    return result;
}
