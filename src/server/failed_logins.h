#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/bytes.h"

namespace tamwick {

// Logins to known accounts, and the wrong passwords among them, so that guessing costs the guesser time and the server
// little, and never holds the rightful player out.
//
// The server makes every password, twenty random letters and digits, which no guesser finds: so a login is never held
// back before its password is checked, only a wrong answer is. A password is checked at once where a right login of
// the account since the server started tells quickly whether it is the same; otherwise by its stored hash, which costs
// the pool a good part of a millisecond, and of which only so many begin a second in all. Those wait their turn here,
// first those of the addresses that have sent fewest wrong passwords lately, so that a player whose address guesses
// nothing goes ahead of any crowd of guessers. A wrong password's answer waits: a few of an address go at once, and
// past them each waits twice as long as the one before, up to a cap; and in all, no more than so many a second are
// answered. A guesser's connection hears nothing more until then, so it can only dial again for its next guess, and
// what it can hold of the server stays what any connection can.
class FailedLogins {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Failures are forgotten once an address has had none for this long.
    static constexpr std::chrono::minutes kRemembered{10};
    // Addresses whose failures are remembered at most: those that failed most lately. A crowd of fresh addresses, which
    // cost a stranger nothing, would otherwise have the server keep one for each for ten minutes; past this many, the
    // one that failed least lately is forgotten first. Each address gets a few answers at once in any case, and the
    // wrong answers and the checks in all stay bounded whatever is forgotten, so this bounds only what an address that
    // keeps guessing beside such a crowd is held back by: more than a minute's worth of the wrong answers that the
    // server gives in all, and a few seconds' worth of those it can tell at once.
    static constexpr size_t kAddressesRemembered = 1 << 16;
    // A wrong password whose answer could not go for this long is not answered at all.
    static constexpr std::chrono::seconds kLongestHeld{5};
    // A login that has waited this long for its check goes ahead of those of addresses with fewer failures, the one
    // that came first first: fresh addresses, which have none, would otherwise keep a player whose household's others
    // guess waiting behind them for as long as they keep coming.
    static constexpr std::chrono::milliseconds kLongestPassedOver{250};
    // Accounts whose right logins are remembered: those right most lately. A server that runs for months sees far
    // more accounts than play on it at a time, and one that is forgotten is only checked by its stored hash again.
    static constexpr size_t kRightRemembered = 4096;

    struct Limits {
        // As the server's limits say: `free` wrong answers of an address go at once, and past them each waits twice as
        // long as the one before, from `firstWait` up to `longestWait`.
        int free = 3;
        std::chrono::milliseconds firstWait{250};
        std::chrono::milliseconds longestWait{2'000};
        // Wrong passwords answered a second, and checks by the stored hash begun a second, of all addresses together.
        int wrongASecond = 100;
        int checksASecond = 400;
    };
    explicit FailedLogins(const Limits& limits);

    // What a password check by the stored hash is told by: the hash that the store holds for the account, so that what
    // is remembered of a right login goes with a password that was changed since.
    enum class Known { Right, Wrong, Unknown };
    // A right one counts as the account's latest.
    Known Quick(uint32_t account, ByteView stored, const std::string& password);
    // The password was found right against that stored hash: the next logins of the account are told at once.
    void Right(uint32_t account, ByteView stored, const std::string& password);
    size_t RightKept() const { return m_Right.size(); }
    // The addresses whose failures are remembered.
    size_t AddressesKept() const { return m_Addresses.size(); }

    // A login, by the caller's number for it, waits for a check by the stored hash.
    void Queue(uint64_t login, const std::string& from, TimePoint now);
    // Of those that wait, the one whose check begins next, and how long from now it may; nothing if none waits, or
    // while a few checks are under way already: the order in which they are done is told here, not by the pool. First
    // any that has been passed over for long, else those of the addresses with fewest failures.
    std::optional<std::pair<uint64_t, std::chrono::milliseconds>> Next(TimePoint now) const;
    // Its check begins: it waits no more, and the checks that begin after it are spaced behind it.
    void Begin(uint64_t login, TimePoint now);
    // A check begun is over, right or wrong.
    void End() { m_Checking = std::max(0, m_Checking - 1); }
    // It waits no more: its connection has gone.
    void Drop(uint64_t login);
    bool Waiting(uint64_t login) const { return m_Queue.contains(login); }

    // A wrong password from the address: counts it, and says when its answer may go, or nothing if it would wait too
    // long and is not answered.
    std::optional<TimePoint> Wrong(const std::string& from, TimePoint now);

private:
    struct Address {
        int failures = 0;
        TimePoint lastFailure;
        TimePoint nextAnswer;                     // When the next wrong answer may go.
        std::list<std::string>::iterator latest;  // Its place in m_ByLastFailure.
    };
    struct Queued {
        std::string from;
        uint64_t arrival = 0;
        TimePoint at;
    };
    struct Remembered {
        Bytes stored;
        Bytes quick;
        std::list<uint32_t>::iterator latest;  // Its place in m_RightOrder.
    };

    // The address's count of failures, none once they are forgotten.
    int FailuresOf(const std::string& from, TimePoint now) const;
    Bytes QuickOf(const std::string& password) const;
    // What a count of failures makes the next wrong answer wait after the last one.
    std::chrono::milliseconds Spacing(int failures) const;
    void ForgetOld(TimePoint now);

    const Limits m_Limits;
    // Known to this server alone, so that what is remembered of right passwords tells nothing once it has gone.
    const Bytes m_Key;
    std::unordered_map<std::string, Address> m_Addresses;
    std::list<std::string> m_ByLastFailure;  // The addresses of m_Addresses, the one that failed least lately first.
    std::map<uint64_t, Queued> m_Queue;
    std::unordered_map<uint32_t, Remembered> m_Right;
    std::list<uint32_t> m_RightOrder;  // The accounts of m_Right, the one right least lately first.
    uint64_t m_Arrivals = 0;
    int m_Checking = 0;
    // Where the spacing of checks and of wrong answers in all has got to: each next one a step behind.
    TimePoint m_NextCheck, m_NextWrong;
    TimePoint m_LastForgotten;
};

}  // namespace tamwick
