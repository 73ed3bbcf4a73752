#include "drive/autoplay/work_plan.h"

#include "drive/autoplay/town_survey.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/production/animals/feeding_factory.h"
#include "features/production/factory/normal_factory.h"
#include "features/production/plants/farmland.h"
#include "features/progression/tasks/quests_config.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "town/building/building_config.h"

namespace tamwick::Autoplay {
namespace {

// The animals are kept fed until this much of their produce is spare.
constexpr int kProduceInHand = 4;

// What the ponds give: no workshop makes a catch, but the tackle shop makes the bait and nets that bring it in, so a
// wanted catch is worked back to them. The rod's bait lands one fish; a net brings in a few of its kinds.
struct Catch {
    int item = 0;
    int tool = 0;
    int eachTool = 1;
};
constexpr Catch kCatches[] = {
    {ItemId::Fish, ItemId::NormalBait, 1},    {ItemId::Shrimp, ItemId::ShrimpNet, 3},
    {ItemId::Lobster, ItemId::LobsterPot, 1}, {ItemId::Crab, ItemId::LobsterPot, 1},
    {ItemId::Shell, ItemId::PearlNet, 1},     {ItemId::Pearl, ItemId::PearlNet, 1},
};

}  // namespace

int TaskAsks(EQuestKind kind) {
    const StoryTaskUnit* task = StoryTaskMgr::instance().pData();
    if (!task || task->m_State != StoryTaskUnit::InProgress || task->m_Config->Kind() != kind) return 0;
    return std::max(0, task->m_NeedItem.m_ItemNum - task->m_NeedItem.m_FinishNum);
}

WorkPlan::WorkPlan() {
    CountSupplies();
    const StoryTaskUnit& task = *StoryTaskMgr::instance().pData();
    if (task.m_State == StoryTaskUnit::InProgress && task.m_Config->Kind() == EQuestKind::ItemNum) {
        // Only what is gained from now on counts, and it is not used up.
        const ItemIDAndNumAndFinishUnit& need = task.m_NeedItem;
        const int count = Stock(need.m_ItemId) + need.m_ItemNum - need.m_FinishNum;
        Want(need.m_ItemId, count);
        m_Spare[need.m_ItemId] += count;
    }
    // A task that counts fish caught asks for bait.
    if (const int fish = TaskAsks(EQuestKind::Fishing); fish > 0) Want(ItemId::NormalBait, fish);
    // A guest's wish is met while the task counts guests served.
    const GuestVisitorMgr& guests = GuestVisitorMgr::instance();
    if (const GuestVisitorUnit* guest = guests.pGuestVisitorUnit();
        guest && guest->m_RequestItemId > 0 && TaskAsks(EQuestKind::GuestAward) > 0) {
        Want(guest->m_RequestItemId, guest->m_RequestItemCnt);
    }
    // The cargo boat's crates are filled from what is spare, unless the task counts the coins that they bring.
    if (TaskAsks(EQuestKind::BigBoatCoin) > 0) WantBoatLoads();
    // The trains come after the orders, which pay sooner, unless the task counts trains sent.
    const bool trainsFirst = TaskAsks(EQuestKind::TrainComplete) > 0;
    if (trainsFirst) WantTrainLoads();
    for (const OrderPtr& order : OrderListMgr::instance().pOrderUnitList()) {
        for (const ItemIDAndNumUnit& need : order->m_NeedItem) {
            if (need.IsValid() && !order->IsWaiting()) Want(need.m_ItemId, need.m_ItemNum);
        }
    }
    if (!trainsFirst) WantTrainLoads();
    for (const Ref<FeedingFactory>& pen : All<FeedingFactory>()) {
        Want(pen->pBuilding()->pConfig().m_Animal_Item, kProduceInHand);
    }
}

void WorkPlan::WantTrainLoads() {
    for (const TrainPtr& train : TrainMgr::instance().pTrainList()) {
        if (!train || train->m_State != TrainMgr::READY) continue;
        for (const TrainSeatUnit& seat : train->m_SeatList) {
            if (seat.m_NeedState == 0 && seat.m_NeedNum > 0) Want(seat.m_NeedId, seat.m_NeedNum);
        }
    }
}

void WorkPlan::WantBoatLoads() {
    BoatOrderMgr& boat = BoatOrderMgr::instance();
    const BoatOrderUnit* order = boat.IsBoatOrderSystemUnlock() ? boat.pData() : nullptr;
    if (!order || order->m_IsSetOut) return;
    for (const BoatGroupData& row : order->m_GroupData) {
        for (int column = 0; column < BoatOrderMgr::BOX_COUNT; ++column) {
            const BoatBoxUnit& crate = row.m_BoxUnit[column];
            const ItemIDAndNumUnit& need = boat.pFill().m_BoxNeedAndAward[column].m_Need;
            if (crate.m_Valid && !crate.m_IsLoaded && need.IsValid()) Want(need.m_ItemId, need.m_ItemNum);
        }
    }
}

int WorkPlan::Spare(int itemId) const { return m_Spare.contains(itemId) ? m_Spare.at(itemId) : 0; }
int WorkPlan::Lacking(int itemId) const { return m_Lacking.contains(itemId) ? m_Lacking.at(itemId) : 0; }

void WorkPlan::CountSupplies() {
    const auto count = [this](const auto& units) {
        for (const auto& unit : units) {
            if (unit.m_ItemId > 0) m_Spare[unit.m_ItemId] += unit.m_ItemNum;
        }
    };
    for (const ItemMgr::Stack& stack : ItemMgr::instance().pItemList()) m_Spare[stack->pId] = Stock(stack->pId);
    for (const Ref<Farmland>& field : All<Farmland>()) ++m_Spare[field->pCropId()];
    for (const Ref<NormalFactory>& workshop : All<NormalFactory>()) {
        count(workshop->pProduceArr());
        count(workshop->pStorageArr());
    }
    for (const Ref<SlotProducer>& pen : All<SlotProducer>()) {
        count(pen->pFeedingArr());
        count(pen->pStorageArr());
    }
}

void WorkPlan::Want(int itemId, int count) {
    const BuildingConfigUnit* maker = BuildingConfigMgr::GetBuilidngByRecipeId(itemId);
    const bool canMake = maker && BuildingMgr::instance().GetBuildingCompleteCount(maker->m_Id) > 0;
    while (canMake && m_Spare[itemId] < count) PlanRun(*maker, itemId);
    const auto caught = std::ranges::find(kCatches, itemId, &Catch::item);
    if (!maker && caught != std::end(kCatches) && m_Spare[itemId] < count) {
        const int missing = count - m_Spare[itemId];
        Want(caught->tool, (missing + caught->eachTool - 1) / caught->eachTool);
    } else if (!canMake && m_Spare[itemId] < count) {
        m_Lacking[itemId] += count - m_Spare[itemId];
    }
    m_Spare[itemId] = std::max(0, m_Spare[itemId] - count);
}

void WorkPlan::PlanRun(const BuildingConfigUnit& maker, int itemId) {
    const RecipeConfigUnit* recipe = maker.GetRecipe(itemId);
    if (recipe) {
        for (const ItemIDAndNumUnit& input : recipe->m_ItemNeedList) {
            if (input.IsValid()) Want(input.m_ItemId, input.m_ItemNum);
        }
    } else if (maker.IsNormalAnimalFeedingBuilding()) {
        Want(maker.m_Animal_Food, maker.m_Animal_Food_Num);
    }
    m_Spare[itemId] += recipe ? recipe->m_ItemAmount : 1;
    m_Runs.push_back(itemId);
}

}  // namespace tamwick::Autoplay
