/*
 * Fills the town with walkers on roads and groups on open ground, through a check every three
 * seconds that adds at most one of each. A walker runs its own sequence from road tile to road
 * tile, marking the tile it heads for as taken; a group stays put on tiles that a scan by
 * IdleSpots found free. Both kinds leave through Dismiss, when their time is up, when they are in
 * the way or when the town is cleared. Init has to run first, as it supplies the fixed road tiles
 * that walkers may use beside the player's own.
 */
#include "features/npc/townsfolk/npc_mgr.h"

#include "features/npc/townsfolk/draw_by_weight.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "guide_state/guide_mgr.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {
namespace {

constexpr float kCheckInterval = 3;
constexpr int kRoadTilesPerWalker = 3;
constexpr std::array<TilePos, 3> kFixedRoads{{{51, 70}, {52, 70}, {53, 70}}};
constexpr float kShortestWalk = 10;
constexpr float kLongestWalk = 30;
constexpr float kPauseChance = 0.3f;
constexpr float kPauseTime = 1.12f;
constexpr float kGroupStay = 35;
constexpr float kHidingDepth = 100;

using Factory = void (NPCFigure::*)();

struct WalkerKind {
    Factory create;
    int weight;
};

// The weights add up to 1050, so the forklift comes once in 21 draws and each of the others twice.
constexpr std::array<WalkerKind, 11> kWalkerKinds{{
    {&NPCFigure::CreateNpcCarryFishGameObject, 100},
    {&NPCFigure::CreateNpcCarryGuitarObject, 100},
    {&NPCFigure::CreateNpcCarryBagObject, 100},
    {&NPCFigure::CreateNpcClownWalkObject, 100},
    {&NPCFigure::CreateNpcAdultAndChildGameObject, 100},
    {&NPCFigure::CreateNpcTalkAndWalkGameObject, 100},
    {&NPCFigure::CreateNpcCart1GameObject, 100},
    {&NPCFigure::CreateNpcCart2GameObject, 100},
    {&NPCFigure::CreateNpcForkliftGameObject, 50},
    {&NPCFigure::CreateRoadDogGameObject, 100},
    {&NPCFigure::CreateRoadCatGameObject, 100},
}};

// The position of a kind in kGroupKinds is its id, which a group on the map carries in m_Data.
struct GroupKind {
    Factory create;
    int weight;
    int maxNum;
    bool wide;  // takes two by two tiles
    float (*turn)();
};

// The upper bound is exclusive: 0, 90, 180 or 270 degrees.
float AnyQuarterTurn() { return 90.0f * Random::Range(0, 4); }
float RoughlyToCamera() { return Random::Range(-150.0f, -120.0f); }
float HalfTurn() { return -180; }

constexpr std::array<GroupKind, 4> kGroupKinds{{
    {&NPCFigure::CreateNpcPicnicObject, 50, 2, true, AnyQuarterTurn},
    {&NPCFigure::CreateNpcClownIdleObject, 50, 3, false, RoughlyToCamera},
    {&NPCFigure::CreateNpcTalkAndIdleGameObject, 100, 3, false, AnyQuarterTurn},
    {&NPCFigure::CreateNpcMerryPeopleObject, 100, 1, true, HalfTurn},
}};

constexpr auto kWeightOfKind = [](const auto& kind) { return kind.weight; };

// Both by ENPCTurn: the step on the grid, and the other directions in the order in which they are tried.
constexpr std::array<TilePos, 4> kSteps{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};
// Each row leaves out its own direction, which GetDir tries first. Rows and steps have to stay in
// the order of ENPCTurn, whose values index both tables.
constexpr std::array<std::array<ENPCTurn, 3>, 4> kOtherWays{{
    {ENPCTurn::Down, ENPCTurn::Right, ENPCTurn::Up},
    {ENPCTurn::Down, ENPCTurn::Left, ENPCTurn::Up},
    {ENPCTurn::Down, ENPCTurn::Left, ENPCTurn::Right},
    {ENPCTurn::Right, ENPCTurn::Left, ENPCTurn::Up},
}};

// A road of the player's own goes before a fixed one on the same tile; null when there is neither.
RoadPtr RoadBeside(const RoadUnit& road, ENPCTurn direction) {
    const TilePos tile = road.m_Tile->Index() + kSteps[static_cast<size_t>(direction)];
    if (RoadPtr own = BuildingMgr::instance().GetRoadUnit(tile.x, tile.y)) return own;
    return NPCMgr::instance().GetFixedRoadUnit(tile.x, tile.y);
}

NPCPtr CreateActor(Factory create) {
    NPCPtr actor = NPCUnit::Create();
    std::invoke(create, *actor);
    return actor;
}

// Pets know only how to trot, and the members of a group keep to what they were given.
bool TakesCues(const NPCUnit& walker) { return walker.m_Animator && !walker.m_IsAnimal; }

void Cue(const NPCUnit& walker, std::string_view trigger) {
    if (TakesCues(walker)) walker.PlayAnimatorByTrigger(trigger);
}

Sequence CorPause(NPCPtr walker) {
    if (!TakesCues(*walker)) {
        co_await NextFrame{};
        co_return;
    }
    // Of the numbers 0 to 7, three give "Take" and five give "bai".
    Cue(*walker, Random::Range(0, 8) >= 5 ? "Take" : "bai");
    co_await Seconds{kPauseTime};
}

// One spoiled tile is enough. Groups on a single tile leave the other three places null, hence the
// test.
bool IsBuiltOver(const NPCUnit& group) {
    return std::ranges::any_of(group.m_Tiles,
                               [](const TileUnit* tile) { return tile && tile->state() == ETileState::Unusable; });
}

}  // namespace

