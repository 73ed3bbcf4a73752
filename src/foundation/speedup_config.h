#pragma once

#include <string_view>

namespace tamwick {

// The price of finishing a wait that has from m_MinTime up to, not including, m_MaxTime seconds left.
struct SpeedupConfigUnit {
    int m_Id = 0;
    int m_MinTime = 0;
    int m_MaxTime = 0;
    int m_DiamondNum = 0;
};

namespace SpeedupConfigMgr {

inline constexpr std::string_view CONFIG_PATH = "TextAssets/speedup";

void DoInit();
const SpeedupConfigUnit* GetConfigUnit(int id);
// The first band that fits decides; a time that none covers is free.
int GetDiamondNumByTime(int seconds);

}  // namespace SpeedupConfigMgr
}  // namespace tamwick
