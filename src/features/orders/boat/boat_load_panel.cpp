/*
 * Fills and places the panel that opens beside a box, and takes the payment for loading it. Bind
 * finds the nodes once, and Open lays them out anew for each box. Payment has one or two steps:
 * TakeNeed takes a coupon or the goods, or else asks about the shortfall, and PayShortfall
 * finishes after a yes with the held goods that TakeNeed remembered. Neither step marks the box as
 * loaded; a true result tells the caller that the price was taken.
 */
#include "features/orders/boat/boat_load_panel.h"

#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Only the held number turns red: with 3 of 5 the 3 is red and the "/5" stays brown, with 5 of 5
// both are brown.
std::string HeldOfNeeded(uint32_t held, int need) {
    const bool isShort = held < static_cast<uint32_t>(need);
    return fmt::format("<color=#{}>{}</color><color=#7e6241>/{}</color>", isShort ? "ff0000" : "7e6241", held, need);
}

void SetHeight(const Ref<Node>& node, float height) {
    RectTransform& rect = node->Rect();
    rect.SetSizeDelta({rect.SizeDelta().x, height});
}

}  // namespace

// To be called once, before anything else, because it appends to m_Placed. The look may ask for at
// most three award slots, the size of the icon arrays. Without `hasAsk`, m_BtnAsk stays null.
void BoatLoadPanel::Bind(UIComponent& page, const LoadPanelLook& look) {
    m_Look = look;
    m_Panel = page.Child("LoadPanel");
    m_Bg = page.Child("LoadPanel/ImgLoad");
    m_Info = page.Child("LoadPanel/LoadInfo");
    m_InfoPosUp = page.Child("LoadPanel/LoadInfoPosUp");
    m_InfoPosDown = page.Child("LoadPanel/LoadInfoPosDown");
    // Each movable child has a sibling anchor named after it, such as BtnAskPos for BtnAsk. Open
    // places the child from that anchor.
    const auto placed = [&](std::string_view name) {
        const Ref<Node> node = page.Child(fmt::format("LoadPanel/LoadInfo/{}", name));
        m_Placed.emplace_back(node, page.Child(fmt::format("LoadPanel/LoadInfo/{}Pos", name)));
        return node;
    };
    m_ImgNeedItem = placed("ImgItem");
    m_TxtNeedAndHasNum = placed("TxtNum");
    m_BtnSupply = placed("BtnSupply");
    m_BtnCoupon = placed("BtnCoupon");
    if (look.hasAsk) m_BtnAsk = placed("BtnAsk");
    m_TxtCoupon = page.Child<Text>("LoadPanel/LoadInfo/BtnCoupon/Text");
    for (int n = 0; n < look.awardSlots; ++n) {
        m_AwardIcon[n] = placed(fmt::format("ImgItemAward{}", n + 1));
        m_AwardNum[n] = placed(fmt::format("ImgItemAwardNum{}", n + 1));
    }
}

