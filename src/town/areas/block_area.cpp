// BlockArea: whether it can be opened, what a tap does, and its animals.

#include "town/areas/block_area.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "features/hud/uip_main_game_menu.h"
#include "guide_state/feature_guides.h"
#include "player/player_mgr.h"
#include "town/areas/area_config.h"
#include "town/areas/area_unlock_page.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/random_pick.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr TilemapMgr::Range kFishingColumns{34, 59};
constexpr TilemapMgr::Range kFishingRows{-8, 11};
constexpr TilePos kFishingTile{39, 8};
constexpr Vec3 kMarkOffset{1.44f, 0, 1.44f};
constexpr float kTipHeight = 2;

constexpr float kBirdShare = 0.7f;
// Looks above this number get no walker.
constexpr uint32_t kLooksWithPath = 6;

// Whether the tile is the player's. Join tiles are looked across, by `outwards` at a time.
bool ReachesOwnLand(TilePos at, TilePos outwards) {
    TilemapMgr& map = TilemapMgr::instance();
    // A building decides before the tile does: another locked area means no, any other building
    // means yes.
    if (const Ref<Building> building = BuildingMgr::instance().GetBuildingOnTile(at)) {
        return !building->pConfig().IsBlockAreaBuilding();
    }
    const TileUnit* tile = map.GetTileUnitByIdx(at);
    if (!tile) return false;
    if (!tile->join()) return tile->state() == ETileState::Usable;
    while (tile && tile->join()) tile = map.GetTileUnitByIdx(tile->Index() + outwards);
    // The loop stops at a tile that is no join or at the edge of the map, so this goes one call
    // deep. With joins at columns 14 and 15 the answer is that of column 16.
    return tile && ReachesOwnLand(tile->Index(), outwards);
}

}  // namespace

// Looks at the tiles just outside the four sides, corners left out. An area at (10, 20) of 4 by 4
// tiles asks columns 9 and 14 and rows 19 and 24. One tile of the player's is enough.
bool BlockArea::CanUnlock() const {
    if (IsOnFishingIsland()) return false;
    const auto [x, y] = m_Building->pTilePos();
    const int width = m_Building->pConfig().m_SizeX;
    const int height = m_Building->pConfig().m_SizeY;
    for (int row = y; row < y + height; ++row) {
        if (ReachesOwnLand({x - 1, row}, {-1, 0}) || ReachesOwnLand({x + width, row}, {1, 0})) return true;
    }
    for (int column = x; column < x + width; ++column) {
        if (ReachesOwnLand({column, y + height}, {0, 1}) || ReachesOwnLand({column, y - 1}, {0, -1})) return true;
    }
    return false;
}

bool BlockArea::IsOnFishingIsland() const {
    return kFishingColumns.Contains(m_Building->pPosX()) && kFishingRows.Contains(m_Building->pPosY());
}

bool BlockArea::IsFishingUnlockNeedBlockArea() const { return m_Building->IsOnTile(kFishingTile); }

// Can be called again whenever the land around changes: the mark is made at the first need, kept
// while it holds and removed when it no longer does. An area under work keeps it hidden.
void BlockArea::RefreshCanUnlockMarkEffect() {
    if (!CanUnlock()) return DestroyAndForget(m_CanUnlockMarkGO);
    if (!m_CanUnlockMarkGO) {
        m_CanUnlockMarkGO = Templates::Instantiate("UnlockBan", NodeRef());
        m_CanUnlockMarkGO->SetLocalPosition(kMarkOffset);
    }
    if (!IsNotRebuild()) HideCanUnlockMark();
}

void BlockArea::HideCanUnlockMark() {
    if (m_CanUnlockMarkGO) m_CanUnlockMarkGO->SetActive(false);
}

void BlockArea::OnNewBuild() {
    BuildingMgr::instance().RefreshAllUnlockAreaFlag();
    // The next opening is priced from the first row again.
    PlayerMgr::instance().pAreaUnlockNum = 0;
}

void BlockArea::OnSelect() {
    GuideLockGrassMgr::m_ClickGrass = true;
    GuideLockGrassMgr_2::m_ClickGrass = true;
    // Work that is paid for comes before all else: a tap completes it if it is finished and
    // otherwise offers to speed it up.
    if (!m_RebuildCompleteCheck) return m_RebuildFinish ? ReBuildCompleteCheck() : ShowSpeedUpUI();
    if (IsOnFishingIsland()) return;
    CanUnlock() ? OfferUnlock() : ShowCantUnlockTip();
}

