/*
 * Shows reward chests on two kinds of page, and plays the badge animation when a guild's rank
 * changes. The chest pages share CoopChestPage: OnShow stores score and rank through
 * TakeJudgement, builds the chests, which read those values back, and starts the opening sequence
 * if rewards were passed in. Closing with rewards first sends the item effects flying and ends the
 * page after a delay; without rewards it closes at once. The rank page runs a chain of timed
 * fades, and on hiding calls its callback and deletes itself.
 */
#include "features/guild/match/coop_reward_pages.h"

#include <fmt/format.h>

#include "engine/anim/clip_player.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/tasks/trial_config.h"
#include "features/hud/dialogs/briefs.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "items/item_mgr.h"
#include "ui/page/block_op.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kFirstFlyDelay = 1.0f, kFlyDelayStep = 0.8f, kGrantBlock = 2.0f;
// kRiseStep and kFadeStep apply per frame, not per second. At 60 frames a second the rise takes
// about 36 frames, some 97 units, and a full fade takes about ten frames.
constexpr float kRiseDelay = 1.9f, kRiseTime = 0.6f, kRiseStep = 2.7f, kFadeStep = 0.1f;
constexpr Vec2 kBriefOffset{0, 10};
constexpr Color kLockedChest{0.82f, 0.82f, 0.82f, 1};

CooperativeBuilding& Guild() { return *CooperativeBuilding::instance; }

}  // namespace

TAMWICK_COMPONENT(UIPCoopActReward);
TAMWICK_COMPONENT(UIPInterSeasonReward);
TAMWICK_COMPONENT(UICoopActRewardBox);
TAMWICK_COMPONENT(UIInterSeasonRewardBox);
TAMWICK_COMPONENT(UIPCoopRankChange);

namespace {

template <class Page>
void ShowPage(std::vector<ItemIDAndNumUnit> rewards) {
    const auto page = UISystem::CreateAndGetUIPage<Page>();
    // The rewards must be in place before the page is shown, because OnShow builds the chests from
    // them and decides whether to open them.
    page->m_RewardItems = std::move(rewards);
    page->AnimationShow();
}

// Node names count from 1, so index 0 becomes "_1". GetOrAdd works whether or not the template
// already carries the component.
template <class Box>
Ref<CoopChestBox> Instantiate(const Ref<Node>& group, std::string_view name, int index) {
    const Ref<Node> node = Templates::Instantiate(Box::TEMPLATE, group);
    node->SetName(fmt::format("{}_{}", name, index + 1));
    return node->GetOrAdd<Box>();
}

}  // namespace

// An empty list means viewing only: the chests stay shut and ClosePage closes at once.
void UIPCoopActReward::ShowChests() { ShowPage<UIPCoopActReward>({}); }
void UIPCoopActReward::ShowGranted(std::vector<ItemIDAndNumUnit> rewards) {
    ShowPage<UIPCoopActReward>(std::move(rewards));
}
// Kept on the page class rather than in each chest; UICoopActRewardBox::SetBoxUI reads them from
// there, so this must run before the chests are created.
void UIPCoopActReward::TakeJudgement(int score, int rank) {
    m_CurScore = score;
    m_CurCoopRankLv = rank;
}
Ref<CoopChestBox> UIPCoopActReward::NewBox(const Ref<Node>& group, int index) {
    return Instantiate<UICoopActRewardBox>(group, "UICoopActRewardBox", index);
}

void UIPInterSeasonReward::ShowChests() { ShowPage<UIPInterSeasonReward>({}); }
void UIPInterSeasonReward::ShowGranted(std::vector<ItemIDAndNumUnit> rewards) {
    ShowPage<UIPInterSeasonReward>(std::move(rewards));
}
void UIPInterSeasonReward::TakeJudgement(int score, int rank) {
    m_CurScore = score;
    m_CurCoopRankLv = rank;
}
Ref<CoopChestBox> UIPInterSeasonReward::NewBox(const Ref<Node>& group, int index) {
    return Instantiate<UIInterSeasonRewardBox>(group, "UIInterSeasonRewardBox", index);
}

