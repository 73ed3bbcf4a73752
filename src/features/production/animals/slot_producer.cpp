/*
 * Keeps a building's slots in two parallel arrays, one for what is being produced and one for
 * finished goods waiting to be collected. StateOf derives a slot's state from the two, so no
 * separate state is stored. A slot goes from hungry to producing in StartSlot, to ready at the end
 * of CorProduceUpdate, and back to hungry in Collect. SlotFinished and SlotCollected are raised
 * after the arrays have changed, so listeners read the new state.
 */
#include "features/production/animals/slot_producer.h"

#include "features/production/collect_tip.h"
#include "features/production/production_rules.h"
#include "foundation/speedup_config.h"
#include "fx/audio/game_sounds.h"
#include "items/barn/barn_mgr.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "town/building/building.h"

namespace tamwick {

ESlotState SlotProducer::StateOf(int idx) const {
    // The order matters: the lock is checked first, and goods in store win over anything in the
    // feeding array. An index out of range counts as locked.
    if (idx < 0 || idx >= kMaxSlots || m_FeedingArr[idx].m_ItemId == kLockedSlot) return ESlotState::Locked;
    if (m_StorageArr[idx].m_ItemId > 0) return ESlotState::Ready;
    return m_FeedingArr[idx].m_ItemId > 0 ? ESlotState::Producing : ESlotState::Hungry;
}

int SlotProducer::CountOf(ESlotState state) const {
    int count = 0;
    for (int idx = 0; idx < kMaxSlots; ++idx) count += StateOf(idx) == state;
    return count;
}

std::optional<int> SlotProducer::FirstSlot(ESlotState state) const {
    for (int idx = 0; idx < kMaxSlots; ++idx) {
        if (StateOf(idx) == state) return idx;
    }
    return {};
}

void SlotProducer::InitFeedingArr() {
    for (int idx = 0; idx < kMaxSlots; ++idx) {
        // With m_Slot_Num at 3, slots 0 to 2 start at 0, which StateOf reads as hungry, and the
        // rest are locked.
        const int itemId = idx < m_Building->pConfig().m_Slot_Num ? 0 : kLockedSlot;
        m_FeedingArr[idx] = {itemId};
        m_StorageArr[idx] = {itemId};
    }
}

void SlotProducer::InitWithNew() { InitFeedingArr(); }

void SlotProducer::InitWithData(const BuildingUnitData& data) {
    InitFeedingArr();
    if (!m_Building->pIsBuildCompleteCheck) return;

    const BuildingConfigUnit& row = m_Building->pConfig();
    for (int idx = 0; idx < kMaxSlots; ++idx) {
        const int producing = LiveSlotItem(data.m_ProducingList[idx]);
        const int done = LiveSlotItem(data.m_GoodsDoneList[idx]);
        m_FeedingArr[idx] = {producing};
        // The save holds item ids without amounts, so the amount comes from the config row again.
        m_StorageArr[idx] = {done, done > 0 ? row.m_Animal_Item_Num : 0};
        if (producing <= 0) continue;
        // Goes on from the saved start, so a slot whose time ran out meanwhile is due at the
        // sequence's first check.
        m_FeedingArr[idx].BeginAt(data.m_BeginProduceTimeList[idx], producing, row.m_Animal_Item_Num,
                                  row.m_Animal_Grow_Time);
        Start(CorProduceUpdate(idx));
    }
    RefreshCollectTip();
}

void SlotProducer::WriteTo(BuildingUnitData& data) const {
    data.SetProducing(ItemIdsOf(m_FeedingArr));
    data.SetGoodsDone(ItemIdsOf(m_StorageArr));
    for (int idx = 0; idx < kMaxSlots; ++idx) data.m_BeginProduceTimeList[idx] = m_FeedingArr[idx]._beginProduceTime;
}

// Does not check the state itself: the slot must be hungry, or a second sequence would run on it.
void SlotProducer::StartSlot(int idx) {
    const BuildingConfigUnit& row = m_Building->pConfig();
    m_Building->pComboOnSelect = 0;
    m_FeedingArr[idx].BeginNow(row.m_Animal_Item, row.m_Animal_Item_Num, row.m_Animal_Grow_Time);
    Start(CorProduceUpdate(idx));
}

Sequence SlotProducer::CorProduceUpdate(int idx) {
    FeedingUnit& slot = m_FeedingArr[idx];
    while (true) {
        co_await NextFrame{};
        if (slot.m_ItemId < 1) co_return;
        if (slot.SecondsLeft() <= 0) {
            // A looping slot begins the same item again and stores no goods.
            if (!PRODUCE_LOOP[idx]) break;
            slot.BeginNow(slot.m_ItemId, slot.m_ItemNum, slot.m_ProduceTime);
        }
        SlotProgressed.Raise(idx, slot.SecondsLeft());
        Production::PlayBuildingWork(*m_Building);
    }

    m_StorageArr[idx] = slot.TakeGoods();
    OnProduceFinish();
    if (IsNoProduce()) Production::StopBuildingWork(*m_Building);
    SlotFinished.Raise(idx);
    RefreshCollectTip();
}

int SlotProducer::GetLeftProduceTime(int idx) const {
    // Whole seconds, with the fraction cut off: 59.9 gives 59.
    return StateOf(idx) == ESlotState::Producing ? Math::TruncToInt(m_FeedingArr[idx].SecondsLeft()) : 0;
}

int SlotProducer::FinishNowPrice(int idx) const {
    return IsFinishNowFree() ? 0 : SpeedupConfigMgr::GetDiamondNumByTime(GetLeftProduceTime(idx));
}

bool SlotProducer::SetProduceFinishNow(int idx) {
    if (StateOf(idx) != ESlotState::Producing) return false;
    // With the loop still on, the sequence would start over instead of giving the goods.
    PRODUCE_LOOP[idx] = false;
    // Time and price must be read before the start is moved below, which uses up the time left.
    const int secondsLeft = GetLeftProduceTime(idx);
    const int price = FinishNowPrice(idx);
    if (!Production::HasDiamonds(price)) return false;

    if (!IsFinishNowFree()) PayForFinish(price);
    Production::PlaySpeedUpSound();
    FeedingUnit& slot = m_FeedingArr[idx];
    // Moves the start back by the time left: begun at 100 with 40 seconds to go, the slot now
    // counts from 60. The running sequence then finds no time left and stores the goods on its
    // next pass.
    slot.m_BeginProduceTime -= std::max(0.0f, slot.SecondsLeft());
    NetCodeMgr::instance().BeginUploadProduceFinishNow(m_Building->pId, slot.m_ItemId, idx + 1,
                                                       IsFinishNowFree() ? 1 : price, secondsLeft);
    return true;
}

std::optional<ItemIDAndNumUnit> SlotProducer::Collect(int idx) {
    if (StateOf(idx) != ESlotState::Ready) return {};
    m_Building->pComboOnSelect = 0;
    const bool doubled = Production::IsWonderActive(Production::Wonder::DoubleAnimals);
    // Doubled before the check, so the barn needs room for 2 where the slot holds 1. On refusal
    // the goods stay in the slot.
    const ItemIDAndNumUnit goods{m_StorageArr[idx].m_ItemId, m_StorageArr[idx].m_ItemNum * (doubled ? 2 : 1)};
    if (!ItemMgr::instance().CanAddItem(goods)) {
        BarnMgr::instance().ShowBarnFull();
        return {};
    }

    ItemMgr::instance().AddItem(goods.m_ItemId, goods.m_ItemNum);
    Production::RecordCollected(m_Building->pConfig(), goods.m_ItemId, goods.m_ItemNum);
    m_StorageArr[idx] = {};
    NetCodeMgr::instance().BeginUploadCollect(m_Building->pId, idx + 1, doubled);
    RefreshCollectTip();
    SlotCollected.Raise(idx, goods, doubled);
    OnCollected();
    return goods;
}

bool SlotProducer::UnlockSlot() {
    const std::optional<int> idx = FirstSlot(ESlotState::Locked);
    // Slots open from the lowest index up, and the config row's maximum can stop this before
    // kMaxSlots. No price is taken here.
    if (!idx || *idx >= m_Building->pConfig().m_Max_Slot_Num) return false;
    m_FeedingArr[*idx] = {};
    m_StorageArr[*idx] = {};
    OnUnlocked(*idx);
    return true;
}

void SlotProducer::RefreshCollectTip() const { CollectTip::Refresh(NodeRef(), m_StorageArr); }

void SlotProducer::PlayAnimalSound() const {
    GameConfig::PlayGameSound(GameConfig::GetAnimalSound(m_Building->pConfig().m_Animal_Id));
}

}  // namespace tamwick
