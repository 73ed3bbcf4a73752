#pragma once

#include "engine/core/signal.h"
#include "features/npc/actor/npc_path_asset.h"
#include "features/npc/actor/npc_unit.h"
#include "features/orders/board/order_unit.h"
#include "town/building/cant_move_building.h"

namespace tamwick {

// The kiosk on the dock that opens the order board, and the boat that delivers what is sent from it.
class OrderCenterBuilding final : public CantMoveBuilding {
public:
    using OnSendProgressDelegate = Callback<float>;
    using OnSendDoneDelegate = Action;

    static inline Ref<OrderCenterBuilding> instance;

    static void Create();

    Ref<Node> pTransform() const { return NodeRef(); }
    Ref<Node> pBoatSpriteTransform() const { return m_BoatNPC->m_NPC; }
    // The boat is home.
    bool pDone() const { return m_Done; }

    void OnSelect() override;
    void OnEnterVisitOther() override;
    void OnExitVisitOther() override;

    void ShowOrderTip();
    void HideOrderTip();

    // Loads the order's goods and sails. Progress runs from 0 to 1; the listeners are dropped when the boat is back.
    void Send(OnSendProgressDelegate onProgress, OnSendDoneDelegate onDone, const OrderUnit& orderUnit);
    void AddBoatListerer(OnSendProgressDelegate onProgress, OnSendDoneDelegate onDone);
    void RemoveBoatListener(const Object* owner);

private:
    void CreateBoat();
    void Moor(float fadeInTime);
    void SailOut(float speed);
    void SailHome(float speed);
    Sequence CorLoad(int itemId, float delay);
    Sequence CorSail(float delay);

    NPCPtr m_BoatNPC;
    NPCPathAsset m_BoatOutPath, m_BoatInPath;
    Ref<Node> m_BoxTransform;
    Ref<Node> m_OrderTip;
    Signal<float> m_SendProgressEvent;
    Signal<> m_SendDoneEvent;
    bool m_Done = true;
    bool m_Arrived = false;
};

}  // namespace tamwick
