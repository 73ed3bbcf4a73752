#include "foundation/speedup_config.h"

#include "foundation/table.h"

namespace tamwick::SpeedupConfigMgr {
namespace {

Table<SpeedupConfigUnit> g_Bands;

}  // namespace

void DoInit() {
    g_Bands = {};
    g_Bands.Load(CONFIG_PATH, "serial_num", [](SpeedupConfigUnit& band, const TableRow& row) {
        band.m_MinTime = row.Int("min_time");
        band.m_MaxTime = row.Int("max_time");
        band.m_DiamondNum = row.Int("diamond_num");
    });
}

const SpeedupConfigUnit* GetConfigUnit(int id) { return g_Bands.Find(id); }

int GetDiamondNumByTime(int seconds) {
    for (const SpeedupConfigUnit& band : g_Bands.All()) {
        if (band.m_MinTime <= seconds && seconds < band.m_MaxTime) return band.m_DiamondNum;
    }
    return 0;
}

}  // namespace tamwick::SpeedupConfigMgr
