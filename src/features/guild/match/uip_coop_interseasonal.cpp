/*
 * Drives a three-tab guild match page: a board of task packets to take or drop, a reward track
 * with a boat, and last season's ranking. OnCreateChild binds the nodes, ClickTab redraws a tab
 * from the guild singleton's data, and button clicks go through OnClick. Server replies and timer
 * ticks arrive through the On... hooks, which match packets by m_PosId because an update brings a
 * new object. m_CurSelectTaskPacket links the cells, the right-hand panel and the confirm dialogs,
 * and it can change or empty while a dialog is open. Rewards are credited locally, then cleared,
 * then reported to the server.
 */
#include "features/guild/match/uip_coop_interseasonal.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/coop_active_cells.h"
#include "features/guild/match/coop_explain_pages.h"
#include "features/guild/match/coop_rank_pages.h"
#include "features/guild/match/coop_reward_pages.h"
#include "features/guild/match/coop_store_page.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/guild/tasks/trial_config.h"
#include "features/hud/dialogs/briefs.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "foundation/game_helpers.h"
#include "foundation/game_text.h"
#include "foundation/speedup_config.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/page/block_op.h"
#include "ui/tools.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using enum COOPERATIVE_TASK_STATUS;
constexpr Vec2 kBottomBriefOffset{0, 35}, kSlotBriefOffset{0, 25}, kTaskBriefOffset{0, 20};
constexpr Color kMySlot{0.89f, 0.79f, 0.9f, 1}, kOtherSlot{0.97f, 0.95f, 0.88f, 1};
constexpr Vec2 kRowPopup{-120, 0};
// kTagFlipX is compared with a flag's Position(), while kTagAside, kTagY and kTagLimit apply to
// the tag's anchored position, so the two groups must not be mixed. kTrackPast is extra track
// width beyond the scaled site location.
constexpr float kTrackPast = 1200, kTagFlipX = 8, kTagAside = 120, kTagY = 180, kTagLimit = 400;

CooperativeBuilding& Guild() { return *CooperativeBuilding::instance; }
// Gives a read-only view that may be null, so callers test it. Code that has to clear something
// takes the mutable pointer from Guild() instead.
const CooperativeTaskData* Tasks() { return Guild().pMyCooTasks(); }
CooperativeTaskBuilding* Board() { return CooperativeTaskBuilding::instance.Get(); }
uint32_t Me() { return PlayerMgr::instance().pPlayerId; }
// Missing task data counts as 0 finished tasks, which lets the labels, slider and boat be drawn
// without a null check of their own.
int Finished() {
    const CooperativeTaskData* tasks = Tasks();
    return tasks ? tasks->GetAllFinishTaskInPacketCnt() : 0;
}

// The index and task that the lookup fills in are discarded, as the callers need just the yes or
// no. Null data means no running task.
bool HasGoing(const CooperativeTaskData* tasks) {
    int idx = 0;
    const CooperativeTaskInPacket* task = nullptr;
    return tasks && tasks->GetCooGoingTaskPacket(Me(), idx, task);
}

void ShowAward(const Ref<Image>& icon, const Ref<Text>& count, const ItemIDAndNumUnit& award) {
    icon->SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", award.m_ItemId)));
    count->SetText(fmt::format("×{}", award.m_ItemNum));
    // An item without a config row still gets its icon and count, but no info popup is attached to
    // it.
    if (const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(award.m_ItemId)) {
        UIItemInfo::Init(icon->NodeRef(), row, 0, 50);
    }
}

}  // namespace

TAMWICK_COMPONENT(UIPCoopInterseasonal);
TAMWICK_COMPONENT(UICoopInSItemCell);
TAMWICK_COMPONENT(UICoopInSTotalCell);

void UIPCoopInterseasonal::Open() { UISystem::CreateAndGetUIPage<UIPCoopInterseasonal>()->AnimationShow(); }

// The cells reach the page through this lookup at click time and hold no reference to it. The
// result can be empty, so test it before use.
Ref<UIPCoopInterseasonal> UIPCoopInterseasonal::Visible() { return UISystem::GetVisibleUIPage<UIPCoopInterseasonal>(); }

void UIPCoopInterseasonal::OnCreateChild() {
    m_BtnClose = Clickable("BtnClose");
    m_BtnQuestion = Clickable("BtnQue");
    m_BtnClass1 = Clickable("ImgRoot/TagBtns/Btn1");
    m_BtnClass2 = Clickable("ImgRoot/TagBtns/Btn2");
    m_BtnClass3 = Clickable("ImgRoot/TagBtns/Btn3");
    // The list order has to follow the tab numbers 1 to 3, since ClickTab hands this list and the
    // number to ChooseCoopTab together.
    m_AllAdroningBtnList = {m_BtnClass1, m_BtnClass2, m_BtnClass3};
    m_ImgOnTab2 = Child<Image>("ImgRoot/TagBtns/Btn2/Image");
    m_TxtTotalRemainTime = Child<Text>("ImgRoot/Bottom/TimeBG/TextTime");
    m_TxtTaskNum = Child<Text>("ImgRoot/Bottom/ImgCooPointBg/TaskNum");
    // The hint is attached to the parent box of the text, not to the text node itself.
    UITextBrief::Init(m_TxtTotalRemainTime->node().Parent(), GameConfig::GetString("coo.task.tip3"), ETextBriefDir::UP,
                      kBottomBriefOffset);
    UITextBrief::Init(m_TxtTaskNum->node().Parent(), GameConfig::GetString("UIPCoopInterseasonal.UI.3"),
                      ETextBriefDir::UP, kBottomBriefOffset);
    BindTab1();
    BindTab2();
    BindTab3();
}

void UIPCoopInterseasonal::BindTab1() {
    m_RectPage1 = Child("ImgRoot/TaskObj");
    // Tab 1 starts active and the bind methods of the other two tabs switch theirs off, the same
    // state that ClickTab(1) sets.
    m_RectPage1->SetActive(true);
    m_P1NoSelectPacketRoot = Child("ImgRoot/TaskObj/NoSelectObj");
    m_P1SelectPacketRoot = Child("ImgRoot/TaskObj/SelectObj");
    m_P1PacketCDIngRoot = Child("ImgRoot/TaskObj/SelectNoActiveObj");
    m_ChestIcon_Right_P1 = Child<Image>("ImgRoot/TaskObj/SelectObj/Icon");
    m_TextChest_Right_P1 = Child<Text>("ImgRoot/TaskObj/SelectObj/ChestName");
    m_BtnBigGarbage = Clickable("ImgRoot/TaskObj/SelectObj/BtnGarbage");
    m_TxtTaskCDTime = Child<Text>("ImgRoot/TaskObj/SelectNoActiveObj/ImgBg/TxtTime");
    m_TxtTaskCDDiamond = Child<Text>("ImgRoot/TaskObj/SelectNoActiveObj/BuyFin/Price");
    m_BtnTaskCDSpeedUp = Clickable("ImgRoot/TaskObj/SelectNoActiveObj/BuyFin");
    m_ScrollTotal_P1 = Child<ScrollView>("ImgRoot/TaskObj/ScrollBG");
    m_ScrollTaskList_P1 = Child("ImgRoot/TaskObj/ScrollBG/Content/TaskRect");
    m_ScrollTaskAndMemList_P1 = Child("ImgRoot/TaskObj/ScrollBG/Content/TotalRect");
    m_BtnShowTotalList_P1 = Clickable("ImgRoot/TaskObj/ScrollBG/Content/TaskLog/BtnTotal");
    m_BtnLvChest_P1 = Clickable("ImgRoot/TaskObj/Kuang/Chest");
    m_TextChestNum_P1 = Child<Text>("ImgRoot/TaskObj/Kuang/NumText");
    m_TaskNoActObj_P1 = Child("ImgRoot/TaskNoActObj");
    m_RemainTimeToBegin_P1 = Child<Text>("ImgRoot/TaskNoActObj/PanelBG/Obj/TimeBG/TxtTime");
    m_TotalNoAct_P1 = Clickable("ImgRoot/TaskNoActObj/PanelBG/Obj/BuyFin");
    // Scene names count from 1 and the array from 0, so Group_1 fills m_Slots[0]. The loops
    // elsewhere use the array index, which is also the task index within the packet.
    for (int n = 1; n <= SLOTS; ++n) {
        Slot& slot = m_Slots[n - 1];
        const std::string root = fmt::format("ImgRoot/TaskObj/SelectObj/NumObj/Group_{}", n);
        slot.m_Root = Child(root);
        slot.m_Bg = slot.m_Root->Get<Image>();
        slot.m_Icon = Child<Image>(root + "/Icon");
        slot.m_Flag = Child<Image>(root + "/Icon/ImgFlag");
        slot.m_NeedNum = Child<Text>(root + "/Icon/Num");
        slot.m_FinisTip = Child<Text>(root + "/TxtTip");
        slot.m_RemainTime = Child<Text>(root + "/TimeBG/TimeText");
        // The box holds both the clock icon and the time text, so switching it off for a finished
        // or failed task hides the two together.
        slot.m_TimeBox = slot.m_RemainTime->node().Parent();
        UITextBrief::Init(Child(root + "/TimeBG/TimeIcon"), GameConfig::GetString("coo.task.tip6"), ETextBriefDir::UP,
                          kSlotBriefOffset);
        slot.m_MemberIcon = Child<Image>(root + "/HeadIcon");
        slot.m_BtnBegin = Clickable(root + "/BtnBegin");
        slot.m_BtnGarbage = Clickable(root + "/BtnGarbage");
    }
}

