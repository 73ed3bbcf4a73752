#pragma once

#include <cstdint>

namespace tamwick {

// A stack of one item: in the inventory, or standing in a production slot.
struct ItemBase {
    explicit ItemBase(int id) : pId(id) {}

    int pId;
    uint32_t pCount() const { return m_Count; }

    // A count below 1 changes nothing.
    uint32_t AddCnt(int cnt) { return cnt > 0 ? m_Count += cnt : m_Count; }
    // False, and nothing is taken, when there are too few.
    bool RemoveCnt(int cnt) {
        if (cnt <= 0) return true;
        if (m_Count < static_cast<uint32_t>(cnt)) return false;
        m_Count -= cnt;
        return true;
    }

    // In a production slot
    int pProduceTime = 0;
    float p_fProduceTime() const { return m_fProduceTime; }
    void p_fProduceTime(float seconds) {
        m_fProduceTime = seconds;
        pProduceTime = static_cast<int>(seconds);
    }
    uint8_t m_BoxIdx = 0;
    uint8_t m_UnlockState = 0;
    uint8_t m_ProductState = 0;
    float m_ProduceFinishTime = 0;
    bool m_CanCollect = false;

private:
    uint32_t m_Count = 0;
    float m_fProduceTime = 0;
};

}  // namespace tamwick
