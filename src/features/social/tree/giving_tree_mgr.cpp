/*
 * Runs the life of the fruits: each belongs to a numbered hook, grows, moves up a level or ripens,
 * and makes room for a new one once harvested. InitFromData restores the list or unlocks the tree,
 * after which a single timer coroutine walks the list and hands finished growths to
 * RipeOrLevelUpKernel. Taps arrive through OnClickKernel and lead to a harvest or a paid speed-up.
 * A fruit's m_Data is what gets saved, while its nodes and overlays are rebuilt and may be
 * missing. The cached level config, renewed by TakeLevel, steers both growth time and fruit count.
 */
#include "features/social/tree/giving_tree_mgr.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/items_in_chest.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/social/tree/giving_tree.h"
#include "features/social/tree/giving_tree_pages.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "fx/audio/game_sounds.h"
#include "fx/effects/particle_play.h"
#include "fx/effects/sprite_motion.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/tutorial.h"
#include "items/barn/barn_mgr.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Seconds between two passes of the timer, and so the longest a finished growth normally waits to
// be noticed.
constexpr float kTick = 0.1f;
constexpr float kRipeScale = 1.2f;
constexpr float kKernelOverlayDrop = -1.3f;

float ClientNow() { return Time::SinceStartup(); }
NetCodeMgr& Net() { return NetCodeMgr::instance(); }

}  // namespace

TAMWICK_COMPONENT(GivingKernel);
TAMWICK_COMPONENT(GivingTreeMgr);

// Takes down only what this fruit put into the scene; the hook belongs to the tree's model and
// stays. The particle goes before the fruit it was added to, and the cleared references make a
// second call harmless.
void GivingKernelState::DoDestroy() {
    if (m_ProgressUI) m_ProgressUI->Destroy();
    if (m_FinishParticle) m_FinishParticle->DoDestroy();
    if (m_Fruit) m_Fruit->Destroy();
    m_ProgressUI = nullptr;
    m_FinishParticle = nullptr;
    m_Fruit = nullptr;
}

// The timer stops first, so no pass runs over a list that is being emptied. State 0 means the tree
// is not unlocked, which lets InitFromData or OnLevelUp start it afresh.
void GivingTreeMgr::Clear() {
    m_CorAllUpdate.Stop();
    m_CorAllUpdate = {};
    HideSpeedUpUI();
    HideTreeProgressUI();
    for (const KernelPtr& kernel : m_GivingKernelList) kernel->DoDestroy();
    m_GivingKernelList.clear();
    m_GivingTreeState = 0;
    if (m_BuildingTree) m_BuildingTree->HideFruitCollectTip();
}

void GivingTreeMgr::OnLoginClear() { Clear(); }

bool GivingTreeMgr::ReachedUnlockLevel() const {
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::GivingTree, 1);
    return row && static_cast<int>(PlayerMgr::instance().pLvl()) >= row->m_Level_Need;
}

// Renews the cached level from the player's hearts. GrowSeconds and the ripening odds read this
// cache, so a new level also affects fruits that are already growing.
void GivingTreeMgr::TakeLevel() {
    int within = 0;
    m_GivingTreeConfig =
        GivingTreeConfigMgr::GetLvlConfigByHeartNum(static_cast<int>(PlayerMgr::instance().pHeartNum), within);
    m_GivingTreeLevel = m_GivingTreeConfig ? m_GivingTreeConfig->m_Level : 0;
}