void UIPCoopInterseasonal::BindTab2() {
    m_Rect_P2 = Child("ImgRoot/RankObj");
    m_Rect_P2->SetActive(false);
    m_RectScrollCell_P2 = Child("ImgRoot/RankObj/ScrollView/Viewport/Content/Rank");
    m_ImgBoat = Child("ImgRoot/RankObj/ScrollView/Viewport/Content/Rank/ImgBoat");
    m_RectChestFlagObj = Child("ImgRoot/RankObj/ChestFlagObj");
    // The flags are named from 0 but the site configs are numbered from 1: ChestFlag_0 goes with
    // config unit 1. The stored row is a pointer that the drawing code tests for null.
    for (int i = 0; i < SITES; ++i) {
        SiteFlag& flag = m_Flags[i];
        flag.m_Rect = m_RectChestFlagObj->Find(fmt::format("ChestFlag_{}", i));
        flag.m_Chest = flag.m_Rect->Find("Flag/Chest");
        flag.m_Need = flag.m_Rect->Find("Flag/TextScore")->Get<Text>();
        flag.m_Img = flag.m_Rect->Find("Flag/Img");
        flag.m_CanGet = flag.m_Rect->Find("Flag/CanGet");
        m_TrialAwardsConfigList[i] = TrialBreakAwardsConfigMgr::GetConfigUnit(i + 1);
    }
    const std::string part1 = "ImgRoot/RankObj/TitleViewport/Content/Part_1/";
    m_CoopName_P2 = Child<Text>(part1 + "RankNum/Text");
    m_CurBadgeIcon_P2 = Child<Image>(part1 + "RankNum/Icon/IconMask/Icon");
    m_CurBadgeIconBG_P2 = Child<Image>(part1 + "RankNum/Icon/IconMask/IconBG");
    m_CurBadgeIconKuang_P2 = Child<Image>(part1 + "RankNum/Icon/IconKuang");
    m_RectScoreCell_P2 = Child(part1 + "ScoreObj_T");
    m_TextScore_P2 = Child<Text>(part1 + "ScoreObj_T/TextScore");
    const std::string part2 = "ImgRoot/RankObj/TitleViewport/Content/Part_2/";
    m_TaskProgressSlider_P2 = Child<Slider>(part2 + "Slider");
    m_TaskCurNum_P2 = Child<Text>(part2 + "Slider/Icon/Text");
    for (int k = 1; k <= REWARD_SLOTS; ++k) {
        const std::string slot = fmt::format("{}Reward_{}", part2, k);
        // The last reward slot shows two items under Icon_1 and Icon_2, so it has no single Icon
        // to look up. Its point and lock are bound like the others, and its icons after the loop.
        if (k < REWARD_SLOTS) {
            m_ImgRewardIcon_P2[k - 1] = Child<Image>(slot + "/Icon");
            m_TextRewardIcon_P2[k - 1] = Child<Text>(slot + "/Icon/Num");
        }
        m_PointReward_P2[k - 1] = Child<Image>(slot + "/Point");
        m_LockReward_P2[k - 1] = Child(slot + "/Lock");
    }
    m_ImgRewardIcon_5_1_P2 = Child<Image>(part2 + "Reward_5/Icon_1");
    m_TextRewardIcon_5_1_P2 = Child<Text>(part2 + "Reward_5/Icon_1/Num");
    m_ImgRewardIcon_5_2_P2 = Child<Image>(part2 + "Reward_5/Icon_2");
    m_TextRewardIcon_5_2_P2 = Child<Text>(part2 + "Reward_5/Icon_2/Num");
}

void UIPCoopInterseasonal::BindTab3() {
    m_Rect_P3 = Child("ImgRoot/DetailsObj");
    m_Rect_P3->SetActive(false);
    m_BtnTotal_P3 = Clickable("ImgRoot/DetailsObj/ScrollBG/Content/MapObj/BtnTotalRank");
    m_BtnBuyAdward = Clickable("ImgRoot/DetailsObj/Kuang/BoatIcon");
    for (int n = 1; n <= PREV_SEASON_ROWS; ++n) {
        PrevRow& row = m_PrevRows[n - 1];
        row.m_Rect =
            Child(fmt::format("ImgRoot/DetailsObj/ScrollBG/Content/PreRank_Content/UICoopActRankTextCell_{}", n));
        const Node& root = *row.m_Rect;
        row.m_Trophy = root.Find("PreRank/RankIcon")->Get<Image>();
        row.m_BadgeIcon = root.Find("PreRank/CoopIcon/IconMask/Icon")->Get<Image>();
        row.m_BadgeIconBG = root.Find("PreRank/CoopIcon/IconMask/IconBG")->Get<Image>();
        row.m_BadgeKuang = root.Find("PreRank/CoopIcon/IconKuang")->Get<Image>();
        row.m_Name = root.Find("PreRank/TextTask")->Get<Text>();
        row.m_Score = root.Find("PreRank/TextReward")->Get<Text>();
        // Pressing a row closes the guild popup that is open at that moment.
        EventPointerDownListener::Get(row.m_Rect)->onPointerDown = {
            this, [](PointerEvent&, Ref<Node>) { UIGoToCoopCell::HideOpen(); }};
    }
}

// Opening and closing

void UIPCoopInterseasonal::OnShow() {
    UIModalPage::OnShow();
    // Publishes the page on the guild singleton while it is shown. OnHide empties the reference
    // again, so the two must stay paired.
    Guild().m_PageCoopInterseasonal = Ref<UIPCoopInterseasonal>(this);
    const CooperativeTaskData* tasks = Tasks();
    const CooperativeTaskInPacket* last = tasks ? tasks->GetCooLastAcceptedTaskInPacket(Me()) : nullptr;
    // Without a running task of the player's own, the building's task state and the menu's flag
    // are switched off. Missing task data, or no accepted task, counts as none running.
    if (!last || last->m_Status != GOING) {
        if (CooperativeTaskBuilding* board = Board()) board->pDoingCooTask(false);
        Hud().HideCooTaskGoingFlag();
    }
    // The tab is drawn before the chests are paid out, so its chest count is read while the list
    // is still filled. CheckAndPlayChestReward may empty that list right after.
    ClickTab(1);
    CheckAndPlayChestReward();
    if (tasks && !tasks->GetInterseasonalSiteRewardsNotCollect().empty()) PlaySiteRewardCanCollectEffect();
    // The list is stopped one frame after its cells were built. The reference is tested again
    // because the callback runs later.
    GameConfig::DelayFramesDo(1, {this, [this] {
                                      if (m_ScrollTotal_P1) m_ScrollTotal_P1->StopMovement();
                                  }});
}

