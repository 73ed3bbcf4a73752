/*
 * Puts a sign over the academy while a technology can be raised, and opens the technology page or,
 * below the needed level, the lock page. Changes to items or buildings start one shared delayed
 * check, which asks TechRules and shows or hides the sign.
 */
#include "features/progression/tech/technology.h"

#include "engine/scene/settings.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/tips/world_tips.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/tech/tech_rules.h"
#include "foundation/game_config.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr Vec3 kTipUIOffset{0, 5.4f, 0};
constexpr float kCheckDelay = 0.5f;

}  // namespace

TAMWICK_COMPONENT(Technology);

void Technology::OnItemNumChangeOrBuildingComplete() {
    // The waiting check is cancelled and started anew, so a burst of changes ends in a single
    // check.
    GameConfig::StopDelayDo(std::exchange(m_DelayCheckingUpgradeable, 0));
    m_DelayCheckingUpgradeable = GameConfig::DelayDo(kCheckDelay, {Forever, Check});
}

void Technology::Check() {
    // The timer has fired; its old handle must not be cancelled by the next change.
    m_DelayCheckingUpgradeable = 0;
    if (!BuildingMgr::isInstanceExist()) return;
    const Ref<Technology> academy = BuildingMgr::instance().GetBuildingByConfigId<Technology>(BuildingId::Technology);
    if (!academy) return;
    // Writes the index in either case, so it falls back to -1 when nothing can be raised.
    if (TechRules::CanUpgradeTech(CAN_UPGRADE_TECH_IDX)) {
        academy->ShowUpgradeTip();
    } else {
        academy->HideUpgradeTip();
    }
}

void Technology::ShowUpgradeTip() {
    // Repeated checks keep the sign there is instead of stacking a second.
    if (m_UpgradeTip) return;
    m_UpgradeTip = GameConfig::CreateCommonTip(NodeRef(), "tip21", kTipUIOffset, {this, &Technology::OnSelect});
}

void Technology::HideUpgradeTip() { DestroyAndForget(m_UpgradeTip); }

void Technology::OnSelect() {
    const BuildingConfigUnit& row = m_Building->pConfig();
    if (std::cmp_greater_equal(PlayerMgr::instance().pLvl(), row.m_Level_Need)) {
        UISystem::CreateAndGetUIPage<UIPTechnology>()->AnimationShow();
    } else {
        UIPLockPage::ShowWithData(row.m_Id, row.pName(), row.m_Level_Need);
    }
}

void Technology::DoDestroy() { HideUpgradeTip(); }

}  // namespace tamwick
