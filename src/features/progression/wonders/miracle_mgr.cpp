/*
 * Puts wonder effects into the player's slots, counts them down and restores them from a save. The
 * slots themselves live in PlayerMgr; this class adds the timers and the pending equip.
 * EquipMiracle picks a slot and takes payment, directly or later through OnSupplyComplete, and
 * both ways meet in FillPendingSlot. From there, as after a load, StartCountdown runs Step, which
 * calls itself again through a delay until the time is over. Signals go out after the slot has
 * been changed, so listeners can read the new state.
 */
#include "features/progression/wonders/miracle_mgr.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/progression/wonders/effect_config.h"
#include "foundation/game_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/records/progress.h"
#include "save/player_data.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

// Sets only how often the remaining time is refreshed; the time itself is taken from the clock, so
// late steps add no drift.
constexpr float kStepSeconds = 1.0f;

float ClientNow() { return Time::SinceStartup(); }

// Null when the effect belongs to no building, when there is no BuildingMgr yet, or when the
// building is not found.
Ref<Building> StandingWonder(int effectId) {
    const int buildingId = BuildingConfigMgr::GetBuildingConfigIdByEffectId(effectId);
    if (buildingId <= 0 || !BuildingMgr::isInstanceExist()) return nullptr;
    return BuildingMgr::instance().GetBuildingByConfigId(buildingId);
}

// The wonder's row at the level that is in force, while the wonder stands.
const BuildingConfigUnit* WonderRowInForce(int effectId) {
    const Ref<Building> wonder = StandingWonder(effectId);
    return wonder ? BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(effectId, wonder->GetRealLevel())
                  : nullptr;
}

}  // namespace

// Here rather than with the effect table, which reads no town.
float EffectConfigMgr::GetEffectDataByEffectId(int effectId) {
    const BuildingConfigUnit* row = WonderRowInForce(effectId);
    return row ? row->m_Effect_Data : 0.0f;
}

float EffectConfigMgr::GetEffectContinueTimeByEffectId(int effectId) {
    const BuildingConfigUnit* row = WonderRowInForce(effectId);
    return row ? static_cast<float>(row->m_EffectTime) : 0.0f;
}

// The reference leads to the player's own data even from a const method, so writing through it
// changes the game state.
std::array<MiracleSlotUnit, MiracleMgr::SLOT_COUNT>& MiracleMgr::Slots() const {
    return PlayerMgr::instance().m_MiracleArry;
}

const MiracleSlotUnit* MiracleMgr::GetMiracleSlotUnit(int effectId) const {
    for (const MiracleSlotUnit& slot : Slots()) {
        if (slot.m_EffectId == effectId) return slot.m_RemainTime > 0 ? &slot : nullptr;
    }
    return nullptr;
}

float MiracleMgr::GetActiveValue(int effectId) const {
    // The slot decides whether the effect counts, the standing wonder how much. With the wonder
    // gone this gives 0, though the slot may still be counting down.
    return IsActive(effectId) ? EffectConfigMgr::GetEffectDataByEffectId(effectId) : 0.0f;
}

// The checks run from cheap to final: a duplicate effect, a free slot, a standing wonder with a
// row, then the items. The chosen slot, effect and row stay in members because the purchase may
// complete long after this call has returned.
int MiracleMgr::EquipMiracle(int effectId) {
    readyEquipIdx = -1;
    readyEquipId = effectId;
    const float duration = EffectConfigMgr::GetEffectContinueTimeByEffectId(effectId);

    bool alreadyIn = false;
    // The loop does not stop at the first empty slot, since the same effect may sit further on.
    // With slot 0 empty and the effect in slot 3, the result is ALREADY_IN_SLOT.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const MiracleSlotUnit& slot = Slots()[i];
        if (slot.m_EffectId == 0 && readyEquipIdx < 0) readyEquipIdx = i;
        if (slot.m_EffectId == effectId) alreadyIn = true;
    }
    if (alreadyIn) return ALREADY_IN_SLOT;
    if (readyEquipIdx < 0) return NO_EMPTY_SLOT;

    m_BuildingBase = StandingWonder(effectId);
    buildingConfByLv = m_BuildingBase ? BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(
                                            effectId, m_BuildingBase->GetRealLevel())
                                      : nullptr;
    if (!buildingConfByLv) {
        // Only a standing wonder's effect can be had; a page that offers another is out of date.
        Log::Warning("effect {} has no standing wonder to come from", effectId);
        // With the index back at -1, a purchase completed later stops at the slot check in
        // OnSupplyComplete.
        readyEquipIdx = -1;
        return NOT_AVAILABLE;
    }

    ItemMgr& items = ItemMgr::instance();
    std::vector<ItemIDAndNumUnit> lack;
    m_OwnerItems.clear();
    const auto& cost = buildingConfByLv->m_EffectItemNeedList;
    if (items.CanConsume(cost, lack, m_OwnerItems)) {
        items.Consume(cost);
        FillPendingSlot(duration);
        return EQUIPPED;
    }
    UIPConfirmDialog::ShowWithItemLack(
        lack,
        {Forever, [](const std::vector<ItemIDAndNumUnit>& missing,
                     int price) { MiracleMgr::instance().OnSupplyComplete(missing, price); }},
        /*closeOnItemChange=*/true);
    return ITEMS_LACKING;
}

