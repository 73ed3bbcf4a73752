/*
 * Lays out a modal page that shows one guild match in three tabs and keeps the node handles, cell
 * lists and selected task that those tabs work on. Control comes in from two sides: taps, which
 * arrive through the private click overrides, and public On... calls, which report task, timer and
 * match changes. Both work on the same members, above all the current task selection and the cell
 * lists. Handles start out empty, so binding has to come before any drawing that uses them.
 */
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "features/guild/match/race_track.h"
#include "features/guild/tasks/coop_task_data.h"
#include "ui/page/modal_page.h"

namespace tamwick {

// Forward declarations are enough here because these types appear only inside Ref, behind raw
// pointers or as pointer elements. Code that calls into them needs their full definitions.
class Image;
class ScrollView;
class Text;
class UIPConfirmDialog;
class UICoopActItemCell;
class UICoopActMemberCell;
class UICoopActTotalCell;
struct TrialAwardsConfigUnit;

// The page of the guild's week match. Tab 1 is the task board with the members at work and the player's own record,
// tab 2 the week's race of guilds with the chest flags and the week reward, tab 3 the season's course and rankings.
// A bottom bar shows the match's time, the guild's points and the player's guild coins.
class UIPCoopActive final : public UIModalPage {
public:
    // Array size as well as count: m_Lanes holds 15 entries, so valid indexes run from 0 to 14. A
    // list of guilds longer than that must be cut before it is used to index the lanes.
    static constexpr int LANES = 15;
    // Sizes both m_Flags and m_TrialAwardsConfigList, which keeps the two arrays the same length
    // when the number changes.
    static constexpr int FLAGS = 10;
    static constexpr int COURSE_POINTS = 9;
    static constexpr int PREV_SEASON_ROWS = 3;
    static constexpr int SEASON_ROWS = 20;
    static constexpr int REWARD_SLOTS = 4;
    // Unlike the counts above it, this sizes no array.
    static constexpr int BOOK_SECONDS = 60;

    // The tab shown last, kept when the page goes.
    static inline int m_ShowingLabel = 0;

    UIPCoopActive() : UIModalPage(BackgroundTap::Ignored) {}

    // Returns nothing, so a caller that needs the page afterwards has to ask Visible() and allow
    // for none.
    static void Open();
    // The page while it shows, else none.
    static Ref<UIPCoopActive> Visible();

    Ref<Text> pTxtTotalCooCoin() const { return m_TxtTotalCooCoin; }
    bool pIsPlayingWeekReward() const { return m_IsPlayingWeekReward; }

    void OnCreateChild() override;
    // The flag separates a tap on the tab itself from a switch made by code; ShowListP1 takes the
    // same flag.
    void ClickTab(int tabPage, bool fromClickTabUI);
    void SetTile(const std::string& title, int weekIdx);
    void RefreshMyTotalCooPointAndCoinUI();
    void RefreshTab2IconGrayOrNot();
    void SetWeekRewardUI();
    void OnCoopMemberQuit(uint32_t playerId);
    void PlayAddCooCoinNumEffect();

    // Tab 1
    void ShowListP1(bool fromClickTabUI);
    // The cell comes as a raw pointer, which carries no ownership, while the task comes as a
    // shared handle that can be kept as the selection.
    void OnClickIdleOrCDTask(UICoopActItemCell* cell, const CoopTaskRef& task, bool forceUpdate);
    void OnClickGoingTask(UICoopActMemberCell* cell, const CoopTaskRef& task);
    void RefreshRemainTaskNumUI();
    void BuyCooTask();
    void RefreshCDTask();
    // The timed task updates take a plain reference, not a CoopTaskRef, so the task must not be
    // stored from here beyond the call.
    void OnCDTaskUpdate(const CooperativeTask& task, float leftTime);
    void OnIdleTaskBookUpdate(const CooperativeTask& task, float leftTime);
    void OnIdleTaskRelayUpdate(const CooperativeTask& task, float leftTime);
    void OnGoingTaskUpdate(const CooperativeTask& task, float leftTime);
    void OnRecvTaskDataUpdate(const CoopTaskRef& task);

    // Tabs 2 and 3, and the match's own moments
    void ShowRankList_P2();
    void ShowRankList_P3();
    void OnMatchGamingUpdate(float leftTime);
    void OnMatchFinishUpdate(float leftTime);
    void OnMatchFinish(int weekIdx);
    void OnMatchStart(int weekIdx);
    void OnCoopRankChangePlayFinish();
    void OnRecvCooWeekMatchTeamsUpdate();