void CoopChestPage::OnCreateChild() {
    m_BtnClose = Clickable("Kuang/BtnClose");
    // The panel itself takes clicks as well, so that once the chests have opened a tap on it
    // reaches OnClick and closes the page.
    Clickable(Child("Kuang"));
    m_RectBoxGroup = Child("Group");
}

void CoopChestPage::OnShow() {
    UIModalPage::OnShow();
    m_IfCanClickObjClosePage = false;
    CooperativeBuilding& guild = Guild();
    // With match status 0 the chests are judged by the guild's previous rank, otherwise by its
    // present one.
    TakeJudgement(guild.GetCooTaskTotalFinishPoint(),
                  guild.GetMatchStatus() != 0 ? guild.GetMyCooRank() : guild.GetMyPrevCooRank());
    ShowBoxList();
    // The exchange marks the opening as begun in the same step that tests it, so showing the page
    // again while the flag is set starts no second sequence. With no rewards the flag is left
    // alone.
    if (!m_RewardItems.empty() && !std::exchange(m_Opening, true)) Start(CorShowGetBoxs());
}

void CoopChestPage::OnHide() {
    // The chests' work sound loops; it ends with the page.
    GameConfig::StopStartWorkSound();
    UIModalPage::OnHide();
}

void CoopChestPage::ShowBoxList() {
    // The nodes and the list are cleared together, so m_BoxList keeps no reference to a destroyed
    // chest.
    m_RectBoxGroup->DestroyChildren();
    m_BoxList.clear();
    for (int i = 0; i < CHESTS; ++i) {
        const Ref<CoopChestBox> box = NewBox(m_RectBoxGroup, i);
        // Rewards are matched to chests by position. A chest without one gets item id 0, which
        // later keeps its prize icon hidden.
        const bool has = i < static_cast<int>(m_RewardItems.size()) && m_RewardItems[i].m_ItemId > 0;
        box->DoInit(i, has ? m_RewardItems[i].m_ItemId : 0);
        m_BoxList.push_back(box);
    }
}

Sequence CoopChestPage::CorShowGetBoxs() {
    // Rewards beyond the number of chests have nothing to open; ClosePage sends them flying
    // without a starting chest.
    const int count = std::min(static_cast<int>(m_RewardItems.size()), CHESTS);
    for (int i = 0; i < count; ++i) {
        // Each wait follows the one before, and they grow: the first three chests open 1, 1 + 2 =
        // 3 and 3 + 3 = 6 steps after the start.
        co_await Seconds{static_cast<float>(i + 1) * OPEN_STEP};
        if (i < static_cast<int>(m_BoxList.size()) && m_BoxList[i]) m_BoxList[i]->ShowGetBox();
        // Until the last chest has been told to open, only the close button closes the page; from
        // then on a click on any registered node does.
        if (i + 1 == count) m_IfCanClickObjClosePage = true;
    }
}

void CoopChestPage::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose || m_IfCanClickObjClosePage) ClosePage();
}

// Runs in two stages when there are rewards: effects first, the real close kGrantBlock seconds
// later. The base close is called by name in the delayed step, so this override isn't entered
// again.
void CoopChestPage::ClosePage() {
    if (m_RewardItems.empty()) return UIModalPage::ClosePage();
    // What flies in here was credited before the page opened, so this only shows it.
    ItemMgr& items = ItemMgr::instance();
    int k = 0;
    float delay = kFirstFlyDelay;
    // Emptying the list before the loop means a second call finds no rewards and cannot fly them
    // twice.
    for (const ItemIDAndNumUnit& reward : std::exchange(m_RewardItems, {})) {
        if (!reward.IsValid()) continue;
        if (k < static_cast<int>(m_BoxList.size()) && m_BoxList[k]) {
            items.AddItemAndPlayUIEffect(
                reward.m_ItemId, reward.m_ItemNum,
                {.from = FlyFrom::Icon(m_BoxList[k]->node().Position()), .ignoreCapacity = true, .onlyEffect = true});
            m_BoxList[k]->CrossFadeHideIcon();
        } else {
            items.AddItemAndPlayUIEffect(reward.m_ItemId, reward.m_ItemNum,
                                         {.ignoreCapacity = true, .delayShow = delay, .onlyEffect = true});
        }
        ++k;
        // The delay grows for every valid reward, even those that fly from a chest and don't use
        // it. A fourth valid reward without a chest would wait 1.0 + 3 * 0.8 = 3.4 seconds.
        delay += kFlyDelayStep;
    }
    UISystem::pUIBlockOP().Begin(kGrantBlock);
    // Uses the same length as the input block begun just above. The page may have been hidden in
    // the meantime, hence the visibility test.
    GameConfig::DelayDo(kGrantBlock, {this, [this] {
                                          if (pVisible()) UIModalPage::ClosePage();
                                      }});
}

