/*
 * Shows the current story task, lets the player jump to what it needs, and pays its reward. The
 * task is read afresh from StoryTaskMgr at each step and not kept in the page, and its state
 * decides between two looks: in progress, with a count and a go button, or collectable, with a
 * claim button and confetti. Open() shows the page and SetUI() fills it. Both buttons check the
 * state again before they act, and GetReward() pays before it tells the manager to move on.
 */
#include "features/progression/tasks/plot_task_dialog.h"

#include "features/hud/uip_main_game_menu.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/game_config.h"
#include "fx/effects/particle_play.h"
#include "guide_state/feature_guides.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "town/building_mgr.h"
#include "ui/page/overlay.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr int kRewardSlots = 4;
constexpr float kFlyInGap = 0.3f;
// The figure enters from -200, rests at 160 and leaves towards -1000.
constexpr float kNpcEnterX = -200, kNpcX = 160, kNpcGoneX = -1000;
constexpr float kNpcSlideTime = 0.3f;

// The need's card is shorter without its progress and its button.
struct Arrangement {
    Vec2 cardPos, cardSize;
    float lineY, rewardsY;
};
constexpr Arrangement kInProgress{{250, 58.3f}, {200, 281.5f}, -98, -134};
// The card is 101 units shorter here, 180.5 against 281.5, so the line moves up by 11.7 and the
// rewards by 18.4.
constexpr Arrangement kCollectable{{250, 53}, {200, 180.5f}, -86.3f, -115.6f};

// Gives null both when there is no task and when it is in another state, so callers need just one
// check.
const StoryTaskUnit* TaskIn(StoryTaskUnit::State state) {
    const StoryTaskUnit* task = StoryTaskMgr::instance().pData();
    return task && task->m_State == state ? task : nullptr;
}

EStoryTaskGoal GoalOf(EQuestKind kind) {
    switch (kind) {
        case EQuestKind::BuildingNum: return EStoryTaskGoal::Building;
        case EQuestKind::Collection: return EStoryTaskGoal::Collection;
        case EQuestKind::MineLayer: return EStoryTaskGoal::MineLayer;
        case EQuestKind::ItemNum: return EStoryTaskGoal::Item;
        case EQuestKind::BuyDec: return EStoryTaskGoal::Decoration;
        case EQuestKind::BuyInDoor: return EStoryTaskGoal::Furniture;
        case EQuestKind::OrderCoin:
        case EQuestKind::OrderComplete: return EStoryTaskGoal::Order;
        case EQuestKind::BigBoatCoin: return EStoryTaskGoal::Boat;
        case EQuestKind::TrainComplete: return EStoryTaskGoal::Train;
        case EQuestKind::Fishing: return EStoryTaskGoal::Fishing;
        case EQuestKind::GivingTreeKernel: return EStoryTaskGoal::GivingTree;
        case EQuestKind::Market: return EStoryTaskGoal::Market;
        case EQuestKind::GuestAward: return EStoryTaskGoal::GuestAward;
        case EQuestKind::TechUp: return EStoryTaskGoal::Technology;
        // None and any value not listed end up as Other. With no default case, a compiler that
        // warns about switches can point out a kind added later.
        case EQuestKind::None: break;
    }
    return EStoryTaskGoal::Other;
}

}  // namespace

void UIPPlotTaskDialog::Open() {
    const auto page = UISystem::CreateAndGetUIPage<UIPPlotTaskDialog>();
    // If the page is already up, it is only refilled, without a second show animation.
    if (!page->pVisible()) page->AnimationShow();
    page->SetUI();
}

void UIPPlotTaskDialog::OnCreateChild() {
    m_BtnShow = Clickable("CloudBG/LittleBG/BtnShow", &UIPPlotTaskDialog::OnGo);
    m_BtnGetReward = Clickable("CloudBG/BtnGet", [this] {
        if (pVisible()) GetReward();
    });
    m_RectNpc = Child("NPC_Obj");
}

void UIPPlotTaskDialog::OnShow() {
    BuildingMgr::instance().ClearSelection();
    UIModalPage::OnShow();
    GameConfig::PlayGameSound(GameConfig::GetBuildingTipNPCPageShowSound());
    GuideFirstPlotTask::m_ClickConfirm = true;
}

void UIPPlotTaskDialog::ClosePage() {
    // The slide out is skipped for a page that isn't visible; the base close runs either way.
    if (pVisible()) SlideNpcTo(kNpcGoneX);
    UIModalPage::ClosePage();
}

void UIPPlotTaskDialog::SlideNpcTo(float x) {
    // Ends the slide under way first, or two tweens could pull the figure's x in different
    // directions, as when the page closes during the slide in.
    m_NpcSlide.Kill();
    m_NpcSlide = Tween::AnchoredMove(m_RectNpc, Axis::X, x, kNpcSlideTime).SetEase(Ease::Linear);
}

