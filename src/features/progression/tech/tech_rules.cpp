/*
 * Decides which technologies a player may raise and turns the steps already taken into shelves,
 * coins, experience, points and saved seconds. Table rows come from TechnologyConfigMgr and
 * progress from the player's TechUnit records, whose effect ids and step counts share one slot
 * index. Most bonuses follow the same path: find the row, read its record, multiply the value of a
 * step by the steps taken and round up. ApplyLevelUp adds a step and neither takes payment nor
 * asks CanStepEffect, so its caller must have settled both.
 */
#include "features/progression/tech/tech_rules.h"

#include <cmath>

#include "features/orders/train/train_mgr.h"
#include "features/production/factory/normal_factory.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/progression/tech/technology_config.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

constexpr int kRecordLevel = 10;

// Rounds up, so even a bonus of 0.2 counts as 1.
int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

// The player's record of a technology; asking makes it, as it does for every consumer.
TechUnit& Record(const TechConfigUnit& row) { return PlayerMgr::instance().GetTechUnit(row.m_Id); }

// An entry with id 0 or below is an unused price slot and is passed over, so a price of nothing
// but such slots counts as owned.
bool Owns(std::span<const ItemIDAndNumUnit> cost) {
    for (const ItemIDAndNumUnit& item : cost) {
        // The needed number is held at 0 or more before the cast; a negative one would otherwise
        // turn into a huge unsigned need.
        if (item.m_ItemId > 0 &&
            ItemMgr::instance().GetItemCnt(item.m_ItemId) < static_cast<uint32_t>(std::max(item.m_ItemNum, 0))) {
            return false;
        }
    }
    return true;
}

bool HasTrain(int scene) { return !!TrainMgr::instance().GetTrain(scene); }

// The first slot whose effect passes the test and has steps, with its step count; none when there is none.
struct RaisedSlot {
    int effectId = 0;
    int steps = 0;
    // The value of a single step; users multiply it by the step count themselves.
    float stepValue = 0;
};
// The ids and step counts are read from the player's record, the value from the table row. If the
// row lacks the id, the value is 0 and the bonus comes to nothing.
std::optional<RaisedSlot> FirstRaised(const TechConfigUnit* row, bool (*test)(int)) {
    if (!row) return std::nullopt;
    const TechUnit& tech = Record(*row);
    for (int i = 0; i < TechUnit::EFFECT_COUNT; ++i) {
        const int effectId = tech.m_EffectIdList[i];
        // A matching slot without steps does not end the search, since a later slot may match and
        // have some.
        if (!test(effectId) || tech.m_EffectUpNumList[i] <= 0) continue;
        return RaisedSlot{effectId, tech.m_EffectUpNumList[i], row->GetEffectParam(effectId).m_UpgradeValue};
    }
    return std::nullopt;
}

// Takes a share off the time, with the part taken off rounded up: a step value of 0.25 with 2
// steps on 45 seconds is 22.5, so 23 go and 22 remain. Without a raised slot the time comes back
// unchanged.
int Shortened(int seconds, const std::optional<RaisedSlot>& slot) {
    if (!slot) return seconds;
    return seconds - CeilToInt(slot->stepValue * static_cast<float>(slot->steps) * static_cast<float>(seconds));
}

}  // namespace

namespace TechRules {

const TechConfigUnit* CurrentRow(const TechUnit& tech) {
    return TechnologyConfigMgr::GetTechConfigUnit(tech.m_Id, tech.GetLvl());
}

bool IsTechUnlocked(const TechConfigUnit& row) {
    if (row.m_BuildingId > 0) {
        // For a row with a building, the building alone decides; while there is no building
        // manager the technology counts as locked.
        return BuildingMgr::isInstanceExist() && BuildingMgr::instance().GetBuildingByConfigId(row.m_BuildingId);
    }
    // The three train ids follow one another, so Train1 asks for scene 1 and Train1 + 2 for scene
    // 3.
    if (row.m_Id >= TechId::Train1 && row.m_Id <= TechId::Train3) return HasTrain(row.m_Id - TechId::Train1 + 1);
    if (row.m_Id == TechId::Science) {
        // The station itself need not stand: the player's level is compared with the one in the
        // building table, and a missing table row means locked.
        const BuildingConfigUnit* station = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::ScienceStation, 1);
        return station && std::cmp_greater_equal(PlayerMgr::instance().pLvl(), station->m_Level_Need);
    }
    return false;
}

