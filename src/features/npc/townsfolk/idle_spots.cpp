/*
 * Finds free 2x2 and 3x3 squares in a fixed part of the town and hands out random places from
 * them. The scan stores the lower left tile of each square and may spread over many frames. The
 * getters therefore test the chosen tiles again, and return nothing if they have since been taken.
 */
#include "features/npc/townsfolk/idle_spots.h"

#include <memory>

#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/random_pick.h"

namespace tamwick {
namespace {

constexpr TilePos kScanFrom{21, 22};
constexpr TilePos kScanTo{76, 68};
constexpr int kCellsPerFrame = 3;
constexpr int kSpotsPerGroup = 13;

TileUnit* TileAt(TilePos pos) { return TilemapMgr::instance().GetTileUnitByIdx(pos); }

bool IsFreeGround(const TileUnit* tile) {
    if (!tile || tile->isRetain() || tile->state() == ETileState::Unusable) return false;
    const BuildingMgr& town = BuildingMgr::instance();
    return tile->terrain() != TerrainType::Water && !town.GetRoadUnit(tile) && !town.IsBuildingOnTilePos(tile->Index());
}

// Townsfolk move about, so the scan ignores them and only the final pick asks whether someone
// stands there.
bool IsFreeForGroup(const TileUnit* tile) { return IsFreeGround(tile) && !tile->npc; }

// What a scan has found of each tile that it has looked at since the town last had a chance to change: the squares
// of a scan overlap, so it asks after most tiles thirteen times, and each asking goes through every building.
class ScannedGround {
public:
    bool IsFree(TilePos tile) {
        // Stored column by column, 49 tiles each: tile {22, 25} is {1, 3} from the start and lands
        // at 1 * 49 + 3 = 52. Tiles outside the scanned area and its margin must not be asked for.
        const TilePos at = tile - kScanFrom;
        State& state = m_States[at.x * kSize.y + at.y];
        if (state == State::Unknown) state = IsFreeGround(TileAt(tile)) ? State::Free : State::Taken;
        return state == State::Free;
    }

    void Forget() { m_States.fill(State::Unknown); }

private:
    enum class State : uint8_t { Unknown, Free, Taken };
    // The squares reach two tiles beyond their lower left ones.
    static constexpr TilePos kSize{kScanTo.x - kScanFrom.x + 3, kScanTo.y - kScanFrom.y + 3};

    std::array<State, size_t(kSize.x) * size_t(kSize.y)> m_States{};
};

bool IsFreeSquare(ScannedGround& ground, TilePos corner, int side) {
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            if (!ground.IsFree(corner + TilePos{x, y})) return false;
        }
    }
    return true;
}

// One random try, so an empty result does not mean that no free square is left.
std::optional<IdleSpots::Square> TrySquare(const std::vector<TileUnit*>& spots, TilePos offset) {
    if (spots.empty()) return std::nullopt;
    const TilePos base = RandomPick(spots)->Index() + offset;
    const IdleSpots::Square square{TileAt(base), TileAt(base + TilePos{1, 0}), TileAt(base + TilePos{0, 1}),
                                   TileAt(base + TilePos{1, 1})};
    if (!std::ranges::all_of(square, IsFreeForGroup)) return std::nullopt;
    return square;
}

}  // namespace

Sequence IdleSpots::CorCalIdle4Tile(bool gradually) {
    // The lists refill as the scan goes, so during a gradual scan callers draw from a partial
    // list, while m_NPCOnTileMaxNum keeps its old value until the end.
    m_Idle4Tile.clear();
    m_Idle9Tile.clear();
    int visited = 0;
    auto ground = std::make_unique<ScannedGround>();
    for (int x = kScanFrom.x; x <= kScanTo.x; ++x) {
        for (int y = kScanFrom.y; y <= kScanTo.y; ++y) {
            if (gradually && ++visited % kCellsPerFrame == 0) {
                co_await NextFrame{};
                // Buildings and roads may have changed during the pause, so earlier findings no
                // longer count.
                ground->Forget();
            }
            if (!IsFreeSquare(*ground, {x, y}, 2)) continue;
            m_Idle4Tile.push_back(TileAt({x, y}));
            if (IsFreeSquare(*ground, {x, y}, 3)) m_Idle9Tile.push_back(TileAt({x, y}));
        }
    }
    const int spots = static_cast<int>(m_Idle4Tile.size());
    // One for every 13 spots, but at least one if there is a spot: 130 give 10, 5 give 1, none
    // give 0.
    m_NPCOnTileMaxNum = spots > 0 ? std::max(1, spots / kSpotsPerGroup) : 0;
}

TileUnit* IdleSpots::GetIdleTileRandomOnce() const {
    TileUnit* tile = RandomPick(m_Idle4Tile);
    return IsFreeForGroup(tile) ? tile : nullptr;
}

// Roomier spots first.
std::optional<IdleSpots::Square> IdleSpots::GetIdle2x2TilesRandomOnce() const {
    // Each offset keeps the 2x2 square inside the 3x3 one, and each try draws a new spot.
    for (const TilePos offset : {TilePos{1, 1}, TilePos{0, 0}, TilePos{0, 1}, TilePos{1, 0}}) {
        if (const auto square = TrySquare(m_Idle9Tile, offset)) return square;
    }
    return TrySquare(m_Idle4Tile, {0, 0});
}

}  // namespace tamwick
