/*
 * Runs the guild window: founding or editing one's guild, its members, its mail, the guild search
 * and a look at another guild, in one page whose tabs swap panels. Clicks arrive at OnClick, may
 * pass on to ClickForm and ClickColour, and end in a request to the hall, a change to the form or
 * a call to ClickTab, which sets the mode, shows the panels and fills the lists. The hall's
 * signals, connected in OnCreateChild, come back through ClickTab too. Member and search cells
 * keep an index and read their rows from static members of the page, so those must be set before a
 * list is refilled.
 */
#include "features/guild/pages/uip_cooperative.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/canvas/input_field.h"
#include "engine/scene/settings.h"
#include "features/guild/pages/guild_badge.h"
#include "features/guild/pages/ui_coop_ctrl_cell.h"
#include "features/guild/pages/uip_coop_state.h"
#include "features/hud/dialogs/briefs.h"
#include "features/hud/dialogs/little_dialog.h"
#include "features/hud/settings/language_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/time_helper.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/tab_motion.h"

namespace tamwick {
namespace {

constexpr Color kTabGrey{0.75f, 0.75f, 0.75f, 1};
constexpr size_t kNameBytes = 21;
// Both ends can be chosen: StepLevel goes from 99 up to 18 and from 18 down to 99.
constexpr int kLowestLevel = 18, kHighestLevel = 99;

// Dereferences the instance unchecked, so a caller that may run without a hall has to test
// CooperativeBuilding::instance first, as OnHide does.
CooperativeBuilding& Hall() { return *CooperativeBuilding::instance; }

void Tip(std::string_view key) { Hud().CreateTipsTextUI(GameConfig::GetString(key)); }

std::string LanguageName(int language) { return CooperativeBuilding::GetCoopLanguageString(language); }

// Made for steps of one: a value past either end lands on the opposite end, with no remainder
// carried over. With 1 to 9, 10 gives 1 and 0 gives 9; a value already inside the range comes back
// unchanged.
int Wrap(int value, int low, int high) { return value < low ? high : value > high ? low : value; }

// A missing node or a node without an Image is passed over in silence, so a wrong path shows up
// only as a picture that never changes. Without a tint the image keeps the colour it has.
void SetImage(const Ref<Node>& root, std::string_view path, const std::string& sprite, std::optional<Color> tint = {}) {
    const Ref<Node> node = root->Find(path);
    if (!node) return;
    const Ref<Image> image = node->Get<Image>();
    if (!image) return;
    image->SetSprite(GameConfig::GetSprite(sprite));
    if (tint) image->SetColor(*tint);
}

// Names, descriptions and letters are players' own words: shown as typed, never as markup.
void SetLabel(const Ref<Node>& root, std::string_view path, const std::string& text) {
    const Ref<Node> node = root->Find(path);
    if (!node) return;
    // Markup is switched off before any text is written, whichever of the two ways below writes
    // it.
    if (const Ref<Text> label = node->Get<Text>()) label->SetRichText(false);
    // A name that would run past its box is cut with "...".
    if (const Ref<TextWithEllipsis> cut = node->Get<TextWithEllipsis>()) {
        cut->SetTxtWithEllipsis(text);
    } else if (const Ref<Text> label = node->Get<Text>()) {
        label->SetText(text);
    }
}

}  // namespace

TAMWICK_COMPONENT(UIPCooperative);
TAMWICK_COMPONENT(UICoopMemberCell);
TAMWICK_COMPONENT(UICoopMailCell);
TAMWICK_COMPONENT(UICoopCell);

// Shows the guild that the hall holds as looked up, reusing the page if it is already visible.
// Without such a guild nothing opens.
void UIPCooperative::ShowOtherGuild() {
    const CooperativeRow& guild = Hall().pGetCooperativeUnit();
    if (!guild) return;
    Ref<UIPCooperative> page = UISystem::GetVisibleUIPage<UIPCooperative>();
    if (!page) {
        page = UISystem::CreateAndGetUIPage<UIPCooperative>();
        page->AnimationShow();
    }
    // The order matters. OnShow picks tab 1 or 3 by itself, so the page is shown before tab 5 is
    // chosen; and ClickTab sets the LookOther mode, without which the member cells filled by
    // ShowOtherCoopInfo would not read the other guild's list.
    page->ClickTab(5, true);
    page->ShowOtherCoopInfo(guild);
}

// Works on static state, so a member cell can call it without having the page at hand.
void UIPCooperative::HideCoopCtrlCell() {
    if (m_CurCoopCtrlCell) m_CurCoopCtrlCell->Hide();
}

void UIPCooperative::OnCreateChild() {
    // A press anywhere on the page puts an open member popup away.
    EventPointerDownListener::Get(NodeRef())->onPointerDown = {this,
                                                               [](PointerEvent&, Ref<Node>) { HideCoopCtrlCell(); }};
    // Finds a child by its path and makes it clickable; the nodes gathered this way are what
    // OnClick and ClickForm compare against.
    const auto click = [this](std::string_view path) { return Clickable(path); };
    m_TabCreate = click("ImgRoot/TagBtns/BtnCreate");
    m_TabEdit = click("ImgRoot/TagBtns/BtnEdit");
    m_TabInCoo = click("ImgRoot/TagBtns/BtnInCoop");
    m_TabMail = click("ImgRoot/TagBtns/BtnMail");
    m_TabSearch = click("ImgRoot/TagBtns/BtnSearch");
    // The order is the tab numbering: ClickTab lights the button at index i for tab i + 1, so
    // index 0 is tab 1 (create) and index 4 is tab 5 (search). Moving an entry would light the
    // wrong button.
    m_AllAdroningBtnList = {m_TabCreate, m_TabEdit, m_TabInCoo, m_TabMail, m_TabSearch};
    m_BtnClose = click("BtnClose");

    const std::string form = "ImgRoot/PanelCreate/CreateBase/";
    m_PanelCreate = Child("ImgRoot/PanelCreate");
    m_PanelCreateBase = Child("ImgRoot/PanelCreate/CreateBase");
    m_TextEditCoopName = Child<Text>(form + "CooName");
    m_TextInputName = Child<InputField>(form + "InputName");
    m_TextCreateCoopName = Child<Text>(form + "InputName/TextName");
    // Checks the length at each change, so an overlong name is undone while it is being typed and
    // Found need not test for it.
    m_TextInputName->onValueChanged.Connect(this, [this](const std::string& text) { OnNameChanged(text); });
    m_TextCreateInputExplain = Child<InputField>(form + "InputExplain");
    m_SetBadge_Base = click(form + "PreviewIconBG/BtnGotoBadge");
    m_BtnSelectLangue = click(form + "BtnSelectLan");
    m_CurCooperativeLangue = Child<Text>(form + "BtnSelectLan/Text");
    m_CreateBaseSelText_1 = Child<Text>(form + "SelectArr/Arr1/SelText");
    m_CreateBaseSelText_2 = Child<Text>(form + "SelectArr/Arr2/SelText");
    m_CreateBaseSelText_3 = Child<Text>(form + "SelectArr/Arr3/SelText");
    m_BadgeSel_1_Pre_Base = click(form + "SelectArr/Arr1/L_Btn");
    m_BadgeSel_1_Next_Base = click(form + "SelectArr/Arr1/R_Btn");
    m_BadgeSel_2_Pre_Base = click(form + "SelectArr/Arr2/L_Btn");
    m_BadgeSel_2_Next_Base = click(form + "SelectArr/Arr2/R_Btn");
    m_BadgeSel_3_Pre_Base = click(form + "SelectArr/Arr3/L_Btn");
    m_BadgeSel_3_Next_Base = click(form + "SelectArr/Arr3/R_Btn");
    // The level arrows repeat while held. A press sets joinLvDownTi to -1, which OnTick ignores;
    // half a second later it becomes 0 and OnTick starts to count. Letting go or sliding off the
    // arrow clears ifJoinLvPointDown, which stops the repeat. A press shorter than the wait
    // changes the level only through ClickForm.
    for (const Ref<Node>& arrow : {m_BadgeSel_2_Pre_Base, m_BadgeSel_2_Next_Base}) {
        const bool up = arrow == m_BadgeSel_2_Next_Base;
        EventPointerDownListener::Get(arrow)->onPointerDown = {this, [this, up](PointerEvent&, Ref<Node>) {
                                                                   HideCoopCtrlCell();
                                                                   ifJoinLvJia = up;
                                                                   ifJoinLvPointDown = true;
                                                                   joinLvDownTi = -1;
                                                                   // Each press starts its own wait, as a
                                                                   // quick second press may ride the first's.
                                                                   GameConfig::DelayDo(
                                                                       0.5f, {this, [this] { joinLvDownTi = 0; }});
                                                               }};
        const auto release = [this](PointerEvent&, Ref<Node>) { ifJoinLvPointDown = false; };
        EventPointerUpListener::Get(arrow)->onPointerUp = {this, release};
        EventPointerExitListener::Get(arrow)->onPointerExit = {this, release};
    }
    m_BtnCreateCoop = click(form + "BtnCreate");
    m_TxtCreateNeedCoin = Child<Text>(form + "BtnCreate/Price");
    m_BtnSaveEditInfo = click(form + "BtnSaveEditInfo");

    const std::string badge = "ImgRoot/PanelCreate/CreateBadge/";
    m_PanelCreateBadge = Child("ImgRoot/PanelCreate/CreateBadge");
    m_BadgeSel_1_Pre = click(badge + "SelectArr/Arr1/L_Btn");
    m_BadgeSel_1_Next = click(badge + "SelectArr/Arr1/R_Btn");
    m_BadgeSel_2_Pre = click(badge + "SelectArr/Arr2/L_Btn");
    m_BadgeSel_2_Next = click(badge + "SelectArr/Arr2/R_Btn");
    m_BadgeSel_3_Pre = click(badge + "SelectArr/Arr3/L_Btn");
    m_BadgeSel_3_Next = click(badge + "SelectArr/Arr3/R_Btn");
    // The nodes are numbered 1 to 8 but the arrays and the badge colours 0 to 7, hence n - 1: the
    // swatch under Arr1 is colour 0. The swatches are painted once here, since their colours do
    // not depend on the guild.
    for (int n = 1; n <= 8; ++n) {
        m_ColorLightBG[n - 1] = Child(fmt::format("{}ColorArr/Arr{}/LightBG", badge, n));
        m_Color[n - 1] = click(fmt::format("{}ColorArr/Arr{}/Color", badge, n));
        if (const Ref<Image> swatch = m_Color[n - 1]->Get<Image>())
            swatch->SetColor(CooperativeBuilding::GetCoopBadgeColor(n - 1, 0));
    }
    m_BtnSaveBadge = click(badge + "BtnSaveBadge");
    m_PanelCreateBadge->SetActive(false);

    m_PanelInCoop = Child("ImgRoot/PanelInCoop");
    m_ScrollMemberList = Child<RecyclingList>("ImgRoot/PanelInCoop/Scroll Rect");
    m_BtnTrophy = click("ImgRoot/PanelInCoop/ImgKuang/BtnGroup/BtnTrophy");
    m_BtnJoin = click("ImgRoot/PanelInCoop/ImgKuang/BtnGroup/BtnJoin");
    m_BtnJoin->SetActive(false);
    m_BtnGotoEdit = click("ImgRoot/PanelInCoop/ImgKuang/BtnGroup/BtnEdit");
    m_BtnLeaveCoop = click("ImgRoot/PanelInCoop/ImgKuang/BtnGroup/BtnLeave");
    m_PanelMail = Child("ImgRoot/PanelMail");
    m_ScrollMailList = Child<RecyclingList>("ImgRoot/PanelMail/Scroll Rect");
    m_PanelSearch = Child("ImgRoot/PanelSearch");
    m_SearchInput = Child<InputField>("ImgRoot/PanelSearch/ImgKuang/InputText");
    m_BtnSearch = click("ImgRoot/PanelSearch/ImgKuang/BtnSearch");
    m_ScrollCoopList = Child<RecyclingList>("ImgRoot/PanelSearch/Scroll Rect");
    m_PanelInCoop_Other = Child("ImgRoot/PanelInOtherCoop");
    m_ScrollOtherCoopMemberList = Child<RecyclingList>("ImgRoot/PanelInOtherCoop/Scroll Rect");
    m_BtnTrophy_Other = click("ImgRoot/PanelInOtherCoop/ImgKuang/BtnGroup/BtnTrophy");
    m_BtnJoin_Other = click("ImgRoot/PanelInOtherCoop/ImgKuang/BtnGroup/BtnJoin");
    for (const Ref<Node>& panel : {m_PanelInCoop, m_PanelMail, m_PanelSearch, m_PanelInCoop_Other})
        panel->SetActive(false);

    // The guild's news reaches the page only while it is shown.
    CooperativeBuilding& hall = Hall();
    // Each handler tests pVisible first: the connections are made once, when the page is built,
    // and the hall may signal while it is closed.
    hall.MainTabWanted.Connect(this, [this](int tab) {
        if (pVisible()) ClickTab(tab, false);
    });
    // Redraws a tab only if it is the one on show, so news about another tab does not pull the
    // player away from the present one.
    hall.MainTabRefreshWanted.Connect(this, [this](int tab) {
        if (pVisible() && m_ShowingLabel == tab) ClickTab(tab, false);
    });
    // Moves the player to the member tab when the guild's record arrives while tab 1, 4 or 5 is
    // shown. Tab 2 is left out: RefreshUI_InCoop writes the stored values into the form and would
    // wipe edits not yet saved.
    hall.OwnGuildArrived.Connect(this, [this] {
        if (!pVisible() || (m_ShowingLabel != 1 && m_ShowingLabel != 4 && m_ShowingLabel != 5)) return;
        RefreshUI_InCoop();
        ClickTab(3, false);
    });
    hall.CreateAnswered.Connect(this, [this] {
        if (pVisible()) GotoInCooPanel();
    });
    // The dot is lit first and the tab redrawn second. With the mail tab open, ClickTab(4) finds
    // the dot lit, puts it out and hides the hall's mail tip; the other way round the dot would
    // stay lit over mail already on show.
    hall.MailChanged.Connect(this, [this] {
        if (!pVisible()) return;
        ShowMailTabRedPoint();
        if (m_ShowingLabel == 4) ClickTab(4, false);
    });
}

void UIPCooperative::OnShow() {
    UIModalPage::OnShow();
    m_TxtCreateNeedCoin->SetText(std::to_string(Hall().pCreateCooNeedCoinNum()));
    for (const Ref<Node>& tab : m_AllAdroningBtnList)
        if (const Ref<Image> image = tab->Get<Image>()) image->SetColor(kTabGrey);
    // The first three tabs depend on membership, so they start hidden and just one comes back
    // below: the member tab in a guild, the create tab outside one. Mail and search are left as
    // they are.
    m_TabCreate->SetActive(false);
    m_TabEdit->SetActive(false);
    m_TabInCoo->SetActive(false);
    // Has to come before ClickTab. For a member, ClickTab(3) runs RefreshUI_InCoop, which replaces
    // this choice with the guild's real badge; called afterwards, it would put the founding form's
    // badge over the guild's.
    PrepareBadge();
    int tab = 1;
    if (Hall().IsInCooperative()) {
        tab = 3;
        m_TabInCoo->SetActive(true);
    } else {
        // Outside a guild the form starts from the player's own language. In a guild,
        // RefreshUI_InCoop takes it from the guild's record.
        m_CurCoopLangue = PlayerMgr::instance().pLanguage();
        m_CurCooperativeLangue->SetText(LanguageName(static_cast<int>(m_CurCoopLangue)));
        m_TabCreate->SetActive(true);
    }
    // These show what the fields hold now, which is what a player without a guild sees. With a
    // guild's record at hand, ClickTab below writes the guild's own values over them.
    m_CreateBaseSelText_1->SetText(CooperativeBuilding::GetCoopTypeString(m_CooperativeTypy));
    m_CreateBaseSelText_2->SetText(std::to_string(m_NeedJoinLv));
    m_CreateBaseSelText_3->SetText(CooperativeBuilding::GetShowMathDataYesOrNoString(m_IfShowScore));
    ClickTab(tab, false);
    // Drawn after ClickTab, when the four fields hold their final values, either the guild's badge
    // or the one from PrepareBadge. Both the editor and the form are drawn from them, so the two
    // agree on opening.
    SetCreateBadgeUI(m_CurColorIdx, m_CurBadgeIconId, m_CurBadgeIconBgId, m_CurBadgeKuangId);
    CopyEditorPreviewToForm();
    if (Hall().HasUnreadMail()) {
        ShowMailTabRedPoint();
    } else {
        HideMailTabRedPoint();
    }
}

void UIPCooperative::OnHide() {
    HideCoopCtrlCell();
    // The popup handle is static and would outlast this showing of the page, so it is dropped once
    // the popup is hidden.
    m_CurCoopCtrlCell = nullptr;
    UIModalPage::OnHide();
    // The rest needs the hall, and Hall() dereferences the instance without a test.
    if (!CooperativeBuilding::instance) return;
    // Unread mail brings the tip up on closing, unless the mail tab is the one being closed. In
    // that case the tip is hidden and the time of last opening is saved once more, so it also
    // covers the stay on that tab and not just its start.
    if (Hall().HasUnreadMail() && m_ShowingLabel != 4) {
        Hall().ShowCooMailTip();
    } else {
        Hall().HideCooMailTip();
        if (m_ShowingLabel == 4) Hall().SaveOpenMailPageLastTime();
    }
}

void UIPCooperative::OnTick(float) {
    // A negative count means the half second after the press has not yet passed.
    if (!ifJoinLvPointDown || joinLvDownTi < 0) return;
    // The count goes 1, 2, 3 without effect; at 4 the remainder is 0, the count starts again and
    // the level moves by one. Held for 40 ticks after the wait, an arrow therefore moves the level
    // by 10.
    if (++joinLvDownTi % 4 != 0) return;
    joinLvDownTi = 0;
    StepLevel(ifJoinLvJia);
}

// Shared by single clicks and the held repeat, so both wrap alike and keep the shown number equal
// to m_NeedJoinLv.
void UIPCooperative::StepLevel(bool up) {
    m_NeedJoinLv = Wrap(m_NeedJoinLv + (up ? 1 : -1), kLowestLevel, kHighestLevel);
    m_CreateBaseSelText_2->SetText(std::to_string(m_NeedJoinLv));
}

void UIPCooperative::PrepareBadge() {
    // A reference, so the draw below is written back to s_BadgeChoice. Later openings find `drawn`
    // set and get the same badge again, or the one last saved in the badge editor, instead of a
    // new random one.
    GuildBadgeChoice& chosen = s_BadgeChoice;
    if (!chosen.drawn) {
        // The order is colour, symbol, image, frame. Each upper number is one past the highest
        // value the rest of the page uses: colours run 0 to 7, and the arrows in ClickForm wrap
        // symbols at 9, images at 5 and frames at 2. A change to one of those limits has to be
        // made in both places.
        chosen = {Random::Range(0, 8), Random::Range(1, 10), Random::Range(1, 6), Random::Range(1, 3), true};
    }
    m_CurColorIdx = chosen.color;
    m_CurBadgeIconId = chosen.symbol;
    m_CurBadgeIconBgId = chosen.image;
    m_CurBadgeKuangId = chosen.frame;
}

// Switches on the panels passed in and off the other page panels, so a caller names just what
// should be seen. The form and the badge editor lie inside m_PanelCreate, so that parent has to be
// passed along with its child. As no caller passes the badge editor, a change of tab always closes
// it.
void UIPCooperative::ShowPanels(std::initializer_list<Ref<Node>> shown) {
    for (const Ref<Node>& panel : {m_PanelCreate, m_PanelCreateBase, m_PanelCreateBadge, m_PanelInCoop, m_PanelMail,
                                   m_PanelSearch, m_PanelInCoop_Other}) {
        panel->SetActive(std::ranges::find(shown, panel) != shown.end());
    }
}

// The single way to change tabs, for clicks and for the hall's signals. Calling it for the tab
// already shown is how that tab is refreshed. `other` counts only for tab 5, where it chooses
// between another guild's page and the search list.
void UIPCooperative::ClickTab(int tab, bool other) {
    m_ShowingLabel = tab;
    switch (tab) {
        case 1:
            // Does nothing without a guild's record, so the values a founder has set so far
            // survive a switch to another tab and back.
            RefreshUI_InCoop();
            m_CurCoopCtrlMode = ECoopCtrlMode::Create;
            m_TextEditCoopName->NodeRef()->SetActive(false);
            m_TextInputName->NodeRef()->SetActive(true);
            m_TabEdit->SetActive(false);
            m_TabInCoo->SetActive(false);
            m_TabCreate->SetActive(true);
            m_BtnCreateCoop->SetActive(true);
            m_BtnSaveEditInfo->SetActive(false);
            ShowPanels({m_PanelCreate, m_PanelCreateBase});
            break;
        case 2:
            m_CurCoopCtrlMode = ECoopCtrlMode::Edit;
            // Loads the guild's stored values into the form each time the tab is opened, so edits
            // that were not saved are gone after leaving it.
            RefreshUI_InCoop();
            if (const CooperativeRow& guild = Hall().pMyCooperativeUnit()) m_TextEditCoopName->SetText(guild->m_Name);
            // A guild's name cannot be edited: the fixed text takes the place of the input box,
            // and FormRecord leaves the name out. Tab 1 swaps the two back.
            m_TextEditCoopName->NodeRef()->SetActive(true);
            m_TextInputName->NodeRef()->SetActive(false);
            m_BtnCreateCoop->SetActive(false);
            m_BtnSaveEditInfo->SetActive(true);
            m_TabEdit->SetActive(true);
            m_TabCreate->SetActive(false);
            ShowPanels({m_PanelCreate, m_PanelCreateBase});
            break;
        case 3:
            // Set before ShowCoopMemberList, because the cells look at the mode to decide which
            // member list to read; under another mode they would return without drawing.
            m_CurCoopCtrlMode = ECoopCtrlMode::InCoop;
            m_TabEdit->SetActive(false);
            m_TabInCoo->SetActive(true);
            m_TabCreate->SetActive(false);
            ShowPanels({m_PanelInCoop});
            ShowCoopMemberList();
            RefreshUI_InCoop();
            break;
        case 4:
            // The hall's tip is withdrawn only if the dot was lit, while the time of opening below
            // is saved on each visit.
            if (const Ref<Node> dot = m_TabMail->Find("RedPoint"); dot && dot->ActiveSelf()) {
                dot->SetActive(false);
                Hall().HideCooMailTip();
            }
            Hall().SaveOpenMailPageLastTime();
            m_CurCoopCtrlMode = ECoopCtrlMode::Mail;
            m_TabEdit->SetActive(false);
            ShowPanels({m_PanelMail});
            ShowCoopMailList();
            break;
        case 5:
            m_TabEdit->SetActive(false);
            if (other) {
                m_CurCoopCtrlMode = ECoopCtrlMode::LookOther;
                ShowPanels({m_PanelInCoop_Other});
            } else {
                m_CurCoopCtrlMode = ECoopCtrlMode::Search;
                ShowPanels({m_PanelSearch});
                ShowSearchCoopList();
            }
            break;
        // An unknown number leaves panels and buttons as they were, though m_ShowingLabel has
        // already taken it.
        default: return;
    }
    // Goes over the whole row and not just the new tab, as the button chosen before must be greyed
    // and shrunk again.
    for (size_t i = 0; i < m_AllAdroningBtnList.size(); ++i) {
        const Ref<Node>& button = m_AllAdroningBtnList[i];
        const bool chosen = static_cast<int>(i) + 1 == tab;
        if (const Ref<Image> image = button->Get<Image>()) image->SetColor(chosen ? Color::White() : kTabGrey);
        if (chosen) {
            TabMotion::Select(button, 1);
        } else {
            TabMotion::Deselect(button, 0.9f);
        }
    }
}

// Sets the tab buttons for a player who has just become a member, then opens the member list.
void UIPCooperative::GotoInCooPanel() {
    m_TabCreate->SetActive(false);
    m_TabInCoo->SetActive(true);
    m_TabEdit->SetActive(false);
    ClickTab(3, false);
}

// Serves the own guild's panel and the other guild's alike: the paths below are relative to the
// panel, so both must keep the same node names under ImgKuang.
void UIPCooperative::WriteGuildInfo(const std::string& panel, const CooperativeUnit& guild) const {
    const Ref<Node> root = Child(panel);
    DrawGuildBadge(root->Find("ImgKuang/Icon"), guild.m_Badge);
    SetLabel(root, "ImgKuang/Icon/CooName", guild.m_Name);
    SetLabel(root, "ImgKuang/Icon/CooExplain", guild.m_Desc);
    SetLabel(root, "ImgKuang/InfoGroup/Info_Lan/Text2", LanguageName(guild.m_MainLanguage));
    SetLabel(root, "ImgKuang/InfoGroup/Info_Lv/Text2", std::to_string(guild.m_NeedLvl));
    SetLabel(root, "ImgKuang/InfoGroup/Info_MemCnt/Text2",
             fmt::format("{}/{}", guild.m_MemberNum, guild.m_MaxMemberNum));
    SetLabel(root, "ImgKuang/InfoGroup/Info_CoopType/Text2", CooperativeBuilding::GetCoopTypeString(guild.m_Type));
    SetLabel(root, "ImgKuang/InfoGroup/Info_Code/Text2", guild.m_Code);
}

// Copies the own guild's record into the page: the info panel, the badge editor and the form with
// its fields. Whatever the form held is overwritten, so call it only where unsaved input may be
// lost. Without a record it changes nothing.
void UIPCooperative::RefreshUI_InCoop() {
    const CooperativeRow& row = Hall().pMyCooperativeUnit();
    if (!row) return;
    const CooperativeUnit& g = *row;
    m_CurColorIdx = g.m_Badge.m_BadgeColor;
    m_CurBadgeIconId = g.m_Badge.m_BadgeSymbol;
    m_CurBadgeIconBgId = g.m_Badge.m_BadgeImage;
    m_CurBadgeKuangId = g.m_Badge.m_BadgeFrame;
    WriteGuildInfo("ImgRoot/PanelInCoop", g);
    DrawBadge("ImgRoot/PanelCreate/CreateBase/PreviewIconBG/Icon", m_CurColorIdx, m_CurBadgeIconId, m_CurBadgeIconBgId,
              m_CurBadgeKuangId);
    SetCreateBadgeUI(m_CurColorIdx, m_CurBadgeIconId, m_CurBadgeIconBgId, m_CurBadgeKuangId);
    // The edit button needs the player's own row in the member list. If the row is not found, the
    // button stays hidden.
    const CooperativeMember* me = Hall().GetMyCooMember(PlayerMgr::instance().pPlayerId);
    m_BtnGotoEdit->SetActive(me && CooperativeBuilding::CanEditCooBase(me->m_MemberRight));
    m_BtnLeaveCoop->SetActive(true);
    // The number is checked before it is cast, so a language outside 1 to 3 never becomes an
    // ELangType; the language chosen before is kept. The label further down still shows the text
    // for the guild's own number.
    if (g.m_MainLanguage >= 1 && g.m_MainLanguage <= 3) m_CurCoopLangue = static_cast<ELangType>(g.m_MainLanguage);
    m_IfShowScore = g.m_ShowMatchData;
    m_NeedJoinLv = static_cast<int>(g.m_NeedLvl);
    m_CooperativeTypy = g.m_Type;
    m_CreateBaseSelText_1->SetText(CooperativeBuilding::GetCoopTypeString(g.m_Type));
    m_TextEditCoopName->SetText(g.m_Name);
    m_TextCreateInputExplain->SetText(g.m_Desc);
    m_CreateBaseSelText_2->SetText(std::to_string(g.m_NeedLvl));
    m_CreateBaseSelText_3->SetText(CooperativeBuilding::GetShowMathDataYesOrNoString(g.m_ShowMatchData));
    m_CurCooperativeLangue->SetText(CooperativeBuilding::GetCoopLanguageString(g.m_MainLanguage));
}

void UIPCooperative::DrawBadge(const std::string& path, int color, int symbol, int image, int frame) const {
    if (const Ref<Node> root = Child(path)) DrawGuildBadge(root, color, symbol, image, frame);
}

// Redraws the editor's preview and its three sample pictures from the values given, without
// touching the fields. The order colour, symbol, image, frame is the same in each badge call here;
// as all four are int, swapped arguments would still compile.
void UIPCooperative::SetCreateBadgeUI(int color, int symbol, int image, int frame) {
    const std::string badge = "ImgRoot/PanelCreate/CreateBadge/";
    DrawBadge(badge + "PreviewIconBG/Icon", color, symbol, image, frame);
    const Ref<Node> root = NodeRef();
    SetImage(root, badge + "SelectArr/Arr1/Icon", CooperativeBuilding::GetCoopBadgeSymbolSprite(symbol),
             CooperativeBuilding::GetCoopBadgeColor(color, CooperativeBuilding::BADGE_COLOR_ADD1));
    SetImage(root, badge + "SelectArr/Arr2/Icon", CooperativeBuilding::GetCoopBadgeImageSprite(image),
             CooperativeBuilding::GetCoopBadgeColor(color, CooperativeBuilding::BADGE_COLOR_ADD2));
    // The frame gets no tint, so it keeps its own colours whichever swatch is chosen.
    SetImage(root, badge + "SelectArr/Arr3/Icon", CooperativeBuilding::GetCoopBadgeFrameSprite(frame));
}

// Brings the form's small badge in line with the four fields. Steps in the editor redraw only the
// editor, so the form shows the new badge once this is called on saving.
void UIPCooperative::CopyEditorPreviewToForm() {
    DrawBadge("ImgRoot/PanelCreate/CreateBase/PreviewIconBG/Icon", m_CurColorIdx, m_CurBadgeIconId, m_CurBadgeIconBgId,
              m_CurBadgeKuangId);
}

void UIPCooperative::ShowMailTabRedPoint() {
    if (const Ref<Node> dot = m_TabMail->Find("RedPoint")) dot->SetActive(true);
}

void UIPCooperative::HideMailTabRedPoint() {
    if (const Ref<Node> dot = m_TabMail->Find("RedPoint")) dot->SetActive(false);
}

void UIPCooperative::OnYesQuitCooperative() {
    // Asked again although the leave button asked already: the connection may have gone while the
    // dialog was open.
    if (GameConfig::CheckIfOnline(false)) Hall().QuitCooperative();
}

void UIPCooperative::ShowCoopMemberList() {
    const CooperativeRow& guild = Hall().pMyCooperativeUnit();
    // Points into the guild's own vector and owns nothing, so it has to be set again whenever
    // another record takes the guild's place. Without a guild it is null, which the cells test
    // for.
    m_ShowingCoopMemberUnitList = guild ? &guild->m_Members : nullptr;
    int count = 0;
    if (guild) {
        // Sorts the guild's vector in place, lowest m_MemberRight first; a stable sort leaves
        // members of equal right in the order they came. It runs before the refill so that a
        // cell's index means the same row when it is drawn and when its popup is set up.
        std::ranges::stable_sort(guild->m_Members, {}, &CooperativeMember::m_MemberRight);
        count = static_cast<int>(guild->m_Members.size());
    }
    m_ScrollMemberList->SetTotalCount(count);
    m_ScrollMemberList->RefillCells();
}

// Takes the guild by reference and keeps a pointer to its members, so the guild must outlive the
// list. ShowOtherCoopInfo sees to that by holding the row in m_CurOtherCoopUnit.
void UIPCooperative::ShowOtherCoopMemberList(CooperativeUnit& guild) {
    std::ranges::stable_sort(guild.m_Members, {}, &CooperativeMember::m_MemberRight);
    m_ShowingOtherCoopMemberUnitList = &guild.m_Members;
    m_ScrollOtherCoopMemberList->SetTotalCount(static_cast<int>(guild.m_Members.size()));
    m_ScrollOtherCoopMemberList->RefillCells();
}

void UIPCooperative::ShowCoopMailList() {
    const int count = static_cast<int>(Hall().pMyCooperativeMail().size());
    m_ScrollMailList->SetTotalCount(count);
    m_ScrollMailList->RefillCells();
    // The same count drives the list and the "Empty" notice, so the two cannot contradict each
    // other.
    if (const Ref<Node> empty = m_PanelMail->Find("Empty")) empty->SetActive(count == 0);
}

void UIPCooperative::ShowSearchCoopList() {
    // Set before the refill, as the search cells read their guild from this list by index.
    m_ShowingSearchCoopUnitList = Hall().pFindCooperativeList();
    const int count = static_cast<int>(m_ShowingSearchCoopUnitList.size());
    m_ScrollCoopList->SetTotalCount(count);
    m_ScrollCoopList->RefillCells();
    // While a search is on its way, its answer is not known to be empty.
    if (const Ref<Node> empty = m_PanelSearch->Find("Empty"))
        empty->SetActive(count == 0 && !Hall().pFindingCooperative());
}

void UIPCooperative::ShowOtherCoopInfo(const CooperativeRow& guild) {
    // Stored even when null, so the trophy and join buttons never act on the guild shown before.
    m_CurOtherCoopUnit = guild;
    if (!guild) return;
    WriteGuildInfo("ImgRoot/PanelInOtherCoop", *guild);
    // Another guild's badge takes its shades in 255ths, a hair brighter than the own guild's.
    const Color base = CooperativeBuilding::GetCoopBadgeColor(guild->m_Badge.m_BadgeColor, 0);
    // Adds the same amount to red, green and blue, which lightens the colour without favouring one
    // channel. With 120 the addition is about 0.47, with 50 about 0.20.
    const auto shaded = [&base](float add) { return Color(base.r + add, base.g + add, base.b + add, 1); };
    // These two tints replace the ones on the badge that WriteGuildInfo has just drawn, so they
    // must come after it.
    if (const Ref<Image> symbol = GetChildCtrl<Image>("ImgRoot/PanelInOtherCoop/ImgKuang/Icon/IconMask/Icon"))
        symbol->SetColor(shaded(120.0f / 255));
    if (const Ref<Image> image = GetChildCtrl<Image>("ImgRoot/PanelInOtherCoop/ImgKuang/Icon/IconMask/IconBG"))
        image->SetColor(shaded(50.0f / 255));
    // One may ask to join only a guild that is not closed, and only while in none.
    m_BtnJoin_Other->SetActive(guild->m_Type != COOPERATIVE_TYPE::CLOSE && !Hall().IsInCooperative());
    // The trophy button follows the guild's own setting on whether its match record may be seen.
    m_BtnTrophy_Other->SetActive(guild->m_ShowMatchData);
    ShowOtherCoopMemberList(*guild);
}

void UIPCooperative::OnNameChanged(const std::string& text) {
    // The name is counted in bytes as it travels: 21 Latin letters or 7 Chinese characters.
    if (text.size() > kNameBytes) {
        m_TextInputName->SetText(m_AcceptedName);
        return;
    }
    m_AcceptedName = text;
}

// Gathers the form into a record for both founding and editing. It leaves out m_Name: Found adds
// the typed name itself, and an edit goes without one.
CooperativeUnit UIPCooperative::FormRecord() const {
    CooperativeUnit guild;
    guild.m_Desc = m_TextCreateInputExplain->GetText();
    guild.m_MainLanguage = static_cast<uint8_t>(m_CurCoopLangue);
    guild.m_Type = static_cast<uint8_t>(m_CooperativeTypy);
    guild.m_NeedLvl = static_cast<uint32_t>(m_NeedJoinLv);
    guild.m_ShowMatchData = m_IfShowScore;
    // The record's order is symbol, image, frame, colour, with the colour last, while
    // s_BadgeChoice and the drawing calls put it first. The casts hide a mix-up from the compiler.
    guild.m_Badge = {static_cast<uint8_t>(m_CurBadgeIconId), static_cast<uint8_t>(m_CurBadgeIconBgId),
                     static_cast<uint8_t>(m_CurBadgeKuangId), static_cast<uint8_t>(m_CurColorIdx)};
    return guild;
}

void UIPCooperative::Found() {
    // The wait after leaving a guild is tested first, so a player still bound by it is not asked
    // to fill in a name in vain.
    if (!Hall().CanJoinOrCreateCoopByLastQuit()) return;
    const std::string name = m_TextInputName->GetText();
    if (name.empty()) return Tip("coo.tip13");
    if (!GameConfig::CheckIfOnline(false)) return;
    CooperativeUnit guild = FormRecord();
    guild.m_Name = name;
    Hall().CreateCooperativeUnit(guild);
}

void UIPCooperative::AskToJoin() {
    // A handle of its own, so the checks and the request speak of one guild even if the page is
    // given another in the meantime.
    const CooperativeRow guild = m_CurOtherCoopUnit;
    if (!guild || guild->m_Id == 0) return;
    // Reaching the level is enough: with 20 required, a player at 19 gets the tip and one at 20
    // goes on.
    if (PlayerMgr::instance().pLvl() < guild->m_NeedLvl) return Tip("coo.tip1");
    if (!Hall().CanJoinOrCreateCoopByLastQuit()) return;
    switch (guild->m_Type) {
        case COOPERATIVE_TYPE::OPEN:
            if (!GameConfig::CheckIfOnline(false)) return;
            // The notice appears only if ApplyCooperativeMail reports success. The letter's text
            // is the one RequestText makes; here the player does not see it first, as he does in
            // the case below.
            if (Hall().ApplyCooperativeMail(guild->m_Id, UIPRequestJoinCoop::RequestText(*guild))) Tip("coo.join.sent");
            return;
        case COOPERATIVE_TYPE::NEED_APPLY: {
            const auto letter = UISystem::CreateAndGetUIPage<UIPRequestJoinCoop>();
            letter->SetUI(guild);
            letter->AnimationShow();
            return;
        }
        // A closed guild ends here. Its join button is hidden already, and this keeps the rule
        // even if the method is reached in some other way.
        default: return;
    }
}

// Compares the clicked node with the page's buttons one after another; the first match acts and
// returns. What matches nothing here goes on to ClickForm and from there to ClickColour.
void UIPCooperative::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    // Done before anything else, so a popup opened for one member does not stay over another tab
    // or dialog.
    HideCoopCtrlCell();
    if (go == m_TabCreate) return ClickTab(1, false);
    if (go == m_TabEdit) return ClickTab(2, false);
    if (go == m_TabInCoo) return ClickTab(3, false);
    if (go == m_TabMail) return ClickTab(4, false);
    if (go == m_TabSearch) {
        // An empty search is sent only if there are no results yet, so coming back to the tab
        // keeps the last ones. It goes out before ClickTab, as ShowSearchCoopList asks whether a
        // search is under way before it shows the "Empty" notice.
        if (Hall().pFindCooperativeList().empty()) Hall().FindCooperative("");
        return ClickTab(5, false);
    }
    if (go == m_BtnClose) return AnimationHide();
    if (go == m_BtnTrophy) return UIPCoopState::ShowWithData(Hall().pMyCooperativeUnit());
    if (go == m_BtnTrophy_Other) return UIPCoopState::ShowWithData(m_CurOtherCoopUnit);
    if (go == m_BtnJoin_Other) return AskToJoin();
    if (go == m_BtnGotoEdit) return ClickTab(2, false);
    if (go == m_BtnLeaveCoop) {
        if (!GameConfig::CheckIfOnline(false)) return;
        const std::string wait = TimeHelper::GetMatchTimeStringEx(
            static_cast<float>(BasicConfigMgr::JOIN_COOP_INTERVAL), PlayerMgr::instance().pLanguage());
        // The two arms differ in type, so the conditional yields a new string, and binding it to a
        // const reference keeps it alive to the end of the block. Without a record the name is
        // simply left blank.
        const std::string& name = Hall().pMyCooperativeUnit() ? Hall().pMyCooperativeUnit()->m_Name : "";
        UIPCommonLittleDialog::ShowWithCallback(GameConfig::GetString("UICooperative.Leave.Text", name, wait),
                                                {this, [this] { OnYesQuitCooperative(); }});
        return;
    }
    if (go == m_BtnSearch) return Hall().FindCooperative(m_SearchInput->GetText());
    ClickForm(go);
}