bool CanStepEffect(const TechUnit& tech, int slot) {
    if (slot < 0 || slot >= TechUnit::EFFECT_COUNT) return false;
    const int effectId = tech.m_EffectIdList[slot];
    if (effectId <= 0) return false;
    // The step count picks the need of the step to come: with 2 steps taken, the level that the
    // third needs. A finished effect asks for MAX_LEVEL_NEED, which closes the slot for any
    // technology below level 100.
    return tech.GetLvl() >= TechnologyConfigMgr::GetEffectNeedNextLv(effectId, tech.m_EffectUpNumList[slot]);
}

// The unlock test uses the level 1 row, the price the row of the level reached. The index is a
// position in the level 1 list, not a technology id.
bool CanUpgradeTech(int& index) {
    index = -1;
    const std::vector<const TechConfigUnit*> firsts = TechnologyConfigMgr::GetAllTechConfigUnit_Lv1();
    for (int p = 0; p < static_cast<int>(firsts.size()); ++p) {
        const TechConfigUnit& first = *firsts[p];
        const TechConfigUnit* row = CurrentRow(Record(first));
        // Null means the level reached has no row; a row that cannot be raised is the last level.
        if (!row || !row->m_LevelUpAble) continue;
        // The science station's technology never makes the academy's tip appear.
        if (first.m_BuildingId <= 0 && (first.m_Id < TechId::Train1 || first.m_Id > TechId::Train3)) continue;
        if (!IsTechUnlocked(first)) continue;
        if (!Owns(row->m_ItemNeedList)) continue;
        index = p;
        return true;
    }
    return false;
}

TechUnit& ApplyLevelUp(int techId, int slot) {
    PlayerMgr& player = PlayerMgr::instance();
    TechUnit& tech = player.GetTechUnit(techId);
    const TechConfigUnit* first = TechnologyConfigMgr::GetTechConfigUnit(techId, 1);
    // An unknown technology or a slot outside 0 to 3 leaves the record's steps as they were.
    if (!first || slot < 0 || slot >= TechUnit::EFFECT_COUNT) return tech;
    // Must come before the shelf count below, which reads the new total.
    tech.m_EffectUpNumList[slot] += 1;

    const int effectId = tech.m_EffectIdList[slot];
    const bool workshop = TechnologyConfigMgr::IsMultiLineSlotBuildingTechConfig(*first);
    if (workshop && TechnologyConfigMgr::IsAddStorageTechEffect(effectId)) {
        // The shelves of all steps taken so far, not of this one alone: 2 steps worth 1 each give
        // 2.
        const int added =
            tech.m_EffectUpNumList[slot] * static_cast<int>(std::trunc(first->GetEffectParam(effectId).m_UpgradeValue));
        const BuildingConfigUnit* config = BuildingConfigMgr::GetBuildingConfigUnit(first->m_BuildingId, 1);
        if (added > 0 && config && BuildingMgr::isInstanceExist()) {
            for (const Ref<NormalFactory>& factory :
                 BuildingMgr::instance().GetBuildingListByConfigId<NormalFactory>(first->m_BuildingId)) {
                if (!factory) continue;
                // New shelves follow the building's own: with a storage of 3 and 2 added, indexes
                // 3 and 4 are opened, never reaching kMaxSlots. The loop starts over at each step,
                // so OnAddStorage is called again for shelves that earlier steps opened.
                for (int k = config->m_Storage; k < config->m_Storage + added && k < kMaxSlots; ++k) {
                    factory->OnAddStorage(k);
                }
            }
        }
    }
    // Tested for equality so that the levels after the tenth do not count the same workshop again.
    if (tech.GetLvl() == kRecordLevel && workshop) player.AddRecordsCnt(ERecordsType::HaveProductFactoryCount_10Lv, 1);
    // Runs last, when the record already holds the new step.
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnGetTechUpNum();
    return tech;
}

std::optional<TechUnit> NewTechUnit(int techId) {
    const TechConfigUnit* first = TechnologyConfigMgr::GetTechConfigUnit(techId, 1);
    if (!first) return std::nullopt;
    TechUnit tech{.m_Id = techId};
    // Ids keep the slot order of the table. GetOrderBonus and GetRecipeTimeWithTech rely on it, as
    // they pick slots by position.
    for (int i = 0; i < TechUnit::EFFECT_COUNT; ++i) tech.m_EffectIdList[i] = first->m_EffectParamList[i].m_EffectId;
    return tech;
}

