#pragma once

#include "features/orders/board/order_btn_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class UIPConfirmDialog;
struct RenderTextureUnit;

// The order board: a sea map with a marker for each order, and beside it the one that is selected.
// What its buttons do is in order_list_actions.cpp.
class UIPOrderList final : public UIModalPage {
public:
    // Selected when the page next opens.
    static inline OrderPtr m_LastSelectOrder;
    // The next opening forgets that selection.
    static inline bool SET_LAST_SELECT_RODER_NULL = false;
    static inline bool m_WasShow = false;
    // The slot whose completion is reported when the page closes, or 0.
    static inline int pToSendOrderIdxWhenClosePage = 0;

    UIPOrderList() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}
    static Ref<UIPOrderList> Open();
    void OnCreateChild() override;

    // What the board tells the page, open or not.
    static void OnRefreshOrderList(OrderPtr removed, OrderPtr added);
    static void OnAdOrderFollowed(OrderPtr next);

    void OnClickOrderBtn(Ref<OrderBtnUnit> button, bool clickAfterDelete = false);
    void SendOrder();

    Ref<Node> pBtnSend() const { return m_BtnSend; }
    Ref<OrderBtnUnit> pSelectOrderBtn() const { return m_SelectOrderBtn; }
    // The oldest marker of a normal order, or none.
    Ref<OrderBtnUnit> pFirstOderBtn() const;

private:
    void OnShow() override;
    void OnEndAnimstionShow() override;
    void OnHide() override;
    void ShowSea();

    Ref<OrderBtnUnit> NewOrderBtn(const OrderPtr& order);
    void RemoveOrderBtn(const OrderPtr& order);
    OrderPtr Selected() const { return m_SelectOrderBtn ? m_SelectOrderBtn->m_OrderUnit : nullptr; }
    void ClearDetails();
    void DismissCustomer();
    void ShowWait();
    void ShowOrder(const OrderUnit& order);
    void ShowCustomer(const OrderUnit& order);
    void ShowNeeds(const OrderUnit& order);
    void ShowRewards(const OrderUnit& order);
    Sequence CorCountDown(OrderPtr order);

    void RefreshSendButton(bool boatIsHome);
    void SetCanSendEffect(bool on);
    void OnSendProgress(float progress);
    void OnSendDone();

    void DeleteOrder();
    void AskRefreshNow();
    void RefreshNow(const OrderUnit& order, int price, int seconds);
    void CloseRefreshQuestion();
    void WatchAdvert(const OrderPtr& order);
    void SendGoods(const OrderPtr& order);
    void SayBoatIsBusy();
    void CompleteOrder(const OrderPtr& order, bool useDiamond);
    void RemoveAdOrderBtn(const OrderPtr& order);

    Ref<Node> m_BtnSend, m_BtnDelete, m_BtnRefreshNow, m_ProgressMask;
    Ref<Node> m_ImgNPC, m_TalkBg, m_Hint, m_WaitPanel, m_ImgAd, m_Rewards;
    std::vector<Vec2> m_Positions;
    float m_FullProgressWidth = 0;

    std::shared_ptr<RenderTextureUnit> m_SeaView;
    Ref<Node> m_Sea;
    std::vector<Ref<OrderBtnUnit>> m_OrderBtns;
    Ref<OrderBtnUnit> m_SelectOrderBtn;
    SequenceHandle m_CountDown;
    Ref<UIPConfirmDialog> m_RefreshQuestion;
    bool m_IsShowingBusyTip = false;
    bool m_IsUseDiamond = false;
};

}  // namespace tamwick
