#pragma once

#include <string>
#include <string_view>

#include "engine/scene/scene_singleton.h"
#include "features/npc/actor/npc_unit.h"

namespace tamwick {

struct PlayerDataFromLocal;
class TownHall;

enum class VisitorState { None, ReadyGoInto, GoInto, Waiting, ReadyLeave, Leave };

std::string_view ToString(VisitorState state);

// The guest who is in town, or the one who comes next.
struct GuestVisitorUnit {
    int m_SerialId = 0;  // 0: guests never started
    int m_LoopVisitCnt = 0;
    float m_SpecialRewardRate = 0;
    int m_NpcId = 0;
    int m_RequestItemId = 0;
    int m_RequestItemCnt = 0;
    int m_RequestTotalPrice = 0;
    int m_SpecialItemId = 0;  // 0: none
    int m_SpecialItemCnt = 0;
    uint64_t m_VisitStartTime = 0;  // server seconds
    int m_VisitStayTi = 0;
    std::string m_RequestText;
    float m_GetVisitStartTimeByClient = 0;
    // From the moment a guest starts to leave until the next one arrives.
    bool m_IsCDIng = false;
};

// One guest at a time walks up to the town hall and asks for a good; the buy page answers it. The next guest is drawn
// as the last one turns to go. Only the record is saved; the walk is played again after a restart.
class GuestVisitorMgr final : public SceneSingleton<GuestVisitorMgr> {
public:
    static constexpr Vec3 m_VisitorFromLocalPos{0.6f, 0.01f, 3.54f};
    static constexpr Vec3 m_VisitorToLocalPos{0.6f, 0.01f, 0.93f};
    static constexpr float kWalkTime = 4;
    // A guest whose stay ended longer ago than this when the game starts is not brought back.
    static constexpr float kRestoreGrace = 5;

    // The look that the figure was made with, 0 to 9; the buy page picks its portrait by it.
    int curGuestNpcNo = 0;

    static void Init();
    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLevelUp();

    void OnClickVisitor();
    void Deal(bool withSpecialReward);
    void Refuse();
    void OnEnterEditorState();
    void OnExitEditorState();
    // Before another login or another player's data: every routine stops, and the record and figure go.
    void ClearAllGuestVisitUnit();

    VisitorState pVisitorState() const { return m_VisitorState; }
    const GuestVisitorUnit* pGuestVisitorUnit() const { return m_HasUnit ? &m_GuestVisitorUnit : nullptr; }
    Ref<Node> pVistor() const { return m_VistorNPC && m_VistorNPC->IsPresent() ? m_VistorNPC->m_NPC : Ref<Node>(); }
    // Seconds of the stay still to run, at least 0; 0 without a guest.
    float pTimeLeft() const;

private:
    void SetNextGuestVistorData(bool sameNPCLoop, bool isStartNow);
    void ResetVisitorUnit();
    void NpcLeave(std::string_view faceName);
    void OnGoInto();
    void OnLeave();
    void CreateVisitor(const Ref<TownHall>& townHall);
    void StartTimeLoop();
    void RestartStateStep();
    void StopWalks();
    void SetArrivalNow();

    Sequence CorGuestTimeUpdate();
    Sequence CorGuestVisitUpdate();
    Sequence CorGoInto();
    Sequence CorStartLeave();
    Sequence CorLaterCreateBoxCollider(NPCPtr visitor);

    VisitorState m_VisitorState = VisitorState::None;
    GuestVisitorUnit m_GuestVisitorUnit;
    bool m_HasUnit = false;
    NPCPtr m_VistorNPC;
    SequenceHandle m_CorAllUpdate, m_CorGuestVisitUpdate, m_CorGoInto, m_CorLeave;
};

}  // namespace tamwick
