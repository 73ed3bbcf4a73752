#include "drive/autoplay/chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "drive/game_view.h"
#include "engine/world/collider.h"
#include "features/production/plants/flowers.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "town/areas/area_config.h"
#include "town/areas/block_area.h"
#include "town/building/building_config.h"
#include "town/camera/camera_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "town/store/store_config.h"
#include "town/store/store_page.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

constexpr Vec2 kLeft{-1, 0};
constexpr int kDaisies = 3201;
constexpr int kHoneyInHand = 4;
constexpr int kSeedMoneyPerLevel = 5;
// New fields go into this meadow, and nothing tall goes there or just in front of it.
constexpr TilePos kMeadowFrom{35, 27}, kMeadowTo{38, 30};
constexpr TilePos kTownMiddle{32, 33};
constexpr int kTownRadius = 22;
constexpr int kHiddenTiles = 2;

BuildingMgr& Town() { return BuildingMgr::instance(); }
const BuildingConfigUnit& RowOf(int id) { return *BuildingConfigMgr::GetBuildingConfigUnit(id, 1); }
const StoreConfigUnit& GoodsOf(int id) { return *StoreConfigMgr::GetStoreConfigUnitByBuildConfId(id); }

// Bought for coins, and shown in the store at this level.
bool IsForSale(int id) {
    const StoreConfigUnit& goods = GoodsOf(id);
    return !goods.IsLocked() && goods.m_CurrPriceType == ItemId::Coin && Level() >= goods.m_Show_Level;
}

bool NeedsFlowers() {
    const auto blooms = [](const Ref<Flowers>& bed) { return bed->pFlowerCnt() > 0; };
    const WorkPlan plan;
    const bool wanted = plan.Spare(ItemId::Honey) < kHoneyInHand || Town().GetBuildingCount(BuildingId::Flowers) == 0;
    return wanted && std::ranges::none_of(All<Flowers>(), blooms);
}

// What the task asks for, then the first of whatever makes something, then more fields, trees and pens. 0 for nothing.
int NextPurchase() {
    const StoryTaskUnit& task = *StoryTaskMgr::instance().pData();
    if (task.m_State == StoryTaskUnit::InProgress && task.m_Config->Kind() == EQuestKind::BuyDec) return kDaisies;
    if (IsForSale(BuildingId::Flowers) && NeedsFlowers()) return BuildingId::Flowers;
    int best = 0;
    std::pair<bool, int> bestRank;
    for (const StoreConfigUnit* goods : StoreConfigMgr::GetAllStoreConfigUnit()) {
        const BuildingConfigUnit& row = RowOf(goods->m_RelevantBuildingId);
        const bool makes =
            row.IsOnlyOneSlotBuilding() || row.IsMultiIndependentSlotBuilding() || row.IsMultiLineSlotBuilding();
        if (!makes || !IsForSale(row.m_Id)) continue;
        const std::pair rank{goods->m_OwnNum > 0 && !row.IsFarmLandBuilding(), goods->m_CurrPrice};
        if (best != 0 && rank >= bestRank) continue;
        best = row.m_Id;
        bestRank = rank;
    }
    return best;
}

