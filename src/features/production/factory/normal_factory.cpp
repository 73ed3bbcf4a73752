/*
 * Works through a queue of recipe runs one at a time and shelves what they yield. Produce puts a
 * run in the first free place, and RunIfAble starts CorProduceUpdate, which checks the head
 * against the clock each frame until ShelveHead moves it to a shelf. That sequence ends when the
 * queue is empty or the shelves are full, so work that appears later needs RunIfAble again. The
 * begin time is kept both for the client clock and for the save, and the two must change together.
 */
#include "features/production/factory/normal_factory.h"

#include <algorithm>

#include "engine/base/time.h"
#include "features/production/collect_tip.h"
#include "features/production/factory/product_menu.h"
#include "features/production/production_rules.h"
#include "foundation/game_config.h"
#include "foundation/speedup_config.h"
#include "fx/audio/game_sounds.h"
#include "guide_state/tutorial.h"
#include "items/barn/barn_mgr.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kExperienceDelay = 0.5f;
constexpr float kTeachDelay = 0.6f;

float ClientNow() { return static_cast<float>(Time::SinceStartup()); }

}  // namespace

const BuildingConfigUnit& NormalFactory::Row() const { return m_Building->pConfig(); }

// With a slot number of 2, places 0 and 1 are free and the rest locked. InitWithData lays the save
// over this.
void NormalFactory::InitProduceAndStorageArr() {
    const int shelves = Row().m_Storage + PlayerMgr::instance().GetTechAddStorageEffectLvlNumByBuildingId(Row().m_Id);
    for (int i = 0; i < kMaxSlots; ++i) {
        m_ProduceArr[i] = {i < Row().m_Slot_Num ? ItemId::None : kLockedSlot};
        m_StorageArr[i] = {i < shelves ? ItemId::None : kLockedSlot};
    }
}

void NormalFactory::InitWithData(const BuildingUnitData& data) {
    InitProduceAndStorageArr();
    if (!m_Building->pIsBuildCompleteCheck) return;

    for (int i = 0; i < kMaxSlots; ++i) {
        // Saves hold item ids alone, so yield and time are worked out afresh for the present
        // technology.
        m_ProduceArr[i] = UnitFor(i < data.m_LineLength ? LiveSlotItem(data.m_ProducingList[i]) : kLockedSlot);

        // Shelves are unlocked by the row and by technology, so the save can only add to them.
        const int goods = i < data.m_ShelfLength ? LiveSlotItem(data.m_GoodsDoneList[i]) : kLockedSlot;
        if (goods != kLockedSlot) m_StorageArr[i] = {goods, UnitFor(goods).m_ItemNum};
    }
    // Zero means that no begin time was saved. The client clock counts from startup, so the server
    // time has to be mapped onto it before RunIfAble starts the sequence.
    if (data.m_BeginProduceTime != 0) {
        _produceBeginTime = data.m_BeginProduceTime;
        m_ProduceBeginTime = NetCodeMgr::instance().GetClientTimeByServer(_produceBeginTime);
    }
    RefreshCollectTip();
    RunIfAble();
}

void NormalFactory::WriteTo(BuildingUnitData& data) const {
    data.m_BeginProduceTime = _produceBeginTime;
    data.SetProducing(ItemIdsOf(m_ProduceArr));
    data.SetGoodsDone(ItemIdsOf(m_StorageArr));
}

ProduceUnit NormalFactory::UnitFor(int itemId) const {
    // Free and locked places pass through with no yield and no time.
    if (itemId <= 0) return {itemId};
    return {itemId, BuildingConfigMgr::GetCollectNum(Row(), itemId),
            BuildingConfigMgr::GetProduceTimeWithTech(Row(), itemId)};
}

void NormalFactory::OnSelect() {
    if (!m_Building->pIsBuildCompleteCheck) return;
    const GUIDE_PART_2_ID step = GuideMgrPart2::pGuideProgress;
    if (step == PART_2_13) {
        Start(CorLaterPlayTeach());
        GuideMgrPart2::GuideNpcTalk14.Raise();
    } else if (step != PART_2_14 && step != PART_2_15) {
        // Brings the queue up to the present technology. This reaches a running head too, because
        // CorProduceUpdate reads its time anew each frame.
        for (ProduceUnit& unit : m_ProduceArr) unit = UnitFor(unit.m_ItemId);
        OpenProductMenu();
    }
}

Sequence NormalFactory::CorLaterPlayTeach() {
    co_await Seconds{kTeachDelay};
    GuideHints::ShowProducePlayPage.Raise();
}

void NormalFactory::OpenProductMenu() {
    pProductMenuPage = UISystem::CreateAndGetUIPage<UIPProductMenu>();
    if (!pProductMenuPage->pVisible()) pProductMenuPage->AnimationShow();
}

