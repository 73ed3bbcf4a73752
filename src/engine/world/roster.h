#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tamwick {

// The enabled components of one class, in no particular order. Each holds a `Roster<T>::Seat`, which it takes when
// enabled and which is given up at the latest with the component, so the list never dangles. Nothing may be enabled
// or disabled during a walk over `All`.
template <class T>
class Roster {
public:
    class Seat {
    public:
        Seat() = default;
        Seat(const Seat&) = delete;
        Seat& operator=(const Seat&) = delete;
        ~Seat() { Leave(); }

        void Take(T* member) {
            if (m_Index != kNone) return;
            m_Index = Get().members.size();
            Get().members.push_back(member);
            Get().seats.push_back(this);
        }

        void Leave() {
            if (m_Index == kNone) return;
            auto& [members, seats] = Get();
            members[m_Index] = members.back();
            seats[m_Index] = seats.back();
            seats[m_Index]->m_Index = m_Index;
            members.pop_back();
            seats.pop_back();
            m_Index = kNone;
        }

    private:
        static constexpr size_t kNone = ~size_t{0};
        size_t m_Index = kNone;
    };

    static std::span<T* const> All() { return Get().members; }

private:
    struct Lists {
        std::vector<T*> members;
        std::vector<Seat*> seats;
    };

    // Never freed: components may outlive any other static object.
    static Lists& Get() {
        static auto* lists = new Lists;
        return *lists;
    }
};

}  // namespace tamwick
