#pragma once

#include <vector>

#include "engine/canvas/recycling_list.h"
#include "features/guild/cooperative_building.h"
#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class InputField;
class Text;
class UICoopCtrlCell;

// The guild's chat: talk lines, item requests one can give to, help calls one can answer by a visit, and the notes
// of members coming and going. It shows a copy of the guild's list and leaves every change to the guild hall.
class UIPCoopMessageBar final : public UIModalPage {
public:
    // The copy shown, newest first, and the cell last bound to each of its entries.
    static inline std::vector<CooperativeMessage> m_ShowingChatUnitList;
    static inline std::vector<Ref<Node>> m_ShowingCellList;
    // The member popup opened last while the bar stood.
    static inline Ref<UICoopCtrlCell> m_CurCoopCtrlCell;

    UIPCoopMessageBar() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    // Shows the bar, making it when it is not there.
    static void Open();

    void ShowList(bool fromOnShow);
    void RefreshMessageCell(int msgId);
    void ShowNewMailTip();
    void HideNewMailTip();
    void BeginUpdateItemRequestCD();
    void SetItemRequestCDFinish();
    void SetCoopIcon();
    void ShowTopRequestTip();
    void HideTopRequestTip();
    void ShowBottomRequestTip();
    void HideBottomRequestTip();
    // Hides the member popup, if one is open.
    static void HideCoopCtrlCell();

    int pTopRequestTipIdx() const { return m_TopRequestTipIdx; }
    int pBottomRequestTipIdx() const { return m_BottomRequestTipIdx; }

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void OnValueChanged();
    void OnTalkChanged(const std::string& text);
    void SendTalk();
    Sequence CorItemRequestUpdate();
    bool ItemRequestReady() const;

    Ref<Node> m_RectHaveCoop, m_RectNoCoop, m_ImgBadgeClick, m_SearchCoop, m_BtnRequestItem, m_BtnSentMessage,
        m_BtnClose, m_ImgNewMailTip, m_ImgTopRequestTip, m_ImgBottomRequestTip;
    Ref<Text> m_TextCoopName, m_TxtItemRequest, m_TxtItemRequestCD;
    Ref<Node> m_ImgItemRequestCD;
    Ref<InputField> m_SendText;
    Ref<RecyclingList> m_ScrollRect;
    Ref<Node> m_RequestItemCDTip;
    std::string m_AcceptedTalk;
    bool m_TopTipVisible = true, m_BottomTipVisible = true;
    int m_TopRequestTipIdx = -1, m_BottomRequestTipIdx = -1;
};

// One line of the chat.
class UICoopMsgCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override;
    void RefreshCell();
    void InitUICoopCtrlCell();
    const CooperativeMessage& pCooMessage() const { return m_CooMessage; }
    int pIdx() const { return m_Idx; }

    // Pays for what a giver lacked with diamonds and sends the gift; owned by the guild hall, so that it holds
    // whether or not the line is still shown when the player agrees.
    static void OnSupplyComplete(const CooperativeMessage& request, const std::vector<ItemIDAndNumUnit>& held,
                                 int diamondPrice, Vec3 from);

private:
    void OnCreate() override;
    void GiveNeedItem();

    int m_Idx = -1;
    CooperativeMessage m_CooMessage;
    std::vector<ItemIDAndNumUnit> m_OwnerItems;
};

}  // namespace tamwick
