#pragma once

#include "engine/scene/scene_singleton.h"
#include "town/camera/town_jumps.h"
#include "town/editor/building_editor.h"
#include "town/editor/town_selection.h"
#include "town/registry/building_finders.h"
#include "town/registry/building_registry.h"
#include "town/registry/building_storage.h"
#include "town/registry/town_rebuild.h"
#include "town/roads/road_editor.h"
#include "town/roads/road_network.h"
#include "town/view/town_view.h"

namespace tamwick {

enum class EGameUIMode { None, MainMenu, ProductUI, BreedUI, GivingTree };

// The owner of the player's town. It is the sum of its parts, each of which has a header of its own and keeps its own
// state; all are called through BuildingMgr::instance().
class BuildingMgr final : public SceneSingleton<BuildingMgr>,
                          public TownRebuild,
                          public BuildingRegistry,
                          public BuildingFinders,
                          public BuildingStorage,
                          public TownSelection,
                          public BuildingEditor,
                          public RoadNetwork,
                          public RoadEditor,
                          public TownView,
                          public TownJumps {
public:
    // Which menu has the town's attention; written by the pages.
    static inline EGameUIMode m_GameUIMode = EGameUIMode::None;
};

}  // namespace tamwick
