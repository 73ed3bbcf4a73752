#pragma once

#include <memory>

#include "engine/base/math.h"
#include "features/orders/load_panel_dir.h"
#include "items/item_info.h"
#include "save/trade_records.h"

namespace tamwick {

class Text;
class UIComponent;
class UITrainSeatCell;
using TrainPtr = std::shared_ptr<TrainUnit>;

// The panel from which one seat is loaded, the same on the owner's page and on a visitor's: the needed item with the
// counts, Load, and a coupon while the player has one. The owner's has Ask for help and a narrower layout for the
// guide.
class TrainLoadPanel {
public:
    // Binds "LoadPanel" below the page, with the controls that the page has.
    void Bind(const UIComponent& page);

    // Remembers the seat, shows the coupon button while there are coupons, and opens at the seat. Gives the coupons.
    int Open(TrainPtr train, Ref<UITrainSeatCell> cell, Vec3 worldPos, LoadPanelDir dir, float upOffset);
    // Only when open.
    void Close();
    bool pVisible() const { return m_Visible; }
    // Open for a seat.
    bool IsReady() const { return m_Visible && m_Train && m_Cell; }
    const TrainPtr& pTrain() const { return m_Train; }
    const Ref<UITrainSeatCell>& pCell() const { return m_Cell; }

    // Each control at its base place, moved by `offset`; with `guide`, Load, the icon and the count at the guide's.
    void PlaceControls(Vec2 offset, bool guide = false);
    void SetHeight(float height);
    void ShowNeed(int itemId, int needNum, int hasNum, UIItemInfo::OnLongPress longPress = {});

    Ref<Node> m_Panel, m_Info, m_Bg, m_ImgNeedItem, m_TxtNum, m_BtnSupply, m_BtnCoupon, m_BtnAsk;
    Ref<Text> m_TxtNeedAndHasNum, m_TxtCoupon;
    Ref<Node> m_InfoPosUp, m_InfoPosDown, m_SupplyPos, m_SupplyPosGuide, m_ItemPos, m_ItemPosGuide, m_NumPos,
        m_NumPosGuide, m_AskPos, m_CouponPos;

private:
    bool m_Visible = false;
    TrainPtr m_Train;
    Ref<UITrainSeatCell> m_Cell;
};

}  // namespace tamwick
