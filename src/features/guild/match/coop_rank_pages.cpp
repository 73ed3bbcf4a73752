/*
 * Fills three modal pages: a ranking of guilds, a guild's points by week, and a table of its
 * members. The two list pages copy their rows into static vectors, size a matching vector of cell
 * references, and then ask the recycling list to refill; the cells' ScrollCellIndex reads those
 * statics by row index, so the vectors must be ready before RefillCells. The points page has no
 * list: SetTitle writes the title and figures, RefreshUI picks the visible half, and both are
 * called whenever the page index changes.
 */
#include "features/guild/match/coop_rank_pages.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "features/guild/match/coop_active_cells.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/guild/tasks/trial_config.h"
#include "features/hud/dialogs/briefs.h"
#include "foundation/game_config.h"
#include "foundation/game_helpers.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Vec2 kBriefOffset{0, 30};
constexpr int kWeeks = 4;

CooperativeBuilding& Guild() { return *CooperativeBuilding::instance; }
const CooperativeTaskData* Tasks() { return Guild().pMyCooTasks(); }
uint32_t Me() { return PlayerMgr::instance().pPlayerId; }

// A path that finds no child gives an empty reference instead of calling Get through an empty one.
template <class T = Text>
Ref<T> Bind(const Node& root, std::string_view path) {
    const Ref<Node> child = root.Find(path);
    return child ? child->Get<T>() : Ref<T>();
}

std::string TwoDecimals(float value) { return fmt::format("{:.2f}", value); }

}  // namespace

TAMWICK_COMPONENT(UIPCoopActWorldTop);
TAMWICK_COMPONENT(UICoopActWorldTopCell);
TAMWICK_COMPONENT(UIPCoopActNewTotalRank);
TAMWICK_COMPONENT(UIPCoopActMemTotalTable);
TAMWICK_COMPONENT(UICoopActMemTotalTableCell);

void ShowRankChange(const Ref<Node>& marker, int change) {
    marker->Find("NoChange")->SetActive(change == 0);
    marker->Find("Up")->SetActive(change > 0);
    marker->Find("Down")->SetActive(change < 0);
    if (change > 0) marker->Find("Up/Text")->Get<Text>()->SetText(fmt::format("+{}", change));
    // The format supplies the minus sign, so the number is negated first: a change of -3 is
    // written as "-" and 3. The texts of hidden branches are left as they were.
    if (change < 0) marker->Find("Down/Text")->Get<Text>()->SetText(fmt::format("-{}", -change));
}

// The season's ranking

void UIPCoopActWorldTop::Open() { UISystem::CreateAndGetUIPage<UIPCoopActWorldTop>()->AnimationShow(); }

void UIPCoopActWorldTop::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImgRoot/Panel/Scroll Rect");
    m_BtnClose = Clickable("ImgRoot/BtnClose");
    m_BtnClass1 = Clickable("ImgRoot/TagBtns/Btn1");
    m_BtnClass2 = Clickable("ImgRoot/TagBtns/Btn2");
    // Order matters: OnClick calls Btn1 tab 1 and Btn2 tab 2, and the list keeps the buttons in
    // that same order for ChooseCoopTab.
    m_AllAdroningBtnList = {m_BtnClass1, m_BtnClass2};
    // Both tabs would show the same list, so neither is offered.
    m_BtnClass1->SetActive(false);
    m_BtnClass2->SetActive(false);
}

void UIPCoopActWorldTop::OnShow() {
    UIModalPage::OnShow();
    ClickTab(1);
}

// Loads the ranking for tab 1 or 2; another number only updates the tab buttons and empties the
// cell list. OnShow calls it with 1, so each showing takes a new copy of the ranking.
void UIPCoopActWorldTop::ClickTab(int tab) {
    m_ShowingLabel = tab;
    m_ShowingCellList.clear();
    ChooseCoopTab(m_AllAdroningBtnList, tab);
    if (tab != 1 && tab != 2) return;
    const CooperativeTaskBuilding* board = CooperativeTaskBuilding::instance.Get();
    // This is a copy, so later changes on the board appear only after ClickTab runs again. Without
    // a board the list is empty and no rows are drawn.
    m_CoopMatchRankList = board ? board->m_SeasonMatchRank : std::vector<CooperativeSeasonMatchRank>{};
    // One empty slot per row has to exist before RefillCells, because ScrollCellIndex stores
    // itself by index without resizing.
    m_ShowingCellList.assign(m_CoopMatchRankList.size(), {});
    m_ScrollRect->SetTotalCount(static_cast<int>(m_CoopMatchRankList.size()));
    m_ScrollRect->RefillCells(0);
}

