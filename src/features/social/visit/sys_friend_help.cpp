/*
 * Makes up the system friend's requests for trains, a boat, a voyage and fruit trees, and brings
 * them back within the same day. At a town build InitSysFriendHelpFromData checks a separate
 * refresh time for each kind. Trains, boat and voyage are restored or drawn there; the trees wait
 * for ResetSysFriendHelp, since they are picked from the visited town's buildings. The creating
 * and restoring methods only add bits to m_HelpFlag. A visit works on copies of the requests:
 * OnVisitHelped takes the trains and the boat back, and WriteTo puts the state into the save.
 */
#include "features/social/visit/sys_friend_help.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/science_station_building.h"
#include "features/orders/boat/boat_order_config.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_config.h"
#include "features/orders/train/train_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/visit/visit_data.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/time_helper.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

constexpr int kPlaces = 3;
// One bit for each train and boat group, by index. They share m_HelpFlag with kExpeditionBit (64),
// so no two values may overlap.
constexpr uint32_t kTrainBits[kPlaces] = {1, 2, 4};
constexpr uint32_t kBoatBits[kPlaces] = {8, 16, 32};

uint64_t Now() { return NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup()); }

// A building whose type and level have no row in the table counts as no tree.
bool IsTreeRow(const BuildingUnitData& building) {
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(building.m_Type, building.m_Level);
    return row && row->IsTreeGrowTypeBuilding();
}

// Which of three places ask: one with odds 0.5, two with 0.3, all three with 0.2.
std::array<bool, kPlaces> DrawAsking() {
    // Drawn places leave the list, so none is picked twice. With r = 0.6 two places ask: if the
    // first pick is index 1, place 1 asks and {0, 2} remains; index 1 then means place 2.
    std::vector<int> quiet{0, 1, 2};
    const float r = Random::Value();
    const int asking = r < 0.5f ? 1 : r < 0.8f ? 2 : kPlaces;
    std::array<bool, kPlaces> asks{};
    for (int i = 0; i < asking; ++i) {
        const int pick = Random::Range(0, static_cast<int>(quiet.size()));
        asks[quiet[pick]] = true;
        quiet.erase(quiet.begin() + pick);
    }
    return asks;
}

// Marks between one and all of the pool as already loaded.
template <class Mark>
void LoadSomeOf(std::vector<int> pool, Mark mark) {
    // An empty pool has nothing to pick, and the count below is at least one, so the loop would
    // index past the end. The pool is passed by value, so erasing from it leaves the caller's list
    // alone.
    if (pool.empty()) return;
    const int count = Random::Range(1, static_cast<int>(pool.size()) + 1);
    for (int i = 0; i < count; ++i) {
        const int pick = Random::Range(0, static_cast<int>(pool.size()));
        mark(pool[pick]);
        pool.erase(pool.begin() + pick);
    }
}

// The orders that a train's seats can ask for: its leading needs.
int LeadingNeeds(const TrainOrderConfigUnit& order) {
    // Counting stops at the first need without an item, even if others follow: item ids 5, 7, 0, 9
    // give 2. Seat k can therefore always be matched with need k.
    int count = 0;
    while (count < static_cast<int>(order.m_ItemNeed.size()) && order.m_ItemNeed[count].m_ItemId > 0) ++count;
    return count;
}

// Sets validity from the current table rather than from the save. The groups share one list of
// needs, so box b means the same item in each of them.
void ValidateBoxes(BoatOrderUnit& boat, const BoatOrderConfigUnit& order) {
    for (BoatGroupData& group : boat.m_GroupData) {
        for (size_t b = 0; b < group.m_BoxUnit.size(); ++b) {
            group.m_BoxUnit[b].m_Valid = order.m_NeedAndRewardList[b].m_ItemNeed.m_ItemId > 0;
        }
    }
}

}  // namespace

// InitSysFriendHelpFromData adds to m_HelpFlag without clearing it, and leaves m_Trees alone when
// their day is past. Without this reset, bits and trees of the previous account would carry over.
void SysFriendHelpMgr::OnLoginClear() {
    m_HelpFlag = 0;
    m_TrainHelpRefreshTime = m_BoatHelpRefreshTime = m_ExpHelpRefreshTime = m_TreeHelpRefreshTime = 0;
    m_TrainList.clear();
    m_BoatUnit.reset();
    m_ExpSendHelp = false;
    m_MyBoat.reset();
    m_Islands.clear();
    m_Trees.clear();
}

