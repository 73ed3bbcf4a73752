#include "drive/game_view.h"

#include <nlohmann/json.hpp>

#include "drive/canvas_view.h"
#include "drive/driver.h"
#include "engine/platform/screen.h"
#include "foundation/game_config.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {

Ref<Building> FindBuilding(int configId, int nth) {
    const BuildingList buildings = BuildingMgr::instance().GetBuildingListByConfigId(configId);
    return nth < std::ssize(buildings) ? buildings[nth] : nullptr;
}

Target BuildingOf(int configId, int nth) {
    return {fmt::format("building {} no. {}", configId, nth), [=] {
                const Ref<Building> building = FindBuilding(configId, nth);
                return building ? building->NodeRef() : nullptr;
            }};
}

Target TileAt(int x, int y) {
    return Target::At((TilemapMgr::GetWorldPosByIdx(x, y) + TilemapMgr::GetWorldPosByIdx(x + 1, y + 1)) / 2.0f);
}

namespace GameView {

bool InTown() { return GameConfig::IS_ENTER_GAME && !FindNode("UIPLogin"); }

void WaitForTown(Driver& driver) {
    driver.WaitUntil("the town", InTown, 60);
    driver.WaitUntil("input to be free", [] { return !UISystem::pUIBlockOP().IsBlock(); });
}

void PanTo(Driver& driver, const Target& target) {
    constexpr int MostDrags = 20;
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    const Vec2 longest = middle * 0.8f;
    for (int drags = 0; drags < MostDrags; ++drags) {
        const Vec2 wanted = middle - target.Middle();
        if (glm::all(glm::lessThan(glm::abs(wanted), longest / 2.0f))) return;
        const Vec2 step = glm::clamp(wanted, -longest, longest);
        driver.Press(middle - step / 2.0f);
        driver.SlideTo(middle + step / 2.0f);
        // Resting before the lift keeps the town from gliding on.
        driver.Wait(0.2f);
        driver.Lift();
        driver.Wait(0.2f);
    }
}

std::string StateJson() {
    const PlayerMgr& player = PlayerMgr::instance();
    nlohmann::ordered_json state{
        {"in_town", InTown()},
        {"online", GameConfig::ONLINE()},
        {"level", player.pLvl()},
        {"exp", player.pExp()},
        {"coins", player.pCoin()},
        {"diamonds", player.pDiamond()},
        {"village", player.pVillageName()},
        {"pages", CanvasView::Pages()},
    };
    for (const auto& stack : ItemMgr::instance().pItemList())
        state["items"][std::to_string(stack->pId)] = stack->pCount();
    auto& buildings = state["buildings"] = nlohmann::ordered_json::array();
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList()) {
        const Vec2 point = Target(building->NodeRef()).Middle();
        buildings.push_back({{"id", building->pConfig().m_Id},
                             {"x", Math::RoundToInt(point.x)},
                             {"y", Screen::Height() - Math::RoundToInt(point.y)}});
    }
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace GameView
}  // namespace tamwick
