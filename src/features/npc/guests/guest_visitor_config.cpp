/*
 * Loads the guest table into one file-wide store keyed by visit number and answers lookups from
 * it. DoInit has to run before GetConfigUnit can find a row, and a second DoInit replaces the
 * earlier rows.
 */
#include "features/npc/guests/guest_visitor_config.h"

#include <fmt/format.h>

#include "foundation/table.h"

namespace tamwick {
namespace {

constexpr int kDialogColumns = 5;

Table<GuestVisitorConfigUnit> g_Visits;

}  // namespace

void GuestVisitorConfigMgr::DoInit() {
    g_Visits = {};
    for (const TableRow& row : LoadRows(CONFIG_PATH)) {
        const int key = row.Int("continuous_visit_num");
        // Of two rows for one visit the first holds.
        if (key <= 0 || g_Visits.Find(key)) continue;
        GuestVisitorConfigUnit& visit = g_Visits.Reset(key);
        visit.m_LoopVisitCnt = key;
        visit.m_MinPriceFactor = row.Float("min_price_factor");
        visit.m_MaxPriceFactor = row.Float("max_price_factor");
        visit.m_SpecialRewardRate = row.Float("special_reward_rate");
        visit.m_MinIntervalTi = row.Int("min_interval_time");
        visit.m_MaxIntervalTi = row.Int("max_interval_time");
        visit.m_VisitStayTi = row.Int("stay_time");
        // Blank columns are skipped and close up, so columns 1 and 4 filled give two lines at
        // indexes 0 and 1. A visit may end up with no line.
        for (int i = 1; i <= kDialogColumns; ++i) {
            std::string line = row.String(fmt::format("dialog_{}", i));
            if (!line.empty()) visit.m_Dialog.push_back(std::move(line));
        }
    }
}

const GuestVisitorConfigUnit* GuestVisitorConfigMgr::GetConfigUnit(int loopVisitCnt) {
    return g_Visits.Find(loopVisitCnt);
}

}  // namespace tamwick