void UIPCooperative::ClickForm(const Ref<Node>& go) {
    if (go == m_BtnCreateCoop) return Found();
    if (go == m_BtnSaveEditInfo) {
        // The record goes out without a name or an id being set here; see FormRecord.
        if (GameConfig::CheckIfOnline(false)) Hall().EditCooperativeUnit(FormRecord());
        return;
    }
    if (go == m_BtnSelectLangue) {
        const auto picker = UISystem::CreateAndGetUIPage<UIPSelectLangue>();
        picker->SetSelectLangueMode(ESelectLangueMode::CooperativeSetting);
        picker->AnimationShow();
        return;
    }
    if (go == m_SetBadge_Base) {
        // Swaps the form for the badge editor. Both lie inside m_PanelCreate, which stays on.
        m_PanelCreateBadge->SetActive(true);
        m_PanelCreateBase->SetActive(false);
        return;
    }
    if (go == m_BtnSaveBadge) {
        CopyEditorPreviewToForm();
        // Remembered here and not at each step, so PrepareBadge offers a badge again only after it
        // was saved. The order is that of GuildBadgeChoice, colour first.
        s_BadgeChoice = {m_CurColorIdx, m_CurBadgeIconId, m_CurBadgeIconBgId, m_CurBadgeKuangId, true};
        m_PanelCreateBadge->SetActive(false);
        m_PanelCreateBase->SetActive(true);
        return;
    }
    // Changes one badge field by reference and redraws the editor from all four. From symbol 9 a
    // step forward gives 10, which wraps to 1; from 1 a step back gives 0, which wraps to 9.
    const auto step = [&](int& value, int by, int low, int high) {
        value = Wrap(value + by, low, high);
        SetCreateBadgeUI(m_CurColorIdx, m_CurBadgeIconId, m_CurBadgeIconBgId, m_CurBadgeKuangId);
    };
    if (go == m_BadgeSel_1_Pre) return step(m_CurBadgeIconId, -1, 1, 9);
    if (go == m_BadgeSel_1_Next) return step(m_CurBadgeIconId, 1, 1, 9);
    if (go == m_BadgeSel_2_Pre) return step(m_CurBadgeIconBgId, -1, 1, 5);
    if (go == m_BadgeSel_2_Next) return step(m_CurBadgeIconBgId, 1, 1, 5);
    if (go == m_BadgeSel_3_Pre) return step(m_CurBadgeKuangId, -1, 1, 2);
    if (go == m_BadgeSel_3_Next) return step(m_CurBadgeKuangId, 1, 1, 2);
    if (go == m_BadgeSel_1_Pre_Base || go == m_BadgeSel_1_Next_Base) {
        // Three types numbered 0 to 2, so a step on from 2 gives 0 and a step back from 0 gives 2.
        m_CooperativeTypy = Wrap(m_CooperativeTypy + (go == m_BadgeSel_1_Next_Base ? 1 : -1), 0, 2);
        m_CreateBaseSelText_1->SetText(CooperativeBuilding::GetCoopTypeString(m_CooperativeTypy));
        return;
    }
    if (go == m_BadgeSel_2_Pre_Base || go == m_BadgeSel_2_Next_Base) return StepLevel(go == m_BadgeSel_2_Next_Base);
    // There are only two answers, so both arrows do the same.
    if (go == m_BadgeSel_3_Pre_Base || go == m_BadgeSel_3_Next_Base) {
        m_IfShowScore = !m_IfShowScore;
        m_CreateBaseSelText_3->SetText(CooperativeBuilding::GetShowMathDataYesOrNoString(m_IfShowScore));
        return;
    }
    ClickColour(go);
}

