#pragma once

#include <array>

#include "engine/core/callback.h"
#include "features/orders/boat/boat_box_effect.h"
#include "features/orders/load_panel_dir.h"
#include "items/item_info.h"
#include "items/item_mgr.h"

namespace tamwick {

class UIComponent;
class Text;

// How the owner's and the visitor's load panels differ.
struct LoadPanelLook {
    float heightWithCoupon = 0, height = 0;
    Vec2 shiftWithCoupon{0};
    // The shift with coupons when the panel opens the other way.
    Vec2 shiftWithCouponTurned{0};
    LoadPanelDir turnedDir = LoadPanelDir::DOWN;
    int awardSlots = 2;
    bool showsBoatPoints = false;
    bool hasAsk = true;
};

// The panel that opens beside a box: what it takes, what the player holds, what it pays, and the buttons to load it.
class BoatLoadPanel {
public:
    void Bind(UIComponent& page, const LoadPanelLook& look);
    void Open(Vec3 worldPos, float upOffset, LoadPanelDir dir, const BoatBoxNeedData& box, Vec2 briefOffset,
              UIItemInfo::OnLongPress onLongPress);
    // Only while open.
    void Close();

    // Takes what the box needs while the panel is open for it: a coupon, or the goods from the barn. True when taken;
    // with goods missing the shortfall question opens instead, and its yes comes to `onLackOk` with the price.
    bool TakeNeed(const BoxUI* box, bool useCoupon, const GrantOptions& couponEffect, Callback<int> onLackOk);
    // The question's yes: spends the diamonds and the goods held. Nothing is paid for a box that was loaded meanwhile,
    // when the diamonds fall short (the notice opens) or when `mayPay` says no.
    bool PayShortfall(const BoxUI* box, int diamondPrice, const std::function<bool()>& mayPay = {});

    bool m_Visible = true;
    Ref<Node> m_Panel, m_BtnAsk, m_BtnSupply, m_BtnCoupon;

private:
    LoadPanelLook m_Look;
    // The part of the need held at the last shortfall question.
    std::vector<ItemIDAndNumUnit> m_OwnerItems;
    Ref<Node> m_Bg, m_Info, m_InfoPosUp, m_InfoPosDown, m_ImgNeedItem, m_TxtNeedAndHasNum;
    Ref<Text> m_TxtCoupon;
    std::array<Ref<Node>, 3> m_AwardIcon, m_AwardNum;
    // Each movable child with its anchor.
    std::vector<std::pair<Ref<Node>, Ref<Node>>> m_Placed;
};

}  // namespace tamwick
