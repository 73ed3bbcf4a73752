#pragma once

#include <vector>

#include "features/production/animals/slot_producer.h"

namespace tamwick {

class UIPageCore;

// An animal pen. Each of its stalls is fed with the building's food, and gives its produce some time later.
class FeedingFactory final : public SlotProducer {
public:
    // Call as the food is picked up. A drag that begins with some food stops quietly when it runs out; one that begins
    // with none offers to buy it.
    void BeginFeedingDrag();
    bool Feeding(int idx);
    bool IsOfferingFood() const;
    bool IsFinishNowFree() const override;
    // Shows the pen's page; the pen must be the selected building.
    static void OpenMenu();

    void OnSelect() override;
    void InitWithNew() override;
    void InitWithData(const BuildingUnitData& data) override;
    void OnBuildCompleteCheck() override;

private:
    void PayForFinish(int diamonds) override;
    void OnUnlocked(int idx) override;

    void Feed(int idx, bool bought);
    void OnLackItemsComplete(int idx, int diamondPrice, const std::vector<ItemIDAndNumUnit>& hasItems);
    bool HasFeedBubble() const;
    void NoteHandled() const;
    void CreateAnimal();
    Sequence CorPlayAnimaTest();
    Sequence CorBlink(float interval);
    void Trigger(std::string_view name) const;

    Ref<Node> m_Animal;  // the one that stands in the town
    int m_BeginFeedNum = 0;
    Ref<UIPageCore> m_PageItemLack;
};

}  // namespace tamwick
