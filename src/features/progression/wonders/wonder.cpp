/*
 * Decides when a wonder can be upgraded or have its effect equipped, and shows a sign over the
 * building for each. Changes in the item counts start a delayed pass that asks CanUpgrade and
 * CanEquip of each wonder and shows or hides its signs. Finishing a build asks the same two
 * questions at once for that one wonder. Both signs hang at the same spot, so when both exist the
 * equip sign is seen and the upgrade sign waits inactive. A tap on either goes to OnSelect, which
 * leads to the lock page or the wonder's own page.
 */
#include "features/progression/wonders/wonder.h"

#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/tips/world_tips.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_building_page.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/time_helper.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr Vec3 kTipUIOffset{0, 3.4f, 0};
constexpr float kCheckDelay = 0.5f;
constexpr float kArrowDelay = 0.3f;
constexpr float kCameraTime = 0.5f;

// Tells whether the barn covers a price list. Entries without an item id are skipped, and with
// needsCount those with a count of zero or less are too. An empty list counts as covered, so a row
// without a price passes.
bool Owns(std::span<const ItemIDAndNumUnit> items, bool needsCount) {
    for (const ItemIDAndNumUnit& item : items) {
        if (item.m_ItemId <= 0 || (needsCount && item.m_ItemNum <= 0)) continue;
        if (std::cmp_less(ItemMgr::instance().GetItemCnt(item.m_ItemId), item.m_ItemNum)) return false;
    }
    return true;
}

int EffectOf(const Building& wonder) { return BuildingConfigMgr::GetEffectIdByBuildingConfId(wonder.pConfig().m_Id); }

}  // namespace

TAMWICK_COMPONENT(Wonder);

bool Wonder::CanUpgrade(const Building& wonder) {
    // The next level must exist within the limit: a wonder at level 9 can still go to 10, one at
    // level 10 is turned away here.
    if (!wonder.pIsBuildCompleteCheck || wonder.pLevel > TOP_LEVEL - 1) return false;
    const BuildingConfigUnit* next =
        BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(EffectOf(wonder), wonder.pLevel + 1);
    return next && Owns(next->m_ItemNeedList, true);
}

bool Wonder::CanEquip(const Building& wonder) {
    if (!wonder.pIsBuildCompleteCheck) return false;
    const int effectId = wonder.pConfig().m_Effect_Id;
    // An effect id without a config row marks a building that has nothing to put into a slot.
    if (!EffectConfigMgr::GetEffectConfigUnit(effectId)) return false;
    const BuildingConfigUnit* row =
        BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(effectId, wonder.GetRealLevel());
    if (!row || MiracleMgr::instance().IsActive(effectId)) return false;
    return Owns(row->m_EffectItemNeedList, false);
}

// Each call cancels the waiting check and starts the half second again, so a burst of item changes
// ends in a single pass over the wonders.
void Wonder::OnItemNumChangeOrUnEquip() {
    GameConfig::StopDelayDo(std::exchange(m_DelayCheckingUpgradeable, 0));
    m_DelayCheckingUpgradeable = GameConfig::DelayDo(kCheckDelay, {Forever, CheckAllTips});
}

void Wonder::CheckAllTips() {
    // The timer has fired, so its id is forgotten; otherwise the next item change would try to
    // stop a timer that is already done.
    m_DelayCheckingUpgradeable = 0;
    // The check is bound to no owner (Forever), so it can come due when the town's manager is
    // gone.
    if (!BuildingMgr::isInstanceExist()) return;
    for (int id = BuildingId::Fengshoushengbei; id <= BuildingId::Rongyanshizhu; ++id) {
        const Ref<Wonder> wonder = BuildingMgr::instance().GetBuildingByConfigId<Wonder>(id);
        if (!wonder || !wonder->m_Building) continue;
        const Building& building = *wonder->m_Building;
        if (!building.pIsBuildCompleteCheck) {
            wonder->HideEquipTip();
            wonder->HideUpgradeTip();
        } else if (CanUpgrade(building)) {
            wonder->ShowUpgradeTip();
        } else {
            wonder->HideUpgradeTip();
        }
        // The equip sign is settled after the upgrade sign. Showing it covers an upgrade sign made
        // just above, and hiding it uncovers one. For an unfinished building CanEquip is false, so
        // this ends in the hide branch.
        if (CanEquip(building)) {
            wonder->ShowEquipTip();
        } else {
            wonder->HideEquipTip();
        }
    }
}

