#include "drive/autoplay/chores.h"

#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "drive/game_view.h"
#include "engine/canvas/recycling_list.h"
#include "features/orders/board/order_center_building.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/progression/profile/town_hall.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "items/barn/barn_mgr.h"
#include "items/barn/barn_page.h"
#include "town/building/building_config.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

constexpr Vec2 kUp{0, 1};
// Selling starts when the barn has less room than this.
constexpr int kBarnMargin = 8;

bool ClaimTask(Hands& hands) {
    if (StoryTaskMgr::instance().pData()->m_State != StoryTaskUnit::Collectable) return false;
    hands.Tap(OnHud("BtnPlotTask"));
    hands.Wait(2);
    hands.Tap("UIPPlotTaskDialog/CloudBG/BtnGet");
    hands.Wait(2);
    return true;
}

bool ClaimAchievement(Hands& hands) {
    const int row = AchievementMgr::instance().HasCollectableAchi();
    if (row < 0 || !TownHall::Find()->HasAchiTip()) return false;
    hands.Visit(FindBuilding(BuildingId::Main));
    hands.Wait(1.5f);
    const Ref<Node> rows = FindNode("UIPBuildingMain/*/Scroll Rect");
    if (!rows) throw DriveFailure("the town hall did not open");
    const auto list = rows->Get<RecyclingList>();
    hands.Tap({"the claim button", [=] { return list->CellAt(row) ? list->CellAt(row)->Child("BtnGet") : nullptr; }});
    hands.Wait(1);
    return true;
}

// While the story counts trains, an order leaves what a train's seat waits for: goods made one at a time would
// otherwise go out with the orders before a seat's count is ever together (the trains' task held 9 to 12).
bool SendOrder(Hands& hands) {
    const std::vector<OrderPtr>& board = OrderListMgr::instance().pOrderUnitList();
    const std::map<int, int> held = HeldForTrains();
    const auto ready = std::ranges::find_if(board, [&](const OrderPtr& order) {
        return !order->m_IsAdOrder && !order->IsWaiting() && ItemMgr::instance().CanConsume(order->m_NeedItem) &&
               LeavesTheSeatsTheirLoad(order->m_NeedItem, held);
    });
    if (ready == board.end() || !OrderCenterBuilding::instance->pDone()) return false;
    const Target marker = fmt::format("UIPOrderList/ImgMap/BtnOrder{}", (*ready)->m_DstIdx);
    hands.Tap(OnHud("BtnOrderEntry"));
    hands.Wait(1);
    hands.Tap(marker);
    hands.Tap("UIPOrderList/BtnSend");
    hands.Wait(0.5f);
    return true;
}

bool UpgradeBarn(Hands& hands) {
    if (!BarnMgr::instance().CanBarnUpgrade()) return false;
    hands.Visit(FindBuilding(BuildingId::Barn));
    hands.Tap("UIPBarn/ImageBG/BtnOk");
    hands.Tap("UIPBarnUnlock/ImageBG/BtnOK");
    hands.Wait(1);
    return true;
}

// Kinds that no workshop makes but that the barn sells: what the ponds bring in, and the materials for the barn,
// the buildings and the land, which chests and trains keep bringing.
bool IsCatch(const ItemConfigUnit& item) {
    return item.m_Type == EItemType::WaterProduct || item.m_Type == EItemType::SpecialWaterProduct;
}
bool IsMaterial(const ItemConfigUnit& item) {
    return item.m_Type == EItemType::BarnMaterial || item.m_Type == EItemType::BuildingMaterial ||
           item.m_Type == EItemType::ExpandMaterial;
}

// The barn offers half of a stack. Gives the goods of which that half is missed the least, or 0. Materials go only
// when the barn is cramped, and never below what is kept of them.
int GoodsToSell(bool evenIfPromised) {
    constexpr int kWorthATrip = 8;
    constexpr int kMaterialsInHand = 20;
    const WorkPlan plan;
    const std::map<int, int> needs = Needs();
    int best = 0;
    std::pair bestRank{false, 0};
    for (const ItemMgr::Stack& stack : ItemMgr::instance().pItemList()) {
        const ItemConfigUnit& item = Item(stack->pId);
        const int held = Stock(stack->pId);
        if (!item.m_Barnable() || held == 0) continue;
        const bool made = BuildingConfigMgr::GetBuilidngByRecipeId(stack->pId) || IsCatch(item);
        bool spare = plan.Spare(stack->pId) >= held / 2;
        if (!made) {
            if (!IsMaterial(item) || !evenIfPromised) continue;
            const auto needed = needs.find(stack->pId);
            spare = held - held / 2 >= kMaterialsInHand + (needed == needs.end() ? 0 : needed->second);
            if (!spare) continue;
        }
        if (!evenIfPromised && !(spare && held >= kWorthATrip)) continue;
        const std::pair rank{spare && held > 1, held};
        if (rank <= bestRank) continue;
        best = stack->pId;
        bestRank = rank;
    }
    return best;
}

bool SellGoods(Hands& hands) {
    const auto next = [] {
        // The expedition boat's awards come off all at once, and wait for the room.
        const bool cramped = BarnRoom() < std::max(kBarnMargin, RoomForCargo() + 1);
        return cramped || CoinsWanted() > 0 ? GoodsToSell(cramped) : 0;
    };
    if (next() == 0) return false;
    hands.Visit(FindBuilding(BuildingId::Barn));
    hands.Wait(0.5f);
    for (int goods = next(); goods != 0; goods = next()) {
        const Ref<UIPBarn> barn = UISystem::GetVisibleUIPage<UIPBarn>();
        if (!barn) throw DriveFailure("the barn did not open");
        int cell = 0;
        while (barn->ShownStack(cell).pId != goods) ++cell;
        hands.TapCell(barn->pScrollRect(), cell, kUp);
        hands.Tap("UIPBarn/ImageBG/SellObj/BtnSell");
    }
    return true;
}

constexpr Chore kChores[] = {
    {"claiming a task", ClaimTask},
    {"opening a building", OpenFinishedBuilding},
    {"sending an order", SendOrder},
    {"serving a guest", ServeGuest},
    {"tending a beast", TendBeasts},
    {"collecting a train", CollectTrains},
    {"loading a train", LoadTrains},
    {"loading the boat", LoadBoat},
    {"upgrading the barn", UpgradeBarn},
    {"selling", SellGoods},
    // The market comes before the next building, which takes every coin once it is paid for.
    {"buying at the market", BuyAtMarket},
    {"buying", BuyBuilding},
    {"furnishing the house", FurnishHouse},
    {"clearing land", ClearLand},
    {"raising a technology", RaiseTechnology},
    {"going on an expedition", GoOnExpeditions},
    {"opening a pond", OpenPond},
    {"opening a wonder slot", OpenWonderSlot},
    {"digging in the mine", DigInMine},
    {"fishing", GoFishing},
    {"trading with the ducks", TradeWithDucks},
    {"buying a wonder", BuyWonder},
    {"using a wonder", UseWonder},
    {"harvesting", HarvestFields},
    {"sowing", SowFields},
    {"picking fruit", PickFruit},
    {"running a workshop", RunWorkshops},
    {"tending a pen", TendPens},
    {"tending a hive", TendHives},
    {"clearing a bed", ClearBareBed},
    {"claiming an achievement", ClaimAchievement},
    {"claiming a collection", ClaimCollections},
    {"picking the giving tree", PickGivingTree},
};

}  // namespace

std::span<const Chore> AllChores() { return kChores; }

}  // namespace tamwick::Autoplay