// The chests

void CoopChestBox::BindCommon(int chestIdx, int itemId) {
    // Must come first in DoInit, since SetBoxUI uses the index, item and nodes stored here.
    // m_CurProRank holds the chest's index from 0, not a guild rank. The rank group is left for
    // SetBoxUI to switch.
    m_ItemId = itemId;
    m_CurProRank = chestIdx;
    const Node& root = node();
    m_Icon = root.Find("Icon")->Get<Image>();
    m_RectNeedScore = root.Find("NeedScoreObj");
    m_TextNeedScore = root.Find("NeedScoreObj/ScoreNum")->Get<Text>();
    m_RectNeedRank = root.Find("NeedRankObj");
    m_ImgIcon = root.Find("NeedRankObj/Icon")->Get<Image>();
    m_RectNeedScore->SetActive(false);
    m_Icon->node().SetActive(false);
}

// With match status 0 no brief is attached, so the key chosen by SetBoxUI then has no effect.
void CoopChestBox::AttachBrief(std::string_view key) {
    if (Guild().GetMatchStatus() != 0) {
        UITextBrief::Init(NodeRef(), GameConfig::GetString(key), ETextBriefDir::UP, kBriefOffset);
    }
}

void CoopChestBox::ShowGetBox() {
    // State 0 is shut and 1 is opened. The test lets SetHideBox, and the coroutine it starts, run
    // once per chest.
    if (m_State != 0) return;
    SetHideBox();
    m_State = 1;
}

void CoopChestBox::CrossFadeHideIcon() { CanvasTween::Fade(m_Icon, 0, 0.5f).SetUnscaled(); }

void UICoopActRewardBox::DoInit(int chestIdx, int itemId) {
    BindCommon(chestIdx, itemId);
    // SetBoxUI tints the images under m_Chest, so the node has to be found first.
    m_Chest = node().Find("Mask/Chest");
    SetBoxUI();
    if (const auto clips = m_Chest->Get<ClipPlayer>()) {
        clips->SetTrackSpeed(0, 1);
        clips->SetAnimation(0, "bihe", false);
    }
    GameConfig::PlayGameSound(GameConfig::GetProductBoxCloseSound());
}

void UICoopActRewardBox::SetBoxUI() {
    // The prize sprite is loaded now but stays hidden until CorChestHide reveals it.
    m_Icon->SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", m_ItemId)));
    m_Icon->node().SetActive(false);
    m_RectNeedScore->SetActive(false);
    m_RectNeedRank->SetActive(false);
    const int rank = UIPCoopActReward::m_CurCoopRankLv;
    const int rankNeed = CooperativeTaskData::GetCooRankByChestIdx(m_CurProRank);
    // GetNeedPoints is given a chest number from 1, GetCooRankByChestIdx an index from 0. The
    // first chest thus asks for number 1 and index 0, and the points needed also depend on the
    // guild's rank.
    const int pointsNeed = TrialAwardsConfigMgr::GetNeedPoints(m_CurProRank + 1, rank);
    const bool earned = UIPCoopActReward::m_CurScore >= pointsNeed && rank >= rankNeed;
    std::string_view brief = "UICoopActRewardBox.UI.1";
    for (const Ref<Image>& image : m_Chest->GetAllInChildren<Image>()) {
        image->SetColor(earned ? Color::White() : kLockedChest);
    }
    if (!earned) {
        // Rank is reported before points. At rank 2 a chest that needs rank 3 shows the rank badge
        // even if the score is enough; at rank 3 with 400 of 500 points it shows 500.
        if (rank < rankNeed) {
            m_RectNeedRank->SetActive(true);
            m_ImgIcon->SetSprite(TrialLevelConfigMgr::GetCoopRankIcon(rankNeed));
            brief = "UICoopActRewardBox.UI.2";
        } else {
            m_RectNeedScore->SetActive(true);
            m_TextNeedScore->SetText(std::to_string(pointsNeed));
            brief = "UICoopActRewardBox.UI.3";
        }
    }
    AttachBrief(brief);
}

