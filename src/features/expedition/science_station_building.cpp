// The station itself: its record, the sea of islands and the way there and back.
#include "features/expedition/science_station_building.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/pages/award_pages.h"
#include "features/expedition/pages/finish_now_page.h"
#include "features/expedition/pages/island_flag.h"
#include "features/expedition/pages/science_load_page.h"
#include "features/expedition/pages/science_main_menu.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/time_helper.h"
#include "fx/effects/fade_game_object.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/building/building_config.h"
#include "town/building/place_on_model.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"
#include "ui/guide_mask.h"
#include "ui/tips/float_tips.h"
#include "ui/ui_system.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

constexpr float kIslandY = -0.88f;
constexpr float kSceneFade = 0.5f;
constexpr float kIslandFade = 1;

float Now() { return Time::SinceStartup(); }
uint64_t ServerNow() { return NetCodeMgr::instance().GetServerTimeByClient(Now()); }
float ClientTime(uint64_t server) { return NetCodeMgr::instance().GetClientTimeByServer(server); }

int StationLevel() {
    // Without a row for the station, level 1 is enough to open it.
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::ScienceStation, 1);
    return row ? row->m_Level_Need : 1;
}

bool Unlocked() { return static_cast<int>(PlayerMgr::instance().pLvl()) >= StationLevel(); }

// Closes the screen, with input blocked, and acts in the dark.
void BehindBlink(float closedTime, Action action) {
    UISystem::CreateBlinkEffect(kSceneFade, closedTime);
    UISystem::pUIBlockOP().Begin(kSceneFade, std::move(action));
}

}  // namespace

// Making

Ref<ScienceStationBuilding> ScienceStationBuilding::Create() {
    // The island spots are filled in here because InitIslandRes looks them up as soon as a record
    // is loaded or begun.
    instance = CreatePlaceOnModel<ScienceStationBuilding>("ScienceStation", "ScienceStationBuilding", SCIENCE_STATION);
    instance->m_Transform = instance->NodeRef();
    instance->InitIslandPos();
    return instance;
}

// Puts a building on a model that is already in the scene, so a node with that tag must exist. The
// building gets a root of its own at the model's position, and the model passes its taps on to it.
Ref<ScienceStationHomeBuilding> ScienceStationHomeBuilding::Create() {
    const Ref<Node> model = Scenes::FindWithTag("ScienceStationHome");
    const Ref<Node> root = Node::Create("ScienceStationHomeBuilding");
    root->SetPosition(model->Position());
    instance = root->Add<ScienceStationHomeBuilding>();
    instance->pBuildingType(SCIENCE_STATION_HOME);
    instance->m_Transform = root;
    model->GetOrAdd<Collider3DOnClick>()->m_CantMoveBuilding = instance;
    return instance;
}

void ScienceStationHomeBuilding::OnSelect() {
    if (GameConfig::m_IsVisitingOther) return;
    CantMoveBuilding::OnSelect();
    // A tap in town has no effect here, since IslandsToHome returns at once unless the sea is
    // shown.
    if (ScienceStationBuilding::instance) ScienceStationBuilding::instance->IslandsToHome();
}

void ScienceStationBuilding::InitIslandPos() {
    constexpr std::array<Vec2, 7> kSpots{Vec2{124.7016f, -52.447f}, {123.2016f, -61.447f}, {131.58f, -54.84f},
                                         {116.42f, -52.77f},        {128.85f, -62.79f},    {135.2016f, -59.947f},
                                         {139.16f, -51.4f}};
    // Spots are counted from 1 while the array starts at 0, so spot 1 is (124.7016, -0.88,
    // -52.447). The same number is part of the name of the player's boat line, so changing the
    // order here would send boats along the wrong line.
    for (int pos = 1; pos <= 7; ++pos) m_IslandPosMap[pos] = Vec3(kSpots[pos - 1].x, kIslandY, kSpots[pos - 1].y);
}

Vec3 ScienceStationBuilding::GetIslandPos(int pos) {
    // Without a station, or for an unknown spot, the answer is the zero vector.
    if (!instance) return Vec3(0);
    const auto found = instance->m_IslandPosMap.find(pos);
    return found != instance->m_IslandPosMap.end() ? found->second : Vec3(0);
}

// Life

void ScienceStationBuilding::StopCorUpdate() {
    // Stops the spawn timer, both voyages and the countdowns of the islands. The quick runs in
    // corPlayFinish are not among them. The first three are stopped even when there is no record.
    m_CorUpdateIslandRefresh.Stop();
    m_CorUpdateIslandRefresh = {};
    for (BoatSide* side : {&m_MySide, &m_HelpSide}) {
        side->corUpdate.Stop();
        side->corUpdate = {};
    }
    if (!m_ExpeditionData) return;
    for (const IslandPtr& island : m_ExpeditionData->m_Islands) {
        island->m_CorIslandShowUpdate.Stop();
        island->m_CorIslandShowUpdate = {};
    }
}