bool NormalFactory::Produce(int itemId) {
    // Reading the flag also clears it, so it covers this call alone.
    const bool inputsPaid = std::exchange(pIfAtOnceBegin, false);
    const RecipeConfigUnit* recipe = itemId > 0 ? Row().GetRecipe(itemId) : nullptr;
    if (!recipe) return false;
    m_Building->pComboOnSelect = 0;
    return Enqueue(*recipe, inputsPaid);
}

bool NormalFactory::Enqueue(const RecipeConfigUnit& recipe, bool inputsPaid) {
    // A place is found before anything is consumed, so a full queue costs the player nothing.
    const auto place = std::ranges::find(m_ProduceArr, ItemId::None, &ProduceUnit::m_ItemId);
    if (place == m_ProduceArr.end()) return false;
    if (!inputsPaid) {
        if (!ItemMgr::instance().CanConsume(recipe.m_ItemNeedList)) return false;
        ItemMgr::instance().Consume(recipe.m_ItemNeedList);
    }

    *place = UnitFor(recipe.m_ItemId);
    const int position = static_cast<int>(place - m_ProduceArr.begin());
    // Only a run that lands at the head starts the clock; later ones get their begin time when the
    // run before them leaves.
    if (position == 0) {
        BeginNow();
        RunIfAble();
    }
    NetCodeMgr::instance().BeginUploadProduce(m_Building->pId, recipe.m_ItemId, position + 1, inputsPaid);
    return true;
}

// Shifts the open places alone, so locked ones stay at the end. With A, B, free, locked, three
// places shift to B, free, free; shift_left returns the end of what it moved, which is the place
// to clear.
ProduceUnit NormalFactory::PopHead() {
    const ProduceUnit head = m_ProduceArr[0];
    *std::shift_left(m_ProduceArr.begin(), m_ProduceArr.begin() + GetSlotCnt(), 1) = {};
    return head;
}

void NormalFactory::BeginNow() {
    m_ProduceBeginTime = ClientNow();
    _produceBeginTime = GameConfig::GetGameTimestamp();
}

// Full shelves only raise Stalled. The check for a running sequence keeps a second one from
// working the same queue.
void NormalFactory::RunIfAble() {
    if (pShelvesFullWhenProduce()) return Stalled.Raise();
    if (IsBusy() && !m_Production.Running()) m_Production = Start(CorProduceUpdate());
}

// The time spent waiting for a shelf is not credited.
void NormalFactory::ResumeIfWasWaiting() {
    // Both callers have just freed one shelf, so a count of one means that there was none before
    // and the head was waiting. With more free, the head is already running and must keep its
    // begin time.
    if (!IsBusy() || std::ranges::count(m_StorageArr, ItemId::None, &StorageUnit::m_ItemId) != 1) return;
    BeginNow();
    RunIfAble();
}

// For three runs of 60 seconds begun 150 seconds ago, the first frame sees 150 elapsed and shelves
// one, the next sees 90 and shelves another, and the third sees 30 and reports 30 remaining.
Sequence NormalFactory::CorProduceUpdate() {
    co_await NextFrame{};
    while (IsBusy() && HasFreeShelf()) {
        const auto wholeTime = static_cast<float>(m_ProduceArr[0].m_ProduceTime);
        // A looping head is restarted when its time is up, so the remaining time shown below does
        // not run negative.
        if (PRODUCE_LOOP[0] && ClientNow() - m_ProduceBeginTime >= wholeTime) BeginNow();

        const float elapsed = ClientNow() - m_ProduceBeginTime;
        if (elapsed < wholeTime || PRODUCE_LOOP[0]) {
            Production::PlayBuildingWork(*m_Building);
            Progressed.Raise(wholeTime - elapsed);
        } else {
            ShelveHead();
        }
        co_await NextFrame{};
    }
}

// The next head starts where this one ended, which is how time away is caught up, one product a frame.
void NormalFactory::ShelveHead() {
    // The loop in CorProduceUpdate has just checked for a free shelf, which the search below
    // relies on.
    const ProduceUnit done = PopHead();
    *std::ranges::find(m_StorageArr, ItemId::None, &StorageUnit::m_ItemId) = {done.m_ItemId, done.m_ItemNum};
    m_ProduceBeginTime += static_cast<float>(done.m_ProduceTime);
    _produceBeginTime += done.m_ProduceTime;
    OnProduceFinish(done.m_ItemId, Delivery::Shelf);
}

// Listeners to Finished see the new queue. Stalled comes after it, and only if another run is
// waiting with no shelf left.
void NormalFactory::OnProduceFinish(int id, Delivery delivery) {
    Finished.Raise(id, delivery);
    Production::StopBuildingWork(*m_Building);
    RefreshCollectTip();
    if (pShelvesFullWhenProduce()) Stalled.Raise();
}