void UIPCoopInterseasonal::OnHide() {
    UIGoToCoopCell::HideOpen();
    Guild().m_PageCoopInterseasonal = {};
    UIModalPage::OnHide();
}

// Tabs

void UIPCoopInterseasonal::ClickTab(int tabPage) {
    // Set before any drawing because OnRecvTaskPacketDataUpdate reads it to choose between
    // collecting site rewards at once and pulsing the tab button.
    m_ShowingLabel = tabPage;
    if (tabPage == 1) {
        m_RectPage1->SetActive(true);
        m_Rect_P2->SetActive(false);
        m_Rect_P3->SetActive(false);
        ShowListP1();
    } else if (tabPage == 2) {
        m_Rect_P2->SetActive(true);
        m_RectPage1->SetActive(false);
        m_Rect_P3->SetActive(false);
        // This panel sits beside TaskObj in the scene and not under it, so hiding page 1 leaves it
        // visible. Tabs 2 and 3 hide it themselves, and ShowListP1 decides for tab 1.
        m_TaskNoActObj_P1->SetActive(false);
        ShowRankList_P2();
        // Opening this tab is what collects waiting site rewards. The call also ends the pulse on
        // the tab button when there is nothing to collect.
        TryCollectSiteReward();
    } else if (tabPage == 3) {
        m_Rect_P3->SetActive(true);
        m_RectPage1->SetActive(false);
        m_Rect_P2->SetActive(false);
        m_TaskNoActObj_P1->SetActive(false);
        ShowRankList_P3();
    }
    ChooseCoopTab(m_AllAdroningBtnList, tabPage);
}

// Tab 1: the packets

void UIPCoopInterseasonal::ShowListP1() {
    // The old cells go first in every case. With null task data the loop below then runs over an
    // empty list and the board ends up blank.
    for (const auto& cell : m_UICoopInSItemCellList) {
        if (cell) cell->node().Destroy();
    }
    m_UICoopInSItemCellList.clear();
    const CooperativeTaskData* tasks = Tasks();
    int k = 1;
    for (const CoopTaskPacketRef& packet :
         tasks ? tasks->GetIdleAndCDTaskPacketList() : std::vector<CoopTaskPacketRef>{}) {
        const auto cell =
            NewCoopCell<UICoopInSItemCell>(UICoopInSItemCell::TEMPLATE, m_ScrollTaskList_P1, k++, "UICoopInSItemCell");
        cell->DoInit(packet);
        m_UICoopInSItemCellList.push_back(cell);
    }
    BuildMyPackets();
    // The cell that showed the selection has just been destroyed, so the selection is dropped and
    // the right side returns to its empty panel.
    m_CurSelectTaskPacket.reset();
    ShowPanel(m_P1NoSelectPacketRoot);
    CooperativeBuilding& guild = Guild();
    int rank = guild.GetMyCooRank();
    // Once the match is finished, the chest limit is looked up by the previous rank instead of the
    // current one, and the bottom timer gives way to a fixed text.
    if (guild.GetMatchStatus() == COOPERATIVE_MATCH_STATUS::FINISH) {
        m_TaskNoActObj_P1->SetActive(true);
        m_TxtTotalRemainTime->SetText(GameConfig::GetString("UIPCoopActive.Text.5"));
        rank = guild.GetMyPrevCooRank();
    } else {
        m_TaskNoActObj_P1->SetActive(false);
    }
    // Reads as chests earned over the limit for the rank: 2 chests with a limit of 5 give "2/5".
    // Null task data gives 0 chests.
    const size_t chests = tasks ? tasks->GetMyGotTaskChestList().size() : 0;
    m_TextChestNum_P1->SetText(fmt::format("{}/{}", chests, TrialLevelConfigMgr::GetCooTaskChestMaxNumByCooRank(rank)));
    RefreshFinishTaskNumUI();
}

// Rebuilds the player's packet list from scratch. It also runs on each packet update from the
// server, so nothing kept on these cells outlives an update.
void UIPCoopInterseasonal::BuildMyPackets() {
    for (const auto& cell : m_UICoopInSTotalCellList) {
        if (cell) cell->node().Destroy();
    }
    m_UICoopInSTotalCellList.clear();
    const CooperativeTaskData* tasks = Tasks();
    int k = 1;
    for (const CoopTaskPacketRef& packet : tasks ? tasks->GetMyTaskPacketList() : std::vector<CoopTaskPacketRef>{}) {
        const auto cell = NewCoopCell<UICoopInSTotalCell>(UICoopInSTotalCell::TEMPLATE, m_ScrollTaskAndMemList_P1, k++,
                                                          "UICoopInSTotalCell");
        cell->DoInit(packet);
        m_UICoopInSTotalCellList.push_back(cell);
    }
}

void UIPCoopInterseasonal::ShowPanel(const Ref<Node>& panel) {
    for (const Ref<Node>& each : {m_P1NoSelectPacketRoot, m_P1SelectPacketRoot, m_P1PacketCDIngRoot}) {
        // Exactly one of the three panels stays on, provided the argument is one of them. Another
        // node would switch all three off.
        each->SetActive(each == panel);
    }
}

