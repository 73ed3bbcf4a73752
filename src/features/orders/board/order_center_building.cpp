/*
 * Runs the order kiosk and the trip of its boat. Send drops the goods on board one after another
 * while CorSail waits for the last of them; SailOut and SailHome then follow the two paths, each
 * started by the callback of the step before, until m_Arrived ends the wait. CorSail meanwhile
 * reports progress by real time, announces the end and moors the boat again. A trip has the boat,
 * m_Arrived and both signals to itself, so the next Send has to wait until pDone() is true.
 */
#include "features/orders/board/order_center_building.h"

#include "engine/base/time.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/world/sprite_renderer.h"
#include "features/hud/tips/world_tips.h"
#include "features/orders/board/order_list_page.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "fx/audio/game_sounds.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "town/building/place_on_model.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr Vec3 kOrderTipOffset{0, 4, 0};

// Seconds that one item takes to fall, and the gap between the starts of two items.
constexpr float LOADING_ONE_TIME = 1.2f;
constexpr float kLoadingGap = 0.3f;
constexpr Vec3 kDropFrom{-0.3f, 3.5f, -0.3f};
constexpr Vec3 kDropWay{0, -2.3f, 0};
constexpr int kDropSortingOrder = 30000;

constexpr float kTurnTime = 0.2f;
constexpr float kMaxSpeed = 20;
// At this key frame of the outward path the boat fades, to reappear on its way home.
constexpr int kBlinkKeyFrame = 4;
// How long past its schedule a trip waits for the boat.
constexpr float kGraceTime = 0.5f;

}  // namespace

void OrderCenterBuilding::Create() {
    instance = CreatePlaceOnModel<OrderCenterBuilding>("OrderCenter", "OrderCenterBuilding", ORDER_CENTER);
    instance->CreateBoat();
}

void OrderCenterBuilding::CreateBoat() {
    m_BoatNPC = NPCUnit::Create();
    m_BoatNPC->CreateOrderBoatNPCGameObject();
    m_BoatInPath = NPCPathAsset::Load("NPCPath/order_boat_in");
    m_BoatOutPath = NPCPathAsset::Load("NPCPath/order_boat_out");
    m_BoxTransform = m_BoatNPC->m_NPC->Child("dingdan_boat-2");
    Moor(0.3f);
}

void OrderCenterBuilding::Moor(float fadeInTime) {
    // The boat lies at the start of the outward path, facing its second point, so that path needs
    // at least two points.
    m_BoatNPC->Show(m_BoatOutPath.points.at(0).pos, fadeInTime).LookAt(m_BoatOutPath.points.at(1).pos);
    m_BoxTransform->SetActive(false);
}

void OrderCenterBuilding::OnSelect() {
    if (GameConfig::m_IsVisitingOther || GuideMgr::pWasBeginGuide) return;
    CantMoveBuilding::OnSelect();
    UIPOrderList::Open();
}

void OrderCenterBuilding::OnEnterVisitOther() {
    // The tip is only hidden, so that it can come back after the visit; HideOrderTip removes it
    // for good.
    if (m_OrderTip) m_OrderTip->SetActive(false);
}

void OrderCenterBuilding::OnExitVisitOther() {
    if (m_OrderTip) m_OrderTip->SetActive(true);
}

void OrderCenterBuilding::ShowOrderTip() {
    if (m_OrderTip) return;
    m_OrderTip =
        GameConfig::CreateCommonTip(NodeRef(), "tip3", kOrderTipOffset, {this, &OrderCenterBuilding::OnSelect});
}

void OrderCenterBuilding::HideOrderTip() { DestroyAndForget(m_OrderTip); }

void OrderCenterBuilding::AddBoatListerer(OnSendProgressDelegate onProgress, OnSendDoneDelegate onDone) {
    m_SendProgressEvent.Connect(std::move(onProgress));
    m_SendDoneEvent.Connect(std::move(onDone));
}

void OrderCenterBuilding::RemoveBoatListener(const Object* owner) {
    m_SendProgressEvent.Disconnect(owner);
    m_SendDoneEvent.Disconnect(owner);
}

void OrderCenterBuilding::Send(OnSendProgressDelegate onProgress, OnSendDoneDelegate onDone,
                               const OrderUnit& orderUnit) {
    // With no needs nothing starts, and the callbacks are neither connected nor called.
    if (orderUnit.m_NeedItem.empty()) return;
    AddBoatListerer(std::move(onProgress), std::move(onDone));
    m_Done = false;

    std::vector<int> loaded;
    for (const ItemIDAndNumUnit& need : orderUnit.m_NeedItem) {
        // An item that is needed twice falls only once.
        if (!need.IsValid() || std::ranges::count(loaded, need.m_ItemId) > 0) continue;
        loaded.push_back(need.m_ItemId);
        Start(CorLoad(need.m_ItemId, kLoadingGap * loaded.size()));
    }
    // The delays count from one gap, as the item is already in the list. Three items start at 0.3,
    // 0.6 and 0.9 seconds, and the boat leaves at 2.1, when the last has landed.
    Start(CorSail(LOADING_ONE_TIME + kLoadingGap * loaded.size()));
    CameraResolutionCtrl::pDontCutRenderFrame(true);
}

