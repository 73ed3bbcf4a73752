/*
 * Runs the guild match page: three tabs for tasks, the week's race and the season's ranking above
 * one bottom bar. OnCreateChild binds the nodes, OnShow picks the tab, and ClickTab switches
 * panels and starts their drawing. Taps go through OnClick; taking, giving up or booking a task
 * opens a confirmation, and the request leaves only from its callback. Points and coins that are
 * already credited are first shown lower, then counted up when a flying icon lands. While a week
 * reward waits, m_IsPlayingWeekReward limits the taps to taking it or closing the page.
 */
#include "features/guild/match/uip_coop_active.h"

#include <fmt/format.h>

#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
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
#include "features/hud/uip_main_game_menu.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/game_helpers.h"
#include "foundation/game_text.h"
#include "guide_state/guide_mgr.h"
#include "items/fly/fly_item_root.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/page/block_op.h"
#include "ui/tools.h"
#include "ui/tween/play_tween.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

using enum COOPERATIVE_TASK_STATUS;
constexpr Vec2 kBottomBriefOffset{0, 35}, kPanelBriefOffset{0, 25};
// A flight lasts 1.5 seconds and the counter then runs for 0.5, so a block of 2 seconds covers
// both.
constexpr float kFlyTime = 1.5f, kFlyBlock = 2;

// The instance is dereferenced without a test, so the guild must exist before the page or the
// helpers below use it.
CooperativeBuilding& Guild() { return *CooperativeBuilding::instance; }
// This and Board can return null, so callers test the result before they use it.
const CooperativeTaskData* Tasks() { return Guild().pMyCooTasks(); }
CooperativeTaskBuilding* Board() { return CooperativeTaskBuilding::instance.Get(); }
uint32_t Me() { return PlayerMgr::instance().pPlayerId; }
int TotalPoints() { return Guild().GetCooTaskTotalFinishPoint(); }
// Takes a signed 64-bit value, so that a balance less an added amount can go below zero without
// wrapping.
std::string CoinText(int64_t coins) { return fmt::format("{}/{}", coins, BasicConfigMgr::COOPERATIVE_COIN_MAX_NUM); }

Ref<Node> Tip(std::string_view key) { return Hud().CreateTipsTextUI(GameConfig::GetString(key)); }

// A rank allowance of 9 with 2 bought tasks gives 11, and TakeSelectedTask refuses once TakenByMe
// reaches it.
int Quota() {
    return TrialLevelConfigMgr::GetCooTaskMaxNumByCooRank(Guild().GetMyCooRank()) + Guild().GetMyTotalCooBuyTaskNum();
}

// Missing task data counts as nothing taken.
int TakenByMe() {
    const CooperativeTaskData* tasks = Tasks();
    return tasks ? tasks->GetCooTaskAcceptedNum(Me()) : 0;
}

}  // namespace

TAMWICK_COMPONENT(UIPCoopActive);

void UIPCoopActive::Open() { UISystem::CreateAndGetUIPage<UIPCoopActive>()->AnimationShow(); }

Ref<UIPCoopActive> UIPCoopActive::Visible() { return UISystem::GetVisibleUIPage<UIPCoopActive>(); }

void UIPCoopActive::OnCreateChild() {
    m_BtnClose = Clickable("BtnClose");
    m_BtnQuestion = Clickable("BtnQue");
    m_TxtTile = Child<Text>("ImgRoot/TxtTile");
    m_BtnClass1 = Clickable("ImgRoot/TagBtns/Btn1");
    m_BtnClass2 = Clickable("ImgRoot/TagBtns/Btn2");
    m_BtnClass3 = Clickable("ImgRoot/TagBtns/Btn3");
    m_AllAdroningBtnList = {m_BtnClass1, m_BtnClass2, m_BtnClass3};
    m_ImgTab2Icon = Child<Image>("ImgRoot/TagBtns/Btn2/Image");
    m_TxtTotalRemainTime = Child<Text>("ImgRoot/Bottom/TimeBG/TxtTime");
    m_TxtTotalCooPoint = Child<Text>("ImgRoot/Bottom/ImgCooPointBg/TxtCooPoint");
    m_ImgCooPoint = Child<Image>("ImgRoot/Bottom/ImgCooPointBg/ImgIcon");
    m_TxtTotalCooCoin = Child<Text>("ImgRoot/Bottom/ImgCooCoinBg/TxtCooCoin");
    m_ImgMyCooCoin = Child<Image>("ImgRoot/Bottom/ImgCooCoinBg/ImgIcon");
    UITextBrief::Init(m_TxtTotalRemainTime->node().Parent(), GameConfig::GetString("coo.task.tip3"), ETextBriefDir::UP,
                      kBottomBriefOffset);
    UITextBrief::Init(m_TxtTotalCooPoint->node().Parent(), GameConfig::GetString("coo.task.tip1"), ETextBriefDir::UP,
                      kBottomBriefOffset);
    UITextBrief::Init(m_TxtTotalCooCoin->node().Parent(), GameConfig::GetString("coo.task.tip2"), ETextBriefDir::UP,
                      kBottomBriefOffset);
    // The tabs are bound before the press listeners are attached below, because those walk the
    // lanes, course points and ranking rows that the three binders fill.
    BindTab1();
    BindTab2();
    BindTab3();
    // A press on the lanes, a guild's plate or badge, a week's flag or a ranking row closes the open popups.
    std::vector<Ref<Node>> closers{Child("ImgRoot/RankObj/ScrollView/Viewport/Content")};
    for (const Lane& lane : m_Lanes) {
        closers.push_back(lane.m_RankNumBG);
        closers.push_back(lane.m_BadgeKuang->NodeRef());
    }
    // Takes p2, p4 and so on; p0 and the odd points get no listener.
    for (int k = 2; k < COURSE_POINTS; k += 2) closers.push_back(m_BoatPointList[k]);
    for (const SeasonRow& row : m_PrevRows) closers.push_back(row.m_Rect);
    for (const SeasonRow& row : m_NewRows) closers.push_back(row.m_Rect);
    for (const Ref<Node>& node : closers) {
        EventPointerDownListener::Get(node)->onPointerDown = {this,
                                                              [this](PointerEvent&, Ref<Node> go) { OnDown(go); }};
    }
}