// A record of an earlier login leaves nothing behind in the scene.
static void ForgetIslands(ExpeditionUnit* data) {
    if (!data) return;
    for (const IslandPtr& island : data->m_Islands) {
        // The countdown is stopped before the flag and the model it belongs to are destroyed.
        // There is no fading here, unlike in IslandLeave.
        island->m_CorIslandShowUpdate.Stop();
        if (island->m_UICell) island->m_UICell->DoDestroy();
        if (island->m_IslandTransform) island->m_IslandTransform->Destroy();
    }
}

void ScienceStationBuilding::ForgetLogin() {
    // The voyage sequences hold references into the record, so they are stopped before it is
    // dropped.
    StopCorUpdate();
    ForgetIslands(m_ExpeditionData.get());
    m_ExpeditionData.reset();
    m_IslandSelect = {};
    m_CurrIslandSerialId = 0;
    // Its boats, wherever they were, flags, labels, ways and faces.
    for (BoatSide* side : {&m_MySide, &m_HelpSide}) {
        // A quick run refers to the record as well and StopCorUpdate leaves it running, so it has
        // to end here, before it gets another frame.
        side->corPlayFinish.Stop();
        side->corPlayFinish = {};
        side->homeTime = 0;
        DestroyBoatLine(*side);
    }
    DestroyAllBoat();
    DestroyAllOutFlag();
    DestroyAllTimeLabel();
    HideMoorageBuildTip();
    HideHelpMeHeadIcon();
    HideHelpFlag();
}

// Builds the station from a saved login, after clearing whatever an earlier one left. The islands
// come first, then the boats, and the figures last, because a boat's line and label depend on its
// island.
void ScienceStationBuilding::InitFromData(const PlayerDataFromLocal& data) {
    ForgetLogin();
    // Without a saved boat there is no earlier record. One is begun if the player's level is high
    // enough; otherwise it stays null until OnLevelUp begins it.
    if (!data.myBoat) {
        if (Unlocked()) InitData();
        return;
    }

    m_ExpeditionData = std::make_unique<ExpeditionUnit>();
    ExpeditionUnit& exp = *m_ExpeditionData;
    // The time of the last spawn attempt is not kept, so a run waits a whole idle time from its start.
    m_LastRefreshIslandTime = 0;
    m_CurrIslandSerialId = data.currIslandSerialId;

    exp.m_IsSendHelp = data.expIsSendHelp != 0;
    exp.m_ToHelpPlayerId = data.expToHelpPlayerId;
    exp.m_ToHelpHeadIcon = data.expToHelpHeadIcon;
    exp.m_ToHelpPlayerName = data.expToHelpPlayerName;
    exp.m_HelperPlayerId = data.expHelpMePlayerId;
    exp.m_HelperHeadIcon = data.expHelpMeHeadIcon;
    exp.m_HelperPlayerName = data.expHelpMePlayerName;
    exp.m_CollectHelp = data.expHelpMeCollect != 0;

    for (const IslandUnit& saved : data.islands) {
        const ExpeditionIslandConfig* row = ExpeditionIslandConfigMgr::GetIslandConfigUnit(saved.m_Id);
        if (!row) {
            LogSkippedIsland(saved.m_Id);
            continue;
        }
        auto island = std::make_shared<Island>();
        // Copies just the saved part of the island. Its scene nodes and its countdown keep their
        // defaults until InitIslandRes fills them.
        static_cast<IslandUnit&>(*island) = saved;
        // A spot outside the range would have no position in the map, and GetIslandPos would place
        // the island at the origin.
        island->m_Pos = std::clamp(island->m_Pos, 1, ExpeditionIslandConfigMgr::ISLAND_POS_COUNT);
        island->m_Config = row;
        AddIsland(island);
        InitIslandRes(island);
    }
    // How long the next spawn attempt waits depends on how many islands there are.
    const ExpeditionBasicConfig* basic = ExpeditionIslandConfigMgr::GetBasicConfigUnit(std::ssize(exp.m_Islands));
    m_IslandRefreshIdleTime = basic ? basic->m_RefreshTime : 0;

    static_cast<ExpeditionBoatUnit&>(exp.m_Boat) = *data.myBoat;
    if (data.helpBoat) static_cast<ExpeditionBoatUnit&>(exp.m_HelpBoat) = *data.helpBoat;
    // NONE would make RefreshBoatRes remove the player's boat altogether. With a record in place,
    // the boat has to be at least at home.
    if (exp.m_Boat.State() == ExpeditionState::NONE) exp.m_Boat.State(ExpeditionState::HOME);

    // A boat saved after its last award was taken, but before it was sent home, has nothing left
    // to collect. It goes home here, because ExpeditionStart refuses a boat that is BACK.
    if (exp.m_Boat.State() == ExpeditionState::BACK && exp.m_Boat.IsAllAwardClear()) exp.m_Boat.GoHome();
    if (exp.m_HelpBoat.State() == ExpeditionState::BACK && exp.m_HelpBoat.IsAllAwardClear()) {
        exp.m_HelpBoat.GoHome();
        exp.m_ToHelpPlayerId = 0;
    }
    const BuildingConfigUnit* moorage = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Moorage, 1);
    if (moorage && static_cast<int>(PlayerMgr::instance().pLvl()) < moorage->m_Level_Need) {
        PlayerMgr::instance().pFinishGuideFriendScienceBoat(false);
    }

    // A boat whose island kind is gone from the table cannot go on with its voyage.
    for (ExpeditionBoat* boat : {&exp.m_Boat, &exp.m_HelpBoat}) {
        // No island id means that the boat has no voyage to look up.
        if (boat->m_IslandId <= 0) continue;
        const ExpeditionIslandConfig* row = ExpeditionIslandConfigMgr::GetIslandConfigUnit(boat->m_IslandId);
        if (!row) {
            LogSkippedIsland(boat->m_IslandId);
            // A boat that is already BACK keeps the awards it was saved with; they were drawn on
            // arrival and no longer need the table.
            if (boat->State() == ExpeditionState::OUT) boat->GoHome();
            continue;
        }
        if (boat == &exp.m_Boat) {
            // The travel time is read from the table again, so a change there also reaches a
            // voyage that is under way.
            boat->m_ExpeditionTime = row->m_ExpeditionTime;
        } else {
            boat->m_ExpeditionTime = row->m_HelpExpeditionTime;
            // The help boat sails to an island that is looked up by its kind alone, so the name,
            // icon and award list are copied into its record.
            boat->m_IslandName = row->pName();
            boat->m_IslandIcon = row->m_Icon2;
            boat->m_ShowingExpAwardItemId = row->ShownAwardIds();
            boat->m_ShowingExpAwardOdds = row->ShownAwardOdds();
        }
    }

    RefreshMyBoatRes();
    RefreshHelpBoatRes(true);
    // The helper's face stays until the player has acknowledged the help, which m_CollectHelp
    // records.
    if (exp.m_HelperPlayerId != 0 && !exp.m_CollectHelp) ShowHelpMeHeadIcon();
    StartSpawnTimer();
}