void UICoopActRewardBox::SetHideBox() {
    if (const auto clips = m_Chest->Get<ClipPlayer>()) {
        clips->SetTrackSpeed(0, 1);
        clips->SetAnimation(0, "dakai", false);
        clips->AddAnimation(0, "finish", false);
    }
    GameConfig::PlayGameSound(GameConfig::GetLeverSmelteryDownSound());
    GameConfig::PlayStartWorkSound();
    Start(CorChestHide());
}

Sequence UICoopActRewardBox::CorChestHide() {
    // Leaves time for the opening clip before the chest starts to move.
    co_await Seconds{kRiseDelay};
    RectTransform& rect = m_Chest->Rect();
    for (float t = 0; t < kRiseTime; t += Time::Delta()) {
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, kRiseStep));
        co_await EndOfFrame{};
    }
    // One CanvasGroup fades the chest with all its child images, so their separate colours need no
    // change.
    const auto group = m_Chest->GetOrAdd<CanvasGroup>();
    while (group->Alpha() > 0) {
        // Clamping at 0 lets the loop end exactly there, however the steps round.
        group->SetAlpha(std::max(0.0f, group->Alpha() - kFadeStep));
        co_await EndOfFrame{};
    }
    // Only a chest with an item shows a prize; one with id 0 simply vanishes.
    m_Icon->node().SetActive(m_ItemId > 0);
    m_Chest->SetActive(false);
}

void UIInterSeasonRewardBox::DoInit(int chestIdx, int itemId) {
    BindCommon(chestIdx, itemId);
    m_BoxIcon = node().Find("Box")->Get<Image>();
    SetBoxUI();
    GameConfig::PlayGameSound(GameConfig::GetProductBoxCloseSound());
}

void UIInterSeasonRewardBox::SetBoxUI() {
    const CooperativeTaskData* tasks = Guild().pMyCooTasks();
    const std::vector<CoopTaskPacketRef> packets =
        tasks ? tasks->GetMyGotTaskChestList() : std::vector<CoopTaskPacketRef>{};
    std::string_view brief = "UICoopActRewardBox.UI.3";
    Color tint = m_BoxIcon->GetColor();
    // Chests are earned by packet count, not score. With two packets, chests 0 and 1 show those
    // packets' icons at full opacity, and chest 2 shows the wooden one at 120 / 255, about 0.47.
    // Without task data every chest is wooden.
    if (m_CurProRank < static_cast<int>(packets.size())) {
        m_BoxIcon->SetSprite(GameConfig::GetSprite(packets[m_CurProRank]->m_PacketIcon));
        tint.a = 1;
        brief = "UICoopActRewardBox.UI.1";
        Log::Info("1 Get p_BoxIcon.sprite:packet[m_CurProRank].m_PacketIcon");
    } else {
        m_BoxIcon->SetSprite(GameConfig::GetSprite("chest_wood"));
        tint.a = 120.0f / 255.0f;
        Log::Info("0 NoGet p_BoxIcon.sprite:chest_wood");
    }
    m_BoxIcon->SetColor(tint);
    m_Icon->SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", m_ItemId)));
    m_Icon->node().SetActive(false);
    m_RectNeedScore->SetActive(false);
    const int rankNeed = CooperativeTaskData::GetCooRankByChestIdx(m_CurProRank);
    // Checked apart from the packets, so a chest can show a packet's icon and the rank badge
    // together; the rank brief then replaces the one chosen above.
    const bool rankOk = UIPInterSeasonReward::m_CurCoopRankLv >= rankNeed;
    m_RectNeedRank->SetActive(!rankOk);
    if (!rankOk) {
        m_ImgIcon->SetSprite(TrialLevelConfigMgr::GetCoopRankIcon(rankNeed));
        brief = "UICoopActRewardBox.UI.2";
    }
    AttachBrief(brief);
}

