#include <gtest/gtest.h>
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

}  // namespace tamwick

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    testing::InitGoogleTest(&argc, argv);
    if (const auto result = tamwick::RunEachInAProcessOfItsOwn(arguments)) return *result;
    tamwick::Log::SetObserver(tamwick::Record);
    testing::UnitTest::GetInstance()->listeners().Append(new tamwick::FailOnErrors);
    tamwick::UseFreshSurroundings();
    const int result = RUN_ALL_TESTS();
    tamwick::Log::SetObserver(nullptr);
    return result;
}
