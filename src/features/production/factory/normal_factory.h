#pragma once

#include <array>
#include <optional>

#include "engine/core/signal.h"
#include "features/production/slot_units.h"
#include "items/fly/fly_from.h"
#include "items/item_base.h"
#include "town/building/building_function_compt.h"

namespace tamwick {

class UIPProductMenu;
struct BuildingConfigUnit;
struct RecipeConfigUnit;

// One place in a factory's queue: locked, free (0), or a run of a recipe.
struct ProduceUnit {
    int m_ItemId = 0;
    int m_ItemNum = 0;
    int m_ProduceTime = 0;
};
using ProduceArray = std::array<ProduceUnit, kMaxSlots>;

// A workshop, smelter or tackle shop. It makes the head of its queue and puts it on a shelf, and stands still while
// no shelf is free. The queue holds busy places first, then free ones, then locked ones.
class NormalFactory final : public BuildingFunctionCompt {
public:
    // Where a finished product went.
    enum class Delivery { Shelf, Barn };

    // Every frame while the head is in the making.
    Signal<float /*timeRemain*/> Progressed;
    // The head cannot go on until a shelf is free.
    Signal<> Stalled;
    // The queue has already moved up.
    Signal<int /*itemId*/, Delivery> Finished;

    // The page that shows this factory, while one does.
    Ref<UIPProductMenu> pProductMenuPage;
    // The inputs of the next Produce have been paid for already.
    bool pIfAtOnceBegin = false;

    // Queues one run of the item's recipe. A refusal takes nothing.
    bool Produce(int itemId);
    // Moves a shelf's goods into the barn, if it has room. They and their experience fly from `from`.
    std::optional<ItemBase> Collect(int storageIdx, const FlyFrom& from = {});
    // Finishes the head for diamonds, straight into the barn however full it is.
    bool SetProduceFinishNow(const FlyFrom& from = {});
    // The caller charges for it.
    bool UnlockSlot();
    // Opens a shelf that technology has added, which a waiting head uses at once.
    void OnAddStorage(int addIdx);
    // A looping head starts over instead of finishing, so that the tutorial can teach finish-now.
    void SetProduceLoop(int productionIdx, bool loop) { PRODUCE_LOOP.at(productionIdx) = loop; }
    // Shows the product page. This factory must be the selected building.
    void OpenProductMenu();
    void RefreshCollectTip();

    bool IsBusy() const { return m_ProduceArr[0].m_ItemId > 0; }
    bool pShelvesFullWhenProduce() const { return IsBusy() && !HasFreeShelf(); }
    int GetSlotCnt() const;
    int GetStorageCnt() const;
    // Rounded towards zero; the head's whole time while no shelf is free.
    int GetLeftProduceTime() const;
    int FinishNowPrice() const;
    uint64_t pProduceBeginTime() const { return _produceBeginTime; }
    const ProduceArray& pProduceArr() const { return m_ProduceArr; }
    const StorageArray& pStorageArr() const { return m_StorageArr; }
    const BuildingConfigUnit& Row() const;

    void OnSelect() override;
    void InitWithNew() override { InitProduceAndStorageArr(); }
    void InitWithData(const BuildingUnitData& data) override;
    void WriteTo(BuildingUnitData& data) const override;

private:
    void InitProduceAndStorageArr();
    // With the present technology and wonders.
    ProduceUnit UnitFor(int itemId) const;
    bool Enqueue(const RecipeConfigUnit& recipe, bool inputsPaid);
    ProduceUnit PopHead();
    bool HasFreeShelf() const;
    void BeginNow();
    void RunIfAble();
    void ResumeIfWasWaiting();
    Sequence CorProduceUpdate();
    void ShelveHead();
    void OnProduceFinish(int id, Delivery delivery);
    void GrantExperience(int itemId, int count, const FlyFrom& from) const;
    Sequence CorLaterPlayTeach();

    float m_ProduceBeginTime = 0;    // client seconds; negative for what began before this run
    uint64_t _produceBeginTime = 0;  // the same instant in server seconds; this is what is saved
    ProduceArray m_ProduceArr{};
    StorageArray m_StorageArr{};
    std::array<bool, kMaxSlots> PRODUCE_LOOP{};
    SequenceHandle m_Production;
};

}  // namespace tamwick