// A press on the open go-to cell itself leaves that cell open, while the progress tip closes
// wherever the press landed.
void UIPCoopActive::OnDown(const Ref<Node>& go) {
    if (UIGoToCoopCell::m_GotoCoopCell && go != UIGoToCoopCell::m_GotoCoopCell->NodeRef()) UIGoToCoopCell::HideOpen();
    UICoopActProgressTip::HideOpen();
}

// Who holds the selected task, while the finger stays on their head.
void UIPCoopActive::ShowBookInfo() {
    m_ImgBookInfo->SetActive(true);
    const CooperativeMember* booker = m_CurSelectTask ? Guild().GetMyCooMember(m_CurSelectTask->m_PlayerId) : nullptr;
    if (!booker) return;
    ShowCoopName(m_TxtBookInfo, GameConfig::GetString("UIPCoopActive.Text.3", booker->m_VillageName));
}

// Layouts for trying the page out: one part of it alone.
void UIPCoopActive::TestP1() { ShowOnlyPart(m_RectPage1); }
void UIPCoopActive::TestP11() { ShowOnlyPart(m_TaskNoActObj_P1); }
void UIPCoopActive::TestP2() { ShowOnlyPart(m_Rect_P2); }

// Each of the four panels is compared with the wanted one, so just that one stays active. A node
// outside the list would turn all four off.
void UIPCoopActive::ShowOnlyPart(const Ref<Node>& part) {
    for (const Ref<Node>& each : {m_RectPage1, m_TaskNoActObj_P1, m_Rect_P2, m_Rect_P3}) each->SetActive(each == part);
}

void UIPCoopActive::BindTab1() {
    m_RectPage1 = Child("ImgRoot/TaskObj");
    // The three tab panels start hidden, and ClickTab shows the chosen one.
    m_RectPage1->SetActive(false);
    m_TaskNoActObj_P1 = Child("ImgRoot/TaskNoActObj");
    m_RemainTimeToBegin_P1 = Child<Text>("ImgRoot/TaskNoActObj/PanelBG/Obj/TimeBG/TxtTime");
    m_BtnTotalNoAct_P1 = Clickable("ImgRoot/TaskNoActObj/PanelBG/Obj/BuyFin");
    m_TxtCantJoinMatch = Child<Text>("ImgRoot/TaskNoActObj/PanelBG/TxtTip");
    m_NoSelectObj_P1 = Child("ImgRoot/TaskObj/NoSelectObj");
    m_SelectNoActive_P1 = Child("ImgRoot/TaskObj/SelectNoActiveObj");
    m_SelectObj_P1 = Child("ImgRoot/TaskObj/SelectObj");
    m_NoTaskObj_P1 = Child("ImgRoot/TaskObj/NoTaskObj");
    m_RectRemainBG = Child("ImgRoot/TaskObj/RemainBG");
    m_RemainTaskCnt_P1 = Child<Text>("ImgRoot/TaskObj/RemainBG/ImgTaskRemain");
    m_RectBuyTaskObj = Child("ImgRoot/TaskObj/BuyTaskObj");
    m_BtnBuyTask = Clickable("ImgRoot/TaskObj/BuyTaskObj/BuyFin");
    m_TextBuyTaskPrice = Child<Text>("ImgRoot/TaskObj/BuyTaskObj/BuyFin/Price");
    m_TxtTaskCDTime = Child<Text>("ImgRoot/TaskObj/SelectNoActiveObj/ImgBg/TxtTime");
    m_TxtTaskCDDiamond = Child<Text>("ImgRoot/TaskObj/SelectNoActiveObj/BuyFin/Price");
    m_BtnTaskCDSpeedUp = Clickable("ImgRoot/TaskObj/SelectNoActiveObj/BuyFin");
    m_TextSelectTitle_P1 = Child<Text>("ImgRoot/TaskObj/SelectObj/TextLanTitle");
    m_TxtTaskExDesc = Child<Text>("ImgRoot/TaskObj/SelectObj/TextTitle");
    m_ImgNeedItem_P1 = Child<Image>("ImgRoot/TaskObj/SelectObj/Icon");
    m_ImgNeedItemRelay = Child<Image>("ImgRoot/TaskObj/SelectObj/Icon/ImgRelay");
    m_TextNeedItem_P1 = Child<Text>("ImgRoot/TaskObj/SelectObj/RewardNum");
    m_TaskRemainTime_P1 = Child<Text>("ImgRoot/TaskObj/SelectObj/NumObj/Group/TimeBG/TimeText");
    m_TaskReward_P1 = Child<Text>("ImgRoot/TaskObj/SelectObj/NumObj/Group/RewardBG/RewardText");
    m_TaskScore_P1 = Child<Text>("ImgRoot/TaskObj/SelectObj/NumObj/Group/ScoreBG/ScoreText");
    const std::pair<std::string_view, std::string_view> briefs[] = {
        {"ImgRoot/TaskObj/SelectObj/NumObj/Group/TimeBG/TimeIcon", "coo.task.tip6"},
        {"ImgRoot/TaskObj/SelectObj/NumObj/Group/RewardBG/RewardIcon", "coo.task.tip7"},
        {"ImgRoot/TaskObj/SelectObj/NumObj/Group/ScoreBG/ScoreIcon", "coo.task.tip8"},
    };
    for (const auto& [path, key] : briefs) {
        UITextBrief::Init(Child(path), GameConfig::GetString(key), ETextBriefDir::UP, kPanelBriefOffset);
    }
    m_OtherMemberIcon_P1 = Child("ImgRoot/TaskObj/SelectObj/NumObj/HeadIcon");
    m_ImgOtherMemberIcon = m_OtherMemberIcon_P1->Get<Image>();
    // The head has a press listener of its own and is not among the nodes that OnCreateChild
    // wires, so it calls OnDown itself to close open popups before the holder's name appears.
    EventPointerDownListener::Get(m_OtherMemberIcon_P1)->onPointerDown = {this, [this](PointerEvent&, Ref<Node> go) {
                                                                              OnDown(go);
                                                                              ShowBookInfo();
                                                                          }};
    EventPointerUpListener::Get(m_OtherMemberIcon_P1)->onPointerUp = {
        this, [this](PointerEvent&, Ref<Node>) { m_ImgBookInfo->SetActive(false); }};
    m_ImgBookInfo = Child("ImgRoot/TaskObj/ImgBookInfo");
    m_ImgBookInfo->SetActive(false);
    m_TxtBookInfo = Child<Text>("ImgRoot/TaskObj/ImgBookInfo/Text");
    m_TxtBookTime = Child<Text>("ImgRoot/TaskObj/ImgBookInfo/Image/Text");
    m_BtnGarbage_P1 = Clickable("ImgRoot/TaskObj/SelectObj/BtnObj/BtnGarbage");
    m_BtnBegin_P1 = Clickable("ImgRoot/TaskObj/SelectObj/BtnObj/BtnBegin");
    m_BtnBook_P1 = Clickable("ImgRoot/TaskObj/SelectObj/BtnObj/BtnBook");
    m_ScrollTotal_P1 = Child<ScrollView>("ImgRoot/TaskObj/ScrollBG");
    m_ScrollTaskList_P1 = Child("ImgRoot/TaskObj/ScrollBG/Content/TaskRect");
    m_ScrollMemberList_P1 = Child("ImgRoot/TaskObj/ScrollBG/Content/MemberRect");
    m_ScrollTotalActList_P1 = Child("ImgRoot/TaskObj/ScrollBG/Content/TotalRect");
    m_BtnShowTotalList_P1 = Clickable("ImgRoot/TaskObj/ScrollBG/Content/TaskLog/BtnTotal");
}