void BoatLoadPanel::Open(Vec3 worldPos, float upOffset, LoadPanelDir dir, const BoatBoxNeedData& box, Vec2 briefOffset,
                         UIItemInfo::OnLongPress onLongPress) {
    m_Visible = true;
    m_Panel->SetActive(true);
    // The world position has to be set first, as the offset is added to the anchored position that
    // results from it.
    m_Panel->SetPosition(worldPos);
    RectTransform& panel = m_Panel->Rect();
    panel.SetAnchoredPosition(panel.AnchoredPosition() + Vec2(0, upOffset));

    const ItemIDAndNumUnit& need = box.m_Need;
    m_ImgNeedItem->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(need.m_ItemId));
    UIItemInfo::Init(m_ImgNeedItem, ItemConfigMgr::GetItemConfigUnit(need.m_ItemId), briefOffset.x, briefOffset.y,
                     std::move(onLongPress));
    m_TxtNeedAndHasNum->Get<Text>()->SetText(
        HeldOfNeeded(ItemMgr::instance().GetItemCnt(need.m_ItemId), need.m_ItemNum));

    const int coupons = static_cast<int>(ItemMgr::instance().GetItemCnt(ItemId::Coupon));
    const Vec2 shift = coupons <= 0              ? Vec2(0)
                       : dir == m_Look.turnedDir ? m_Look.shiftWithCouponTurned
                                                 : m_Look.shiftWithCoupon;
    const float height = coupons > 0 ? m_Look.heightWithCoupon : m_Look.height;
    SetHeight(m_Panel, height);
    SetHeight(m_Bg, height);
    // Counting from the anchor and not from the current position keeps the shift from adding up
    // over repeated openings.
    for (const auto& [node, anchor] : m_Placed) {
        node->Rect().SetAnchoredPosition(anchor->Rect().AnchoredPosition() + shift);
    }
    m_BtnCoupon->SetActive(coupons > 0);
    m_TxtCoupon->SetText(fmt::format("{}/1", coupons));

    int slot = 0;
    for (const ItemIDAndNumUnit& award : box.m_Award) {
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(award.m_ItemId);
        // `slot` moves on only for awards that are shown, so skipped ones leave no gap: if boat
        // points come first and are not shown, the second award takes slot 0. Awards beyond the
        // last slot are dropped.
        if (!item || (item->IsBoatPoint() && !m_Look.showsBoatPoints) || slot >= m_Look.awardSlots) continue;
        m_AwardIcon[slot]->SetActive(true);
        m_AwardIcon[slot]->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(award.m_ItemId));
        m_AwardNum[slot]->SetActive(true);
        m_AwardNum[slot]->Get<Text>()->SetText(std::to_string(award.m_ItemNum));
        ++slot;
    }
    // Slots filled for an earlier box would otherwise stay visible.
    for (; slot < m_Look.awardSlots; ++slot) {
        m_AwardIcon[slot]->SetActive(false);
        m_AwardNum[slot]->SetActive(false);
    }

    // Downwards, the pivot is the top edge and the panel hangs from its point. Upwards, it is the
    // bottom edge and the background is mirrored. The info is a sibling of the background, so its
    // text is not mirrored but moved to its own anchor.
    const bool down = dir == LoadPanelDir::DOWN;
    panel.SetPivot({0.5f, down ? 1.0f : 0.0f});
    m_Bg->SetLocalScale({1, down ? 1.0f : -1.0f, 1});
    m_Info->Rect().SetAnchoredPosition((down ? m_InfoPosDown : m_InfoPosUp)->Rect().AnchoredPosition());
    PlayTween::Play(m_Panel, "Show", true);
}

void BoatLoadPanel::Close() {
    // A second call does nothing. m_Visible begins as true, so the first call plays the closing
    // animation even if the panel was never opened.
    if (!std::exchange(m_Visible, false)) return;
    PlayTween::Play(m_Panel, "Show", false);
}

namespace {

bool Waits(const BoxUI* box) { return box && box->m_BoxUnit && !box->m_BoxUnit->m_IsLoaded; }

}  // namespace

bool BoatLoadPanel::TakeNeed(const BoxUI* box, bool useCoupon, const GrantOptions& couponEffect,
                             Callback<int> onLackOk) {
    if (!m_Visible || !Waits(box)) return false;
    ItemMgr& items = ItemMgr::instance();
    // One coupon stands for the whole need, whatever its size, so the goods are not looked at.
    if (useCoupon) {
        return items.GetItemCnt(ItemId::Coupon) > 0 && items.AddItemAndPlayUIEffect(ItemId::Coupon, -1, couponEffect);
    }
    ItemList lack, held;
    const std::array needs{box->m_NeedData.m_Need};
    const bool enough = items.CanConsume(needs, lack, held);
    // Kept for PayShortfall. With 3 held of 5 needed, those 3 are taken later and the diamonds
    // cover the other 2.
    m_OwnerItems = held;
    if (enough) {
        items.Consume(needs);
        return true;
    }
    BoatOrderMgr::instance().m_PageItemLack = UIPConfirmDialog::ShowWithItemLack(
        lack, {onLackOk.GetOwner(), [onLackOk](const ItemList&, int price) { onLackOk(price); }}, true);
    return false;
}

bool BoatLoadPanel::PayShortfall(const BoxUI* box, int diamondPrice, const std::function<bool()>& mayPay) {
    BoatOrderMgr::instance().m_PageItemLack = nullptr;
    // The question may have stood open for a while, so the box is checked again. Whether the panel
    // is still open does not matter.
    if (!Waits(box)) return false;
    PlayerMgr& player = PlayerMgr::instance();
    if (static_cast<int64_t>(player.pDiamond()) < diamondPrice) {
        UIPLackOfCurrency::ShowWithDiamond();
        return false;
    }
    // Asked last, when nothing has been spent yet. The goods go only after the diamonds have, so a
    // refused payment costs nothing.
    if (mayPay && !mayPay()) return false;
    if (!player.AddDiamond(-diamondPrice, true)) return false;
    ItemMgr::instance().Consume(m_OwnerItems);
    return true;
}

}  // namespace tamwick