void UIPCoopInterseasonal::OnClickIdleOrCDTask(UICoopInSItemCell* cell, const CoopTaskPacketRef& packet,
                                               bool forceUpdate) {
    // A repeated click on the selected cell does nothing. Server updates pass forceUpdate to
    // redraw the same packet, and a null packet gets through when nothing is selected, which
    // resets the panel.
    if (m_CurSelectTaskPacket && packet == m_CurSelectTaskPacket && !forceUpdate) return;
    m_CurSelectTaskPacket = packet;
    for (const auto& each : m_UICoopInSItemCellList) {
        // With a null cell, as OnMatchFinish passes, each cell is deselected.
        each.Get() == cell ? each->OnSelect() : each->OnDeselect();
    }
    if (!packet) return ShowPanel(m_P1NoSelectPacketRoot);
    // A cooling packet draws no slots. The countdown and the diamond price on this panel are
    // written by OnCDTaskUpdate.
    if (packet->m_Status == CD) return ShowPanel(m_P1PacketCDIngRoot);
    ShowPanel(m_P1SelectPacketRoot);
    m_ChestIcon_Right_P1->SetSprite(GameConfig::GetSprite(packet->m_PacketIcon));
    m_TextChest_Right_P1->SetText(packet->m_PacketName);
    const CooperativeMember* me = Guild().GetMyCooMember(Me());
    // Dropping a whole packet depends on the member's right. When the player's own member entry is
    // missing, the button is hidden.
    m_BtnBigGarbage->SetActive(me && CooperativeBuilding::CanDelCooTask(me->m_MemberRight));
    const bool hasGoing = HasGoing(Tasks());
    for (int i = 0; i < SLOTS; ++i) {
        const Slot& slot = m_Slots[i];
        const CooperativeTaskInPacket& task = packet->m_Task[i];
        // IDLE and GOING show an amount on the icon; any other status shows the flag image in its
        // place.
        const bool open = task.m_Status == IDLE || task.m_Status == GOING;
        slot.m_Icon->SetSprite(GameConfig::GetSprite(task.m_TaskIcon));
        slot.m_Flag->node().SetActive(!open);
        slot.m_NeedNum->node().SetActive(open);
        UITextBrief::Init(slot.m_Icon->NodeRef(), fmt::format("{}\nx{}", task.m_TaskDesc, CoopAmount(task.m_NeedNum)),
                          ETextBriefDir::UP, kTaskBriefOffset);
        // A taken task shows progress, held at the goal: 63 finished of 50 needed is formatted
        // from 50 and 50. A task nobody holds shows just the need, as "x50".
        slot.m_NeedNum->SetText(task.m_PlayerId != 0
                                    ? fmt::format("{}/{}", CoopAmount(std::min(task.m_NeedNum, task.m_FinishNum)),
                                                  CoopAmount(task.m_NeedNum))
                                    : fmt::format("x{}", CoopAmount(task.m_NeedNum)));
        // This is the full task time, a starting value. OnGoingTaskUpdate writes over it for a
        // running task, and OnMatchGamingUpdate for an idle one that is longer than what is left
        // of the match.
        slot.m_RemainTime->SetText(CoopTimeText(static_cast<float>(task.m_TaskTime)));
        const CooperativeMember* member = Guild().GetMyCooMember(task.m_PlayerId);
        // When no member is found the old head picture stays in place, but the icon is hidden
        // further down, so it is not seen.
        if (member) slot.m_MemberIcon->SetSprite(GameConfig::GetPlayerHeadIconSprite(member->m_HeadRes));
        const bool mine = task.m_PlayerId == Me();
        if (task.m_Status == FINISH) {
            slot.m_FinisTip->node().SetActive(true);
            slot.m_TimeBox->SetActive(false);
            slot.m_Flag->SetSprite(GameConfig::GetSprite("dagouMask"));
            slot.m_FinisTip->SetText(
                GameConfig::GetString(mine ? "UIPCoopInterseasonal.UI.7" : "UIPCoopInterseasonal.UI.8"));
        } else if (task.m_Status == FAIL) {
            slot.m_FinisTip->node().SetActive(true);
            slot.m_TimeBox->SetActive(false);
            slot.m_Flag->SetSprite(GameConfig::GetSprite("haoyou10"));
            slot.m_FinisTip->SetText(GameConfig::GetString("UIPCoopInterseasonal.UI.9"));
        } else {
            // Both nodes are set in each branch because the slots are reused from one packet to
            // the next and would otherwise keep the last packet's state.
            slot.m_FinisTip->node().SetActive(false);
            slot.m_TimeBox->SetActive(true);
        }
        slot.m_Bg->SetColor(mine ? kMySlot : kOtherSlot);
        // The head icon marks a slot held by another member; the player's own slot is told apart
        // by its background colour instead.
        slot.m_MemberIcon->node().SetActive(member && !mine);
        slot.m_BtnBegin->SetActive(task.m_PlayerId == 0);
        // A single task can be given up just by its holder and just while it runs. OnClick tests
        // both again before it opens the dialog.
        slot.m_BtnGarbage->SetActive(mine && task.m_Status == GOING);
        // The button turns grey on all slots while the player has a running task anywhere.
        // StartSlotTask tests the same condition again on a click and answers with a tip.
        Tools::SetGrey(slot.m_BtnBegin, hasGoing);
    }
}

void UIPCoopInterseasonal::OnClick(PointerEvent&, Ref<Node> go) {
    // Clicks that arrive while the page is not visible are dropped.
    if (!pVisible()) return;
    UIGoToCoopCell::HideOpen();
    // This copy serves the checks made now. The dialog callbacks that need the selection read
    // m_CurSelectTaskPacket again, since it may have changed by the time the player confirms.
    const CoopTaskPacketRef packet = m_CurSelectTaskPacket;
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_BtnQuestion) {
        UIPCoopActExplain::Open();
    } else if (go == m_BtnClass1 || go == m_BtnClass2 || go == m_BtnClass3) {
        ClickTab(go == m_BtnClass1 ? 1 : go == m_BtnClass2 ? 2 : 3);
    } else if (go == m_BtnBigGarbage) {
        if (!packet || (packet->m_Status != IDLE && packet->m_Status != GOING)) return;
        UIPConfirmDialog::ShowWithGiveupTaskPacketData(*packet, {this, [this] {
                                                                     if (!m_CurSelectTaskPacket) return;
                                                                     // Dropping a whole packet sends its position with
                                                                     // index 0. Giving up a single task, further down,
                                                                     // sends position 0 with the slot index.
                                                                     NetCodeMgr::instance().BeginCooperativeDelTask(
                                                                         m_CurSelectTaskPacket->m_PosId, 0);
                                                                 }});
    } else if (go == m_BtnTaskCDSpeedUp) {
        if (!packet || packet->m_Status != CD) return;
        // The first callback opens the dialog with the current price, the second carries out the
        // purchase. RefreshCDTask reads m_TaskCDDiamond when it runs, and timer ticks may have
        // changed it by then.
        SpendDiamondsOrAsk(
            *this, m_ConfirmPage,
            [this](Action ok) { return UIPConfirmDialog::ShowWithSpeedUp(m_TaskCDDiamond, std::move(ok)); },
            [this] { RefreshCDTask(); });
    } else if (go == m_BtnTotal_P3) {
        UIPCoopActNewTotalRank::Open();
    } else if (go == m_BtnLvChest_P1) {
        UIPInterSeasonReward::ShowChests();
    } else if (go == m_BtnShowTotalList_P1 || go == m_TotalNoAct_P1) {
        UIPCoopActMemTotalTable::Open();
    } else if (go == m_BtnBuyAdward) {
        UIPCoopActiveStore::Open();
    } else {
        for (int i = 0; i < SLOTS; ++i) {
            const Slot& slot = m_Slots[i];
            // Slot buttons work on an IDLE packet that has tasks. The same test keeps m_Task[i]
            // from being read on a null packet or one without tasks.
            const bool open = packet && packet->m_Status == IDLE && HasTasks(*packet);
            if (go == slot.m_BtnBegin) {
                if (open) StartSlotTask(i);
                return;
            }
            if (go == slot.m_BtnGarbage) {
                if (!open || packet->m_Task[i].m_PlayerId != Me() || packet->m_Task[i].m_Status != GOING) return;
                UIPConfirmDialog::ShowWithGiveupGoingTaskInPacketData(
                    *packet, i, {this, [i] {
                                     NetCodeMgr::instance().BeginCooperativeDelTask(0, i);
                                     // The building's task state is switched off as soon as the
                                     // request is sent, without waiting for the reply.
                                     if (CooperativeTaskBuilding* board = Board()) board->pDoingCooTask(false);
                                 }});
                return;
            }
        }
    }
}

void UIPCoopInterseasonal::StartSlotTask(int i) {
    // Needs a selected packet that has tasks, which OnClick has tested. The level is checked
    // first, so a player who is too low and also busy gets the level tip.
    const CooperativeTaskInPacket& task = m_CurSelectTaskPacket->m_Task[i];
    const Vec3 at = m_Slots[i].m_BtnBegin->Position();
    if (static_cast<int>(PlayerMgr::instance().pLvl()) < task.m_NeedLevel) {
        // A new tip is made just when the reference is empty, so quick repeated clicks do not pile
        // up tips.
        if (!m_NeedLevelTip) {
            m_NeedLevelTip =
                Hud().CreateTipsTextUI(at, GameConfig::GetString("Common.T3", task.m_NeedLevel), 0, 0, false);
        }
        return;
    }
    // A player can hold one running task at a time, whichever packet it belongs to.
    if (HasGoing(Tasks())) {
        if (!m_HadOneInterseasonalTaskTip) {
            m_HadOneInterseasonalTaskTip =
                Hud().CreateTipsTextUI(at, GameConfig::GetString("UIPCoopInterseasonal.UI.6"), 0, 0, false);
        }
        return;
    }
    UIPConfirmDialog::ShowWithAcceptTaskInPacketData(*m_CurSelectTaskPacket, i,
                                                     {this, [this, i] {
                                                          // The selection may have been emptied while the
                                                          // dialog was open, for example by OnMatchFinish or a
                                                          // rebuilt list. In that case nothing is sent.
                                                          if (!m_CurSelectTaskPacket) return;
                                                          NetCodeMgr::instance().BeginCooperativeGetTask(
                                                              m_CurSelectTaskPacket->m_PosId, i);
                                                      }});
}

