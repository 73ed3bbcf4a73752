#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/sequence.h"
#include "protocol/records/pastimes.h"
#include "town/building/cant_move_building.h"

namespace tamwick {

class UIPActiveMake_Bubblegum;
class UIPConfirmDialog;

// The ticket maker beside the fair ground. The server sends its slots; each turns a few goods into fair tickets over
// a while. The player starts a slot, may finish it at once for diamonds, and collects the tickets when it is ready;
// the client runs the clocks and shows a sign over the maker while a slot is ready or could be started.
class EventTicketMakerBuilding final : public CantMoveBuilding {
public:
    using Maker = wire::EventTicketMakerUnit;
    enum TipBit : int { TIP_READY = 1, TIP_CAN_START = 2 };
    static constexpr int SLOT_COUNT = 3;
    // After the last change of the goods held, the sign is looked at again once.
    static constexpr float TIP_CHECK_DELAY = 1;

    static inline Ref<EventTicketMakerBuilding> instance;
    // The maker page while it is shown; the page sets and clears it.
    static inline Ref<UIPActiveMake_Bubblegum> m_PageMaker;
    // The open finish-now question of the page. Any slot that ends its clock closes it.
    static inline Ref<UIPConfirmDialog> m_SpeedUpConfirmPage;
    static Ref<UIPConfirmDialog> pSpeedUpConfirmPage() { return m_SpeedUpConfirmPage; }
    static void pSpeedUpConfirmPage(Ref<UIPConfirmDialog> page) { m_SpeedUpConfirmPage = std::move(page); }

    static Ref<EventTicketMakerBuilding> Create();

    Ref<Node> pTransform() const { return m_Transform; }
    const std::vector<Maker>& pMakerList() const { return m_MakerList; }
    int pTipFlag() const { return m_TipFlag; }
    Ref<Node> pTip() const { return m_Tip; }
    Ref<Node> pNoEventTip() const { return m_NoEventTip; }

    void OnSelect() override;

    void OnRecvNotifyEventTicketMaker(const wire::G2C_NotifyEventTicketMaker& notice);
    Maker* GetMakerByIdx(int idx);
    void RemoveMakerByIdx(int idx);

    // Each gives the slot it acted on, or none when it refused.
    Maker* BeginMakeTicket(int idx, bool useDiamond);
    Maker* BeginTicketFinishByDiamond(int idx, int diamonds, int secondsLeft);
    std::optional<Maker> BeginCollectEventTicket(int idx);
    // Seconds until the slot's tickets are ready, from its start; may be below 0.
    static float SecondsLeft(const Maker& maker);

    // From every change of the goods held.
    static void OnItemNumChange();
    void RefreshTip();
    void RefreshTipIcon();

    // A login as someone else finds no slots of the last one.
    void ForgetLogin();

private:
    // Every slot has its own clock, which the list keeps by index.
    struct Clock {
        int idx = 0;
        SequenceHandle run;
    };
    void StartClock(int idx);
    void StopClock(int idx);
    Sequence CorMakeUpdate(int idx);
    void SetTipBit(int bit, bool on);

    Ref<Node> m_Transform;
    Ref<Node> m_NoEventTip;
    Ref<Node> m_Tip;
    Vec3 m_TipOffset{0, 3, 0};
    int m_TipFlag = 0;
    std::vector<Maker> m_MakerList;
    std::vector<Clock> m_Clocks;
    static inline int m_CheckRefreshTipDelayId = 0;
};

}  // namespace tamwick
