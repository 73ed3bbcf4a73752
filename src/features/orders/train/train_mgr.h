#pragma once

#include <array>
#include <memory>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "save/trade_records.h"

namespace tamwick {

struct PlayerDataFromLocal;
struct TrainOrderConfigUnit;

namespace wire {
struct G2C_NotifyOtherTrainLoad;
}

using TrainPtr = std::shared_ptr<TrainUnit>;

// What a visit shows of a friend's trains: whose they are (0 for the system friend), and by line the trains that can
// be shown, with their seats' needs.
struct TrainVisitData {
    uint32_t m_OtherPlayerId = 0;
    std::array<TrainPtr, 3> m_TrainList;
};

// The three lines of the station. Each holds at most one train, which is loaded, sent out on a trip, comes home with
// an award on each seat and, once these are collected, makes room for the line's next train. Lines count from 1.
class TrainMgr final : public SceneSingleton<TrainMgr> {
public:
    // A train's m_State.
    static constexpr int READY = 0, GOING = 1, AWARD = 2;
    static constexpr int LINE_COUNT = 3;
    // Seconds of the moves in town: out and home, and off and in after a collection.
    static constexpr float OUT_TIME = 12, IN_TIME = 5;

    static void Init() { instance(); }

    // A line's train changed; the page brings that line up to date.
    Signal<int /*line*/> TrainNoticed;
    // A line's train is about to leave; its helpers are thanked first.
    Signal<int /*line*/> Departing;

    // None for a line that is locked or found no order.
    const std::array<TrainPtr, LINE_COUNT>& pTrainList() const { return m_TrainList; }
    TrainPtr GetTrain(int line) const;
    bool IsTrainSystemUnlock() const { return !!m_TrainList[0]; }
    // The barrier across the tracks that stands until the first line opens.
    static Ref<Node> pTrainLockObj();

    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLevelUp() { CheckIfUnlockTrain(); }
    void OnFirstEnterGame();
    // Forgets the lines, stops their trips and removes their models, so that the next login starts with nothing.
    void OnLoginClear();
    void ClearAllAdvUnit();

    // Loading, with every seat loaded.
    bool IsAllLoadOver(int line) const;
    struct AllTrainState {
        int homeCount = 0;
        bool canLoad = false;
        bool canStart = false;
    };
    AllTrainState GetAllTrainState();
    // The serial of a loading train that still waits for a friend's help, else 0.
    int GetHelpTrainSerialId(int line) const;
    // The help word's bits for the three lines.
    uint32_t GetHelpFlags() const;
    int GetTotalSerial() const;
    int GetTotalNotGetCollectableTimes() const;
    void ClearNotGetCollectableTimes();
    int GetTrainTimeWithTech(const TrainUnit& train) const;
    static std::string GetDestinationName(int number);
    // Whether the train guide can begin: the first line loads and the player has, or with `giveRestItem` is given,
    // what its seats need and what finishing its trip costs.
    bool IsFirstTrainCanLoadAllBoxAndSpeedupNow(bool giveRestItem = false);

    // The line's next train; none, and nothing changed, when no order can be drawn.
    TrainPtr NewTrainOrder(int line);
    void CheckIfUnlockTrain();
    // False, and nothing changed, unless every seat is loaded.
    bool StartOut(int line);
    void RefreshTrainByData(const TrainPtr& train);
    void RefreshTrainEntryBtnState();
    void OnCollectAward(int line, int seat);
    void OnCollectAwardAllFinish(int line, int seat);
    void OnTrainAskHelp(int line, int seat);
    void OnTrainLoaded(int line, int seat);

    // A friend loaded the seat that asks for help. Nothing changes unless the line's train has that serial and loads.
    bool ApplyHelpPatch(int line, int serial, uint32_t helperId, int headIcon);
    void OnNoticyOtherTrainLoad(const wire::G2C_NotifyOtherTrainLoad& notice);

    // A visited save's trains, as far as they can be trusted: the first three lines, at most six seats, and only
    // trains whose order the table has, which also gives the seats' needs.
    static std::shared_ptr<TrainVisitData> MakeVisitData(uint32_t otherPlayerId, const std::vector<TrainUnit>& saved);
    // The visit that is under way, or none.
    void pVisitData(std::shared_ptr<TrainVisitData> data) { m_VisitData = std::move(data); }
    const std::shared_ptr<TrainVisitData>& pVisitData() const { return m_VisitData; }

    // The player's own models, while another town is visited.
    void HideMyTrain();
    void ShowMyTrain();
    bool IsMoving(int line) const { return m_TrainMoving[line - 1]; }
    Ref<Node> GetTrainModel(int line) const { return m_TrainTransform[line - 1]; }

private:
    void OnDestroy() override;

    Sequence CorTrainUpdate(TrainPtr train);
    void StartCountdown(const TrainPtr& train);
    void StopCountdown(int line);
    void OnArrived(const TrainPtr& train);
    // A home train without an award left would wait for ever: it counts as collected.
    void RenewEmptiedLines();
    void ForgetLines();
    bool IsCurrent(const TrainPtr& train) const;

    // The models in town.
    void ShowHomeTrain(int line);
    void ShowLoadingTrain(int line);
    void RemoveModel(int line);
    void OnStartOut(int line);
    void OnBackHome(int line);
    void DriveOffAndIn(int line);
    void FreezeModel(int line);
    void MarkWagons(int line);
    void SetCanLoadMarks(int line);

    std::array<TrainPtr, LINE_COUNT> m_TrainList;
    std::array<Ref<Node>, LINE_COUNT> m_TrainTransform;
    std::array<bool, LINE_COUNT> m_TrainMoving{};
    std::array<SequenceHandle, LINE_COUNT> m_CorTrainUpdate;
    std::shared_ptr<TrainVisitData> m_VisitData;
};

}  // namespace tamwick