void UIPCoopActWorldTop::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_BtnClass1 || go == m_BtnClass2) {
        ClickTab(go == m_BtnClass1 ? 1 : 2);
    }
}

void UICoopActWorldTopCell::OnCreate() {
    const Node& root = node();
    m_TextRank = Bind(root, "CurRank/TextRank");
    m_NewBadgeIcon_P3 = Bind<Image>(root, "CurRank/CoopIcon/IconMask/Icon");
    m_NewBadgeIconBG_P3 = Bind<Image>(root, "CurRank/CoopIcon/IconMask/IconBG");
    m_NewBadgeIconKuang_P3 = Bind<Image>(root, "CurRank/CoopIcon/IconKuang");
    m_NewRankCoopName_P3 = Bind(root, "CurRank/TextTask");
    m_TextNewTopRankScore_P3 = Bind(root, "CurRank/TextReward");
    m_RectNewRankUpOrDown_P3 = root.Find("CurRank/RankChangeBG");
}

// Called by the recycling list when this cell is given a row, so one cell may show many rows in
// turn. An index outside the ranking leaves the cell's contents unchanged.
void UICoopActWorldTopCell::ScrollCellIndex(int idx) {
    m_Idx = idx;
    const auto& rows = UIPCoopActWorldTop::m_CoopMatchRankList;
    if (idx < 0 || idx >= static_cast<int>(rows.size())) return;
    // The row is copied before SetCellUI, which draws only from m_CoopUnit and m_Idx.
    m_CoopUnit = rows[idx];
    SetCellUI();
    UIPCoopActWorldTop::m_ShowingCellList[idx] = Ref<UICoopActWorldTopCell>(this);
}

void UICoopActWorldTopCell::SetCellUI() {
    // The place comes from the row's position, not from a stored rank: index 0 reads "1". The list
    // must therefore already be in ranking order.
    m_TextRank->SetText(std::to_string(m_Idx + 1));
    DrawCoopBadge(m_NewBadgeIcon_P3, m_NewBadgeIconBG_P3, m_NewBadgeIconKuang_P3, m_CoopUnit.m_Badge);
    ShowCoopName(m_NewRankCoopName_P3, m_CoopUnit.m_Name);
    m_TextNewTopRankScore_P3->SetText(fmt::format("{}", m_CoopUnit.m_TotalPoint));
    ShowRankChange(m_RectNewRankUpOrDown_P3, m_CoopUnit.m_RankChange);
}

// The season's points, week by week

void UIPCoopActNewTotalRank::Open() { UISystem::CreateAndGetUIPage<UIPCoopActNewTotalRank>()->AnimationShow(); }

void UIPCoopActNewTotalRank::OnCreateChild() {
    m_ImgClose = Clickable("ImgClose");
    m_ImgPagePrev = Clickable("ImgPagePrev");
    m_ImgPageNext = Clickable("ImgPageNext");
    m_Title = Child<Text>("Title");
    m_RectPageTotal = Child("PageTotal");
    m_RectPageWeek = Child("PageWeek");
    for (int n = 1; n <= LINES; ++n) {
        m_TextScore_Total[n - 1] = Child<Text>(fmt::format("PageTotal/L{}/Score", n));
        m_TextScore_Week[n - 1] = Child<Text>(fmt::format("PageWeek/L{}/Score", n));
    }
    m_ImgChest = Child("PageWeek/T1/TimeIcon");
    m_TextChestNum = Child<Text>("PageWeek/T1/TxtTime");
    m_ImgMem = Child("PageWeek/T2/TimeIcon");
    m_TextMemNum = Child<Text>("PageWeek/T2/TxtTime");
}

