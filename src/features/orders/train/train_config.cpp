/*
 * Loads the train's orders and line settings into two tables and draws new orders at random for a
 * player's level. DoInit has to run before the lookups find anything. GetNewOrder needs both
 * tables, since the first line's level sets the lowest order level it may draw.
 */
#include "features/orders/train/train_config.h"

#include <algorithm>

#include "engine/base/random.h"
#include "foundation/table.h"

namespace tamwick {

// Counts needs up to the first empty one, so the ids 5, 0, 7 give 1 and a full list gives its
// whole size.
int TrainOrderConfigUnit::SeatCount() const {
    const auto end = std::ranges::find_if(m_ItemNeed, [](const ItemIDAndNumUnit& need) { return need.m_ItemId <= 0; });
    return static_cast<int>(end - m_ItemNeed.begin());
}

namespace TrainConfigMgr {
namespace {

// Of the player's level, then of each one below it.
constexpr std::array kLevelWeights{50, 40, 30, 20, 10};

Table<TrainOrderConfigUnit> g_Orders;
Table<TrainSettingConfigUnit> g_Settings;

void LoadOrders() {
    for (const TableRow& row : LoadRows(TRAIN_ORDERS_CONFIG_PATH)) {
        const int id = row.Int("train_order_id");
        // Here the first row with an id wins and later ones are skipped, as are ids of zero or
        // less.
        if (id <= 0 || g_Orders.Find(id)) continue;
        TrainOrderConfigUnit& order = g_Orders.Reset(id);
        order.m_LevelNeed = row.Int("level_need");
        const auto needs = row.Items("item_need_{}", "item_num_{}", std::ssize(order.m_ItemNeed));
        std::ranges::copy(needs, order.m_ItemNeed.begin());
        const auto buildings = row.Ints("building_need_{}", std::ssize(order.m_BuildingNeed));
        std::ranges::copy(buildings, order.m_BuildingNeed.begin());
    }
}

// A repeated line keeps its place and takes the later level.
void LoadSettings() {
    for (const TableRow& row : LoadRows(TRAIN_SETTING_CONFIG_PATH)) {
        const int id = row.Int("pipe_line");
        TrainSettingConfigUnit* line = g_Settings.Find(id);
        if (!line) {
            line = &g_Settings.Reset(id);
            line->m_LineId = id;
        }
        line->m_LevelNeed = row.Int("level_need");
    }
}

}  // namespace

// Empties both tables first, so rows of an earlier load don't linger. The getters hand out
// pointers to table rows, so fetch them again after a reload.
void DoInit() {
    g_Orders = {};
    g_Settings = {};
    LoadOrders();
    LoadSettings();
}

const TrainOrderConfigUnit* GetTrainOrderConfigUnit(int id) { return g_Orders.Find(id); }

const TrainSettingConfigUnit* GetSettingConfigUnit(int id) { return g_Settings.Find(id); }

const TrainSettingConfigUnit* GetTrainSceneSettingConfigUnit(int sceneIdx) {
    // Scene lines count from 1; null means an index out of range or a line without a row.
    if (sceneIdx < 1 || sceneIdx > LINE_COUNT) return nullptr;
    return GetSettingConfigUnit(SCENE_SETTING_BASE_ID + sceneIdx);
}

std::vector<const TrainOrderConfigUnit*> GetAllOrderConfigUnit() {
    std::vector<const TrainOrderConfigUnit*> rows;
    for (const TrainOrderConfigUnit& row : g_Orders.All()) rows.push_back(&row);
    return rows;
}

const TrainOrderConfigUnit* GetNewOrder(int playerLvl, int exclude1, int exclude2, int exclude3) {
    const TrainSettingConfigUnit* first = GetTrainSceneSettingConfigUnit(1);
    const int lowest = first ? first->m_LevelNeed : 0;
    if (playerLvl < lowest) return nullptr;

    // Levels below the first line's never count, so a new line starts on orders of its own level.
    const int levels = std::min<int>(kLevelWeights.size(), playerLvl - lowest + 1);
    // For a player at level 12 with the first line at 10, three levels count and the sum is 50 +
    // 40 + 30 = 120. A draw of 95 passes 50 and 90 and falls below 120, so level 10 is chosen.
    int sum = 0;
    for (int i = 0; i < levels; ++i) sum += kLevelWeights[i];
    int r = Random::Range(0, sum);
    int chosen = playerLvl;
    for (int i = 0, running = 0; i < levels; ++i) {
        running += kLevelWeights[i];
        if (r < running) {
            chosen = playerLvl - i;
            break;
        }
    }

    std::vector<const TrainOrderConfigUnit*> candidates;
    for (const TrainOrderConfigUnit& row : g_Orders.All()) {
        const bool excluded = row.m_Id == exclude1 || row.m_Id == exclude2 || row.m_Id == exclude3;
        if (row.m_LevelNeed == chosen && !excluded) candidates.push_back(&row);
    }
    // No other level is tried when the chosen one has nothing left, so callers must expect null
    // even at a sufficient level.
    if (candidates.empty()) return nullptr;
    return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace TrainConfigMgr
}  // namespace tamwick
