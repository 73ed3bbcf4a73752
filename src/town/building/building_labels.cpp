// Building: selection, the labels over it, and hiding behind a marker.

#include "engine/canvas/text.h"
#include "engine/world/collider.h"
#include "features/hud/uip_main_game_menu.h"
#include "fx/effects/sprite_motion.h"
#include "guide_state/tutorial.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/work_labels.h"
#include "town/town_helpers.h"
#include "ui/tween/play_tween.h"

namespace tamwick {

namespace {
constexpr float kLabelHideTime = 0.5f;
}

void Building::OnSelect() {
    ++pComboOnSelect;
    // Once it is unlocked, the giving tree answers a tap in its own way.
    const bool unlocked = std::cmp_greater_equal(PlayerMgr::instance().pLvl(), m_Config->m_Level_Need);
    if (!m_Config->IsGivingTreeBuilding() || !unlocked) SpriteJellyAnimate::Get(NodeRef())->PlayJelly();

    if (pIsBuildCompleteCheck) {
        // A building without components has nothing else to react to a tap, so it shows its name.
        // The others decide for themselves in OnSelect.
        if (!node().Get<BuildingFunctionCompt>()) ShowBuildingNameUI();
        Notify(&BuildingFunctionCompt::OnSelect);
    } else if (pIsBuildFinish()) {
        // The time is up but the player has not confirmed yet: a tap on the building counts like
        // one on the bubble.
        BuildCompleteCheck();
    } else if (GuideMgrPart2::pGuideProgress == PART_2_11) {
        // At this step of the guide a tap neither offers to finish at once nor removes the arrow.
        return;
    } else {
        ShowSpeedUpUI();
        ShowBuildingNameUI();
    }
    HideArrowTip();
}

void Building::OnDeselect() {
    pComboOnSelect = 0;
    HideBuildingNameUI();
    WorkLabels::HideSpeedUpUI(m_SpeedUpUI);
    Notify(&BuildingFunctionCompt::OnDeselect);
}

void Building::ShowBuildingNameUI(const std::string& name, float upOffset) {
    // One label at a time. The handle counts as empty only when the node is gone, so during the
    // half second in which the old label plays its way out no new one is made.
    if (m_BuildingNameUI || !UIRootMgr::PAGE_MAIN_GAME_MENU) return;
    m_BuildingNameUI = Hud().CreatePinnedNameUI(NodeRef(), upOffset);
    m_BuildingNameUI->Child("TxtName")->Get<Text>()->SetText(name.empty() ? m_Config->pName() : name);
    PlayTween::Play(m_BuildingNameUI, "ShowOrHide");
}

void Building::HideBuildingNameUI() {
    if (!m_BuildingNameUI) return;
    PlayTween::Play(m_BuildingNameUI, "ShowOrHide", false);
    m_BuildingNameUI->DestroyAfter(kLabelHideTime);
}

void Building::ShowArrowTip(float offset) {
    if (m_ArrowUI) return;
    const Ref<Collider> collider = m_BuildingGo->Get<Collider>();
    // The arrow stands above the model by the height of its collider: with a collider 2 high and
    // an offset of 0.5 it is pinned 2.5 over the root. Without a collider only the offset counts.
    const float upOffset = offset + (collider ? collider->WorldBounds().Size().y : 0);
    m_ArrowUI = Hud().CreateBuildingArrowTipUI(NodeRef(), upOffset);
    Start(CorUpdateArrowTipUI(m_ArrowUI, upOffset));
}

void Building::HideArrowTip() {
    if (!m_ArrowUI) return;
    m_ArrowUI->Child("ImgArrow")->Get<PlayTween>()->Play(false);
    m_ArrowUI->DestroyAfter(kLabelHideTime);
}

Sequence Building::CorUpdateArrowTipUI(Ref<Node> arrow, float upOffset) {
    // Runs until HideArrowTip has destroyed the arrow, so it still follows the building while it
    // plays its way out.
    while (arrow) {
        GameConfig::PinTipOverWorldPos(arrow, node().Position() + Vec3(0, upOffset, 0), !GuideMgr::pWasBeginGuide);
        co_await NextFrame{};
    }
}

// These kinds stay in view during an edit instead of being replaced by a marker.
bool Building::DontHideWhenEdit() const {
    const BuildingConfigUnit& row = *m_Config;
    return row.IsFarmLandBuilding() || row.IsBlockAreaBuilding() || row.IsBeastBuilding() || row.IsHedge();
}

void Building::CacheInvisibleFlag() { m_InvisibleFlag.Prepare(*m_Config); }

void Building::ShowInvisibleFlag() { m_InvisibleFlag.Show(NodeRef(), *m_Config); }

void Building::HideInvisibleFlag(bool destroy) {
    m_InvisibleFlag.Hide();
    // Without destroy the marker is only hidden and can be shown again later.
    if (destroy) m_InvisibleFlag.Release();
}

}  // namespace tamwick
