#pragma once

#include <optional>

#include "engine/core/signal.h"
#include "features/production/slot_units.h"
#include "foundation/item_unit.h"
#include "town/building/building_function_compt.h"

namespace tamwick {

enum class ESlotState { Locked, Hungry, Producing, Ready };

// What pens and hives share: slots that each run a timer of their own and keep their produce until it is collected.
// Slots count from 0 here and from 1 in messages.
class SlotProducer : public BuildingFunctionCompt {
public:
    // For the open page.
    Signal<int /*slot*/> SlotFed;
    Signal<int /*slot*/, float /*secondsLeft*/> SlotProgressed;
    Signal<int /*slot*/> SlotFinished;
    // The goods are in the barn; their experience is granted by the page, as it flies from the slot's cell.
    Signal<int /*slot*/, ItemIDAndNumUnit, bool /*doubled*/> SlotCollected;

    const std::array<FeedingUnit, kMaxSlots>& pFeedingArr() const { return m_FeedingArr; }
    const StorageArray& pStorageArr() const { return m_StorageArr; }
    ESlotState StateOf(int idx) const;
    int CountOf(ESlotState state) const;
    std::optional<int> FirstSlot(ESlotState state) const;
    int OpenSlotCount() const { return kMaxSlots - CountOf(ESlotState::Locked); }
    bool IsNoProduce() const { return !FirstSlot(ESlotState::Producing); }
    bool IsNoProduceAndNoCollect() const { return IsNoProduce() && !FirstSlot(ESlotState::Ready); }

    // Truncated, and so is the time that finishing at once is charged for.
    int GetLeftProduceTime(int idx) const;
    int FinishNowPrice(int idx) const;
    virtual bool IsFinishNowFree() const { return false; }
    // The slot is ready in the next frame.
    bool SetProduceFinishNow(int idx);
    // The tutorial keeps a slot producing, round after round, until it is finished at once.
    void SetProduceLoop(int productionIdx, bool loop) { PRODUCE_LOOP.at(productionIdx) = loop; }
    // None when the slot is not ready or the barn is full.
    std::optional<ItemIDAndNumUnit> Collect(int idx);
    // Opens the first locked slot that the table allows. Paying is up to the caller.
    bool UnlockSlot();

    void InitWithNew() override;
    void InitWithData(const BuildingUnitData& data) override;
    void WriteTo(BuildingUnitData& data) const override;
    void DoDestroy() override { StopAllSequences(); }

protected:
    void StartSlot(int idx);
    void PlayAnimalSound() const;

    virtual void PayForFinish(int diamonds) = 0;
    virtual void OnUnlocked(int idx) = 0;
    virtual void OnProduceFinish() {}
    virtual void OnCollected() {}

private:
    void InitFeedingArr();
    Sequence CorProduceUpdate(int idx);
    void RefreshCollectTip() const;

    std::array<FeedingUnit, kMaxSlots> m_FeedingArr;
    StorageArray m_StorageArr;
    std::array<bool, kMaxSlots> PRODUCE_LOOP{};
};

}  // namespace tamwick
