/*
 * Supplies the steps that a town guide awaits one after another, each made of a talk, a short
 * wait, a tap and, through Leave, a cleared page for the next. The building steps work on
 * m_Building, and a limit they set on selecting outlasts the step, until ClearBuildingLimit.
 */
#include "guides/town_guide.h"

#include "features/hud/uip_main_game_menu.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {

Sequence TownGuideScript::Opening(std::string_view key, Spot spot, int onlyBuilding) {
    Mask();
    co_await Seconds{0.2f};
    if (onlyBuilding) BuildingMgr::instance().SetLimitSelectBuilding(onlyBuilding);
    ShowGuidePage();
    co_await Line(key, spot);
}

Sequence TownGuideScript::Line(std::string_view key, Spot spot, After after) {
    Talk(key, spot);
    // TapToGoOn is reached only after this wait, so a line stands for at least half a second.
    co_await Seconds{0.5f};
    co_await TapToGoOn();
    co_await Leave(after);
}

Sequence TownGuideScript::Point(std::string_view key, Spot spot, ARROW_GUIDE_POS side, Ref<Node> target, float yOffset,
                                After after) {
    Talk(key, spot);
    co_await Seconds{0.5f};
    if (target) pageGuide->ArrowButton(side, target, 0, yOffset);
    co_await TapToGoOn();
    co_await Leave(after);
}

Sequence TownGuideScript::TapButton(std::string_view key, Spot spot, ARROW_GUIDE_POS side, Ref<Node> button) {
    Prompt(key, spot);
    // Lives in the coroutine's frame, so the address given to Confirm holds for as long as this
    // sequence waits.
    bool tapped = false;
    pageGuide->ArrowButton(side, button, Confirm(&tapped));
    Pulse(button);
    co_await Seconds{0.5f};
    while (!tapped) co_await NextFrame{};
    StopPulse(button);
}

Sequence TownGuideScript::Leave(After after) {
    HideTalk();
    HideArrow();
    if (after == After::Mask) Mask();
    co_await Seconds{0.5f};
}

Sequence TownGuideScript::CameraToBuilding(Vec3 offset, float zoom) {
    if (m_Building) CameraTo(m_Building->node().Position() + offset, zoom, 2);
    // The camera's move takes 2 seconds, which leaves half a second of rest.
    co_await Seconds{2.5f};
}

Sequence TownGuideScript::TapBuilding(std::string_view key, Spot spot, int kind, bool* opened, float arrowUp) {
    Prompt(key, spot);
    // Cleared before the arrow can be tapped, so that an early tap is not lost.
    *opened = false;
    pageGuide->ArrowBuilding(m_Building->NodeRef(), SelectBuilding(), arrowUp);
    co_await Seconds{0.8f};
    // The limit comes before the mask lifts; the other way round, another kind of building could
    // be selected in between.
    BuildingMgr::instance().SetLimitSelectBuilding(kind);
    UISystem::ClearUIGuideMask();
    co_await AwaitArmed(opened);
    co_await Leave(After::Mask);
}

Action TownGuideScript::SelectBuilding() {
    // Checked when the arrow is tapped, not when the action is made.
    return {this, [this] {
                if (m_Building) BuildingMgr::instance().pBuildingSelect(m_Building);
            }};
}

void TownGuideScript::ClearBuildingLimit() { BuildingMgr::instance().ClearLimitSelectBuilding(); }

void TownGuideScript::ShowBottomButtons() { Hud().ShowAllBottomBtns(); }

}  // namespace tamwick