void UIPCoopActive::BindTab2() {
    m_Rect_P2 = Child("ImgRoot/RankObj");
    m_Rect_P2->SetActive(false);
    m_BoatScrollView_P2 = Child<ScrollView>("ImgRoot/RankObj/ScrollView");
    m_RectChestFlagObj = Child("ImgRoot/RankObj/ChestFlagObj");
    m_RectRankTitle_P2 = Child("ImgRoot/RankObj/TitleViewport/Content");
    // Kept as an Image although it is tapped, so OnClick has to compare its NodeRef with the
    // tapped node.
    m_BtnRankLv_P2 = Clickable("ImgRoot/RankObj/Kuang/BtnScore")->Get<Image>();
    m_BtnLvChest_P2 = Clickable("ImgRoot/RankObj/Kuang/Chest");
    m_TextChestNum = Child<Text>("ImgRoot/RankObj/Kuang/NumText");
    m_RectGetReward_P2 = Child("ImgRoot/RankObj/TitleViewport/GetRewardBG");
    m_RectGetReward_P2->SetActive(false);
    m_BtnGetReward_R2 = Clickable("ImgRoot/RankObj/TitleViewport/GetRewardBG/BtnGet");
    m_ImgRewardMyCoopRank = Child<Image>("ImgRoot/RankObj/TitleViewport/GetRewardBG/CoopLv/ImgIcon");
    m_TxtRewardMyCoopRankName = Child<Text>("ImgRoot/RankObj/TitleViewport/GetRewardBG/CoopLv/TxtName");
    m_TxtRewardMyCoopWeekRank = Child<Text>("ImgRoot/RankObj/TitleViewport/GetRewardBG/Rank/TxtRank");
    m_TxtRewardMatchMemNum = Child<Text>("ImgRoot/RankObj/TitleViewport/GetRewardBG/MemNum/TxtNum");
    for (int k = 0; k < REWARD_SLOTS; ++k) {
        // The scene names count from 1 and the arrays from 0: ImgReward1 fills slot 0.
        const std::string slot = fmt::format("ImgRoot/RankObj/TitleViewport/GetRewardBG/Reward/ImgReward{}", k + 1);
        m_ImgRewardIcon[k] = Child<Image>(slot);
        m_TxtRewardNum[k] = Child<Text>(slot + "/TxtNum");
    }
    for (int k = 0; k < FLAGS; ++k) {
        Flag& flag = m_Flags[k];
        flag.m_Rect = m_RectChestFlagObj->Find(fmt::format("ChestFlag_{}", k));
        flag.m_Image = flag.m_Rect->Find("Flag")->Get<Image>();
        flag.m_Text = flag.m_Rect->Find("Flag/TextScore")->Get<Text>();
        // Flag nodes count from 0 but award configurations are fetched from 1, so ChestFlag_0
        // pairs with configuration 1.
        m_TrialAwardsConfigList[k] = TrialAwardsConfigMgr::GetConfigUnit(k + 1);
    }
    for (int n = 1; n <= LANES; ++n) {
        // One lane is gathered from two parents: boat and water come from the scroll view, score
        // and badge from the title viewport. Rank_1 and Rank_T1 both land in m_Lanes[0], so their
        // numbers must agree.
        Lane& lane = m_Lanes[n - 1];
        lane.m_Rect = Child(fmt::format("ImgRoot/RankObj/ScrollView/Viewport/Content/Rank_{}", n));
        lane.m_Boat = lane.m_Rect->Find("ImgBoat");
        lane.m_Water = {lane.m_Rect->Find("Image")->Get<Image>(), lane.m_Rect->Find("Image (1)")->Get<Image>(),
                        lane.m_Rect->Find("Image (2)")->Get<Image>()};
        lane.m_Title = Child(fmt::format("ImgRoot/RankObj/TitleViewport/Content/Rank_T{}", n));
        lane.m_ScoreObj = lane.m_Title->Find("ScoreObj_T");
        lane.m_TextScore = lane.m_Title->Find("ScoreObj_T/TextScore")->Get<Text>();
        lane.m_RankNumBG = lane.m_Title->Find("RankNum");
        lane.m_RankNumImage = lane.m_RankNumBG->Get<Image>();
        lane.m_TextRankNum = lane.m_Title->Find("RankNum/Text")->Get<Text>();
        lane.m_BadgeIcon = lane.m_Title->Find("RankNum/Icon/IconMask/Icon")->Get<Image>();
        lane.m_BadgeIconBG = lane.m_Title->Find("RankNum/Icon/IconMask/IconBG")->Get<Image>();
        lane.m_BadgeKuang = lane.m_Title->Find("RankNum/Icon/IconKuang")->Get<Image>();
    }
}