// Diamonds and slot are both checked before anything is taken, so each early return leaves the
// player's goods untouched.
void MiracleMgr::OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& /*itemsLack*/, int diamondPrice) {
    PlayerMgr& player = PlayerMgr::instance();
    if (std::cmp_less(player.pDiamond(), diamondPrice)) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    // The slot may have been taken meanwhile, by a countdown that freed another or by a second equip.
    if (readyEquipIdx < 0 || readyEquipIdx >= SLOT_COUNT || Slots()[readyEquipIdx].m_EffectId != 0) return;
    player.AddDiamond(-diamondPrice, true);
    ItemMgr::instance().Consume(m_OwnerItems);
    // The duration is looked up again, because the wonder may have changed while the dialog was
    // open.
    FillPendingSlot(EffectConfigMgr::GetEffectContinueTimeByEffectId(readyEquipId));
}

// Expects a paid equip and a valid readyEquipIdx. The begin time is kept on two clocks: the time
// since startup drives the countdown, and the game timestamp is what WriteTo saves, as the former
// means nothing in another session.
void MiracleMgr::FillPendingSlot(float duration) {
    MiracleSlotUnit& slot = Slots()[readyEquipIdx];
    slot.m_EffectId = readyEquipId;
    slot.m_RemainTime = slot.m_ContinueTime = duration;
    slot.m_EquipBeginTime = ClientNow();
    slot.m_EquipBeginTimeS = GameConfig::GetGameTimestamp();
    // Comes after the fields above, because the first step reads them at once.
    StartCountdown(readyEquipIdx);

    const int wonderId = m_BuildingBase ? static_cast<int>(m_BuildingBase->pId) : 0;
    const int rowEffect = buildingConfByLv ? buildingConfByLv->m_Effect_Id : readyEquipId;
    // Slots are numbered from 1 in messages, so index 0 is sent as 1.
    NetCodeMgr::instance().BeginUploadEquipMiracle(wonderId, rowEffect, readyEquipIdx + 1, false);
    Equipped.Raise(readyEquipIdx, readyEquipId);
    SlotsChanged.Raise();
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::UseMiracleMagicCount, 1);
}

int MiracleMgr::UnEquipMiracle(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= SLOT_COUNT) return 0;
    MiracleSlotUnit& slot = Slots()[slotIndex];
    if (!slot.HoldsEffect()) return 0;
    // Only the id is cleared; the timer keeps running. Its next Step finds no effect and sends the
    // unequip message without raising Ended.
    slot.m_EffectId = 0;
    SlotsChanged.Raise();
    return 1;
}

// A locked slot is marked by NoneSpace in its effect id, not by a separate flag.
int MiracleMgr::GetNoneSpaceMiracleSlot() const {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (Slots()[i].m_EffectId == ItemId::NoneSpace) return i;
    }
    return -1;
}

bool MiracleMgr::OpenSlot(int slotNumber) {
    if (slotNumber < 1 || slotNumber > SLOT_COUNT) return false;
    MiracleSlotUnit& slot = Slots()[slotNumber - 1];
    if (slot.m_EffectId != ItemId::NoneSpace) return false;
    // A default slot replaces the locked mark, so number 3 leaves index 2 empty and ready for an
    // equip.
    slot = {};
    SlotsChanged.Raise();
    return true;
}

void MiracleMgr::StartCountdown(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= SLOT_COUNT) return;
    // One countdown a slot: an effect put in again at once must not be ended by the one before.
    GameConfig::StopDelayDo(std::exchange(m_CountdownTimers[slotIndex], 0));
    // Running the first step directly sets the remaining time without a second's wait, and ends an
    // effect whose time ran out before a load.
    Step(slotIndex);
}

// The end is begin plus duration. Begun at 100 for 60 seconds, a step at 130.5 leaves 29.5 and
// orders another; at 160 the time is no longer before the end, so the slot is emptied.
void MiracleMgr::Step(int slotIndex) {
    // The handle is spent once the delay has fired; at 0 it cannot be stopped again by mistake.
    m_CountdownTimers[slotIndex] = 0;
    MiracleSlotUnit& slot = Slots()[slotIndex];
    if (slot.HoldsEffect()) {
        const float now = ClientNow();
        const float end = slot.m_EquipBeginTime + slot.m_ContinueTime;
        if (now < end) {
            slot.m_RemainTime = end - now;
            Ticked.Raise(slotIndex, slot.m_EffectId, slot.m_RemainTime);
            m_CountdownTimers[slotIndex] =
                GameConfig::DelayDo(kStepSeconds, {Forever, [slotIndex] { MiracleMgr::instance().Step(slotIndex); }});
            return;
        }
        // The id is copied out because the slot is wiped before Ended needs it.
        const int ended = slot.m_EffectId;
        slot = {};
        Ended.Raise(slotIndex, ended);
        SlotsChanged.Raise();
    }
    // Reached both when the time ran out and when the slot was emptied before this step.
    NetCodeMgr::instance().BeginUploadUnequipMiracle(slotIndex + 1);
}