std::optional<ItemBase> NormalFactory::Collect(int storageIdx, const FlyFrom& from) {
    if (storageIdx < 0 || storageIdx >= kMaxSlots || m_StorageArr[storageIdx].m_ItemId <= 0) return {};
    // Copied out, because the shelf is cleared before the values are last used.
    const auto [itemId, count] = m_StorageArr[storageIdx];
    ItemMgr& items = ItemMgr::instance();
    if (!items.CanAddItem(itemId, count)) {
        BarnMgr::instance().ShowBarnFull();
        return {};
    }

    m_StorageArr[storageIdx] = {};
    items.AddItem(itemId, count);
    Production::RecordCollected(Row(), itemId, count);
    RefreshCollectTip();
    // AddItem has already stored the goods, so this call is for the flight alone.
    items.AddItemAndPlayUIEffect(itemId, count, {.from = from, .ignoreCapacity = true, .onlyEffect = true});
    GrantExperience(itemId, count, from);
    ResumeIfWasWaiting();
    GameConfig::PlayGameSound(GameConfig::GetNormalCollectSound());

    ItemBase collected(itemId);
    collected.AddCnt(count);
    return collected;
}

bool NormalFactory::SetProduceFinishNow(const FlyFrom& from) {
    // Cleared before any refusal, so the head can finish by itself even if the diamonds are
    // lacking.
    PRODUCE_LOOP[0] = false;
    if (!IsBusy()) return false;
    PlayerMgr& player = PlayerMgr::instance();
    // New players pay nothing. The price depends on the head, so it has to be taken before
    // PopHead; a refused payment leaves the queue as it was.
    if (!player.pIsNewbiePlayer && !player.AddDiamond(-FinishNowPrice(), true)) return false;
    Production::PlaySpeedUpSound();

    const ProduceUnit done = PopHead();
    // The next run starts now, since the planned end of the finished one may still lie ahead.
    BeginNow();
    ItemMgr::instance().AddItemAndPlayUIEffect(done.m_ItemId, done.m_ItemNum, {.from = from, .ignoreCapacity = true});
    Production::RecordCollected(Row(), done.m_ItemId, done.m_ItemNum);
    GrantExperience(done.m_ItemId, done.m_ItemNum, from);
    OnProduceFinish(done.m_ItemId, Delivery::Barn);
    return true;
}

void NormalFactory::GrantExperience(int itemId, int count, const FlyFrom& from) const {
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Exp, Production::ExperienceFor(itemId, count),
                                               {.from = from, .ignoreCapacity = true, .delayShow = kExperienceDelay});
}

bool NormalFactory::UnlockSlot() {
    // Locked places come last, so the number of open ones is also the index of the first locked
    // one.
    const int open = GetSlotCnt();
    if (open >= std::min(Row().m_Max_Slot_Num, kMaxSlots)) return false;
    m_ProduceArr[open] = {};
    NetCodeMgr::instance().BeginUploadUnlockProducingCell(m_Building->pId, open + 1);
    return true;
}

void NormalFactory::OnAddStorage(int addIdx) {
    StorageUnit& shelf = m_StorageArr.at(addIdx);
    // A shelf that is already open is left alone, so a repeated call cannot wipe its goods.
    if (shelf.m_ItemId != kLockedSlot) return;
    shelf = {};
    ResumeIfWasWaiting();
}

void NormalFactory::RefreshCollectTip() { CollectTip::Refresh(NodeRef(), m_StorageArr); }

bool NormalFactory::HasFreeShelf() const {
    return std::ranges::find(m_StorageArr, ItemId::None, &StorageUnit::m_ItemId) != m_StorageArr.end();
}

int NormalFactory::GetSlotCnt() const {
    return static_cast<int>(std::ranges::find(m_ProduceArr, kLockedSlot, &ProduceUnit::m_ItemId) -
                            m_ProduceArr.begin());
}

int NormalFactory::GetStorageCnt() const {
    return static_cast<int>(std::ranges::find(m_StorageArr, kLockedSlot, &StorageUnit::m_ItemId) -
                            m_StorageArr.begin());
}

// A head of 60 seconds begun at 100 has 41.5 left at 118.5, which gives 41. A waiting head starts
// over once a shelf is free, so it counts, and is priced, in full.
int NormalFactory::GetLeftProduceTime() const {
    const int wholeTime = m_ProduceArr[0].m_ProduceTime;
    if (!HasFreeShelf()) return wholeTime;
    return static_cast<int>(m_ProduceBeginTime + static_cast<float>(wholeTime) - ClientNow());
}

int NormalFactory::FinishNowPrice() const { return SpeedupConfigMgr::GetDiamondNumByTime(GetLeftProduceTime()); }

}  // namespace tamwick
