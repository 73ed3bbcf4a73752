#pragma once

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "foundation/item_unit.h"
#include "save/progress_records.h"

namespace tamwick {

class Building;
struct BuildingConfigUnit;
struct PlayerDataFromLocal;
namespace wire {
struct G2C_NotifyMiracleSlotList;
}

// The five wonder slots and the effects in them. Features ask GetMiracleSlotUnit whether an effect is in force.
//
// Each slot that holds an effect counts down once a second on its own. The countdown belongs to the slot, not to the
// wonder that gave the effect, so that an effect runs its time out also when its wonder is stored or taken down.
class MiracleMgr : public Singleton<MiracleMgr> {
public:
    static constexpr int SLOT_COUNT = 5;
    // Results of EquipMiracle.
    static constexpr int EQUIPPED = 1, NO_EMPTY_SLOT = -1, ALREADY_IN_SLOT = -2, ITEMS_LACKING = -3;
    // The effect's wonder does not stand, or has no row at its level: nothing changes.
    static constexpr int NOT_AVAILABLE = 0;

    // The slot that holds the effect with time left; null when the effect is not in force. Looks no further than
    // the first slot that holds it.
    const MiracleSlotUnit* GetMiracleSlotUnit(int effectId) const;
    bool IsActive(int effectId) const { return GetMiracleSlotUnit(effectId) != nullptr; }
    // The strength of an effect while it is in force, else 0.
    float GetActiveValue(int effectId) const;

    // Puts the effect of a standing wonder into the first empty slot, paying its items. With items lacking, the
    // lack confirmation opens and a purchase there completes the equip.
    int EquipMiracle(int effectId);
    void OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& itemsLack, int diamondPrice);
    // 1 when the slot's effect was taken out; 0 for an empty or locked slot, which stays as it is.
    int UnEquipMiracle(int slotIndex);
    // The first locked slot, or -1.
    int GetNoneSpaceMiracleSlot() const;
    // Opens a locked slot (number 1 to 5). False when it is not locked.
    bool OpenSlot(int slotNumber);

    // The slots of the save, once the town stands.
    void OnRecvNotifyMiracleListNew(const PlayerDataFromLocal& data);
    // The same from the server's list, which this game never receives.
    void OnRecvNotifyMiracleList(const wire::G2C_NotifyMiracleSlotList& list);
    void WriteTo(PlayerDataFromLocal& data) const;
    // All slots locked again and every countdown stopped, before another login.
    void OnLoginClear();

    // A finished upgrade was confirmed: an effect in force takes the new level's duration.
    void OnWonderUpgradeConfirmed(const Building& wonder);
    // Starts (or starts again) the countdown of the slot at that index. Its first step runs at once.
    void StartCountdown(int slotIndex);

    // The pending equip, valid from an equip that found items lacking until the purchase completes.
    int readyEquipIdx = -1;
    int readyEquipId = 0;
    Ref<Building> m_BuildingBase;
    const BuildingConfigUnit* buildingConfByLv = nullptr;
    std::vector<ItemIDAndNumUnit> m_OwnerItems;

    // For the pages and the HUD.
    Signal<int /*slotIndex*/, int /*effectId*/> Equipped;
    Signal<int /*slotIndex*/, int /*effectId*/, float /*remain*/> Ticked;
    Signal<int /*slotIndex*/, int /*effectId*/> Ended;
    // Any slot changed what it holds, or how long it runs: the HUD's strip is rebuilt.
    Signal<> SlotsChanged;

private:
    std::array<MiracleSlotUnit, SLOT_COUNT>& Slots() const;
    void FillPendingSlot(float duration);
    void Step(int slotIndex);
    void LoadSlots(const std::vector<MiracleSlotUnit>& saved);

    std::array<int, SLOT_COUNT> m_CountdownTimers{};
};

}  // namespace tamwick