// Takes only the effect id and the saved begin time from each entry; the rest is worked out anew.
// An empty list changes nothing, entries beyond SLOT_COUNT are ignored, and slots beyond a shorter
// list stay as they are.
void MiracleMgr::LoadSlots(const std::vector<MiracleSlotUnit>& saved) {
    if (saved.empty()) return;
    for (int i = 0; i < SLOT_COUNT && i < static_cast<int>(saved.size()); ++i) {
        MiracleSlotUnit slot{.m_EffectId = saved[i].m_EffectId};
        // The old timer goes first, since it would otherwise step through whatever is loaded into
        // this slot.
        GameConfig::StopDelayDo(std::exchange(m_CountdownTimers[i], 0));
        if (!slot.HoldsEffect()) {
            Slots()[i] = slot;
            continue;
        }
        const Ref<Building> wonder = StandingWonder(slot.m_EffectId);
        if (!EffectConfigMgr::GetEffectConfigUnit(slot.m_EffectId) || !wonder) {
            // Nothing gives this effect any more, so it has nothing to count down with.
            Log::Warning("wonder slot {} held effect {}, which no standing wonder gives; it is emptied", i + 1,
                         slot.m_EffectId);
            Slots()[i] = {};
            continue;
        }
        slot.m_EquipBeginTimeS = saved[i].m_EquipBeginTimeS;
        // Step compares against the time since startup, so the saved timestamp is converted to
        // that clock. Time spent away thereby counts against the effect.
        slot.m_EquipBeginTime = NetCodeMgr::instance().GetClientTimeByServer(slot.m_EquipBeginTimeS);
        const BuildingConfigUnit* row =
            BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(slot.m_EffectId, wonder->GetRealLevel());
        // The duration follows the wonder's level now, not the one at the time of equipping.
        // Without a row it is 0, so the end falls on the begin time.
        slot.m_ContinueTime = row ? static_cast<float>(row->m_EffectTime) : 0.0f;
        Slots()[i] = slot;
        // The slot has to be stored before this call, which works on the stored one.
        StartCountdown(i);
    }
    SlotsChanged.Raise();
}

void MiracleMgr::OnRecvNotifyMiracleListNew(const PlayerDataFromLocal& data) { LoadSlots(data.miracleSlotList); }

void MiracleMgr::OnRecvNotifyMiracleList(const wire::G2C_NotifyMiracleSlotList& list) {
    std::vector<MiracleSlotUnit> slots;
    for (const wire::MiracleSlotData& data : list.m_MiracleSlotList) {
        slots.push_back({.m_EffectId = data.m_EffectId, .m_EquipBeginTimeS = data.m_SvrBeginTime});
    }
    LoadSlots(slots);
}

// Locked and empty slots are written too, because an entry's position in the list is its slot
// index. The remaining time is left out, as LoadSlots derives it from the begin time.
void MiracleMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.miracleSlotList.clear();
    for (const MiracleSlotUnit& slot : Slots()) {
        data.miracleSlotList.push_back({.m_EffectId = slot.m_EffectId, .m_EquipBeginTimeS = slot.m_EquipBeginTimeS});
    }
}

void MiracleMgr::OnLoginClear() {
    // Timers are stopped before the slots are replaced, so no step of the former login touches the
    // new state.
    for (int& timer : m_CountdownTimers) GameConfig::StopDelayDo(std::exchange(timer, 0));
    Slots() = PlayerMgr::LockedMiracleSlots();
    // Dropping the pending equip keeps a dialog answered afterwards from filling a slot.
    readyEquipIdx = -1;
    readyEquipId = 0;
    m_BuildingBase = nullptr;
    buildingConfByLv = nullptr;
    m_OwnerItems.clear();
    SlotsChanged.Raise();
}

// Changes the duration but not the begin time, so time already spent still counts. Begun at 100
// with 60 seconds raised to 90, the effect has 60 left at 130 instead of 30. The next Step works
// out the new remaining time.
void MiracleMgr::OnWonderUpgradeConfirmed(const Building& wonder) {
    const int effectId = BuildingConfigMgr::GetEffectIdByBuildingConfId(wonder.pConfig().m_Id);
    if (effectId <= 0 || wonder.pLevel <= 1) return;
    for (MiracleSlotUnit& slot : Slots()) {
        if (slot.m_EffectId != effectId) continue;
        if (slot.m_RemainTime <= 0) return;
        if (const BuildingConfigUnit* row =
                BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(effectId, wonder.GetRealLevel())) {
            slot.m_ContinueTime = static_cast<float>(row->m_EffectTime);
        }
        SlotsChanged.Raise();
        return;
    }
}

}  // namespace tamwick
