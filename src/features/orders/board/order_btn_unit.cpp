/*
 * Dresses one order's marker on the page and keeps its shadow in step with it. Bind places both,
 * sets the pictures and marks, and then picks one of three looks: waiting, ready to send and
 * therefore swinging, or short of goods. The shadow is a node handed in from outside, so each tilt
 * is applied to it as well and it is destroyed along with the marker.
 */
#include "features/orders/board/order_btn_unit.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/tween/tween.h"
#include "items/item_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Positions among the marker's children, so they depend on the order of the children in its
// layout.
enum ChildIndex { Highlight = 0, SpecialMark = 1, AdMark = 3 };

constexpr float kShadowTilt = -45;

// Each leg starts at the angle where the one before it ended; otherwise the marker would jump. One
// swing takes 0.33 seconds.
constexpr struct {
    float from, to, seconds;
} kSwing[] = {{0, -3.5f, 0.1f}, {-3.5f, 2, 0.15f}, {2, 0, 0.08f}};

void Place(const Ref<Node>& node, Vec2 position, Vec2 slideFrom, bool slides) {
    node->Rect().SetAnchoredPosition(slides ? position + slideFrom : position);
    if (slides) Tween::AnchoredMove(node, position, OrderBtnUnit::kSlideTime).SetEase(Ease::Linear);
}

}  // namespace

bool OrderBtnUnit::IsInStock(const ItemIDAndNumUnit& need) {
    // An invalid need counts as met, so unused slots do not hold an order back.
    return !need.IsValid() || std::cmp_greater_equal(ItemMgr::instance().GetItemCnt(need.m_ItemId), need.m_ItemNum);
}

void OrderBtnUnit::Bind(OrderPtr order, Ref<Node> shadow, Vec2 position) {
    m_OrderUnit = order;
    m_Shadow = shadow;
    // The mark is kept on the order, so it slides in once and stands in place when bound again.
    const bool isNew = !std::exchange(order->m_WasShowOnUIPage, true);
    Place(NodeRef(), position, {0, 150}, isNew);
    Place(shadow, position, {120, 100}, isNew);

    // Gives icons 4 to 19; destination 21, for example, shows 21 % 16 + 4 = 9.
    Child<Image>("ImgMask/ImgNpc")->SetSprite(GameConfig::GetPlayerHeadIconSprite(order->m_DstIdx % 16 + 4));
    Child("ImgVoucher")->SetActive(order->m_ActivityAwardItem.m_ItemId > 0);
    node().Child(SpecialMark)->SetActive(order->m_IsSpecialOrder);
    node().Child(AdMark)->SetActive(order->m_IsAdOrder);

    if (order->IsWaiting()) {
        ShowWaiting();
    } else if (std::ranges::all_of(order->m_NeedItem, IsInStock)) {
        Start(CorKeepSwinging());
    } else {
        Child<Image>("")->SetSprite(GameConfig::GetSprite("biaoshi02"));
        SetOrderOk(false);
    }
}

void OrderBtnUnit::ShowWaiting() {
    Child("ImgMask/ImgNpc")->SetActive(false);
    Child("ImgTime")->SetActive(true);
    Child<Image>("")->SetSprite(GameConfig::GetSprite("biaoshi02"));
    SetOrderOk(false);
}

void OrderBtnUnit::SetHighlight(bool on) { node().Child(Highlight)->SetActive(on); }

void OrderBtnUnit::SetOrderOk(bool ok) {
    m_IsOrderOk = ok;
    node().Child(Highlight)->Get<Image>()->SetSprite(GameConfig::GetSprite(ok ? "biaoshi-1" : "biaoshi02-1"));
}

void OrderBtnUnit::OnComponentDestroy() { DestroyAndForget(m_Shadow); }

Sequence OrderBtnUnit::CorSwing() {
    for (const auto& [from, to, seconds] : kSwing) {
        for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta()) {
            Tilt(std::lerp(from, to, elapsed / seconds));
            co_await NextFrame{};
        }
    }
    // The last step of a leg stops short of its end, so the marker is set upright here.
    Tilt(0);
}

Sequence OrderBtnUnit::CorKeepSwinging() {
    // Tested between swings only: an order that starts waiting in mid-swing still finishes that
    // swing.
    while (!m_OrderUnit->IsWaiting()) {
        co_await CorSwing();
        co_await Seconds{Random::Range(1.5f, 2.1f)};
    }
}

void OrderBtnUnit::Tilt(float degrees) {
    node().SetLocalEuler({0, 0, degrees});
    m_Shadow->SetLocalEuler({0, 0, degrees + kShadowTilt});
}

}  // namespace tamwick