void UIPCooperative::ClickColour(const Ref<Node>& go) {
    // ClickForm hands over each click it does not know, so clicks made while the editor is closed
    // are stopped here.
    if (!m_PanelCreateBadge->ActiveSelf()) return;
    // Runs through all eight swatches without stopping at the match, because the one chosen before
    // must lose its light and its size. A node that is no swatch clears every highlight but leaves
    // the colour as it was.
    for (int k = 0; k < 8; ++k) {
        const bool chosen = go == m_Color[k];
        if (chosen) {
            m_CurColorIdx = k;
            SetCreateBadgeUI(k, m_CurBadgeIconId, m_CurBadgeIconBgId, m_CurBadgeKuangId);
        }
        m_ColorLightBG[k]->SetActive(chosen);
        m_ColorLightBG[k]->SetLocalScale(Vec3(chosen ? 1.2f : 1.0f));
        m_Color[k]->SetLocalScale(Vec3(chosen ? 1.4f : 1.0f));
    }
}

void UICoopMemberCell::ScrollCellIndex(int idx) {
    const std::vector<CooperativeMember>* rows = nullptr;
    if (UIPCooperative::m_CurCoopCtrlMode == ECoopCtrlMode::InCoop) rows = UIPCooperative::m_ShowingCoopMemberUnitList;
    if (UIPCooperative::m_CurCoopCtrlMode == ECoopCtrlMode::LookOther)
        rows = UIPCooperative::m_ShowingOtherCoopMemberUnitList;
    // The list may have become shorter, or the mode may have changed, since the cell was asked
    // for. It then returns before touching m_Idx, and the cell keeps its former contents.
    if (!rows || idx < 0 || idx >= static_cast<int>(rows->size())) return;
    m_Idx = idx;
    const CooperativeMember& member = (*rows)[idx];
    const PlayerMgr& player = PlayerMgr::instance();
    const Ref<Node> cell = NodeRef();
    // For the player's own row the name, level and head come from PlayerMgr and not from the
    // guild's list, so a change made since the list arrived shows at once.
    const bool me = member.m_PlayerId == player.pPlayerId;
    SetLabel(cell, "TxtName", me ? player.pVillageName() : member.m_VillageName);
    SetLabel(cell, "ImgLvl/Text", std::to_string(me ? player.pLvl() : member.m_Lvl));
    if (const Ref<Node> head = cell->Find("ImgHeadIcon"))
        head->Get<Image>()->SetSprite(GameConfig::GetPlayerHeadIconSprite(me ? player.pHeadIconRes : member.m_HeadRes));
    if (const Ref<Image> bg = cell->Get<Image>())
        bg->SetSprite(GameConfig::GetSprite(me ? "cooperative_Interface41" : "cooperative_Interface3"));
    if (const Ref<Node> mark = cell->Find("ImgIsMe")) mark->SetActive(me);
    if (const Ref<Node> match = cell->Find("ImgJoinMatch")) {
        // Set both ways, because the list reuses its cells: a cell that showed a member in the
        // match may next show one who is not.
        match->SetActive(!member.m_CantJoinMatch);
        if (!member.m_CantJoinMatch)
            UITextBrief::Init(match, GameConfig::GetString("UICooperative.Bisaizhong.text"), ETextBriefDir::UP,
                              Vec2(0, 20));
    }
    SetLabel(cell, "TxtRight", CooperativeBuilding::GetCoopRightString(member.m_MemberRight));
    // Last, since it relies on m_Idx having been set for this row.
    InitUICoopCtrlCell();
}