// An island table without that kind: the island, or the boat's voyage to it, is left out and logged.
void ScienceStationBuilding::LogSkippedIsland(int islandId) {
    GameDataLocalStorge::instance().LeftOut(fmt::format("island of kind {}, which no table row knows,", islandId));
}

// The counterpart of InitFromData: what one writes the other reads, so a new saved field has to be
// added to both.
void ScienceStationBuilding::WriteTo(PlayerDataFromLocal& data) const {
    const ExpeditionUnit* exp = m_ExpeditionData.get();
    data.currIslandSerialId = m_CurrIslandSerialId;
    data.islands.clear();
    if (!exp) {
        // An empty boat is how InitFromData recognises that there is no record. The other fields
        // are reset as well, so that nothing of an earlier state remains in the data.
        data.myBoat.reset();
        data.helpBoat.reset();
        data.expIsSendHelp = 0;
        data.expToHelpPlayerId = data.expHelpMePlayerId = 0;
        data.expToHelpHeadIcon = data.expHelpMeHeadIcon = 0;
        data.expToHelpPlayerName.clear();
        data.expHelpMePlayerName.clear();
        data.expHelpMeCollect = 0;
        return;
    }
    data.myBoat = exp->m_Boat;
    data.helpBoat = exp->m_HelpBoat;
    // The island count is one byte.
    for (const IslandPtr& island : exp->m_Islands) {
        if (data.islands.size() < 255) data.islands.push_back(*island);
    }
    data.expIsSendHelp = exp->m_IsSendHelp ? 1 : 0;
    data.expToHelpPlayerId = exp->m_ToHelpPlayerId;
    data.expToHelpHeadIcon = exp->m_ToHelpHeadIcon;
    data.expToHelpPlayerName = exp->m_ToHelpPlayerName;
    data.expHelpMePlayerId = exp->m_HelperPlayerId;
    data.expHelpMeHeadIcon = exp->m_HelperHeadIcon;
    data.expHelpMePlayerName = exp->m_HelperPlayerName;
    data.expHelpMeCollect = exp->m_CollectHelp ? 1 : 0;
}

