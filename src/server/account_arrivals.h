#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tamwick {

// The new or adopted accounts of the last hour, by the address that brought each, so that one address does not make
// the store grow faster than a household's players would, and of all addresses together where the keeper bounds them.
// Only the addresses that brought one in the hour are kept, and of them the latest so many, so that fresh addresses
// leave nothing behind.
//
// Times are the server's seconds.
class AccountArrivals {
public:
    // An address forgotten for room has seen this many others bring accounts since its last, which only a crowd of
    // fresh addresses does, and such a crowd needs no old address's share. Some 150 bytes each.
    static constexpr size_t kAddressesKept = 16384;

    // None in all: as many as the addresses bring.
    AccountArrivals(int perAddress, std::optional<int> inAll) : m_PerAddress(perAddress), m_InAll(inAll) {}

    enum class Result { Brought, AddressFull, AllFull };
    struct Verdict {
        Result result = Result::Brought;
        // A refusal of its kind that is the first since the address, or all of them, last brought one.
        bool firstRefusal = false;
    };
    // Counts an account of that address now, if it may bring one.
    Verdict Bring(const std::string& from, uint64_t now);

    // Those of the hour, of all addresses, where they are bounded.
    size_t InTheHour() const { return m_All.size(); }
    size_t AddressesKept() const { return m_ByAddress.size(); }

private:
    struct Address {
        // Of the hour's accounts, from `first` on: those before it have gone out of the hour.
        std::vector<uint64_t> times;
        size_t first = 0;
        bool refused = false;
        std::list<std::string>::iterator latest;  // Its place among the addresses, by their latest account.
        size_t Count() const { return times.size() - first; }
        void ForgetPast(uint64_t now);
    };

    void Forget(uint64_t now);

    const int m_PerAddress;
    const std::optional<int> m_InAll;
    std::unordered_map<std::string, Address> m_ByAddress;
    std::list<std::string> m_ByLatest;  // The address whose latest account is the oldest first.
    std::deque<uint64_t> m_All;         // The hour's accounts of all addresses, where they are bounded.
    bool m_AllRefused = false;
};

}  // namespace tamwick