void GivingTreeMgr::InitFromData(const PlayerDataFromLocal& data) {
    // Every restore starts from empty, with one timer.
    Clear();
    m_BuildingTree = BuildingMgr::instance().GetBuildingByConfigId<GivingTree>(BuildingId::GivingTree);
    TakeLevel();
    m_GivingTreeState = data.givingTreeState;
    // A state other than 0 means the tree was unlocked before, so the saved fruits are taken as
    // they are. With state 0 the tree either unlocks now and gets its first fruits, or returns
    // without a timer until OnLevelUp.
    if (m_GivingTreeState != 0) {
        bool anyRipe = false;
        for (const GivingKernelUnit& saved : data.givingKernels) {
            const GivingKernelConfigUnit* row = GivingTreeConfigMgr::GetKernelConfigUnit(saved.m_Id);
            // A fruit is dropped when its id is no longer in the table, its hook number is out of
            // range, or an earlier saved fruit has the hook. GetKernelByPos relies on one fruit
            // per hook.
            if (!row || saved.m_Pos < 1 || saved.m_Pos > kHookCount || GetKernelByPos(saved.m_Pos)) {
                Log::Warning("The giving tree drops a saved fruit of kernel {} on hook {}", saved.m_Id, saved.m_Pos);
                continue;
            }
            auto kernel = std::make_shared<GivingKernelState>();
            kernel->m_Data = saved;
            kernel->m_Config = row;
            // The save holds the server's time stamp, and the timer counts in client seconds, so
            // the start is converted here. A ripe fruit needs no start, as the timer passes over
            // it.
            if (saved.m_State == EGivingKernleState::GROWING) {
                kernel->m_BeginGrowTime = Net().GetClientTimeByServer(saved.m_BeginGrowTimeTS);
            }
            CreateFruitObj(*kernel);
            m_GivingKernelList.push_back(kernel);
            if (saved.m_State == EGivingKernleState::RIPE) {
                ShowFinishFruit(*kernel);
                anyRipe = true;
            }
        }
        if (anyRipe && m_BuildingTree) m_BuildingTree->ShowFruitCollectTip();
    } else {
        if (!ReachedUnlockLevel()) return;
        m_GivingTreeState = 1;
        RefreshKernelShow();
    }
    StartTimer();
}

// Safe to call from both unlocking paths: a second coroutine would age nothing faster but would do
// each pass twice.
void GivingTreeMgr::StartTimer() {
    if (m_CorAllUpdate.Running()) return;
    m_CorAllUpdate = Start(CorGivingTreeTimeUpdate());
}

// Unlocks the tree the first time the player is high enough; with the state at 1, later level-ups
// return at once.
void GivingTreeMgr::OnLevelUp() {
    if (m_GivingTreeState != 0 || !ReachedUnlockLevel()) return;
    if (!m_BuildingTree)
        m_BuildingTree = BuildingMgr::instance().GetBuildingByConfigId<GivingTree>(BuildingId::GivingTree);
    m_GivingTreeState = 1;
    RefreshKernelShow();
    StartTimer();
}

// The bar redraws only in the tree's mode, but the fruits are topped up in any mode, since the new
// hearts may have reached a level that carries more.
void GivingTreeMgr::OnHeartNumAdd() {
    if (m_GivingTreeState == 0) return;
    ShowTreeProgressUI();
    RefreshKernelShow();
}

// Replaces the saved list as a whole, so harvested fruits vanish from it. The client start time is
// left out because it means nothing in another session; m_Data carries the server stamp.
void GivingTreeMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.givingTreeState = m_GivingTreeState;
    data.givingKernels.clear();
    for (const KernelPtr& kernel : m_GivingKernelList) data.givingKernels.push_back(kernel->m_Data);
}

bool GivingTreeMgr::HavernelRipe() const {
    return m_GivingTreeState != 0 && std::ranges::any_of(m_GivingKernelList, [](const KernelPtr& kernel) {
               return kernel->m_Data.m_State == EGivingKernleState::RIPE;
           });
}

Ref<Node> GivingTreeMgr::GetOneKernelTrans() const {
    for (const KernelPtr& kernel : m_GivingKernelList) {
        if (kernel->m_Hook) return kernel->m_Hook;
    }
    return nullptr;
}

KernelPtr GivingTreeMgr::GetKernelByPos(int pos) const {
    for (const KernelPtr& kernel : m_GivingKernelList) {
        if (kernel->m_Data.m_Pos == pos) return kernel;
    }
    return nullptr;
}

// Hooks are child nodes of the building's model named by two digits, so position 3 looks for "03".
// Null comes back when the tree, its model or the hook is missing.
Ref<Node> GivingTreeMgr::GetKerenlPoint(int pos) const {
    if (!m_BuildingTree) return nullptr;
    const Ref<Building> building = m_BuildingTree->pBuilding();
    const Ref<Node> model = building ? building->pBuildingGO() : nullptr;
    return model ? model->Find(fmt::format("{:02}", pos)) : nullptr;
}

