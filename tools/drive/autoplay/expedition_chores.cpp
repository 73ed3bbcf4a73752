// Expeditions from the science station: the boat goes to an island in the station's sea, with the cheapest metal bar
// that nothing waits for, for luck, whenever twice the trip's price is in hand; what it brings back is taken from it at
// the quay, the finish award first and the chest last. The player finishes no voyage with diamonds.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "engine/base/time.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/expedition_unit.h"
#include "features/expedition/science_station_building.h"
#include "foundation/game_config.h"
#include "net/net_code_mgr.h"
#include "town/building/building_config.h"

namespace tamwick::Autoplay {
namespace {

// The coins in hand must be this many times the trip's price. A voyage brings back more than half of its price in coins
// and the rest in materials, so it may go while the town saves up for its next building.
constexpr int kCoinsPerPrice = 2;
// The bars from the cheapest up, and their places on the load page. A gold bar is worth more than what its luck adds.
constexpr std::array kBars{std::pair{ItemId::Copper, 1}, std::pair{ItemId::Iron, 2}, std::pair{ItemId::Silver, 3},
                           std::pair{ItemId::Gold, 4}};

ExpeditionUnit* Expeditions() {
    const Ref<ScienceStationBuilding> station = ScienceStationBuilding::instance;
    if (!station || !station->pExpeditionData()) return nullptr;
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::ScienceStation, 1);
    return row && row->m_Level_Need <= Level() ? station->pExpeditionData() : nullptr;
}

bool Affords(const ExpeditionIslandConfig& island) {
    const ItemIDAndNumUnit& price = island.m_NeedItem;
    if (!price.IsValid()) return true;
    if (price.m_ItemId == ItemId::Coin) return Coins() >= kCoinsPerPrice * price.m_ItemNum;
    return Stock(price.m_ItemId) - Needs()[price.m_ItemId] >= price.m_ItemNum;
}

// An island shows how long it stays. One that leaves while the boat is loaded for it takes the load page with it.
bool StaysAWhile(const Island& island) {
    constexpr float kLeastStay = 60;  // seconds: far more than loading the boat takes
    const float shownSince = NetCodeMgr::instance().GetClientTimeByServer(island.m_BeginShowTime);
    return shownSince + static_cast<float>(island.m_ShowTime) - Time::SinceStartup() > kLeastStay;
}

// The island to sail to: of those that stay a while, the one with the fewest points still to take, so that it comes
// down soonest.
IslandPtr IslandToSail() {
    ExpeditionUnit* expeditions = Expeditions();
    if (!expeditions || expeditions->m_Boat.State() != ExpeditionState::HOME) return nullptr;
    IslandPtr best;
    for (const IslandPtr& island : expeditions->m_Islands) {
        if (!island || !island->m_Config || !island->m_IslandTransform || !Affords(*island->m_Config)) continue;
        if (!StaysAWhile(*island)) continue;
        const int left = island->m_TotalExpPoint - island->m_CurrExpPoint;
        if (!best || left < best->m_TotalExpPoint - best->m_CurrExpPoint) best = island;
    }
    return best;
}

// What the boat at the quay brings; nothing while it is away.
std::vector<ItemIDAndNumUnit> Cargo() {
    ExpeditionUnit* expeditions = Expeditions();
    if (!expeditions || expeditions->m_Boat.State() != ExpeditionState::BACK) return {};
    std::vector<ItemIDAndNumUnit> cargo = expeditions->m_Boat.m_AwardBig;
    std::ranges::copy(expeditions->m_Boat.m_AwardNormal, std::back_inserter(cargo));
    return cargo;
}

// The boat back in the town with awards on board, once the barn has room for all of them: the finish award is taken
// whole or not at all.
NPCPtr BoatToEmpty() {
    ExpeditionUnit* expeditions = Expeditions();
    if (!expeditions || expeditions->m_Boat.State() != ExpeditionState::BACK) return nullptr;
    if (!ItemMgr::instance().CanAddItems(Cargo())) return nullptr;
    const NPCPtr boat = ScienceStationBuilding::instance->pMyBoat();
    return boat && boat->IsPresent() ? boat : nullptr;
}

void TakeAwards(Hands& hands, const NPCPtr& boat) {
    const Target deck(boat->m_NPC);
    hands.LookAt(deck);
    hands.Tap(deck);
    hands.Wait(1);
    if (Hands::CanReach("UIPCollectExpeditionBigAward/ImgBg/BtnGet")) {
        hands.Tap("UIPCollectExpeditionBigAward/ImgBg/BtnGet");
        hands.Wait(1.5f);
        hands.LookAt(deck);
        hands.Tap(deck);
        hands.Wait(1);
    }
    for (int cell = 1; cell <= 3; ++cell) {
        const std::string award = fmt::format("UIPCollectExpeditionAward/Root/B{}/ImgItem", cell);
        if (!Hands::CanReach(award)) continue;
        hands.Tap(award);
        hands.Wait(0.3f);
    }
    if (Hands::CanReach("UIPCollectExpeditionAward/Root/BChest")) {
        // Its page ends the chore; the contents are the player's at the tap.
        hands.Tap("UIPCollectExpeditionAward/Root/BChest");
        hands.Wait(1);
    }
}

void Sail(Hands& hands, const IslandPtr& island) {
    hands.Tap(Target(island->m_IslandTransform));
    hands.Wait(0.8f);
    hands.Tap("UIPScienceMainMenu/ImgConvene/BtnToConvene");
    hands.Wait(0.6f);
    std::map<int, int> needs = Needs();
    for (const auto [bar, place] : kBars) {
        if (Stock(bar) - needs[bar] < 1) continue;
        hands.Drag({fmt::format("UIPScienceLoad/ImgTool{}", place), "UIPScienceLoad/ImgBg/ImgMetalBg"});
        hands.Wait(1);
        break;
    }
    hands.Tap("UIPScienceLoad/ImgBg/BtnOK");
    hands.Wait(1.5f);
}

}  // namespace

int RoomForCargo() {
    int room = 0;
    for (const ItemIDAndNumUnit& item : Cargo()) {
        const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(item.m_ItemId);
        if (item.IsValid() && row && row->m_Barnable()) room += item.m_ItemNum;
    }
    return room;
}

bool GoOnExpeditions(Hands& hands) {
    if (const NPCPtr boat = BoatToEmpty()) {
        TakeAwards(hands, boat);
        return true;
    }
    const IslandPtr island = IslandToSail();
    if (!island) return false;
    const Target station(ScienceStationBuilding::instance->node().Child(0));
    hands.LookAt(station);
    hands.Tap(station);
    hands.Wait(1.5f);
    if (!GameConfig::m_IsOnScience) throw DriveFailure("the station did not open its sea");
    Sail(hands, island);
    hands.Tap("UIPScienceMainMenu/BtnHome");
    hands.Wait(1.5f);
    return true;
}

}  // namespace tamwick::Autoplay