// Begins the record of a player who has just reached the station: the own boat at home, the help
// boat not yet in use, and the serial numbers starting over, so that the first island gets 1.
void ScienceStationBuilding::InitData() {
    m_ExpeditionData = std::make_unique<ExpeditionUnit>();
    m_ExpeditionData->m_Boat.State(ExpeditionState::HOME);
    m_ExpeditionData->m_HelpBoat.State(ExpeditionState::NONE);
    m_CurrIslandSerialId = 0;
    // A first attempt is made at once, with no spots to avoid. It also sets the waiting time, so
    // the timer started below does not try again straight away.
    RefreshIslandNum({}, false);
    RefreshMyBoatRes();
    RefreshHelpBoatRes(false);
    if (GameConfig::m_IsVisitingOther) HideSomethingOnEnterVisit();
    StartSpawnTimer();
}

void ScienceStationBuilding::OnLevelUp() {
    // An existing record must not be touched, since InitData would replace it with an empty one.
    if (m_ExpeditionData || !Unlocked()) return;
    StopCorUpdate();
    InitData();
}

// Clears the sequences and figures and brings the camera back, but leaves the record in place.
// ForgetLogin drops that when the next login is loaded.
void ScienceStationBuilding::OnLoginClear() {
    StopCorUpdate();
    for (BoatSide* side : {&m_MySide, &m_HelpSide}) {
        side->corPlayFinish.Stop();
        side->corPlayFinish = {};
    }
    GameConfig::SetCameraMoveRangeAtHome();
    CameraCtrl::instance().MoveTo(m_CameraPosHome, ECamMoveMethod::Linear, m_CameraZoonFactorHome, 0);
    DestroyAllBoat();
    DestroyAllOutFlag();
    DestroyAllTimeLabel();
    DestroyBoatLine(m_MySide);
    DestroyBoatLine(m_HelpSide);
    m_IslandSelect = {};
}

// The two scenes

void ScienceStationBuilding::OnSelect() {
    CantMoveBuilding::OnSelect();
    // In another player's town the tap offers help with their station and does not open the sea.
    if (GameConfig::m_IsVisitingOther) {
        if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>()) {
            menu->OnClickHelpBuilding(SCIENCE_STATION);
        }
        return;
    }
    if (GameConfig::m_IsOnScience) {
        IslandsToHome();
        return;
    }
    if (!Unlocked()) {
        UIPLockPage::ShowWithData(0, GameConfig::GetString("expislandlock.name"), StationLevel());
        return;
    }
    // While a guide is running, the tap counts only if the station's own guide has begun.
    if (GuideMgr::pWasBeginGuide && !GuideScienceStation::pBeginThisGuide) return;
    if (TrySendThankMail()) return;
    HomeToIslands();
}

void ScienceStationBuilding::HomeToIslands() {
    if (GameConfig::m_IsOnScience) return;
    // Set before the screen closes, so a second tap during the blink finds the change already
    // under way.
    GameConfig::m_IsOnScience = true;
    CameraCtrl& camera = CameraCtrl::instance();
    // The view of the town is kept here, and IslandsToHome returns to it.
    m_CameraZoonFactorHome = camera.GetCurrZoomFactor();
    m_CameraPosHome = camera.GetCurrPos();
    BehindBlink(0.4f, {this, [this] {
                           // This runs later than the tap. If the way home was begun in the
                           // meantime, the scene must not be set up for the sea.
                           if (!GameConfig::m_IsOnScience) return;
                           Hud().OnEnterHunting();
                           GameConfig::SetCameraMoveRangeAtScience();
                           CameraCtrl::instance().MoveTo(GameConfig::CAMERA_SCIENCE_LOOK_DEFAULT_POS,
                                                         ECamMoveMethod::Linear, 0.95f, 0);
                           m_Page = UISystem::CreateAndGetUIPage<UIPScienceMainMenu>();
                           m_Page->AnimationShow();
                           if (m_ExpeditionData) {
                               for (const IslandPtr& island : m_ExpeditionData->m_Islands) {
                                   // An island whose model has already been taken away is passed
                                   // over.
                                   if (!island->m_IslandTransform) continue;
                                   island->m_IslandTransform->SetActive(true);
                                   if (island->m_UICell) island->m_UICell->UpdateUI();
                               }
                           }
                           for (BoatSide* side : {&m_MySide, &m_HelpSide}) {
                               if (side->outLine) side->outLine->SetActive(true);
                           }
                           // The label moves from the flag in town to the boat at sea. It is
                           // rebuilt, because CreateTimeLabel cannot move an existing one.
                           RefollowTimeLabel(m_MySide, true);
                           RefollowTimeLabel(m_HelpSide, true);
                       }});
}