// Gathers the free hooks and picks one at random; if only 2 and 5 are free, it returns one of
// those. Hooks count from 1, which leaves 0 to mean that none is free.
int GivingTreeMgr::GetEmptyHookPos() const {
    std::vector<int> free;
    for (int pos = 1; pos <= kHookCount; ++pos) {
        if (!GetKernelByPos(pos)) free.push_back(pos);
    }
    return free.empty() ? 0 : free[Random::Range(0, static_cast<int>(free.size()))];
}

// Tops the tree up to the number its level carries: with 5 allowed and 3 in the list, two passes
// run. If the list already holds as many or more, nothing is added and nothing is taken away. A
// pass that finds no hook or draws no row is spent without a fruit.
void GivingTreeMgr::RefreshKernelShow() {
    TakeLevel();
    if (!m_GivingTreeConfig) return;
    const int wanted = m_GivingTreeConfig->m_KernelNum - static_cast<int>(m_GivingKernelList.size());
    for (int pass = 0; pass < wanted; ++pass) {
        const int hook = GetEmptyHookPos();
        if (hook == 0) continue;
        const GivingKernelConfigUnit* row =
            GivingTreeConfigMgr::GetKernelConfigByType(GivingTreeConfigMgr::GetKernelType(*m_GivingTreeConfig));
        if (!row) continue;
        auto kernel = std::make_shared<GivingKernelState>();
        kernel->m_Config = row;
        kernel->m_Data.m_Id = row->m_KernelId;
        kernel->m_Data.m_Pos = hook;
        kernel->m_Data.m_State = EGivingKernleState::GROWING;
        // Both clocks are set from the same moment: the client time drives the timer, the server
        // stamp goes into the save.
        kernel->m_BeginGrowTime = ClientNow();
        kernel->m_Data.m_BeginGrowTimeTS = Net().GetServerTimeByClient(kernel->m_BeginGrowTime);
        CreateFruitObj(*kernel);
        m_GivingKernelList.push_back(kernel);
    }
}

// Hangs the model on its hook and wires its tap. The model is chosen by type alone, so a fruit
// looks the same at each level of its type. The tap passes the hook number and not the fruit
// itself, and ClickKernel looks up whatever hangs there at that time.
void GivingTreeMgr::CreateFruitObj(GivingKernelState& kernel) {
    kernel.m_Hook = GetKerenlPoint(kernel.m_Data.m_Pos);
    if (!kernel.m_Hook) return;  // No tree or no such hook: the fruit grows unseen.
    const Ref<Node> fruit =
        Templates::Instantiate(fmt::format("fruit{}", kernel.m_Config->m_KernelType), kernel.m_Hook);
    if (!fruit) return;
    fruit->SetName("fruit");
    fruit->SetLocalPosition(Vec3(0));
    fruit->Add<GivingKernel>()->m_Pos = kernel.m_Data.m_Pos;
    const Ref<Collider3DOnClick> click = fruit->Add<Collider3DOnClick>();
    click->m_Id = kernel.m_Data.m_Pos;
    click->m_GivingKernel = fruit->Get<GivingKernel>();
    click->onClickWithId = {this, [this](int pos) { OnClickKernel(pos); }};
    kernel.m_Fruit = fruit;
    if (m_BuildingTree && m_BuildingTree->pBuilding()) m_BuildingTree->pBuilding()->OnBuildingGORenderersChange();
}

// Swaps the model for a fresh one that is larger and sparkles. The scale has to be read before the
// old node is destroyed; a fruit at scale 1 comes back at 1.2. An unseen fruit is left alone, and
// its ripe state does not depend on this.
void GivingTreeMgr::ShowFinishFruit(GivingKernelState& kernel) {
    if (!kernel.m_Fruit) return;
    const Vec3 scale = kernel.m_Fruit->LocalScale();
    kernel.m_Fruit->Destroy();
    kernel.m_Fruit = nullptr;
    CreateFruitObj(kernel);
    if (!kernel.m_Fruit) return;
    kernel.m_Fruit->SetLocalScale(scale * kRipeScale);
    if (m_BuildingTree && m_BuildingTree->pBuilding()) m_BuildingTree->pBuilding()->OnBuildingGORenderersChange();
    kernel.m_FinishParticle = ParticlePlay::Add(kernel.m_Fruit, "Star", Vec3(0));
    SpriteJellyAnimate::Get(kernel.m_Fruit)->PlayJelly();
    SpriteJellyAnimate::Get(kernel.m_Fruit)->PlaySwing();
}

