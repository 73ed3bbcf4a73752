/*
 * Moves the duck trader between locked, idle, holding and resting, and keeps his model, head tip
 * and the hut's markers in step. Reaching the unlock level opens him, CreateGetDuckProduce fills
 * the basket, OnCollectItems starts the rest, and a coroutine makes him idle again. Every change
 * of state is followed by both refresh methods, since neither watches the state itself. The state,
 * the basket and the server time at which the rest began are saved, and InitFromData picks up from
 * them.
 */
#include "features/fishing/ducks/duck_produce_mgr.h"

#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/canvas/text.h"
#include "engine/scene/templates.h"
#include "engine/world/collider.h"
#include "features/fishing/ducks/duck_basket_page.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/ui_root_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "foundation/time_helper.h"
#include "items/item_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kRestTick = 0.1f;
constexpr std::string_view kTraderModel = "KaiEn";  // Ken, who keeps the ducks

Ref<UIPCommonBigDialog> OpenDialog(ECommonBigDialogType type) {
    const auto dialog = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
    dialog->SetUI(type);
    dialog->AnimationShow();
    return dialog;
}

// The big dialog is shared between several kinds, so it is returned only while it is visible and
// showing the rest. Otherwise the timer could write into or close another dialog.
Ref<UIPCommonBigDialog> BusyDialog() {
    const Ref<UIPCommonBigDialog> dialog = UIRootMgr::PAGE_COMMON_BIG_DIALOG;
    return dialog && dialog->pVisible() && dialog->pDialogType() == ECommonBigDialogType::DuckProduceBusy ? dialog
                                                                                                          : nullptr;
}

}  // namespace

// Without an item row the level is 0, so he opens at once.
int DuckProduceMgr::UnlockLevel() {
    const ItemConfigUnit* down = ItemConfigMgr::GetItemConfigUnit(ItemId::Eiderdown);
    return down ? down->m_LevelNeed : 0;
}

// The price grows with the open ponds: 50 coins a pond and 3 ponds make 150. The same number of
// ponds sets the rounds of rolls in CreateGetDuckProduce. An unknown option gives 0.
int DuckProduceMgr::GetPrice(int option) const {
    const DuckProduceConfigUnit* unit = DuckProduceConfigMgr::GetConfigUnit(option);
    return unit ? unit->m_Price.m_ItemNum * FishingMgr::instance().GetFishingUnlockAreaNum() : 0;
}

std::string DuckProduceMgr::StateName() const {
    switch (m_NPCState) {
        case EDuckMarketState::Idle: return "idle";
        case EDuckMarketState::Busy: return "resting";
        case EDuckMarketState::Hold: return "holding";
        default: return "locked";
    }
}

void DuckProduceMgr::SetTrigger(std::string_view trigger) const {
    if (m_Npc && m_Npc->m_Animator) m_Npc->m_Animator->SetTrigger(trigger);
}

// Can be called again at any time, as an existing trader is kept. If the model is missing m_Npc
// stays empty, which is why the other methods test it before use.
void DuckProduceMgr::CreateNpc() {
    if (m_Npc || !Templates::Exists(kTraderModel)) return;
    m_Npc = NPCUnit::Create();
    m_Npc->CreateDuckProducterGameObject();
    if (!m_Npc->m_NPC) {
        // A unit without a node is dropped so that a later call can try again.
        m_Npc = nullptr;
        return;
    }
    m_Npc->Show(kTraderPos, 0);
    m_Npc->LookAt(kTraderPos + Vec3(0, 0, -1));
    m_Npc->m_NPC->SetActive(GameConfig::m_IsOnFishHunter);
    // The callback holds its own reference to this unit and does not read m_Npc a frame later. The
    // node may be gone by then, so it is tested again.
    const NPCPtr npc = m_Npc;
    GameConfig::DelayFramesDo(1, {Forever, [npc] {
                                      if (!npc->m_NPC) return;
                                      if (!npc->m_NPC->Get<BoxCollider>()) npc->m_NPC->Add<BoxCollider>();
                                      npc->m_NPC->GetOrAdd<Collider3DOnClick>()->onClick = {
                                          Forever, [] { DuckProduceMgr::instance().OnClickTipUI(); }};
                                  }});
    RefreshHeadTip();
}

