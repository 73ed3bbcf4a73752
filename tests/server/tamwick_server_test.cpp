#include <gmock/gmock.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>

#include "server/server_process.h"

namespace tamwick {
namespace {

// What the program prints for these arguments, and how it ended.
struct Answer {
    std::string printed;
    int status = -1;
};

Answer AnswerTo(const std::string& arguments) {
    Answer answer;
    if (FILE* output = popen((ServerProgram() + " " + arguments + " 2>&1").c_str(), "r")) {
        for (char buffer[4096]; fgets(buffer, sizeof buffer, output);) answer.printed += buffer;
        answer.status = pclose(output);
    }
    return answer;
}

// A keeper asks which server this is before giving it a folder: it says so at once, and makes nothing.
TEST(TamwickServer, SaysItsVersionAtOnceWithoutAFolder) {
    const auto began = std::chrono::steady_clock::now();
    const Answer answer = AnswerTo("--version");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(answer.printed, "tamwick-server " TAMWICK_VERSION "\n");
    EXPECT_TRUE(WIFEXITED(answer.status) && WEXITSTATUS(answer.status) == 0) << answer.status;
    EXPECT_LT(ms, 1000);
    // Without it, a folder is still asked for.
    EXPECT_THAT(AnswerTo("").printed, testing::HasSubstr("--data-dir is required"));
}

}  // namespace
}  // namespace tamwick
