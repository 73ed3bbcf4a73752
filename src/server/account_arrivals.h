#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace tamwick {

// The new or adopted accounts of the last hour, by the address that brought each and of all addresses together, so
// that neither one address nor a crowd of fresh ones makes the store grow faster than a server's players would. Only
// the addresses that brought one in the hour are kept, so that fresh addresses leave nothing behind.
//
// Times are the server's seconds.
class AccountArrivals {
public:
    AccountArrivals(int perAddress, int inAll) : m_PerAddress(perAddress), m_InAll(inAll) {}

    enum class Result { Brought, AddressFull, AllFull };
    struct Verdict {
        Result result = Result::Brought;
        // A refusal of its kind that is the first since the address, or all of them, last brought one.
        bool firstRefusal = false;
    };
    // Counts an account of that address now, if it may bring one.
    Verdict Bring(const std::string& from, uint64_t now);

    // Those of the hour, of all addresses.
    size_t InTheHour() const { return m_All.size(); }
    size_t AddressesKept() const { return m_ByAddress.size(); }

private:
    struct Address {
        std::deque<uint64_t> times;  // Of the hour's accounts.
        bool refused = false;
    };

    void Forget(uint64_t now);

    const int m_PerAddress, m_InAll;
    std::map<std::string, Address> m_ByAddress;
    // The hour's accounts of all addresses, and the address that brought each.
    std::deque<std::pair<uint64_t, std::string>> m_All;
    bool m_AllRefused = false;
};

}  // namespace tamwick
