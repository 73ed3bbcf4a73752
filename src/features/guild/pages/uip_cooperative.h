#pragma once

#include <array>
#include <vector>

#include "engine/canvas/recycling_list.h"
#include "features/guild/cooperative_building.h"
#include "player/client_settings.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class InputField;
class Text;
class UICoopCtrlCell;

// What the main guild page shows.
enum class ECoopCtrlMode { None = 0, Create = 1, Edit = 2, InCoop = 3, Mail = 4, Search = 5, LookOther = 6 };

struct GuildBadgeChoice {
    int color = 0, symbol = 1, image = 1, frame = 1;
    bool drawn = false;
};

// The guild's main page: founding or editing a guild with its badge, the own guild and its members, the mail, and
// the search for other guilds with a look at one of them. Tabs: 1 found, 2 edit, 3 own guild, 4 mail, 5 search.
class UIPCooperative final : public UIModalPage {
public:
    // Shared by the page's openings and read by its cells.
    static inline ECoopCtrlMode m_CurCoopCtrlMode = ECoopCtrlMode::None;
    static inline int m_ShowingLabel = 0;
    static inline CooperativeRow m_CurOtherCoopUnit;
    static inline std::vector<CooperativeMember>* m_ShowingCoopMemberUnitList = nullptr;
    static inline std::vector<CooperativeMember>* m_ShowingOtherCoopMemberUnitList = nullptr;
    static inline std::vector<CooperativeRow> m_ShowingSearchCoopUnitList;
    // The member popup opened last while a main page stood.
    static inline Ref<UICoopCtrlCell> m_CurCoopCtrlCell;
    // The badge last chosen for founding, for the whole run; drawn at random the first time.
    static inline GuildBadgeChoice s_BadgeChoice;

    UIPCooperative() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    // Opens the page on the details of the guild looked up last.
    static void ShowOtherGuild();

    void ClickTab(int tab, bool other);
    void GotoInCooPanel();
    void RefreshUI_InCoop();
    void ShowMailTabRedPoint();
    void HideMailTabRedPoint();
    void OnYesQuitCooperative();
    void ShowCoopMemberList();
    void ShowOtherCoopMemberList(CooperativeUnit& guild);
    void ShowCoopMailList();
    void ShowSearchCoopList();
    void ShowOtherCoopInfo(const CooperativeRow& guild);
    void SetCreateBadgeUI(int color, int symbol, int image, int frame);
    // Hides the member popup, if one is open.
    static void HideCoopCtrlCell();

    ELangType pCurCoopLangue() const { return m_CurCoopLangue; }
    void pCurCoopLangue(ELangType language) { m_CurCoopLangue = language; }
    Ref<Text> pCurCooperativeLangue() const { return m_CurCooperativeLangue; }
    Ref<RecyclingList> pScrollMemberList() const { return m_ScrollMemberList; }
    Ref<RecyclingList> pScrollMailList() const { return m_ScrollMailList; }
    Ref<RecyclingList> pScrollCoopList() const { return m_ScrollCoopList; }
    Ref<RecyclingList> pScrollOtherCoopMemberList() const { return m_ScrollOtherCoopMemberList; }
    Ref<Node> pPanelInCoop() const { return m_PanelInCoop; }
    Ref<Node> pPanelCreate() const { return m_PanelCreate; }
    Ref<Node> pBtnCreateCoop() const { return m_BtnCreateCoop; }
    Ref<Node> pTabMail() const { return m_TabMail; }

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnTick(float deltaTime) override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void ShowPanels(std::initializer_list<Ref<Node>> shown);
    void DrawBadge(const std::string& path, int color, int symbol, int image, int frame) const;
    void CopyEditorPreviewToForm();
    void PrepareBadge();
    void OnNameChanged(const std::string& text);
    void ClickForm(const Ref<Node>& go);
    void AskToJoin();
    void ClickColour(const Ref<Node>& go);
    void Found();
    CooperativeUnit FormRecord() const;
    void StepLevel(bool up);
    void WriteGuildInfo(const std::string& panel, const CooperativeUnit& guild) const;

    // The tabs, in the order found, edit, own guild, mail, search.
    std::vector<Ref<Node>> m_AllAdroningBtnList;
    Ref<Node> m_TabCreate, m_TabEdit, m_TabSearch, m_TabInCoo, m_TabMail, m_BtnClose;
    Ref<Node> m_PanelCreate, m_PanelCreateBase, m_PanelCreateBadge, m_PanelInCoop, m_PanelMail, m_PanelSearch,
        m_PanelInCoop_Other;

    // The form.
    Ref<Text> m_TextEditCoopName, m_TextCreateCoopName, m_CurCooperativeLangue, m_TxtCreateNeedCoin;
    Ref<InputField> m_TextInputName, m_TextCreateInputExplain, m_SearchInput;
    Ref<Text> m_CreateBaseSelText_1, m_CreateBaseSelText_2, m_CreateBaseSelText_3;
    Ref<Node> m_SetBadge_Base, m_BtnSelectLangue, m_BtnCreateCoop, m_BtnSaveEditInfo;
    Ref<Node> m_BadgeSel_1_Pre_Base, m_BadgeSel_1_Next_Base, m_BadgeSel_2_Pre_Base, m_BadgeSel_2_Next_Base,
        m_BadgeSel_3_Pre_Base, m_BadgeSel_3_Next_Base;
    std::string m_AcceptedName;

    // The badge editor.
    Ref<Node> m_BadgeSel_1_Pre, m_BadgeSel_1_Next, m_BadgeSel_2_Pre, m_BadgeSel_2_Next, m_BadgeSel_3_Pre,
        m_BadgeSel_3_Next, m_BtnSaveBadge;
    std::array<Ref<Node>, 8> m_ColorLightBG{}, m_Color{};

    // The own guild and another.
    Ref<Node> m_BtnTrophy, m_BtnJoin, m_BtnGotoEdit, m_BtnLeaveCoop, m_BtnTrophy_Other, m_BtnJoin_Other, m_BtnSearch;
    Ref<RecyclingList> m_ScrollMemberList, m_ScrollMailList, m_ScrollCoopList, m_ScrollOtherCoopMemberList;

    ELangType m_CurCoopLangue = ELangType::ENG;
    int m_CooperativeTypy = 0;
    int m_NeedJoinLv = 18;
    bool m_IfShowScore = true;
    int m_CurColorIdx = 0;
    int m_CurBadgeIconId = 1;
    int m_CurBadgeIconBgId = 1;
    int m_CurBadgeKuangId = 1;

    // A level arrow held down repeats after half a second, every fourth frame.
    bool ifJoinLvPointDown = false;
    bool ifJoinLvJia = true;
    int joinLvDownTi = -1;
};

// One member of the own guild or of another one.
class UICoopMemberCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override;
    void InitUICoopCtrlCell();
    int pIdx() const { return m_Idx; }

private:
    void OnCreate() override;
    int m_Idx = 0;
};

// One guild mail, with its answers.
class UICoopMailCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override;
    int pIdx() const { return m_Idx; }

private:
    void OnCreate() override;
    void OnClickButton(const std::string& which);
    int m_Idx = 0;
};

// One guild found by a search.
class UICoopCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override;
    void RefreshCell();
    int pIdx() const { return m_Idx; }

private:
    void OnCreate() override;
    int m_Idx = 0;
};

}  // namespace tamwick