void UIPCoopActive::BindTab3() {
    m_Rect_P3 = Child("ImgRoot/DetailsObj");
    m_Rect_P3->SetActive(false);
    const std::string map = "ImgRoot/DetailsObj/ScrollBG/Content/MapObj/";
    m_RectBoat = Child(map + "BoatFlag");
    m_BoatProgress = Child<Slider>(map + "ProgressSlider");
    m_BtnTotalRank = Clickable(map + "BtnTotalRank");
    for (int k = 0; k < COURSE_POINTS; ++k) m_BoatPointList[k] = Child(fmt::format("{}BoatPoint/p{}", map, k));
    m_BtnQues_P3 = Clickable("ImgRoot/DetailsObj/ScrollBG/Content/Title2/BtnQues");
    m_BtnAllTopRank_P3 = Clickable("ImgRoot/DetailsObj/ScrollBG/Content/Title4/BtnTotal");
    m_BtnBuyAdward = Clickable("ImgRoot/DetailsObj/Kuang/BoatIcon");
    m_ScrollCurRankListContent_P3 = Child("ImgRoot/DetailsObj/ScrollBG/Content/CurRank_Content");
    m_RectRankTitle_P3 = Child("ImgRoot/DetailsObj/ScrollTitle/Content");
    // Rows of both seasons have the same inner layout under a different group node, so one binder
    // serves both: with the group PreRank the badge is found at PreRank/CoopIcon/IconMask/Icon.
    // The parts that just one kind of row has are bound in the loops below.
    const auto bind = [this](SeasonRow& row, const std::string& path, std::string_view group) {
        row.m_Rect = Child(path);
        const Node& root = *row.m_Rect;
        const auto image = [&root, group](std::string_view name) {
            return root.Find(fmt::format("{}/{}", group, name))->Get<Image>();
        };
        const auto text = [&root, group](std::string_view name) {
            return root.Find(fmt::format("{}/{}", group, name))->Get<Text>();
        };
        row.m_BadgeIcon = image("CoopIcon/IconMask/Icon");
        row.m_BadgeIconBG = image("CoopIcon/IconMask/IconBG");
        row.m_BadgeKuang = image("CoopIcon/IconKuang");
        row.m_Name = text("TextTask");
        row.m_Score = text("TextReward");
    };
    for (int n = 1; n <= PREV_SEASON_ROWS; ++n) {
        SeasonRow& row = m_PrevRows[n - 1];
        bind(row, fmt::format("ImgRoot/DetailsObj/ScrollBG/Content/PreRank_Content/UICoopActRankTextCell_{}", n),
             "PreRank");
        row.m_Trophy = row.m_Rect->Find("PreRank/RankIcon")->Get<Image>();
    }
    for (int n = 1; n <= SEASON_ROWS; ++n) {
        SeasonRow& row = m_NewRows[n - 1];
        bind(row, fmt::format("{}/UICoopActRankTextCell_{}", "ImgRoot/DetailsObj/ScrollBG/Content/CurRank_Content", n),
             "CurRank");
        row.m_Rank = row.m_Rect->Find("CurRank/TextRank")->Get<Text>();
        row.m_RankChange = row.m_Rect->Find("CurRank/RankChangeBG");
    }
}

// Opening and closing

void UIPCoopActive::OnShow() {
    UIModalPage::OnShow();
    // OnHide clears this ref and the coin taker again, so the guild and the flying coins are tied
    // to the page only while it shows.
    Guild().m_PageCoopActive = Ref<UIPCoopActive>(this);
    UIPBarnIconAndFlyItemRoot::CoopCoinIconTaker = {this, &UIPCoopActive::TakeFlyingCoin};
    CooperativeBuilding& guild = Guild();
    SetTile(guild.GetSeasonTitle(), guild.GetCurrCooWeekIdx());
    ShowOnlyPanel(m_NoSelectObj_P1);
    m_TextBuyTaskPrice->SetText(std::to_string(TrialLevelConfigMgr::GetBuyTaskPriceByCooRank(guild.GetMyCooRank())));
    CooperativeTaskBuilding* board = Board();
    // Read before the flag is cleared below. A set flag with a last task that is no longer going
    // means the task ended since the flag was set; if it finished, its points and coins are
    // animated further down.
    const bool doing = board && board->pDoingCooTask();
    const CooperativeTaskData* tasks = Tasks();
    const CoopTaskRef last = tasks ? tasks->GetCooLastAcceptedTask(Me()) : nullptr;
    bool justFinished = false;
    if (!(last && last->m_Status == GOING)) {
        if (doing) {
            GameConfig::DelayFramesDo(1, {this, [this] { ScrollToMyTasks(); }});
            justFinished = last && last->m_Status == FINISH;
        }
        if (board) board->pDoingCooTask(false);
        Hud().HideCooTaskGoingFlag();
    }
    if (tasks && tasks->GetCooGoingTask(Me())) {
        // The frame's delay lets the rest of OnShow, with its ClickTab, run before the member
        // cells are read. The loop stops at the player's first cell.
        GameConfig::DelayFramesDo(1, {this, [this] {
                                          ScrollToMyTasks();
                                          for (const auto& cell : m_MemList_P1) {
                                              if (cell->pTask()->m_PlayerId == Me()) {
                                                  OnClickGoingTask(cell.Get(), cell->pTask());
                                                  break;
                                              }
                                          }
                                      }});
    } else if (!doing) {
        GameConfig::DelayFramesDo(1, {this, [this] { m_ScrollTotal_P1->StopMovement(); }});
    }
    const int matchStatus = guild.GetMatchStatus();
    if (guild.CanGetWeekReward()) {
        GameConfig::DelayFramesDo(2, {this, [this] {
                                          int from = 0, to = 0;
                                          Guild().GetCoopRankChange(from, to);
                                          UIPCoopRankChange::ShowWithData(
                                              from, to, {this, [this] { OnCoopRankChangePlayFinish(); }});
                                      }});
        // Must be set before ClickTab, which otherwise turns tab 2 away when the race list is
        // empty. Passing false also skips the test for accepted tasks, so neither check keeps a
        // waiting reward from its tab.
        m_IsPlayingWeekReward = true;
        ClickTab(2, false);
        if (board && board->pMatchAwardTipShowing()) board->HideMatchAwardTip();
        RefreshMyTotalCooPointAndCoinUI();
    } else {
        ClickTab(1, false);
        if (justFinished) {
            // justFinished is set only when last is not null, so last can be read here. Both
            // flights wait half a second and run together; when a week reward waits, neither
            // plays.
            PlayAddCooPoint(0.5f, last->m_CooPoint);
            PlayAddCooCoin(0.5f, last->m_CooCoin);
        }
    }
    if (matchStatus == COOPERATIVE_MATCH_STATUS::FINISH) {
        m_TxtTotalRemainTime->SetText(GameConfig::GetString("UIPCoopActive.Text.2"));
    }
    RefreshTab2IconGrayOrNot();
}