void BlockArea::OfferUnlock() {
    // The number is only looked up here. Rebuild raises the stored count after payment, so a page
    // closed unpaid changes nothing: with 3 areas opened, row 4 is asked for each time.
    const int unlockNum = PlayerMgr::instance().pAreaUnlockNum + 1;
    const AreaUnlockConfigUnit* cost = AreaUnlockConfigMgr::GetConfigUnit(unlockNum);
    if (!cost) return Log::Error("The table area_unlock has no row {}", unlockNum);
    UIPAreaUnlock::ShowWithData(cost->m_LevelNeed, cost->m_ItemNeedList, {this, &BlockArea::Rebuild});
}

void BlockArea::ShowCantUnlockTip() {
    // One tip at a time, however often the area is tapped.
    if (m_CantUnlockTip) return;
    const char* key = IsFishingUnlockNeedBlockArea() ? "UnlockGrass.Tip2" : "UnlockGrass.Tip1";
    m_CantUnlockTip = Hud().CreateTipsTextUI(NodeRef(), GameConfig::GetString(key), kTipHeight);
}

// Animals

bool BlockArea::CreateAnimal() {
    if (m_UnlockNum > 0) return false;
    // There is no second draw: if the kind drawn has no place here, the area stays as it is, even
    // if the other kind would fit.
    if (!(Random::Value() > kBirdShare ? CreateWalker() : CreateBird())) return false;
    // A second animal does not restart the clock, so both leave together, counted from the first.
    if (m_CreateAnimalTi <= 0) m_CreateAnimalTi = Time::SinceStartup();
    // One for each animal made, matched by one for each that DestroyAnimal removes. RestockAreas
    // relies on this sum.
    ++ANIMALS_TOTAL_COUNT;
    // Animals are made while the area is out of view, so a new one must start hidden like its
    // building.
    ShowAnimals(m_Building->pVisible());
    return true;
}

bool BlockArea::CreateWalker() {
    const uint32_t look = Building::LockedAreaLook(m_Building->pId);
    if (m_AnimalPath || look > kLooksWithPath) return false;
    m_AnimalPath = Templates::Instantiate(fmt::format("unlock_area_{}_path1", look), node().Position());
    const char* animal = RandomPick<const char*>({"animals/fox", "animals/dog", "animals/cat", "animals/rabbit2"});
    // The animal hangs on the first child of the path, where ShowAnimals looks for it as
    // Child(0)->Child(0).
    Templates::Instantiate(animal, m_AnimalPath->Child(0));
    return true;
}

bool BlockArea::CreateBird() {
    // The perch is part of the locked area's model, so a model without such a node gets no
    // sparrow.
    const Ref<Node> perch = m_Building->pBuildingGO()->Find("bird");
    if (m_Bird || !perch) return false;
    m_Bird =
        Templates::Instantiate("animals/sparrow", perch->Position(), Math::Euler({0, Random::Range(0.0f, 360.0f), 0}));
    return true;
}

void BlockArea::DestroyAnimal() {
    // Zero means no animals, and lets the next one set the time anew.
    m_CreateAnimalTi = 0;
    for (Ref<Node>* animal : {&m_AnimalPath, &m_Bird}) {
        if (*animal) --ANIMALS_TOTAL_COUNT;
        DestroyAndForget(*animal);
    }
}

// The path runs on out of sight; only the animal on it is switched.
void BlockArea::ShowAnimals(bool shown) {
    if (m_Bird) m_Bird->SetActive(shown);
    if (m_AnimalPath) m_AnimalPath->Child(0)->Child(0)->SetActive(shown);
}

// For a walker this switches the whole path and ShowAnimals the animal on it, so one that was
// hidden before the visit is still hidden after it. The sparrow has a single switch, written by
// both.
void BlockArea::SetAnimalsAway(bool away) {
    if (m_AnimalPath) m_AnimalPath->SetActive(!away);
    if (m_Bird) m_Bird->SetActive(!away);
}

}  // namespace tamwick
