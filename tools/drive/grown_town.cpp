/*
 * Rebuilds the town of a save from its level and a wished size. TownGrower first notes which
 * working buildings the town should have, then empties the save's lists and refills them tile by
 * tile from the middle outwards, asking TownPlan what each tile is meant for. The sets of
 * buildable and taken tiles tie its steps together: whatever is laid down takes its tiles, and
 * later steps pass over them. Each building put down goes straight to Foreman, which backdates its
 * work so that the town looks lived in. Ponds and story progress are set last and touch no land.
 */
#include "drive/grown_town.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "drive/built_in.h"
#include "drive/town_plan.h"
#include "engine/base/time.h"
#include "features/guild/cooperative_building.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "town/store/store_config.h"

namespace tamwick {
namespace {

using namespace BuiltIn;
using Kind = EBuildingConfigType;
using TownPlan::Lot;

// The side of a locked area in tiles; LotFor also sends unlisted kinds of this size to the large
// lots.
constexpr int AREA_SIZE = 3;
constexpr int kSardine = 5001;  // the first fish of the book
// How far on a run of things is with its work; at 1 it is ripe.
constexpr std::array STAGES{1.0, 0.7, 1.0, 1.0, 0.4, 1.0, 0.8, 1.0, 0.1};
const std::map<Lot, int> ROAD_IDS{{Lot::Lane, 1}, {Lot::Street, 2}};

// The row is dereferenced unchecked, so an id passed here, or to SizeOf and LotFor, must be in the
// building table.
const TableRow& RowOf(int configId) { return *BuildingRow(configId, 1); }
Kind KindOf(const TableRow& row) { return static_cast<Kind>(row.Int("type")); }
// Only the first number counts, so a building is treated as a square.
int SizeOf(int configId) { return RowOf(configId).IntArray("size", 1, 'x').at(0); }
TilePos TileOf(const BuildingUnitData& building) { return {building.m_PosX, building.m_PosY}; }
// Locked areas sit in the same list as the buildings, so code that counts or clears that list has
// to tell them apart.
bool IsLockedArea(const BuildingUnitData& building) { return building.m_Type == BuildingId::BlockArea; }

// The squared distance, which sorts the same as the true one and stays in whole numbers: a tile 3
// and 4 away gives 25.
int Remoteness(TilePos tile) {
    const TilePos way = tile - TownPlan::MIDDLE;
    return way.x * way.x + way.y * way.y;
}

std::vector<TilePos> Footprint(TilePos corner, int size) {
    std::vector<TilePos> tiles;
    // Goes row by row from the corner with the lowest x and y; size 2 gives the offsets (0,0),
    // (1,0), (0,1), (1,1).
    for (int i = 0; i < size * size; ++i) tiles.push_back(corner + TilePos{i % size, i / size});
    return tiles;
}

// Lawn for a decoration.
Lot LotFor(int configId) {
    const Kind kind = KindOf(RowOf(configId));
    switch (kind) {
        case Kind::Main: return Lot::Hall;
        case Kind::Barn: return Lot::Barn;
        case Kind::Name: return Lot::Sign;
        case Kind::Farmland: return Lot::Field;
        case Kind::CommonFeed: return Lot::Pen;
        case Kind::Bee: return Lot::Hive;
        case Kind::Flower: return Lot::FlowerBed;
        case Kind::Tree: return Lot::Tree;
        case Kind::Bacca: return Lot::Bush;
        default: break;
    }
    // Relies on the decoration kinds being numbered from Decorate1 upwards. Kinds below it that
    // the switch does not name are told apart by size alone.
    if (kind >= Kind::Decorate1) return Lot::Lawn;
    return SizeOf(configId) == AREA_SIZE ? Lot::Large : Lot::Workshop;
}

// How many of a store row's building a player of that level may own.
int Allowance(const TableRow& goods, int level) {
    int count = 0;
    // Tiers are numbered from 1 without gaps, as the first missing column ends the loop. A tier's
    // number replaces the one before instead of adding to it: with 2, 4 and 6 at levels 1, 5 and
    // 10, a player of level 7 may own 4. No tier reached gives 0.
    for (int tier = 1; goods.Has(fmt::format("buy_num_{}", tier)); ++tier) {
        if (goods.Int(fmt::format("level_need_{}", tier)) <= level) count = goods.Int(fmt::format("buy_num_{}", tier));
    }
    return count;
}

// Puts buildings to work, each a little differently from the one before.
class Foreman {
public:
    // Keeps pointers to the table's own rows, so the item table has to stay loaded and unchanged
    // while the foreman is in use.
    explicit Foreman(int level) : m_Level(level) {
        for (const TableRow& item : Rows("all_items")) {
            const bool isSown = static_cast<EItemType>(item.Int("type")) == EItemType::Crops;
            if (isSown && item.Int("level_need") <= level) m_Crops.push_back(&item);
        }
    }

