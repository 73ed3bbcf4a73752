/*
 * Runs the panel from which one train seat is loaded. Bind looks up the nodes once and has to come
 * first, since the other calls use them unchecked. Open then stores the train and seat and places
 * the panel, while PlaceControls, SetHeight and ShowNeed fill and arrange it. Close drops the
 * train and seat at once and lets the panel shrink away afterwards.
 */
#include "features/orders/train/train_load_panel.h"

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "features/orders/train/train_seat_cell.h"
#include "foundation/ids.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "ui/page/overlay.h"
#include "ui/page/ui_component.h"
#include "ui/tween/play_tween.h"

namespace tamwick {
namespace {

// Does nothing when either node is null. Pages without an Ask button or guide anchors rely on this
// to share PlaceControls.
void MoveTo(const Ref<Node>& node, const Ref<Node>& anchor, Vec2 offset = Vec2(0)) {
    if (node && anchor) node->Rect().SetAnchoredPosition(anchor->Rect().AnchoredPosition() + offset);
}

}  // namespace

void TrainLoadPanel::Bind(const UIComponent& page) {
    const auto info = [&page](std::string_view name) { return page.Child(fmt::format("LoadPanel/LoadInfo/{}", name)); };
    // Looks up controls that a page may lack; a missing one leaves its field null for MoveTo to
    // skip.
    const auto optional = [&page](std::string_view name) {
        return page.GetChildCtrl(fmt::format("LoadPanel/LoadInfo/{}", name));
    };
    m_Panel = page.Child("LoadPanel");
    // It is put away once it has shrunk.
    if (const auto show = PlayTween::GetPlayTween(m_Panel, "Show")) {
        show->pDisableWhenFinished = PlayTween::DisableCondition::DisableAfterReverse;
    }
    m_Info = page.Child("LoadPanel/LoadInfo");
    m_Bg = page.Child("LoadPanel/ImgLoad");
    m_InfoPosUp = page.Child("LoadPanel/LoadInfoPosUp");
    m_InfoPosDown = page.Child("LoadPanel/LoadInfoPosDown");
    m_ImgNeedItem = info("ImgItem");
    m_TxtNum = info("TxtNum");
    m_TxtNeedAndHasNum = m_TxtNum->Get<Text>();
    m_BtnSupply = info("BtnSupply");
    m_BtnCoupon = info("BtnCoupon");
    m_TxtCoupon = info("BtnCoupon/Text")->Get<Text>();
    m_BtnAsk = optional("BtnAsk");
    m_SupplyPos = info("BtnSupplyPos");
    m_ItemPos = info("ImgItemPos");
    m_NumPos = info("TxtNumPos");
    m_CouponPos = info("BtnCouponPos");
    m_AskPos = optional("BtnAskPos");
    m_SupplyPosGuide = optional("BtnSupplyPosGuide");
    m_ItemPosGuide = optional("ImgItemPosGuide");
    m_NumPosGuide = optional("TxtNumPosGuide");
}

int TrainLoadPanel::Open(TrainPtr train, Ref<UITrainSeatCell> cell, Vec3 worldPos, LoadPanelDir dir, float upOffset) {
    m_Train = std::move(train);
    m_Cell = std::move(cell);
    const int coupons = static_cast<int>(ItemMgr::instance().GetItemCnt(ItemId::Coupon));
    m_BtnCoupon->SetActive(coupons > 0);
    m_TxtCoupon->SetText(fmt::format("{}/1", coupons));

    m_Visible = true;
    m_Panel->SetActive(true);
    Overlay::About(m_Panel, m_Cell ? m_Cell->NodeRef() : nullptr);
    m_Panel->SetPosition(worldPos);
    RectTransform& panel = m_Panel->Rect();
    // upOffset is in the panel's own layout units, so it is added to the anchored position once
    // the world position is set.
    panel.SetAnchoredPosition(panel.AnchoredPosition() + Vec2(0, upOffset));
    const bool down = dir == LoadPanelDir::DOWN;
    // Pivot 1 puts the panel's top edge at the point, so it hangs below; pivot 0 stands it above,
    // with the background mirrored to match.
    panel.SetPivot({0.5f, down ? 1.0f : 0.0f});
    m_Bg->SetLocalScale({1, down ? 1.0f : -1.0f, 1});
    MoveTo(m_Info, down ? m_InfoPosDown : m_InfoPosUp);
    PlayTween::Play(m_Panel, "Show", true);
    return coupons;
}

void TrainLoadPanel::Close() {
    if (!m_Visible) return;
    m_Train = nullptr;
    m_Cell = {};
    m_Visible = false;
    // When the tween does not play, nothing would put the panel away at its end, so it is hidden
    // here.
    if (!PlayTween::Play(m_Panel, "Show", false)) m_Panel->SetActive(false);
}

// Positions are taken from the fixed anchors, so repeated calls do not add up their offsets. The
// guide's anchors ignore the offset, but Ask and the coupon take it in both layouts.
void TrainLoadPanel::PlaceControls(Vec2 offset, bool guide) {
    MoveTo(m_BtnSupply, guide ? m_SupplyPosGuide : m_SupplyPos, guide ? Vec2(0) : offset);
    MoveTo(m_ImgNeedItem, guide ? m_ItemPosGuide : m_ItemPos, guide ? Vec2(0) : offset);
    MoveTo(m_TxtNum, guide ? m_NumPosGuide : m_NumPos, guide ? Vec2(0) : offset);
    MoveTo(m_BtnAsk, m_AskPos, offset);
    MoveTo(m_BtnCoupon, m_CouponPos, offset);
}

void TrainLoadPanel::SetHeight(float height) {
    m_Panel->Rect().SetHeight(height);
    m_Bg->Rect().SetHeight(height);
}

// With 3 held of 5 needed the text reads 3/5 with a red 3; at 5 held both numbers share the brown.
void TrainLoadPanel::ShowNeed(int itemId, int needNum, int hasNum, UIItemInfo::OnLongPress longPress) {
    UIItemInfo::Init(m_ImgNeedItem, ItemConfigMgr::GetItemConfigUnit(itemId), 0, 50, std::move(longPress));
    if (const auto image = m_ImgNeedItem->Get<Image>()) image->SetSprite(ItemConfigMgr::GetIcon(itemId));
    // The held count is red while it falls short.
    m_TxtNeedAndHasNum->SetText(fmt::format("<color={}>{}</color><color=#7e6241>/{}</color>",
                                            hasNum < needNum ? "#ff0000" : "#7e6241", hasNum, needNum));
}

}  // namespace tamwick