void UIPCoopActNewTotalRank::OnShow() {
    UIModalPage::OnShow();
    CooperativeBuilding& guild = Guild();
    const int week = guild.GetCurrCooWeekIdx();
    // Page n shows week index n - 1. With week index 2 and a nonzero match status the last page is
    // 2, which covers week indexes 0 and 1; with status 0 it is 3, which adds week index 2.
    int last = guild.GetMatchStatus() != 0 ? week : week + 1;
    // A nonzero status with week index -1 arrives here as -1 and opens all four week pages. With
    // status 0 the same -1 has already become 0, which leaves only the season page.
    if (last == -1) last = kWeeks;
    // Between seasons with no match running the weeks are over and only the season page is offered.
    m_CurCookWeedIdx = std::clamp(last, 0, kWeeks);
    SetTitle(m_PageIdx);
    RefreshUI(m_PageIdx);
    UITextBrief::Init(m_ImgChest, GameConfig::GetString("UIPCoopActNewTotalRank.Text.1"), ETextBriefDir::UP,
                      kBriefOffset);
    UITextBrief::Init(m_ImgMem, GameConfig::GetString("UIPCoopActNewTotalRank.Text.2"), ETextBriefDir::UP,
                      kBriefOffset);
}

void UIPCoopActNewTotalRank::RefreshUI(int page) {
    m_RectPageTotal->SetActive(page == 0);
    m_RectPageWeek->SetActive(page != 0);
}

// Writes the texts but does not switch between the season and week halves; RefreshUI does that, so
// callers use both with the same page number. Page 0 is the season, and pages from 1 up are weeks.
void UIPCoopActNewTotalRank::SetTitle(int page) {
    CooperativeBuilding& guild = Guild();
    const CooperativeTaskData* tasks = Tasks();
    if (page == 0) {
        m_Title->SetText(GameConfig::GetString("UIPCoopActNewTotalRank.Text.3"));
        for (int w = 0; w < kWeeks; ++w) {
            const CooperativeWeekStastics* week = tasks ? tasks->GetWeekStastics(w) : nullptr;
            // A week without figures reads "0", while a week that exists with no points reads
            // "0.00".
            m_TextScore_Total[w]->SetText(week ? TwoDecimals(week->m_TotalPoints) : "0");
        }
        // The sum is not held to two decimals: 12.5 reads "12.5" here but "12.50" on a week's
        // line.
        m_TextScore_Total[kWeeks]->SetText(fmt::format("{}", tasks ? tasks->GetSumWeekPoints() : 0.0f));
        return;
    }
    m_Title->SetText(GameConfig::GetString("UIPCoopActNewTotalRank.Text.4", page));
    // A week without figures shows noughts rather than what the last week showed.
    const CooperativeWeekStastics* week = tasks ? tasks->GetWeekStastics(page - 1) : nullptr;
    const CooperativeWeekStastics none{};
    // Both choices are const objects, so s refers to one of them without a copy; none must stay
    // declared for as long as s is used.
    const CooperativeWeekStastics& s = week ? *week : none;
    // The order is that of nodes L1 to L5 in the layout, with the total last. Moving an entry
    // would put a figure beside the wrong label.
    const float lines[LINES] = {s.m_MembersPoints, s.m_RankPoints, s.m_ScalePoints, s.m_GiveUpPoints, s.m_TotalPoints};
    for (int n = 0; n < LINES; ++n) m_TextScore_Week[n]->SetText(TwoDecimals(lines[n]));
    m_TextChestNum->SetText(
        fmt::format("{}/{}", s.m_ChestNum, TrialLevelConfigMgr::GetCooTaskChestMaxNumByCooRank(guild.GetMyCooRank())));
    m_TextMemNum->SetText(std::to_string(s.m_TaskerNum));
}

void UIPCoopActNewTotalRank::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgClose) return ClosePage();
    if (go == m_ImgPagePrev) {
        // Paging runs in a ring. With last page 3, going back from 0 leads to 3 and going on from
        // 3 leads to 0; with last page 0 both arrows stay on the season page.
        m_PageIdx = m_PageIdx == 0 ? m_CurCookWeedIdx : m_PageIdx - 1;
    } else if (go == m_ImgPageNext) {
        // The test is >= because m_PageIdx is kept between showings while the last page is worked
        // out anew in OnShow; an index past the end also returns to 0.
        m_PageIdx = m_PageIdx >= m_CurCookWeedIdx ? 0 : m_PageIdx + 1;
    } else {
        return;
    }
    RefreshUI(m_PageIdx);
    SetTitle(m_PageIdx);
}

