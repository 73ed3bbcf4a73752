/*
 * Declares the page that shows nine order boxes in three groups, with one load panel for whichever
 * box is being handled. CheckClickBox records the tapped box in the m_Select fields and opens the
 * panel; Supply and AskHelp then act on that selection. A completed supply goes through
 * OnSupplyComplete, which drops the selection and redraws the page.
 */
#pragma once

#include <array>

#include "features/orders/boat/boat_box_effect.h"
#include "features/orders/boat/boat_load_panel.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UIPConfirmDialog;

// A bonus tier's flag on the boat page, with its two prizes.
struct GroupAwardUI {
    Ref<Image> m_ImgAwardFlag;
    std::array<Ref<Image>, 2> m_ImgAwardIcon;
    std::array<Ref<Text>, 2> m_TxtAwardNum;
};

// The player's own cargo boat: three rows of boxes to load, the bonus flags, the countdown, and sending.
class UIPBoatOrderList final : public UIModalPage {
public:
    UIPBoatOrderList() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    Ref<Node> pTxtTime() const;
    Ref<Node> pBtnSend() const { return m_BtnSend; }
    Ref<Node> pBtnRefresh() const { return m_BtnRefresh; }
    bool pLoadPanelVisible() const { return m_LoadPanel.m_Visible; }
    const std::array<GroupAwardUI, 3>& pGroupAwardUIArr() const { return m_GroupAwardUIArr; }
    // group counts from 1, so 1 gives m_BoxUIArrs[0] and 3 gives m_BoxUIArrs[2]; any other number
    // indexes outside the array.
    const BoxUIArr& pBoxUIArr(int group) const { return *m_BoxUIArrs[group - 1]; }

    void OnCreateChild() override;
    void OnClickModalBackground() override;

    void InitWithData(bool fromOnShow, bool refreshByOtherHelp);
    void RefreshNumNeedUI(bool fromInit, bool refreshByOtherHelp);
    void HideLoadPanel();
    void PlayCanSendEffect();
    void StopCanSendEffect(bool hideSendBtn, bool showRefreshBtn);
    void FadeInAllBox();
    void FadeOutAllBox();
    void CheckAndTryThankHelp();
    void TryThankItemHelper(BoxUI& boxUI, int groupNum, int boxNum, bool fromStartOut);
    void AskHelp();
    static bool HasHelp(const BoxUIArr& boxUIArr);
    void CheckClickBox(const Ref<Node>& clicked);
    void ShowLoadPanel(Vec3 worldPos, BoxUI& boxUI, BoxUIArr& boxUIArr, LoadPanelDir dir, float upOffset,
                       bool itemBriefLeft);
    void Supply(bool useCoupon);
    void OnItemLackOk(int diamondPrice);
    void OnSupplyComplete();
    void Send();
    void Refresh();
    bool OnLongPressItemInfo(int itemId);

private:
    void OnShow() override;
    void OnHide() override;
    void OnBeginAnimationHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void OnPointerClick(const Ref<Node>& clicked);
    void SetAskItemHelpBtnGray();
    void SetAskItemHelpBtnNormal();
    void ShowTime(float seconds);
    void OnAwayTick(float left, int price);
    void OnSailed(bool closePage);
    void ShowSailShadow();
    void CheckGuide();
    Sequence CorPlayGroupFinishStarFly(Ref<Node> imgFrom, Ref<Node> imgTo, float delay);

    BoxUIArr m_BoxUIArr1, m_BoxUIArr2, m_BoxUIArr3;
    // Aims at this object's own three rows, so loops can go by index; a member-wise copy would
    // still point at the rows of the page it came from.
    std::array<BoxUIArr*, 3> m_BoxUIArrs{&m_BoxUIArr1, &m_BoxUIArr2, &m_BoxUIArr3};
    BoxAnchors m_BoxUIPosArr;
    std::array<GroupAwardUI, 3> m_GroupAwardUIArr;

    // Borrowed pointers into the rows above, set when a box that holds a unit is tapped and null
    // again once a supply completes. HideLoadPanel alone leaves them set, so a closed panel does
    // not mean a null selection.
    BoxUI* m_SelectBoxUI = nullptr;
    BoxUIArr* m_SelectBoxUIArr = nullptr;
    // Both count from 1 and 0 means none: the middle box of the last row is group 3, box 2.
    int m_SelectGroupIdx = 0, m_SelectBoxIdx = 0;
    BoatLoadPanel m_LoadPanel;
    Tween m_BoatSailTween;

    Ref<Node> m_ImgBg, m_ImgTileBg, m_ImgClose, m_ImgHelp, m_BtnRank, m_ImgBoatSailShadow, m_BtnSend, m_Light;
    Ref<Node> m_BtnRefresh, m_NextNeedRow;
    Ref<Text> m_TxtPoint, m_TxtRefreshDiamondNum, m_TxtTimeTile, m_TxtOrderTip, m_TxtTime;
    std::array<Ref<Image>, 3> m_ImgNextNeed;
    std::array<Ref<Text>, 3> m_TxtLoadedNum;
};

}  // namespace tamwick
