/*
 * Runs the chosen tests one by one, each in a new process of this same program. The parent works
 * out the choice from gtest's flags, starts a child with a filter naming one test, waits for it,
 * and reports in gtest's style. A child comes through the same entry point, finds one test and is
 * told to run it itself, which ends the recursion. Output of a child is shown only if it fails.
 */
#include "support/own_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

extern char** environ;

namespace tamwick {
namespace {

// '*' stands for any run of characters and '?' for any one, as in gtest's own filter.
bool Matches(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return text.empty();
    if (pattern.front() == '*') {
        // Tries the rest of the pattern after skipping 0, 1, 2 and more characters, up to the
        // whole text. For "*c" against "bbc" the first two tries fail and skipping 2 matches.
        for (size_t skipped = 0; skipped <= text.size(); ++skipped)
            if (Matches(pattern.substr(1), text.substr(skipped))) return true;
        return false;
    }
    if (text.empty() || (pattern.front() != '?' && pattern.front() != text.front())) return false;
    return Matches(pattern.substr(1), text.substr(1));
}

bool AnyMatches(std::string_view patterns, std::string_view text) {
    while (true) {
        const size_t end = patterns.find(':');
        // Without a further ':' `end` is npos, and substr then takes all that is left as the last
        // pattern.
        if (Matches(patterns.substr(0, end), text)) return true;
        if (end == patterns.npos) return false;
        patterns.remove_prefix(end + 1);
    }
}

std::vector<std::string> TestsToRun() {
    const std::string filter = GTEST_FLAG_GET(filter);
    const bool alsoDisabled = GTEST_FLAG_GET(also_run_disabled_tests);
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    std::vector<std::string> chosen;
    // gtest applies its filter only in RUN_ALL_TESTS, so this goes through every registered test
    // and decides for itself. InitGoogleTest must have run, as it reads the flags and registers
    // the parameterized tests.
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            const std::string name = fmt::format("{}.{}", suite.name(), test.name());
            // Either the suite or the test may carry the prefix, and the second search finds it
            // behind the dot.
            const bool disabled = name.starts_with("DISABLED_") || name.find(".DISABLED_") != name.npos;
            if ((alsoDisabled || !disabled) && FilterSelects(filter, name)) chosen.push_back(name);
        }
    }
    return chosen;
}

// The flags that concern only this process's choice of tests, or whose output the children would write over.
bool ForThisProcessOnly(std::string_view argument) {
    while (argument.starts_with('-')) argument.remove_prefix(1);
    for (std::string_view flag : {"gtest_filter", "gtest_output", "gtest_repeat", "gtest_shuffle"})
        if (argument.starts_with(flag)) return true;
    return false;
}

// Nothing when the child passed; otherwise how it ended, and what it printed.
std::string Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers lead into `arguments`, which outlives the spawn; the cast is only for the
    // signature, as posix_spawn does not change the strings.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A file rather than a pipe: the parent reads only after the child has ended, and a full pipe
    // would leave the two waiting for each other.
    const std::unique_ptr<FILE, decltype(&std::fclose)> output(std::tmpfile(), &std::fclose);
    if (!output) return "no room for its output";
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_adddup2(&streams, fileno(output.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&streams, fileno(output.get()), STDERR_FILENO);
    pid_t child = 0;
    // Starts the running program itself, whatever argv[0] says and whatever the working directory
    // is.
    const int spawned = posix_spawn(&child, "/proc/self/exe", &streams, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&streams);
    if (spawned != 0) return "not started";
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "lost";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";

    std::string printed;
    // The child shares this file's offset, which its output has moved to the end.
    std::rewind(output.get());
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, output.get())) > 0;) printed.append(buffer, read);
    const std::string ending = WIFSIGNALED(status) ? fmt::format("ended by signal {}", WTERMSIG(status))
                                                   : fmt::format("exit code {}", WEXITSTATUS(status));
    return fmt::format("{}{}", printed, ending);
}

}  // namespace

bool FilterSelects(std::string_view filter, std::string_view test) {
    // "A.*-A.Slow" splits into "A.*" and "A.Slow", so it selects A.Fast but not A.Slow. "-A.*" has
    // nothing before the dash and starts from all tests.
    const size_t dash = filter.find('-');
    std::string_view positive = filter.substr(0, dash);
    const std::string_view negative = dash == filter.npos ? std::string_view() : filter.substr(dash + 1);
    if (positive.empty()) positive = "*";
    return AnyMatches(positive, test) && (negative.empty() || !AnyMatches(negative, test));
}

std::optional<int> RunEachInAProcessOfItsOwn(const std::vector<std::string>& arguments) {
    // Children inherit the environment, so with sharding set each would divide its single test
    // among the shards and might run nothing. Sharded runs therefore stay in this process.
    if (GTEST_FLAG_GET(list_tests) || std::getenv("GTEST_TOTAL_SHARDS")) return std::nullopt;
    const std::vector<std::string> tests = TestsToRun();
    if (tests.size() <= 1) return std::nullopt;

    // Keeps the program's name as the first argument, which gtest skips when it reads flags.
    std::vector<std::string> common(arguments.begin(), arguments.begin() + 1);
    for (size_t i = 1; i < arguments.size(); ++i)
        if (!ForThisProcessOnly(arguments[i])) common.push_back(arguments[i]);

    using Clock = std::chrono::steady_clock;
    const auto milliseconds = [](Clock::duration span) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
    };
    fmt::print("[==========] Running {} tests, each in a process of its own.\n", tests.size());
    const Clock::time_point started = Clock::now();
    std::vector<std::string> failed;
    for (const std::string& test : tests) {
        std::vector<std::string> own = common;
        // The parent's own filter was left out of `common`, so this is the only one the child
        // gets.
        own.push_back("--gtest_filter=" + test);
        const Clock::time_point began = Clock::now();
        const std::string failure = Run(own);
        const auto took = milliseconds(Clock::now() - began);
        // A skipped test also exits with 0 and so counts as OK here.
        if (failure.empty()) {
            fmt::print("[       OK ] {} ({} ms)\n", test, took);
        } else {
            fmt::print("{}\n[  FAILED  ] {} ({} ms)\n", failure, test, took);
            failed.push_back(test);
        }
        // Shows each result at once even when stdout is a pipe or a file, which is buffered in
        // blocks.
        std::fflush(stdout);
    }
    fmt::print("[==========] {} tests ran. ({} ms total)\n", tests.size(), milliseconds(Clock::now() - started));
    fmt::print("[  PASSED  ] {} tests.\n", tests.size() - failed.size());
    if (!failed.empty()) {
        fmt::print("[  FAILED  ] {} tests, listed below:\n", failed.size());
        for (const std::string& test : failed) fmt::print("[  FAILED  ] {}\n", test);
    }
    std::fflush(nullptr);
    return failed.empty() ? 0 : 1;
}

}  // namespace tamwick