const Vec3 NPCMgr::m_NPCRoadPosOffset{TILE_WIDTH / 2, GameConfig::ROAD_THINKNESS, TILE_WIDTH / 2};
const Vec3 NPCMgr::m_NPCTilePosOffset{0, GameConfig::ROAD_THINKNESS, 0};

void NPCMgr::Init() {
    for (const TilePos pos : kFixedRoads) {
        RoadPtr& road = instance().m_FixedNPCRoadDic[pos.Key()];
        // On a second call the road units are kept and only their tiles renewed, so walkers that
        // hold one still share it.
        if (!road) road = std::make_shared<RoadUnit>();
        road->m_Tile = TilemapMgr::instance().GetTileUnitByIdx(pos);
    }
}

void NPCMgr::BeginShowNPCOnMap() {
    // Stopping the earlier loop first keeps a second call from doubling the rate of the checks.
    m_CorCheck.Stop();
    m_CorCheck = Start(CorCheck());
}

void NPCMgr::Clear() {
    // This ends the check loop too, so nobody new appears until BeginShowNPCOnMap is called again.
    StopAllSequences();
    // The next town has open ground of its own.
    m_NeedCalIdle4Tile = true;
    m_OnSpecialGuiding = false;
    while (!m_NPCUnitOnRoadList.empty()) Dismiss(m_NPCUnitOnRoadList.back());
    while (!m_NPCUnitOnTileList.empty()) Dismiss(m_NPCUnitOnTileList.back());
}

Sequence NPCMgr::CorCheck() {
    for (;;) {
        const bool elsewhere = GameConfig::m_IsVisitingOther || GameConfig::m_IsInHouse;
        // The loop itself goes on while the player is away or guided, and checks resume within one
        // interval afterwards.
        if (!elsewhere && !GuideMgr::pWasBeginGuide && !m_OnSpecialGuiding) Start(CorCheckOnce());
        co_await Seconds{kCheckInterval};
    }
}

// Never waits; as a sequence of its own, a failure in it does not end the checks.
Sequence NPCMgr::CorCheckOnce() {
    // Whole division: 20 road tiles allow 6 walkers, 2 tiles allow none.
    const int maxWalkers =
        m_MaxNPCNum > 0 ? m_MaxNPCNum : BuildingMgr::instance().GetRoadUnitCnt() / kRoadTilesPerWalker;
    if (!m_DontShow3DNPC) {
        if (std::ssize(m_NPCUnitOnRoadList) < maxWalkers) AddOneRoadNPC();
        if (std::ssize(m_NPCUnitOnTileList) < m_Spots.MaxGroups()) AddOneTileNPC();
    }
    CheckNPCsTileOnTile();
    // The flag drops before the scan begins, so one request gives one scan. Groups can follow from
    // the next check on, since AddOneTileNPC has already had its turn in this one.
    if (std::exchange(m_NeedCalIdle4Tile, false)) co_await m_Spots.CorCalIdle4Tile(false);
}

