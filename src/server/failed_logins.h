#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace tamwick {

// Wrong passwords, counted by the address that sent them and by the account that they were for, so that guessing costs
// the guesser time and the server nothing much: once an address or an account has had a few, each next password for
// it waits longer before it is checked, up to a cap, and only one is checked at a time (ServerLimits has the figures).
// A login from the address that last logged the account in answers to that address's count alone, so that others
// guessing an account never lock its player out.
class FailedLogins {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Failures are forgotten once an address or an account has had none for this long.
    static constexpr std::chrono::minutes kRemembered{10};

    // As the limits say: `free` failures are checked at once, and past them each next check waits twice as long as the
    // one before, from `firstWait` up to `longestWait`.
    FailedLogins(int free, std::chrono::milliseconds firstWait, std::chrono::milliseconds longestWait);

    // What a login waited behind: the last check begun of each of its two counts.
    struct Ticket {
        uint64_t address = 0;
        uint64_t account = 0;
        bool operator==(const Ticket&) const = default;
    };

    // How long a login of `account` from `from` must wait before its password is checked, and its ticket.
    std::pair<std::chrono::milliseconds, Ticket> Wait(const std::string& from, uint32_t account, TimePoint now);
    // Whether a login that waited with this ticket is the first to come back since: no check of its counts has begun
    // meanwhile, so its turn is now. Others that waited as long wait again, behind the one that went.
    bool First(const std::string& from, uint32_t account, const Ticket& ticket) const;
    // A check under way, and the counts that it is in.
    struct Check {
        std::string from;
        uint32_t account = 0;
        bool ofAccount = false;
    };
    // Its password is being checked from now on.
    Check Begin(const std::string& from, uint32_t account, TimePoint now);
    // The check is over, right or wrong.
    void End(const Check& check, bool right, TimePoint now);

private:
    struct Count {
        int failures = 0;
        int checking = 0;
        TimePoint lastFailure;
        TimePoint next;  // When the next check may begin.
        uint64_t lastBegun = 0;
    };
    // The two counts of a login: the account's is none for the account's own address.
    Count* AddressCount(const std::string& from, TimePoint now, bool make);
    Count* AccountCount(const std::string& from, uint32_t account, TimePoint now, bool make);
    // What a count of failures and checks under way makes the next one wait.
    std::chrono::milliseconds Spacing(int count) const;
    template <class Key>
    static Count* Find(std::map<Key, Count>& counts, const Key& key, TimePoint now, bool make);
    void ForgetOld(TimePoint now);

    const int m_Free;
    const std::chrono::milliseconds m_FirstWait, m_LongestWait;
    std::map<std::string, Count> m_ByAddress;
    std::map<uint32_t, Count> m_ByAccount;
    // Where each account last logged in.
    std::map<uint32_t, std::string> m_OwnAddress;
    uint64_t m_Begun = 0;
    TimePoint m_LastForgotten;
};

}  // namespace tamwick