int Distance(TilePos a, TilePos b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

bool IsFree(TilePos pos) {
    const TileUnit* tile = TilemapMgr::instance().GetTileUnitByIdx(pos);
    if (!tile || tile->isRetain() || tile->state() == ETileState::Unusable) return false;
    return tile->terrain() != TerrainType::Water && !Town().GetRoadUnit(tile) && !Town().IsBuildingOnTilePos(pos);
}

bool IsInMeadow(TilePos pos, int margin = 0) {
    return pos.x >= kMeadowFrom.x - margin && pos.x <= kMeadowTo.x && pos.y >= kMeadowFrom.y - margin &&
           pos.y <= kMeadowTo.y;
}

bool IsLow(const BuildingConfigUnit& row) {
    return row.IsFarmLandBuilding() || row.IsFlowersBuilding() || row.IsBaccaTreeBuilding();
}

// What the camera sees of the town. It pans but never turns, so what hides what depends only on where things stand.
// The town puts away what is off screen, so the boxes of buildings out of view are counted too.
class Sight {
public:
    Sight() : m_View(CameraCtrl::instance().pCamera()->NodeRef()->Forward()) {
        std::vector<Ref<Building>> town = Town().GetBuildingList();
        // A new building is no part of the town until it is set down.
        if (Town().pEditingBuilding() && std::ranges::find(town, Town().pEditingBuilding()) == town.end()) {
            town.push_back(Town().pEditingBuilding());
        }
        for (const Ref<Building>& building : town) {
            std::vector<Ref<Collider>> boxes = building->node().GetAllInChildren<Collider>();
            if (const Ref<Node> model = building->pBuildingGO(); model && !model->ActiveSelf()) {
                std::ranges::copy(model->GetAllInChildren<Collider>(), std::back_inserter(boxes));
            }
            for (const Ref<Collider>& box : boxes) {
                if (box->Enabled() && !box.As<BoxCollider2D>()) m_Boxes.push_back({building, box, Around(*box)});
            }
        }
    }

    // The building that a look along the view line meets before it reaches the point, or none.
    Ref<Building> InFrontOf(Vec3 point, const Ref<Building>& passedOver = nullptr) const {
        constexpr float kFar = 300;
        const Ray look{point - m_View * kFar, m_View};
        Ref<Building> nearest;
        float nearestAt = kFar;
        for (const auto& [building, box, around] : m_Boxes) {
            if (building == passedOver || !Crosses(look, around)) continue;
            const std::optional<float> at = box->Intersect(look);
            if (at && *at < nearestAt) nearest = building, nearestAt = *at;
        }
        return nearest;
    }

    // Some part of it is the first thing that a look meets, from wherever the camera pans to.
    bool Sees(const Ref<Building>& building, const Ref<Building>& passedOver = nullptr) const {
        constexpr std::array kSpread{0.5f, 0.2f, 0.8f};
        for (const auto& [owner, box, around] : m_Boxes) {
            if (owner != building) continue;
            const Bounds bounds = box->WorldBounds();
            for (const float z : kSpread) {
                for (const float x : kSpread) {
                    if (InFrontOf(bounds.min + bounds.Size() * Vec3(x, 0.9f, z), passedOver) == building) return true;
                }
            }
        }
        return false;
    }

private:
    struct Box {
        Ref<Building> building;
        Ref<Collider> box;
        // A little wider than the box, turned as it may be: a look that misses this misses the box.
        Bounds around;
    };

    static Bounds Around(const Collider& box) {
        constexpr float kMargin = 0.05f;
        Bounds around = box.WorldBounds();
        around.min -= Vec3(kMargin);
        around.max += Vec3(kMargin);
        return around;
    }

    // Whether the look passes through the upright box at all, far cheaper than the turned box's own test.
    static bool Crosses(const Ray& look, const Bounds& around) {
        float enter = 0, leave = Physics::kEndless;
        for (int axis = 0; axis < 3; ++axis) {
            if (look.direction[axis] == 0) {
                if (look.origin[axis] < around.min[axis] || look.origin[axis] > around.max[axis]) return false;
                continue;
            }
            const float low = (around.min[axis] - look.origin[axis]) / look.direction[axis];
            const float high = (around.max[axis] - look.origin[axis]) / look.direction[axis];
            enter = std::max(enter, std::min(low, high));
            leave = std::min(leave, std::max(low, high));
        }
        return enter <= leave;
    }

    Vec3 m_View;
    std::vector<Box> m_Boxes;
};

// The camera looks from low x and y, so a tall building would hide the low ones just beyond it. The meadow, and the
// row in front of it, are kept for fields.
bool HidesNothing(bool low, TilePos pos) {
    if (low) return true;
    for (int x = 0; x <= kHiddenTiles; ++x) {
        for (int y = 0; y <= kHiddenTiles; ++y) {
            const Ref<Building> other = Town().GetBuildingOnTile(pos + TilePos{x, y});
            if (other && IsLow(other->pConfig())) return false;
        }
    }
    return !IsInMeadow(pos, 1);
}

// Nothing that stands hides the middle of the tile, a little above the ground.
bool IsInTheClear(const Sight& sight, TilePos pos, const Ref<Building>& passedOver = nullptr) {
    constexpr float kAboveGround = 0.3f;
    const Vec3 middle = (TilemapMgr::GetWorldPos(pos) + TilemapMgr::GetWorldPos(pos + TilePos{1, 1})) / 2.0f;
    return !sight.InFrontOf(middle + Vec3(0, kAboveGround, 0), passedOver);
}

// Whether each tile would take a part of a building: each is judged once, whatever the anchors that cover it.
class Ground {
public:
    // `spared` keeps tall buildings out of the way of low ones.
    Ground(bool low, bool spared) : m_Low(low), m_Spared(spared) {}

    bool Takes(TilePos tile) {
        const auto [known, fresh] = m_Takes.try_emplace(tile.Key(), false);
        if (fresh) {
            // The look along the view line is by far the dearest test, so it comes last.
            known->second = IsFree(tile) && (!m_Spared || HidesNothing(m_Low, tile)) && IsInTheClear(m_Sight, tile);
        }
        return known->second;
    }

private:
    const Sight m_Sight;
    const bool m_Low, m_Spared;
    std::unordered_map<int64_t, bool> m_Takes;
};

bool Suits(Ground& ground, const BuildingConfigUnit& row, TilePos anchor) {
    for (int x = 0; x < row.m_SizeX; ++x) {
        for (int y = 0; y < row.m_SizeY; ++y) {
            if (!ground.Takes(anchor + TilePos{x, y})) return false;
        }
    }
    return true;
}

// The best first.
std::vector<TilePos> PlacesFor(const BuildingConfigUnit& row, bool spared) {
    Ground ground(IsLow(row), spared);
    std::vector<TilePos> places;
    for (int x = -kTownRadius; x <= kTownRadius; ++x) {
        for (int y = -kTownRadius; y <= kTownRadius; ++y) {
            if (Suits(ground, row, kTownMiddle + TilePos{x, y})) places.push_back(kTownMiddle + TilePos{x, y});
        }
    }
    const TilePos middle = row.IsFarmLandBuilding() ? kMeadowFrom : kTownMiddle;
    std::ranges::stable_sort(places, {}, [&](TilePos pos) {
        return std::pair{IsInMeadow(pos) != row.IsFarmLandBuilding(), Distance(pos, middle)};
    });
    return places;
}

void PickInStore(Hands& hands, int id) {
    hands.Tap(OnHud("BtnBuildingEntry"));
    hands.Tap(fmt::format("UIPBuildingStore/*/AllContents/Btn{}", GoodsOf(id).m_Label));
    const Ref<UIPBuildingStore> store = UISystem::GetUIPage<UIPBuildingStore>();
    // The tab's list comes a moment after the tap.
    const auto cell = [&] {
        const auto& rows = store->ShownRows();
        const auto row = std::ranges::find(rows, &GoodsOf(id));
        return row == rows.end() ? -1 : static_cast<int>(row - rows.begin());
    };
    for (float waited = 0; store && cell() < 0 && waited < 2; waited += 0.25f) hands.Wait(0.25f);
    if (!store || cell() < 0) throw DriveFailure(fmt::format("the store does not show building {}", id));
    hands.TapCell(store->pScrollView(), cell(), kLeft);
    hands.Wait(1.2f);
}

}  // namespace

