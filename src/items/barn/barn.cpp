/*
 * Opens the barn's page when the building is selected or its bubble is tapped, though the bubble
 * does nothing during building editing.
 */
#include "items/barn/barn.h"

#include "features/hud/tips/world_tips.h"
#include "items/barn/barn_page.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {

void Barn::OnSelect() { UISystem::CreateAndGetUIPage<UIPBarn>()->AnimationShow(); }

void Barn::ShowUpgradeTip() {
    constexpr Vec3 Offset{0, 3.22f, 0};
    // At most one bubble: repeated calls keep the one already up.
    if (m_UpgradeTip) return;
    m_UpgradeTip = GameConfig::CreateCommonTip(NodeRef(), "tip18", Offset, {this, &Barn::OnClickUpgradeTipUI});
}

void Barn::OnClickUpgradeTipUI() {
    if (!BuildingMgr::instance().pIsBuildingEditorState()) OnSelect();
}

}  // namespace tamwick