void UICoopMemberCell::OnCreate() {
    // A press on a row puts an open popup away, just as one on the page's own surface does.
    EventPointerDownListener::Get(NodeRef())->onPointerDown = {
        this, [](PointerEvent&, Ref<Node>) { UIPCooperative::HideCoopCtrlCell(); }};
}

// Chooses the kind of popup for this row: one for the player himself, one for a member he may
// manage and one for anybody else. It looks the row up again by mode and index, with the same
// checks as ScrollCellIndex.
void UICoopMemberCell::InitUICoopCtrlCell() {
    const ECoopCtrlMode mode = UIPCooperative::m_CurCoopCtrlMode;
    const std::vector<CooperativeMember>* rows =
        mode == ECoopCtrlMode::InCoop      ? UIPCooperative::m_ShowingCoopMemberUnitList
        : mode == ECoopCtrlMode::LookOther ? UIPCooperative::m_ShowingOtherCoopMemberUnitList
                                           : nullptr;
    if (!rows || m_Idx < 0 || m_Idx >= static_cast<int>(rows->size())) return;
    const CooperativeMember& member = (*rows)[m_Idx];
    constexpr float kOffsetX = 290, kOffsetY = 0;
    const uint32_t myId = PlayerMgr::instance().pPlayerId;
    if (member.m_PlayerId == myId) {
        // The own row passes 0 in place of a player id.
        UICoopCtrlCell::Init(UICoopCtrlCell::Mine, NodeRef(), 0, kOffsetX, kOffsetY);
        return;
    }
    const CooperativeMember* me = Hall().GetMyCooMember(myId);
    // Managing takes four things: the list is the own guild's, the row is not the chairman's, the
    // player's own row is found and his right allows it. The test of `me` comes before its use, as
    // GetMyCooMember may return null. In another guild's list the popup is therefore never the
    // managing kind.
    const bool manages = mode == ECoopCtrlMode::InCoop && member.m_MemberRight != COOPERATIVE_MEMBER_RIGHT::CHAIRMAN &&
                         me && CooperativeBuilding::CanChangeCooMemberRight(me->m_MemberRight);
    UICoopCtrlCell::Init(manages ? UICoopCtrlCell::Managed : UICoopCtrlCell::Other, NodeRef(), member.m_PlayerId,
                         kOffsetX, kOffsetY);
}

