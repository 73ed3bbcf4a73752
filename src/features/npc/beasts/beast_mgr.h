#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene_singleton.h"
#include "foundation/item_unit.h"
#include "save/outdoor_records.h"

namespace tamwick {

class Beast;
struct PlayerDataFromLocal;

// A visiting beast: what is saved of it, and what it stands as in the town.
struct BeastRecord : BeastUnit {
    Ref<Beast> m_Beast;
    float m_DealCalcTi = 0;  // the feeding's or driving's start, seconds since start-up
    int m_FeedNeedTime = 0;
    int m_DriveNeedTime = 0;
};
using BeastPtr = std::shared_ptr<BeastRecord>;

// Wild beasts come to free land every few hours, each with a feed order and a drive order. Paying one starts its
// timer, and the rewards are drawn when it ends; collecting them (Beast::GetAward) sends the beast away.
class BeastMgr final : public SceneSingleton<BeastMgr> {
public:
    static constexpr float kUpdateInterval = 0.05f;
    static constexpr float kArrowOffset = 1.5f;

    static void Init();
    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLevelUp();

    // From the beast dialog, once the beast's pOperateId says which.
    void FeedBeast(const Ref<Beast>& beast) { UseNeedItem(beast); }
    void DriveBeast(const Ref<Beast>& beast) { UseNeedItem(beast); }
    void OnBeginFeed(const std::vector<ItemIDAndNumUnit>& missing, int diamondPrice);
    void OnBeginDrive(const std::vector<ItemIDAndNumUnit>& missing, int diamondPrice);
    // Ends a feeding or driving at once; the diamonds are paid already.
    void OnSpeedUp(const BeastPtr& beast);
    // After the rewards have been paid.
    void OnGetReward(const BeastPtr& beast);

    int pSerialId() const { return m_SerialId; }
    uint64_t pBeastRefreshLastTime() const { return m_BeastRefreshLastTime; }
    const std::vector<BeastPtr>& pBeastList() const { return m_BeastList; }
    // Seconds until the next refresh moment.
    float pTimeToNextRefresh() const;

    // Whole seconds, both bounds included.
    static int GetRefreshCDTime();

private:
    void ClearAll();
    void CreateBeast();
    // Stands the beast on its tile, or on another free one when that is taken; false when there is none.
    bool PlaceBuilding(const BeastPtr& beast);
    void UseNeedItem(const Ref<Beast>& beast);
    void BeginFeed();
    void BeginDrive();
    void BeginDeal(EBeastState state);
    void PayShortfall(int diamondPrice);
    // Pays for feeding or driving off the visiting beast; false, with nothing paid, where that cannot go on.
    bool PayToDeal(int diamondPrice);
    void FinishFeeding(const BeastPtr& beast);
    void FinishDriving(const BeastPtr& beast);
    void ScheduleNextRefresh(float now);
    void StartLoop();
    Sequence CorUpdate();

    int m_SerialId = 0;  // 0: beasts never came
    uint64_t m_BeastRefreshLastTime = 0;
    float m_NextRefreshTime = 0;
    std::vector<BeastPtr> m_BeastList;
    Ref<Beast> m_CurrBeast;
    std::vector<ItemIDAndNumUnit> m_OwnerItems;
    SequenceHandle m_CorAllUpdate;
};

// The animals that stand on land still to be cleared are shown by that land itself; this keeps only the empty list
// and its check, which finds nothing.
class AnimalsOnBlockAreaMgr final : public SceneSingleton<AnimalsOnBlockAreaMgr> {
public:
    static constexpr int MAX_RABBIT_NUM = 10;
    static constexpr float CHECK_FREQ = 3;

    struct RabbitInfo {
        Ref<Node> m_Animal;
        Ref<Node> m_BlockArea;
    };

    static void Init() { instance(); }
    bool HasAnimals(const Ref<Node>& building) const;

protected:
    void OnUpdate();

private:
    std::vector<RabbitInfo> m_RabbitList;
    float m_CheckTime = -10;
};

}  // namespace tamwick