void UIPCoopActive::ScrollToMyTasks() {
    // This runs a frame late, so the scroll view is tested first. With 5 entries in m_MyActList_P1
    // the position is 0.1, with 4 or fewer it is 0.
    if (m_ScrollTotal_P1) m_ScrollTotal_P1->SetNormalizedPosition(AxisY, m_MyActList_P1.size() > 4 ? 0.1f : 0);
}

void UIPCoopActive::OnClickModalBackground() {
    // The week reward waits for its button, but the close button always leaves.
    if (!GuideMgr::pWasBeginGuide && !m_IsPlayingWeekReward && pVisible()) ClosePage();
}

void UIPCoopActive::OnHide() {
    UIPBarnIconAndFlyItemRoot::CoopCoinIconTaker = {};
    // This tip hangs from the UI root and not from the page, so hiding the page would not take it
    // along.
    DestroyAndForget(m_StarFlagTipsCell);
    UICoopActProgressTip::HideOpen();
    UIGoToCoopCell::HideOpen();
    Guild().m_PageCoopActive = {};
    UIModalPage::OnHide();
}

void UIPCoopActive::SetTile(const std::string& title, int weekIdx) {
    // Week indexes count from 0, so index 0 is shown as week 1.
    m_TxtTile->SetText(GameConfig::GetString("coo.task.season_title", title, weekIdx + 1));
}

// Tabs

void UIPCoopActive::ClickTab(int tabPage, bool fromClickTabUI) {
    const CooperativeTaskData* tasks = Tasks();
    // Only a tap is turned away here. OnShow passes false and goes on even when no task has been
    // accepted in the guild.
    if (tabPage == 2 && fromClickTabUI && (!tasks || tasks->GetCooTaskAllAcceptedNum() == 0)) {
        ShowTipOnce(m_NoOneAcceptedTaskTip, "coo.tip9");
        return;
    }
    // The label changes before it is certain that the tab opens, so the old one is kept and put
    // back when the race list is empty.
    const int oldLabel = m_ShowingLabel;
    m_ShowingLabel = tabPage;
    if (tabPage == 1) {
        m_RectPage1->SetActive(true);
        m_Rect_P2->SetActive(false);
        m_Rect_P3->SetActive(false);
        ShowListP1(fromClickTabUI);
    } else if (tabPage == 2) {
        // A waiting week reward is shown on this tab even when no race list has come, so it can always be taken.
        const CooperativeTaskBuilding* board = Board();
        if ((!board || board->m_WeekMatchRank.empty()) && !m_IsPlayingWeekReward) {
            m_ShowingLabel = oldLabel;
            ShowTipOnce(m_NoWeekListTip, "UIPCoopActive.Text.6");
            return;
        }
        m_Rect_P2->SetActive(true);
        m_RectPage1->SetActive(false);
        m_Rect_P3->SetActive(false);
        m_TaskNoActObj_P1->SetActive(false);
        // exchange returns the former flag, so coming back to this tab while the flag is set
        // starts no second title sequence. Tab 3 does the same with a flag of its own.
        if (!std::exchange(m_Title2Following, true)) Start(CorUpdateRankTitle_P2_Pos());
        ShowRankList_P2();
        // A redraw while the race shows leaves the view where the player put it.
        if (oldLabel != 2 || !std::exchange(m_RaceShown, true)) {
            // When the old label is not 2, the || skips the exchange, so the flag has to be set
            // here for that path. Coming from tab 1 scrolls to the guild's own boat; a redraw on
            // tab 2 with the flag already set does not.
            m_RaceShown = true;
            GameConfig::DelayFramesDo(1, {this, [this] { ScrollRaceToOwnBoat(); }});
        }
    } else if (tabPage == 3) {
        m_Rect_P3->SetActive(true);
        m_RectPage1->SetActive(false);
        m_Rect_P2->SetActive(false);
        m_TaskNoActObj_P1->SetActive(false);
        if (!std::exchange(m_Title3Following, true)) Start(CorUpdateRankTitle_P3_Pos());
        ShowRankList_P3();
    }
    // Refused calls return before this line, so the buttons go on marking the tab that is still on
    // show.
    ChooseCoopTab(m_AllAdroningBtnList, tabPage);
}

// The icon is grey under the same condition in which ClickTab refuses a tap on tab 2, so the two
// tests must change together.
void UIPCoopActive::RefreshTab2IconGrayOrNot() {
    const CooperativeTaskData* tasks = Tasks();
    Tools::SetGrey(m_ImgTab2Icon->NodeRef(), !tasks || tasks->GetCooTaskAllAcceptedNum() < 1);
}

// The caller's ref remembers the tip: while it is set, repeated taps add no second text. Each
// message has its own ref, so different tips do not hold each other back.
void UIPCoopActive::ShowTipOnce(Ref<Node>& tip, std::string_view key) {
    if (!tip) tip = Tip(key);
}

// The bottom bar

void UIPCoopActive::RefreshMyTotalCooPointAndCoinUI() {
    m_TxtTotalCooPoint->SetText(std::to_string(TotalPoints()));
    m_TxtTotalCooCoin->SetText(CoinText(Guild().pCooCoin()));
}

// Clones the counter's icon under the UI root, starts it at the HUD's task icon and moves it onto
// the counter. The target is tested after the delay and again on landing, because the page can go
// away in between. The clone is no child of the page, so it is destroyed here, and arrived runs
// only if the target is still there.
void UIPCoopActive::FlyToBottom(const Ref<Image>& target, float delay, Action arrived) {
    GameConfig::DelayDo(delay, {this, [this, target, arrived = std::move(arrived)]() mutable {
                                    if (!target) return;
                                    const Ref<Node> clone = target->node().Clone(UISystem::pUIRootRectTransform());
                                    clone->SetPosition(Hud().pImgCooTaskIcon->node().Position());
                                    clone->SetLocalScale(target->node().LocalScale());
                                    Tween::Move(clone, target->node().Position(), kFlyTime)
                                        .OnComplete({this, [clone, target, arrived]() mutable {
                                                         if (clone) clone->Destroy();
                                                         if (target) arrived();
                                                     }});
                                }});
}