void UICoopMailCell::OnCreate() {
    for (const char* name : {"BtnAccept", "BtnReject", "BtnSee"}) {
        const Ref<Node> button = NodeRef()->Find(name);
        // A missing button is skipped and the others still get their handlers.
        if (!button) continue;
        EventClickListener::Get(button)->onPointerClick = {
            // The handler captures the button's name, not the mail. The mail is looked up through
            // m_Idx at the click, as the cell may show a different one by then.
            this, [this, which = std::string(name)](PointerEvent&, Ref<Node>) { OnClickButton(which); }};
    }
}

void UICoopMailCell::ScrollCellIndex(int idx) {
    const auto& mails = CooperativeBuilding::instance->pMyCooperativeMail();
    if (idx < 0 || idx >= static_cast<int>(mails.size())) return;
    m_Idx = idx;
    const CooperativeMail& mail = mails[idx];
    const Ref<Node> cell = NodeRef();
    // A general heading by mail type; the switch below replaces it for the types that name the
    // sender.
    SetLabel(cell, "ActTip", CooperativeBuilding::GetCoopMailTypeString(mail.m_MailType));
    SetLabel(cell, "CooName", mail.m_FromCooperativeName);
    SetLabel(cell, "TextIdentity", CooperativeBuilding::GetCoopRightString(mail.m_FromMemberRight));
    SetLabel(cell, "Text", mail.m_MailText);
    DrawGuildBadge(cell->Find("Icon"), mail.m_FromBadge);
    const uint64_t now = NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup());
    // Both times are unsigned, so a mail stamped later than the present would wrap to a huge age.
    // With now 800 and mail 500 the age is 300; with now 500 and mail 800 it is 60, as it is when
    // the two are equal.
    const uint64_t age = now > mail.m_Time ? now - mail.m_Time : 60;
    SetLabel(cell, "TextTime",
             GameConfig::GetString("time.ago", TimeHelper::GetMatchTimeStringEx(static_cast<float>(age),
                                                                                PlayerMgr::instance().pLanguage())));
    const auto show = [&cell](std::string_view path, bool shown) {
        if (const Ref<Node> node = cell->Find(path)) node->SetActive(shown);
    };
    const std::string& sender = mail.m_FromVillageName;
    // The starting values are those of a plain notice: no buttons, the sender's rank shown. Each
    // case changes only what differs, and all four are applied after the switch whatever the type,
    // so a reused cell keeps no button from its last mail.
    bool accept = false, reject = false, see = false, right = true;
    switch (mail.m_MailType) {
        case COOPERATIVE_MAIL::APPLY:
            // An applicant's rank is hidden, unlike the sender's in the other types.
            right = false;
            accept = reject = see = true;
            SetLabel(cell, "ActTip", GameConfig::GetString("coo.mail.tip1", sender));
            break;
        case COOPERATIVE_MAIL::INVITE:
            accept = reject = see = true;
            SetLabel(cell, "ActTip", GameConfig::GetString("coo.mail.tip2", sender));
            break;
        case COOPERATIVE_MAIL::KICK:
            see = true;
            SetLabel(cell, "ActTip", GameConfig::GetString("coo.mail.tip4", sender));
            break;
        case COOPERATIVE_MAIL::RIGHT_CHANGE:
            SetLabel(cell, "ActTip", GameConfig::GetString("coo.mail.tip3", sender));
            break;
        case COOPERATIVE_MAIL::FORBIT_JOIN:
            // This type has no heading; its sentence goes into the body and replaces the mail's
            // own text written above.
            SetLabel(cell, "ActTip", "");
            SetLabel(cell, "Text", GameConfig::GetString("coo.mail.tip5", sender));
            break;
        default: break;
    }
    show("TextIdentity", right);
    show("BtnAccept", accept);
    show("BtnReject", reject);
    show("BtnSee", see);
}