// The old tip goes first, so there is never more than one. The locked state has no icon and ends
// with no tip, but its animation trigger is still sent, because that happens before the early
// return.
void DuckProduceMgr::RefreshHeadTip() {
    DestroyAndForget(m_NPCTip);
    std::string_view icon;
    std::string_view trigger = "idle";
    switch (m_NPCState) {
        case EDuckMarketState::Idle:
            icon = "tip24";
            trigger = "bai";
            break;
        case EDuckMarketState::Busy:
            icon = "tip8";
            trigger = "dissatisfied2";
            break;
        case EDuckMarketState::Hold: icon = "icon_item_1082"; break;
        default: break;
    }
    SetTrigger(trigger);
    if (icon.empty() || !m_Npc || !m_Npc->m_NPC) return;
    m_NPCTip = GameConfig::CreateCommonTip(m_Npc->m_NPC, icon, m_NCPTipOffset, {this, &DuckProduceMgr::OnClickTipUI});
}

void DuckProduceMgr::RefreshFishingBuildingTip() {
    const Ref<FishingHunterBuilding> hut = FishingHunterBuilding::instance;
    if (!hut) return;
    // At most one of the two markers is on: the first when idle, the second when holding. Locked
    // and resting turn both off.
    m_NPCState == EDuckMarketState::Idle ? hut->ShowDuckTip() : hut->HideDuckTip();
    m_NPCState == EDuckMarketState::Hold ? hut->ShowDuckItemTip() : hut->HideDuckItemTip();
}

void DuckProduceMgr::OnEnterFishHunter() {
    if (!m_Npc || !m_Npc->m_NPC) return;
    m_Npc->m_NPC->SetActive(true);
    RefreshHeadTip();
}

void DuckProduceMgr::OnExitFishHunter() {
    if (m_Npc && m_Npc->m_NPC) m_Npc->m_NPC->SetActive(false);
}

// Opens the trader. CreateNpc refreshes the tip only when it makes a new model, so the call after
// it covers a trader who already stood there locked.
void DuckProduceMgr::InitData() {
    m_NPCState = EDuckMarketState::Idle;
    CreateNpc();
    RefreshHeadTip();
    RefreshFishingBuildingTip();
}

void DuckProduceMgr::OnLevelUp() {
    // Only a locked trader reacts, so later level-ups cannot wipe a held basket or cut a rest
    // short.
    if (m_NPCState == EDuckMarketState::Lock && static_cast<int>(PlayerMgr::instance().pLvl()) >= UnlockLevel()) {
        InitData();
    }
}

void DuckProduceMgr::InitFromData(const PlayerDataFromLocal& data) {
    // Another account's trader is not this one's.
    m_CorMarketerTime.Stop();
    m_NPCState = data.duckProduceState;
    m_BusyBeginTime = data.duckProduceCDBeginTime;
    // A basket counts only while he holds it. In other states it starts empty, whatever the save
    // contains.
    m_Itmes = m_NPCState == EDuckMarketState::Hold ? data.duckProduceItems : DuckBasket{};
    m_OptionId = 1;
    m_RemainBusyTime = 0;
    // Relies on Hold being the highest state value. An unknown state falls back to locked, and the
    // next branch may then open him at once if the level is high enough.
    if (m_NPCState > EDuckMarketState::Hold) {
        Log::Warning("the duck trader's saved state {} is unknown", static_cast<int>(m_NPCState));
        m_NPCState = EDuckMarketState::Lock;
    }
    if (m_NPCState == EDuckMarketState::Lock) {
        if (static_cast<int>(PlayerMgr::instance().pLvl()) >= UnlockLevel()) {
            InitData();
        } else {
            CreateNpc();
            RefreshHeadTip();
            RefreshFishingBuildingTip();
        }
        return;
    }
    CreateNpc();
    RefreshHeadTip();
    RefreshFishingBuildingTip();
    // Called for each open state, since the coroutine ends by itself unless he is resting. A rest
    // that ran out while the game was closed is ended on its first pass.
    StartRestTimer();
}

void DuckProduceMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.duckProduceState = m_NPCState;
    data.duckProduceCDBeginTime = m_BusyBeginTime;
    data.duckProduceItems = m_Itmes;
}

// Rolls the option last set through pOptionId and takes no coins itself. It refuses unless he is
// idle, so a second call cannot replace a basket that is still held.
bool DuckProduceMgr::CreateGetDuckProduce() {
    if (m_NPCState != EDuckMarketState::Idle) return false;
    DuckBasket basket;
    if (!DuckProduceConfigMgr::GetDuckProduce(m_OptionId, basket, FishingMgr::instance().GetFishingUnlockAreaNum())) {
        Log::Error("the duck trader has no option {}", m_OptionId);
        return false;
    }
    m_Itmes = basket;
    m_NPCState = EDuckMarketState::Hold;
    UIPItemsInDuckProduce::ShowWithData(m_Itmes, "");
    RefreshHeadTip();
    RefreshFishingBuildingTip();
    return true;
}

void DuckProduceMgr::OnCollectItems() {
    if (m_NPCState != EDuckMarketState::Hold) return;
    m_NPCState = EDuckMarketState::Busy;
    m_Itmes = {};
    m_BusyBeginTime = NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup());
    // The state and begin time must be set before this, because the coroutine quits unless he is
    // resting and works out the end from that time.
    StartRestTimer();
    RefreshHeadTip();
    RefreshFishingBuildingTip();
}

void DuckProduceMgr::OnClickTipUI() {
    switch (m_NPCState) {
        case EDuckMarketState::Lock:
            UIPLockPage::ShowWithData(0, GameConfig::GetString("duckproducelock.name"), UnlockLevel());
            break;
        case EDuckMarketState::Idle: OpenDialog(ECommonBigDialogType::DuckProduce); break;
        case EDuckMarketState::Busy: OpenDialog(ECommonBigDialogType::DuckProduceBusy); break;
        // Shows the basket already rolled, so closing and reopening the page does not change the
        // goods.
        case EDuckMarketState::Hold: UIPItemsInDuckProduce::ShowWithData(m_Itmes, ""); break;
    }
}

void DuckProduceMgr::StartRestTimer() {
    // Stops the running timer first, so two never count the same rest.
    m_CorMarketerTime.Stop();
    m_CorMarketerTime = Start(CorMarketerTimeUpdate());
}

Sequence DuckProduceMgr::CorMarketerTimeUpdate() {
    if (m_NPCState != EDuckMarketState::Busy) co_return;
    // A rest begun at 1000 with a length of 600 ends at 1600. A negative length counts as 0, since
    // the unsigned cast would turn it into a huge one. The end is then converted to the client
    // clock, which the loop compares against.
    const uint64_t end = m_BusyBeginTime + static_cast<uint64_t>(std::max(0, BasicConfigMgr::DUCK_NPC_CD_TIME));
    m_NextBuyTiByClient = NetCodeMgr::instance().GetClientTimeByServer(end);
    while (true) {
        m_RemainBusyTime = m_NextBuyTiByClient - Time::SinceStartup();
        if (const Ref<UIPCommonBigDialog> dialog = BusyDialog(); dialog && dialog->m_RemainDuckMarketerBusyTi) {
            dialog->m_RemainDuckMarketerBusyTi->SetText(
                TimeHelper::GetMatchTimeStringEx(std::max(0.0f, m_RemainBusyTime), PlayerMgr::instance().pLanguage()));
        }
        // At exactly 0 he rests one more tick. The dialog text is clamped to 0, so the last pass
        // does not show a negative time.
        if (m_RemainBusyTime < 0) {
            m_NPCState = EDuckMarketState::Idle;
            SetTrigger("bai");
            RefreshHeadTip();
            RefreshFishingBuildingTip();
            // Clears the small negative remainder so that pRemainBusyTime reports 0 once he is
            // idle.
            m_RemainBusyTime = 0;
            if (const Ref<UIPCommonBigDialog> dialog = BusyDialog()) dialog->NormalHide();
            co_return;
        }
        co_await Seconds{kRestTick};
    }
}

}  // namespace tamwick