void UIInterSeasonRewardBox::SetHideBox() {
    GameConfig::PlayGameSound(GameConfig::GetLeverSmelteryDownSound());
    GameConfig::PlayStartWorkSound();
    Start(CorChestHide());
}

Sequence UIInterSeasonRewardBox::CorChestHide() {
    co_await Seconds{1.0f};
    // Starts from whatever opacity SetBoxUI left: from 1 it takes about ten frames, from 0.47
    // five. Unlike the other chest, this one fades in place without rising.
    while (m_BoxIcon->GetColor().a > 0) {
        Color tint = m_BoxIcon->GetColor();
        tint.a = std::max(0.0f, tint.a - kFadeStep);
        m_BoxIcon->SetColor(tint);
        co_await EndOfFrame{};
    }
    m_Icon->node().SetActive(m_ItemId > 0);
    m_BoxIcon->node().SetActive(false);
}

// The rank's change

void UIPCoopRankChange::ShowWithData(int fromRank, int toRank, OnCoopRankChangePlayFinish callback) {
    // The ranks and callback are stored before Show, because OnShow reads the ranks to choose its
    // animation.
    const auto page = UISystem::CreateAndGetUIPage<UIPCoopRankChange>();
    page->m_FromRank = fromRank;
    page->m_ToRank = toRank;
    page->m_CB = std::move(callback);
    page->Show();
}

void UIPCoopRankChange::OnCreateChild() {
    m_ImgRankIcon = Child<Image>("ImgRankIcon");
    m_TxtTip = Child<Text>("TxtTip");
}

void UIPCoopRankChange::OnShow() {
    m_ImgRankIcon->SetSprite(TrialLevelConfigMgr::GetCoopRankIcon(m_FromRank));
    // An unchanged rank has nothing to fade: one message stands for 3 seconds and the page hides.
    if (m_FromRank == m_ToRank) {
        m_TxtTip->SetText(GameConfig::GetString("UIPCoopActive.Text.1"));
        GameConfig::DelayDo(3.0f, {this, [this] { Hide(); }});
        return;
    }
    // The old badge under its own name, until the new one takes its place.
    m_TxtTip->SetText(TrialLevelConfigMgr::GetCoopRankName(m_FromRank));
    // A larger rank number counts as higher, so 1 to 2 uses the Up text and 2 to 1 the Down text.
    const std::string key = m_FromRank < m_ToRank ? "UIPCoopRankChange.Up" : "UIPCoopRankChange.Down";
    const std::string after = GameConfig::GetString(key, TrialLevelConfigMgr::GetCoopRankName(m_ToRank));
    // The steps are chained, each begun when the last completes: 0.5 s delay, 1.3 s fade out, the
    // swap of badge and text while the badge is invisible, 1.5 s fade in, 2.0 s rest. The page
    // hides after about 5.3 s.
    CanvasTween::Fade(m_ImgRankIcon, 0, 1.3f)
        .SetDelay(0.5f)
        .OnComplete({this, [this, after] {
                         m_ImgRankIcon->SetSprite(TrialLevelConfigMgr::GetCoopRankIcon(m_ToRank));
                         m_TxtTip->SetText(after);
                         CanvasTween::Fade(m_ImgRankIcon, 1, 1.5f)
                             .OnComplete({this, [this] { GameConfig::DelayDo(2.0f, {this, [this] { Hide(); }}); }});
                     }});
}

void UIPCoopRankChange::OnHide() {
    UIPageCore::OnHide();
    // Called on every hide, whether the animation ended or the page was hidden early. It comes
    // before the deletion because m_CB belongs to this page.
    if (m_CB) m_CB();
    UISystem::DeleteUIPage(Ref<UIPageCore>(this));
}

}  // namespace tamwick
