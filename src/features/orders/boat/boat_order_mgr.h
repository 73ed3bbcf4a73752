#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/sequence.h"
#include "foundation/item_unit.h"
#include "protocol/records/social.h"
#include "protocol/records/trade.h"
#include "save/trade_records.h"

namespace tamwick {

struct PlayerDataFromLocal;
struct BoatOrderConfigUnit;
class UIModalPage;
class UIPConfirmDialog;

// One column of the current order: what each of its boxes takes, and what a loaded box pays.
struct BoatBoxNeedData {
    ItemIDAndNumUnit m_Need;
    std::array<ItemIDAndNumUnit, 3> m_Award{};
};

struct BoatGroupBonusData {
    std::array<ItemIDAndNumUnit, 3> m_Award{};
};

// What the tables add to a saved boat: the columns' needs and awards, and the group bonuses. A column without an item
// has no boxes; the first empty award of a column becomes its experience.
struct BoatOrderFill {
    std::array<BoatBoxNeedData, 3> m_BoxNeedAndAward{};
    std::array<BoatGroupBonusData, 3> m_GroupBonus{};

    static BoatOrderFill Of(const BoatOrderConfigUnit& row);
};

// A friend's boat as the visit brought it: whose it is, and the boat as their save has it. Loads mark it in memory
// only.
struct BoatVisitData {
    uint32_t m_OtherPlayerId = 0;  // 0 is the system friend
    std::optional<BoatOrderUnit> boatOrderUnit;
};

// The cargo boat: one record, in port or away, on two countdowns in real time. Every rule of its state is here; the
// pages hear of changes through the signals below.
class BoatOrderMgr final : public SceneSingleton<BoatOrderMgr> {
public:
    static constexpr int GROUP_COUNT = 3, BOX_COUNT = 3;
    static constexpr float HURRY_SHARE = 0.3333f;

    // The gem of the last full boat when a wonder raised its chance; the award page shows it in pink.
    static inline int EX_AWARD_GEM = 0;

    // For the pages. Refreshed follows every change of state.
    Signal<> Refreshed;
    Signal<float /*left*/> StayTicked;
    Signal<> LeftByTimeOut;
    Signal<float /*left*/, int /*price*/> AwayTicked;
    Signal<> Arrived;
    Signal<> ReturnPaid;
    // Before a boat leaves by hand, and as it sails; `closePage` when the page has nothing more to show.
    Signal<> Sending;
    Signal<bool /*closePage*/> Sailed;
    Signal<> AwardsShown;
    Signal<int /*type*/, const std::vector<wire::BoatPointRank>&> TopListArrived;
    Signal<> VisitedBoatChanged;

    static void Init() { instance(); }

    BoatOrderUnit* pData() { return m_Data ? &*m_Data : nullptr; }
    const BoatOrderUnit* pData() const { return m_Data ? &*m_Data : nullptr; }
    const BoatOrderFill& pFill() const { return m_Fill; }
    const std::array<uint16_t, 3>& pNextNeedItemId() const { return m_NextNeedItemId; }
    int pStayTime() const { return m_StayTime; }
    int pRefreshTime() const { return m_RefreshTime; }
    float pLeaveTime() const { return m_LeaveTime; }
    float pNewBoatTime() const { return m_NewBoatTime; }

    // Kept by the boat page each time it counts its boxes; the send reads it.
    int pCurrGroupLoadedNum() const { return m_CurrGroupLoadedNum; }
    void pCurrGroupLoadedNum(int complete) { m_CurrGroupLoadedNum = complete; }

    // Dialogs that the departure closes, held while they are open.
    Ref<UIModalPage> m_PageNPCTips;
    Ref<UIPConfirmDialog> m_PageItemLack;
    Ref<UIPConfirmDialog> m_PageDiamondConfirm;
    bool m_PageVisible = false;  // the owner's page is open

    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLevelUp() { CheckIfUnlockBoat(); }
    void OnLoginClear();