    void Employ(BuildingUnitData& building) {
        const TableRow& row = RowOf(building.m_Type);
        const Kind kind = KindOf(row);
        // A building can stand in the town before its level is reached; it is then left idle.
        if (row.Int("level_need") > m_Level) return;
        if (kind == Kind::Farmland) Sow(building);
        if (kind == Kind::Tree || kind == Kind::Bacca) Grow(building, row);
        if (kind == Kind::CommonFeed || kind == Kind::Bee) Feed(building, row);
        if (IsFactory(kind)) Queue(building, row);
    }

private:
    // The start time that puts work at this stage now: stage 0.4 of a 100 second job began 40
    // seconds ago.
    static uint64_t BeganAt(double stage, int seconds) { return static_cast<uint64_t>(Time::Unix() - stage * seconds); }
    // Trees, pen slots and workshops draw from one shared turn, so the order in which buildings
    // are put down decides their stages. Fields do not use it.
    double NextStage() { return STAGES[m_Turn++ % STAGES.size()]; }

    // Each row of a block is one sowing.
    void Sow(BuildingUnitData& field) {
        // Fields in the same block column and with the same y share a run. The map's size is read
        // before the new entry goes in, so the first run gets 0 and the next 1, while a known run
        // keeps its number. Run 10 takes stage 10 % 9 = 1, which is 0.7.
        const size_t run =
            m_Runs.try_emplace({field.m_PosX / TownPlan::PITCH, field.m_PosY}, m_Runs.size()).first->second;
        const TableRow& crop = *m_Crops[run % m_Crops.size()];
        const double stage = STAGES[run % STAGES.size()];
        field.SetCrop(crop.Int("id"), stage == 1, BeganAt(stage, crop.Int("grow_time")));
    }

    void Grow(BuildingUnitData& tree, const TableRow& row) {
        const double stage = NextStage();
        // The exact comparison holds because the stages are literals, never computed. A ripe tree
        // needs no start time.
        tree.m_Harvestable = stage == 1;
        if (!tree.m_Harvestable) tree.m_BeginProduceTime = BeganAt(stage, row.Int("grow_time"));
    }

    void Feed(BuildingUnitData& pen, const TableRow& row) {
        for (int slot = 0; slot < row.Int("slot_num"); ++slot) {
            pen.m_ProducingList[slot] = static_cast<uint16_t>(row.Int("animal_item"));
            // Each slot takes a turn of its own. Halving the stage keeps the animals at most half
            // grown, so none is done at the start.
            pen.m_BeginProduceTimeList[slot] = BeganAt(NextStage() / 2, row.Int("animal_grow_time"));
        }
    }

    void Queue(BuildingUnitData& workshop, const TableRow& row) {
        const auto product = static_cast<uint16_t>(row.Int("recipe1_item_id"));
        std::fill_n(workshop.m_ProducingList.begin(), row.Int("slot_num"), product);
        // One turn serves the whole workshop. The job in hand is at most half done: stage 0.8 of a
        // 100 second recipe began 40 seconds ago. At stage 1 a finished product also waits to be
        // collected.
        const double stage = NextStage();
        workshop.m_BeginProduceTime = BeganAt(stage / 2, row.Int("recipe1_time"));
        if (stage == 1) workshop.m_GoodsDoneList[0] = product;
    }

