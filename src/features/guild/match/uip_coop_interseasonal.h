#pragma once

#include <array>
#include <vector>

#include "features/guild/tasks/coop_task_data.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class ScrollView;
class Slider;
class Text;
class UIPConfirmDialog;
class UICoopInSItemCell;
class UICoopInSTotalCell;
struct TrialBreakAwardsConfigUnit;

// The page of the time between seasons. Tab 1 lists the guild's task packets, each of three tasks, with the chosen
// packet on the right and the player's own packets below; tab 2 is the track of reward sites that the guild's finished
// tasks move along; tab 3 shows last season's best three guilds. The bottom bar has the match's time and the count
// of finished tasks against the next site.
class UIPCoopInterseasonal final : public UIModalPage {
public:
    static constexpr int SLOTS = 3;
    static constexpr int SITES = 10;
    static constexpr int REWARD_SLOTS = 5;
    static constexpr int PREV_SEASON_ROWS = 3;

    static inline int m_ShowingLabel = 0;

    UIPCoopInterseasonal() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    static void Open();
    static Ref<UIPCoopInterseasonal> Visible();

    void OnCreateChild() override;
    void ClickTab(int tabPage);

    // Called by the guild's handlers and its task timer while the page shows.
    void OnGoingTaskUpdate(const CooperativeTaskPacket& packet, const CooperativeTaskInPacket& task, int taskIdx,
                           float leftTime);
    void OnCDTaskUpdate(const CooperativeTaskPacket& packet, float leftTime);
    void OnMatchGamingUpdate(float leftTime);
    void OnMatchFinishUpdate(float leftTime);
    void OnMatchFinish(int weekIdx);
    void OnRecvTaskPacketDataUpdate(const CoopTaskPacketRef& packet);
    void OnClickIdleOrCDTask(UICoopInSItemCell* cell, const CoopTaskPacketRef& packet, bool forceUpdate);

    // The go-to-guild popup of tab 3 closes at the next touch, unless the touch is on its visit button.
    bool pGotoCoopCellOnDown() const { return m_GotoCoopCellOnDown; }
    void pGotoCoopCellOnDown(bool down) { m_GotoCoopCellOnDown = down; }
    void CheckHideTips();

    // What tab 2 shows of the guild's progress, for the tests.
    int GetRewardNextPoint() const;
    static float GetBoatSliderLeftPoint(int index);
    const CoopTaskPacketRef& pCurSelectTaskPacket() const { return m_CurSelectTaskPacket; }
    const std::vector<Ref<UICoopInSItemCell>>& pItemCells() const { return m_UICoopInSItemCellList; }
    const std::vector<Ref<UICoopInSTotalCell>>& pTotalCells() const { return m_UICoopInSTotalCellList; }

    void PlaySiteRewardCanCollectEffect();
    void StopSiteRewardCanCollectEffect() { m_StopPlaySiteRewardCanCollect = true; }

private:
    struct Slot {
        Ref<Node> m_Root, m_TimeBox, m_BtnBegin, m_BtnGarbage;
        Ref<Image> m_Bg, m_Icon, m_Flag, m_MemberIcon;
        Ref<Text> m_NeedNum, m_FinisTip, m_RemainTime;
    };
    struct SiteFlag {
        Ref<Node> m_Rect, m_Chest, m_Img, m_CanGet;
        Ref<Text> m_Need;
    };
    struct PrevRow {
        Ref<Node> m_Rect;
        Ref<Image> m_Trophy, m_BadgeIcon, m_BadgeIconBG, m_BadgeKuang;
        Ref<Text> m_Name, m_Score;
    };

    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    void BindTab1();
    void BindTab2();
    void BindTab3();
    void ShowListP1();
    void BuildMyPackets();
    void ShowPanel(const Ref<Node>& panel);
    void RefreshFinishTaskNumUI();
    void CheckAndPlayChestReward();
    void RefreshCDTask();
    void StartSlotTask(int slot);
    void ShowRankList_P2();
    void TryCollectSiteReward();
    void ShowRankList_P3();
    int ReachedSites(int finished) const;
    Sequence CorUpdateBoatScoreObjPos(int flagIdx);
    Sequence CorPlaySiteRewardCanCollect();
    Sequence CorCheckHideTips();

    // Frame and bottom bar
    Ref<Node> m_BtnClose, m_BtnQuestion, m_BtnClass1, m_BtnClass2, m_BtnClass3;
    std::array<Ref<Node>, 3> m_AllAdroningBtnList;
    Ref<Image> m_ImgOnTab2;
    Ref<Text> m_TxtTotalRemainTime, m_TxtTaskNum;
    Ref<Node> m_RectPage1, m_Rect_P2, m_Rect_P3;

