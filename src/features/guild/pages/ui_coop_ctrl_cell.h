#pragma once

#include "engine/canvas/pointer_event.h"
#include "features/guild/cooperative_building.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// The small panel of actions on a member that opens when the member's row or chat line is tapped: one's own profile,
// a visit, and for those who run the guild a new rank, a bar from the match and a kick. The guild hall checks each
// action again, so the panel offers and never decides.
class UICoopCtrlCell final : public Component, public PointerClickHandler {
public:
    enum ShowType : int { Mine = 1, Managed = 2, Other = 3 };

    static constexpr std::string_view CELL_TEMPLATE = "UIRes/UICell/UICoopCtrlCell";

    // The buttons of the panel opened last.
    static inline Ref<Node> m_BtnMyHead, m_BtnVisitHome, m_BtnChangeJob, m_BtnForbitJoin, m_BtnKickOut;

    // The popup of `go`, added when it has none.
    static Ref<UICoopCtrlCell> Init(int showType, const Ref<Node>& go, uint32_t memberId, float offsetX, float offsetY);
    static Ref<UICoopCtrlCell> Get(const Ref<Node>& go);
    static void Clear(const Ref<Node>& go);
    void DoInit(int showType, const Ref<Node>& rect, uint32_t memberId, float offsetX, float offsetY);

    void Hide();
    int pShowType() const { return m_ShowType; }
    uint32_t pCurMemberId() const { return m_CurMemberId; }
    bool pIsOpen() const { return static_cast<bool>(m_GoUICell); }

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnDisable() override { Hide(); }
    void OnDestroy() override { Hide(); }

private:
    void OnClick(const Ref<Node>& go);

    Ref<Node> m_RootRectTransform;
    Ref<Node> m_GoUICell;
    Vec2 m_OffSet{0};
    int m_ShowType = 0;
    uint32_t m_CurMemberId = 0;
};

// The page on which a president or vice president gives a member another rank, or sends the member away.
class UIPCoopMemberCtrl final : public UIModalPage {
public:
    UIPCoopMemberCtrl() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void SetUI(uint32_t memberId);
    int pCurSelectRight() const { return m_CurSelectRight; }

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void Tick(int right);

    CooperativeMember m_Member;
    int m_CurSelectRight = COOPERATIVE_MEMBER_RIGHT::NORMAL;
    Ref<Node> m_BtnClose, m_BtnKick, m_BtnSaveRight;
    Ref<Text> m_Name, m_PlayerLv, m_Right;
    Ref<Image> m_HeadIcon;
    Ref<Node> m_Kuang[3], m_ImgSelect[3];
};

}  // namespace tamwick
