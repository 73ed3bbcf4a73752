// Building: the construction timer, its scaffolds, finishing at once, and the completion that the player confirms.

#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/world/renderer.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/progression/tech/technology.h"
#include "foundation/speedup_config.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "fx/effects/particle_play.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/town_records.h"
#include "town/building/building.h"
#include "town/building/work_labels.h"
#include "town/building_mgr.h"
#include "town/store/store_stock.h"
#include "town/town_helpers.h"
#include "ui/page/page_core.h"
#include "ui/tween/tweener_base.h"
#include "ui/ui_system.h"
#include "ui/widgets/labels.h"

namespace tamwick {

namespace {

constexpr Vec3 kTimeLabelOffset{0, 1.3f, 0};
constexpr Vec3 kBubbleOffset{0, 3, 0};
constexpr Vec3 kExpOffset{0, 1.8f, 0};
constexpr Vec3 kCelebrationOffset{0, 0.5f, 0};
constexpr float kSmokeTime = 2;
constexpr float kUnwrapTime = 1.1f;
constexpr float kCelebrationTime = 5;

// Only square footprints of 2 by 2 or 3 by 3 have a scaffold. Buildings of other sizes keep their
// model in view while they are built and finish without a wrapping.
bool HasScaffold(const BuildingConfigUnit& config) {
    return config.m_SizeX == config.m_SizeY && (config.m_SizeX == 2 || config.m_SizeX == 3);
}

// Gives "2X2build" or "3X3build". CorBuildCompleteUpdate adds "_kai" to the same name for the
// wrapping of the finished building, so both templates must follow this pattern.
std::string ScaffoldName(const BuildingConfigUnit& config) {
    return fmt::format("{}X{}build", config.m_SizeX, config.m_SizeY);
}

// In a build of 100 seconds, stage 2 begins after 30 seconds and stage 3 after 60.
int ScaffoldStage(float progress) {
    if (progress < 0.3f) return 1;
    return progress < 0.6f ? 2 : 3;
}

}  // namespace

bool Building::pIsBuildFinish() const { return Time::SinceStartup() > pBuildFinishTime(); }

// Upgrade raises pLevel as soon as the work starts, so until the player confirms it the level in
// force is one lower: a building on its way from 2 to 3 still counts as 2. A first build stays at
// 1.
int Building::GetRealLevel() const { return !pIsBuildCompleteCheck && pLevel > 1 ? pLevel - 1 : pLevel; }

// Starting

void Building::BeginConstruction() {
    if (m_BuildTime > 0) {
        StartBuildTimer();
        GameConfig::PlayGameSound(GameConfig::GetBuildingHammerSound());
        return;
    }
    // Without a building time there is no timer, scaffold or tap to confirm. The rewards that
    // OnBuildCompleteCheck would give are therefore handed out here, and only for a purchase, not
    // for a building taken out of storage.
    pIsBuildCompleteCheck = true;
    const bool bought =
        !BuildingMgr::instance().pIsEditingNewRecycleBuilding() && StoreStock::instance().m_LastClickStoreGoodsId != 0;
    if (!bought) return;
    GrantCollectExp();
    // Build calls this for a building that the town does not list yet, so the first of its kind
    // finds a count of 0. OnBuildCompleteCheck compares with 1 instead, because by then the
    // building itself is counted.
    if (CountOwned() == 0) GrantFirstBuildUpAward();
}

bool Building::Upgrade() {
    const BuildingConfigUnit* next = BuildingConfigMgr::GetBuildingConfigUnit(m_Config->m_Id, pLevel + 1);
    // Refused at the highest level, which has no next row, and while earlier work is still running
    // or waiting to be confirmed.
    if (!next || !pIsBuildCompleteCheck) return false;
    m_Config = next;
    ++pLevel;
    m_BuildTime = static_cast<float>(next->m_Building_Time);
    StartBuildTimer();
    return true;
}

// The start is kept on two clocks: the local one drives the countdown, and the server's goes with
// the saved data, from which RestoreConstruction works the local one out again.
void Building::StartBuildTimer() {
    pIsBuildCompleteCheck = false;
    m_BeginBuildTime = Time::SinceStartup();
    pBeginBuildTime = NetCodeMgr::instance().pNowServerTime();
    Start(CorBuildUpdate());
}

void Building::RestoreConstruction(const BuildingUnitData& data) {
    const NetCodeMgr& net = NetCodeMgr::instance();
    pBeginBuildTime = data.m_BeginBuildTime;
    m_BeginBuildTime = net.GetClientTimeByServer(pBeginBuildTime);
    // Time goes on while the game is closed: 600 seconds of work begun at server time 1000 are
    // done from 1600 on. Such a building skips the countdown and goes straight to waiting for the
    // player's tap.
    if (data.m_IsBuildFinish || net.pNowServerTime() >= pBeginBuildTime + m_Config->m_Building_Time) {
        m_BuildTime = 0;
        Start(CorBuildCompleteUpdate());
    } else {
        Start(CorBuildUpdate());
    }
}

// Under way

Sequence Building::CorBuildUpdate() {
    if (!m_BuildTimeLabel) m_BuildTimeLabel = WorkLabels::CreateTimeLabel(NodeRef(), kTimeLabelOffset);
    // Filled in before the first wait, because FinishNowPrice reads it and may be asked before
    // OnBuildUpdate has run.
    m_BuildingTimeRemain = Math::CeilToInt(pBuildFinishTime() - Time::SinceStartup());
    while (true) {
        co_await EndOfFrame{};
        // The finish time is read afresh each frame, so BuildFinishNow can end the loop just by
        // setting m_BuildTime to 0. The break has to come before the division by m_BuildTime.
        const float timeRemain = pBuildFinishTime() - Time::SinceStartup();
        if (timeRemain <= 0) break;
        OnBuildUpdate(timeRemain, 1 - timeRemain / m_BuildTime);
    }
    OnBuildFish();
    co_await CorBuildCompleteUpdate();
}

void Building::OnBuildUpdate(float timeRemain, float progress) {
    // Rounded up, so that 0.2 seconds still count as 1 and the label does not show 0 before the
    // work is done.
    m_BuildingTimeRemain = Math::CeilToInt(timeRemain);
    WorkLabels::Update(m_BuildTimeLabel, m_SpeedUpUI, node().Position(), m_BuildingTimeRemain, progress);
    if (HasScaffold(*m_Config) && !m_ScaffoldGO) RaiseScaffold();

    const int stage = ScaffoldStage(progress);
    // The exchange stores the new stage and compares it with the last, so the smoke appears once
    // per change and not every frame. Stage 1 starts without it.
    if (std::exchange(m_ScaffoldState, stage) != stage && stage > 1) {
        PlayEffect("Particle/smoke2", node().Position(), kSmokeTime);
    }
}

void Building::DestroyTimeLabel() {
    // The handle is emptied first, so a second call does nothing. This happens after paying:
    // BuildFinishNow removes the label, and OnBuildFish asks for it again.
    if (m_BuildTimeLabel) std::exchange(m_BuildTimeLabel, {})->node().Destroy();
}

void Building::RaiseScaffold() {
    m_ScaffoldGO = Templates::Instantiate(ScaffoldName(*m_Config), NodeRef());
    // The scaffold takes the place of the model, so it must also take the clicks. If the building
    // is faded out at that moment, the new renderers have to be faded as well.
    m_BuildingGo->SetActive(false);
    AddClickTarget(m_ScaffoldGO);
    RefadeIfFaded();
}

void Building::OnBuildFish() {
    m_BuildingTimeRemain = 0;
    DestroyTimeLabel();
    DestroyAndForget(m_SpeedUpUI);
    DestroyAndForget(m_ScaffoldGO);
    // The model comes back only if the building is meant to be in view, as it may have been hidden
    // during the work.
    m_BuildingGo->SetActive(m_Visible);
    ShowCompleteCheckTip();
    if (GuideMgrPart2::pGuideProgress == PART_2_11) GuideMgrPart2::GuideNpcTalk12.Raise();

    // The work may end while the question about paying is still open. Clearing the flag before the
    // page is hidden makes OnAskSpeedBuild ignore a late answer, so nothing is paid for finished
    // work.
    m_IfBreakAskSpeedBuild = false;
    const Ref<UIPageCore> question = std::exchange(m_ConfirmPageBuild, {});
    if (question && question->pVisible()) question->AnimationHide();
}

// Finishing at once

void Building::ShowSpeedUpUI() {
    GameConfig::PlayGameSound(GameConfig::GetBuildingHammerSound());
    DestroyAndForget(m_SpeedUpUI);
    m_SpeedUpUI = WorkLabels::CreateSpeedUpUI(this, m_BuildTimeLabel, {this, &Building::OnClickBuildSpeedUp});
}

int Building::FinishNowPrice() const { return SpeedupConfigMgr::GetDiamondNumByTime(m_BuildingTimeRemain); }

void Building::OnClickBuildSpeedUp() {
    const PlayerMgr& player = PlayerMgr::instance();
    if (std::cmp_less(player.pDiamond(), FinishNowPrice())) {
        UIPLackOfCurrency::ShowWithDiamond();
    } else if (!player.pShowDiamondConfirm() || GuideMgr::pWasBeginGuide) {
        PayAndFinishNow();
    } else if (!UISystem::GetVisibleUIPage<UIPConfirmDialog>()) {
        // The page and the flag belong together: OnAskSpeedBuild pays only while the flag is set.
        // The price is worked out again at that point from the seconds then left.
        m_ConfirmPageBuild = UIPConfirmDialog::ShowWithSpeedUp(FinishNowPrice(), {this, &Building::OnAskSpeedBuild});
        m_IfBreakAskSpeedBuild = true;
    }
    DestroyAndForget(m_SpeedUpUI);
}

void Building::OnAskSpeedBuild() {
    m_ConfirmPageBuild = {};
    if (std::exchange(m_IfBreakAskSpeedBuild, false)) PayAndFinishNow();
}

void Building::PayAndFinishNow() {
    const int price = FinishNowPrice();
    Hud().PlayDiamondIconBreath(0, -price);
    BuildFinishNow(price, m_BuildingTimeRemain);
}

void Building::BuildFinishNow(int diamond, int calDiamondTime) {
    // The countdown sees this in its next pass and leaves through OnBuildFish, which does the rest
    // of the cleaning up.
    m_BuildTime = 0;
    DestroyTimeLabel();
    NetCodeMgr::instance().BeginUploadBuildFinishNow(pId, diamond, calDiamondTime);
    GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
}

// Waiting for the player

void Building::ShowCompleteCheckTip() {
    // At the end of a countdown both OnBuildFish and CorBuildCompleteUpdate call this; the check
    // for an existing bubble keeps it to one. Without the main menu page no bubble is made.
    if (m_BuildCompleteCheckTip || pIsBuildCompleteCheck || !UIRootMgr::PAGE_MAIN_GAME_MENU) return;
    m_BuildCompleteCheckTip =
        GameConfig::CreateCommonTip(NodeRef(), "tip1", kBubbleOffset, {this, &Building::OnClickBuildCompleteCheck});
}

// The finished building stands wrapped until it is tapped.
Sequence Building::CorBuildCompleteUpdate() {
    ShowCompleteCheckTip();
    co_await EndOfFrame{};
    // Checked after the wait, since the player may have confirmed during that frame and the
    // wrapping would then never be opened.
    if (pIsBuildCompleteCheck || !HasScaffold(*m_Config)) co_return;
    DestroyAndForget(m_ScaffoldFinishFrontGO);
    m_ScaffoldFinishFrontGO = Templates::Instantiate(ScaffoldName(*m_Config) + "_kai", NodeRef());
    RemoveColliders(m_ScaffoldFinishFrontGO);
    RefadeIfFaded();
}

void Building::OnClickBuildCompleteCheck() {
    if (BuildingMgr::instance().pIsBuildingEditorState()) return;
    BuildCompleteCheck();
    NetCodeMgr::instance().BeginUploadGameData();
}

void Building::BuildCompleteCheck() {
    // The bubble and a tap on the building both lead here. The flag is set before anything else,
    // so the rewards are given once per construction.
    if (std::exchange(pIsBuildCompleteCheck, true)) return;
    OnBuildCompleteCheck();
    if (GuideMgrPart2::pGuideProgress == PART_2_12) GuideMgrPart2::GuideNpcTalk13.Raise();
}

void Building::OnBuildCompleteCheck() {
    DestroyAndForget(m_BuildCompleteCheckTip);
    Unwrap();
    ParticlePlay::Add(node().Position() + kCelebrationOffset, "balloon", SortingLayer::Building, GetSortingOrder())
        ->PlayAndDestroy(kCelebrationTime);
    GrantCollectExp();
    GameConfig::PlayGameSound(GameConfig::GetBuildingCompleteCheckSound());
    HeadIconMgr::instance().CheckAllHeadIconUnlock();
    if (CountOwned() <= 1) GrantFirstBuildUpAward();
    Notify(&BuildingFunctionCompt::OnBuildCompleteCheck);
    Technology::OnItemNumChangeOrBuildingComplete();
    if (m_Config->IsMultiLineSlotBuilding())
        PlayerMgr::instance().AddRecordsCnt(ERecordsType::HaveProductFactoryCount, 1);
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnBuildingComplete(m_Config->m_Id);
}

void Building::Unwrap() {
    if (!m_ScaffoldFinishFrontGO) return;
    SetEditHighlight(false);
    // The wrapping plays its opening tweens and is destroyed after 1.1 seconds, which must be long
    // enough for them to be seen.
    for (const Ref<UITweenerBase>& tween : m_ScaffoldFinishFrontGO->GetAllInChildren<UITweenerBase>())
        tween->Play(true);
    m_ScaffoldFinishFrontGO->DestroyAfter(kUnwrapTime);
}

// Rewards

int Building::CountOwned() const {
    const BuildingMgr& town = BuildingMgr::instance();
    // Stored buildings count too, so putting one away and buying another does not earn the
    // first-build award again.
    return town.GetBuildingCount(m_Config->m_Id) + town.GetRecycleBuildingCnt(m_Config->m_Id);
}

void Building::GrantCollectExp() {
    if (m_Config->m_Collect_Exp <= 0) return;
    const FlyFrom from = FlyFrom::World(node().Position() + kExpOffset);
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Exp, m_Config->m_Collect_Exp, {.from = from});
}

void Building::GrantFirstBuildUpAward() {
    const StoreConfigUnit* goods = StoreConfigMgr::GetStoreConfigUnitByBuildConfId(m_Config->m_Id);
    // Upgrades end in the same completion, so the level check keeps the award to the first
    // construction. A building that the store does not sell gives none.
    if (!goods || pLevel != 1 || !m_Config->HasFirstBuildUpAward()) return;
    const ItemIDAndNumUnit award{m_Config->m_FirstBuildUpAwardId, m_Config->m_FirstBuildUpAwardNum};
    if (StoreStock::HasReminder(goods->m_Id)) {
        Hud().ShowFinishNpcDialog(goods->m_Id, award);
    } else {
        // It is given only once, so a full barn must not lose it.
        ItemMgr::instance().AddItemAndPlayUIEffect(award.m_ItemId, award.m_ItemNum, {.ignoreCapacity = true});
    }
}

}  // namespace tamwick