bool SysFriendHelpMgr::CreateSysFriendTrainHelp() {
    const std::array<bool, kPlaces> asks = DrawAsking();
    std::array<int, kPlaces> chosen{};
    const int level = static_cast<int>(PlayerMgr::instance().pLvl());
    std::vector<TrainUnit> trains;
    const auto& own = TrainMgr::instance().pTrainList();
    // The system friend gets no more trains than the player has, and the first empty entry ends
    // the list. A place drawn in asks beyond that makes no request.
    for (int i = 0; i < kPlaces && i < static_cast<int>(own.size()) && own[i]; ++i) {
        const TrainOrderConfigUnit* order = TrainConfigMgr::GetNewOrder(level, chosen[0], chosen[1], chosen[2]);
        if (!order) break;
        chosen[i] = order->m_Id;
        TrainUnit& train = trains.emplace_back();
        train.m_SceneIdx = i + 1;
        train.m_OrderId = order->m_Id;
        train.m_Lvl = 1;
        train.m_State = 0;
        // A quiet train stays in the list with order 0 and no seats, so the list keeps one entry
        // per place. Its id is also taken out of chosen, which goes into the next order draw.
        if (!asks[i]) {
            train.m_OrderId = 0;
            chosen[i] = 0;
            continue;
        }
        const int needs = LeadingNeeds(*order);
        for (int k = 0; k < needs; ++k) {
            TrainSeatUnit& seat = train.m_SeatList.emplace_back();
            seat.m_NeedId = order->m_ItemNeed[k].m_ItemId;
            seat.m_NeedNum = order->m_ItemNeed[k].m_ItemNum;
        }
        // An order without leading needs has no seat to choose from, so the train gets no help
        // bit.
        if (needs == 0) continue;
        const int helpSeat = Random::Range(0, needs);
        train.m_SeatList[helpSeat].m_IsSendHelp = true;
        std::vector<int> pool;
        // The seat that asks is kept out of the pool, or it could be marked as loaded and its
        // request would be over before the player sees it.
        for (int k = 0; k < needs; ++k) {
            if (k != helpSeat) pool.push_back(k);
        }
        LoadSomeOf(pool, [&train](int k) { train.m_SeatList[k].m_NeedState = 1; });
        m_HelpFlag |= kTrainBits[i];
    }
    m_TrainList = std::move(trains);
    return true;
}

bool SysFriendHelpMgr::CreateSysFriendBoatHelp() {
    // The old boat goes first, so a locked boat system or a missing order leaves no boat at all.
    // Both cases still return true.
    m_BoatUnit.reset();
    if (!BoatOrderMgr::instance().IsBoatOrderSystemUnlock()) return true;
    const BoatOrderConfigUnit* order =
        BoatOrderConfigMgr::GetNewOrder(static_cast<int>(PlayerMgr::instance().pLvl()), 0);
    if (!order) return true;
    const std::array<bool, kPlaces> asks = DrawAsking();
    BoatOrderUnit& boat = m_BoatUnit.emplace();
    boat.m_OrderId = order->m_Id;
    boat.m_NextOrderId = 0;
    boat.m_SerialId = 1;
    boat.m_OrderBeginTime = GameConfig::GetGameTimestamp();
    boat.m_IsSetOut = false;
    for (int g = 0; g < kPlaces; ++g) {
        BoatGroupData& group = boat.m_GroupData[g];
        std::vector<int> pool;
        // Boxes start blank, and those without an item in the order are invalid. They stay out of
        // the pool, so they neither ask for help nor get loaded.
        for (int b = 0; b < kPlaces; ++b) {
            BoatBoxUnit& box = group.m_BoxUnit[b] = {};
            box.m_Valid = order->m_NeedAndRewardList[b].m_ItemNeed.m_ItemId > 0;
            if (box.m_Valid) pool.push_back(b);
        }
        if (asks[g] && !pool.empty()) {
            const int at = Random::Range(0, static_cast<int>(pool.size()));
            group.m_BoxUnit[pool[at]].m_IsHelp = true;
            // Taking the asking box out of the pool keeps it unloaded when some of the others are
            // filled below.
            pool.erase(pool.begin() + at);
        }
        LoadSomeOf(pool, [&group](int b) { group.m_BoxUnit[b].m_IsLoaded = true; });
        m_HelpFlag |= kBoatBits[g];
    }
    return true;
}