// A place is chosen where nothing stands in front of the tile a little above the ground, so the top of a low box in
// front, such as a wonder's base, may still cover the middle of the tile itself: the tap goes to a part of the tile
// that shows, its far half first, which lies higher on the screen.
bool MoveLifted(Hands& hands, TilePos place) {
    constexpr std::array<Vec2, 6> kOnTheTile{
        {{0.5f, 0.5f}, {0.7f, 0.7f}, {0.85f, 0.85f}, {0.85f, 0.5f}, {0.5f, 0.85f}, {0.3f, 0.3f}}};
    hands.LookAt(TileAt(place.x, place.y));
    const Vec3 corner = TilemapMgr::GetWorldPosByIdx(place.x, place.y);
    const Vec3 across = TilemapMgr::GetWorldPosByIdx(place.x + 1, place.y + 1) - corner;
    for (const Vec2& share : kOnTheTile) {
        const Target ground = Target::At(corner + across * Vec3(share.x, 0, share.y));
        if (!IsBareGround(ground.Middle())) continue;
        hands.Tap(ground);
        break;
    }
    return Town().pEditingBuilding()->pTilePos() == place;
}

namespace {

void SetDown(Hands& hands) {
    hands.Tap(OnHud("EditorBtnsPanel/BtnGroup/BtnOk"));
    hands.Wait(1);
}

// The lifted building is set down where it can be seen and hides nothing. Where every place would hide something, it
// goes where it hides only fields, beds and trees, which the player then leaves alone.
void Place(Hands& hands, const std::vector<TilePos>& places) {
    std::optional<TilePos> fallback;
    for (const TilePos place : places) {
        if (!Town().pEditingBuilding()) break;
        if (!MoveLifted(hands, place)) continue;
        const Ref<Building> lifted = Town().pEditingBuilding();
        const Sight sight;
        std::vector<Ref<Building>> hidden;
        for (const Ref<Building>& other : Town().GetBuildingList()) {
            if (other != lifted && !sight.Sees(other) && sight.Sees(other, lifted)) hidden.push_back(other);
        }
        if (!sight.Sees(lifted)) continue;
        if (hidden.empty()) return SetDown(hands);
        const auto low = [](const Ref<Building>& other) {
            return IsLow(other->pConfig()) || other->pConfig().IsTreeGrowTypeBuilding();
        };
        if (!fallback && std::ranges::all_of(hidden, low)) fallback = place;
    }
    if (fallback && Town().pEditingBuilding() && MoveLifted(hands, *fallback)) return SetDown(hands);
    throw DriveFailure("the building found no place");
}

}  // namespace

