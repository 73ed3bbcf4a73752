#include "server/account_arrivals.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <optional>

namespace tamwick {
namespace {

using Result = AccountArrivals::Result;

std::string Host(int host) { return fmt::format("10.{}.{}.{}", host >> 16 & 0xFF, host >> 8 & 0xFF, host & 0xFF); }

constexpr uint64_t kStart = 1'800'000'000, kHour = 3600;

// An address brings a few in an hour, and all of them together so many; each refusal says which bound it met, and the
// first of its kind since the last account is told as such.
TEST(AccountArrivals, AnAddressAndAllTogetherBringOnlySoManyAnHour) {
    AccountArrivals arrivals(2, 3);
    const auto bring = [&](int host, uint64_t at) { return arrivals.Bring(Host(host), kStart + at).result; };
    EXPECT_EQ(bring(1, 0), Result::Brought);
    EXPECT_EQ(bring(1, 10), Result::Brought);
    const AccountArrivals::Verdict first = arrivals.Bring(Host(1), kStart + 20);
    EXPECT_EQ(first.result, Result::AddressFull);
    EXPECT_TRUE(first.firstRefusal);
    EXPECT_FALSE(arrivals.Bring(Host(1), kStart + 30).firstRefusal);
    EXPECT_EQ(bring(2, 40), Result::Brought);
    EXPECT_EQ(bring(3, 50), Result::AllFull);
    EXPECT_EQ(arrivals.InTheHour(), 3u);
    EXPECT_EQ(bring(3, kHour), Result::Brought) << "the first has gone out of the hour";
    EXPECT_EQ(bring(1, kHour + 5), Result::AllFull);
    EXPECT_EQ(bring(1, kHour + 10), Result::Brought);
}

// With no bound in all, as by default, no crowd of fresh addresses shuts the door: a newcomer brings its account
// after a hundred thousand of them, and one address still brings only its own share.
TEST(AccountArrivals, WithNoBoundInAllACrowdLeavesTheNewcomerItsShare) {
    AccountArrivals arrivals(2, std::nullopt);
    for (int host = 0; host < 100'000; ++host) {
        ASSERT_EQ(arrivals.Bring(Host(host), kStart + host / 1000).result, Result::Brought) << Host(host);
    }
    EXPECT_EQ(arrivals.Bring(Host(200'000), kStart + 100).result, Result::Brought);
    EXPECT_EQ(arrivals.Bring(Host(200'000), kStart + 101).result, Result::Brought);
    EXPECT_EQ(arrivals.Bring(Host(200'000), kStart + 102).result, Result::AddressFull);
    EXPECT_EQ(arrivals.InTheHour(), 0u) << "nothing kept for a bound that there is not";
    EXPECT_EQ(arrivals.Bring(Host(200'000), kStart + 100 + kHour).result, Result::Brought) << "an hour later";
}

// However many fresh addresses ask, as a crowd of strangers may for months, only those that brought an account in the
// hour are kept: also where no address may bring any.
TEST(AccountArrivals, KeepNothingOfTheAddressesThatBroughtNone) {
    constexpr int kCrowd = 100'000;
    struct Case {
        const char* name;
        int perAddress;
        std::optional<int> inAll;
        size_t kept;  // Once the whole crowd has asked.
    };
    for (const Case& each : {
             Case{"no address may bring any", 0, 100, 0},
             Case{"all together bring a hundred", 10, 100, 100},
             Case{"none may be brought at all", 10, 0, 0},
             Case{"each brings its own, with no bound in all", 10, std::nullopt, AccountArrivals::kAddressesKept},
         }) {
        SCOPED_TRACE(each.name);
        AccountArrivals arrivals(each.perAddress, each.inAll);
        for (int host = 0; host < kCrowd; ++host) arrivals.Bring(Host(host), kStart + host / 100);
        EXPECT_EQ(arrivals.AddressesKept(), each.kept);
        arrivals.Bring(Host(kCrowd), kStart + 2 * kHour);
        EXPECT_LE(arrivals.AddressesKept(), 1u) << "an hour later";
    }
}

}  // namespace
}  // namespace tamwick