// The total already includes nAdd, so the counter is set back first: with a total of 120 and 20
// added it shows 100 until the icon lands, then runs up to 120. An amount of 0 or less does
// nothing and starts no block.
void UIPCoopActive::PlayAddCooPoint(float delay, int nAdd) {
    if (nAdd < 1) return;
    UISystem::pUIBlockOP().Begin(delay + kFlyBlock);
    m_TxtTotalCooPoint->SetText(std::to_string(TotalPoints() - nAdd));
    FlyToBottom(m_ImgCooPoint, delay,
                {this, [this] {
                     Tween::Scale(m_ImgCooPoint->NodeRef(), Vec3(1.2f), 0.3f).SetLoops(2, Loop::BackAndForth);
                     // From what the counter shows now, whatever redrew it meanwhile.
                     int from = 0;
                     try {
                         // stoi throws on text that does not begin with a number and on one too
                         // large for an int; the count then starts from 0.
                         from = std::stoi(m_TxtTotalCooPoint->GetText());
                     } catch (const std::exception&) {
                         from = 0;
                     }
                     // The total is read again on landing, so points that came in during the
                     // flight are part of the end value.
                     Start(CorPlayTxtNum(m_TxtTotalCooPoint, from, TotalPoints(), 0.5f, false));
                 }});
}

void UIPCoopActive::PlayAddCooCoin(float delay, int nAdd) {
    if (nAdd < 1) return;
    UISystem::pUIBlockOP().Begin(delay + kFlyBlock);
    // The balance is widened to a signed number before the subtraction: 30 less 50 gives -20
    // instead of wrapping to a huge value.
    m_TxtTotalCooCoin->SetText(CoinText(static_cast<int64_t>(Guild().pCooCoin()) - nAdd));
    FlyToBottom(m_ImgMyCooCoin, delay, {this, [this] { PlayAddCooCoinNumEffect(); }});
}

// Shared by the flight after a finished task and by TakeFlyingCoin. No amount is passed in: the
// count runs from the number on the label to the current balance.
void UIPCoopActive::PlayAddCooCoinNumEffect() {
    if (!m_ImgMyCooCoin) return;
    Tween::Scale(m_ImgMyCooCoin->NodeRef(), Vec3(1.2f), 0.3f).SetLoops(2, Loop::BackAndForth);
    const std::string shown = m_TxtTotalCooCoin->GetText();
    int from = 0;
    try {
        // A text such as 250/5000 is cut to 250. Without a slash, find gives npos and substr keeps
        // the whole text, so a plain number works too.
        from = std::stoi(shown.substr(0, shown.find('/')));
    } catch (const std::exception&) {
        from = 0;
    }
    Start(CorPlayTxtNum(m_TxtTotalCooCoin, from, static_cast<int>(Guild().pCooCoin()), 0.5f, true));
}

// Each frame shows a blend of both ends, cut to a whole number: from 100 to 120 in 0.5 seconds it
// shows 110 at 0.25. A duration of 0 skips the loop and shows the end value at once.
Sequence UIPCoopActive::CorPlayTxtNum(Ref<Text> text, int from, int to, float duration, bool isCoopCoin) {
    const auto show = [&](int value) { text->SetText(isCoopCoin ? CoinText(value) : std::to_string(value)); };
    for (float t = 0; t < duration; t += Time::Delta()) {
        const float f = t / duration;
        show(static_cast<int>(static_cast<float>(from) * (1 - f) + static_cast<float>(to) * f));
        co_await NextFrame{};
    }
    // The loop ends before f can reach 1, so the exact end value is written here.
    show(to);
}

// The week reward

void UIPCoopActive::SetWeekRewardUI() {
    CooperativeBuilding& guild = Guild();
    const int rank = guild.GetMyCooRank();
    m_ImgRewardMyCoopRank->SetSprite(TrialLevelConfigMgr::GetCoopRankIcon(rank));
    m_TxtRewardMyCoopRankName->SetText(TrialLevelConfigMgr::GetCoopRankName(rank));
    const CooperativeTaskBuilding* board = Board();
    // Without a board the place reads 0, and without task data the member count below does too.
    m_TxtRewardMyCoopWeekRank->SetText(std::to_string(board ? board->GetMyCoopRankNumInWeekMatch() : 0));
    const CooperativeTaskData* tasks = Tasks();
    m_TxtRewardMatchMemNum->SetText(std::to_string(tasks ? tasks->GetCooTaskMemberNum() : 0));
    if (!tasks) return;
    const auto& rewards = tasks->m_WeekReward;
    for (int i = 0; i < REWARD_SLOTS; ++i) {
        // Slots past the number of rewards are hidden. Rewards past the last slot get no icon,
        // though CollectWeekReward still grants them.
        const bool shown = i < static_cast<int>(rewards.size());
        m_ImgRewardIcon[i]->node().SetActive(shown);
        if (!shown) continue;
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(rewards[i].m_ItemId);
        m_ImgRewardIcon[i]->SetSprite(item ? GameConfig::GetSprite(item->m_Icon) : nullptr);
        m_TxtRewardNum[i]->SetText(fmt::format("x{}", rewards[i].m_ItemNum));
    }
}