bool SysFriendHelpMgr::CreateSysFriendExpHelp(const PlayerDataFromLocal* data) {
    m_MyBoat.reset();
    m_Islands.clear();
    const Ref<ScienceStationBuilding>& station = ScienceStationBuilding::instance;
    const ExpeditionBasicConfig* basic = ExpeditionIslandConfigMgr::GetBasicConfigUnit(0);
    if (!station || !station->pExpeditionData() || !basic) return true;
    // Value is compared with the odds directly: with odds of 0.3, a draw of 0.2 goes on to a
    // voyage and 0.3 does not. Having no voyage is a normal result, so it returns true like the
    // missing station above.
    if (Random::Value() >= basic->m_RefreshOdds) return true;

    const ExpeditionIslandConfig* row =
        data ? ExpeditionIslandConfigMgr::GetIslandConfigUnit(data->sysFriendExpHelpIslandId)
             : ExpeditionIslandConfigMgr::GetNewIslandConfigUnitByWeight();
    if (!row) return false;
    // A restored voyage keeps its saved start, so it continues from there instead of beginning
    // again at each build.
    const uint64_t begin = data ? data->sysFriendExpBeginTime : Now();
    m_Islands.push_back(
        {.m_Id = row->m_Id, .m_SerialId = 1, .m_Pos = 1, .m_BeginShowTime = begin, .m_CurrExpPoint = 0});
    ExpeditionBoatUnit& boat = m_MyBoat.emplace();
    boat.m_State = EXPEDITION_BOAT_STATE::GOING;
    boat.m_BeginExpeditionTime = begin;
    // Must equal the m_SerialId given to the island above, because VisitOtherData::GetHelpIsland
    // finds the island through this number.
    boat.m_IslandSerialId = 1;
    boat.m_IslandId = row->m_Id;
    m_ExpSendHelp = true;
    m_HelpFlag |= kExpeditionBit;
    return true;
}

void SysFriendHelpMgr::CreateSysFriendHelpUnit() {
    // The three calls below only add bits, so the old ones have to go first. The refresh times are
    // left as they are.
    m_HelpFlag = 0;
    CreateSysFriendTrainHelp();
    CreateSysFriendBoatHelp();
    CreateSysFriendExpHelp(nullptr);
}

void SysFriendHelpMgr::RestoreTrains(const PlayerDataFromLocal& data) {
    m_TrainList = data.sysFriendTrainList;
    for (TrainUnit& train : m_TrainList) {
        // Order 0 marks a train that does not ask, as CreateSysFriendTrainHelp leaves it. A train
        // whose order has left the table gets the same mark below.
        if (train.m_OrderId <= 0) continue;
        const TrainOrderConfigUnit* order = TrainConfigMgr::GetTrainOrderConfigUnit(train.m_OrderId);
        if (!order) {
            train.m_OrderId = 0;
            continue;
        }
        // A table that changed since the save may have fewer needs than the stored seats.
        if (static_cast<int>(train.m_SeatList.size()) > LeadingNeeds(*order)) {
            train.m_SeatList.resize(LeadingNeeds(*order));
        }
        for (size_t j = 0; j < train.m_SeatList.size(); ++j) {
            TrainSeatUnit& seat = train.m_SeatList[j];
            // Item and amount come from the table again; what the seat keeps from the save is its
            // progress and whether it asks.
            seat.m_NeedId = order->m_ItemNeed[j].m_ItemId;
            seat.m_NeedNum = order->m_ItemNeed[j].m_ItemNum;
            // The bit comes back only while the asking seat is still unfilled. m_SceneIdx starts
            // at 1 and is read from the save, so it is checked before it serves as an index: train
            // 2 gives kTrainBits[1], which is 2.
            if (seat.m_IsSendHelp && seat.m_NeedState == 0 && train.m_SceneIdx >= 1 && train.m_SceneIdx <= kPlaces) {
                m_HelpFlag |= kTrainBits[train.m_SceneIdx - 1];
            }
        }
    }
}