    // The three list getters return references to the page's own vectors, without copying.
    // Rebuilding a list invalidates iterators into it, so don't loop over one while calling
    // something that may refill it.
    const std::vector<Ref<UICoopActItemCell>>& pTaskList_P1() const { return m_TaskList_P1; }
    const std::vector<Ref<UICoopActMemberCell>>& pMemList_P1() const { return m_MemList_P1; }
    const std::vector<Ref<UICoopActTotalCell>>& pMyActList_P1() const { return m_MyActList_P1; }
    // This is a view of the live selection: it changes when the player picks another task. Copy
    // the handle to hold on to one task across a later step.
    const CoopTaskRef& pCurSelectTask() const { return m_CurSelectTask; }
    int pTaskCDDiamond() const { return m_TaskCDDiamond; }

    // The popups over the page close at the next touch, unless it is on a popup's visit button.
    void CheckHideTips();

    // Each shows one part of the page alone.
    void TestP1();
    void TestP11();
    void TestP2();
    void pGotoCoopCellOnDown(bool down) { m_GotoCoopCellOnDown = down; }

private:
    struct Lane {
        Ref<Node> m_Rect, m_Boat, m_Title, m_ScoreObj, m_RankNumBG;
        Ref<Image> m_RankNumImage, m_BadgeIcon, m_BadgeIconBG, m_BadgeKuang;
        std::array<Ref<Image>, 3> m_Water;
        Ref<Text> m_TextScore, m_TextRankNum;
    };
    struct Flag {
        Ref<Node> m_Rect;
        Ref<Image> m_Image;
        Ref<Text> m_Text;
    };
    // One row layout serves both the previous season's 3 rows and the current 20, so DrawBadge can
    // take a row from either array.
    struct SeasonRow {
        Ref<Node> m_Rect, m_RankChange;
        Ref<Image> m_Trophy, m_BadgeIcon, m_BadgeIconBG, m_BadgeKuang;
        Ref<Text> m_Rank, m_Name, m_Score;
    };

    // Private here, yet still reached through the base class's virtual calls; other code can't
    // call them on this type directly.
    void OnShow() override;
    void OnHide() override;
    void OnClickModalBackground() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    void BindTab1();
    void BindTab2();
    void BindTab3();
    void ScrollToMyTasks();
    void CollectWeekReward();
    void TakeSelectedTask();
    void GiveUpSelectedTask();
    void BookSelectedTask();
    void ShowOnlyPanel(const Ref<Node>& panel);
    // The tip is taken by non-const reference, so the method can store a node in the caller's own
    // member.
    void ShowTipOnce(Ref<Node>& tip, std::string_view key);
    void ClearCells();
    void OnDown(const Ref<Node>& go);
    void ShowBookInfo();
    void ShowOnlyPart(const Ref<Node>& part);
    // An empty start position is a valid argument, so the body must handle it before reading the
    // value.
    void TakeFlyingCoin(const Ref<Node>& icon, int itemId, int itemNum, std::optional<Vec3> from);
    void ShowStarFlagTips(const PointerEvent& event);
    Sequence CorCheckHideTips();
    void PlayAddCooPoint(float delay, int nAdd);
    void PlayAddCooCoin(float delay, int nAdd);
    // The arrived action runs later than the call itself, so whatever it captures has to stay
    // valid until then.
    void FlyToBottom(const Ref<Image>& target, float delay, Action arrived);
    Sequence CorPlayTxtNum(Ref<Text> text, int from, int to, float duration, bool isCoopCoin);
    Sequence CorUpdateBoatScoreObjPos();
    Sequence CorUpdateRankTitle_P2_Pos();
    Sequence CorUpdateRankTitle_P3_Pos();
    // Returned by value, which is why the header includes race_track.h instead of declaring the
    // type.
    RaceTrack TrackAtRank(int rank) const;
    void ScrollRaceToOwnBoat();
    void DrawBadge(const SeasonRow& row, const wire::GuildBadge& badge) const;

    // Frame and bottom bar
    Ref<Node> m_BtnClose, m_BtnQuestion, m_BtnClass1, m_BtnClass2, m_BtnClass3;
    std::array<Ref<Node>, 3> m_AllAdroningBtnList;
    Ref<Image> m_ImgTab2Icon, m_ImgCooPoint, m_ImgMyCooCoin;
    Ref<Text> m_TxtTile, m_TxtTotalRemainTime, m_TxtTotalCooPoint, m_TxtTotalCooCoin;
    Ref<Node> m_RectPage1, m_Rect_P2, m_Rect_P3;