// No value means the technology is not this building's or has no shelf effect; 0 means it has one
// without steps yet.
std::optional<int> StorageShelves(const TechUnit& tech, int buildingConfigId) {
    const TechConfigUnit* first = TechnologyConfigMgr::GetTechConfigUnit(tech.m_Id, 1);
    if (!first || buildingConfigId <= 0 || first->m_BuildingId != buildingConfigId) return std::nullopt;
    for (int i = 0; i < TechUnit::EFFECT_COUNT; ++i) {
        const int effectId = tech.m_EffectIdList[i];
        if (!TechnologyConfigMgr::IsAddStorageTechEffect(effectId)) continue;
        return tech.m_EffectUpNumList[i] * static_cast<int>(std::trunc(first->GetEffectParam(effectId).m_UpgradeValue));
    }
    return std::nullopt;
}

// Slot 0 raises coins and slot 1 experience, by position and not by effect id. Each need is
// rounded up by itself, so two needs worth 0.5 coins each give 2, not 1.
OrderBonus GetOrderBonus(std::span<const ItemIDAndNumUnit> needs) {
    OrderBonus bonus;
    for (const ItemIDAndNumUnit& need : needs) {
        if (!need.IsValid()) continue;
        const TechConfigUnit* row = TechnologyConfigMgr::GetTechConfigByItemId(need.m_ItemId);
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(need.m_ItemId);
        // Items that no technology's building makes add nothing.
        if (!row || !item) continue;
        const TechUnit& tech = Record(*row);
        const auto value = [&](int slot) {
            // Already multiplied by the steps taken, so the lines below must not do it again.
            return TechnologyConfigMgr::GetEffectParamByTimes(tech.m_EffectIdList[slot], tech.m_EffectUpNumList[slot]);
        };
        const auto count = static_cast<float>(need.m_ItemNum);
        if (tech.m_EffectUpNumList[0] > 0) bonus.coins += CeilToInt(value(0) * item->m_SellPrice * count);
        if (tech.m_EffectUpNumList[1] > 0) bonus.exp += CeilToInt(value(1) * static_cast<float>(item->m_Exp) * count);
    }
    return bonus;
}

// Slot 2 holds the time effect of a building's technology. A total share of 0.25 on 50 seconds is
// 12.5, so 13 are taken off and 37 remain.
int GetRecipeTimeWithTech(int itemId, int seconds) {
    const TechConfigUnit* row = TechnologyConfigMgr::GetTechConfigByItemId(itemId);
    if (!row) return seconds;
    const TechUnit& tech = Record(*row);
    if (tech.m_EffectUpNumList[2] <= 0) return seconds;
    const float value = TechnologyConfigMgr::GetEffectParamByTimes(tech.m_EffectIdList[2], tech.m_EffectUpNumList[2]);
    return seconds - CeilToInt(value * static_cast<float>(seconds));
}

// Unlike the recipe time, the slot is found by its effect id, so its position in the record does
// not matter. A scene outside 1 to 3 has no row and keeps its time.
int GetTrainTimeWithTech(int scene, int seconds) {
    return Shortened(seconds, FirstRaised(TechnologyConfigMgr::GetTechConfigByTrainScene(scene),
                                          TechnologyConfigMgr::IsTrainTimeReduceTechEffect));
}

int GetTrainSeatExtraExp(int scene, int count, int itemId) {
    const std::optional<RaisedSlot> slot = FirstRaised(TechnologyConfigMgr::GetTechConfigByTrainScene(scene),
                                                       TechnologyConfigMgr::IsTrainExpAddTechEffect);
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    if (!slot || !item) return 0;
    // A share of the load's whole experience, as the seat pays it.
    const int exp = count * item->m_ExpTrain;
    // Rounded once for the whole load: 4 items of 5 experience make 20, and one step of 0.25 adds
    // 5.
    return CeilToInt(slot->stepValue * static_cast<float>(slot->steps) * static_cast<float>(exp));
}

int GetExpeditionExtraPoints() {
    const std::optional<RaisedSlot> slot =
        FirstRaised(TechnologyConfigMgr::GetTechConfigByScience(), TechnologyConfigMgr::IsExpeditionPointAddTechEffect);
    // A flat number of points, not a share of anything: 2 steps of 10 give 20.
    return slot ? CeilToInt(slot->stepValue * static_cast<float>(slot->steps)) : 0;
}

int GetExpeditionTimeByTech(int seconds) {
    return Shortened(seconds, FirstRaised(TechnologyConfigMgr::GetTechConfigByScience(),
                                          TechnologyConfigMgr::IsExpeditionTimeReduceTechEffect));
}

// Help trips have an effect of their own, so steps that shorten expeditions do not shorten these.
int GetExpeditionHelpTimeByTech(int seconds) {
    return Shortened(seconds, FirstRaised(TechnologyConfigMgr::GetTechConfigByScience(),
                                          TechnologyConfigMgr::IsExpeditionHelpTimeReduceTechEffect));
}

}  // namespace TechRules
}  // namespace tamwick