void UIPPlotTaskDialog::SetUI() {
    const StoryTaskUnit* task = StoryTaskMgr::instance().pData();
    // Without a task the page keeps whatever it showed before.
    if (!task) return;
    const QuestsConfigUnit& row = *task->m_Config;
    const bool collectable = task->m_State == StoryTaskUnit::Collectable;

    // Put back at the start each time, since the last close may have left it at -1000. Only x
    // changes; y is kept.
    m_RectNpc->Rect().SetAnchoredPosition({kNpcEnterX, m_RectNpc->Rect().AnchoredPosition().y});
    SlideNpcTo(kNpcX);
    Child<Image>("NPC_Obj/Icon")->SetSprite(GameConfig::GetSprite(row.m_NPCId));
    Child<Text>("NPC_Obj/NameBG/TexName")->SetText(GameConfig::GetString(row.m_NPCName));
    Child<Text>("CloudBG/FinishTitle")->SetText(row.pName());
    Child<Text>("CloudBG/Text")->SetText(collectable ? row.pPostDesc() : row.pPrevDesc());

    const Arrangement& layout = collectable ? kCollectable : kInProgress;
    Child("CloudBG/LittleBG")->Rect().SetAnchoredPosition(layout.cardPos);
    Child("CloudBG/LittleBG")->Rect().SetSize(layout.cardSize);
    Child("CloudBG/ImgLine")->Rect().SetAnchoredPosition({0, layout.lineY});
    Child("CloudBG/ItemArry")->Rect().SetAnchoredPosition({0, layout.rewardsY});

    ShowNeed(*task);
    ShowRewards(*task);
    m_BtnGetReward->SetActive(collectable);
    if (collectable) {
        const Ref<ParticlePlay> confetti = ParticlePlay::Add(UISystem::pUIRootRectTransform(), "HappyFinish", Vec3(0));
        // Round the dialog, and behind it: over the card it would hide Claim.
        KeepBelowPage(confetti->pParticleGO(), NodeRef());
        confetti->PlayAndDestroy(10);
    }
}

void UIPPlotTaskDialog::ShowNeed(const StoryTaskUnit& task) {
    const bool inProgress = task.m_State == StoryTaskUnit::InProgress;
    const ItemIDAndNumAndFinishUnit& need = task.m_NeedItem;
    Child<Text>("CloudBG/LittleBG/TxtBuildingName")->SetText(task.m_Config->pNeedDesc());
    const auto progress = Child<Text>("CloudBG/LittleBG/ProgressCnt");
    progress->SetText(fmt::format("{}/{}", need.m_FinishNum, need.m_ItemNum));
    progress->node().SetActive(inProgress);
    m_BtnShow->SetActive(inProgress);
    if (inProgress) UIPMainGameMenu::SetScaleAndGlassAnimBtn(m_BtnShow, true);

    const Ref<Node> icon = Child("CloudBG/LittleBG/BuildingIcon");
    icon->Get<Image>()->SetSprite(GameConfig::GetSprite(task.m_Config->m_Icon));
    // Only a need for items gets an item tip on its icon, and that tip can jump to the need as the
    // go button does. In the other cases a tip left by an earlier task is removed, or it would
    // still describe that task's item.
    if (inProgress && task.m_Config->Kind() == EQuestKind::ItemNum) {
        UIItemInfo::Init(icon, ItemConfigMgr::GetItemConfigUnit(need.m_ItemId), 0, 35,
                         [this](int) { return JumpToNeed(); });
    } else if (const Ref<UIItemInfo> earlierTip = UIItemInfo::Get(icon)) {
        earlierTip->Destroy();
    }
}

// A reward beyond the last slot is paid without being shown.
void UIPPlotTaskDialog::ShowRewards(const StoryTaskUnit& task) {
    // Slots count from 1 in the paths and from 0 in the list. With two rewards, slots 1 and 2 are
    // filled while 3 and 4 are hidden, which also clears what a longer list showed before.
    for (int i = 0; i < kRewardSlots; ++i) {
        const auto icon = Child<Image>(fmt::format("CloudBG/ItemArry/Item1Icon_{}", i + 1));
        const auto count = Child<Text>(fmt::format("CloudBG/ItemArry/TextCount_{}", i + 1));
        const bool used = i < std::ssize(task.m_AwardItem);
        icon->node().SetActive(used);
        count->node().SetActive(used);
        if (!used) continue;
        icon->SetSprite(ItemConfigMgr::GetIcon(task.m_AwardItem[i].m_ItemId));
        count->SetText(std::to_string(task.m_AwardItem[i].m_ItemNum));
    }
}

void UIPPlotTaskDialog::OnGo() {
    if (!pVisible() || !TaskIn(StoryTaskUnit::InProgress)) return;
    ClosePage();
    JumpToNeed();
}

// Needs a current task, as pData() is used without a check; OnGo() makes sure of one through
// TaskIn().
bool UIPPlotTaskDialog::JumpToNeed() {
    const QuestsConfigUnit& row = *StoryTaskMgr::instance().pData()->m_Config;
    return TownJumps::JumpToBuildingWhereStroyTaskFrom(GoalOf(row.Kind()), row.Target(), this, 0.5f);
}

// The state check comes first, so a tap while nothing is collectable pays nothing. The steps after
// it depend on their order: the rewards and the task's id are read before OnGetStoryTaskReward()
// lets the manager move on.
void UIPPlotTaskDialog::GetReward() {
    const StoryTaskUnit* task = TaskIn(StoryTaskUnit::Collectable);
    if (!task) return;
    UITweenBreath::DoDestroy(Hud().pBtnPlotTask);
    float delay = 0;
    for (const auto& [itemId, count] : task->m_AwardItem) {
        // Set before the experience is added, so that the flag is already up if this reward raises
        // the player's level.
        if (itemId == ItemId::Exp) GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
        ItemMgr::instance().AddItemAndPlayUIEffect(itemId, count, {.ignoreCapacity = true, .delayShow = delay});
        // Staggers the effects: three rewards get delays of 0, 0.3 and 0.6 seconds.
        delay += kFlyInGap;
    }
    NetCodeMgr::instance().BeginUploadEvent("task", task->m_TaskId);

    StoryTaskMgr& tasks = StoryTaskMgr::instance();
    // Asked before the reward is reported and kept until the end, so the next dialog opens only
    // after this page has been told to close and the manager has been updated.
    const bool showNextTask = tasks.BeginGuidePlotByPlotId();
    Hud().HideBtnPlotTaskEntry();
    ClosePage();
    tasks.OnGetStoryTaskReward();
    if (showNextTask) tasks.OpenStoryDialog();
}

}  // namespace tamwick