void ScienceStationBuilding::IslandsToHome(Action onFinish) {
    if (!GameConfig::m_IsOnScience) return;
    GameConfig::m_IsOnScience = false;
    // The panel goes with the page, so the island chosen for it is let go too: otherwise the next tap on that island
    // would count as a tap on the one already chosen, and open nothing.
    if (const IslandPtr chosen = std::exchange(m_IslandSelect, nullptr); chosen && chosen->m_UICell) {
        // The flag of a chosen island is hidden while the panel is open, so it has to be shown
        // again.
        chosen->m_UICell->SetVisible(true);
    }
    BehindBlink(0.1f, {this, [this, onFinish = std::move(onFinish)] {
                           // If the player has turned back to the sea by now, nothing of this
                           // happens, and onFinish is not called either. Otherwise onFinish runs
                           // while the screen is dark, when the camera is home and the page is
                           // gone.
                           if (GameConfig::m_IsOnScience) return;
                           Hud().OnExitHunting();
                           GameConfig::SetCameraMoveRangeAtHome();
                           CameraCtrl::instance().MoveTo(m_CameraPosHome, ECamMoveMethod::Linear,
                                                         m_CameraZoonFactorHome, 0);
                           if (m_Page) UISystem::DeleteUIPage(m_Page);
                           m_Page = {};
                           onFinish();
                           if (m_ExpeditionData) {
                               for (const IslandPtr& island : m_ExpeditionData->m_Islands) {
                                   // The models are hidden, not destroyed. The countdowns were
                                   // started on the station and go on, so an island can leave
                                   // while the town is shown.
                                   if (island->m_IslandTransform) island->m_IslandTransform->SetActive(false);
                               }
                           }
                           for (BoatSide* side : {&m_MySide, &m_HelpSide}) {
                               if (side->outLine) side->outLine->SetActive(false);
                           }
                           RefollowTimeLabel(m_MySide, false);
                           RefollowTimeLabel(m_HelpSide, false);
                       }});
}

void ScienceStationBuilding::OnEnterVisitOther() {
    CantMoveBuilding::OnEnterVisitOther();
    HideSomethingOnEnterVisit();
}

void ScienceStationBuilding::OnExitVisitOther() {
    CantMoveBuilding::OnExitVisitOther();
    HideHelpFlag();
    ShowSomethingOnExitVisit();
    DestroyOtherBoatAndHelpBoat();
    HideHelpOtherHeadIcon();
}

// Which of the flags, tips and faces exist depends on the state of the boats, so a null node is
// simply passed over.
static void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// The nodes are hidden, not destroyed, and ShowSomethingOnExitVisit brings them back. Both
// functions must name the same nodes, or something would stay hidden after the visit.
// RefreshBoatRes calls this again during a visit, because voyages go on and create new nodes.
void ScienceStationBuilding::HideSomethingOnEnterVisit() {
    for (const Ref<Node>& node :
         {m_MoorageTip, m_MySide.outFlag, m_HelpSide.outFlag, m_HelpMeHeadIcon, m_HelpMeHeadIconOnIsland}) {
        SetActive(node, false);
    }
    for (BoatSide* side : {&m_MySide, &m_HelpSide}) {
        if (side->town && side->town->m_NPC) side->town->m_NPC->SetActive(false);
        if (side->timeLabel) side->timeLabel->NodeRef()->SetActive(false);
    }
}

void ScienceStationBuilding::ShowSomethingOnExitVisit() {
    for (const Ref<Node>& node :
         {m_MoorageTip, m_MySide.outFlag, m_HelpSide.outFlag, m_HelpMeHeadIcon, m_HelpMeHeadIconOnIsland}) {
        SetActive(node, true);
    }
    for (BoatSide* side : {&m_MySide, &m_HelpSide}) {
        if (side->town && side->town->m_NPC) side->town->m_NPC->SetActive(true);
        if (side->timeLabel) side->timeLabel->NodeRef()->SetActive(true);
    }
}

// Islands

void ScienceStationBuilding::StartSpawnTimer() {
    // The old timer is stopped first; two of them would make twice as many checks.
    m_CorUpdateIslandRefresh.Stop();
    m_CorUpdateIslandRefresh = Start(CorUpdateIslandRefresh());
}

Sequence ScienceStationBuilding::CorUpdateIslandRefresh() {
    while (true) {
        // Looks once a second whether the waiting time is over. After an attempt at 100 with 60
        // seconds to wait, the first check from 160 on tries again. RefreshIslandNum sets both
        // values anew.
        if (Now() >= m_LastRefreshIslandTime + static_cast<float>(m_IslandRefreshIdleTime)) {
            RefreshIslandNum(GetCurrIslandPosList(), false);
        }
        co_await Seconds{1};
    }
}