void UICoopMailCell::OnClickButton(const std::string& which) {
    CooperativeBuilding& hall = Hall();
    const auto& mails = hall.pMyCooperativeMail();
    if (m_Idx < 0 || m_Idx >= static_cast<int>(mails.size())) return;
    // A copy and not a reference, so the mail stays whole even if a call below changes the list it
    // came from.
    const CooperativeMail mail = mails[m_Idx];
    const int type = mail.m_MailType;
    if (which == "BtnAccept" || which == "BtnReject") {
        const bool agree = which == "BtnAccept";
        // Only one of the two can match, and other types have no answer to send. The mail's id,
        // not its place in the list, tells the hall which one is meant.
        if (type == COOPERATIVE_MAIL::INVITE) hall.ReplyInviteCooperativeMail(mail.m_Id, agree);
        if (type == COOPERATIVE_MAIL::APPLY) hall.ReplyApplyCooperativeMail(mail.m_Id, agree);
        return;
    }
    // What is left is BtnSee. For a request it visits the player who asks; for an invitation or a
    // dismissal it asks for the details of the guild the mail came from.
    if (type == COOPERATIVE_MAIL::APPLY) {
        VisitMgr::instance().VisitOther(mail.m_FromPlayerId, UISystem::GetUIPage<UIPCooperative>());
    } else if (type == COOPERATIVE_MAIL::KICK || type == COOPERATIVE_MAIL::INVITE) {
        hall.GetCooperativeInfo(mail.m_FromCooperativeId);
    }
}