void NPCMgr::OnTileUseChange() {
    CheckNPCsTileOnTile();
    // A scan under way would work from outdated ground, so it starts over. Until the new one ends,
    // AddOneTileNPC adds nobody.
    m_CorCalIdle4Tile.Stop();
    m_NeedCalIdle4Tile = false;
    m_CorCalIdle4Tile = Start(m_Spots.CorCalIdle4Tile(true));
}

void NPCMgr::AddOneRoadNPC() {
    const RoadPtr road = BuildingMgr::instance().GetRandomRoadUnit(true);
    if (!road) return;
    const NPCPtr walker = CreateActor(DrawByWeight(kWalkerKinds, kWeightOfKind)->create);
    walker->Show(road->m_Tile->pos + m_NPCRoadPosOffset);
    // TakeStep reads the current road unit, so it has to be set before the walk starts.
    walker->m_CurrRoadUnit = road;
    road->m_NPC = walker.get();
    m_NPCUnitOnRoadList.push_back(walker);
    Cue(*walker, "walk");
    Start(CalNPCMoveOnRoad(walker));
    DismissAfter(Random::Range(kShortestWalk, kLongestWalk), walker);
}

// Each round picks the next road, walks there and perhaps pauses. Presence is tested again after
// the wait, because a walker can be dismissed in mid-step.
Sequence NPCMgr::CalNPCMoveOnRoad(NPCPtr walker) {
    bool paused = false;
    while (walker->IsPresent()) {
        if (!walker->GetNextRoadUnit()) {
            // At a dead end the walk is over, but the figure stands there until its timer
            // dismisses it.
            Cue(*walker, "bai");
            co_return;
        }
        if (paused) Cue(*walker, "walk");
        TakeStep(walker);
        while (walker->IsPresent() && walker->pMoving()) co_await NextFrame{};
        if (!walker->IsPresent()) co_return;

        paused = Random::Value() < kPauseChance && !walker->m_IsAnimal;
        if (paused) co_await CorPause(walker);
        // The current road changes only after the step and the pause; TakeStep still needs the old
        // one to release its mark.
        walker->m_CurrRoadUnit = walker->m_NextRoadUnit;
    }
}

// Whoever would walk into another fades away instead.
void NPCMgr::TakeStep(const NPCPtr& walker) {
    RoadUnit& next = *walker->m_NextRoadUnit;
    walker->MoveTo(next.m_Tile->pos + m_NPCRoadPosOffset, 1 / walker->m_Speed);
    if (next.m_NPC && next.m_NPC != walker.get()) return Dismiss(walker);
    // The tile is claimed when the step begins, not on arrival, so that a second walker heading
    // for it finds it taken.
    next.m_NPC = walker.get();
    walker->m_CurrRoadUnit->m_NPC = nullptr;
}

RoadPtr NPCMgr::GetFixedRoadUnit(int x, int y) const {
    const auto found = m_FixedNPCRoadDic.find(TilePos{x, y}.Key());
    return found != m_FixedNPCRoadDic.end() ? found->second : nullptr;
}

ENPCTurn NPCMgr::GetDir(ENPCTurn current, const RoadUnit& road, RoadPtr& next) {
    const auto& others = kOtherWays[static_cast<size_t>(current)];
    const int first = Random::Range(0, 3);
    // Walking left with first at 1, the order is Left, Right, Up, Down. Turning back is thus as
    // likely to be tried early as a side road.
    for (const ENPCTurn direction : {current, others[first], others[(first + 1) % 3], others[(first + 2) % 3]}) {
        next = RoadBeside(road, direction);
        if (next) return direction;
    }
    // The direction means nothing here; callers have to look at next, which is null by now.
    return ENPCTurn::Left;
}

