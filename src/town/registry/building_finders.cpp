/*
 * Searches the town's buildings for ones in a given state of production, sleep or unlocking, and
 * refreshes the marks on areas and the town hall. The finders pass a test to BuildingMgr, which
 * runs it over the buildings; the tests read live components, so nothing is cached here. A
 * component exists only on some kinds of building, so a test checks the id or type before it asks
 * the component. Finders of a single building give null when nothing matches.
 */
#include "town/registry/building_finders.h"

#include "engine/base/time.h"
#include "features/production/animals/slot_producer.h"
#include "features/production/collect_tip.h"
#include "features/production/plants/farmland.h"
#include "features/production/plants/flowers.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/progression/profile/town_hall.h"
#include "player/player_mgr.h"
#include "town/areas/block_area.h"
#include "town/building_mgr.h"
#include "town/random_pick.h"

namespace tamwick {

namespace {

constexpr float kTimeBetweenSleeps = 10;

BuildingMgr& Town() { return BuildingMgr::instance(); }

// What the finders ask of the producing components.

int CropOf(const Building& field) { return field.node().Get<Farmland>()->pCropId(); }

// Of a field, tree or bush.
EProduceState StateOf(const Building& building) {
    const Ref<Plant> plant = building.node().Get<Plant>();
    // Ripeness is asked first, so a plant that can be harvested counts as finished whatever
    // IsGrowing says.
    if (plant->pHarvestable()) return EProduceState::Finish;
    return plant->IsGrowing() ? EProduceState::InProduction : EProduceState::None;
}

bool IsIdlePen(const Building& pen) { return pen.node().Get<SlotProducer>()->IsNoProduceAndNoCollect(); }

int FlowersIn(const Building& bed) { return bed.node().Get<Flowers>()->pFlowerCnt(); }

bool ShowsCollectTip(const Building& building) {
    // Unlike the other components here, the tip may be absent, and then it counts as not shown.
    const Ref<CollectTip> tip = building.node().Get<CollectTip>();
    return tip && tip->pTipVisible();
}

Ref<Building> FindRipe(EBuildingConfigType type) {
    return Town().FindBuilding([type](const Building& building) {
        return building.pConfig().m_Type == type && StateOf(building) == EProduceState::Finish;
    });
}

BuildingList BedsWithFlowers() {
    return Town().FindBuildings([](const Building& b) { return b.pConfig().IsFlowersBuilding() && FlowersIn(b) > 0; });
}

// Only slot buildings qualify, and only when visible, built, idle and without a tip to collect.
// The player's level must also reach the one the building needs.
bool CanFallAsleep(const Building& building) {
    const BuildingConfigUnit& row = building.pConfig();
    if (!row.IsMultiLineSlotBuilding() && !row.IsMultiIndependentSlotBuilding()) return false;
    if (!building.pVisible() || building.pIsFadeOut() || !building.pIsBuildCompleteCheck) return false;
    if (building.m_IsPlayingZZZZZ || building.pIsPlayWork || ShowsCollectTip(building)) return false;
    // With the last sleep at 50, the building is refused at 59 and allowed again from 60. The std
    // comparison stays correct if one level is signed and the other unsigned.
    return std::cmp_greater_equal(PlayerMgr::instance().pLvl(), row.m_Level_Need) &&
           Time::SinceStartup() - building.m_LastPlayZZZZZTime >= kTimeBetweenSleeps;
}

}  // namespace

Ref<Building> BuildingFinders::GetBuildingFarmLandByCrops(int cropItemId) const {
    return Town().FindBuilding([cropItemId](const Building& building) {
        // The id test must come first, because CropOf uses the Farmland component without checking
        // that it exists.
        return building.pConfig().m_Id == BuildingId::Farmland && CropOf(building) == cropItemId;
    });
}

Ref<Building> BuildingFinders::GetBuildingFeedingFacoryNoProduceAndNoCollect() const {
    return Town().FindBuilding([](const Building& pen) {
        const int id = pen.pConfig().m_Id;
        return (id == BuildingId::Chicken || id == BuildingId::CowFarm) && pen.pIsBuildCompleteCheck && IsIdlePen(pen);
    });
}

Ref<Building> BuildingFinders::GetCanCollectTree() const { return FindRipe(EBuildingConfigType::Tree); }

Ref<Building> BuildingFinders::GetCanCollectBacca() const { return FindRipe(EBuildingConfigType::Bacca); }

Ref<Building> BuildingFinders::GetRandomFlowersBuildingNotEmpty() const { return RandomPick(BedsWithFlowers()); }

Ref<Building> BuildingFinders::GetRandomFlowersBuildingNotFull() const {
    BuildingList begun = BedsWithFlowers();
    // Drops the full beds. With a capacity of 5 and beds holding 0, 3 and 5 flowers, only the one
    // with 3 remains, as empty beds were never in the list.
    std::erase_if(begun,
                  [](const Ref<Building>& bed) { return FlowersIn(*bed) >= bed->pConfig().m_HarvestItem.m_ItemNum; });
    // If all beds with flowers are full, one of those is returned; null comes back only when no
    // bed has flowers.
    return begun.empty() ? GetRandomFlowersBuildingNotEmpty() : RandomPick(begun);
}

Ref<Building> BuildingFinders::GetBuildingByMiracleType() const {
    return Town().FindBuilding([](const Building& building) {
        // A wonder above level 1 counts even while its build check is not complete.
        return building.pConfig().IsWonderBuilding() && (building.pIsBuildCompleteCheck || building.pLevel > 1);
    });
}

Ref<Building> BuildingFinders::GetBuildingByState(Ref<Building> current, EProduceState state) const {
    // The building passed in must not be null; its row decides which type is searched.
    const BuildingConfigUnit& row = current->pConfig();
    const bool isTree = row.IsTreeGrowTypeBuilding();
    // A tree is never looked up by None, and buildings with more than one slot have no single
    // state to compare.
    if (!row.IsOnlyOneSlotBuilding() || (isTree && state == EProduceState::None)) return {};
    return Town().FindBuilding([&](const Building& other) {
        if (other.pId == current->pId || other.pConfig().m_Type != row.m_Type) return false;
        // Only trees must have passed the build check; other types are matched by state alone.
        return (!isTree || other.pIsBuildCompleteCheck) && StateOf(other) == state;
    });
}

Ref<Building> BuildingFinders::GetBuildingBlockAreaToGuide(int posX, int posY, bool randomIfNull) const {
    const auto isUntouched = [](const Building& area) {
        return area.pConfig().m_Id == BuildingId::BlockArea && area.node().Get<BlockArea>()->IsNotRebuild();
    };
    // Does not check the id itself, so it may only be asked after isUntouched has accepted the
    // building.
    const auto canUnlock = [](const Building& area) { return area.node().Get<BlockArea>()->CanUnlock(); };

    const Ref<Building> there = Town().FindBuilding(
        [&](const Building& area) { return isUntouched(area) && area.pTilePos() == TilePos{posX, posY}; });
    // An area at the requested place is returned even if it cannot be unlocked yet. Only the
    // substitute has to pass canUnlock, and it is the match FindBuilding returns, not a random
    // pick.
    if (there || !randomIfNull) return there;
    return Town().FindBuilding([&](const Building& area) { return isUntouched(area) && canUnlock(area); });
}

BuildingList BuildingFinders::GetBuildingListCanPlayZZZZZ() const { return Town().FindBuildings(CanFallAsleep); }

void BuildingFinders::RefreshAllUnlockAreaFlag() {
    for (const Ref<BlockArea>& area : Town().GetBuildingListByConfigType<BlockArea>(EBuildingConfigType::BlockArea)) {
        // The list can hold null entries, so each is tested before use.
        if (area) area->RefreshCanUnlockMarkEffect();
    }
}

void BuildingFinders::TryShowAchiBuildingMainTip() {
    const Ref<TownHall> hall = TownHall::Find();
    if (!hall) return;
    AchievementMgr::instance().InitAllAchiConfig();
    // -1 stands for no achievement to collect; any other answer shows the tip.
    AchievementMgr::instance().HasCollectableAchi() == -1 ? hall->HideAchiTip() : hall->ShowAchiTip();
}

}  // namespace tamwick