void UIPCoopActive::CollectWeekReward() {
    CooperativeTaskData* tasks = Guild().pMyCooTasks();
    UISystem::pUIBlockOP().Begin(2);
    if (!tasks) return;
    ItemMgr& items = ItemMgr::instance();
    // exchange empties the stored list as it is read, so a second call finds nothing left to
    // grant. The chest list below is taken in the same way.
    const std::vector<ItemIDAndNumUnit> rewards = std::exchange(tasks->m_WeekReward, {});
    for (size_t i = 0; i < rewards.size(); ++i) {
        GrantOptions options{.ignoreCapacity = true};
        // The first REWARD_SLOTS rewards fly from their icons, which are then cleared; later ones
        // have no icon to start from and use the default options.
        if (i < REWARD_SLOTS) options.from = FlyFrom::Icon(m_ImgRewardIcon[i]->node().Position());
        items.AddItemAndPlayUIEffect(rewards[i].m_ItemId, rewards[i].m_ItemNum, options);
        if (i < REWARD_SLOTS) {
            m_ImgRewardIcon[i]->node().SetActive(false);
            m_TxtRewardNum[i]->SetText("");
        }
    }
    // The chests are credited now; their page only shows them opening. So nothing is lost when the game is left
    // before that page closes, and the server hears of the reward only once it is the player's.
    std::vector<ItemIDAndNumUnit> chests = std::exchange(tasks->m_WeekChestReward, {});
    for (const ItemIDAndNumUnit& chest : chests) {
        if (chest.IsValid()) items.AddItem(chest.m_ItemId, chest.m_ItemNum, true, true);
    }
    // Without chests the page is free at once. Otherwise the flag stays set for two more seconds,
    // so OnClick lets through just the reward and close buttons until the chest page opens.
    if (chests.empty()) {
        m_IsPlayingWeekReward = false;
    } else {
        GameConfig::DelayDo(2.0f, {this, [this, chests = std::move(chests)]() mutable {
                                       m_IsPlayingWeekReward = false;
                                       UIPCoopActReward::ShowGranted(std::move(chests));
                                   }});
    }
    NetCodeMgr::instance().BeginCooperativeGetWeekReward();
    GameConfig::DelayDo(1.0f, {this, [this] {
                                   if (m_RectGetReward_P2) PlayTween::Play(m_RectGetReward_P2, "Show", false);
                               }});
}

// Taps

void UIPCoopActive::OnClick(PointerEvent& event, Ref<Node> go) {
    if (!pVisible()) return;
    // Other taps end here while the reward waits, before they can close a popup or reach a branch
    // below.
    if (m_IsPlayingWeekReward && go != m_BtnGetReward_R2 && go != m_BtnClose) return;
    UIGoToCoopCell::HideOpen();
    UICoopActProgressTip::HideOpen();
    // A plain pointer is enough for the tests in this call, and the methods that open a dialog
    // take a CoopTaskRef of their own. It is null when nothing is selected, so the branches that
    // use it test it first.
    const CooperativeTask* task = m_CurSelectTask.get();
    const int level = static_cast<int>(PlayerMgr::instance().pLvl());
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_BtnQuestion) {
        UIPCoopActExplain::Open();
    } else if (go == m_BtnClass1 || go == m_BtnClass2 || go == m_BtnClass3) {
        ClickTab(go == m_BtnClass1 ? 1 : go == m_BtnClass2 ? 2 : 3, true);
    } else if (go == m_BtnBegin_P1) {
        // Taking and booking both need an idle task and a player whose level is at least the one
        // the task asks for; a level equal to it is enough.
        if (task && task->m_Status == IDLE && level >= task->m_NeedLevel) TakeSelectedTask();
    } else if (go == m_BtnShowTotalList_P1 || go == m_BtnTotalNoAct_P1) {
        UIPCoopActMemTotalTable::Open();
    } else if (go == m_BtnGarbage_P1) {
        // An idle task can be given up whoever it belongs to, a going one only by the player who
        // holds it.
        if (task && (task->m_Status == IDLE || (task->m_Status == GOING && task->m_PlayerId == Me()))) {
            GiveUpSelectedTask();
        }
    } else if (go == m_BtnBook_P1) {
        if (task && task->m_Status == IDLE && level >= task->m_NeedLevel) BookSelectedTask();
    } else if (go == m_BtnBuyTask) {
        // The first function opens the confirmation with the price for the guild's rank, and the
        // second does the buying. The speed-up below is put together in the same way.
        SpendDiamondsOrAsk(
            *this, m_ConfirmPage,
            [](Action ok) {
                return UIPConfirmDialog::ShowWithBuyOther(
                    GameConfig::GetString("UIPConfirmDialog.BuyTask.Title"),
                    GameConfig::GetString("UIPConfirmDialog.BuyTask.Tip"), "lz_icon7", ItemId::Diamond,
                    TrialLevelConfigMgr::GetBuyTaskPriceByCooRank(Guild().GetMyCooRank()),
                    GameConfig::GetString("UIPConfirmDialog.BuyTask.BtnName"), std::move(ok));
            },
            [this] { BuyCooTask(); });
    } else if (go == m_BtnTaskCDSpeedUp) {
        // Speeding up needs a selected task in the CD state. Its price, m_TaskCDDiamond, is read
        // when the dialog is made and not when the button is wired.
        if (!task || task->m_Status != CD) return;
        SpendDiamondsOrAsk(
            *this, m_ConfirmPage,
            [this](Action ok) { return UIPConfirmDialog::ShowWithSpeedUp(m_TaskCDDiamond, std::move(ok)); },
            [this] { RefreshCDTask(); });
    } else if (go == m_BtnLvChest_P2) {
        UIPCoopActReward::ShowChests();
    } else if (go == m_BtnRankLv_P2->NodeRef()) {
        UIPCoopActLvExplain::Open();
    } else if (go == m_BtnGetReward_R2) {
        if (m_IsPlayingWeekReward) CollectWeekReward();
    } else if (go == m_BtnTotalRank) {
        UIPCoopActNewTotalRank::Open();
    } else if (go == m_BtnQues_P3) {
        ShowStarFlagTips(event);
    } else if (go == m_BtnAllTopRank_P3) {
        UIPCoopActWorldTop::Open();
    } else if (go == m_BtnBuyAdward) {
        UIPCoopActiveStore::Open();
    }
}

void UIPCoopActive::TakeSelectedTask() {
    const CoopTaskRef task = m_CurSelectTask;
    if (TakenByMe() >= Quota()) return ShowTipOnce(m_NoMoreTaskQuotaTip, "UIPCoopActive.Text.4");
    const CooperativeTaskData* tasks = Tasks();
    // A relayable task is taken once per player: if one with the same serial id is already among
    // those the player accepted, a tip is shown and no dialog opens.
    if (task->m_Relayable && tasks && tasks->GetCooAcceptedTask(Me(), task->m_SerialId)) {
        return ShowTipOnce(m_FinishedRelayTaskTip, "coo.task.tip5");
    }
    UIPConfirmDialog::ShowWithAcceptData(*task, {this, [this] {
                                                     // The dialog can stay open for a while, so the
                                                     // selection is tested again; if it has been cleared
                                                     // meanwhile, nothing is sent.
                                                     if (!m_CurSelectTask) return;
                                                     NetCodeMgr::instance().BeginCooperativeGetTask(
                                                         m_CurSelectTask->m_PosId, m_CurSelectTask->m_TaskId);
                                                 }});
}