void NPCMgr::AddOneTileNPC() {
    // During a scan the lists of free squares may be incomplete, so no group is placed from them.
    if (m_NeedCalIdle4Tile || m_CorCalIdle4Tile.Running() || m_Spots.Empty()) return;
    const GroupKind* kind = DrawByWeight(kGroupKinds, kWeightOfKind);
    const int kindId = static_cast<int>(kind - kGroupKinds.data());
    // The draw takes no account of the limits. When it falls on a kind that is already at its
    // maximum, this check simply adds no group.
    if (std::ranges::count(m_NPCUnitOnTileList, kindId, &NPCUnit::m_Data) >= kind->maxNum) return;

    // A single tile fills the first place and leaves three nulls; a failed search leaves the first
    // one null as well. That makes the test of front() enough for both widths.
    const IdleSpots::Square tiles = kind->wide ? m_Spots.GetIdle2x2TilesRandomOnce().value_or(IdleSpots::Square{})
                                               : IdleSpots::Square{m_Spots.GetIdleTileRandomOnce()};
    if (!tiles.front()) return;

    const NPCPtr group = CreateActor(kind->create);
    group->m_Data = kindId;
    group->m_NPC->SetLocalEuler({0, kind->turn(), 0});
    // The corner of the upper right tile is the point where all four tiles meet, so a wide group
    // stands in the middle of its square. A narrow one is moved from its tile's corner to the
    // centre.
    group->Show(kind->wide ? tiles.back()->pos + m_NPCTilePosOffset : tiles.front()->pos + m_NPCRoadPosOffset);
    group->m_Tiles = tiles;
    for (TileUnit* tile : tiles) {
        if (tile) tile->npc = group.get();
    }
    m_NPCUnitOnTileList.push_back(group);
    DismissAfter(kGroupStay, group);
}

void NPCMgr::CheckNPCsTileOnTile() {
    // Dismiss erases from the list, so the loop runs over a copy.
    for (const NPCPtr& group : std::vector(m_NPCUnitOnTileList)) {
        if (IsBuiltOver(*group)) Dismiss(group);
    }
}

void NPCMgr::DismissAfter(float seconds, const NPCPtr& actor) {
    // The callback holds the actor by a pointer of its own, so the actor still exists when the
    // time is up, even if it has left the lists by then.
    GameConfig::DelayDo(seconds, {this, [this, actor] { Dismiss(actor); }});
}

// Taken by value on purpose: Clear passes the last element of a list, and a reference to it would
// not survive the erasing. An actor missing from a list is no problem, as erasing then does
// nothing.
void NPCMgr::Dismiss(NPCPtr actor) {
    if (!actor->m_Destroyed) actor->Hide();
    std::erase(m_NPCUnitOnRoadList, actor);
    std::erase(m_NPCUnitOnTileList, actor);
}

void NPCMgr::OnBeginSpecialGuide() {
    // The flag holds back the periodic checks, which would otherwise bring new walkers during the
    // guide.
    m_OnSpecialGuiding = true;
    OnVisitOther();
}

void NPCMgr::OnExitSpecialGuide() {
    m_OnSpecialGuiding = false;
    OnExitVisitOther();
}

void NPCMgr::OnVisitOther() {
    for (const NPCPtr& walker : std::exchange(m_NPCUnitOnRoadList, {})) walker->DoDestroy();
    SetGroupsLowered(true);
}

void NPCMgr::OnExitVisitOther() { SetGroupsLowered(false); }

void NPCMgr::SetGroupsLowered(bool lowered) {
    for (const NPCPtr& group : m_NPCUnitOnTileList) {
        if (!group->IsPresent()) continue;
        const Vec3 place = group->m_NPC->LocalPosition();
        // Half the depth tells the two states apart, so repeated calls do not add up. A group at
        // height 0 goes to -100; lowered again, it is below -50 already and stays there.
        const bool isLowered = place.y < -kHidingDepth / 2;
        if (isLowered == lowered) continue;
        group->m_NPC->SetLocalPosition(place + Vec3(0, lowered ? -kHidingDepth : kHidingDepth, 0));
    }
}

void NPCMgr::PlotHideAllNPC(std::vector<NPCPtr>& actors) {
    // The caller's list is emptied before the first actor is hidden. Null entries and actors
    // without a figure are passed over.
    for (const NPCPtr& actor : std::exchange(actors, {})) {
        if (!actor || !actor->m_NPC) continue;
        actor->HideTalk(true);
        actor->Hide(0);
    }
}

}  // namespace tamwick