    // Tab 1
    Ref<Node> m_TaskNoActObj_P1, m_BtnTotalNoAct_P1, m_NoSelectObj_P1, m_SelectNoActive_P1, m_SelectObj_P1;
    Ref<Node> m_NoTaskObj_P1, m_RectRemainBG, m_RectBuyTaskObj, m_BtnBuyTask, m_BtnTaskCDSpeedUp;
    Ref<Node> m_BtnGarbage_P1, m_BtnBegin_P1, m_BtnBook_P1, m_OtherMemberIcon_P1, m_ImgBookInfo;
    Ref<Node> m_ScrollTaskList_P1, m_ScrollMemberList_P1, m_ScrollTotalActList_P1, m_BtnShowTotalList_P1;
    Ref<ScrollView> m_ScrollTotal_P1;
    Ref<Text> m_RemainTimeToBegin_P1, m_TxtCantJoinMatch, m_RemainTaskCnt_P1, m_TextBuyTaskPrice, m_TxtTaskCDTime;
    Ref<Text> m_TxtTaskCDDiamond, m_TextSelectTitle_P1, m_TxtTaskExDesc, m_TextNeedItem_P1, m_TaskRemainTime_P1;
    Ref<Text> m_TaskReward_P1, m_TaskScore_P1, m_TxtBookInfo, m_TxtBookTime;
    Ref<Image> m_ImgNeedItem_P1, m_ImgNeedItemRelay, m_ImgOtherMemberIcon;

    // Tab 2
    std::array<Lane, LANES> m_Lanes;
    std::array<Flag, FLAGS> m_Flags;
    // The braces set all ten pointers to null; without them they would hold garbage until filled.
    // They are borrowed, so the page must not delete them and should check for null.
    std::array<const TrialAwardsConfigUnit*, FLAGS> m_TrialAwardsConfigList{};
    Ref<ScrollView> m_BoatScrollView_P2;
    bool m_RaceShown = false;
    Ref<Node> m_RectChestFlagObj, m_RectRankTitle_P2, m_BtnLvChest_P2, m_RectGetReward_P2, m_BtnGetReward_R2;
    Ref<Image> m_BtnRankLv_P2, m_ImgRewardMyCoopRank;
    Ref<Text> m_TextChestNum, m_TxtRewardMyCoopRankName, m_TxtRewardMyCoopWeekRank, m_TxtRewardMatchMemNum;
    std::array<Ref<Image>, REWARD_SLOTS> m_ImgRewardIcon;
    std::array<Ref<Text>, REWARD_SLOTS> m_TxtRewardNum;

    // Tab 3
    Ref<Node> m_StarFlagTipsCell, m_BtnQues_P3;
    bool m_CorCheckHideTips = false, m_GotoCoopCellOnDown = false;
    Ref<Node> m_RectBoat, m_BtnTotalRank, m_BtnAllTopRank_P3, m_BtnBuyAdward, m_ScrollCurRankListContent_P3;
    Ref<Node> m_RectRankTitle_P3;
    std::array<Ref<Node>, COURSE_POINTS> m_BoatPointList;
    // The inline "class Slider" also declares the type in this namespace, so it needs no line
    // among the forward declarations above.
    Ref<class Slider> m_BoatProgress;
    std::array<SeasonRow, PREV_SEASON_ROWS> m_PrevRows;
    std::array<SeasonRow, SEASON_ROWS> m_NewRows;

    CoopTaskRef m_CurSelectTask;
    // The page holds counted handles to its cells, so a cell dropped from the screen can live on
    // until its entry here is cleared too.
    std::vector<Ref<UICoopActItemCell>> m_TaskList_P1;
    std::vector<Ref<UICoopActMemberCell>> m_MemList_P1;
    std::vector<Ref<UICoopActTotalCell>> m_MyActList_P1;
    float m_WeekMatchLeftTime = 0;
    int m_TaskCDDiamond = 0;
    Ref<UIPConfirmDialog> m_ConfirmPage;
    bool m_IsPlayingWeekReward = false;
    Ref<Node> m_NoMoreTaskQuotaTip, m_FinishedRelayTaskTip, m_NoOneAcceptedTaskTip, m_NoWeekListTip;
    // One flag for each of the three position-following sequences: boat scores, the tab 2 title
    // and the tab 3 title. They are separate so that one can run without the others.
    bool m_BoatScoreFollowing = false, m_Title2Following = false, m_Title3Following = false;
};

}  // namespace tamwick