void UIPCoopActive::GiveUpSelectedTask() {
    const CoopTaskRef task = m_CurSelectTask;
    const CooperativeTaskData* tasks = Tasks();
    // A relayable task held by the player is given up through the player's own going task. The
    // request carries position 0 and an id copied before the dialog opens, so a later change of
    // selection does not touch it. Without a going task nothing happens.
    if (task->m_Relayable && task->m_PlayerId == Me()) {
        const CoopTaskRef going = tasks ? tasks->GetCooGoingTask(Me()) : nullptr;
        if (!going) return;
        const int taskId = going->m_TaskId;
        UIPConfirmDialog::ShowWithGiveupGoingData(
            *going, {this, [taskId] { NetCodeMgr::instance().BeginCooperativeDelTask(0, taskId); }});
        return;
    }
    // In the other cases the task is read from the selection at the moment the player confirms.
    // Both dialogs below share this action and differ by whether the task is already going.
    const auto giveUp =
        Action{this, [this] {
                   if (!m_CurSelectTask) return;
                   NetCodeMgr::instance().BeginCooperativeDelTask(m_CurSelectTask->m_PosId, m_CurSelectTask->m_TaskId);
               }};
    if (task->m_Status == GOING) {
        UIPConfirmDialog::ShowWithGiveupGoingData(*task, giveUp);
    } else {
        UIPConfirmDialog::ShowWithGiveupData(*task, giveUp);
    }
}

void UIPCoopActive::BookSelectedTask() {
    const CoopTaskRef task = m_CurSelectTask;
    // Booking and cancelling send the same request with the same duration. Just the dialog
    // differs, by whether the task already carries the player's id.
    const auto book = Action{this, [this] {
                                 if (!m_CurSelectTask) return;
                                 NetCodeMgr::instance().BeginCooperativeBookTask(
                                     m_CurSelectTask->m_PosId, m_CurSelectTask->m_TaskId, BOOK_SECONDS);
                             }};
    if (task->m_PlayerId == Me()) {
        UIPConfirmDialog::ShowWithCancelBookData(*task, book);
    } else {
        UIPConfirmDialog::ShowWithBookData(*task, BOOK_SECONDS, book);
    }
}

void UIPCoopActive::OnCoopMemberQuit(uint32_t playerId) {
    const auto gone = std::ranges::find_if(
        m_MemList_P1, [playerId](const auto& cell) { return cell->pTask()->m_PlayerId == playerId; });
    if (gone != m_MemList_P1.end()) {
        (*gone)->node().Destroy();
        // Erased after the node is destroyed, because erase makes the iterator invalid.
        m_MemList_P1.erase(gone);
    }
    // A task tied to the member who left does not stay selected, so the selection is reset with
    // neither a cell nor a task.
    if (m_CurSelectTask && m_CurSelectTask->m_PlayerId == playerId) OnClickIdleOrCDTask(nullptr, nullptr, true);
    RefreshMyTotalCooPointAndCoinUI();
    for (const auto& cell : m_TaskList_P1) {
        // Each task cell first handles the departure; only then is the cell of the selected task
        // chosen again, so the choice works on the updated cell.
        cell->OnMemberQuit();
        if (cell->pTask() == m_CurSelectTask) OnClickIdleOrCDTask(cell.Get(), cell->pTask(), true);
    }
}

// A guild coin that flies in while the page shows lands on the page's own counter.
void UIPCoopActive::TakeFlyingCoin(const Ref<Node>& icon, int, int, std::optional<Vec3>) {
    // This method takes charge of the icon: it destroys it at once when there is no counter to fly
    // to, and otherwise on landing.
    if (!m_ImgMyCooCoin) return Tools::Destroy(icon);
    const Ref<Node> target = m_ImgMyCooCoin->NodeRef();
    Tween::Scale(icon, icon->LocalScale() * 1.2f, 0.2f);
    Tween::Move(icon, target->Position(), 1.3f).SetEase(Ease::InOutCubic).OnComplete({this, [this, icon] {
                                                                                          if (icon) icon->Destroy();
                                                                                          PlayAddCooCoinNumEffect();
                                                                                      }});
}

void UIPCoopActive::ShowStarFlagTips(const PointerEvent& event) {
    if (!m_StarFlagTipsCell) {
        // On a screen 2000 high, a tap at y 1300 counts as upper and gets the Down cell, while one
        // at 900 gets the Up cell.
        const bool upper = event.position.y >= static_cast<float>(Screen::Height() / 2);
        m_StarFlagTipsCell = Templates::Instantiate(
            upper ? "UIRes/UICell/UICoopStarFlagTipsDownCell" : "UIRes/UICell/UICoopStarFlagTipsUpCell",
            UISystem::pUIRootRectTransform());
        if (m_StarFlagTipsCell) {
            m_StarFlagTipsCell->SetPosition(m_BtnQues_P3->Position());
            RectTransform& rect = m_StarFlagTipsCell->Rect();
            // SetPosition has put the tip on the button; now x goes to 0 and the height is kept.
            // In the opposite order the button's x would win.
            rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
        }
    }
    // Also called when the tip was open already, which is harmless because CheckHideTips starts no
    // second watch.
    CheckHideTips();
}

void UIPCoopActive::CheckHideTips() {
    // One watch runs at a time: the flag stays set until CorCheckHideTips clears it at its end.
    if (std::exchange(m_CorCheckHideTips, true)) return;
    Start(CorCheckHideTips());
}

// Waits a frame before it first looks at the touches, so the count of the frame that opened the
// tip is not used. The first later frame with a touch closes the tips.
Sequence UIPCoopActive::CorCheckHideTips() {
    do {
        co_await NextFrame{};
    } while (Input::TouchCount() == 0);
    DestroyAndForget(m_StarFlagTipsCell);
    UICoopActProgressTip::HideOpen();
    // The go-to cell stays while m_GotoCoopCellOnDown is set; the two tips above close regardless.
    if (!m_GotoCoopCellOnDown) UIGoToCoopCell::HideOpen();
    // Cleared last, so that a new watch can begin only after this one has closed its tips.
    m_CorCheckHideTips = false;
}

}  // namespace tamwick