    int m_Level;
    std::vector<const TableRow*> m_Crops;
    std::map<std::pair<int, int>, size_t> m_Runs;
    size_t m_Turn = 0;
};

class TownGrower {
public:
    TownGrower(PlayerDataFromLocal& data, TownSize size)
        : m_Data(data), m_Size(size), m_Level(static_cast<int>(data.level)), m_Foreman(m_Level) {}

    // The order matters. The buildings are counted before ClearLand removes them, and locked areas
    // take their tiles before anything is laid. Roads come before buildings, since a building
    // without a lot may settle on any free tile. FillUp copies the mix of what stands, so it
    // follows Decorate.
    void Grow() {
        ListWorkingBuildings();
        ClearLand();
        Survey();
        LayRoads();
        PlaceWorkingBuildings();
        Decorate();
        FillUp();
        OpenPonds();
        ReachStory();
    }

private:
    // A player who has just come to the level has claimed the story's tasks of the levels before it and works on the
    // next, which is of this level or a later one; past the last, the last is still to be claimed.
    void ReachStory() {
        const std::vector<TableRow>& tasks = Rows("quests");
        if (tasks.empty()) return;
        std::map<int, const TableRow*> byId;
        for (const TableRow& task : tasks) byId.emplace(task.Int("id"), &task);
        const TableRow* reached = &tasks.front();
        // Follows next_quest from the first task until one is at the player's level or above. With
        // levels 1, 1, 2, 3 and a player of level 2 it stops at the third. A link to no known task
        // ends the walk on the task already reached.
        for (auto next = byId.end(); reached->Int("level") < m_Level; reached = next->second) {
            next = byId.find(reached->Int("next_quest"));
            if (next == byId.end()) break;
        }
        m_Data.storyTaskId = reached->Int("id");
        m_Data.storyTaskState = StoryTaskUnit::InProgress;
        m_Data.storyTaskFinishNum = {0};
    }

    // The fishing island's ponds that the level allows are open, as a player of that level has opened them. Every
    // other one has a fish on its bait, and the rest a net full of catch, waiting to be taken in.
    void OpenPonds() {
        for (const TableRow& pond : Rows("fishing_area")) {
            const int id = pond.Int("area_id");
            if (pond.Int("level_need") > m_Level ||
                std::ranges::count(m_Data.fishingAreaList, id, &FishingAreaUnit::m_Id) > 0)
                continue;
            FishingAreaUnit& open = m_Data.fishingAreaList.emplace_back(FishingAreaUnit{.m_Id = id});
            // The size includes the pond just added and those the save already had. With one pond
            // open before, the first new one makes 2 and gets the net.
            if (m_Data.fishingAreaList.size() % 2) {
                open.m_FishingToolId = ItemId::NormalBait;
                open.m_FishId = kSardine;
                open.m_FishItemId = ItemId::Fish;
                open.m_FishWeight = 0.5f;
            } else {
                open.m_FishingToolId = ItemId::FishNet;
                open.m_FishingNetItemList = {{kSardine, ItemId::Fish}, {0, ItemId::Shrimp}, {0, ItemId::Crab}};
            }
        }
    }

    // Those that a new town has, and as many more as the store allows.
    void ListWorkingBuildings() {
        std::map<int, int> counts;
        // A locked area adds 0, so its type gets an entry but no building is listed for it.
        for (const BuildingUnitData& building : m_Data.buildingList) counts[building.m_Type] += !IsLockedArea(building);
        for (const TableRow& goods : Rows("store")) {
            const int id = goods.Int("relevant_building_id");
            const bool isHidden = CooperativeBuilding::LOCK && id == BuildingId::Zhuorejitai;
            // Signs are skipped only as store goods; one that the town already has is counted
            // above and placed again.
            if (isHidden || LotFor(id) == Lot::Sign) continue;
            // The larger number wins, not the sum: 2 owned and 5 allowed make 5, while 6 owned
            // stay 6.
            counts[id] = std::max(counts[id], Allowance(goods, m_Level));
        }
        for (const auto [id, count] : counts) {
            const Lot lot = LotFor(id);
            // Decorations are dropped here, as Decorate picks them from the plan. The id goes in
            // once per building, and the map's order keeps the queues the same from run to run.
            if (lot != Lot::Lawn) m_Waiting[lot].insert(m_Waiting[lot].end(), count, id);
        }
    }