// Makes one attempt to bring a new island, with odds that depend on how many there are. avoidPos
// names the spots that the new island should not take.
void ScienceStationBuilding::RefreshIslandNum(std::vector<int> avoidPos, bool test) {
    if (!m_ExpeditionData) return;
    const std::vector<int> ids = GetCurrIslandIdList();
    const ExpeditionBasicConfig* basic = ExpeditionIslandConfigMgr::GetBasicConfigUnit(std::ssize(ids));
    if (!basic && !m_LoggedNoBasicRow) {
        // Remembered so that the warning is logged once and not with each further attempt.
        m_LoggedNoBasicRow = true;
        Log::Warning("expeditions: the basic table has no row for {} islands, so no island comes", ids.size());
    }
    // A test draws 0, which succeeds whenever the odds are above zero. Otherwise, with odds of
    // 0.3, a draw of 0.25 brings an island and a draw of 0.3 does not.
    const float r = test ? 0 : Random::Value();
    if (basic && r < basic->m_RefreshOdds && basic->m_RefreshOdds > 0) {
        if (const ExpeditionIslandConfig* row = ExpeditionIslandConfigMgr::GetNewIslandConfigUnitByWeight(ids)) {
            auto island = std::make_shared<Island>();
            island->m_Id = row->m_Id;
            island->m_Config = row;
            island->m_Pos = ExpeditionIslandConfigMgr::GetNewIslandPos(avoidPos);
            island->m_CurrExpPoint = 0;
            island->m_BeginShowTime = ServerNow();
            // When the next number would be 0, 1 is taken instead, since 0 is the value that
            // stands before the first island.
            m_CurrIslandSerialId = m_CurrIslandSerialId + 1 == 0 ? 1 : m_CurrIslandSerialId + 1;
            island->m_SerialId = m_CurrIslandSerialId;
            AddIsland(island);
            InitIslandRes(island);
        }
    }
    // The waiting time starts again whether or not an island came; otherwise a failed draw would
    // be repeated every second.
    m_LastRefreshIslandTime = Now();
    const ExpeditionBasicConfig* after =
        ExpeditionIslandConfigMgr::GetBasicConfigUnit(std::ssize(m_ExpeditionData->m_Islands));
    // Without a row the next attempt waits a minute rather than come every second.
    m_IslandRefreshIdleTime = after ? after->m_RefreshTime : 60;
}

// Gives an island its values from the table, its model, flag, tap handler and countdown. New
// islands and loaded ones both pass through here, after AddIsland has put them in the record.
void ScienceStationBuilding::InitIslandRes(const IslandPtr& island) {
    const ExpeditionIslandConfig* row = island->m_Config;
    if (!row) return;
    island->m_ShowTime = row->m_Duration;
    island->m_TotalExpPoint = row->m_HP;
    island->m_BigAward = ExpeditionIslandConfigMgr::CalIslandFinishAward(*row);
    island->FillShowingAwards();

    const Ref<Node> model = Templates::Instantiate(row->m_ModelRes);
    model->SetName(row->m_ModelRes);
    island->m_IslandTransform = model;
    model->SetPosition(GetIslandPos(island->m_Pos));
    if (!island->m_UICell) island->m_UICell = UIIslandFlag::Create(Hud().pTitleUIRoot, island);

    const Ref<Collider3DOnClick> click = model->GetOrAdd<Collider3DOnClick>();
    // A weak pointer, so that the handler does not keep an island alive that has left. A tap that
    // comes too late finds nothing and does nothing.
    const std::weak_ptr<Island> weak = island;
    click->onClick = {model, [weak] {
                          if (const IslandPtr tapped = weak.lock(); tapped && instance) instance->OnClickIsland(tapped);
                      }};
    // In town nobody would see the island fade in, so it is just hidden until HomeToIslands shows
    // it.
    if (GameConfig::m_IsOnScience) {
        FadeGameObject::FadeIn(model, kIslandFade);
    } else {
        model->SetActive(false);
    }
    SetFlagProgress(*island);
    if (island->m_UICell) island->m_UICell->SetName(row->pName());

    if (!m_IslandSelect || m_IslandSelect->m_SerialId != island->m_SerialId) {
        island->m_CorIslandShowUpdate = Start(CorIslandShowUpdate(island));
        return;
    }
    m_IslandSelect = island;
    if (island->m_UICell) island->m_UICell->SetVisible(false);
    if (m_Page) island->m_TxtShowTime = m_Page->pTxtLeaveTime();
    island->m_CorIslandShowUpdate = Start(CorIslandShowUpdate(island));
    const ExpeditionBoat& boat = m_ExpeditionData->m_Boat;
    if (boat.State() == ExpeditionState::BACK && boat.m_IslandSerialId == island->m_SerialId) OnClickGround();
}

void ScienceStationBuilding::SetFlagProgress(const Island& island) {
    // An m_HP of 0 is refused because it is the divisor below. 45 points of 60 show as 0.75.
    if (!island.m_UICell || !island.m_Config || island.m_Config->m_HP <= 0) return;
    island.m_UICell->SetProgress(static_cast<float>(island.m_CurrExpPoint) / static_cast<float>(island.m_Config->m_HP));
}

