#pragma once

#include <cstdint>
#include <limits>

namespace tamwick {

// Hands out 1, 2, 3... and starts again at 1 after the largest value; never 0.
template <class Id>
class IDGenerator {
public:
    Id New() {
        if (m_ID == std::numeric_limits<Id>::max()) Reset();
        return ++m_ID;
    }
    void Reset() { m_ID = 0; }

private:
    Id m_ID = 0;
};

using IntIDGenerator = IDGenerator<int32_t>;
using UIntIDGenerator = IDGenerator<uint32_t>;

}  // namespace tamwick
