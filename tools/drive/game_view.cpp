/*
 * Turns the running game into one line of JSON, and gives a driver ways to aim at buildings and
 * tiles, wait for the town and drag it into place. StateJson starts the object from the player's
 * figures, then calls helpers that either return the value of one key or add several keys
 * themselves, reading the game's managers as they go. The object is an ordered_json, which keeps
 * its keys in a vector, so adding one can move the others, and a reference to a value must be
 * finished with before the next key is added beside it. Screen places go out in pixels from the
 * top left.
 */
#include "drive/game_view.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "drive/canvas_view.h"
#include "drive/driver.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/mine/mine_mgr.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/marketer_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/production/strip/ui_item_list.h"
#include "features/progression/profile/town_hall.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/clear_view.h"
#include "town/map/tilemap_mgr.h"
#include "ui/events/collider_click.h"
#include "ui/tips/clear_spot.h"
#include "ui/ui_system.h"

namespace tamwick {

// nth counts from zero in the order of the manager's list and must not be negative. Null means
// that fewer buildings of this kind stand.
Ref<Building> FindBuilding(int configId, int nth) {
    const BuildingList buildings = BuildingMgr::instance().GetBuildingListByConfigId(configId);
    return nth < std::ssize(buildings) ? buildings[nth] : nullptr;
}

Target BuildingOf(int configId, int nth) {
    // The target keeps the two numbers and not the building, so each call of the lambda looks in
    // the list as it is then, and gives null once the building is gone.
    return {fmt::format("building {} no. {}", configId, nth), [=] {
                const Ref<Building> building = FindBuilding(configId, nth);
                return building ? building->NodeRef() : nullptr;
            }};
}

Target TileAt(int x, int y) {
    // Halfway between a tile's position and that of its diagonal neighbour: TileAt(3, 5) averages
    // the positions of (3, 5) and (4, 6).
    return Target::At((TilemapMgr::GetWorldPosByIdx(x, y) + TilemapMgr::GetWorldPosByIdx(x + 1, y + 1)) / 2.0f);
}

namespace {

// There is no default, so a compiler that warns about unhandled enumerators can point to a state
// added later. The last return serves values outside the enumeration.
std::string_view GuestStateName(VisitorState state) {
    switch (state) {
        case VisitorState::None: return "none";
        case VisitorState::ReadyGoInto:
        case VisitorState::GoInto: return "walking";
        case VisitorState::Waiting: return "waiting";
        case VisitorState::ReadyLeave:
        case VisitorState::Leave: return "leaving";
    }
    return "none";
}

// The guest of the record: while one walks away, that is already the next. Away, "left" counts to the arrival.
nlohmann::ordered_json GuestJson() {
    const GuestVisitorMgr& guests = GuestVisitorMgr::instance();
    const GuestVisitorUnit* guest = guests.pGuestVisitorUnit();
    // With no guest on record the whole "guest" value is null, not an object with empty fields.
    if (!guest) return nullptr;
    const VisitorState state = guests.pVisitorState();
    const float left = state == VisitorState::None
                           ? std::max(0.0f, guest->m_GetVisitStartTimeByClient - Time::SinceStartup())
                           : guests.pTimeLeft();
    return {{"npc", guest->m_NpcId},
            {"stars", guest->m_LoopVisitCnt},
            {"state", GuestStateName(state)},
            {"left", Math::RoundToInt(left)}};
}

std::string_view BeastStateName(EBeastState state) {
    switch (state) {
        case EBeastState::BEAST_NONE: return "none";
        case EBeastState::BEAST_VISITING: return "visiting";
        case EBeastState::BEAST_FEEDING: return "feeding";
        case EBeastState::BEAST_FEEDING_FINISH: return "fed";
        case EBeastState::BEAST_DRIVING: return "driving";
        case EBeastState::BEAST_DRIVING_FINISH: return "driven";
    }
    return "none";
}

// "left" is the feeding's or driving's time still to run.
nlohmann::ordered_json BeastsJson() {
    auto beasts = nlohmann::ordered_json::array();
    const float now = Time::SinceStartup();
    for (const BeastPtr& beast : BeastMgr::instance().pBeastList()) {
        float left = 0;
        // m_DealCalcTi is on the same clock as now. With 100 there, 30 to feed and now at 112.4,
        // 17.6 remain and 18 goes out. The other states keep 0, and the max below holds an overdue
        // beast at 0 too.
        if (beast->m_State == EBeastState::BEAST_FEEDING) left = beast->m_DealCalcTi + beast->m_FeedNeedTime - now;
        if (beast->m_State == EBeastState::BEAST_DRIVING) left = beast->m_DealCalcTi + beast->m_DriveNeedTime - now;
        beasts.push_back({{"id", beast->m_BeastId},
                          {"state", BeastStateName(beast->m_State)},
                          {"left", Math::RoundToInt(std::max(left, 0.0f))}});
    }
    return beasts;
}

}  // namespace

namespace GameView {

// The flag alone does not suffice: as long as the login page's node can be found, the answer is
// no.
bool InTown() { return GameConfig::IS_ENTER_GAME && !FindNode("UIPLogin"); }

void WaitForTown(Driver& driver) {
    driver.WaitUntil("the town", InTown, 60);
    // Waited for second, because input that is free before the town shows would say nothing about
    // the town.
    driver.WaitUntil("input to be free", [] { return !UISystem::pUIBlockOP().IsBlock(); });
}

// Drags the town until the target lies near the middle of the screen. The town follows the finger,
// so the drag goes from the target towards the middle. On a screen of 1000 by 600, a target at
// (1400, 300) wants (-900, 0), which is cut to (-400, 0), so the finger goes from (700, 300) to
// (300, 300). If the town keeps pace, a second such drag leaves the target at 600, within the
// tolerance of 200, and the loop ends.
void PanTo(Driver& driver, const Target& target) {
    // Near the town's edge a target may never come close enough to the middle. The loop then gives
    // up after this many drags and returns just as it does on success, so a caller that must know
    // has to look at the target itself.
    constexpr int MostDrags = 20;
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    const Vec2 longest = middle * 0.8f;
    for (int drags = 0; drags < MostDrags; ++drags) {
        const Vec2 wanted = middle - target.Middle();
        if (glm::all(glm::lessThan(glm::abs(wanted), longest / 2.0f))) return;
        const Vec2 step = glm::clamp(wanted, -longest, longest);
        // A finger that lands on the HUD or a hint over the town drags nothing: a player starts the drag higher or
        // lower, where the town itself is under it.
        Vec2 start = middle - step / 2.0f;
        // The unshifted line is tried first, then the nearer shifts before the farther ones. Both
        // ends must reach the town. If no line passes, start keeps its first value and the drag is
        // made there all the same.
        for (const float shift : {0.0f, 0.2f, -0.2f, 0.35f, -0.35f}) {
            const Vec2 tried = middle - step / 2.0f + Vec2(0, shift * Screen::Size().y);
            if (ReachesTheWorld(tried) && ReachesTheWorld(tried + step)) {
                start = tried;
                break;
            }
        }
        driver.Press(start);
        driver.SlideTo(start + step);
        // Resting before the lift keeps the town from gliding on.
        driver.Wait(0.2f);
        driver.Lift();
        // The next pass measures the target anew, so the view gets a moment to settle first.
        driver.Wait(0.2f);
    }
}

namespace {

// The market's stalls and the hired merchant.
void AddMarketState(nlohmann::ordered_json& state) {
    const MarketMgr& market = MarketMgr::instance();
    const auto& row = market.pOnShowSlotList();
    // "refresh_left" is 0 while the market is closed, so a zero alone does not say that a refresh
    // is due.
    state["market"] = {
        {"slots", market.GetValidSlotCnt()},
        {"sold", std::ranges::count(row, MarketSlotState::SELLED, &MarketSlot::m_SlotState)},
        {"refresh_left", market.pIsOpen() ? Math::RoundToInt(market.pRemainMarketRefreshTi()) : 0},
    };
    const MarketerMgr& merchant = MarketerMgr::instance();
    const EMerchantState hire = merchant.pMarketerState();
    // "left" runs on a different clock in each state, so it has meaning only together with
    // "state": the discount's time while nobody is hired, the errand's while busy, and the hire's
    // otherwise.
    const float left = hire == EMerchantState::NoHire ? merchant.pRemainShowDisountTi()
                       : hire == EMerchantState::Busy ? merchant.pRemainBusyTime()
                                                      : merchant.pRemainHireTime();
    state["merchant"] = {{"state", merchant.StateName()}, {"left", Math::RoundToInt(std::max(0.0f, left))}};
}

// The wonder slots (effect 0 is a free slot, -1 a locked one) and every technology's level.
void AddProgressionState(nlohmann::ordered_json& state) {
    const PlayerMgr& player = PlayerMgr::instance();
    auto& wonders = state["wonders"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < player.m_MiracleArry.size(); ++i) {
        const MiracleSlotUnit& slot = player.m_MiracleArry[i];
        // An effect whose time has run out counts as none, even though its id may still be in the
        // slot. Such a slot goes out as free, with effect 0.
        const bool holds = slot.HoldsEffect() && slot.m_RemainTime > 0;
        // The locked case is tested before the others, so it wins whatever time the slot has. The
        // time is rounded up: an effect with 0.2 seconds to run says 1, and 0 appears only where
        // no effect runs.
        wonders.push_back({{"slot", i + 1},
                           {"effect", slot.m_EffectId == ItemId::NoneSpace ? -1
                                      : holds                              ? slot.m_EffectId
                                                                           : 0},
                           {"left", holds ? static_cast<int>(std::ceil(slot.m_RemainTime)) : 0}});
    }
    auto& tech = state["tech"] = nlohmann::ordered_json::object();
    for (const TechUnit& record : player.m_TechList) tech[std::to_string(record.m_Id)] = record.GetLvl();
}

// The fishing island: each pond with the seconds left of a net in it, the fish in the book, the ducks on the water.
nlohmann::ordered_json FishingJson() {
    // Before the fishing manager exists the lists and counts are empty and there is no "trader"
    // key, so a reader must allow for its absence.
    if (!FishingMgr::isInstanceExist()) return {{"areas", nlohmann::ordered_json::array()}, {"book", 0}, {"ducks", 0}};
    FishingMgr& mgr = FishingMgr::instance();
    auto areas = nlohmann::ordered_json::array();
    for (const FishingAreaPtr& area : mgr.pFishingAreaList()) {
        // A begin time of 0 means that nothing is in the water. The time left is reckoned from the
        // client's begin time instead, since that is the one measured against SinceStartup, and it
        // is used only when a net runs.
        const bool netRuns = area->IsNetTool() && area->m_FishingBeginTime != 0;
        const float left = area->m_FishingBeginTimeClient + area->m_FishingTime - Time::SinceStartup();
        areas.push_back({{"id", area->m_Id},
                         {"state", FishingMgr::AreaStateName(*area)},
                         {"left", netRuns ? std::max(0, static_cast<int>(std::ceil(left))) : 0}});
    }
    return {{"areas", areas},
            {"book", mgr.pFishBookList().size()},
            {"ducks", mgr.pDuckCount()},
            {"trader", DuckProduceMgr::isInstanceExist() ? DuckProduceMgr::instance().StateName() : "locked"}};
}

// A point that a finger would reach, when there is one, else the middle of whatever covers it.
Vec2 TouchPoint(const Ref<Node>& node) {
    const Target target(node);
    return target.TakeAim().point.value_or(target.Middle());
}

// Where a thing shows on screen, in pixels from the top left as commands count them.
void AddScreenPoint(nlohmann::ordered_json& entry, const Ref<Node>& node) {
    // The engine counts y from the bottom, so it is taken from the height: on a screen 1080 high,
    // 200.4 becomes 880. An entry that is still null turns into an object when its first key is
    // written, which lets callers set a key to null and fill it only when there is something to
    // show.
    const Vec2 point = TouchPoint(node);
    entry["x"] = Math::RoundToInt(point.x);
    entry["y"] = Screen::Height() - Math::RoundToInt(point.y);
}

// The islands at sea with the seconds they stay and the points they still take, the own boat, and the moorage.
void AddExpeditionState(nlohmann::ordered_json& state) {
    const ScienceStationBuilding* station = ScienceStationBuilding::instance.Get();
    const ExpeditionUnit* data = station ? station->pExpeditionData() : nullptr;
    // The defaults go in first, so that these three keys are there even when the station is not.
    auto& expeditions = state["expeditions"] = {{"islands", nlohmann::ordered_json::array()},
                                                {"boat", {{"state", "home"}, {"island", 0}, {"left", 0}}},
                                                {"moorage", false}};
    // data can be set only when station is, so this one test also covers each use of station
    // below. Returning here leaves out the keys that are added further down, such as "helper" and
    // "help_boat".
    if (!data) return;
    const float now = Time::SinceStartup();
    for (const IslandPtr& island : data->m_Islands) {
        // The island's start is server time and must be brought onto the client's clock before now
        // is taken away. A start of 50 there, 600 seconds to show and now at 400.5 leave 249.5,
        // which goes out as 250.
        const float left = NetCodeMgr::instance().GetClientTimeByServer(island->m_BeginShowTime) +
                           static_cast<float>(island->m_ShowTime) - now;
        // "hp" is what the island can still take: of 100 points with 30 given, 70. Points beyond
        // the total leave it at 0.
        auto& entry = expeditions["islands"].emplace_back(nlohmann::ordered_json{
            {"serial", island->m_SerialId},
            {"kind", island->m_Id},
            {"left", std::max(0, static_cast<int>(std::ceil(left)))},
            {"hp", std::max(0, island->m_TotalExpPoint - island->m_CurrExpPoint)},
            {"helper_head",
             static_cast<bool>(island->m_IslandTransform && island->m_IslandTransform->Find("exp_help"))}});
        // Islands are models of the sea, which no node path names: where a finger reaches them now.
        if (GameConfig::m_IsOnScience && island->m_IslandTransform) {
            // The aim is tested first because AddScreenPoint would fall back to the middle of the
            // island. Thus an island without "x" and "y" is one that no finger reaches at present.
            if (Target(island->m_IslandTransform).TakeAim().point) AddScreenPoint(entry, island->m_IslandTransform);
        }
    }
    // Whatever is neither out nor back reads as home, the NONE state included, so the help boat
    // below is checked for NONE before it comes here.
    const auto shownState = [](int state) {
        return state == ExpeditionState::OUT ? "out" : state == ExpeditionState::BACK ? "back" : "home";
    };
    const ExpeditionBoat& boat = data->m_Boat;
    // Read once, so that the state and the time left in the entry cannot disagree.
    const int shown = boat.State();
    expeditions["boat"] = {
        {"state", shownState(shown)},
        {"island", boat.m_IslandSerialId},
        {"left", shown == ExpeditionState::OUT ? static_cast<int>(std::ceil(station->pBoatHomeTime())) : 0}};
    expeditions["moorage"] = data->m_HelpBoat.State() != ExpeditionState::NONE;
    expeditions["moorage_tip"] = nullptr;
    if (const Ref<Node> tip = station->pMoorageTip()) AddScreenPoint(expeditions["moorage_tip"], tip);
    expeditions["helper"] = data->m_HelperPlayerId;
    expeditions["helper_head"] = static_cast<bool>(station->pHelpMeHeadIcon());
    expeditions["thanked"] = data->m_CollectHelp;
    const int helpBoat = data->m_HelpBoat.State();
    expeditions["help_boat"] = helpBoat == ExpeditionState::NONE ? "none" : shownState(helpBoat);
}

// Every set in table order: its stars by what is held, and the reward steps taken.
nlohmann::ordered_json CollectionsJson() {
    const CollectionMgr& collections = CollectionMgr::instance();
    auto sets = nlohmann::ordered_json::array();
    for (const CollectionConfigUnit* set : CollectionConfigMgr::GetAllCollectionConfigUnit()) {
        sets.push_back({{"id", set->m_Id},
                        {"stars", CollectionMgr::GetStars(*set)},
                        {"steps", collections.GetGotRewardCntByCollectionId(set->m_Id)}});
    }
    return {{"sets", sets}};
}

// The blocking guide that runs, by the name of its class; null when none does.
nlohmann::ordered_json RunningGuide() {
    // The table holds pointers to the guides' flags, and the loop reads them through these. If
    // several are set, the first in table order is reported. A new guide needs a row here, or it
    // will run while "guide" says null.
    const std::pair<const char*, const bool*> guides[] = {
        {"GuideMgrPart2", &GuideMgrPart2::pBeginThisGuide},
        {"GuideTechMgr", &GuideTechMgr::pBeginThisGuide},
        {"GuideMiracleMgr", &GuideMiracleMgr::pBeginThisGuide},
        {"GuideMiracleBuildingMgr", &GuideMiracleBuildingMgr::pBeginThisGuide},
        {"GuideCollectionMgr", &GuideCollectionMgr::pBeginThisGuide},
        {"GuideFirstPlotTask", &GuideFirstPlotTask::pBeginThisGuide},
        {"GuideBarnFull", &GuideBarnFull::pBeginThisGuide},
        {"GuideHiveMgr", &GuideHiveMgr::pBeginThisGuide},
        {"GuideRoad", &GuideRoad::pBeginThisGuide},
        {"GuideLockGrassMgr", &GuideLockGrassMgr::pBeginThisGuide},
        {"GuideLockGrassMgr_2", &GuideLockGrassMgr_2::pBeginThisGuide},
        {"GuideMarketMgr", &GuideMarketMgr::pBeginThisGuide},
        {"GuideBoatOrderMgr", &GuideBoatOrderMgr::pBeginThisGuide},
        {"GuideTrainCenterMgr", &GuideTrainCenterMgr::m_TrainGuiding},
        {"GuideBeast", &GuideBeast::pBeginThisGuide},
        {"GuideVisitor", &GuideVisitor::pBeginThisGuide},
        {"GuideFriends", &GuideFriends::pBeginThisGuide},
        {"GuideFriendsHelp", &GuideFriendsHelp::pBeginThisGuide},
        {"GuideThankMail", &GuideThankMail::pBeginThisGuide},
        {"GuideScienceStation", &GuideScienceStation::pBeginThisGuide},
        {"GuideScienceFriendBoat", &GuideScienceFriendBoat::pBeginThisGuide},
        {"GuideFishingMgr", &GuideFishingMgr::pBeginThisGuide},
        {"GuideDuckProduceMgr", &GuideDuckProduceMgr::pBeginThisGuide},
    };
    for (const auto& [name, running] : guides) {
        if (*running) return name;
    }
    return nullptr;
}

// The mine: whether it is open, the current layer, and the tools held.
void AddMineState(nlohmann::ordered_json& state) {
    const MineMgr& mine = MineMgr::instance();
    nlohmann::ordered_json tools = nlohmann::ordered_json::object();
    // Each of these tools gets a key whatever its count, with the item's id as text because JSON
    // keys are strings.
    for (const int tool : {ItemId::Spade, ItemId::Explosive, ItemId::TNT}) {
        tools[std::to_string(tool)] = ItemMgr::instance().GetItemCnt(tool);
    }
    state["mine"] = {{"unlocked", mine.pIsUnlocked()}, {"depth", mine.pCurrLayer()}, {"tools", tools}};
}

}  // namespace

// The visited player's id while a visit is on screen, else null; the thank mails and hearts that wait.
static void AddVisitState(nlohmann::ordered_json& state) {
    const auto& visited = VisitMgr::instance().pOtherPlayerData();
    // The id goes out only with both the flag and the data, so data without the flag does not pass
    // for a visit. Both results are written as JSON values because the conditional needs one
    // common type.
    state["visiting"] = GameConfig::m_IsVisitingOther && visited ? nlohmann::ordered_json(visited->m_OtherPlayerId)
                                                                 : nlohmann::ordered_json(nullptr);
    state["thank_mails"] = ThankMailMgr::instance().pThankMailList().size();
    // The town hall's mail bubble, a tip of the world that opens the mails.
    state["thank_mail_tip"] = nullptr;
    if (const Ref<TownHall> hall = TownHall::Find(); hall && hall->pThankMailTip()) {
        AddScreenPoint(state["thank_mail_tip"], hall->pThankMailTip());
    }
    state["hearts"] = PlayerMgr::instance().pHeartNum;
    // The visited town's growing trees, where on screen their markers are, and whether a tap there may still help.
    // Each new key may move the others, so a list is filled before it goes in.
    auto trees = nlohmann::ordered_json::array();
    if (GameConfig::m_IsVisitingOther) {
        for (const VisitOtherBuildingDataAndGO& built : VisitMgr::instance().pVisitBuildingList()) {
            const Ref<Node> marker = built.m_GOBuilding ? built.m_GOBuilding->Find("tree_help") : nullptr;
            // Only buildings that carry a help marker are listed; the rest of the visited town is
            // passed over.
            if (!marker) continue;
            const Vec2 point = TouchPoint(marker);
            // The marker counts as helpable for as long as it has its click component; without one
            // it is still listed, but as false.
            trees.push_back({{"id", built.m_Data.m_BuildingId},
                             {"helpable", static_cast<bool>(marker->Get<Collider3DOnClick>())},
                             {"x", Math::RoundToInt(point.x)},
                             {"y", Screen::Height() - Math::RoundToInt(point.y)}});
        }
    }
    state["visit_trees"] = std::move(trees);
    // The visited town's name board, and what the visit's page keeps over the town (its card first, then the buttons
    // and words that show), as boxes on screen from the top left; null or empty when not shown.
    const auto box = [](const std::optional<Rect>& seen) {
        if (!seen) return nlohmann::ordered_json(nullptr);
        // A Rect starts at its bottom edge, so its top in the output comes from Max().y: on a
        // screen 1000 high, a box from 700 with a height of 200 reaches 900 and gets y 100.
        return nlohmann::ordered_json{{"x", Math::RoundToInt(seen->x)},
                                      {"y", Math::RoundToInt(Screen::Height() - seen->Max().y)},
                                      {"w", Math::RoundToInt(seen->width)},
                                      {"h", Math::RoundToInt(seen->height)}};
    };
    const Ref<Node> board = GameConfig::m_IsVisitingOther ? VisitMgr::instance().pNameBoard() : nullptr;
    state["visit_name_board"] = box(board ? ClearView::ScreenBoxOf(board) : std::nullopt);
    auto page = nlohmann::ordered_json::array();
    // Without an active card the list stays empty, whatever else the page may show. The card's
    // parent is then searched for the boxes that follow it.
    if (const Ref<Node> card = Target("UIPVisitOtherMenu/Image").Find(); card && card->ActiveInHierarchy()) {
        page.push_back(box(Canvases::ScreenRect(card)));
        for (const Rect& kept : ClearSpot::Taken(card->Parent(), ClearSpot::Keep::ButtonsAndWords)) {
            page.push_back(box(kept));
        }
    }
    state["visit_page"] = std::move(page);
    state["visit_buildings"] = VisitMgr::instance().pVisitBuildingList().size();
    state["visit_building"] = VisitMgr::instance().pBuilding();
    // Help that friends gave to the own trees: who gave it, and whether its head has been tapped.
    auto& helped = state["tree_help"] = nlohmann::ordered_json::array();
    for (const auto& help : HelpTreeGrowMgr::instance().pTreeHelpInfoList()) {
        const Ref<Building> tree = BuildingMgr::instance().GetBuildingById(help->m_TreeBuildingId);
        // Help may name a tree that the town no longer has. Its x is then -1, while its y, once
        // turned over, is the height plus 1, such as 1081 for 1080. Test x to tell such an entry.
        const Vec2 point = tree ? Target(tree->NodeRef()).Middle() : Vec2(-1);
        helped.push_back({{"tree", help->m_TreeBuildingId},
                          {"from", help->m_FromPlayerId},
                          {"taken", static_cast<bool>(help->m_Collect)},
                          {"x", Math::RoundToInt(point.x)},
                          {"y", Screen::Height() - Math::RoundToInt(point.y)}});
    }
}

// The invite code, the friend rows with the built-in friend, and the gifts that wait under balloons.
void AddSocialState(nlohmann::ordered_json& state) {
    state["invite_code"] = PlayerMgr::instance().pInviteCode;
    auto& friends = state["friends"] = nlohmann::ordered_json::array();
    for (const FriendRow& row : FriendMgr::instance().pFriendList()) {
        friends.push_back({{"id", row->m_FriendId}, {"state", row->m_State}});
    }
    state["gifts"] = GiftMgr::instance().pGiftList().size();
    state["lucky_chest"] = static_cast<bool>(GiftMgr::instance().pSelfHomeAirballoon());
    // Where the own town's balloons float on screen, which may be beyond its edges.
    auto balloons = nlohmann::ordered_json::array();
    const auto addBalloon = [&](const Ref<Airballoon>& balloon, std::string_view kind) {
        // The chest's balloon is passed in unchecked below, so null has to be handled here. Hidden
        // balloons are left out as well.
        if (!balloon || !balloon->pVisible()) return;
        nlohmann::ordered_json entry{{"kind", kind}};
        AddScreenPoint(entry, balloon->NodeRef()->Child(0) ? balloon->NodeRef()->Child(0) : balloon->NodeRef());
        balloons.push_back(std::move(entry));
    };
    for (const Ref<Airballoon>& balloon : GiftMgr::instance().pGiftAirballoonList()) addBalloon(balloon, "gift");
    addBalloon(GiftMgr::instance().pSelfHomeAirballoon(), "chest");
    state["balloons"] = std::move(balloons);
    // Where a tap reaches the giving tree, whose crown hides much of what stands behind it.
    state["giving_tree"] = nullptr;
    // The key stays null when the town has no such tree; otherwise the first one in the list is
    // used.
    if (const Ref<Building> tree = FindBuilding(BuildingId::GivingTree, 0)) {
        AddScreenPoint(state["giving_tree"], tree->NodeRef());
    }
    AddVisitState(state);
}

// What holds the HUD's buttons away: a selection and its strip, a mode, a modal page, a guide.
static nlohmann::ordered_json HudState() {
    const Ref<Building> selected = BuildingMgr::instance().pBuildingSelect();
    const auto hud = UIRootMgr::PAGE_MAIN_GAME_MENU;
    // "bottom" is false both when the main menu page does not exist and when its buttons are
    // hidden. "selected" gives the kind of the building, not its own id.
    return {
        {"selected", selected ? nlohmann::ordered_json(selected->pConfig().m_Id) : nlohmann::ordered_json(nullptr)},
        {"strip", UIItemList::pListVisible()},
        {"mode", static_cast<int>(BuildingMgr::m_GameUIMode)},
        {"editor", BuildingMgr::instance().pIsBuildingEditorState()},
        {"modal", UISystem::pPageController().GetModalPageCnt()},
        {"bottom", hud && hud->pBottomBtnsVisible()},
        {"guide_begun", GuideMgr::pWasBeginGuide},
        {"in_house", GameConfig::m_IsInHouse},
        {"visiting_flag", GameConfig::m_IsVisitingOther},
    };
}

std::string StateJson() {
    const PlayerMgr& player = PlayerMgr::instance();
    nlohmann::ordered_json state{
        {"in_town", InTown()},
        {"online", GameConfig::ONLINE()},
        {"level", player.pLvl()},
        {"exp", player.pExp()},
        {"coins", player.pCoin()},
        {"diamonds", player.pDiamond()},
        {"village", player.pVillageName()},
        {"pages", CanvasView::Pages()},
    };
    // The first stack creates the "items" object, so with no stacks the key is absent. Should two
    // stacks share an id, the later count stands.
    for (const auto& stack : ItemMgr::instance().pItemList())
        state["items"][std::to_string(stack->pId)] = stack->pCount();
    // This reference is good only until another key is added to state, so the loop has to finish
    // before "trains" goes in. The same holds for the lists below.
    auto& buildings = state["buildings"] = nlohmann::ordered_json::array();
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList()) {
        // This is the plain middle, without the search for a reachable point that AddScreenPoint
        // makes, so something may cover it or it may lie off the screen.
        const Vec2 point = Target(building->NodeRef()).Middle();
        buildings.push_back({{"id", building->pConfig().m_Id},
                             {"building", building->pId},
                             {"x", Math::RoundToInt(point.x)},
                             {"y", Screen::Height() - Math::RoundToInt(point.y)}});
    }
    // Trains: one entry a line, with the seconds that a trip has left.
    auto& trains = state["trains"] = nlohmann::ordered_json::array();
    for (int line = 1; line <= TrainMgr::LINE_COUNT; ++line) {
        // Lines count from 1, and each gets an entry: without a manager or a train it stays
        // "locked" with zeros.
        const TrainPtr train = TrainMgr::isInstanceExist() ? TrainMgr::instance().GetTrain(line) : nullptr;
        std::string_view shown = "locked";
        int loaded = 0, left = 0;
        if (train) {
            // Any state other than READY and GOING is shown as "home".
            shown = train->m_State == TrainMgr::READY ? "loading" : train->m_State == TrainMgr::GOING ? "away" : "home";
            loaded = static_cast<int>(std::ranges::count_if(
                train->m_SeatList, [](const TrainSeatUnit& seat) { return seat.m_NeedState != 0; }));
            if (train->m_State == TrainMgr::GOING) {
                // Time gone is taken from the trip's length, which technology can change. A trip
                // of 300 seconds begun at 50 has run 60.5 at 110.5, so 239.5 remain and 240 goes
                // out; an overdue train shows 0.
                const float gone = Time::SinceStartup() - train->m_StartOutTimeClient;
                left =
                    std::max(0, static_cast<int>(std::ceil(TrainMgr::instance().GetTrainTimeWithTech(*train) - gone)));
            }
        }
        trains.push_back({{"line", line},
                          {"state", shown},
                          {"seats", train ? train->m_SeatList.size() : 0},
                          {"loaded", loaded},
                          {"left", left}});
    }
    // The cargo boat.
    const BoatOrderMgr& boat = BoatOrderMgr::instance();
    if (const BoatOrderUnit* record = boat.pData()) {
        // Once the boat has set out, the clock runs to the next boat; until then, to this one's
        // departure. "left" follows whichever applies, and "rows_done" is counted only in port.
        const float end = record->m_IsSetOut ? boat.pNewBoatTime() : boat.pLeaveTime();
        state["boat"] = {{"state", record->m_IsSetOut ? "away" : "port"},
                         {"order", record->m_OrderId},
                         {"rows_done", record->m_IsSetOut ? 0 : boat.CountCompleteGroups()},
                         {"left", std::max(0, static_cast<int>(std::ceil(end - Time::SinceStartup())))},
                         {"points", record->m_Point}};
    } else {
        state["boat"] = {{"state", "locked"}, {"order", 0}, {"rows_done", 0}, {"left", 0}, {"points", 0}};
    }
    AddMarketState(state);
    state["guest"] = GuestJson();
    state["beasts"] = BeastsJson();
    state["fishing"] = FishingJson();
    AddProgressionState(state);
    state["collections"] = CollectionsJson();
    state["guide"] = RunningGuide();
    state["hud"] = HudState();
    AddMineState(state);
    AddSocialState(state);
    AddExpeditionState(state);
    // The indent of -1 keeps everything on one line, and false lets letters beyond ASCII through
    // unescaped. With replace, bytes that are not valid UTF-8, as a name might hold, become
    // replacement characters; by default dump would throw and the whole state would be lost.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace GameView
}  // namespace tamwick