void UIPCoopInterseasonal::RefreshCDTask() {
    // Compares the balance with the price from the last countdown tick. No diamonds are taken
    // here; the method just sends the request.
    if (static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < m_TaskCDDiamond) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    if (m_CurSelectTaskPacket) {
        NetCodeMgr::instance().BeginCooperativeRefreshTaskByDiamond(m_CurSelectTaskPacket->m_PosId,
                                                                    m_CurSelectTaskPacket->m_PacketId);
    }
}

// The sites' needs, the first not yet reached. With every site reached there is none to go for: 0.
int UIPCoopInterseasonal::GetRewardNextPoint() const {
    const int finished = Finished();
    for (int i = 0; i < SITES; ++i) {
        // Walks past the reached sites. With needs of 10 and 25 for the first two, a count of 12
        // skips the first and takes the second row's m_TaskNeed.
        if (TrialBreakAwardsConfigMgr::GetNeedPoints(i + 1) <= finished) continue;
        // When the last site is the one still ahead, the answer is 0 as well. A site whose row is
        // missing or has m_ShowAble off gives 0 too, so callers must read 0 as "no goal to show".
        if (i == SITES - 1) return 0;
        const TrialBreakAwardsConfigUnit* row = m_TrialAwardsConfigList[i];
        return row && row->m_ShowAble ? row->m_TaskNeed : 0;
    }
    return 0;
}

void UIPCoopInterseasonal::RefreshFinishTaskNumUI() {
    const int finished = Finished();
    const int next = GetRewardNextPoint();
    // With a goal the label reads like "12/25"; with a goal of 0 it shows the bare count.
    m_TxtTaskNum->SetText(next != 0 ? fmt::format("{}/{}", finished, next) : std::to_string(finished));
}

void UIPCoopInterseasonal::CheckAndPlayChestReward() {
    CooperativeTaskData* tasks = Guild().pMyCooTasks();
    // Chests are paid out just after an interseasonal match has finished. Leaving here also skips
    // hiding the award tip at the end.
    if (!tasks || !tasks->IsInInterseasonal() || tasks->m_MatchStatus != COOPERATIVE_MATCH_STATUS::FINISH) return;
    const std::vector<CoopTaskPacketRef> chests = tasks->GetMyGotTaskChestList();
    if (!chests.empty()) {
        std::vector<ItemIDAndNumUnit> items;
        for (const CoopTaskPacketRef& packet : chests) {
            const ItemIDAndNumUnit award = GetMyChestReward(*packet);
            // A chest that yields no item id is left out here, yet it is cleared and reported with
            // the rest.
            if (award.m_ItemId > 0) items.push_back(award);
        }
        // The chests are the player's from here on: credited before the awards are cleared and the server told, so
        // leaving the game before the chest page closes loses none of them.
        for (const ItemIDAndNumUnit& item : items) {
            if (item.IsValid()) ItemMgr::instance().AddItem(item.m_ItemId, item.m_ItemNum, true, true);
        }
        tasks->ClearMyGotTaskChest();
        NetCodeMgr::instance().BeginCooperativeGetWeekReward();
        // Chests may have produced no award at all, in which case no reward page opens.
        if (!items.empty()) {
            // Input is blocked for one second, which covers the half second until the reward page
            // opens. The items are moved into the callback, so this has to come after the loop
            // that credits them.
            UISystem::pUIBlockOP().Begin(1.0f);
            GameConfig::DelayDo(0.5f, {this, [items = std::move(items)]() mutable {
                                           UIPInterSeasonReward::ShowGranted(std::move(items));
                                       }});
        }
    }
    // Runs even with no chests to pay out, so the building's award tip goes away in either case.
    if (CooperativeTaskBuilding* board = Board(); board && board->pMatchAwardTipShowing()) board->HideMatchAwardTip();
}

// Timer hooks

void UIPCoopInterseasonal::OnCDTaskUpdate(const CooperativeTaskPacket& packet, float leftTime) {
    // Ticks come for packets that are not on display too. The position is compared and not the
    // object, since an update can replace the object.
    if (!m_CurSelectTaskPacket || m_CurSelectTaskPacket->m_PosId != packet.m_PosId) return;
    m_TxtTaskCDTime->SetText(CoopTimeText(leftTime));
    // The time is rounded up before pricing: 59.2 seconds left costs as much as 60. RefreshCDTask
    // later checks the balance against this stored value.
    m_TaskCDDiamond = SpeedupConfigMgr::GetDiamondNumByTime(static_cast<int>(std::ceil(leftTime)));
    m_TxtTaskCDDiamond->SetText(std::to_string(m_TaskCDDiamond));
}

void UIPCoopInterseasonal::OnGoingTaskUpdate(const CooperativeTaskPacket& packet, const CooperativeTaskInPacket&,
                                             int taskIdx, float leftTime) {
    if (!m_CurSelectTaskPacket || m_CurSelectTaskPacket->m_PosId != packet.m_PosId) return;
    // Guards the slot array against an index out of range, and leaves a packet without tasks
    // alone.
    if (taskIdx < 0 || taskIdx >= SLOTS || !HasTasks(*m_CurSelectTaskPacket)) return;
    // A task cannot outlast the match: with two hours left on the task and 30 minutes on the
    // match, 30 minutes is shown.
    m_Slots[taskIdx].m_RemainTime->SetText(CoopTimeText(std::min(m_WeekMatchLeftTime, leftTime)));
}

void UIPCoopInterseasonal::OnMatchGamingUpdate(float leftTime) {
    // Stored first because OnGoingTaskUpdate uses it as the upper limit for running tasks.
    m_WeekMatchLeftTime = leftTime;
    const std::string text = CoopTimeText(leftTime);
    m_TxtTotalRemainTime->SetText(text);
    const CoopTaskPacketRef& packet = m_CurSelectTaskPacket;
    if (!packet || (packet->m_Status != IDLE && packet->m_Status != GOING)) return;
    for (int i = 0; i < SLOTS; ++i) {
        const CooperativeTaskInPacket& task = packet->m_Task[i];
        // An idle task that needs more time than remains shows the remaining time: 3600 seconds
        // with 1800 left shows 1800. Shorter ones keep the full time written when the packet was
        // selected.
        if (task.m_Status == IDLE && static_cast<float>(task.m_TaskTime) > m_WeekMatchLeftTime) {
            m_Slots[i].m_RemainTime->SetText(text);
        }
    }
}

void UIPCoopInterseasonal::OnMatchFinishUpdate(float leftTime) {
    m_RemainTimeToBegin_P1->SetText(CoopTimeText(leftTime));
}