void SysFriendHelpMgr::RestoreBoat(const PlayerDataFromLocal& data) {
    m_BoatUnit = data.sysFriendBoatUnit;
    if (!m_BoatUnit) return;
    const BoatOrderConfigUnit* order = BoatOrderConfigMgr::GetOrderConfigUnit(m_BoatUnit->m_OrderId);
    // Without its order row the boat's needs are unknown, so the boat is dropped for the rest of
    // the day.
    if (!order) {
        m_BoatUnit.reset();
        return;
    }
    BoatOrderUnit& boat = *m_BoatUnit;
    boat.m_NextOrderId = 0;
    boat.m_OrderId = order->m_Id;
    boat.m_SerialId = 1;
    boat.m_IsSetOut = false;
    ValidateBoxes(boat, *order);
    for (int g = 0; g < kPlaces; ++g) {
        for (BoatBoxUnit& box : boat.m_GroupData[g].m_BoxUnit) {
            box.m_IsThankItemHelper = false;
            // A group asks as long as one of its marked boxes is not loaded; group 2 then gives
            // the bit 32.
            if (box.m_IsHelp && !box.m_IsLoaded) m_HelpFlag |= kBoatBits[g];
        }
    }
}

void SysFriendHelpMgr::InitSysFriendHelpFromData(const PlayerDataFromLocal& data) {
    const uint64_t now = Now();

    m_TrainHelpRefreshTime = data.sysFriendTrainHelpRefreshTime;
    // A save from today is restored; otherwise the time is moved to now before new requests are
    // drawn, so that the next build today restores these instead of drawing again. Boat and voyage
    // follow the same pattern with their own times.
    if (TimeHelper::IsSameDay(m_TrainHelpRefreshTime, now)) {
        RestoreTrains(data);
    } else {
        m_TrainHelpRefreshTime = now;
        CreateSysFriendTrainHelp();
    }

    m_BoatHelpRefreshTime = data.sysFriendBoatHelpRefreshTime;
    if (TimeHelper::IsSameDay(m_BoatHelpRefreshTime, now)) {
        RestoreBoat(data);
    } else {
        m_BoatHelpRefreshTime = now;
        CreateSysFriendBoatHelp();
    }

    // The odds are drawn again at every build, so a voyage of today may not come back after a restart.
    m_ExpHelpRefreshTime = data.sysFriendExpHelpRefreshTime;
    if (TimeHelper::IsSameDay(m_ExpHelpRefreshTime, now)) {
        // False means that the saved island is no longer in the table. The build goes on without a
        // voyage, since the boat and the islands were cleared at the start of the call.
        if (!CreateSysFriendExpHelp(&data)) Log::Info("the system friend's voyage lost its island row");
    } else {
        m_ExpHelpRefreshTime = now;
        CreateSysFriendExpHelp(nullptr);
    }

    m_TreeHelpRefreshTime = data.sysFriendTreeHelpRefreshTime;
    // Older trees are not replaced here: no visited town is at hand to pick from. The old time
    // stays, and ResetSysFriendHelp sees from it that new trees are due.
    if (TimeHelper::IsSameDay(m_TreeHelpRefreshTime, now)) m_Trees = data.sysFriendTreeHelpList;
    // Comes last because it reads the bits that the steps above have set.
    RefreshFriendRow();
}

void SysFriendHelpMgr::RefreshFriendRow() const {
    // The system friend may have no row in the list, and then there is nothing to mark.
    if (const FriendRow row = FriendMgr::instance().GetFriendUnit(wire::kSystemFriendId))
        row->m_IsHelp = m_HelpFlag != 0;
}

void SysFriendHelpMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.sysFriendTrainHelpRefreshTime = m_TrainHelpRefreshTime;
    data.sysFriendTrainList = m_TrainList;
    data.sysFriendBoatHelpRefreshTime = m_BoatHelpRefreshTime;
    data.sysFriendBoatUnit = m_BoatUnit;
    data.sysFriendExpHelpRefreshTime = m_ExpHelpRefreshTime;
    // Island 0 and time 0 stand for no voyage. m_HelpFlag is not stored, as
    // InitSysFriendHelpFromData builds it again from the requests.
    data.sysFriendExpHelpIslandId = m_MyBoat ? m_MyBoat->m_IslandId : 0;
    data.sysFriendExpBeginTime = m_MyBoat ? m_MyBoat->m_BeginExpeditionTime : 0;
    data.sysFriendTreeHelpRefreshTime = m_TreeHelpRefreshTime;
    data.sysFriendTreeHelpList = m_Trees;
}

