#pragma once

#include <vector>

#include "features/production/animals/slot_producer.h"

namespace tamwick {

class Flowers;

namespace wire {
struct G2C_NotifyBeeBeginFactory;
}

// A hive. Its slots start by themselves, each on one flower from a bed, and a bee flies for each that produces.
class BeeFactory final : public SlotProducer {
public:
    // Loaded hives wait for this with their bees and free slots, since the beds may be put up after them.
    static void OnAllBuildingInitFinish();
    // The achievement counts open slots, not flying bees.
    static void RefreshHaveBeeCountRecord();
    static int GetCurrBeeNum();
    static void OnNotifyBeeFactoryBeginProduce(const wire::G2C_NotifyBeeBeginFactory& data);

    // Starts a hungry slot, without taking a flower.
    bool Feeding(int idx);
    // Starts a hungry slot on a flower of that bed. Without a bed it does nothing.
    void FeedFrom(int idx, const Ref<Flowers>& bed);
    int BeeCount() const;

    void OnSelect() override;
    void OnBuildCompleteCheck() override;
    void OnHideAllBuildingWhenVisitOther() override { ShowBees(false); }
    void OnShowAllBuildingWhenFinishVisitOther() override { ShowBees(true); }
    void OnFadeOut() override { ShowBees(false); }
    void OnFadeIn() override { ShowBees(true); }
    void DoDestroy() override;

private:
    void PayForFinish(int diamonds) override;
    void OnUnlocked(int idx) override;
    void OnProduceFinish() override;
    void OnCollected() override { FeedFirstHungrySlot(); }

    void FeedFirstHungrySlot();
    void SendOutBees();
    void ShowBees(bool shown);

    std::vector<Ref<Node>> m_BeeList;  // oldest first
};

}  // namespace tamwick