void UIPCoopInterseasonal::OnRecvTaskPacketDataUpdate(const CoopTaskPacketRef& packet) {
    // A packet without a positive position has no cell to refresh here; the rest of the method
    // still runs for it.
    if (packet->m_PosId > 0) {
        for (const auto& cell : m_UICoopInSItemCellList) {
            if (!cell || cell->pTaskPacket()->m_PosId != packet->m_PosId) continue;
            // The cell must take the new packet before InitUI, which draws from the stored one.
            cell->Retake(packet);
            cell->InitUI();
            if (m_CurSelectTaskPacket && m_CurSelectTaskPacket->m_PosId == packet->m_PosId) {
                // An open confirm dialog was raised for the old state of this packet, so it is
                // closed before the panel is redrawn.
                if (m_ConfirmPage && m_ConfirmPage->pVisible()) m_ConfirmPage->AnimationHide();
                // Forced, so that the redraw happens even if the selected packet and the new one
                // compare equal. It also makes the new packet the selected one.
                OnClickIdleOrCDTask(cell.Get(), packet, true);
            }
        }
    }
    BuildMyPackets();
    // With the reward track on screen, new site rewards are collected right away. On the other
    // tabs the button of tab 2 pulses until the player opens it.
    if (m_ShowingLabel == 2) {
        TryCollectSiteReward();
    } else if (const CooperativeTaskData* tasks = Tasks();
               tasks && !tasks->GetInterseasonalSiteRewardsNotCollect().empty()) {
        PlaySiteRewardCanCollectEffect();
    }
    RefreshFinishTaskNumUI();
}

void UIPCoopInterseasonal::OnMatchFinish(int) {
    // Clears the selection while the cells still exist, since the call walks the cell list to
    // deselect them.
    OnClickIdleOrCDTask(nullptr, nullptr, false);
    for (const auto& cell : m_UICoopInSItemCellList) {
        if (cell) cell->node().Destroy();
    }
    m_UICoopInSItemCellList.clear();
    m_TaskNoActObj_P1->SetActive(true);
    m_TxtTotalRemainTime->SetText(GameConfig::GetString("UIPCoopActive.Text.5"));
    // Returns the player to tab 1 whichever tab was open, and rebuilds its lists and counters
    // before the chests are paid out.
    ClickTab(1);
    CheckAndPlayChestReward();
}

// Tab 2: the reward track

float UIPCoopInterseasonal::GetBoatSliderLeftPoint(int index) {
    // Slider positions by number of sites reached: index 0 is the empty bar, 1 to 5 are the reward
    // slots. An index outside the table gives 0.
    static constexpr std::array<float, 6> points{0, 0.1f, 0.34f, 0.58f, 0.82f, 1.0f};
    return index >= 0 && index < static_cast<int>(points.size()) ? points[index] : 0;
}

// Sites reached, 0 to 10: the first site whose need is above what is finished, less one; all ten when none is.
int UIPCoopInterseasonal::ReachedSites(int finished) const {
    // Relies on the needs rising from site to site, because the search stops at the first one
    // above the count.
    for (int s = 1; s <= SITES; ++s) {
        if (finished < TrialBreakAwardsConfigMgr::GetNeedPoints(s)) return s - 1;
    }
    return SITES;
}

void UIPCoopInterseasonal::ShowRankList_P2() {
    CooperativeBuilding& guild = Guild();
    // Without a guild row the name and badge keep what they last showed.
    if (const CooperativeRow& unit = guild.pMyCooperativeUnit()) {
        ShowCoopName(m_CoopName_P2, unit->m_Name);
        DrawCoopBadge(m_CurBadgeIcon_P2, m_CurBadgeIconBG_P2, m_CurBadgeIconKuang_P2, unit->m_Badge);
    }
    const int finished = Finished();
    const int reached = ReachedSites(finished);
    const int next = GetRewardNextPoint();
    // The bar stands for the five reward slots; past the fifth site it stays full, so it never runs back.
    float value = 1;
    // Fills in proportion between two slots. With 2 sites reached, needs of 20 and 40 and 30
    // finished, the value is 0.34 + 10/20 * (0.58 - 0.34) = 0.46. When there is no goal, the bar
    // stays at 1.
    if (next != 0 && reached < REWARD_SLOTS) {
        const float low = GetBoatSliderLeftPoint(reached), high = GetBoatSliderLeftPoint(reached + 1);
        const float base = reached >= 1 ? static_cast<float>(TrialBreakAwardsConfigMgr::GetNeedPoints(reached)) : 0;
        value = low + (static_cast<float>(finished) - base) / (static_cast<float>(next) - base) * (high - low);
    }
    m_TaskProgressSlider_P2->SetValue(std::clamp(value, 0.0f, 1.0f));
    m_TaskCurNum_P2->SetText(std::to_string(finished));
    for (int k = 0; k < REWARD_SLOTS; ++k) {
        // With 2 sites reached, the first two points get the reached sprite and the last two slots
        // are locked. The slot in between is the current goal, neither reached nor locked.
        m_PointReward_P2[k]->SetSprite(GameConfig::GetSprite(k < reached ? "lz_icon56" : "lz_icon55"));
        m_LockReward_P2[k]->SetActive(k > reached);
    }
    // With every site reached the track ends past the last one.
    const int lastRow = std::min(reached, SITES - 1);
    const TrialBreakAwardsConfigUnit* trackRow = m_TrialAwardsConfigList[lastRow];
    RectTransform& track = m_RectScrollCell_P2->Rect();
    const float location = trackRow ? trackRow->m_ScreenLocation : 0;
    // Locations are in thousands of units: 1.5 gives a width of 1500 + 1200 = 2700. The height is
    // left as it is.
    track.SetSize({static_cast<float>(static_cast<int>(location * 1000 + kTrackPast)), track.Size().y});
    // The flags are hung on the track so that they scroll along with it, and the position is then
    // reset relative to the new parent.
    m_RectChestFlagObj->SetParent(m_RectScrollCell_P2);
    m_RectChestFlagObj->Rect().SetAnchoredPosition({0, 0});
    m_RectChestFlagObj->SetSiblingIndex(3);
    for (int i = 0; i < SITES; ++i) {
        const SiteFlag& flag = m_Flags[i];
        const TrialBreakAwardsConfigUnit* row = m_TrialAwardsConfigList[i];
        const bool shown = row && row->m_ShowAble;
        flag.m_Rect->SetActive(shown);
        if (!shown) continue;
        RectTransform& rect = flag.m_Rect->Rect();
        // Uses the same factor of 1000 as the track width and the boat, so all three line up. A
        // change to one has to be made in the others.
        rect.SetAnchoredPosition({row->m_ScreenLocation * 1000, rect.AnchoredPosition().y});
        const int need = TrialBreakAwardsConfigMgr::GetNeedPoints(i + 1);
        flag.m_Need->SetText(std::to_string(need));
        // A count equal to the need already counts as reached, in line with ReachedSites.
        const bool got = finished >= need;
        flag.m_Chest->SetActive(!got);
        flag.m_Img->SetActive(!got);
        flag.m_Need->node().SetActive(!got);
        flag.m_CanGet->SetActive(got);
        // Sites beyond the reward slots have a flag on the track but no icon in the header.
        if (i >= REWARD_SLOTS) continue;
        const CoopInterseasonalSiteReward* reward =
            guild.pMyCooTaskRecord() ? guild.pMyCooTaskRecord()->GetInterseasonalSiteRewards(i + 1) : nullptr;
        if (!reward) continue;
        // The first four slots show one award each, the fifth shows two in its own pair of icons.
        if (i < REWARD_SLOTS - 1) {
            ShowAward(m_ImgRewardIcon_P2[i], m_TextRewardIcon_P2[i], ToItemUnit(reward->m_Awards[0]));
        } else {
            ShowAward(m_ImgRewardIcon_5_1_P2, m_TextRewardIcon_5_1_P2, ToItemUnit(reward->m_Awards[0]));
            ShowAward(m_ImgRewardIcon_5_2_P2, m_TextRewardIcon_5_2_P2, ToItemUnit(reward->m_Awards[1]));
        }
    }
    // The boat sails between the flags; once past the last one it waits on it.
    const auto need = [](int s) { return static_cast<float>(TrialBreakAwardsConfigMgr::GetNeedPoints(s)); };
    // A site without a config row is taken to lie at 0.
    const auto where = [this](int s) {
        const TrialBreakAwardsConfigUnit* row = m_TrialAwardsConfigList[s - 1];
        return row ? row->m_ScreenLocation : 0.0f;
    };
    const auto f = static_cast<float>(finished);
    float x = 1000 * where(SITES);
    for (int s = 1; s <= SITES; ++s) {
        // A count equal to the need stops here, which puts the boat exactly on that site.
        if (f > need(s)) continue;
        if (s == 1) {
            // The boat starts at 300. With the first site at 0.8, a need of 10 and 5 finished, x
            // is (800 - 300) * 5 / 10 + 300 = 550. A need below 1 would mean dividing by zero, so
            // the boat waits at 300.
            x = need(1) < 1 ? 300 : (where(1) * 1000 - 300) * f / need(1) + 300;
        } else {
            // Between sites at 0.8 and 1.2 with needs of 10 and 20, a count of 15 gives 1000 *
            // (0.8 + 0.4 * 5 / 10) = 1000.
            x = 1000 * (where(s - 1) + (where(s) - where(s - 1)) * (f - need(s - 1)) / (need(s) - need(s - 1)));
        }
        break;
    }
    RectTransform& boat = m_ImgBoat->Rect();
    boat.SetAnchoredPosition({x, boat.AnchoredPosition().y});
    const TrialBreakAwardsConfigUnit* nextRow = reached < SITES ? m_TrialAwardsConfigList[reached] : nullptr;
    // The tag disappears once nine sites are reached, which agrees with GetRewardNextPoint giving
    // no goal for the last one. The row is tested for null before its need is read.
    const bool tagShown = reached <= 8 && nextRow && nextRow->m_ShowAble;
    m_RectScoreCell_P2->SetActive(tagShown);
    if (tagShown) m_TextScore_P2->SetText(std::to_string(nextRow->m_TaskNeed));
    // The exchange lets just the first call start the follower, since this method runs each time
    // the tab is drawn. The index is capped so that it stays within m_Flags when every site is
    // reached.
    if (!std::exchange(m_BoatScoreFollowing, true)) Start(CorUpdateBoatScoreObjPos(std::min(reached, SITES - 1)));
    RefreshFinishTaskNumUI();
}