// The members' table

bool UIPCoopActMemTotalTable::TaskNumShowRank::operator()(const UICoopActMemTotalTableParam& a,
                                                          const UICoopActMemTotalTableParam& b) const {
    // Counts decide first, and ids only break ties: 5 tasks come before 3 whatever the ids, and
    // with 5 each, id 10 comes before id 20. Equal rows return false, as a sort predicate must.
    if (a.m_Param_1 != b.m_Param_1) return a.m_Param_1 > b.m_Param_1;
    return a.m_Member.m_PlayerId < b.m_Member.m_PlayerId;
}

void UIPCoopActMemTotalTable::Open() { UISystem::CreateAndGetUIPage<UIPCoopActMemTotalTable>()->AnimationShow(); }

void UIPCoopActMemTotalTable::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImgRoot/ImgBg/Scroll Rect");
    m_BtnClose = Clickable("ImgRoot/BtnClose");
    m_TxtT2 = Child<Text>("ImgRoot/T2/TxtNum");
    m_TxtT3 = Child<Text>("ImgRoot/T3/TxtNum");
}

void UIPCoopActMemTotalTable::OnShow() {
    UIModalPage::OnShow();
    ShowList();
}

// Rebuilds rows, order and totals from the guild's current data. The first figure and the third
// change meaning between seasons, so the mode is read before the rows are filled and the cells
// later use the same static flag.
void UIPCoopActMemTotalTable::ShowList() {
    m_ShowingCoopMemberUnitList.clear();
    m_ShowingTableCellList.clear();
    CooperativeBuilding& guild = Guild();
    const CooperativeTaskData* tasks = Tasks();
    if (guild.IsInCooperative()) {
        m_IsInInterseasonal = guild.IsInInterseasonal();
        for (const CooperativeMember& member : guild.pMyCooperativeUnit()->m_Members) {
            UICoopActMemTotalTableParam row{.m_Member = member};
            // Changes only the row's copy; the guild's own member record keeps its flag.
            row.m_Member.m_CantJoinMatch = false;
            const uint32_t id = member.m_PlayerId;
            // Between seasons m_Param_2 keeps its default 0, since packets bring no points figure
            // here. Without task data all three figures stay 0, but the members are still listed,
            // ordered by id.
            if (tasks && m_IsInInterseasonal) {
                row.m_Param_1 = tasks->GetFinishTaskInPacketCntByPlayerId(id);
                row.m_Param_3 = tasks->GetDelTaskPacketCntByPlayerId(id);
            } else if (tasks) {
                row.m_Param_1 = tasks->GetCooTaskFinishNum(id);
                row.m_Param_2 = tasks->GetCooTaskFinishPoint(id);
                row.m_Param_3 = tasks->GetCooTaskGiveUpNum(id);
            }
            m_ShowingCoopMemberUnitList.push_back(std::move(row));
        }
        std::ranges::stable_sort(m_ShowingCoopMemberUnitList, TaskNumShowRank{});
    }
    // Sized from the finished row list, so each row index has a slot when the refill makes cells
    // register themselves.
    m_ShowingTableCellList.assign(m_ShowingCoopMemberUnitList.size(), {});
    m_ScrollRect->SetTotalCount(static_cast<int>(m_ShowingCoopMemberUnitList.size()));
    m_ScrollRect->RefillCells(0);
    // The icon is a sibling of the total's text. If it is absent, what stays empty and the totals
    // are still written.
    const Ref<Image> what =
        m_TxtT2->node().Parent()->Find("Image") ? m_TxtT2->node().Parent()->Find("Image")->Get<Image>() : Ref<Image>();
    // m_IsInInterseasonal is updated only for a guild member, so it may still hold an earlier
    // value here; the second test keeps that value from choosing the packet totals for a player
    // without a guild.
    if (m_IsInInterseasonal && guild.IsInCooperative()) {
        if (what) what->SetSprite(GameConfig::GetSprite("lz_icon7"));
        m_TxtT2->SetText(std::to_string(tasks ? tasks->GetAllFinishTaskInPacketCnt() : 0));
        m_TxtT3->SetText(std::to_string(tasks ? tasks->GetAllDelTaskPacketCnt() : 0));
    } else {
        if (const ItemConfigUnit* points = ItemConfigMgr::GetItemConfigUnit(ItemId::CoopPoint); points && what) {
            what->SetSprite(GameConfig::GetSprite(points->m_Icon));
        }
        m_TxtT2->SetText(std::to_string(tasks ? tasks->GetCooTaskTotalFinishPoint() : 0));
        m_TxtT3->SetText(std::to_string(tasks ? tasks->GetCooTaskTotalGiveUpNum() : 0));
    }
}

