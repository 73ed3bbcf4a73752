#include "drive/autoplay/chores.h"

#include <set>
#include "drive/autoplay/hands.h"
#include "drive/autoplay/ledger.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "features/production/animals/bee_factory.h"
#include "features/production/animals/feeding_factory.h"
#include "features/production/factory/normal_factory.h"
#include "features/production/plants/farmland.h"
#include "features/production/plants/flowers.h"
#include "features/production/plants/fruit_tree.h"
#include "features/production/production_rules.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "town/building/building_config.h"

namespace tamwick::Autoplay {
namespace {

// Beyond what is asked for, the player keeps this many of each crop and of each product, and no more.
constexpr int kCropsInHand = 6;
constexpr int kProductsInHand = 2;
// Further from the first field, in world units, another is left for the next drag.
constexpr float kDragReach = 7;

using Fields = std::vector<Ref<Farmland>>;

// Fields that a taller building came to hide, by their tile: no touch reaches them, and the player leaves them be.
std::set<std::pair<int, int>>& HiddenFields() {
    static std::set<std::pair<int, int>> hidden;
    return hidden;
}
std::pair<int, int> TileOf(const Farmland& field) {
    const TilePos pos = field.pBuilding()->pTilePos();
    return {pos.x, pos.y};
}

// One drag's worth of the fields that pass the test.
Fields FieldsWhere(const auto& test, int most) {
    Fields fields;
    for (const Ref<Farmland>& field : All<Farmland>()) {
        if (!test(*field) || std::ssize(fields) >= most || HiddenFields().contains(TileOf(*field))) continue;
        if (fields.empty() || glm::distance(field->node().Position(), fields[0]->node().Position()) < kDragReach) {
            fields.push_back(field);
        }
    }
    return fields;
}

bool WorkFields(Hands& hands, int itemId, const Fields& fields) {
    if (fields.empty()) return false;
    hands.ReturnToTown();
    hands.LookAt(fields[0]->pBuilding()->NodeRef());
    if (!Hands::CanReach(fields[0]->pBuilding()->NodeRef())) {
        HiddenFields().insert(TileOf(*fields[0]));
        return false;
    }
    hands.Tap(fields[0]->pBuilding()->NodeRef());
    std::vector<Target> way;
    for (const Ref<Farmland>& field : fields) way.emplace_back(field->NodeRef());
    hands.Apply(itemId, way);
    return true;
}

bool Sow(Hands& hands, int crop, int most) {
    const auto isEmpty = [](const Farmland& field) { return field.pCropId() == 0; };
    const int affordable = Coins() / std::max(1, Item(crop).m_SowCoinPrice);
    return WorkFields(hands, crop, FieldsWhere(isEmpty, std::min(most, affordable)));
}

// A crop, and for how many fields; none when there is enough of everything.
ItemIDAndNumUnit NextCrop() {
    const WorkPlan plan;
    const auto planned = std::ranges::find_if(plan.Runs(), Farmland::IsCrop);
    if (planned != plan.Runs().end()) return {*planned, static_cast<int>(std::ranges::count(plan.Runs(), *planned))};
    // While it saves up, the player grows more, to sell.
    const int inHand = CoinsWanted() > 0 ? 2 * kCropsInHand : kCropsInHand;
    ItemIDAndNumUnit scarcest;
    for (const ItemConfigUnit* crop : ItemConfigMgr::GetItemConfigListByType(EItemType::Crops)) {
        const int lacking = inHand - plan.Spare(crop->m_Id);
        if (crop->m_LevelNeed <= Level() && lacking > scarcest.m_ItemNum) scarcest = {crop->m_Id, lacking};
    }
    return scarcest;
}

// What the plan asks of a workshop or else, if it stands idle, what can be made of spare goods. 0 for nothing.
// While the story counts trains, no workshop takes what a seat waits for: the other workshops' recipes used up the
// dairy's butter and cream as it came, and the trains' task waited two levels.
int NextRecipe(const NormalFactory& workshop) {
    if (std::ranges::count(workshop.pProduceArr(), 0, &ProduceUnit::m_ItemId) == 0) return 0;
    const WorkPlan plan;
    const std::map<int, int> held = HeldForTrains();
    const auto inStock = [&](const RecipeConfigUnit* recipe) {
        return recipe && recipe->m_LevelNeed <= Level() && ItemMgr::instance().CanConsume(recipe->m_ItemNeedList) &&
               LeavesTheSeatsTheirLoad(recipe->m_ItemNeedList, held);
    };
    for (const int itemId : plan.Runs()) {
        if (inStock(workshop.Row().GetRecipe(itemId))) return itemId;
    }
    if (workshop.IsBusy()) return 0;
    const auto isSpare = [&](const ItemIDAndNumUnit& input) { return plan.Spare(input.m_ItemId) >= input.m_ItemNum; };
    for (const RecipeConfigUnit& recipe : workshop.Row().m_RecipeItemNeedList) {
        if (recipe.m_ItemId == 0 || plan.Spare(recipe.m_ItemId) >= kProductsInHand) continue;
        if (inStock(&recipe) && std::ranges::all_of(recipe.m_ItemNeedList, isSpare)) return recipe.m_ItemId;
    }
    return 0;
}

// The first shelf or stall with goods that the barn has room for.
// `bounty` is what a wonder multiplies the goods by as they are taken.
std::optional<int> FirstToCollect(const StorageArray& storage, int bounty = 1) {
    for (int place = 0; place < kMaxSlots; ++place) {
        if (storage[place].m_ItemId > 0 && bounty * storage[place].m_ItemNum <= BarnRoom()) return place;
    }
    return std::nullopt;
}

// `cell` is the path of a shelf or stall, without its number.
void CollectAll(Hands& hands, const StorageArray& storage, std::string_view cell, int bounty = 1) {
    for (int taps = 0; taps < kMaxSlots && FirstToCollect(storage, bounty); ++taps) {
        hands.Tap(fmt::format("{}{}", cell, *FirstToCollect(storage, bounty)));
    }
}

// Pens and hives give twice as much while their wonder's effect lasts.
int AnimalBounty() { return MiracleMgr::instance().IsActive(EffectId::DoubleAnimals) ? 2 : 1; }

// Slots come after buildings: one is bought only out of plenty.
void BuySlot(Hands& hands, const BuildingConfigUnit& row, int openSlots, const Target& button) {
    const ItemIDAndNumUnit price = Production::NextSlotPrice(row, openSlots);
    // The button is gone once every slot is open.
    const Ref<Node> shown = button.Find();
    if (!shown || !shown->ActiveInHierarchy()) return;
    if (price.m_ItemId == ItemId::Coin && CoinsWanted() == 0 && Coins() >= 3 * price.m_ItemNum) hands.Tap(button);
}

void Enter(Hands& hands, const Ref<Building>& building) {
    hands.ReturnToTown();
    hands.Visit(building);
    hands.Wait(0.8f);
}

}  // namespace

bool HarvestFields(Hands& hands) {
    const auto isRipe = [](const Farmland& field) { return field.pHarvestable(); };
    const int bounty = MiracleMgr::instance().IsActive(EffectId::DoubleCrops) ? 2 : 1;
    return WorkFields(hands, ItemId::Harvest, FieldsWhere(isRipe, BarnRoom() / bounty));
}

bool SowFields(Hands& hands) {
    constexpr int kMostDrags = 4;
    int drags = 0;
    for (; drags < kMostDrags; ++drags) {
        const auto [crop, wanted] = NextCrop();
        if (crop == 0 || !Sow(hands, crop, wanted)) break;
    }
    return drags > 0;
}

bool SowSpareFields(Hands& hands) { return Sow(hands, ItemId::Wheat, BarnRoom()); }

bool PickFruit(Hands& hands) {
    // The day's lucky chest may float over a tree: a player opens it first.
    // It drifts, and may float where the town cannot be dragged to bring it into reach: then it waits.
    if (const Ref<Airballoon> chest = GiftMgr::instance().pSelfHomeAirballoon(); chest && chest->pVisible()) {
        hands.ReturnToTown();
        const Target balloon(chest->NodeRef()->Child(0));
        hands.LookAt(balloon);
        if (Hands::CanReach(balloon)) {
            hands.Tap(balloon);
            hands.Wait(2);
            hands.ReturnToTown();
        }
    }
    bool picked = false;
    for (const Ref<FruitTree>& tree : All<FruitTree>()) {
        if (tree->IsGrowing() || tree->pStorageUnit().m_ItemNum > BarnRoom()) continue;
        hands.ReturnToTown();
        // A tree planted just behind a tall building cannot be touched from any side; it is left until it is moved.
        hands.LookAt(tree->pBuilding()->NodeRef());
        if (!Hands::CanReach(tree->pBuilding()->NodeRef())) continue;
        hands.Tap(tree->pBuilding()->NodeRef());
        hands.Apply(ItemId::Basket, {tree->NodeRef()});
        picked = true;
    }
    return picked;
}

bool TendPens(Hands& hands) {
    constexpr std::string_view kStall = "UIPBreedMenu/*/UIBreedUnit_";
    bool tended = false;
    for (const Ref<FeedingFactory>& pen : All<FeedingFactory>()) {
        const BuildingConfigUnit& row = pen->pBuilding()->pConfig();
        const bool canFeed = pen->FirstSlot(ESlotState::Hungry) && Stock(row.m_Animal_Food) > 0;
        if (!canFeed && !FirstToCollect(pen->pStorageArr(), AnimalBounty())) continue;
        Enter(hands, pen->pBuilding());
        CollectAll(hands, pen->pStorageArr(), kStall, AnimalBounty());
        BuySlot(hands, row, pen->OpenSlotCount(), "UIPBreedMenu/*/UIBtnUnlock_Cow");
        std::vector<Target> hungry;
        for (int slot = 0; slot < kMaxSlots; ++slot) {
            if (pen->StateOf(slot) == ESlotState::Hungry) hungry.emplace_back(fmt::format("{}{}", kStall, slot));
        }
        if (!hungry.empty() && Stock(row.m_Animal_Food) > 0) hands.Apply(row.m_Animal_Food, hungry);
        tended = true;
    }
    return tended;
}

bool TendHives(Hands& hands) {
    for (const Ref<BeeFactory>& hive : All<BeeFactory>()) {
        if (!FirstToCollect(hive->pStorageArr(), AnimalBounty())) continue;
        Enter(hands, hive->pBuilding());
        CollectAll(hands, hive->pStorageArr(), "UIPHiveMenu/*/UIHiveUnit_", AnimalBounty());
        return true;
    }
    return false;
}

bool ClearBareBed(Hands& hands) {
    for (const Ref<Flowers>& bed : All<Flowers>()) {
        if (bed->pFlowerCnt() > 0) continue;
        // As with trees, a bed that a taller building came to hide is left alone.
        hands.LookAt(bed->pBuilding()->NodeRef());
        if (!Hands::CanReach(bed->pBuilding()->NodeRef())) continue;
        hands.Tap(bed->pBuilding()->NodeRef());
        hands.Wait(0.5f);
        hands.Apply(ItemId::Axe, {Target(bed->NodeRef()).Middle()});
        return true;
    }
    return false;
}

bool RunWorkshops(Hands& hands) {
    bool ran = false;
    for (const Ref<NormalFactory>& workshop : All<NormalFactory>()) {
        if (!FirstToCollect(workshop->pStorageArr()) && NextRecipe(*workshop) == 0) continue;
        Enter(hands, workshop->pBuilding());
        CollectAll(hands, workshop->pStorageArr(), "UIPProductMenu/*/UIProductFinishUnit_");
        BuySlot(hands, workshop->Row(), workshop->GetSlotCnt(), "UIPProductMenu/*/BtnUnlock");
        const auto freePlaces = [&] { return std::ranges::count(workshop->pProduceArr(), 0, &ProduceUnit::m_ItemId); };
        for (int drags = 0; drags < kMaxSlots && NextRecipe(*workshop) != 0; ++drags) {
            const int recipe = NextRecipe(*workshop);
            const auto free = freePlaces();
            hands.Apply(recipe, {"UIPProductMenu/BoxList/ImgRawMask/ImgBG"});
            if (freePlaces() < free) Ledger::BatchBegun(workshop->Row(), recipe);
        }
        ran = true;
    }
    return ran;
}

}  // namespace tamwick::Autoplay