// The level's reduction is a fraction: 0.1 turns a grow time of 600 into 540 seconds. It is worked
// out on each call, so reaching a new level shortens growths already under way.
float GivingTreeMgr::GrowSeconds(const GivingKernelState& kernel) const {
    const float reduce = m_GivingTreeConfig ? m_GivingTreeConfig->m_ReduceTimePrecent : 0;
    return (1 - reduce) * static_cast<float>(kernel.m_Config->m_GrowTime);
}

Sequence GivingTreeMgr::CorGivingTreeTimeUpdate() {
    while (true) {
        const float now = ClientNow();
        // A copy: ending a growth may close pages whose callbacks change the list.
        for (const KernelPtr& kernel : std::vector<KernelPtr>(m_GivingKernelList)) {
            if (kernel->m_Data.m_State != EGivingKernleState::GROWING) continue;
            const float total = GrowSeconds(*kernel);
            // The time left follows from the start and not from a countdown. Say a growth began at
            // 100 and takes 60, and it is now 250: it ended at 160, and if the fruit levels up,
            // its next growth starts at 160 and is looked at again on the next tick.
            const float left = kernel->m_BeginGrowTime + total - now;
            if (left <= 0) {
                // From the moment it ended, so that a long absence catches up one step a tick.
                RipeOrLevelUpKernel(*kernel, kernel->m_BeginGrowTime + total);
                continue;
            }
            // Overlays are made here on demand, once ShowTreeProgressUI has raised the flag, and
            // only for fruits with a model to place them by.
            if (!kernel->m_ProgressUI && kernel->m_Fruit && m_BuildingTree && m_BuildingTree->m_IfCanShowUI) {
                kernel->m_ProgressUI = Hud().CreateProgress_Kernel(kernel->m_Fruit->Position(), kKernelOverlayDrop);
                kernel->m_ProgressMask = kernel->m_ProgressUI->Find("ImgMask")->Get<Image>();
                kernel->m_ProgressTime = kernel->m_ProgressUI->Find("RemainTime")->Get<Text>();
                kernel->m_TxtLvl = kernel->m_ProgressUI->Find("TxtLv")->Get<Text>();
            }
            if (kernel->m_ProgressUI) {
                // The fill shows the part already grown: 25 seconds left of 100 gives 0.75.
                if (kernel->m_ProgressMask) kernel->m_ProgressMask->SetFillAmount(1 - left / total);
                const ELangType language = PlayerMgr::instance().pLanguage();
                if (kernel->m_ProgressTime)
                    kernel->m_ProgressTime->SetText(TimeHelper::GetMatchTimeStringEx(left, language));
                if (kernel->m_TxtLvl)
                    kernel->m_TxtLvl->SetText(GameConfig::GetString(kernel->m_Config->m_KernelNameId));
            }
            // The open speed-up panel follows the fruit on the selected hook. Seconds are rounded
            // up, so 61.2 left is priced as 62, the same way as in SpeedUpPrice, and the label
            // agrees with the charge.
            if (m_SpeedUpUI && curSelectSerialId == kernel->m_Data.m_Pos) {
                if (const Ref<Node> time = m_SpeedUpUI->Find("TxtTime")) {
                    time->Get<Text>()->SetText(
                        TimeHelper::GetMatchTimeStringEx(left, PlayerMgr::instance().pLanguage()));
                }
                curSelect_Diamond = SpeedupConfigMgr::GetDiamondNumByTime(static_cast<int>(std::ceil(left)));
                if (const Ref<Node> price = m_SpeedUpUI->Find("BtnSpeedUp/TxtDiamond")) {
                    price->Get<Text>()->SetText(std::to_string(curSelect_Diamond));
                }
            }
        }
        co_await Seconds(kTick);
    }
}