    // Leaves nothing but the furthest locked areas.
    void ClearLand() {
        auto& areas = m_Data.buildingList;
        m_Data.roadDataList.clear();
        std::erase_if(areas, std::not_fn(IsLockedArea));
        // Measured from the middle tile of each 3 by 3 area, so the nearest areas come first and
        // are the ones cleared below.
        std::ranges::stable_sort(areas, {}, [](const auto& area) { return Remoteness(TileOf(area) + TilePos{1, 1}); });
        const auto isAllowed = [this](const TableRow& row) { return row.Int("level_need") <= m_Level; };
        const int allowed = static_cast<int>(std::ranges::count_if(Rows("area_unlock"), isAllowed));
        // Areas the save has already unlocked are not cleared twice: 10 allowed and 4 unlocked
        // clear 6 more. The clamp covers a save that is ahead of its level and a list with fewer
        // areas left.
        const int cleared = std::clamp<int>(allowed - m_Data.areaUnlockNum, 0, std::ssize(areas));
        areas.erase(areas.begin(), areas.begin() + cleared);
        m_Data.areaUnlockNum += cleared;
        for (const BuildingUnitData& area : areas) Take(TileOf(area), AREA_SIZE);
    }

    void Survey() {
        for (const TableRow& row : Rows("TiledMapData")) {
            const TilePos tile{row.Int("x"), row.Int("y")};
            const auto holds = [&row](std::string_view column, int value) {
                const std::vector<int> layers = row.IntArray(column);
                return !layers.empty() && layers.front() == value;
            };
            const bool isBuildable = !holds("retain", 1) && !holds("terrain", TerrainType::Water);
            (isBuildable ? m_Land : m_Outskirts).push_back(tile);
            if (isBuildable) m_Buildable.insert(tile.Key());
        }
        // Later steps take the first tile that fits, so this order makes the town grow from its
        // middle. The stable sort leaves equally distant tiles in table order, which keeps the
        // result repeatable.
        std::ranges::stable_sort(m_Land, {}, Remoteness);
        std::ranges::stable_sort(m_Outskirts, {}, Remoteness);
    }

    void LayRoads() {
        for (const TilePos tile : m_Land) {
            const auto road = ROAD_IDS.find(TownPlan::LotAt(tile));
            if (road == ROAD_IDS.end() || !IsFree(tile, 1)) continue;
            // The tiles come nearest first, so a limit keeps the roads around the middle and cuts
            // the outer ones.
            if (m_Size.roads > 0 && std::ssize(m_Data.roadDataList) == m_Size.roads) return;
            Take(tile, 1);
            m_Data.roadDataList.push_back({tile.x, tile.y, road->second});
        }
    }

    // On the lots meant for them; then, the largest first, wherever there is room.
    void PlaceWorkingBuildings() {
        for (const TilePos tile : m_Land) {
            std::deque<int>& waiting = m_Waiting[TownPlan::LotAt(tile)];
            // The tile becomes the building's corner. If it does not fit there, the same building
            // waits for the next tile of its lot.
            if (!waiting.empty() && TryPut(waiting.front(), tile)) waiting.pop_front();
        }
        std::vector<int> homeless;
        for (const auto& [lot, ids] : m_Waiting) homeless.insert(homeless.end(), ids.begin(), ids.end());
        // Big buildings need a whole free square, which the small ones would soon break up.
        std::ranges::stable_sort(homeless, std::greater(), SizeOf);
        for (const int id : homeless) {
            const auto room =
                std::ranges::find_if(m_Land, [&, size = SizeOf(id)](TilePos at) { return IsFree(at, size); });
            // A building without room anywhere, or beyond the size limit, is left out.
            if (room != m_Land.end()) TryPut(id, *room);
        }
    }

