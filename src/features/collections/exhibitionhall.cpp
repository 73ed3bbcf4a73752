/*
 * Keeps the reward sign over the hall in step with CollectionMgr, and handles selection of the
 * hall and taps on the sign. RefreshRewardTip only starts a delayed Check; Check finds the hall
 * through BuildingMgr and shows or hides the sign by CanCollectReward.
 */
#include "features/collections/exhibitionhall.h"

#include "engine/scene/settings.h"
#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/collections/collection_page.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/tips/world_tips.h"
#include "foundation/game_config.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr Vec3 m_TipUIOffset{0, 3, 0};
constexpr float kRefreshDelay = 0.5f;

}  // namespace

TAMWICK_COMPONENT(Exhibitionhall);

void Exhibitionhall::RefreshRewardTip() {
    // Each call cancels the pending check and starts the wait again: calls at 0, 0.2 and 0.4
    // seconds lead to one check at 0.9.
    GameConfig::StopDelayDo(std::exchange(m_DelayRefreshRewardTip, 0));
    m_DelayRefreshRewardTip = GameConfig::DelayDo(kRefreshDelay, {Forever, Check});
}

bool Exhibitionhall::CanCollectReward() {
    const CollectionMgr& collections = CollectionMgr::instance();
    for (const CollectionConfigUnit* set : CollectionConfigMgr::GetAllCollectionConfigUnit()) {
        if (collections.IsRewardReady(*set)) return true;
    }
    return false;
}

void Exhibitionhall::Check() {
    // The timer has run out, so its handle is dropped. The hall or its manager may not exist at
    // this moment, and then nothing is done.
    m_DelayRefreshRewardTip = 0;
    if (!BuildingMgr::isInstanceExist()) return;
    const Ref<Exhibitionhall> hall =
        BuildingMgr::instance().GetBuildingByConfigId<Exhibitionhall>(BuildingId::Exhibitionhall);
    if (!hall) return;
    if (CanCollectReward()) {
        hall->ShowRewardTip();
    } else {
        hall->HideRewardTip();
    }
}

void Exhibitionhall::ShowRewardTip() {
    if (m_RewardTip) return;
    m_RewardTip = GameConfig::CreateCommonTip(NodeRef(), "tip23", m_TipUIOffset, {this, &Exhibitionhall::OnSelect});
}

void Exhibitionhall::HideRewardTip() { DestroyAndForget(m_RewardTip); }

void Exhibitionhall::OnSelect() {
    const BuildingConfigUnit& row = m_Building->pConfig();
    // Reaching the level is enough: a need of 8 opens the page at level 8 and shows the lock page
    // at 7.
    if (std::cmp_greater_equal(PlayerMgr::instance().pLvl(), row.m_Level_Need)) {
        UISystem::CreateAndGetUIPage<UIPCollection>()->AnimationShow();
    } else {
        UIPLockPage::ShowWithData(row.m_Id, row.pName(), row.m_Level_Need);
    }
}

void Exhibitionhall::DoDestroy() { HideRewardTip(); }

}  // namespace tamwick