Sequence UIPCoopInterseasonal::CorUpdateBoatScoreObjPos(int flagIdx) {
    // Repeats each frame because the flag moves with the scrolled track, while the tag hangs in
    // the title area and would not move along.
    while (true) {
        const Ref<Node> flag = m_Flags[flagIdx].m_Rect;
        if (flag && m_RectScoreCell_P2) {
            const bool right = flag->Position().x > kTagFlipX;
            if (const Ref<Node> bg = m_RectScoreCell_P2->Find("ImgBG")) {
                bg->SetLocalEuler(right ? Vec3(0, 180, 0) : Vec3(0));
            }
            // Copying the position first and reading the anchored x afterwards converts the flag's
            // place into the tag's own parent space. Swapping the two steps would work from the
            // previous frame.
            m_RectScoreCell_P2->SetPosition(flag->Position());
            RectTransform& rect = m_RectScoreCell_P2->Rect();
            // The tag stands 120 to the inner side of the flag and is kept within 400 either way:
            // an anchored x of 330 moved right gives 450 and is held at 400. Its height is fixed.
            const float x = rect.AnchoredPosition().x + (right ? -kTagAside : kTagAside);
            rect.SetAnchoredPosition({std::clamp(x, -kTagLimit, kTagLimit), kTagY});
        }
        co_await NextFrame{};
    }
}

void UIPCoopInterseasonal::TryCollectSiteReward() {
    CooperativeTaskData* tasks = Guild().pMyCooTaskRecord();
    const std::vector<ItemIDAndNumUnit> rewards =
        tasks ? tasks->GetInterseasonalSiteRewardsNotCollect() : std::vector<ItemIDAndNumUnit>{};
    if (!rewards.empty()) {
        // The item effects start one after another, at 0.1, 0.4, 0.7 seconds and so on.
        float delay = 0.1f;
        for (const ItemIDAndNumUnit& reward : rewards) {
            ItemMgr::instance().AddItemAndPlayUIEffect(reward.m_ItemId, reward.m_ItemNum,
                                                       {.ignoreCapacity = true, .delayShow = delay});
            delay += 0.3f;
        }
        // Clearing right after crediting matters: this method runs on each opening of the tab and
        // on server updates, and a list left filled would be paid out again.
        tasks->ClearInterseasonalSiteRewardsNotCollect();
        NetCodeMgr::instance().BeginCooperativeGetWeekInterseasonalSiteReward();
    }
    m_StopPlaySiteRewardCanCollect = true;
}

void UIPCoopInterseasonal::PlaySiteRewardCanCollectEffect() {
    // The flag also records whether the pulse is running: false means it is, so a second call
    // starts no second one.
    if (!m_StopPlaySiteRewardCanCollect) return;
    m_StopPlaySiteRewardCanCollect = false;
    Start(CorPlaySiteRewardCanCollect());
}

Sequence UIPCoopInterseasonal::CorPlaySiteRewardCanCollect() {
    float t = 0;
    while (true) {
        co_await NextFrame{};
        if (m_StopPlaySiteRewardCanCollect) {
            // Puts the button back to normal size before ending, as the pulse may be stopped at
            // any point of its swing.
            m_ImgOnTab2->node().SetLocalScale(Vec3(1));
            co_return;
        }
        t += 1.5f * Time::Delta();
        const float n = std::floor(t);
        // Turns the growing time into an up and down ramp: t = 0.4 gives 0.4, and t = 1.4 gives 1
        // - 0.4 = 0.6, a scale of 1.15. Each rise or fall lasts two thirds of a second.
        const float p = static_cast<int>(n) % 2 == 0 ? t - n : 1 - (t - n);
        m_ImgOnTab2->node().SetLocalScale(Vec3(1 + 0.25f * p));
    }
}

// Tab 3: last season's best

void UIPCoopInterseasonal::ShowRankList_P3() {
    const CooperativeTaskBuilding* board = Board();
    const auto& previous = board ? board->m_PrevSeasonMatchRank : std::vector<CooperativeSeasonMatchRank>{};
    // Bounded by both the rows on the page and the guilds in the list. With 2 guilds the first two
    // rows are filled and the others are not touched.
    for (int i = 0; i < std::min(PREV_SEASON_ROWS, static_cast<int>(previous.size())); ++i) {
        const PrevRow& row = m_PrevRows[i];
        const CooperativeSeasonMatchRank& guildRow = previous[i];
        // The cup is chosen by the place in the list, counted from 0, so the list is expected in
        // rank order.
        row.m_Trophy->SetSprite(GameConfig::GetSprite(CooperativeBuilding::GetCoopRankCupIcon(i)));
        DrawCoopBadge(row.m_BadgeIcon, row.m_BadgeIconBG, row.m_BadgeKuang, guildRow.m_Badge);
        ShowCoopName(row.m_Name, guildRow.m_Name);
        row.m_Score->SetText(fmt::format("{}", guildRow.m_TotalPoint));
        UIGoToCoopCell::Init(row.m_Rect, guildRow.m_CooId, guildRow.m_Name, kRowPopup);
    }
    RefreshFinishTaskNumUI();
}

void UIPCoopInterseasonal::CheckHideTips() {
    // Keeps a single watch running. The sequence resets the flag at its end, after which a new
    // watch can start.
    if (std::exchange(m_CorCheckHideTips, true)) return;
    Start(CorCheckHideTips());
}

