#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamwick {

// What a guest on a given visit in a row offers, and how long it stays.
struct GuestVisitorConfigUnit {
    int m_LoopVisitCnt = 0;
    float m_MinPriceFactor = 0;
    float m_MaxPriceFactor = 0;
    float m_SpecialRewardRate = 0;
    int m_MinIntervalTi = 0;
    int m_MaxIntervalTi = 0;  // not reached
    int m_VisitStayTi = 0;    // from the arrival, the walk in included
    std::vector<std::string> m_Dialog;
};

namespace GuestVisitorConfigMgr {

inline constexpr std::string_view CONFIG_PATH = "TextAssets/guest_settings";

void DoInit();
// Null when the table has no row for that visit in a row.
const GuestVisitorConfigUnit* GetConfigUnit(int loopVisitCnt);

}  // namespace GuestVisitorConfigMgr
}  // namespace tamwick
