/*
 * Fuzzes the feature tables one at a time while the others hold known good text. The first input
 * byte picks an entry of kTables; the rest of the input is served under that entry's path, and the
 * entry's load and use functions then run in that order. Loading fills the static state of the
 * managers, and the use functions call their lookups and draws, with Require stating what must
 * hold whatever the table says. Item, building and sprite queries are answered by the small
 * definitions at the top, so results depend on the served tables and not on a real town.
 */
#include <map>

#include "engine/gfx/sprite.h"
#include "features/collections/collection_config.h"
#include "features/collections/news/news_config.h"
#include "features/events/event_game_config.h"
#include "features/expedition/expedition_config.h"
#include "features/fishing/ducks/duck_produce_config.h"
#include "features/fishing/fishing_config.h"
#include "features/guild/tasks/trial_config.h"
#include "features/house/house_config.h"
#include "features/mine/mine_config.h"
#include "features/mine/mine_tiles.h"
#include "features/npc/beasts/beast_config.h"
#include "features/npc/guests/guest_visitor_config.h"
#include "features/orders/boat/boat_order_config.h"
#include "features/orders/market/market_config.h"
#include "features/orders/train/train_config.h"
#include "features/progression/tasks/quests_config.h"
#include "features/progression/tech/technology_config.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_slot_config.h"
#include "features/social/tree/giving_tree_config.h"
#include "fuzz/fuzz.h"
#include "fuzz/served_tables.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "save/outdoor_records.h"
#include "town/building/building_config.h"

// What the tables here ask of the rest of the game, answered by a small town without pictures: two workshops and the
// fifteen collectibles, of which the player holds the first of each set once and the second to its most.
namespace tamwick {
namespace {

// The numbers tie in with the seeds below: building 3040 is named by the first technology, and the
// collections name pieces from 5001 on. The seeds also list 5016, one past the last of the
// fifteen, so a set can name a piece that is no item.
constexpr int kWorkshop = 3040, kSmelter = 3050, kWorkshopMakes = 1081, kFirstPiece = 5001, kPieces = 15;
// It has to be above 1, or the pieces held once would already count as full and could not be told
// from those held to their most.
constexpr int kPieceMost = 2;

// True for 5002, 5007 and 5012, the second of each group of five. Both GetItemCnt and the check in
// UseCollections rely on it, so the stock the game sees and the one the check assumes cannot drift
// apart.
bool HeldToItsMost(int itemId) { return itemId >= kFirstPiece && (itemId - kFirstPiece) % 5 == 1; }

}  // namespace

// Knows the pieces 5001 to 5015 and answers null for any other id, ordinary goods such as 1001
// included. The map is built once and not changed afterwards, so the pointers handed out stay good
// for the whole run.
const ItemConfigUnit* ItemConfigMgr::GetItemConfigUnit(int id) {
    static const std::map<int, ItemConfigUnit> pieces = [] {
        std::map<int, ItemConfigUnit> rows;
        for (int id = kFirstPiece; id < kFirstPiece + kPieces; ++id)
            rows[id] = {.m_Id = id, .m_MaxGainNum = kPieceMost};
        return rows;
    }();
    const auto found = pieces.find(id);
    return found != pieces.end() ? &found->second : nullptr;
}
ItemIDAndNumUnit ItemConfigUnit::GetChestItem() const { return {}; }
// Gives 2 for 5002, 1 for 5001 and 0 for 5003, and the same again in the next two groups of five.
uint32_t ItemMgr::GetItemCnt(int id) const {
    if (HeldToItsMost(id)) return kPieceMost;
    // The lower bound matters: 1001 - 5001 is -4000, which 5 divides evenly, so without it plain
    // goods would count as held once.
    return id >= kFirstPiece && (id - kFirstPiece) % 5 == 0 ? 1 : 0;
}

// Both buildings exist at level 1 and at no other level, so a caller that asks for a higher one
// gets null just as for an unknown id.
const BuildingConfigUnit* BuildingConfigMgr::GetBuildingConfigUnit(int id, int level) {
    static const std::map<int, BuildingConfigUnit> buildings = [] {
        std::map<int, BuildingConfigUnit> rows;
        rows[kWorkshop] = {.m_Id = kWorkshop, .m_Type = EBuildingConfigType::CommonFactory};
        // This recipe is what lets a technology be found from item 1081 by way of building 3040.
        // The smelter gets no recipe of its own.
        rows[kWorkshop].m_RecipeItemNeedList[0].m_ItemId = kWorkshopMakes;
        rows[kSmelter] = {.m_Id = kSmelter, .m_Type = EBuildingConfigType::Smelting};
        return rows;
    }();
    const auto found = buildings.find(id);
    return found != buildings.end() && level == 1 ? &found->second : nullptr;
}
// Searches the building's own list by item id. The result points into that list, so it lives as
// long as the building row, which here is static.
const RecipeConfigUnit* BuildingConfigUnit::GetRecipe(int itemId) const {
    const auto found = std::ranges::find(m_RecipeItemNeedList, itemId, &RecipeConfigUnit::m_ItemId);
    return found == m_RecipeItemNeedList.end() ? nullptr : &*found;
}

// No picture is ever found, so every table that names an icon also runs the path where the sprite
// is null.
const Sprite* Sprite::Find(std::string_view) { return nullptr; }
}  // namespace tamwick