// Counts down the time an island stays and sends it away at the end. The pointer is taken by
// value, so the island outlives its removal from the record for as long as the sequence needs it.
Sequence ScienceStationBuilding::CorIslandShowUpdate(IslandPtr island) {
    // InitFromData creates the islands before it copies the boats. Without this frame, an island
    // whose time is up could be judged before the boat on its way there is known, and would leave
    // too early.
    co_await NextFrame{};
    const float begin = ClientTime(island->m_BeginShowTime);
    const float duration = static_cast<float>(island->m_ShowTime);
    while (true) {
        float left = std::max(0.0f, begin + duration - Now());
        if (island->m_DisappearNowForTest) {
            Log::Warning("expeditions: island {} is sent away by a test", island->m_SerialId);
            island->m_DisappearNowForTest = false;
            left = 0;
        }
        const bool explored = IsIslandExploring(*island);
        // The two texts differ for an explored island whose own time ends no later than the boat's
        // voyage: there the boat's return decides, so no countdown is shown.
        island->m_TimeString = explored && left <= m_MySide.homeTime
                                   ? GameConfig::GetString("Common.T140")
                                   : GameConfig::GetString("Common.T138", TimeHelper::GetMatchTimeStringEx(
                                                                              left, PlayerMgr::instance().pLanguage()));
        if (island->m_UICell) island->m_UICell->SetTip(island->m_TimeString);
        // The panel shows the chosen island, so other islands must not write to its text.
        if (m_IslandSelect == island && island->m_TxtShowTime) island->m_TxtShowTime->SetText(island->m_TimeString);
        // An island stays while the player's boat is on its way, even with its time used up, and
        // leaves at the first check after the boat has arrived.
        if (left <= 0 && !explored) {
            IslandLeave(island);
            co_return;
        }
        co_await Seconds{1};
    }
}

void ScienceStationBuilding::IslandLeave(const IslandPtr& island) {
    if (island->m_UICell) island->m_UICell->DoDestroy();
    island->m_UICell = {};
    if (const Ref<Node> model = std::exchange(island->m_IslandTransform, {})) {
        // The model remains visible while it fades, so it loses its tap handler first.
        if (const Ref<Collider3DOnClick> c = model->Get<Collider3DOnClick>()) c->Destroy();
        // A hidden model needs no fading and is destroyed at once.
        if (model->ActiveInHierarchy()) {
            FadeGameObject::FadeOut(model, kIslandFade, 0, RenderQueue::Transparent, false,
                                    {model, [model] { model->Destroy(); }});
        } else {
            model->Destroy();
        }
    }
    // Taken before the island is removed, so its own spot is still in the list. An island that
    // follows at once will then not be placed where the old one is still fading.
    const std::vector<int> spots = GetCurrIslandPosList();
    // The argument must not be a reference to an element of the record's own list, since this
    // erases that element. CorIslandShowUpdate passes its own copy.
    RemoveIsland(island);
    const ExpeditionBasicConfig* basic =
        ExpeditionIslandConfigMgr::GetBasicConfigUnit(std::ssize(m_ExpeditionData->m_Islands));
    // A waiting time below one second means that the next attempt is made right here, without the
    // timer.
    if (basic && basic->m_RefreshTime < 1) RefreshIslandNum(spots, false);
    // Closes the panel if it showed this island, which also clears m_IslandSelect.
    if (m_IslandSelect == island) OnClickGround();
    island->m_CorIslandShowUpdate = {};
}

void ScienceStationBuilding::AddIsland(const IslandPtr& island) {
    if (m_ExpeditionData) m_ExpeditionData->m_Islands.push_back(island);
}

void ScienceStationBuilding::RemoveIsland(const IslandPtr& island) {
    if (!m_ExpeditionData) return;
    // The serial number is copied into the test, so that it does not depend on the pointer passed
    // in while the elements are being moved.
    std::erase_if(m_ExpeditionData->m_Islands,
                  [serial = island->m_SerialId](const IslandPtr& i) { return i->m_SerialId == serial; });
}

IslandPtr ScienceStationBuilding::GetIslandBySerialId(int serialId) const {
    return GetIslandBySerialId(m_ExpeditionData.get(), serialId);
}

IslandPtr ScienceStationBuilding::GetIslandBySerialId(const ExpeditionUnit* data, int serialId) {
    if (!data) return {};
    for (const IslandPtr& island : data->m_Islands) {
        if (island->m_SerialId == serialId) return island;
    }
    return {};
}

bool ScienceStationBuilding::IsIslandExploring(const Island& island) const {
    if (!m_ExpeditionData) return false;
    // Just the player's own boat counts; a voyage of the help boat does not hold an island here.
    const ExpeditionBoat& boat = m_ExpeditionData->m_Boat;
    return boat.State() == ExpeditionState::OUT && boat.m_IslandSerialId == island.m_SerialId;
}