Sequence UIPCoopInterseasonal::CorCheckHideTips() {
    // The touch whose release opened the popup is still seen in this frame: the watch starts with the next one.
    co_await NextFrame{};
    while (Input::TouchCount() == 0) co_await EndOfFrame{};
    // The popup stays open when m_GotoCoopCellOnDown is set at the time of the touch.
    if (!m_GotoCoopCellOnDown) UIGoToCoopCell::HideOpen();
    m_CorCheckHideTips = false;
}

// The packet cells

void UICoopInSItemCell::DoInit(const CoopTaskPacketRef& packet) {
    // Has to run before the cell is used: it stores the packet, finds the child nodes and then
    // draws them. OnRecvTaskPacketDataUpdate later swaps the packet and calls InitUI alone.
    m_TaskPacket = packet;
    const Node& root = node();
    m_ImgBG = root.Find("ImgBg")->Get<Image>();
    m_ImgIcon = root.Find("ImgBg/ActiveObj/ImgIcon")->Get<Image>();
    m_ImgGoingFlag = root.Find("ImgBg/ActiveObj/ImgGoingFlag")->Get<Image>();
    m_TxtGoingNum = root.Find("ImgBg/ActiveObj/ImgGoingFlag/TxtNum")->Get<Text>();
    m_ImgLock = root.Find("ImgBg/ImgLock");
    m_ImgSelectEffect = root.Find("ImgBg/ImgSelect");
    // The handler reads m_TaskPacket at the time of the click, so a cell that has been given a
    // newer packet passes that one on.
    EventClickListener::Get(NodeRef())->onPointerClick = {this, [this](PointerEvent&, Ref<Node>) {
                                                              if (const auto page = UIPCoopInterseasonal::Visible())
                                                                  page->OnClickIdleOrCDTask(this, m_TaskPacket, false);
                                                          }};
    InitUI();
}

void UICoopInSItemCell::InitUI() {
    const CooperativeTaskPacket& packet = *m_TaskPacket;
    bool hasFree = false, myGoing = false;
    int taken = 0;
    for (const CooperativeTaskInPacket& task : packet.m_Task) {
        // A packet without tasks leaves the loop at once, with no free task and none taken.
        if (!HasTasks(packet)) break;
        hasFree = hasFree || task.m_Status == IDLE;
        // Counts each task with a holder, whatever became of it: one running and one finished out
        // of three show as "2/3".
        taken += task.m_PlayerId != 0 ? 1 : 0;
        myGoing = myGoing || (task.m_PlayerId == Me() && task.m_Status == GOING);
    }
    // The lock means no task is left to take. The cooling branch below switches it off again, so
    // the order matters.
    m_ImgLock->SetActive(!hasFree);
    const Ref<Node> active = m_ImgIcon->node().Parent();
    if (packet.m_Status == IDLE) {
        active->SetActive(true);
        m_ImgBG->SetSprite(GameConfig::GetSprite("lz_icon14"));
        // A blue tint marks the packet in which the player has a running task.
        m_ImgBG->SetColor(myGoing ? Color{0.44f, 0.74f, 1, 1} : Color::White());
        m_ImgIcon->SetSprite(GameConfig::GetSprite(packet.m_PacketIcon));
        m_TxtGoingNum->SetText(fmt::format("{}/{}", taken, packet.m_Task.size()));
        m_ImgGoingFlag->node().SetActive(taken > 0);
    } else if (packet.m_Status == CD) {
        m_ImgBG->SetSprite(GameConfig::GetSprite("lz_icon17"));
        m_ImgBG->SetColor(Color::White());
        active->SetActive(false);
        m_ImgLock->SetActive(false);
    }
}

void UICoopInSItemCell::OnSelect() {
    m_ImgSelectEffect->SetActive(true);
    Tween::Scale(NodeRef(), Vec3(1.03f), 0.2f);
}

void UICoopInSItemCell::OnDeselect() {
    // The page calls this on each cell except the clicked one, so it also runs on cells that were
    // not selected.
    m_ImgSelectEffect->SetActive(false);
    Tween::Scale(NodeRef(), Vec3(1), 0.2f);
}

void UICoopInSTotalCell::DoInit(const CoopTaskPacketRef& packet) {
    m_TaskPacket = packet;
    const Node& root = node();
    m_ImgChestIcon = root.Find("ImgIcon")->Get<Image>();
    m_ImgChestStateFlag = root.Find("ImgIcon/ImgState")->Get<Image>();
    // Scene names run from ImgBG_1 while the arrays start at 0, and the same index picks the task
    // in the packet.
    for (int n = 1; n <= 3; ++n) {
        const std::string slot = fmt::format("{}{}", "ImgBG_", n);
        m_ImgTaskBg[n - 1] = root.Find(slot)->Get<Image>();
        m_ImgTaskIcon[n - 1] = root.Find(slot + "/ImgIcon")->Get<Image>();
        m_ImgTaskState[n - 1] = root.Find(slot + "/ImgFlag")->Get<Image>();
        m_TxtTaskProgressNum[n - 1] = root.Find(slot + "/TxtNum")->Get<Text>();
    }
    InitUI();
}

void UICoopInSTotalCell::InitUI() {
    const CooperativeTaskPacket& packet = *m_TaskPacket;
    m_ImgChestIcon->SetSprite(GameConfig::GetSprite(packet.m_PacketIcon));
    bool hasGoing = false;
    for (int i = 0; i < 3; ++i) {
        if (!HasTasks(packet)) break;
        const CooperativeTaskInPacket* task = &packet.m_Task[i];
        m_ImgTaskIcon[i]->SetSprite(GameConfig::GetSprite(task->m_TaskIcon));
        // Progress text and state image are both switched off first, and each case turns on the
        // one it needs. A status without a case shows neither.
        m_ImgTaskState[i]->node().SetActive(false);
        m_TxtTaskProgressNum[i]->node().SetActive(false);
        m_ImgTaskBg[i]->SetColor(task->m_PlayerId == Me() ? Color{0.76f, 0.8f, 0.98f, 1}
                                                          : Color{0.98f, 0.96f, 0.88f, 1});
        switch (task->m_Status) {
            case IDLE:
                m_TxtTaskProgressNum[i]->node().SetActive(true);
                m_TxtTaskProgressNum[i]->SetText("x" + CoopAmount(task->m_NeedNum));
                break;
            case GOING:
                m_TxtTaskProgressNum[i]->node().SetActive(true);
                // Progress is held at the need, as in the slot panel, so a surplus does not show.
                m_TxtTaskProgressNum[i]->SetText(fmt::format(
                    "{}/{}", CoopAmount(std::min(task->m_NeedNum, task->m_FinishNum)), CoopAmount(task->m_NeedNum)));
                // Noted for the chest flag below, whoever holds the task.
                hasGoing = true;
                break;
            case FINISH:
                m_ImgTaskState[i]->node().SetActive(true);
                m_ImgTaskState[i]->SetSprite(GameConfig::GetSprite("dagouMask"));
                break;
            case FAIL:
                m_ImgTaskState[i]->node().SetActive(true);
                m_ImgTaskState[i]->SetSprite(GameConfig::GetSprite("haoyou10"));
                break;
            default: break;
        }
    }
    // The packet's own outcome decides first: a tick for finished, the fail image for failed or
    // given up. Otherwise the flag shows just while some task in the packet is running.
    Node& flag = m_ImgChestStateFlag->node();
    if (packet.m_Status == FINISH) {
        flag.SetActive(true);
        m_ImgChestStateFlag->SetSprite(GameConfig::GetSprite("dagouMask"));
    } else if (packet.m_Status == FAIL || packet.m_Status == GIVEUP) {
        flag.SetActive(true);
        m_ImgChestStateFlag->SetSprite(GameConfig::GetSprite("haoyou10"));
    } else {
        flag.SetActive(hasGoing);
        if (hasGoing) m_ImgChestStateFlag->SetSprite(GameConfig::GetSprite("lz_icon7"));
    }
}

}  // namespace tamwick