void SysFriendHelpMgr::ResetSysFriendHelp(VisitOtherData& visit) {
    if (!visit.m_PlayerData) return;
    const uint64_t now = Now();
    PlayerDataFromLocal& save = *visit.m_PlayerData;
    std::vector<BuildingUnitData>& buildings = save.buildingList;
    const int left =
        BasicConfigMgr::MAX_HELP_NUM - HelpTreeGrowMgr::instance().GetToHelpTreeGrowCnt(visit.m_OtherPlayerId);
    // With no trees on the list and help still to give, the time is zeroed so that the check below
    // draws trees even if it already ran today.
    if (m_Trees.empty() && left >= 1) m_TreeHelpRefreshTime = 0;

    if (!TimeHelper::IsSameDay(m_TreeHelpRefreshTime, now)) {
        m_Trees.clear();
        std::vector<BuildingUnitData*> candidates;
        for (BuildingUnitData& building : buildings) {
            if (IsTreeRow(building)) candidates.push_back(&building);
        }
        const int count = static_cast<int>(candidates.size());
        if (count > 0) {
            // One or two trees ask in a small orchard, three to six in a large one.
            const int low = count > 2 ? 3 : 1;
            // The upper bound is exclusive and never lets more trees ask than there are: 2
            // candidates give 1 or 2, 3 give exactly 3, 4 give 3 or 4, and 6 or more give 3 to 6.
            const int high = count > 5 ? 7 : count + 1;
            const int asking = Random::Range(low, high);
            // Set only when there are candidates, so a town without fruit trees is looked at again
            // on the next visit.
            m_TreeHelpRefreshTime = now;
            for (int i = 0; i < asking; ++i) {
                const int pick = Random::Range(0, static_cast<int>(candidates.size()));
                // The candidates point into the building list, so nothing may be added to or
                // removed from that list during this loop.
                BuildingUnitData* tree = candidates[pick];
                candidates.erase(candidates.begin() + pick);
                tree->m_BeginProduceTime = now;
                tree->m_Harvestable = false;
                // The id and start time are kept so that later visits today can put the same tree
                // back at the same stage of growth.
                m_Trees.push_back({.m_TreeHelpId = tree->m_Id, .m_TreeGrowBeginTime = now});
            }
        }
    } else {
        // The same trees as earlier today, grown as far as they had.
        for (BuildingUnitData& building : buildings) {
            const auto asked = std::ranges::find(m_Trees, building.m_Id, &SysFriendTreeHelp::m_TreeHelpId);
            // A listed id has to be a fruit tree in this town as well; other buildings keep the
            // state they came with.
            if (asked == m_Trees.end() || !IsTreeRow(building)) continue;
            building.m_Harvestable = false;
            building.m_BeginProduceTime = asked->m_TreeGrowBeginTime;
        }
    }
    visit.m_HelpFlag = m_HelpFlag;
    // The visit gets copies. Changes made to them during the visit reach this class only through
    // OnVisitHelped.
    save.trainList = m_TrainList;
    save.boatOrderUnit = m_BoatUnit;
    save.myBoat = m_MyBoat;
    save.expIsSendHelp = m_ExpSendHelp;
    save.islands = m_Islands;
}

void SysFriendHelpMgr::OnVisitHelped(const PlayerDataFromLocal& visited) {
    m_TrainList = visited.trainList;
    m_BoatUnit = visited.boatOrderUnit;
    NetCodeMgr::instance().BeginUploadGameDataDelay(1);
}

bool SysFriendHelpMgr::IsSysFriendTreeHelpByMe(uint32_t treeBuildingId) const {
    const auto found = std::ranges::find(m_Trees, treeBuildingId, &SysFriendTreeHelp::m_TreeHelpId);
    // A tree that is not on today's list counts as not helped.
    return found != m_Trees.end() && found->m_TreeHelpByMe;
}

void SysFriendHelpMgr::OnSysFriendTreeHelp(uint32_t treeBuildingId) {
    const auto found = std::ranges::find(m_Trees, treeBuildingId, &SysFriendTreeHelp::m_TreeHelpId);
    // The mark sits in m_Trees, which WriteTo stores, so it outlasts a restart on the same day. An
    // unknown id is ignored.
    if (found != m_Trees.end()) found->m_TreeHelpByMe = true;
}

void SysFriendHelpMgr::OnSysFriendExpHelp() {
    // Without a boat WriteTo stores island 0, and on the next visit GetHelpIsland finds no voyage
    // to help.
    m_MyBoat.reset();
    m_Islands.clear();
}

}  // namespace tamwick
