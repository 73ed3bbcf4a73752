#pragma once

#include "engine/core/signal.h"
#include "town/map/tile_unit.h"
#include "town/registry/building_storage.h"

namespace tamwick {

struct BuildingConfigUnit;
struct BuyLevelAndNumAndNeedUnit;
struct StoreConfigUnit;

// The part of BuildingMgr that lifts, moves, places, stores and deletes buildings. Paying is up to the caller.
// Whatever ends a lift also turns edit mode off; the HUD turns it on again while its editor bar is up.
class BuildingEditor {
public:
    // A building was lifted; the flag says whether the edit panel should animate in.
    static inline Signal<Ref<Building>, bool> EditBegan;
    // The lifted building's place was checked; see Building::CANT_BUILD_REASON.
    static inline Signal<Ref<Building>> PlacementChecked;
    // Tiles were taken or freed by a building or a road, so walkers must plan again.
    static inline Signal<> TileUseChanged;

    static inline bool SHOW_BUILDING_ON_EDIT = true;  // false: flat markers stand in for most buildings
    static inline bool CHANGE_EDIT = false;           // one building is being set down for another
    static inline StoreConfigUnit* m_EditingStoreConfigUnit = nullptr;  // what is being bought

    // Set by guides.
    bool NOT_ALLOW_ENTER_EDIT_STATUS = false;
    bool NOT_ALLOW_ENTER_BUILDING_STORE = false;

    bool pIsDragingEditingBuilding = false;
    bool pIfContinueBuild = false;
    int m_proConfigBuildId = 0;  // the kind that the player last chose to place

    bool pIsBuildingEditorState() const { return m_IsBuildingEditorState; }
    bool EnterEditorState();
    void ExitEditorState();

    Ref<Building> pEditingBuilding() const { return m_EditingBuilding; }
    // The lifted building already stands in the town, as opposed to a new one.
    bool IsEditingBuildingExited() const;
    bool IsEditingBuildingOnTile(TilePos tile) const;
    bool IsExistedBuildingOnTile(TilePos tile) const;
    // The last building lifted came from storage. Both stay as they are when it is set down.
    bool pIsEditingNewRecycleBuilding() const { return m_EditingNewRecycleBuildingUnitData != nullptr; }
    RecycleRecord pEditingNewRecycleBuildingUnitData() const { return m_EditingNewRecycleBuildingUnitData; }

    // Both do nothing while edit mode is on. Without a target they choose a tile.
    void BeginEditNewBuilding(const BuildingConfigUnit& config, const TileUnit* target = nullptr);
    void BeginEditNewRecycleBuilding(RecycleRecord record, const TileUnit* target = nullptr);
    // Near the newest building of its kind, or near the middle of the screen.
    TilePos GetNewBuildingTargetTilePos(const BuildingConfigUnit& config) const;
    // False for locked areas and beasts.
    bool BeginEditExistBuilding(Ref<Building> building);
    // Sets the lifted building down, where it is or else where it was, and lifts another.
    bool ChangeToEdit(Ref<Building> building);
    void MoveEditingBuildingTo(TilePos tile);

    // Sets the lifted building down and returns it; null when it must stay lifted.
    Ref<Building> BuildOn();
    void CancelBuild();
    void RecycleEditingBuilding();
    void DeleteEditingBuilding();
    // Stores a standing building, whatever its row says.
    void RecycleBuilding(Ref<Building> building);

    // The tier in which another copy can be bought at the player's level, or null.
    const BuyLevelAndNumAndNeedUnit* GetCurBuildingNeedList(const StoreConfigUnit& row, int extraBuildingCnt) const;
    // Whether the next copy is offered as soon as one is placed.
    bool SetIfContinueBuild(int buildingConfigId);

private:
    TilePos ChooseStartTile(const BuildingConfigUnit& config) const;
    void LiftNew(const BuildingConfigUnit& config, TilePos tile, bool moveCamera, RecycleRecord record);
    void AdmitNewBuilding(Ref<Building> building);
    void RemoveFromTown(Ref<Building> building);
    void BeginLift(Ref<Building> building, RecycleRecord record);
    void PutBack();
    void EndLift();

    bool m_IsBuildingEditorState = false;
    Ref<Building> m_EditingBuilding;
    RecycleRecord m_EditingNewRecycleBuildingUnitData;
};

}  // namespace tamwick