void UICoopCell::OnCreate() {
    const auto brief = [this](std::string_view path, std::string_view key) {
        if (const Ref<Node> mark = NodeRef()->Find(path))
            UITextBrief::Init(mark, GameConfig::GetString(key), ETextBriefDir::UP, Vec2(0, 30));
    };
    brief("IconArr/Icon_HaveFriend", "coo.tip3");
    brief("IconArr/Icon_SameLan", "coo.tip4");
    brief("IconArr/Icon_Star", "coo.tip5");
    // The whole cell is the button. It reads the list at the moment of the click and checks the
    // index again, as a newer search may have brought fewer guilds than the cell's index needs.
    EventClickListener::Get(NodeRef())->onPointerClick = {this, [this](PointerEvent&, Ref<Node>) {
                                                              const auto& rows =
                                                                  UIPCooperative::m_ShowingSearchCoopUnitList;
                                                              if (m_Idx < 0 || m_Idx >= static_cast<int>(rows.size()))
                                                                  return;
                                                              Hall().GetCooperativeInfo(rows[m_Idx]->m_Id);
                                                          }};
}

void UICoopCell::ScrollCellIndex(int idx) {
    // Stored before any check: RefreshCell and the click handler both test it, so an index out of
    // range leaves the cell undrawn and its clicks without effect.
    m_Idx = idx;
    RefreshCell();
}