    // Tab 1
    Ref<Node> m_P1NoSelectPacketRoot, m_P1SelectPacketRoot, m_P1PacketCDIngRoot, m_BtnBigGarbage, m_BtnTaskCDSpeedUp;
    Ref<Node> m_ScrollTaskList_P1, m_ScrollTaskAndMemList_P1, m_BtnShowTotalList_P1, m_BtnLvChest_P1;
    Ref<Node> m_TaskNoActObj_P1, m_TotalNoAct_P1;
    Ref<ScrollView> m_ScrollTotal_P1;
    Ref<Image> m_ChestIcon_Right_P1;
    Ref<Text> m_TextChest_Right_P1, m_TxtTaskCDTime, m_TxtTaskCDDiamond, m_TextChestNum_P1, m_RemainTimeToBegin_P1;
    std::array<Slot, SLOTS> m_Slots;

    // Tab 2
    Ref<Node> m_RectScrollCell_P2, m_ImgBoat, m_RectChestFlagObj, m_RectScoreCell_P2;
    Ref<Text> m_CoopName_P2, m_TextScore_P2, m_TaskCurNum_P2;
    Ref<Image> m_CurBadgeIcon_P2, m_CurBadgeIconBG_P2, m_CurBadgeIconKuang_P2;
    Ref<Slider> m_TaskProgressSlider_P2;
    std::array<SiteFlag, SITES> m_Flags;
    std::array<Ref<Image>, REWARD_SLOTS - 1> m_ImgRewardIcon_P2;
    std::array<Ref<Text>, REWARD_SLOTS - 1> m_TextRewardIcon_P2;
    std::array<Ref<Image>, REWARD_SLOTS> m_PointReward_P2;
    std::array<Ref<Node>, REWARD_SLOTS> m_LockReward_P2;
    Ref<Image> m_ImgRewardIcon_5_1_P2, m_ImgRewardIcon_5_2_P2;
    Ref<Text> m_TextRewardIcon_5_1_P2, m_TextRewardIcon_5_2_P2;
    std::array<const TrialBreakAwardsConfigUnit*, SITES> m_TrialAwardsConfigList{};

    // Tab 3
    Ref<Node> m_BtnTotal_P3, m_BtnBuyAdward;
    std::array<PrevRow, PREV_SEASON_ROWS> m_PrevRows;

    CoopTaskPacketRef m_CurSelectTaskPacket;
    std::vector<Ref<UICoopInSItemCell>> m_UICoopInSItemCellList;
    std::vector<Ref<UICoopInSTotalCell>> m_UICoopInSTotalCellList;
    float m_WeekMatchLeftTime = 0;
    int m_TaskCDDiamond = 0;
    Ref<UIPConfirmDialog> m_ConfirmPage;
    Ref<Node> m_NeedLevelTip, m_HadOneInterseasonalTaskTip;
    bool m_StopPlaySiteRewardCanCollect = true;
    bool m_BoatScoreFollowing = false;
    bool m_GotoCoopCellOnDown = false;
    bool m_CorCheckHideTips = false;
};

// A packet of the guild's list: its icon, how many of its tasks are taken, a lock when none is free.
class UICoopInSItemCell final : public UIComponent {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/UICell/UICoopInSItemCell";

    const CoopTaskPacketRef& pTaskPacket() const { return m_TaskPacket; }
    void DoInit(const CoopTaskPacketRef& packet);
    void Retake(const CoopTaskPacketRef& packet) { m_TaskPacket = packet; }
    void InitUI();
    void OnMemberQuit() {}
    void OnSelect();
    void OnDeselect();

private:
    CoopTaskPacketRef m_TaskPacket;
    Ref<Image> m_ImgBG, m_ImgIcon, m_ImgGoingFlag;
    Ref<Node> m_ImgLock, m_ImgSelectEffect;
    Ref<Text> m_TxtGoingNum;
};

// A packet in which the player holds a task: its three tasks with their takers and how far they got.
class UICoopInSTotalCell final : public UIComponent {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/UICell/UICoopInSTotalCell";

    void DoInit(const CoopTaskPacketRef& packet);
    void InitUI();
    void OnMemberQuit() {}
    void OnSelect() {}
    void OnDeselect() {}

private:
    CoopTaskPacketRef m_TaskPacket;
    Ref<Image> m_ImgChestIcon, m_ImgChestStateFlag;
    std::array<Ref<Image>, 3> m_ImgTaskBg{}, m_ImgTaskIcon{}, m_ImgTaskState{};
    std::array<Ref<Text>, 3> m_TxtTaskProgressNum{};
};

}  // namespace tamwick
