#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace tamwick {

class Building;
class UILittleBubbleTip;

namespace wire {
struct G2C_NotifyConfigVal;
}

// Decides when and where the little bubbles pop up that suggest what to do next.
class BubbleTipMgr : public Singleton<BubbleTipMgr> {
public:
    enum BubbleType : int {
        Farmland = 1,
        Tree,
        Barn,
        Feed,
        Bacca,
        Flowers,
        // These four take turns over the town hall.
        AddFarmland,
        AddTree,
        AddFlower,
        CanFishing,
    };

    // Starts the checks, or starts them over.
    void BeginCheck();
    // All but those over flower beds.
    void ClearAllBubbleTip();

    // The player has done what a bubble suggests.
    void OnFarmlandSow(const Ref<Building>& farmland) { CloseOver(Farmland, farmland); }
    void OnTreeHarvest(const Ref<Building>& tree) { CloseOver(Tree, tree); }
    void OnBaccaHarvest(const Ref<Building>& bush) { CloseOver(Bacca, bush); }
    void OnFeedingFactoryFeed(const Ref<Building>& feedFactory) { CloseOver(Feed, feedFactory); }
    void OnBarnClear() { Close(Barn); }
    void OnAddFarmlandOrTree() { Close(AddFarmland); }
    void OnFlowersNumZero(const Ref<Building>& flowers);
    void OnFlowersRemove(const Ref<Building>& flowers);

    // Each restarts a cool-down; pass Time::SinceStartup().
    void pLastHanldeFarmlandTime(float time) { SlotOf(Farmland).lastHandleTime = time; }
    void pLastHanldeTreeTime(float time) { SlotOf(Tree).lastHandleTime = time; }
    void pLastHanldeBaccaTime(float time) { SlotOf(Bacca).lastHandleTime = time; }
    void pLastHanldeBarnTime(float time) { SlotOf(Barn).lastHandleTime = time; }
    void pLastHanldeFeedTime(float time) { SlotOf(Feed).lastHandleTime = time; }
    void pLastHanldeAddFarmlandTreeTime(float time) { SlotOf(AddFarmland).lastHandleTime = time; }

    // For the bubbles themselves.
    void OnBubbleClose(int bubbleType);
    // Gives the experience granted for one tapped bubble, while this login's budget lasts.
    int AddOnceTipExp(Vec3 iconPos);
    void OnRecvConfigVal(const wire::G2C_NotifyConfigVal& data);

private:
    // Room for one bubble.
    struct Slot {
        float lastHandleTime = 0;
        Ref<UILittleBubbleTip> bubble;
        uint32_t buildingId = 0;
    };

    Slot& SlotOf(int bubbleType);
    void Check();
    void TryKind(BubbleType type, float now);
    bool CreateBubble(BubbleType type);
    void Close(BubbleType type);
    void CloseOver(BubbleType type, const Ref<Building>& building);

    // Field, tree, barn, pen, bush and town hall. The first cool-downs are staggered.
    std::array<Slot, 6> m_Slots{{{0}, {3}, {8}, {10}, {6}, {5}}};
    std::map<uint32_t, Ref<UILittleBubbleTip>> m_FlowerBubbles;  // by the bed's id
    int m_TipExpTotal = 0;
    int m_TipExpOnce = 0;
    int m_AllBubbleQuotaCnt = 8;
    int m_BubbleActiveNum = 0;
    bool m_IsTipBarn = false;
    uint32_t m_BlockId = 0;
};

}  // namespace tamwick