void UIPCoopActMemTotalTable::OnClick(PointerEvent&, Ref<Node> go) {
    if (pVisible() && go == m_BtnClose) ClosePage();
}

void UICoopActMemTotalTableCell::OnCreate() {
    const Node& root = node();
    m_BG = root.Get<Image>();
    m_TxtName = Bind(root, "TxtName");
    m_TxtRight = Bind(root, "TxtRight");
    m_TxtLvl = Bind(root, "ImgLvl/Text");
    m_ImgHead = Bind<Image>(root, "ImgHeadIcon");
    m_TextT1 = Bind(root, "ObjArry/T1/TxtNum");
    m_TextT2 = Bind(root, "ObjArry/T2/TxtNum");
    m_TextT3 = Bind(root, "ObjArry/T3/TxtNum");
}

// Registers the cell for its row, then draws it. An index past the rows gets neutral figures and
// the plain background, and returns before rows is indexed.
void UICoopActMemTotalTableCell::ScrollCellIndex(int idx) {
    m_Idx = idx;
    const auto& rows = UIPCoopActMemTotalTable::m_ShowingCoopMemberUnitList;
    if (idx >= 0 && idx < static_cast<int>(UIPCoopActMemTotalTable::m_ShowingTableCellList.size())) {
        UIPCoopActMemTotalTable::m_ShowingTableCellList[idx] = Ref<UICoopActMemTotalTableCell>(this);
    }
    if (idx < 0 || idx >= static_cast<int>(rows.size())) {
        m_TextT1->SetText("0/0");
        m_TextT2->SetText("0");
        m_TextT3->SetText("0");
        m_BG->SetSprite(GameConfig::GetSprite("cooperative_Interface3"));
        return;
    }
    const UICoopActMemTotalTableParam& row = rows[idx];
    const CooperativeMember& member = row.m_Member;
    ShowCoopName(m_TxtName, member.m_VillageName);
    m_TxtLvl->SetText(std::to_string(member.m_Lvl));
    m_ImgHead->SetSprite(GameConfig::GetPlayerHeadIconSprite(member.m_HeadRes));
    // The points figure's whole group is switched, label included. Both branches set it, because a
    // recycled cell may have been hidden by its last use.
    const Ref<Node> pointsGroup = m_TextT2->node().Parent();
    if (UIPCoopActMemTotalTable::m_IsInInterseasonal) {
        m_TextT1->SetText(std::to_string(row.m_Param_1));
        pointsGroup->SetActive(false);
    } else {
        // Shown as finished tasks over the rank's limit, so 3 finished with a limit of 8 reads
        // "3/8".
        m_TextT1->SetText(fmt::format("{}/{}", row.m_Param_1, Guild().GetMyCooTaskMaxNumByCooRank()));
        m_TextT2->SetText(std::to_string(row.m_Param_2));
        pointsGroup->SetActive(true);
    }
    m_TextT3->SetText(std::to_string(row.m_Param_3));
    // The background is set for each row, not just the player's own, or a recycled cell would
    // carry the highlight to another member.
    m_BG->SetSprite(
        GameConfig::GetSprite(member.m_PlayerId == Me() ? "cooperative_Interface41" : "cooperative_Interface3"));
    m_TxtRight->SetText(CooperativeBuilding::GetCoopRightString(member.m_MemberRight));
}

}  // namespace tamwick