void Wonder::OnWonderBriefTipShowing(Text& brief, int slotIndex) {
    const MiracleSlotUnit& slot = PlayerMgr::instance().m_MiracleArry.at(slotIndex);
    const EffectConfigUnit* effect = EffectConfigMgr::GetEffectConfigUnit(slot.m_EffectId);
    if (!effect) return;
    const float value = EffectConfigMgr::GetEffectDataByEffectId(effect->m_Id);
    brief.SetText(effect->pDescWith(EffectConfigMgr::GetMiracleValueText(effect->m_Id, value)) + "\n" +
                  GameConfig::GetString("UIPMiracle.RemainTime") +
                  TimeHelper::GetMatchTimeStringEx(slot.m_RemainTime, PlayerMgr::instance().pLanguage()));
}

void Wonder::ShowUpgradeTip() {
    if (m_UpgradeTip) return;
    m_UpgradeTip = GameConfig::CreateCommonTip(NodeRef(), "tip21", kTipUIOffset, {this, &Wonder::OnSelect});
    // The sign is still created while the equip sign is up, so that HideEquipTip has one to bring
    // back.
    if (m_EquipTip) m_UpgradeTip->SetActive(false);
}

void Wonder::HideUpgradeTip() { DestroyAndForget(m_UpgradeTip); }

void Wonder::ShowEquipTip() {
    if (m_EquipTip) return;
    m_EquipTip = GameConfig::CreateCommonTip(NodeRef(), "tip22", kTipUIOffset, {this, &Wonder::OnSelect});
    if (m_UpgradeTip) m_UpgradeTip->SetActive(false);
}

// Brings a waiting upgrade sign back into view, which is why it must run even when no equip sign
// exists to destroy.
void Wonder::HideEquipTip() {
    DestroyAndForget(m_EquipTip);
    if (m_UpgradeTip) m_UpgradeTip->SetActive(true);
}

void Wonder::OnSelect() {
    // Also the tap handler of both signs. An unfinished wonder does not react here.
    if (!m_Building->pIsBuildCompleteCheck) return;
    const BuildingConfigUnit& row = m_Building->pConfig();
    if (std::cmp_less(PlayerMgr::instance().pLvl(), row.m_Level_Need)) {
        UIPLockPage::ShowWithData(row.m_Id, row.pName(), row.m_Level_Need);
        return;
    }
    const Ref<UIPMiracleBuilding> page = UISystem::CreateAndGetUIPage<UIPMiracleBuilding>();
    page->SetUI(m_Building);
    page->AnimationShow();
}

void Wonder::OnBuildCompleteCheck() {
    MiracleMgr::instance().OnWonderUpgradeConfirmed(*m_Building);
    // The arrow comes 0.3 seconds later, so the lambda holds its own reference and tests it again
    // before use.
    const Ref<Building> building = m_Building;
    GameConfig::DelayDo(kArrowDelay, {this, [building] {
                                          if (building) building->ShowArrowTip(0);
                                      }});
    // Where the wonder and its signs stand clear of the HUD, at the zoom the player has.
    const Ref<Node> place = m_Building->pTransform();
    const ClearView::Framing view = ClearView::Frame(place, place->Position() + Vec3{0, 1, 0}, CameraCtrl::kKeepZoom);
    CameraCtrl::instance().MoveTo(view.target, ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, kCameraTime);
    // Only shows signs. Hiding those that no longer apply is left to the delayed pass.
    if (CanUpgrade(*m_Building)) ShowUpgradeTip();
    if (CanEquip(*m_Building)) ShowEquipTip();
}

void Wonder::DoDestroy() {
    DestroyAndForget(m_UpgradeTip);
    DestroyAndForget(m_EquipTip);
}

}  // namespace tamwick