std::vector<int> ScienceStationBuilding::GetCurrIslandIdList() const {
    std::vector<int> ids;
    if (!m_ExpeditionData) return ids;
    for (const IslandPtr& island : m_ExpeditionData->m_Islands) {
        if (island->m_Id > 0) ids.push_back(island->m_Id);
    }
    return ids;
}

std::vector<int> ScienceStationBuilding::GetCurrIslandPosList() const {
    std::vector<int> spots;
    if (!m_ExpeditionData) return spots;
    for (const IslandPtr& island : m_ExpeditionData->m_Islands) {
        if (island->m_Id > 0) spots.push_back(island->m_Pos);
    }
    return spots;
}

IslandPtr ScienceStationBuilding::GetOnsIslandTransform() const {
    if (!m_ExpeditionData || m_ExpeditionData->m_Islands.empty()) return {};
    // New islands are added at the end of the list, so the first is the one that has been in it
    // longest.
    return m_ExpeditionData->m_Islands.front();
}

void ScienceStationBuilding::RefreshNextIslandTest() { RefreshIslandNum(GetCurrIslandPosList(), true); }

void ScienceStationBuilding::RefreshOneIslandDisappear() {
    // Merely leaves a request, which the island's countdown takes up at its next pass. An island
    // that is being explored uses the request up and stays.
    if (const IslandPtr first = GetOnsIslandTransform()) first->m_DisappearNowForTest = true;
}

// Chooses an island, and the state of the boat decides what follows. A boat at home opens the
// island's panel, a boat that is back has its awards collected first, and a boat at sea offers to
// finish its voyage or, for another island, shows a tip.
void ScienceStationBuilding::OnClickIsland(IslandPtr island) {
    if (!island || !m_ExpeditionData) return;
    if (m_IslandSelect) {
        // A tap on the island that is already chosen changes nothing.
        if (m_IslandSelect->m_SerialId == island->m_SerialId) return;
        if (m_IslandSelect->m_UICell) m_IslandSelect->m_UICell->SetVisible(true);
    }
    m_IslandSelect = island;
    const ExpeditionBoat& boat = m_ExpeditionData->m_Boat;
    if (boat.State() == ExpeditionState::BACK) {
        // Lets go of the island chosen a moment ago; otherwise the next tap on it would end at the
        // check above.
        OnClickGround();
        UIPCollectExpeditionAward::ShowWithData(m_ExpeditionData->m_Boat, false);
        UISystem::pFloatTips().Show(GameConfig::GetString("Common.T152"));
        return;
    }
    if (boat.State() == ExpeditionState::OUT && boat.m_IslandSerialId != island->m_SerialId) {
        if (island->m_IslandTransform)
            Hud().CreateTipsTextUI(island->m_IslandTransform, GameConfig::GetString("Common.T153"), 2);
        OnClickGround();
        return;
    }
    if (boat.State() == ExpeditionState::OUT) {
        if (TrySendThankMail()) {
            OnClickGround();
            return;
        }
        if (!m_PageExpFinishNow)
            m_PageExpFinishNow = UIPExpeditionFinishNow::ShowWithData(m_ExpeditionData->m_Boat, false);
        return;
    }
    if (island->m_UICell) island->m_UICell->SetVisible(false);
    CameraCtrl& camera = CameraCtrl::instance();
    // Kept before the camera moves in, because OnClickGround goes back to this zoom.
    m_CameraScaleFactorBeforeSelectIsland = camera.GetCurrZoomFactor();
    const Vec3 at = island->m_IslandTransform ? island->m_IslandTransform->Position() : GetIslandPos(island->m_Pos);
    camera.MoveTo(at + Vec3(2, 0, 0), ECamMoveMethod::Linear, 0.3f, CAMERA_MOVE_TIME);
    if (m_Page && m_Page->pVisible()) m_Page->OnClickIsland(island);
}

// Undoes a choice: closes the panel, shows the island's flag again and restores the zoom where the
// camera stands. Starting a voyage and the leaving of a chosen island end a choice in the same
// way.
void ScienceStationBuilding::OnClickGround(Vec2i tile) {
    if (m_Page && m_Page->pVisible()) m_Page->OnClickGround(tile);
    // Without a chosen island there is no zoom to restore, so the camera is left alone.
    if (m_IslandSelect) {
        if (m_IslandSelect->m_UICell) m_IslandSelect->m_UICell->SetVisible(true);
        CameraCtrl& camera = CameraCtrl::instance();
        camera.MoveTo(camera.GetCurrPos(), ECamMoveMethod::Linear, m_CameraScaleFactorBeforeSelectIsland,
                      CAMERA_MOVE_TIME);
    }
    if (const Ref<UIPScienceLoad> load = UISystem::GetVisibleUIPage<UIPScienceLoad>()) load->AnimationHide();
    // Cleared last, because the steps above still need the chosen island.
    m_IslandSelect = {};
}

}  // namespace tamwick