void GivingTreeMgr::RipeOrLevelUpKernel(GivingKernelState& kernel, float ripeTime) {
    const GivingKernelConfigUnit* next = GivingTreeConfigMgr::GetKernelConfigByTypeAndLvl(
        kernel.m_Config->m_KernelType, kernel.m_Config->m_KernelLevel + 1);
    const float bonus = m_GivingTreeConfig ? m_GivingTreeConfig->m_KernelUpgradePrecent : 0;
    if (next && Random::Value() < kernel.m_Config->m_UpgradeNextLvlChance + bonus) {
        // The next growth starts at ripeTime, and the server stamp moves with it; were they to
        // differ, a restored game would show another time left.
        kernel.m_BeginGrowTime = ripeTime;
        kernel.m_Data.m_BeginGrowTimeTS = Net().GetServerTimeByClient(ripeTime);
        kernel.m_Data.m_Id = next->m_KernelId;
        kernel.m_Config = next;
        kernel.m_Data.m_State = EGivingKernleState::GROWING;
        if (kernel.m_Fruit) {
            SpriteJellyAnimate::Get(kernel.m_Fruit)->PlayJelly();
            PlayGradeUpTips(kernel.m_Fruit);
        }
    } else {
        kernel.m_Data.m_State = EGivingKernleState::RIPE;
        // The reward is drawn once, at ripening, and kept in m_Data, so it is saved with the fruit
        // and a reload cannot change it.
        kernel.m_Data.m_Reward = GivingTreeConfigMgr::GetAward(*kernel.m_Config);
        if (kernel.m_ProgressUI) kernel.m_ProgressUI->Destroy();
        kernel.m_ProgressUI = nullptr;
        HideSpeedUpUI();
        ShowFinishFruit(kernel);
        if (m_BuildingTree) m_BuildingTree->ShowFruitCollectTip();
    }
    // Either outcome closes an open confirm page, since the price it quotes was worked out before
    // this growth ended.
    if (m_ConfirmPage && m_ConfirmPage->pVisible()) m_ConfirmPage->AnimationHide();
    m_ConfirmPage = nullptr;
    Net().BeginUploadGameData();
}

void GivingTreeMgr::PlayGradeUpTips(const Ref<Node>& fruit) {
    const Ref<Node> tip = Hud().CreateTipsTextUI(fruit, GameConfig::GetString("GivingTreeMgr.UpGrade.tips"), 0.f,
                                                 /*followBuilding=*/false, /*showImage=*/true);
    if (tip) tip->DestroyAfter(2);
}

// Outside the tree's mode a tap on a fruit selects the building instead, so a fruit can be
// harvested or sped up only once the tree is open.
void GivingTreeMgr::OnClickKernel(int fruitPosId) {
    if (BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree) return ClickKernel(fruitPosId);
    if (m_BuildingTree) BuildingMgr::instance().pBuildingSelect(m_BuildingTree->pBuilding());
}

void GivingTreeMgr::ClickKernel(int fruitPosId) {
    const KernelPtr kernel = GetKernelByPos(fruitPosId);
    if (!kernel) return;
    // Must be set before the price is asked for: SpeedUpPrice, the timer and the purchase all find
    // their fruit through this hook number.
    curSelectSerialId = fruitPosId;
    if (kernel->m_Data.m_State == EGivingKernleState::GROWING) {
        GameConfig::PlayGameSound("XPFly");
        if (!kernel->m_Fruit) return;
        HideSpeedUpUI();
        m_SpeedUpUI = Hud().CreateSpeedUpUI(kernel->m_Fruit->Position(), 0);
        // The price shows at once, from the time left, and the tap reads it from there too.
        curSelect_Diamond = SpeedUpPrice();
        if (const Ref<Node> price = m_SpeedUpUI->Find("BtnSpeedUp/TxtDiamond")) {
            price->Get<Text>()->SetText(std::to_string(curSelect_Diamond));
        }
        if (const Ref<Node> button = m_SpeedUpUI->Find("BtnSpeedUp")) {
            EventClickListener::Get(button)->onPointerClick = {this,
                                                               [this](PointerEvent&, Ref<Node>) { OnClickSpeedUp(); }};
        }
        return;
    }
    if (kernel->m_Data.m_State != EGivingKernleState::RIPE) return;
    HideSpeedUpUI();
    const ItemIDAndNumUnit reward = kernel->m_Data.m_Reward;
    const bool currency = reward.m_ItemId == ItemId::Coin || reward.m_ItemId == ItemId::Diamond;
    // Coins and diamonds skip the barn check. When the barn lacks room for the item, the fruit
    // stays ripe on its hook with its reward and can be tapped again later.
    if (reward.m_ItemId > 0 && !currency &&
        !ItemMgr::instance().IsBarnCapacityEnough(reward.m_ItemId, reward.m_ItemNum)) {
        BarnMgr::instance().ShowBarnFull();
        return;
    }
    GameConfig::PlayGameSound("StorehouseAdd");
    // Taken now, while the hook is at hand, as the place the reward flies from.
    const Vec3 from = kernel->m_Hook ? kernel->m_Hook->Position() : Vec3(0);
    // The fruit leaves the tree at the tap, so its reward is credited here; the chest only shows it.
    if (reward.m_ItemId > 0 && reward.m_ItemNum > 0) {
        ItemMgr::instance().AddItemAndPlayUIEffect(reward.m_ItemId, reward.m_ItemNum,
                                                   {.from = FlyFrom::World(from), .ignoreCapacity = true});
        if (kernel->m_Fruit) UIPItemsInChest::ShowWithDataFromWorldPos(from, reward.m_ItemId, reward.m_ItemNum, "", {});
    }
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::HarvestLoveTreeCount, 1);
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnGetGivingTreeFruit();
    // The order matters here. The fruit must leave the list before RefreshKernelShow, or it would
    // still count and hold its hook; the tip is checked last, against the new list. The local
    // pointer keeps the state alive through the erase.
    kernel->DoDestroy();
    if (m_BuildingTree && m_BuildingTree->pBuilding()) m_BuildingTree->pBuilding()->OnBuildingGORenderersChange();
    std::erase(m_GivingKernelList, kernel);
    RefreshKernelShow();
    RefreshTreeTip();
    Net().BeginUploadGameData();
}

