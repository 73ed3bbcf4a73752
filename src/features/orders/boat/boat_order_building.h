#pragma once

#include "features/npc/actor/npc_path_asset.h"
#include "features/npc/actor/npc_unit.h"
#include "save/trade_records.h"
#include "town/building/cant_move_building.h"

namespace tamwick {

// The cargo quay, and the big boat that lies at it, sails out along its path and waits at sea while it is away.
class BoatOrderBuilding final : public CantMoveBuilding {
public:
    static inline Ref<BoatOrderBuilding> instance;
    static constexpr std::string_view BOAT_OUT_PATH = "NPCPath/big_boat_out";

    static void Create();

    Ref<Node> pTransform() const { return NodeRef(); }
    Ref<Node> pBoat() const { return m_BoatNPC ? m_BoatNPC->m_NPC : nullptr; }
    Ref<Node> pOtherBoat() const { return m_OtherBoatNPC ? m_OtherBoatNPC->m_NPC : nullptr; }
    bool pCanLoadTipShown() const { return m_CanLoadTip && m_CanLoadTip->ActiveSelf(); }
    bool pHelpFlagShown() const { return static_cast<bool>(m_OtherHelpTip); }
    bool pBoxesShown() const { return m_BoxTransform && m_BoxTransform->ActiveSelf(); }

    void OnSelect() override;
    void OnEnterVisitOther() override;
    void OnExitVisitOther() override;

    void CreateBoat();
    void SetBoatStartPos();
    void ResetBoat(bool hasLoad);
    void SetBoatOut();
    void StartSail();
    void ShowBoatBox();
    void HideBoatBox();
    void ShowMyBoat();
    void HideMyBoat();
    bool IsSailing() const { return m_BoatNPC && m_BoatNPC->pMoving(); }

    void ShowCanLoadTip();
    void HideCanLoadTip();
    // Over a visited friend's quay, while their boat wants help.
    void ShowHelpFlag();
    void HideHelpFlag();

    // The visited friend's boat, shown only while it is in port.
    void CreateOtherBoat(const BoatOrderUnit* visited);
    void DestroyOtherBoat();

private:
    NPCPtr m_BoatNPC, m_OtherBoatNPC;
    NPCPathAsset m_OutPath;
    Ref<Node> m_BoxTransform;
    Ref<Node> m_OtherHelpTip, m_CanLoadTip;
};

}  // namespace tamwick
