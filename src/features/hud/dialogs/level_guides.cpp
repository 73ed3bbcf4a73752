/*
 * Compares the given level with the unlock level of each feature and raises the guide flag where
 * the two match. The unlock levels come from the town's building rows, the building table, other
 * config tables and constants. A flag that is already up stays up, so a guide armed at an earlier
 * level and not yet played is kept. The function also brings the train lock, an NPC and the main
 * building's tip into line with the level.
 */
#include "features/hud/dialogs/level_guides.h"

#include "features/fishing/fishing_config.h"
#include "features/guild/cooperative_building.h"
#include "features/house/parts/house_records.h"
#include "features/orders/boat/boat_order_config.h"
#include "features/orders/train/train_config.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page.h"
#include "foundation/basic_config.h"
#include "foundation/game_constants.h"
#include "guide_state/feature_guides.h"
#include "guide_state/pending_guides.h"
#include "town/ambient/town_life.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Returned for a missing row. It matches no level from 1 up, so a building without a row arms
// nothing.
constexpr int kNever = 0;

int LevelOf(const BuildingConfigUnit* row) { return row ? row->m_Level_Need : kNever; }
int InTown(int buildingId) { return LevelOf(BuildingMgr::instance().GetBuildingConfigByConfigId(buildingId)); }
int InTable(int buildingId) { return LevelOf(BuildingConfigMgr::GetBuildingConfigUnit(buildingId, 1)); }

}  // namespace

void ArmGuidesOfLevel(int level) {
    using namespace GameConfig;
    // Only ever raises the flag. With level 5, a flag that is true stays true whatever unlockLevel
    // is, and a false one turns true for 5 alone.
    const auto arm = [level](bool& guide, int unlockLevel) { guide = guide || unlockLevel == level; };

    if (const FishingAreaConfigUnit* first = FishingConfigMgr::GetFirstFishingAreaConfigUnit()) {
        arm(ToFishingGuideWhenGameIdle, first->m_LevelNeed);
    }
    arm(ToHiveGuideWhenGameIdle, InTown(BuildingId::Hive));
    arm(ToTechGuideWhenGameIdle, InTown(BuildingId::Technology));
    arm(ToBigBoatGuideWhenGameIdle, BoatOrderConfigMgr::BOAT_ORDER_UNLOCK_LEVEL);
    arm(ToMineGuideWhenGameIdle, InTable(BuildingId::Mine));
    if (const TrainSettingConfigUnit* first = TrainConfigMgr::GetTrainSceneSettingConfigUnit(1);
        first && first->m_LevelNeed == level) {
        // The guide starts at once if the train page is in view and the first train passes the
        // check; otherwise it waits for idle like the others.
        const bool onPage = UISystem::GetVisibleUIPage<UIPTrain>() &&
                            TrainMgr::instance().IsFirstTrainCanLoadAllBoxAndSpeedupNow(false);
        if (onPage) {
            GuideTrainCenterMgr::BeginGuide.Raise();
        } else {
            ToTrainGuideWhenGameIdle = true;
        }
    }
    // The lock and the NPC follow the unlock state, not a level match, so they are set on every
    // call.
    const bool trains = TrainMgr::instance().IsTrainSystemUnlock();
    if (const Ref<Node> lock = TrainMgr::pTrainLockObj()) lock->SetActive(!trains);
    ShowZhanTaiNpc(trains);
    if (InTown(BuildingId::Main) == level) {
        ToMainGuideWhenGameIdle = true;
        BuildingMgr::instance().TryShowAchiBuildingMainTip();
    }
    arm(ToMiracleGuideWhenGameIdle, InTable(BuildingId::Fengshoushengbei));
    arm(ToGivingTreeGuideWhenGameIdle, InTown(BuildingId::GivingTree));
    arm(ToMarketGuideWhenGameIdle, InTown(BuildingId::Market));
    arm(ToBeastGuideWhenGameIdle, BasicConfigMgr::BEAST_SHOW_LEVEL);
    arm(ToCollectionGuideWhenGameIdle, InTown(BuildingId::Exhibitionhall));
    // The instance pointer may be null, and its level can only be read when it is not.
    if (CooperativeBuilding::instance) arm(ToCoopGuideWhenGameIdle, CooperativeBuilding::instance->pOpenNeedLevel());
    arm(ToHuntingGuideWhenGameIdle, InTable(BuildingId::ScienceStation));
    arm(ToUnlockGrassGuideWhenGameIdle, UNLOCK_GRASS_GUIDE_LEVEL);
    arm(ToHouseGuideWhenGameIdle, HouseRecords::UNLOCK_LEVEL);
    // A later line needs its setting row, a matching level and a train. The row is tested first
    // because the level is read through it.
    const auto lineOpens = [level](int line) {
        const TrainSettingConfigUnit* setting = TrainConfigMgr::GetTrainSceneSettingConfigUnit(line);
        return setting && setting->m_LevelNeed == level && TrainMgr::instance().GetTrain(line);
    };
    ToTrainSecondUnlockGuideWhenGameIdle = ToTrainSecondUnlockGuideWhenGameIdle || lineOpens(2);
    ToTrainThirdUnlockGuideWhenGameIdle = ToTrainThirdUnlockGuideWhenGameIdle || lineOpens(3);
}

}  // namespace tamwick