    void CheckIfUnlockBoat();
    void RefreshByData();
    void StopUpdate();
    bool IsBoatOrderSystemUnlock() const { return m_Data.has_value(); }
    bool HasLoadAnything() const;
    // Groups whose every box is loaded, counted from the record.
    int CountCompleteGroups() const;

    // The boat page, or the locked page before the boat has come.
    bool OpenMainPage();
    bool OpenOtherMainPage(std::shared_ptr<BoatVisitData> visit);
    BoatVisitData* pVisitingData() const { return m_VisitingData.get(); }
    void OnOtherMainPageClosed() { m_VisitingData.reset(); }
    // The missing-items question, when the box it was for has been loaded meanwhile.
    void CloseItemLack() { CloseDialog(m_PageItemLack); }

    std::string GetTimeTxtString() const;
    int GetRefreshDiamondNum() const;
    // Brings the next boat now for diamonds, asking first if the player wants that.
    void Refresh();
    void RefreshEntryBtnState();

    // The serial of a boat that waits for a friend's help, with a flag for each group that does; 0 when none.
    int GetBoatHelpAndUnloadedSerialId(bool& help1, bool& help2, bool& help3) const;
    uint32_t GetBoatHelpBits() const;
    // Takes points with a negative count; false when there are too few, or no boat.
    bool AddBoatPoint(int count);

    // A friend of the visited player loaded a box of this boat.
    void OnNoticyOtherBoatLoad(const wire::G2C_NotifyOtherBoatOrderLoad& notice);
    void OnGetBoatPointTopList(const wire::G2C_GetBoatPointTopList& answer);
    const std::vector<wire::BoatPointRank>* pPointTopList(int type) const;
    // A boat that a server would push; none does.
    void OnRecvBoatOrder(const wire::G2C_NotifyBoatOrder& notice);

    // The boat leaves: by hand from the send dialog, or when its stay is over (`timeOutTimeOffset` is then the
    // overshoot, 0 or less). Whatever it earns is credited here; the award pages that follow only show it.
    void Send(bool timeOut, float timeOutTimeOffset);
    void OnRecvBoatOrderSend(const wire::G2C_BoatOrderSend& result);

private:
    void FillBoatGroupNeedAndAward(const BoatOrderConfigUnit& row, bool fromInit);
    void FillNextOrderNeed();
    void Arrive();
    void OnConfirmYes(int price);
    void CloseDialog(Ref<UIPConfirmDialog>& dialog);
    void PayGroupBonuses(int completeGroups);
    void Credit(const ItemIDAndNumUnit& item, std::vector<ItemIDAndNumUnit>& shown, bool extraPoints);
    int DrawNextOrder();
    Sequence CorBoatStayUpdate();
    Sequence CorBoatWaitUpdate();
    Sequence CorFullBoatAwards();
    Sequence CorPartialAwards();

    std::optional<BoatOrderUnit> m_Data;
    BoatOrderFill m_Fill;
    std::array<uint16_t, 3> m_NextNeedItemId{};
    int m_StayTime = 0, m_RefreshTime = 0;
    float m_LeaveTime = 0, m_NewBoatTime = 0, m_LeftNewBoatTime = 0;
    int m_CurrGroupLoadedNum = 0;
    int m_RefreshDiamond = 0, m_RefreshLeftTime = 0;
    std::optional<std::vector<wire::BoatPointRank>> m_PointTopListFriend, m_PointTopListGlobal;
    std::shared_ptr<BoatVisitData> m_VisitingData;
    SequenceHandle m_CorBoatStayUpdate, m_CorBoatWaitUpdate, m_Awards;

    // What one send pays, for the pages that show it.
    int m_CoinTotalAdd = 0, m_BoatPointTotalAdd = 0, m_BoatPointExAdd = 0;
    std::vector<ItemIDAndNumUnit> m_ChestItemTotalAdd, m_TimeBonusItemTotalAdd;
    int m_SentSerialId = 0;
};

}  // namespace tamwick