Sequence OrderCenterBuilding::CorLoad(int itemId, float delay) {
    co_await RealSeconds{delay};
    GameConfig::PlayGameSound(GameConfig::GetFallItemSound());

    const Ref<Node> goods = Node::Create("seed");
    const Ref<SpriteRenderer> sprite = goods->Add<SpriteRenderer>();
    sprite->SetSprite(ItemConfigMgr::GetIcon(itemId));
    sprite->SetSortingOrder(kDropSortingOrder);
    goods->SetEuler({GameConfig::SPRITE_X_ANGLE, GameConfig::SPRITE_Y_ANGLE, 0});
    goods->SetPosition(pBoatSpriteTransform()->Position() + kDropFrom);

    // The fade fills the second half of the fall and ends together with it, after which the node
    // destroys itself.
    constexpr float fadeTime = LOADING_ONE_TIME / 2;
    Tween::Move(goods, goods->Position() + kDropWay, LOADING_ONE_TIME).SetEase(Ease::InSine).SetUnscaled();
    Tween::Value(goods, 1.0f, 0, fadeTime, [sprite](float alpha) { sprite->SetFade(alpha); })
        .SetDelay(LOADING_ONE_TIME - fadeTime)
        .SetUnscaled()
        .OnComplete({goods, [goods] { goods->Destroy(); }});
}

Sequence OrderCenterBuilding::CorSail(float delay) {
    m_SendProgressEvent.Raise(0);
    // The planned moment is fixed before the wait, so that the wait's overrun can be measured
    // against it.
    const float departure = Time::SinceStartup() + delay;
    co_await RealSeconds{delay};

    // A boat that leaves late, as after a pause, sails faster to keep its schedule.
    const float lateness = std::max(0.0f, Time::SinceStartup() - departure);
    const float duration = m_BoatOutPath.duration + m_BoatInPath.duration;
    // Has to be cleared before the boat starts, or the arrival of the last trip would end this one
    // at once.
    m_Arrived = false;
    // If both paths take 40 seconds and the boat is 10 late, it sails at 40 / 30, about 1.33 times
    // the speed. Lateness of the whole duration or more would make the divisor zero or negative,
    // so it gets the top speed directly.
    SailOut(lateness >= duration ? kMaxSpeed : std::min(kMaxSpeed, duration / (duration - lateness)));

    while (!m_Arrived) {
        const float elapsed = Time::SinceStartup() - departure;
        m_SendProgressEvent.Raise(elapsed / duration);
        // The trip ends even if the arrival is never reported, so the listeners still hear that it
        // is done.
        if (elapsed > duration + kGraceTime) break;
        co_await NextFrame{};
    }
    m_SendDoneEvent.Raise();
    // Listeners serve one trip. Those for the end go right after their call, those for progress
    // once the boat is moored.
    m_SendDoneEvent.Clear();
    m_BoatNPC->StopMove(true);
    m_BoatNPC->StopBoatFoams();

    co_await NextFrame{};
    Moor(0);
    m_SendProgressEvent.Clear();
    m_Done = true;
    CameraResolutionCtrl::pDontCutRenderFrame(false);
}

void OrderCenterBuilding::SailOut(float speed) {
    const auto onKeyFrame = [this](int keyFrame) {
        if (keyFrame != kBlinkKeyFrame) return;
        // The foam stops while the boat is out of sight; SailHome starts it again.
        m_BoatNPC->StopBoatFoams();
        m_BoatNPC->HideYoyo(2, 0.8f, 0.3f);
    };
    m_BoatNPC->PlayBoatFoams();
    m_BoatNPC->MovePath(m_BoatOutPath, kTurnTime, {this, [this, speed] { SailHome(speed); }}, {this, onKeyFrame},
                        speed);
    m_BoxTransform->SetActive(true);
}

void OrderCenterBuilding::SailHome(float speed) {
    // The box travels on the way out only.
    m_BoxTransform->SetActive(false);
    m_BoatNPC->PlayBoatFoams();
    m_BoatNPC->MovePath(m_BoatInPath, kTurnTime, {this, [this] { m_Arrived = true; }}, {}, speed);
}

}  // namespace tamwick