void UICoopCell::RefreshCell() {
    const auto& rows = UIPCooperative::m_ShowingSearchCoopUnitList;
    if (m_Idx < 0 || m_Idx >= static_cast<int>(rows.size())) return;
    const CooperativeUnit& guild = *rows[m_Idx];
    const Ref<Node> cell = NodeRef();
    SetLabel(cell, "CooName", guild.m_Name);
    SetLabel(cell, "CooType", CooperativeBuilding::GetCoopTypeString(guild.m_Type));
    SetLabel(cell, "PeopleBG/TxtNum", fmt::format("{}/{}", guild.m_MemberNum, guild.m_MaxMemberNum));
    DrawGuildBadge(cell->Find("Icon"), guild.m_Badge);
    // Each mark is switched on or off on every refresh, so a reused cell does not carry over the
    // marks of the guild it showed before.
    const auto mark = [&cell](std::string_view path, bool shown) {
        if (const Ref<Node> node = cell->Find(path)) node->SetActive(shown);
    };
    mark("IconArr/Icon_Star", guild.m_NearLvl);
    mark("IconArr/Icon_HaveFriend", guild.m_HaveFriend);
    // Compares the guild's language with the player's present one, so the mark follows a change of
    // language at the next refresh.
    mark("IconArr/Icon_SameLan", guild.m_MainLanguage == static_cast<int>(PlayerMgr::instance().pLanguage()));
}

}  // namespace tamwick
