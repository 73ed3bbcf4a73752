/*
 * Checks the shared helpers of the foundation with fixed inputs: delayed actions, the game's
 * version, small lookups and geometry, durations and local days, random draws and ids. Some work
 * on state kept for the whole program, such as the time scale, the time source and the version, so
 * a change made in one test can reach the next unless it is put back. Delayed actions move on only
 * while a test runs frames or seconds.
 */
#include <gmock/gmock.h>

#include "foundation/game_config.h"
#include "foundation/game_helpers.h"
#include "foundation/id_generator.h"
#include "foundation/random_helper.h"
#include "foundation/time_helper.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace GameConfig;

TEST(DelayDo, FiresOnceAndNeverInsideTheCall) {
    std::string fired;
    const auto note = [&fired](char mark) { return Action(Forever, [&fired, mark] { fired += mark; }); };
    // Neither a negative delay nor one of 0 frames runs its action at once; both wait for a frame,
    // which leaves time to stop the second.
    const int soon = DelayDo(-1.0f, note('a'));
    DelayFramesDo(3, note('b'));
    const int stopped = DelayFramesDo(0, note('x'));
    EXPECT_TRUE(StopDelayDo(stopped));
    EXPECT_FALSE(StopDelayDo(stopped));
    EXPECT_EQ(fired, "");
    RunFrames(2);
    EXPECT_EQ(fired, "a");
    EXPECT_FALSE(StopDelayDo(soon));
    RunFrames();
    EXPECT_EQ(fired, "ab");

    Time::SetScale(0);
    const int paused = DelayDo(1.0f, note('x'));
    DelayRealTimeDo(1, note('c'));
    // At scale 0 only the real-time delay moves on, so c is added while the scaled delay still
    // waits.
    RunSeconds(2);
    StopAllDelayDo();
    Time::SetScale(1);
    RunSeconds(2);
    EXPECT_EQ(fired, "abc");
    // StopAllDelayDo keeps the action from running, but its id stays known, so this gives true,
    // unlike for an action that ran or was stopped singly.
    EXPECT_TRUE(StopDelayDo(paused));
}

TEST(GameConfig, TheFirstVersionCounts) {
    Init("1.300", 7);
    Init("9.9.9", 8);
    // A part is kept in a byte, so 300 becomes 300 - 256 = 44, and the missing third part reads as
    // 0.
    EXPECT_THAT(GetGameVersion(), testing::ElementsAre(1, 44, 0));
}

TEST(GameConfig, SmallRules) {
    for (const int id : {0, 9000, 9012, 9013, 9023, 9034, 9050})
        EXPECT_EQ(GetRecordsType(id), ERecordsType::None) << id;
    EXPECT_EQ(GetRecordsType(9049), ERecordsType::HarvestCrabCount);

    EXPECT_TRUE(IsSegmentIntersection({0, 0}, {1, 1}, {0, 1}, {1, 0}));
    // Two pieces of one line count as meeting even with a gap between them.
    EXPECT_TRUE(IsSegmentIntersection({0, 0}, {1, 0}, {2, 0}, {3, 0}));
    EXPECT_FALSE(IsSegmentIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}));
    EXPECT_FALSE(IsSegmentIntersection({0, 0}, {1, 1}, {0, 3}, {3, 0}));

    const std::vector<Vec3> places = {Vec3(1), Vec3(2), Vec3(3)};
    EXPECT_EQ(GetPosByWeight(places, std::vector{0, 0, 5}), Vec3(3));
    // With no weight to draw by, the result is the origin, which is none of the places.
    EXPECT_EQ(GetPosByWeight(places, std::vector{0, 0}), Vec3(0));
}

TEST(TimeHelper, DurationsShowTheirTwoLargestUnits) {
    const std::pair<float, const char*> cases[] = {
        {-0.5f, "59:59:99"}, {0, "0 s"},    {0.3f, "1 s"},     {59.5f, "60 s"}, {60, "1 m"},
        {61.7f, "1 m 1 s"},  {3601, "1 h"}, {3661, "1 h 1 m"}, {86460, "1 d"},  {90061, "1 d 1 h"}};
    // Below a minute the seconds are rounded up after the unit is chosen, so 59.5 shows as 60 s;
    // from a minute on they are cut, as in 61.7. The second unit is the one right below the
    // largest, so 86460 loses its minute.
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimeHelper::GetMatchTimeStringEx(seconds, ELangType::ENG), text);
    EXPECT_EQ(TimeHelper::GetMatchTimeStringEx(200000, ELangType::CHS), "2天7时");
    EXPECT_EQ(TimeHelper::GetMatchTimeStringEx(7200, ELangType::ZHT), "2時");
    EXPECT_EQ(TimeHelper::GetMatchTimeString(75.25f), "01:15:25");
}

TEST(TimeHelper, DaysAreLocal) {
    // Static because Time is given its address and is not set back at the end of the test.
    static const VirtualTime eightHoursAhead(0, 8 * 3600);
    Time::SetSource(&eightHoursAhead);
    // Local midnight is 16:00 UTC of the day before, so the first pair below lies on two local
    // days but on one UTC day.
    const uint64_t midnight = 20000 * 86400 - 8 * 3600;
    EXPECT_FALSE(TimeHelper::IsSameDay(midnight - 60, midnight + 60));
    EXPECT_TRUE(TimeHelper::IsSameDay(midnight, midnight + 86399));
    EXPECT_TRUE(TimeHelper::IsContinueDay(midnight - 60, midnight + 60));
    // Calendar days count, not hours: this pair is almost 48 hours apart on neighbouring days,
    // while the next is 24 hours and a minute apart with a whole day between.
    EXPECT_TRUE(TimeHelper::IsContinueDay(midnight - 86340, midnight + 86340));
    EXPECT_FALSE(TimeHelper::IsContinueDay(midnight - 60, midnight + 86400));

    const DateTime local = UnixTime::TimestampToLocalDateTime(midnight);
    EXPECT_EQ(ConvertHelper::TimeToString(local, "%F %R"), "2024-10-04 00:00");
    EXPECT_EQ(ConvertHelper::StringToTime("2024-10-04", "%F"), local);
    EXPECT_EQ(UnixTime::DateTimeToTimestamp(DateTime(std::chrono::milliseconds(2500))), 2);
}

TEST(RandomHelper, DrawsStayBelowTheirBoundAndIdsSkipZero) {
    std::set<int> bytes;
    std::set<ELangType> languages;
    for (int i = 0; i < 5000; ++i) {
        bytes.insert(RandomHelper::NextSByte(true));
        languages.insert(RandomHelper::NextEnum<ELangType>());
        ASSERT_TRUE(std::isfinite(RandomHelper::NextFloat()));
    }
    EXPECT_EQ(*bytes.begin(), -128);
    // 127 is the bound itself and is not drawn.
    EXPECT_EQ(*bytes.rbegin(), 126);
    EXPECT_EQ(languages.size(), 3u);

    IDGenerator<uint8_t> ids;
    for (int i = 0; i < 255; ++i) ids.New();
    // After 255 ids the 8-bit counter wraps to 0, which is skipped, so ids start again at 1.
    EXPECT_EQ(ids.New(), 1);
}

}  // namespace
}  // namespace tamwick