// Prices the time left on the selected hook's fruit. One that began at 100 and takes 540 has 240
// seconds left at 400, and those 240 are priced. Without a growing fruit there the price is 0, and
// a growth past its end counts as 0 seconds.
int GivingTreeMgr::SpeedUpPrice() const {
    const KernelPtr kernel = GetKernelByPos(curSelectSerialId);
    if (!kernel || kernel->m_Data.m_State != EGivingKernleState::GROWING) return 0;
    const float left = kernel->m_BeginGrowTime + GrowSeconds(*kernel) - ClientNow();
    return SpeedupConfigMgr::GetDiamondNumByTime(static_cast<int>(std::ceil(std::max(0.f, left))));
}

void GivingTreeMgr::OnClickSpeedUp() {
    const int price = SpeedUpPrice();
    HideSpeedUpUI();
    // This check only spares the player a pointless confirm page; the one that guards the charge
    // is in FinishSpeedUpKernel, as diamonds and time can change while the page is open.
    if (static_cast<int>(PlayerMgr::instance().pDiamond()) < price) return UIPLackOfCurrency::ShowWithDiamond();
    if (PlayerMgr::instance().pShowDiamondConfirm() && !GuideMgr::pWasBeginGuide) {
        m_ConfirmPage = UIPConfirmDialog::ShowWithBuyOther(
            GameConfig::GetString("GivingTreeMgr.ConfirmDialog.titleStr"),
            GameConfig::GetString("GivingTreeMgr.ConfirmDialog.tips"), "clock", ItemId::Diamond, price,
            GameConfig::GetString("UIPConfirmDialog.NowFinish.BtnText"), {this, [this] { OnAskSpeed(); }});
        return;
    }
    FinishSpeedUpKernel();
}

void GivingTreeMgr::FinishSpeedUpKernel() {
    // The price is worked out again now, from the time that is left, never taken from a label.
    const int price = SpeedUpPrice();
    if (price < 1 || static_cast<int>(PlayerMgr::instance().pDiamond()) < price) {
        return UIPLackOfCurrency::ShowWithDiamond();
    }
    if (!GuideMgrPart1::m_DontPlaySpeedUpSound) GameConfig::PlayGameSound("SpeedUp");
    const KernelPtr kernel = GetKernelByPos(curSelectSerialId);
    if (!kernel) return;
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Diamond, -price);
    // The growth ends now and not at its planned time, so a next level starts from this moment.
    // The payment covers one growth: the fruit may level up and go on growing instead of ripening.
    RipeOrLevelUpKernel(*kernel, ClientNow());
}

void GivingTreeMgr::RefreshTreeTip() {
    if (!m_BuildingTree) return;
    if (HavernelRipe()) {
        m_BuildingTree->ShowFruitCollectTip();
    } else {
        m_BuildingTree->HideFruitCollectTip();
    }
}

