/*
 * Checks how repeated log lines are thinned out, how a line is reduced to its kind, and how the
 * log file is rotated. The summing tests run on a clock they set by hand: a line goes in at a
 * chosen moment, and what comes out gathers in a list that each check empties. The last test
 * writes real files into a temporary folder instead.
 */
#include "server/peer_log.h"

#include <gmock/gmock.h>

#include <fstream>

#include "server/limits.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Sums : public testing::Test {
protected:
    void At(std::chrono::milliseconds when, std::string_view kind, std::string_view line) {
        m_Now = kStart + when;
        m_Sums.Add(Log::Level::Warning, kind, line);
    }
    // Hands over the lines and leaves the list empty, so each expectation sees only what was
    // written since the one before.
    std::vector<std::string> Written() { return std::exchange(m_Written, {}); }

    static constexpr std::chrono::steady_clock::time_point kStart{std::chrono::hours(100)};
    std::chrono::steady_clock::time_point m_Now = kStart;
    std::vector<std::string> m_Written;
    // Declared last, so that the clock and the list its two functions reach through this are made
    // before it and outlive it.
    LineSums m_Sums{[this] { return m_Now; },
                    [this](Log::Level, std::string_view line) { m_Written.emplace_back(line); }};
};

// However fast a kind's lines come, it writes about one line in ten seconds: the first whole, then a sum of those
// that came in the ten seconds before, with the last of them.
TEST_F(Sums, AKindWritesItsFirstLineAndThenASumEveryTenSeconds) {
    for (int i = 0; i < 30'000; ++i) At(i * 1ms, "a", fmt::format("a {}", i));
    EXPECT_THAT(Written(), ElementsAre("a 0", "9999 more like this in the last 10 s, the last of them: a 9999",
                                       "10000 more like this in the last 10 s, the last of them: a 19999"));
    m_Now = kStart + 30s;
    m_Sums.SumUp();
    EXPECT_THAT(Written(), ElementsAre("10000 more like this in the last 10 s, the last of them: a 29999"))
        << "the sum of a flood that has stopped is written by the next summing up";
    m_Now = kStart + 45s;
    m_Sums.SumUp();
    EXPECT_THAT(Written(), IsEmpty());
    At(46s, "a", "a again");
    EXPECT_THAT(Written(), ElementsAre("a again")) << "after ten quiet seconds, a line is written whole";
}

TEST_F(Sums, KindsAreCountedApartAndAStopWritesWhatIsCounted) {
    At(0ms, "a", "a 1");
    At(1ms, "b", "b 1");
    At(2ms, "a", "a 2");
    At(3ms, "b", "b 2");
    At(4ms, "b", "b 3");
    EXPECT_THAT(Written(), ElementsAre("a 1", "b 1"));
    m_Sums.SumUp();
    EXPECT_THAT(Written(), IsEmpty()) << "their ten seconds are not over";
    // With true, the counts are written at once, though only 4 ms have passed: a had one line
    // after its first, b had two.
    m_Sums.SumUp(true);
    EXPECT_THAT(Written(), ElementsAre("1 more like this in the last 10 s, the last of them: a 2",
                                       "2 more like this in the last 10 s, the last of them: b 3"));
}

// Kinds made from what peers send stay few, and lines stay short, whatever they were given.
TEST_F(Sums, KindsAndLinesAreBounded) {
    for (size_t i = 0; i < LineSums::kMostKinds + 100; ++i) At(0ms, fmt::format("kind {}", i), "line");
    // Each of the first kMostKinds writes its first line, and the 100 kinds left over write one
    // between them, which leaves 99 counted.
    EXPECT_EQ(Written().size(), LineSums::kMostKinds + 1) << "those past the most share one kind";
    m_Now = kStart + 10s;
    m_Sums.SumUp();
    EXPECT_THAT(Written(), ElementsAre("99 more like this in the last 10 s, the last of them: line"));
    // Had this line fallen to the shared kind, whose sum was just written, it would only be
    // counted, and one line would come out below instead of two.
    At(10s, "long", std::string(100'000, 'x'));
    At(11s, "long", std::string(100'000, 'x'));
    m_Sums.SumUp(true);
    const std::vector<std::string> written = Written();
    ASSERT_EQ(written.size(), 2u) << "the quiet kinds were forgotten, and make room for others";
    EXPECT_EQ(written[0].size(), LineSums::kLongestLine);
    // This one is a sum, so its opening words count towards the limit too.
    EXPECT_EQ(written[1].size(), LineSums::kLongestLine);
}

TEST(PeerLog, AKindIsALineWithoutItsFigures) {
    EXPECT_EQ(PeerLog::KindOf("The server closes a connection from 127.0.0.12: a frame of 2147483647 bytes"),
              "The server closes a connection from #.#.#.#: a frame of # bytes");
    EXPECT_EQ(PeerLog::KindOf("message ends early: 12 bytes wanted, 3 left"),
              PeerLog::KindOf("message ends early: 4 bytes wanted, 0 left"));
}

// The server's log file never grows past its size, and only so many older files are kept beside it.
TEST(ServerLog, TheFileIsMovedAsideAtItsSizeAndOnlyAFewAreKept) {
    const std::filesystem::path folder = MakeTempFolder();
    Log::OpenRotatingFile(folder / "server.log", 4096, 2);
    // Each line takes at least 36 bytes, so a thousand far exceed the 12288 that three files may
    // hold, and the oldest must go.
    for (int i = 0; i < 1000; ++i) Log::Info("line {} of a log that fills its files", i);
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        names.push_back(file.path().filename().string());
        EXPECT_LE(file.file_size(), 4096u) << names.back();
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("server.log", "server.1.log", "server.2.log"));
    std::ifstream newest(folder / "server.log");
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(newest), {}), HasSubstr("line 999 of"));
}

}  // namespace
}  // namespace tamwick