int CoinsWanted() {
    const int purchase = NextPurchase();
    return std::max(0, (purchase ? GoodsOf(purchase).m_CurrPrice : 0) + kSeedMoneyPerLevel * Level() - Coins());
}

bool BuyBuilding(Hands& hands) {
    const int id = NextPurchase();
    if (id == 0 || CoinsWanted() > 0) return false;
    return BuyAndPlace(hands, id);
}

bool BuyAndPlace(Hands& hands, int id) {
    std::vector<TilePos> places = PlacesFor(RowOf(id), true);
    // A town grown full: the building may stand before fields and trees, if it hides none that matter more.
    if (places.empty()) places = PlacesFor(RowOf(id), false);
    if (places.empty()) return false;
    PickInStore(hands, id);
    Place(hands, places);
    return true;
}

bool HasPlacesFor(int buildingId, int count) {
    const BuildingConfigUnit& row = RowOf(buildingId);
    Ground ground(IsLow(row), true);
    for (int x = -kTownRadius; x <= kTownRadius; ++x) {
        for (int y = -kTownRadius; y <= kTownRadius; ++y) {
            if (Suits(ground, row, kTownMiddle + TilePos{x, y}) && --count <= 0) return true;
        }
    }
    return count <= 0;
}

bool OpenFinishedBuilding(Hands& hands) {
    for (const Ref<Building>& building : Town().GetBuildingList()) {
        if (building->pIsBuildCompleteCheck || !building->pScaffoldFinishFrontGO()) continue;
        hands.Visit(building);
        hands.Wait(2);
        return true;
    }
    return false;
}

bool ClearLand(Hands& hands) {
    std::vector<Ref<BlockArea>> areas = All<BlockArea>();
    std::erase_if(areas, [](const Ref<BlockArea>& area) { return !area->CanUnlock(); });
    const auto paidFor = std::ranges::find_if(areas, [](const auto& area) { return !area->IsNotRebuild(); });
    const AreaUnlockConfigUnit* next = AreaUnlockConfigMgr::GetConfigUnit(PlayerMgr::instance().pAreaUnlockNum + 1);
    if (paidFor != areas.end()) {
        if (!(*paidFor)->IsRebuildFinished()) return false;
        hands.Visit((*paidFor)->pBuilding());
        hands.Wait(2);
        return true;
    }
    if (areas.empty() || !next || next->m_LevelNeed > Level()) return false;
    if (!ItemMgr::instance().CanConsume(next->m_ItemNeedList)) return false;
    const Sight sight;
    const auto rank = [&sight](const Ref<BlockArea>& area) {
        const TilePos corner = area->pBuilding()->pTilePos();
        return std::pair{!IsInTheClear(sight, corner + TilePos{1, 1}, area->pBuilding()),
                         Distance(corner, kTownMiddle)};
    };
    hands.Visit(std::ranges::min(areas, {}, rank)->pBuilding());
    hands.Tap("UIPAreaUnlock/ImageBG/BtnOK");
    hands.Wait(1);
    return true;
}

}  // namespace tamwick::Autoplay