// Rebuilds the bar from the current hearts, and does nothing outside the tree's mode. Raising
// m_IfCanShowUI also lets the timer start making the fruits' overlays.
void GivingTreeMgr::ShowTreeProgressUI() {
    if (BuildingMgr::m_GameUIMode != EGameUIMode::GivingTree || !m_BuildingTree) return;
    m_BuildingTree->m_IfCanShowUI = true;
    HideTreeProgressUI();
    int within = 0;
    const GivingTreeLvlConfigUnit* level =
        GivingTreeConfigMgr::GetLvlConfigByHeartNum(static_cast<int>(PlayerMgr::instance().pHeartNum), within);
    if (!level) return;
    m_TreeProgressUI = Hud().CreateProgress_GivingTree();
    const int need = level->m_NextLvlPointsNeed;
    // A bar that has barely begun still shows a tenth: 3 of 100 fills 0.1 while the text reads
    // 3/100. A level that needs no hearts shows full, which also avoids dividing by zero.
    const float fill = need > 0 ? std::max(0.1f, static_cast<float>(within) / static_cast<float>(need)) : 1.f;
    m_TreeProgressUI->Find("ImgMask")->Get<Image>()->SetFillAmount(fill);
    m_TreeProgressUI->Find("TextProgress")->Get<Text>()->SetText(fmt::format("{}/{}", within, need));
    m_TreeProgressUI->Find("ImgHeart/TxtLv")->Get<Text>()->SetText(std::to_string(level->m_Level));
    for (const Ref<Node>& target : {m_TreeProgressUI, m_TreeProgressUI->Find("ImgHeart")}) {
        EventClickListener::Get(target)->onPointerClick = {
            this, [this](PointerEvent&, Ref<Node>) { OnClickGivingTreeProgress(); }};
    }
}

// The tree may be left during the wait; ShowTreeProgressUI checks the mode itself and then shows
// nothing.
Sequence GivingTreeMgr::CorLaterShowUI() {
    co_await Seconds(1);
    ShowTreeProgressUI();
}

void GivingTreeMgr::HideTreeProgressUI() {
    if (m_TreeProgressUI) m_TreeProgressUI->Destroy();
    m_TreeProgressUI = nullptr;
}

void GivingTreeMgr::HideSpeedUpUI() {
    if (m_SpeedUpUI) m_SpeedUpUI->Destroy();
    m_SpeedUpUI = nullptr;
}

// The timer makes overlays again while m_IfCanShowUI is up, so the flag has to be lowered as well,
// as GivingTree::OnDeselect does beforehand.
void GivingTreeMgr::HideKerenlProgressUI() {
    for (const KernelPtr& kernel : m_GivingKernelList) {
        if (kernel->m_ProgressUI) kernel->m_ProgressUI->Destroy();
        kernel->m_ProgressUI = nullptr;
    }
}

void GivingTreeMgr::OnClickGivingTreeProgress() {
    // Null at the last level, and the page then gets zeros for what the next level would bring.
    const GivingTreeLvlConfigUnit* next = GivingTreeConfigMgr::GetLvlConfigUnit(m_GivingTreeLevel + 1);
    float reduce = 0;
    int newTypes = 0, moreFruits = 0;
    if (next) {
        reduce = next->m_ReduceTimePrecent;
        for (int i = 0; i < 4; ++i) {
            if (next->m_KernelTypeAble[i] && next->m_KernelTypeWeight[i] > 0) ++newTypes;
        }
        // Compares the next level's number with the fruits in the list: 6 against 5 gives 1.
        moreFruits = next->m_KernelNum - static_cast<int>(m_GivingKernelList.size());
    }
    float fill = 0;
    std::string text;
    // Fill and text are copied from the bar on screen, so the page shows the same progress as the
    // bar that was tapped.
    if (m_TreeProgressUI) {
        fill = m_TreeProgressUI->Find("ImgMask")->Get<Image>()->FillAmount();
        text = m_TreeProgressUI->Find("TextProgress")->Get<Text>()->GetText();
    }
    const auto page = UISystem::CreateAndGetUIPage<UIPGivingTreeInfo>();
    page->SetUI(m_GivingTreeLevel, fill, text, reduce, newTypes, moreFruits);
    page->AnimationShow();
    GuideGivingTreeMgr::m_ClickConfirm = true;
}

}  // namespace tamwick