    void Decorate() {
        std::map<Lot, size_t> turns;
        for (const TilePos tile : m_Land) {
            const Lot lot = DecorationLotAt(tile);
            std::vector<int> sold;
            std::ranges::copy_if(TownPlan::DecorationsFor(lot), std::back_inserter(sold),
                                 [this](int id) { return RowOf(id).Int("level_need") <= m_Level; });
            if (sold.empty()) continue;
            // The turn moves on only when something was put down, so tiles already taken do not
            // upset the rotation. A centrepiece is always the last entry that the level allows.
            if (TryPut(lot == Lot::Centrepiece ? sold.back() : sold[turns[lot] % sold.size()], tile)) ++turns[lot];
        }
    }

    // A lot that no working building wanted is planted or lived on.
    static Lot DecorationLotAt(TilePos tile) {
        switch (const Lot lot = TownPlan::LotAt(tile)) {
            case Lot::Workshop: return Lot::Cottage;
            case Lot::Large:
            case Lot::Pen:
            case Lot::Hive: return Lot::ShadeTree;
            // Alternates like a chessboard: (3,5) adds up to 8 and gets a shade tree, (3,4) to 7
            // and stays lawn.
            case Lot::Tree: return (tile.x + tile.y) % 2 == 0 ? Lot::ShadeTree : Lot::Lawn;
            case Lot::Bush: return Lot::Flowers;
            default: return lot;
        }
    }

    // With more of the one-tile buildings that stand already, so the mix stays the same.
    void FillUp() {
        std::vector<int> mix;
        for (const BuildingUnitData& building : m_Data.buildingList) {
            if (SizeOf(building.m_Type) == 1) mix.push_back(building.m_Type);
        }
        for (const auto* tiles : {&m_Land, &m_Outskirts}) {
            for (const TilePos tile : *tiles) {
                // With no size asked for, the limit is 0 and this returns at the first tile.
                if (m_Built >= m_Size.buildings) return;
                // Uses Put and checks only for taken tiles, because the outskirts are not
                // buildable and TryPut would refuse them. One check is enough, as the mix holds
                // one-tile buildings only.
                if (!m_Taken.contains(tile.Key())) Put(mix[m_Built % mix.size()], tile);
            }
        }
    }

    // Tiles absent from the map table are not buildable either, so a footprint cannot reach over
    // the map's edge.
    bool IsFree(TilePos corner, int size) const {
        return std::ranges::all_of(Footprint(corner, size), [this](TilePos tile) {
            return m_Buildable.contains(tile.Key()) && !m_Taken.contains(tile.Key());
        });
    }

    void Take(TilePos corner, int size) {
        for (const TilePos tile : Footprint(corner, size)) m_Taken.insert(tile.Key());
    }

    bool TryPut(int configId, TilePos tile) {
        const bool isFull = m_Size.buildings > 0 && m_Built == m_Size.buildings;
        if (isFull || !IsFree(tile, SizeOf(configId))) return false;
        Put(configId, tile);
        return true;
    }

    // Checks neither room nor limit; the caller has to.
    void Put(int configId, TilePos tile) {
        Take(tile, SizeOf(configId));
        m_Foreman.Employ(AddBuilding(m_Data, configId, tile.x, tile.y));
        ++m_Built;
    }

    PlayerDataFromLocal& m_Data;
    TownSize m_Size;
    // Must stay declared before m_Foreman, which is constructed from it.
    int m_Level;
    Foreman m_Foreman;
    std::map<Lot, std::deque<int>> m_Waiting;
    // Both from the middle of the town outwards.
    std::vector<TilePos> m_Land;
    std::vector<TilePos> m_Outskirts;
    std::unordered_set<int64_t> m_Buildable;
    // Tiles under locked areas, roads and buildings, on the land and the outskirts alike.
    std::unordered_set<int64_t> m_Taken;
    // Counts what Put has placed; roads and locked areas are not in it.
    int m_Built = 0;
};

}  // namespace

void GrowTown(PlayerDataFromLocal& data, TownSize size) { TownGrower(data, size).Grow(); }

}  // namespace tamwick