namespace tamwick::Fuzz {
namespace {

// One table under test. Plain function pointers are enough, as the managers keep their state in
// statics; a lambda without captures fits as well, which the technology entries use to load two
// managers.
struct FeatureTable {
    // The key under which the text is served, which has to be the very path the manager asks for
    // when it loads.
    std::string_view path;
    void (*load)();
    void (*use)();
    // A well-formed text with two jobs: a starting input for the fuzzer, and the content of this
    // table while another one is being fuzzed.
    std::string_view seed;
};

// Every row that loaded is looked up and drawn from, as the feature would.
void UseFishing() {
    for (const FishingAreaConfigUnit* area : FishingConfigMgr::GetAllFishingAreaConfig()) {
        // Baits and nets are tried alike in both calls below, along with 0, which stands for no
        // tool id at all, so each call also meets tools that its table has no row for.
        for (const int tool : {ItemId::NormalBait, 1040, 1041, 1050, 1051, 0}) {
            // A fresh draw for each call, so that a fish left from the previous tool cannot pass
            // for a new result.
            FishDraw draw;
            // A draw may succeed and still bring no fish, which shows as id 0. Any other id must
            // lead back to a row of the fish table, as callers look the fish up next.
            if (FishingConfigMgr::GetOneFish(tool, area->m_Id, 0.5f, draw) && draw.fishId != 0) {
                Require(FishingConfigMgr::GetFishConfigUnit(draw.fishId) != nullptr);
            }
            FishingConfigMgr::GetFishingNetGetItemCnt(tool);
        }
    }
    for (const FishConfigUnit* fish : FishingConfigMgr::GetAllFishBookConfig())
        FishingConfigMgr::GetIconByFishId(fish->m_Id);
    FishingConfigMgr::FishingLevelNeed();
    // Starts below the first level and runs on to 4, so levels outside the table's range are asked
    // for too.
    for (int level = -1; level < 5; ++level) FishingConfigMgr::GetBifFishAdd(level);
}

void UseDucks() {
    // The seed has option 1 alone, so most of these have no row there, and a basket must still
    // come back without trouble.
    for (int option = 0; option < 8; ++option) {
        DuckBasket basket;
        DuckProduceConfigMgr::GetDuckProduce(option, basket, 3);
    }
}

void UseEvents() {
    for (const ActivePickfruitGameConfigUnit* level : ActivePickfruitGameConfigMgr::GetAllActivePickfruitConfigUnit()) {
        // Compares pointers and not contents. If two rows share a level, the list and the lookup
        // must agree on which of them is kept; a list that still held the replaced row would fail
        // here. The same check recurs for other tables below.
        Require(ActivePickfruitGameConfigMgr::GetActivePickFruitConfigUnit(level->m_lv) == level);
    }
}

void UseGivingTree() {
    // The first levels and the last: a table may name a level in the billions.
    std::vector<int> levels{GivingTreeConfigMgr::GIVINGTREE_MAX_LEVEL};
    // Level 0 lies below the seed's first. A last level of 64 or less is visited twice, which does
    // no harm, and a negative one skips this loop and is tried just once, from the line above.
    for (int level = 0; level <= std::min(GivingTreeConfigMgr::GIVINGTREE_MAX_LEVEL, 64); ++level)
        levels.push_back(level);
    for (const int level : levels) {
        const GivingTreeLvlConfigUnit* unit = GivingTreeConfigMgr::GetLvlConfigUnit(level);
        // Levels may have gaps: a table with rows 1 and 5 still makes the loop ask for 2, 3 and 4.
        if (!unit) continue;
        const int type = GivingTreeConfigMgr::GetKernelType(*unit);
        // The type comes from the level table and the kernel from another, so a type that no
        // kernel row has is an ordinary case.
        if (const GivingKernelConfigUnit* kernel = GivingTreeConfigMgr::GetKernelConfigByType(type)) {
            GivingTreeConfigMgr::GetAward(*kernel);
        }
    }
    for (const int hearts : {0, 1, 99, 100'000, std::numeric_limits<int>::max()}) {
        int within = 0;
        GivingTreeConfigMgr::GetLvlConfigByHeartNum(hearts, within);
        // The remainder within the level may not go below zero, even for the largest int of hearts
        // or for a table whose needed points are negative or add up to a huge sum.
        Require(within >= 0);
    }
}

void UseMine() {
    // Steps through -1, 2, 5 and so on up to 200. That takes in a layer above the ground, several
    // in the seed's band of 1 to 20, and many in the band that begins at 21.
    for (int layer = -1; layer <= 200; layer += 3) {
        for (int tile = MineTileId::Blank; tile <= MineTileId::Clay; ++tile) {
            MineTileUnit unit{.m_TileId = tile};
            MineConfigMgr::InitMineTile(unit, layer);
            // A tile without an item may carry any number, but one that does hold an item may not
            // hold a negative amount of it.
            Require(unit.m_ItemNum >= 0 || unit.m_ItemId == 0);
        }
    }
    for (const MineAwardConfigUnit& award : MineConfigMgr::pAwards()) {
        for (const MineDraw draw : {MineConfigMgr::CalTileChestAward(award), MineConfigMgr::CalTileBottleAward(award),
                                    MineConfigMgr::CalTileMineToolAward(award)}) {
            // An award is either nothing, with id 0, or a positive id. A negative id in the table
            // must not come out of a draw as an award.
            Require(draw.m_ItemId == 0 || draw.m_ItemId > 0);
        }
    }
    // The same small keys serve as tile offsets, group numbers and goods ids. Most have no row, so
    // this mainly runs the answers for a missing one.
    for (int key = 0; key < 40; ++key) {
        MineConfigMgr::GetTileConfigUnit(MineTileId::Blank + key);
        if (const MineMapTemplateGroupConfigUnit* group = MineConfigMgr::GetTemplateGroupConfigUnit(key)) {
            // The group names templates by number and the templates come from their own table, so
            // an id may lead nowhere.
            for (const int id : group->m_Tempalte) MineConfigMgr::GetTemplateConfigUnit(id);
        }
        MineConfigMgr::GetStoreConfigUnit(key);
    }
    for (const int tool : {MineTool::Spade, MineTool::Detonator, MineTool::TNT}) {
        MineConfigMgr::GetStoreConfigByToolId(tool);
    }
}

void UseExpedition() {
    // Both ends are included: no island on the map, and all the places taken.
    for (int count = 0; count <= ExpeditionIslandConfigMgr::ISLAND_POS_COUNT; ++count) {
        ExpeditionIslandConfigMgr::GetBasicConfigUnit(count);
    }
    std::vector<int> shown;
    // Each round must bring an island not yet in the list, which is also what ends the loop: a
    // table of two islands allows at most two rounds before null. If an island came twice, the
    // Require below would stop the run instead of letting it go on for ever.
    while (const ExpeditionIslandConfig* island = ExpeditionIslandConfigMgr::GetNewIslandConfigUnitByWeight(shown)) {
        Require(std::ranges::find(shown, island->m_Id) == shown.end());
        shown.push_back(island->m_Id);
        // Three entries are expected whatever the row fills in, even for the seed's second island,
        // which names no normal award at all.
        Require(ExpeditionIslandConfigMgr::CalIslandNormalAward(*island, nullptr).size() == 3);
        ExpeditionIslandConfigMgr::CalIslandSpecialAward(*island, nullptr, 0.5f);
        // The finish awards are drawn from a pool by weight, and an item may come up in them once
        // at most, so the ids seen so far are kept and compared.
        std::vector<int> finish;
        for (const ItemIDAndNumUnit& item : ExpeditionIslandConfigMgr::CalIslandFinishAward(*island)) {
            Require(std::ranges::find(finish, item.m_ItemId) == finish.end());
            finish.push_back(item.m_ItemId);
        }
    }
    // The list holds island ids from the table, which may be many or far larger than the number of
    // places. The answer must still be a place from 1 to ISLAND_POS_COUNT.
    const int spot = ExpeditionIslandConfigMgr::GetNewIslandPos(shown);
    Require(spot >= 1 && spot <= ExpeditionIslandConfigMgr::ISLAND_POS_COUNT);
}

void UseTrains() {
    for (int line = 0; line <= TrainConfigMgr::LINE_COUNT + 1; ++line) {
        TrainConfigMgr::GetTrainSceneSettingConfigUnit(line);
    }
    // Against the seed's needs of 6 and 12, level 0 is below both, 7 lies between them and 14 is
    // above both. Null is a fair answer wherever no order fits.
    for (int level = 0; level <= 60; level += 7) {
        if (const TrainOrderConfigUnit* order = TrainConfigMgr::GetNewOrder(level, 0, 0, 0)) {
            Require(TrainConfigMgr::GetTrainOrderConfigUnit(order->m_Id) == order);
        }
    }
}

void UseMarket() {
    // A table may have no offer with any weight, so null is accepted; an offer that does come must
    // be the row its option id leads to.
    if (const MerchantConfigUnit* offer = MarketConfigMgr::GetMerchantConfigByWeight()) {
        Require(MarketConfigMgr::GetMerchantConfigUnit(offer->m_OptionId) == offer);
    }
    for (int type = 0; type <= 3; ++type) {
        // The count of unlocked slots starts at -1 and goes to 11, past the seed's slots 1, 7 and
        // 8, for each type including 3, which the seed does not use.
        for (int unlocked = -1; unlocked < 12; ++unlocked) MarketConfigMgr::GetUnlockSlotConfigUnit(type, unlocked);
    }
}

void UseGuildTrial() {
    // Runs from one below the first rank up to Count itself, so each lookup by rank is also tried
    // just outside the range at both ends.
    for (int rank = -1; rank <= CoopRank::Count; ++rank) {
        TrialLevelConfigMgr::GetCoopRankName(rank);
        TrialLevelConfigMgr::GetCoopRankIcon(rank);
        TrialLevelConfigMgr::GetCooTaskMaxNumByCooRank(rank);
        TrialLevelConfigMgr::GetCooTaskChestMaxNumByCooRank(rank);
        TrialLevelConfigMgr::GetBuyTaskNumByCooRank(rank);
        TrialLevelConfigMgr::GetBuyTaskPriceByCooRank(rank);
        for (int site = 0; site <= COOP_TRACK_SITE_NUM; ++site) TrialAwardsConfigMgr::GetNeedPoints(site, rank);
    }
    for (int site = 0; site <= COOP_TRACK_SITE_NUM; ++site) {
        TrialBreakAwardsConfigMgr::GetNeedPoints(site);
        // Writes into the loaded table, so it comes after the read of the same site: site 3 is
        // first read as the table had it and then set to 21. The value stays in the manager until
        // the next load, which comes before any further use.
        TrialBreakAwardsConfigMgr::SetTaskNeed(site, site * 7);
    }
    for (const TrialStoreConfigUnit* goods : TrialStoreConfigMgr::GetAllConfigUnit()) {
        Require(TrialStoreConfigMgr::GetConfigUnit(goods->m_GoodsId) == goods);
        goods->pName();
    }
}

void UseBeasts() {
    // Levels -1 and 0 lie under every unlock level in the seeds, 21 meets the lowest exactly, and
    // 50 is above them all.
    for (const int level : {-1, 0, 21, 50}) {
        BeastConfigMgr::GetRandomBeastConfig(level);
        for (const BeastOrderConfigUnit* order :
             {BeastConfigMgr::GetRandomFeedOrderConfig(level), BeastConfigMgr::GetRandomDriveOrderConfig(level)}) {
            // Null just means that no order suits the level. Both kinds of order share one id
            // space, so the lookup by id must return the very row that was drawn.
            if (order) Require(BeastConfigMgr::GetOrderConfigUnit(order->m_OrderId) == order);
        }
    }
    // The range goes past the seed's 64001 and 64002 on both sides, so beasts without a row are
    // asked for their awards too.
    for (int beast = 64000; beast <= 64011; ++beast) {
        const BeastConfigUnit* row = BeastConfigMgr::GetSettingConfigUnit(beast);
        // Drawn without putting back, so never more than the pool holds.
        const size_t fed = BeastConfigMgr::CalFeedAwardItems(beast).size();
        const size_t driven = BeastConfigMgr::CalDriveAwardItems(beast).size();
        // For a beast without a row there is no pool to measure against, so the sizes are compared
        // just when the row exists.
        Require(!row || (fed <= row->m_FeedRewardItem.size() && driven <= row->m_DriveRewardItem.size()));
        const int building = BeastConfigMgr::GetBuildingConfigIdByBeastId(beast);
        // The two lookups must undo each other: a building found for a beast has to lead back to
        // that same beast. 0 means the beast has no building.
        Require(building == 0 || BeastConfigMgr::GetBeastIdByBuildingConfigId(building) == beast);
    }
}

void UseGuests() {
    // The seed describes visits 1 and 2, so this asks before the first and well beyond the last.
    for (int visit = -1; visit <= 12; ++visit) GuestVisitorConfigMgr::GetConfigUnit(visit);
}

void UseBoat() {
    for (const BoatOrderConfigUnit* order : BoatOrderConfigMgr::GetAllOrderConfigUnit()) {
        Require(BoatOrderConfigMgr::GetOrderConfigUnit(order->m_Id) == order);
    }
    // One level under the seed's lowest unlock level, one exactly on it and one above both orders.
    // The orders drawn are not checked, as none at all is a possible answer.
    for (const int level : {0, 17, 50}) BoatOrderConfigMgr::GetNewOrder(level, 0);
    BoatOrderConfigMgr::GetChestBonusConfigUnitByWeight();
    // 3600 is where the seed's two rows meet, and the largest int lies past the end of the second
    // at 86400. A negative time stands for a boat that is already late.
    for (const int left : {-1, 0, 600, 3600, std::numeric_limits<int>::max()}) {
        ItemIDAndNumUnit gem;
        BoatOrderConfigMgr::GetTimeBonusConfigUnitByTime(left, 0.5f, gem);
        // The gem comes back through the argument. Either it is absent, with id 0, or there is
        // exactly one of it.
        Require(gem.m_ItemId == 0 || gem.m_ItemNum == 1);
    }
}

void UseWonderSlots() {
    // Slots 1 and 2 have rows in the seed; the others, -1 and 0 included, run the answer for a
    // slot that is missing.
    for (int slot = -1; slot <= 8; ++slot) MiracleSlotConfigMgr::GetMiracleSlotConfigUnit(slot);
}

void UseNews() {
    for (const NewsConfigUnit* news : NewsConfigMgr::GetAllNewsConfigUnit()) {
        Require(NewsConfigMgr::GetNewsConfigUnit(news->m_Id) == news);
    }
    // The second list must hold nothing that is not marked for showing. In the seeds, news 2 does
    // not set the mark and news 1 does.
    for (const NewsConfigUnit* news : NewsConfigMgr::GetAllShowableNewsConfigUnit()) Require(news->m_Showable);
}

void UseHouse() {
    for (const FurnitureConfigUnit* piece : HouseConfigMgr::GetAllFurnitureConfigUnit()) {
        Require(HouseConfigMgr::GetFurnitureConfigUnit(piece->m_Id) == piece);
    }
    // The cast accepts numbers that may name no furniture type, such as -1, and the list for such
    // a type still has to be something that can be sorted.
    for (int type = -1; type <= 12; ++type) {
        std::vector<const FurnitureConfigUnit*> rows =
            HouseConfigMgr::GetItemConfigListByType(static_cast<EFurnitureType>(type));
        // The vector belongs to this loop, so ordering it leaves the manager's own lists as they
        // were.
        HouseConfigMgr::SortByLevelNeed(rows);
    }
    // Floors and walls come from one table and are told apart by type, so a row with an odd type
    // must not slip into either list.
    for (const HouseTileConfigUnit* floor : HouseConfigMgr::GetAllFloorTileConfigUnit()) Require(floor->IsFloor());
    for (const HouseTileConfigUnit* wall : HouseConfigMgr::GetAllWallTileConfigUnit()) Require(wall->IsWall());
}

void UseEffects() {
    for (const EffectConfigUnit* effect : EffectConfigMgr::GetAllEffectConfigUnit()) {
        Require(EffectConfigMgr::GetEffectConfigUnit(effect->m_Id) == effect);
        effect->pName();
        effect->pDescWith("+5%");
    }
    for (const EffectConfigUnit* wonder : EffectConfigMgr::GetAllEffectConfigUnitByMiracle()) {
        // This list is a selection from the one above, and whatever the table says it may contain
        // no effect of another type.
        Require(wonder->m_EffectType == EffectId::WonderType);
        // Nothing, a fraction, a value above one and a negative one, since a value text may have
        // to show any of these.
        for (const float value : {0.0f, 0.25f, 2.0f, -1.0f}) EffectConfigMgr::GetMiracleValueText(wonder->m_Id, value);
    }
}

// A technology is walked up its levels as the academy raises it, every step of every effect shown as its page would.
void UseTechnology() {
    for (const TechConfigUnit* first : TechnologyConfigMgr::GetAllTechConfigUnit_Lv1()) {
        Require(TechnologyConfigMgr::GetTechConfigUnit(first->m_Id, 1) == first);
        TechnologyConfigMgr::IsMultiLineSlotBuildingTechConfig(*first);
        // The limit keeps a table with a very long run of levels from holding up the fuzzer.
        for (int level = 1; level <= 40; ++level) {
            const TechConfigUnit* row = TechnologyConfigMgr::GetTechConfigUnit(first->m_Id, level);
            // The walk ends at a missing level or at one that cannot be raised. Seed technology
            // 64054 may be raised from level 1 but has no level 2, so it ends on the missing row.
            if (!row || !row->m_LevelUpAble) break;
        }
        for (const EffectIDAndUpValueAndMaxTime& effect : first->m_EffectParamList) {
            // The effect id comes from the technology table and its type from the effects table,
            // so the id may have no row there. The seeds' 7307 is such a case.
            const int type = EffectConfigMgr::GetEffectType(effect.m_EffectId);
            // The number of steps is whatever the table says, perhaps negative or in the billions,
            // and it sets the length of the loop below.
            const int most = std::clamp(effect.m_MaxTime, 0, 40);
            // Goes one step beyond each end: with a most of 3 it tries -1, 0, 1, 2, 3 and 4.
            for (int steps = -1; steps <= most + 1; ++steps) {
                TechnologyConfigMgr::GetEffectNeedNextLv(effect.m_EffectId, steps);
                TechnologyConfigMgr::GetEffectParamString(
                    type, TechnologyConfigMgr::GetEffectParamByTimes(effect.m_EffectId, steps), steps > 0);
            }
            TechnologyConfigMgr::GetEffectParamString(
                type, TechnologyConfigMgr::GetNextLvEffectParam(effect.m_EffectId), true);
        }
    }
    const TechConfigUnit* workshop = TechnologyConfigMgr::GetTechConfigByItemId(kWorkshopMakes);
    // The item is made in building 3040 alone, so a technology found for it must belong there and
    // be the first level. None is fine too, as a fuzzed table need not mention the building.
    Require(!workshop || (workshop->m_BuildingId == kWorkshop && workshop->m_Level == 1));
    // No building here makes item 1082, so any technology found for it would be a wrong match,
    // whatever the table holds.
    Require(!TechnologyConfigMgr::GetTechConfigByItemId(kWorkshopMakes + 1));
    for (const int building : {kWorkshop, kSmelter, 0, -1}) {
        const TechConfigUnit* row = TechnologyConfigMgr::GetTechConfigByBuildingId(building);
        // Neither 0 nor -1 is a building, yet they are held to the same rule: whatever row comes
        // back must carry the id that was asked for.
        Require(!row || row->m_BuildingId == building);
    }
    for (int scene = 0; scene <= 4; ++scene) TechnologyConfigMgr::GetTechConfigByTrainScene(scene);
    TechnologyConfigMgr::GetTechConfigByScience();
}

// A drawn collectible is a shown piece of a set that has opened to it, and one that the player holds fewer of.
void UseCollections() {
    for (const CollectionConfigUnit* set : CollectionConfigMgr::GetAllCollectionConfigUnit()) {
        Require(CollectionConfigMgr::GetCollectionConfigUnit(set->m_Id) == set);
        // Slot 0 and the one after the last are tried as well, to run the answers for slots that
        // do not exist.
        for (int slot = 0; slot <= CollectionConfigUnit::SHOWN_SLOTS + 1; ++slot) {
            const int piece = set->ShownItem(slot);
            // The set found by the piece need not be the current one, as a table may list a piece
            // in two sets. It must exist, though, and must show that piece.
            if (piece > 0) Require(CollectionConfigMgr::GetCollectionConfByItemId(piece)->Shows(piece));
        }
    }
    for (int way = CAWAY_NONE; way <= CAWAY_END; ++way) {
        // The small numbers are chosen around the seeds, where one set asks for layer 2 and
        // another for 10 expeditions, so a parameter can fall short of a condition, meet it
        // exactly or go far past it.
        for (const int param : {-1, 0, 1, 2, 10, 100'000, std::numeric_limits<int>::max()}) {
            const int piece = CollectionConfigMgr::CreateNewCollectionItem(way, param);
            // 0 means that there was nothing to draw, which is right when no set has opened or the
            // player has all its pieces.
            if (piece == 0) continue;
            // In the seeds, 5002 and 5012 are held to their most and 5016 is not a known item, so
            // none of these may be drawn although their sets list them.
            Require(!HeldToItsMost(piece) && ItemConfigMgr::GetItemConfigUnit(piece));
            const CollectionConfigUnit* set = CollectionConfigMgr::GetCollectionConfByItemId(piece);
            Require(set && set->Shows(piece));
        }
    }
}

// The story's chain of tasks is followed from its first, each shown as the task page would.
void UseStory() {
    int id = QuestsConfigMgr::FIRST_STORY_TASK_ID;
    // The limit is needed because a table can make a task its own successor, or close the chain
    // into a ring, and the walk would then never reach a missing task.
    for (int task = 0; task < 100; ++task) {
        const QuestsConfigUnit* quest = QuestsConfigMgr::GetQuestsConfigUnit(id);
        // The seed's second task names 0 as the next, which has no row, so the chain ends here.
        if (!quest) break;
        quest->Kind();
        quest->pName();
        quest->pNeedDesc();
        quest->pPrevDesc();
        quest->pPostDesc();
        id = quest->m_NextId;
    }
}

// The position of an entry is the first byte of the inputs that reach it. Adding new tables at the
// end keeps stored inputs pointed at the table they were made for, while inserting or sorting
// would hand their text to another one.
const std::array kTables{
    FeatureTable{FishingConfigMgr::FISHING_AREA_CONFIG_PATH, FishingConfigMgr::DoInit, UseFishing,
                 R"(<root><row area_id="4981" level_need="16"/><row area_id="4982" level_need="17" )"
                 R"(item_need_1_id="1001" item_need_1_num="1500" item_need_2_id="1040" item_need_2_num="3"/></root>)"},
    FeatureTable{FishingConfigMgr::FISH_ALL_CONFIG_PATH, FishingConfigMgr::DoInit, UseFishing,
                 R"(<root><row fish_id="5001" name="fish.name.5001" icon="fish_5001" class="D" class_weight="30" )"
                 R"(min_weight_1="0.1" max_weight_1="0.25" weight_1="60" weight_2="30" best_bait_1="1040" )"
                 R"(zone_1_weight="25" zone_2_weight="25"/><row fish_id="5002" class="S" zone_2_weight="5"/></root>)"},
    FeatureTable{FishingConfigMgr::FISHING_HARVEST_CONFIG_PATH, FishingConfigMgr::DoInit, UseFishing,
                 R"(<root><row fishing_tool_id="1040" normal_fish_weight="80" green_fish_weight="20"/>)"
                 R"(<row fishing_tool_id="1050" harvest_time="600" min_harvest_num="2" max_harvest_num="4" )"
                 R"(shrimp_weight="50" normal_fish_weight="50"/></root>)"},
    FeatureTable{DuckProduceConfigMgr::CONFIG_PATH, DuckProduceConfigMgr::DoInit, UseDucks,
                 R"(<root><row option_id="1" item_need_id="1001" item_need_num="300" basic_item_award_1="1081" )"
                 R"(min_basic_item_award_1="1" max_basic_item_award_1="3" item_award_1="1082" item_award_odds_1="0.5" )"
                 R"(min_item_award_1="1" max_item_award_1="2" extra_item_award="1083" extra_item_award_odds="0.1" )"
                 R"(min_extra_item_award="1" max_extra_item_award="1"/></root>)"},
    FeatureTable{ActivePickfruitGameConfigMgr::ACTIVE_PICKFRUIT_PATH, ActivePickfruitGameConfigMgr::DoInit, UseEvents,
                 R"(<root><row lv="1" time="60" speed_1="1.5" speed_2="2" speed_3="2.5" small_score="1" )"
                 R"(middle_score="3" big_score="5" chest_weight="10" obstacle_weight="20" award_id="1001" )"
                 R"(award_num="50" exp="10"/><row lv="2" time="45"/></root>)"},
    FeatureTable{
        GivingTreeConfigMgr::CONFIG_LVL_PATH, GivingTreeConfigMgr::DoInit, UseGivingTree,
        R"(<root><row level="1" points_need="10" upgradable="1" reduce_time="0.1" kernel_num="2" )"
        R"(type1_kernel_able="1" type1_kernel_weight="5" type2_kernel_able="1" type2_kernel_weight="1"/>)"
        R"(<row level="2" points_need="30" kernel_num="3" type2_kernel_able="1" type2_kernel_weight="1"/></root>)"},
    FeatureTable{GivingTreeConfigMgr::CONFIG_KERNEL_PATH, GivingTreeConfigMgr::DoInit, UseGivingTree,
                 R"(<root><row kernel_id="1" type="1" level="1" grow_weight="5" upgrade_chance="0.2" grow_time="600" )"
                 R"(item_1_id="1002" item_1_min="1" item_1_max="3" item_1_weight="5"/>)"
                 R"(<row kernel_id="2" type="2" level="1" item_1_id="1003" item_1_weight="0"/></root>)"},
    FeatureTable{MineConfigMgr::CONFIG_TILES_PATH, MineConfigMgr::DoInit, UseMine,
                 R"(<root><row tile_id="66002" remove_able="1" HP="1"/><row tile_id="66003" remove_able="1" HP="2"/>)"
                 R"(<row tile_id="66005" remove_able="0"/></root>)"},
    FeatureTable{MineConfigMgr::CONFIG_TEMPLATE_PATH, MineConfigMgr::DoInit, UseMine,
                 R"(<root><row template_id="1" layer_1_tile_1="66002" layer_1_tile_7="66008" layer_2_tile_3="66027" )"
                 R"(layer_10_tile_4="66028" room_able="1"/></root>)"},
    FeatureTable{MineConfigMgr::CONFIG_MAP_PATH, MineConfigMgr::DoInit, UseMine,
                 R"(<root><row template_serial_number="1" tempalte_group_1="1" tempalte_group_10="2"/></root>)"},
    FeatureTable{MineConfigMgr::CONFIG_STORE_PATH, MineConfigMgr::DoInit, UseMine,
                 R"(<root><row goods_id="1" item_id="1029" sell_num_1="5" price_type_1="1001" price_num_1="150" )"
                 R"(sell_num_3="30" price_type_3="1002" price_num_3="20"/></root>)"},
    FeatureTable{
        MineConfigMgr::CONFIG_AWARDS_PATH, MineConfigMgr::DoInit, UseMine,
        R"(<root><row min_layer="1" max_layer="20" min_soil_coins="8" max_soil_coins="20" min_heap_coins="40" )"
        R"(max_heap_coins="90" props_1_id="1029" props_1_weight="70" min_props_1_num="1" max_props_1_num="2" )"
        R"(copper_ore_weight="70" iron_ore_weight="30" topaz_gem_weight="60" bottle_id_1="1001" )"
        R"(bottle_weight_1="40" min_bottle_num_1="40" max_bottle_num_1="80" chest_id_1="1001" )"
        R"(chest_weight_1="30" min_chest_num_1="80" max_chest_num_1="160" chest_id_15="1091" )"
        R"(chest_weight_15="3" min_chest_num_15="1" max_chest_num_15="2"/>)"
        R"(<row min_layer="21" max_layer="999999" gold_ore_weight="5" amethyst_gem_weight="7"/></root>)"},
    FeatureTable{ExpeditionIslandConfigMgr::BASIC_CONFIG_PATH, ExpeditionIslandConfigMgr::DoInit, UseExpedition,
                 R"(<root><row island_num="0" refresh_time="30" refresh_odds="1"/>)"
                 R"(<row island_num="7" refresh_time="7200" refresh_odds="0"/></root>)"},
    FeatureTable{ExpeditionIslandConfigMgr::ISLAND_CONFIG_PATH, ExpeditionIslandConfigMgr::DoInit, UseExpedition,
                 R"(<root><row island_id="1" hp="100" duration="3600" show_weight="40" expedition_time="600" )"
                 R"(atk_need_id="1001" atk_need_num="200" atk_bonus_id="1001" atk_bonus_num="80" atk_bonus_odds="1" )"
                 R"(lucky_bonus_id_1="1002" lucky_bonus_num_1="1" lucky_bonus_oods_1="0.2" extra_bonus_id_1="1001" )"
                 R"(extra_bonus_num_1="30" special_bonus_id="1105" special_bonus_num="1" special_bonus_odds="0.1" )"
                 R"(min_defeat_bonus="1" max_defeat_bonus="3" defeat_bonus_id_1="1003" min_defeat_bonus_num_1="1" )"
                 R"(max_defeat_bonus_num_1="2" defeat_bonus_weight_1="10" defeat_bonus_id_2="1029" )"
                 R"(defeat_bonus_weight_2="5"/><row island_id="2" show_weight="10" max_defeat_bonus="15"/></root>)"},
    FeatureTable{
        TrainConfigMgr::TRAIN_ORDERS_CONFIG_PATH, TrainConfigMgr::DoInit, UseTrains,
        R"(<root><row train_order_id="1" level_need="6" item_need_1="1081" item_num_1="3" building_need_1="3001"/>)"
        R"(<row train_order_id="2" level_need="12"/></root>)"},
    FeatureTable{TrainConfigMgr::TRAIN_SETTING_CONFIG_PATH, TrainConfigMgr::DoInit, UseTrains,
                 R"(<root><row pipe_line="70001" level_need="6"/><row pipe_line="70002" level_need="20"/></root>)"},
    FeatureTable{MarketConfigMgr::BUSINESSMAN_CONFIG_PATH, MarketConfigMgr::DoInit, UseMarket,
                 R"(<root><row option="1" weight="50" total_discount="0.8" option_duration="3600" hire_hours_1="1" )"
                 R"(original_price_1="20" current_price_1="10" discount_1="0.5"/><row option="2" weight="0"/></root>)"},
    FeatureTable{MarketConfigMgr::SLOT_SETTINGS_CONFIG_PATH, MarketConfigMgr::DoInit, UseMarket,
                 R"(<root><row slot_serial_number="1" unlock_type="0"/><row slot_serial_number="7" unlock_type="1" )"
                 R"(item_need_id="1002" item_need_num="10"/><row slot_serial_number="8" unlock_type="2" )"
                 R"(friend_need_num="3"/></root>)"},
    FeatureTable{TrialLevelConfigMgr::CONFIG_PATH, TrialLevelConfigMgr::DoInit, UseGuildTrial,
                 R"(<root><row coop_id="1" coop_name="coo.rank.name.1" coop_icon="coop_rank_1" max_task_num="4" )"
                 R"(max_chest_num="3" extra_task_num="1" extra_task_price="10"/><row coop_id="5"/></root>)"},
    FeatureTable{TrialAwardsConfigMgr::CONFIG_PATH, TrialAwardsConfigMgr::DoInit, UseGuildTrial,
                 R"(<root><row award_site="1" screen_location="0.45" chest_icon="chest_wood" )"
                 R"(wooden_stage_points="40" wooden_show_able="1" golden_stage_points="120" golden_show_able="1"/>)"
                 R"(</root>)"},
    FeatureTable{TrialBreakAwardsConfigMgr::CONFIG_PATH, TrialBreakAwardsConfigMgr::DoInit, UseGuildTrial,
                 R"(<root><row award_site="1" screen_location="0.1" task_need="5" show_able="1"/>)"
                 R"(<row award_site="10" screen_location="1.0" task_need="999999" show_able="0"/></root>)"},
    FeatureTable{TrialStoreConfigMgr::CONFIG_PATH, TrialStoreConfigMgr::DoInit, UseGuildTrial,
                 R"(<root><row goods_id="1" goods_type="2" bundle_id="1105" bundle_num="1" show_able="1" )"
                 R"(show_rank="1" goods_icon="icon_item_1105" goods_name="item_name_1105" buy_item_id="1120" )"
                 R"(buy_item_num="120" max_count="3"/><row goods_id="6" goods_type="1" bundle_id="3252"/></root>)"},
    FeatureTable{BeastConfigMgr::CONFIG_SETTINGS_PATH, BeastConfigMgr::DoInit, UseBeasts,
                 R"(<root><row beast_id="64001" unlock_level="21" show_weight="10" min_feed_reward_num="1" )"
                 R"(max_feed_reward_num="2" feed_reward_id_1="1001" feed_reward_num_1="50" feed_reward_weight_1="5" )"
                 R"(feed_reward_id_2="1002" feed_reward_num_2="1" feed_reward_weight_2="1" min_drive_reward_num="1" )"
                 R"(max_drive_reward_num="1" drive_reward_id_1="1003" drive_reward_num_1="2" )"
                 R"(drive_reward_weight_1="3"/><row beast_id="64002" unlock_level="30" show_weight="0"/></root>)"},
    FeatureTable{BeastConfigMgr::CONFIG_ORDERS_PATH, BeastConfigMgr::DoInit, UseBeasts,
                 R"(<root><row order_id="1" order_type="1" unlock_level="21" time_need="600" item_need_id_1="1009" )"
                 R"(item_need_num_1="3"/><row order_id="2" order_type="2" unlock_level="21" item_need_id_1="1029" )"
                 R"(item_need_num_1="1"/></root>)"},
    FeatureTable{GuestVisitorConfigMgr::CONFIG_PATH, GuestVisitorConfigMgr::DoInit, UseGuests,
                 R"(<root><row continuous_visit_num="1" min_price_factor="1.1" max_price_factor="1.5" )"
                 R"(special_reward_rate="0.2" min_interval_time="600" max_interval_time="1800" stay_time="900" )"
                 R"(dialog_1="guest.talk.1" dialog_3="guest.talk.3"/><row continuous_visit_num="2"/></root>)"},
    FeatureTable{BoatOrderConfigMgr::ORDER_CONFIG_PATH, BoatOrderConfigMgr::DoInit, UseBoat,
                 R"(<root><row order_id="1" unlock_level="17" item_id_1="1009" item_num_1="4" )"
                 R"(load_item_1_reward_id_1="1001" load_item_1_reward_num_1="30" load_group_1_reward_id_2="1002" )"
                 R"(load_group_1_reward_num_2="1"/><row order_id="2" unlock_level="30"/></root>)"},
    FeatureTable{BoatOrderConfigMgr::CHEST_BONUS_CONFIG_PATH, BoatOrderConfigMgr::DoInit, UseBoat,
                 R"(<root><row bonus_serial_number="1" weight="60" item_id_1="1001" item_num_1="100"/>)"
                 R"(<row bonus_serial_number="2" weight="5" item_id_2="1002" item_num_2="2"/></root>)"},
    FeatureTable{BoatOrderConfigMgr::TIME_BONUS_CONFIG_PATH, BoatOrderConfigMgr::DoInit, UseBoat,
                 R"(<root><row min_time="0" max_time="3600" reward_item_id_1="1001" reward_item_num_1="50" )"
                 R"(gem_reward_chance="0.3" gem_id_1="1111" gem_weight_1="3" gem_id_2="1112" gem_weight_2="1"/>)"
                 R"(<row min_time="3600" max_time="86400" gem_reward_chance="1"/></root>)"},
    FeatureTable{MiracleSlotConfigMgr::MIRACLE_SLOT_CONFIG_PATH, MiracleSlotConfigMgr::DoInit, UseWonderSlots,
                 R"(<root><row magic_slot_id="1" unlock_level="12"/><row magic_slot_id="2" unlock_level="18" )"
                 R"(unlock_need_id_1="1001" unlock_need_num_1="5000" unlock_need_id_3="1002" )"
                 R"(unlock_need_num_3="20"/></root>)"},
    FeatureTable{NewsConfigMgr::NEWS_CONFIG_PATH, NewsConfigMgr::DoInit, UseNews,
                 R"(<root><row id="1" showable="1" type="2" title="news.title.1" desc="news.desc.1" small_icon="n1" )"
                 R"(award_id_1="1001" award_num_1="100" award_id_5="1002" award_num_5="1"/><row id="2"/></root>)"},
    FeatureTable{HouseConfigMgr::CONFIG_PATH, HouseConfigMgr::DoInit, UseHouse,
                 R"(<root><row id="1" name="furniture.name.1" icon="f1" model_id="sofa" level_need="9" )"
                 R"(price_type="1001" price_num="300" type="4" show_type="1" show_rank="2" size="2x1"/>)"
                 R"(<row id="2" type="0" size="3"/></root>)"},
    FeatureTable{HouseConfigMgr::CONFIG_TILE_PATH, HouseConfigMgr::DoInit, UseHouse,
                 R"(<root><row id="1" type="1" name="floor.name.1" model_id="floor_1" price_type="1001" )"
                 R"(price_num="100"/><row id="2" type="2" model_id="wall_2" door_model_id="door_2"/></root>)"},
    FeatureTable{EffectConfigMgr::EFFECTS_CONFIG_PATH, EffectConfigMgr::DoInit, UseEffects,
                 R"(<root><row effect_id="7003" effect_name="Effect.7003.Name" effect_desc="Effect.7003.Desc" )"
                 R"(effect_type="100"/><row effect_id="7101" effect_name="TechEffect.1.Name" )"
                 R"(effect_desc="UITech.Tips.EffectType.1" effect_type="1"/><row effect_id="7104" effect_type="7"/>)"
                 R"(</root>)"},
    FeatureTable{TechnologyConfigMgr::TECH_LEVEL_CONFIG_PATH,
                 [] {
                     // UseTechnology also asks EffectConfigMgr for effect types. Without this load
                     // it would work with the effects left from an earlier input, and the outcome
                     // would depend on what ran before.
                     EffectConfigMgr::DoInit();
                     TechnologyConfigMgr::DoInit();
                 },
                 UseTechnology,
                 R"(<root><row tech_id="64001" level="1" levelup_able="1" levelup_need_1_id="1001" )"
                 R"(levelup_need_1_num="180" levelup_need_2_id="1201" levelup_need_2_num="1"/>)"
                 R"(<row tech_id="64001" level="2"/><row tech_id="64054" level="1" levelup_able="1"/></root>)"},
    FeatureTable{TechnologyConfigMgr::TECH_BASIC_CONFIG_PATH,
                 [] {
                     // The same pair as for the level table, since both technology tables are read
                     // together and go through the same checks.
                     EffectConfigMgr::DoInit();
                     TechnologyConfigMgr::DoInit();
                 },
                 UseTechnology,
                 R"(<root><row tech_id="64001" rank="1" building_id="3040" effect_1_id="7101" )"
                 R"(upgrade_value_1="0.05" max_time_1="3" tech_level_need_1="1,4,7" effect_4_id="7104" )"
                 R"(upgrade_value_4="1" max_time_4="2" tech_level_need_4="3,8"/><row tech_id="64054" rank="18" )"
                 R"(effect_1_id="7307" upgrade_value_1="1" max_time_1="5"/></root>)"},
    FeatureTable{CollectionConfigMgr::COLLECTION_CONFIG_PATH, CollectionConfigMgr::DoInit, UseCollections,
                 R"(<root><row collection_id="1" collection_type="1" acquire_way="1" show_layer="2" )"
                 R"(rank_in_type="1" max_reward_num="3" item_1_id="5001" item_2_id="5002" item_3_id="5003" )"
                 R"(item_4_id="5004" item_5_id="5005" step1_reward_1_id="1001" step1_reward_1_num="1500" )"
                 R"(step1_reward_2_id="1111" step1_reward_2_num="2"/><row collection_id="3" collection_type="3" )"
                 R"(acquire_way="3" show_expedition_num="10" item_1_id="5011" item_2_id="5012" )"
                 R"(item_6_id="5016"/></root>)"},
    FeatureTable{QuestsConfigMgr::QUESTS_CONFIG_PATH, QuestsConfigMgr::DoInit, UseStory,
                 R"(<root><row id="31001" type="4" npc_id="npc_mayor" dialog_id="1" next_quest="31002" )"
                 R"(name="quest.name.31001" need_desc="quest.need.31001" data_1="3001" data_2="2" )"
                 R"(reward_1="1001" reward_num_1="200"/><row id="31002" type="11" next_quest="0" data_1="6" )"
                 R"(data_2="2"/></root>)"},
};
// The table is chosen by a single byte, so an entry at position 256 or later could not be reached,
// and its seed would be marked with a byte that had wrapped round to 0.
static_assert(kTables.size() <= 256);

// The first byte chooses a table, and the rest is its text. The feature's other tables are their seeds.
void ReadFeatureTable(ByteView input) {
    // Taking the byte also shortens the view, so what is left is the table text. The remainder
    // keeps any byte in range: with the 37 entries above, 0 and 37 both choose the fishing areas.
    const FeatureTable& chosen = kTables[TakeByte(input) % kTables.size()];
    std::map<std::string, Bytes, std::less<>> served;
    for (const FeatureTable& table : kTables) served[std::string(table.path)] = ToBytes(table.seed);
    // Has to follow the loop, which also writes the chosen table's seed; the other way round, the
    // seed would replace the input.
    served[std::string(chosen.path)] = Bytes(input.begin(), input.end());
    // Replaces the whole set served before, so no text from an earlier input remains. It must come
    // before the load, which reads its tables from here.
    ServeTables(std::move(served));
    chosen.load();
    chosen.use();
}

// Makes one starting input per table in the form ReadFeatureTable takes apart: the position as a
// single byte, then the table's text. Positions are below the number of entries, so the remainder
// there gives back the same table.
std::vector<Bytes> FeatureTables() {
    std::vector<Bytes> seeds;
    for (size_t i = 0; i < kTables.size(); ++i) {
        // The reference is used up within this round, before the next emplace_back can move the
        // vector's contents.
        Bytes& seed = seeds.emplace_back(Bytes{static_cast<uint8_t>(i)});
        std::ranges::copy(ToBytes(kTables[i].seed), back_inserter(seed));
    }
    return seeds;
}

// Stands below kTables on purpose: objects in one file are set up in order, so the array is
// complete before this target can ask for its seeds.
const Target kFeatureTables("feature_tables", ReadFeatureTable, FeatureTables);

}  // namespace
}  // namespace tamwick::Fuzz
