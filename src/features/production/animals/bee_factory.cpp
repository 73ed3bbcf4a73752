/*
 * Feeds a hive's slots with flowers and keeps up to one bee flying per producing slot. FeedFrom
 * goes through Feeding, which starts the slot, tops up the bees and raises SlotFed, and then takes
 * a flower from the bed. Slots are refilled once the town is loaded, when the building is
 * completed, after an unlock and after a harvest.
 */
#include "features/production/animals/bee_factory.h"

#include "features/hud/dialogs/lock_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/animals/bee.h"
#include "features/production/animals/uip_hive_menu.h"
#include "features/production/plants/flowers.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "foundation/game_config.h"
#include "foundation/layer_idx.h"
#include "guide_state/feature_guides.h"
#include "player/player_mgr.h"
#include "protocol/records/progress.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

std::vector<Ref<BeeFactory>> FinishedHives() {
    auto hives = BuildingMgr::instance().GetBuildingListByConfigType<BeeFactory>(EBuildingConfigType::Bee);
    std::erase_if(hives, [](const Ref<BeeFactory>& hive) { return !hive->pBuilding()->pIsBuildCompleteCheck; });
    return hives;
}

// Beds that have been begun are emptied first.
Ref<Flowers> BedToPickFrom() {
    return BuildingFunctionCompt::Get<Flowers>(BuildingMgr::instance().GetRandomFlowersBuildingNotFull());
}

bool IsAbovePlayerLevel(const BuildingConfigUnit& row) {
    return std::cmp_greater(row.m_Level_Need, PlayerMgr::instance().pLvl());
}

}  // namespace

void BeeFactory::OnAllBuildingInitFinish() {
    for (const Ref<BeeFactory>& hive : FinishedHives()) {
        // Slots that were already producing get their bees back first. The loop below then tries
        // each open slot, and Feeding turns away those that aren't hungry.
        hive->SendOutBees();
        for (int idx = 0; idx < hive->OpenSlotCount(); ++idx) hive->FeedFrom(idx, BedToPickFrom());
    }
}

void BeeFactory::RefreshHaveBeeCountRecord() {
    const int count = GetCurrBeeNum();
    PlayerMgr::instance().SetRecords(ERecordsType::HaveBeeCount, count);
    AchievementMgr::instance().RefreshRecordAchiFinish(ERecordsType::HaveBeeCount, count);
}

int BeeFactory::GetCurrBeeNum() {
    int count = 0;
    for (const Ref<BeeFactory>& hive : FinishedHives()) {
        if (IsAbovePlayerLevel(hive->pBuilding()->pConfig())) break;
        count += hive->OpenSlotCount();
    }
    return count;
}

void BeeFactory::OnNotifyBeeFactoryBeginProduce(const wire::G2C_NotifyBeeBeginFactory& data) {
    const BuildingMgr& town = BuildingMgr::instance();
    if (const auto hive = Get<BeeFactory>(town.GetBuildingById(data.m_BeeFactoryId)))
        hive->Feeding(data.m_ProduceIdx - 1);
    // The message brings the bed's new total. That is why the slot is started with Feeding and not
    // FeedFrom, which would take a flower as well.
    if (const auto bed = Get<Flowers>(town.GetBuildingById(data.m_FlowersId))) bed->SetFlowerCnt(data.m_FlowersNum);
}

bool BeeFactory::Feeding(int idx) {
    if (StateOf(idx) != ESlotState::Hungry) return false;
    StartSlot(idx);
    // Has to follow StartSlot, since SendOutBees counts the slots that are producing.
    SendOutBees();
    SlotFed.Raise(idx);
    return true;
}

void BeeFactory::FeedFrom(int idx, const Ref<Flowers>& bed) {
    // The flower is taken only if the slot really started. It is also taken after the bees are
    // sent out, so a bed's last flower still counts when Bee::Create looks for a bed.
    if (bed && Feeding(idx)) bed->SetFlowerCnt(bed->pFlowerCnt() - 1);
}

void BeeFactory::FeedFirstHungrySlot() {
    if (const auto idx = FirstSlot(ESlotState::Hungry)) FeedFrom(*idx, BedToPickFrom());
}

void BeeFactory::OnBuildCompleteCheck() {
    FeedFirstHungrySlot();
    RefreshHaveBeeCountRecord();
}

void BeeFactory::OnUnlocked(int idx) {
    // The new slot is fed a frame later, while the record is refreshed at once, since it counts
    // open slots whether fed or not.
    GameConfig::DelayFramesDo(1, {this, [this, idx] { FeedFrom(idx, BedToPickFrom()); }});
    RefreshHaveBeeCountRecord();
}

void BeeFactory::PayForFinish(int diamonds) { Hud().PlayDiamondIconBreath(0, -diamonds); }

void BeeFactory::OnSelect() {
    const BuildingConfigUnit& row = m_Building->pConfig();
    if (m_Building->pIsBuildCompleteCheck) {
        if (IsAbovePlayerLevel(row)) {
            UIPLockPage::ShowWithData(row.m_Id, row.pName(), row.m_Level_Need);
        } else {
            UISystem::CreateAndGetUIPage<UIPHiveMenu>()->AnimationShow();
            if (GuideHiveMgr::pBeginThisGuide) GuideHiveMgr::OnOpenHiveMenuConfirm.Raise();
        }
    }
    PlayAnimalSound();
}

// A bee whose bed is cleared goes away by itself.
int BeeFactory::BeeCount() const {
    // A ref to a destroyed node tests false, so the list may hold dead entries that aren't
    // counted.
    return static_cast<int>(std::ranges::count_if(m_BeeList, [](const Ref<Node>& bee) { return !!bee; }));
}

void BeeFactory::SendOutBees() {
    // With three slots producing and one live bee, two more are made. The return inside matters:
    // when no bee can be made the count stops rising, and the loop would never end.
    while (BeeCount() < CountOf(ESlotState::Producing)) {
        const Ref<Node> bee = Bee::Create(m_Building);
        if (!bee) return;
        m_BeeList.push_back(bee);
    }
}

void BeeFactory::OnProduceFinish() {
    // Dead entries are dropped first, so that the front is the oldest bee still flying and a
    // finished slot removes just that one.
    std::erase_if(m_BeeList, [](const Ref<Node>& bee) { return !bee; });
    if (m_BeeList.empty()) return;
    m_BeeList.front()->Destroy();
    m_BeeList.erase(m_BeeList.begin());
}

// Hidden bees fly on, unseen.
void BeeFactory::ShowBees(bool shown) {
    for (const Ref<Node>& bee : m_BeeList) {
        if (bee) bee->SetLayerRecursively(shown ? 0 : LayerIdx::LAYER_INVISIBLE);
    }
}

void BeeFactory::DoDestroy() {
    SlotProducer::DoDestroy();
    for (Ref<Node>& bee : m_BeeList) DestroyAndForget(bee);
    m_BeeList.clear();
}

}  // namespace tamwick
