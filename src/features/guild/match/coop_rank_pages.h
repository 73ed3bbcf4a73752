#pragma once

#include <array>
#include <vector>

#include "engine/canvas/recycling_list.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/tasks/coop_task_data.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UICoopActWorldTopCell;
class UICoopActMemTotalTableCell;

// Every guild of this season's ranking, best first.
class UIPCoopActWorldTop final : public UIModalPage {
public:
    UIPCoopActWorldTop() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    // The rows shown: the ranking as the task board keeps it.
    static inline std::vector<CooperativeSeasonMatchRank> m_CoopMatchRankList;
    static inline std::vector<Ref<UICoopActWorldTopCell>> m_ShowingCellList;

    static void Open();
    void OnCreateChild() override;
    void ClickTab(int tab);

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<RecyclingList> m_ScrollRect;
    Ref<Node> m_BtnClose, m_BtnClass1, m_BtnClass2;
    std::array<Ref<Node>, 2> m_AllAdroningBtnList;
    int m_ShowingLabel = -1;
};

class UICoopActWorldTopCell final : public ScrollCellDataUnit {
public:
    int pIdx() const { return m_Idx; }
    void OnCreate() override;
    void ScrollCellIndex(int idx) override;
    void SetCellUI();

private:
    int m_Idx = 0;
    CooperativeSeasonMatchRank m_CoopUnit;
    Ref<Text> m_TextRank, m_NewRankCoopName_P3, m_TextNewTopRankScore_P3;
    Ref<Image> m_NewBadgeIcon_P3, m_NewBadgeIconBG_P3, m_NewBadgeIconKuang_P3;
    Ref<Node> m_RectNewRankUpOrDown_P3;
};

// The guild's points week by week: a season page with the weeks' totals, and a page for each week with how its
// points were made, the chests won and how many members raced.
class UIPCoopActNewTotalRank final : public UIModalPage {
public:
    static constexpr int LINES = 5;

    static void Open();
    void OnCreateChild() override;
    void SetTitle(int page);
    void RefreshUI(int page);
    int pPageIdx() const { return m_PageIdx; }
    int pLastPage() const { return m_CurCookWeedIdx; }

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<Node> m_ImgClose, m_ImgPagePrev, m_ImgPageNext, m_RectPageTotal, m_RectPageWeek, m_ImgChest, m_ImgMem;
    Ref<Text> m_Title, m_TextChestNum, m_TextMemNum;
    std::array<Ref<Text>, LINES> m_TextScore_Total, m_TextScore_Week;
    int m_PageIdx = 0;
    int m_CurCookWeedIdx = 0;
};

// A member's row of the member table, with the three figures it is sorted and shown by.
struct UICoopActMemTotalTableParam {
    CooperativeMember m_Member;
    int m_Param_1 = 0;  // finished tasks (in packets, between seasons)
    int m_Param_2 = 0;  // their points; 0 between seasons
    int m_Param_3 = 0;  // given-up tasks (deleted packets, between seasons)
};

// What each member did this week, most finished tasks first, and the guild's totals above.
class UIPCoopActMemTotalTable final : public UIModalPage {
public:
    UIPCoopActMemTotalTable() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    static inline std::vector<UICoopActMemTotalTableParam> m_ShowingCoopMemberUnitList;
    static inline std::vector<Ref<UICoopActMemTotalTableCell>> m_ShowingTableCellList;
    static inline bool m_IsInInterseasonal = false;

    // More finished tasks first; on a tie the lower player id.
    struct TaskNumShowRank {
        bool operator()(const UICoopActMemTotalTableParam& a, const UICoopActMemTotalTableParam& b) const;
    };

    static void Open();
    Ref<RecyclingList> pScrollRect() const { return m_ScrollRect; }
    void OnCreateChild() override;
    void ShowList();

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<RecyclingList> m_ScrollRect;
    Ref<Node> m_BtnClose;
    Ref<Text> m_TxtT2, m_TxtT3;
};

class UICoopActMemTotalTableCell final : public ScrollCellDataUnit {
public:
    int pIdx() const { return m_Idx; }
    void OnCreate() override;
    void ScrollCellIndex(int idx) override;

private:
    int m_Idx = 0;
    Ref<Image> m_BG, m_ImgHead;
    Ref<Text> m_TxtName, m_TxtRight, m_TxtLvl, m_TextT1, m_TextT2, m_TextT3;
};

// A season row's change of place: only "NoChange", or "Up" or "Down" with the number of places.
void ShowRankChange(const Ref<Node>& marker, int change);

}  // namespace tamwick
