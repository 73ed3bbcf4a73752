/*
 * Runs a visit from the request to the return home. VisitOther opens a ten-second wait and either
 * asks the server or builds the system friend's answer on the spot; both ways meet in
 * OnRecvVisitOther, which stores the answer in m_OtherPlayerData and starts a blink.
 * OnVisitFadeOutFinish then swaps the towns, starts the routine that builds the visited one and
 * opens the menu. CorGoHome and LeaveForLogin undo this, moving the own town back before the
 * visited one is cleared and the exit hooks run. GameConfig::m_IsVisitingOther tells the steps
 * that wait whether the visit still stands.
 */
#include "features/social/visit/visit_mgr.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "features/house/house_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_station_building.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/visit/sys_friend_help.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "guide_state/feature_guides.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "town/building/cant_move_building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/page/block_op.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Shorter than the 0.5 s blink. A second tap on the home button after the block is turned away by
// the two checks in BeginGoHome.
constexpr float kHomeBlockTime = 0.2f;

// The fixed places that hear of a visit, in the order they hear of it. The station and the dock come later, once the
// visited save is read.
constexpr std::array kEnterOrder{CantMoveBuilding::ORDER_CENTER, CantMoveBuilding::FINSHING_HUNTER,
                                 CantMoveBuilding::SCIENCE_STATION, CantMoveBuilding::MINE,
                                 CantMoveBuilding::BROKEN_BRIDGE};
// Holds the station and the dock although kEnterOrder does not. If a visit is left before its save
// is read, those two hear the exit without having heard the entry.
constexpr std::array kExitOrder{CantMoveBuilding::ORDER_CENTER,
                                CantMoveBuilding::TRAIN_STATION,
                                CantMoveBuilding::BOAT_ORDER,
                                CantMoveBuilding::FINSHING_HUNTER,
                                CantMoveBuilding::SCIENCE_STATION,
                                CantMoveBuilding::BROKEN_BRIDGE,
                                CantMoveBuilding::MINE};

// The move is relative, so each parking needs exactly one move back. An empty node, such as a road
// without a model, is passed over.
void MoveAlongZ(const Ref<Node>& node, float distance) {
    if (node) node->SetPosition(node->Position() + Vec3(0, 0, distance));
}

}  // namespace

// Starts a request, or drops it quietly for the player's own town or while another answer is
// awaited. The system friend's id gets past the first check whatever the player's own id is.
void VisitMgr::VisitOther(uint32_t playerId, Ref<UIPageCore> visitOtherFromPage) {
    if (playerId != wire::kSystemFriendId && playerId == PlayerMgr::instance().pPlayerId) return;
    if (GameConfig::m_IsVisitingOther) {
        // From the friends page over a visit, one may go on to the next town; not during a blink or in a house.
        const Ref<UIPVisitOtherMenu> menu = UISystem::GetUIPage<UIPVisitOtherMenu>();
        if (!menu || !menu->pVisible()) return;
    }
    if (pWaitingAnswer()) return;

    // The time-out only ends the wait. An answer that comes after it finds pWaitingAnswer false
    // and is dropped in OnRecvVisitOther.
    m_WaitingVisitOtherDataDelay = GameConfig::DelayDo(kAnswerTimeout, {this, [this] {
                                                                            if (pWaitingAnswer())
                                                                                m_WaitingVisitOtherData = -1;
                                                                        }});
    // pWaitingAnswer tests for a value above 0 and -1 means idle, so a request made at time 0 is
    // stored as 0.001 to count as waiting.
    m_WaitingVisitOtherData = std::max(Time::SinceStartup(), 0.001f);
    m_VisitOtherFrom = std::move(visitOtherFromPage);
    if (playerId != wire::kSystemFriendId) return NetCodeMgr::instance().BeginVisitOther(playerId);

    // The system friend lives in the game itself, with no message.
    const PlayerDataFromLocal* save = GameDataLocalStorge::instance().pSysFriendGameData();
    wire::G2C_VisitOther answer{.m_OtherPlayerId = wire::kSystemFriendId};
    if (save) {
        answer.m_Level = save->level;
        answer.m_HeadIcon = static_cast<int16_t>(save->headIcon);
    }
    answer.m_IsLike = PlayerMgr::instance().pIsLikeSysFriend;
    answer.m_LikeNum = PlayerMgr::instance().pSysFriendLikeNum;
    // Goes through the same door as a server's answer, so the wait must already have been opened
    // above or this answer would be dropped as late.
    OnRecvVisitOther({.mMsgId = wire::MSG_ID::VISIT_OTHER, .mResultCode = wire::MSG_CODE::VISIT_SYS_FRIEND}, answer);
}

void VisitMgr::OnRecvVisitOther(const wire::PacketHead& head, const wire::G2C_VisitOther& received) {
    if (!pWaitingAnswer()) return Log::Info("a visit's answer came too late and is dropped");
    m_WaitingVisitOtherData = -1;
    // The timer is stopped with its wait; left running, it could cut short the wait of a later
    // request.
    GameConfig::StopDelayDo(std::exchange(m_WaitingVisitOtherDataDelay, 0));
    // The asking page is closed before the answer is judged, so it goes away on a refusal too.
    if (const Ref<UIPageCore> from = std::exchange(m_VisitOtherFrom, {}); from && from->pVisible()) {
        from->AnimationHide();
    }
    // Only the game's own answer for the system friend carries its code; from the server, id 0 is a refusal.
    const bool systemFriend =
        received.m_OtherPlayerId == wire::kSystemFriendId && head.mResultCode == wire::MSG_CODE::VISIT_SYS_FRIEND;
    if (received.m_OtherPlayerId == wire::kSystemFriendId && !systemFriend) return;

    auto answer = std::make_shared<VisitOtherData>(received);
    // The path of the system friend is chosen by who was visited, never by what a save claims.
    if (systemFriend) {
        // The visit gets its own copy of the save, so help that OnVisitedHelpGiven writes into the
        // record does not change the stored one.
        if (const PlayerDataFromLocal* save = GameDataLocalStorge::instance().pSysFriendGameData()) {
            answer->m_PlayerData = std::make_shared<PlayerDataFromLocal>(*save);
        }
        answer->m_HelpPatchList.clear();
        answer->m_GameData.clear();
    }
    // Must be read before m_IsVisitingOther is set below, since it tells a step from town to town
    // apart from a visit begun at home.
    m_IsVisitNewPlayerWhenVisiting = GameConfig::m_IsVisitingOther;
    answer->m_IsBrokenBridge = false;
    m_OtherPlayerData = answer;
    // Going on from one visited town to the next keeps the view first saved, so the way home ends
    // where the player left the own town.
    if (!GameConfig::m_IsVisitingOther) {
        m_CameraZoonFactorHome = CameraCtrl::instance().GetCurrZoomFactor();
        m_CameraPosHome = CameraCtrl::instance().GetCurrPos();
    }
    UISystem::CreateBlinkEffect(kBlinkTime, kBlinkClosedTime);
    UISystem::pUIBlockOP().BeginNoBlock(kBlinkTime, {this, [this, answer] { OnVisitFadeOutFinish(answer); }});
    GameConfig::m_IsVisitingOther = true;

    if (const FriendRow row = FriendMgr::instance().GetFriendUnit(answer->m_OtherPlayerId)) {
        row->SetVillageName(answer->GetVillageName());
        row->m_Lvl = answer->m_Level;
        row->m_HeadIcon = answer->m_HeadIcon;
        // With the flag down, OnVisitedHelpGiven may write the row's m_IsHelp from the visited
        // save.
        row->m_UpdateHelpFlag = false;
    }
    MarketMgr::instance().OnVisitOther();
    NPCMgr::instance().OnVisitOther();
}

void VisitMgr::OnVisitFadeOutFinish(std::shared_ptr<VisitOtherData> answer) {
    // The visit may have been left meanwhile, or replaced by a later one.
    if (!GameConfig::m_IsVisitingOther || answer != m_OtherPlayerData) return;
    HouseMgr::instance().OnVisitOther(m_IsVisitNewPlayerWhenVisiting);
    HouseMgr::instance().pVisitedSave = answer->m_PlayerData;
    CameraCtrl::instance().MoveTo(GameConfig::CAMERA_LOOK_DEFAULT_POS, ECamMoveMethod::Linear, 0.5f, 0);

    // Either a packed or a decoded save will do. With neither, the visit still opens with its
    // hooks and menu, but no building routine is started.
    const bool buildable = !answer->m_GameData.empty() || answer->m_PlayerData;
    if (m_IsVisitNewPlayerWhenVisiting) {
        ClearAllVisitPlayerBuilding();
        UISystem::DeleteUIPage(UISystem::GetUIPage<UIPVisitOtherMenu>());
    } else {
        HideAllBuildingWhenVisitOther();
        GiftMgr::instance().HideAllAirballoon();
        m_CorInitVisitPlayerBuildingAsyn.Stop();
        Hud().OnEnterVisitOther();
    }
    // Started after the branches above, since both stop this routine. It waits a frame before its
    // first work, so the menu created below is there when ShowVisitedFeatures looks for it.
    if (buildable) m_CorInitVisitPlayerBuildingAsyn = Start(CorInitVisitPlayerBuildingAsyn(answer->m_GameData));
    EnterHooks();
    GiftMgr::instance().RefreshVisitingLuckyChest(answer->m_OtherPlayerId);
    UISystem::CreateAndGetUIPage<UIPVisitOtherMenu>()->ShowWithData(answer);
    // The guides that lead into a friend's town go on from here.
    GuideFriends::m_GoToHomeConfirm = true;
    GuideFriendsHelp::m_GoToHomeConfirm = true;
    GuideHouseMgr::CLICK_CONFIRM = true;
    Entered.Raise();
}

// Also runs when one visited town follows another, and then no ExitHooks call comes in between.
void VisitMgr::EnterHooks() const {
    for (const int type : kEnterOrder) {
        if (const Ref<CantMoveBuilding> place = CantMoveBuilding::Find(type)) place->OnEnterVisitOther();
    }
    MarketMgr::instance().OnEnterVisitOther();
    NPCMgr::instance().OnEnterVisitOther();
}

void VisitMgr::ExitHooks() const {
    for (const int type : kExitOrder) {
        if (const Ref<CantMoveBuilding> place = CantMoveBuilding::Find(type)) place->OnExitVisitOther();
    }
    MarketMgr::instance().OnExitVisitOther();
    NPCMgr::instance().OnExitVisitOther();
}

void VisitMgr::HideAllBuildingWhenVisitOther() {
    // Parking twice would move everything by double the distance, and the single move back would
    // not undo it.
    if (std::exchange(m_HideAllBuildingWhenVisitOther, true)) return;
    TownView::HIDE_ALL_BUILDING_WHEN_VISIT_OTHER = true;
    BuildingMgr& town = BuildingMgr::instance();
    for (const Ref<Building>& building : town.GetBuildingList()) {
        MoveAlongZ(building->pTransform(), -TownView::kParkingDistance);
        building->OnHideAllBuildingWhenVisitOther();
    }
    for (const RoadPtr& road : town.GetRoadUnitList()) MoveAlongZ(road->m_RoadGO, -TownView::kParkingDistance);
}

void VisitMgr::ShowAllBuildingWhenFinishVisitOther() {
    if (!std::exchange(m_HideAllBuildingWhenVisitOther, false)) return;
    TownView::HIDE_ALL_BUILDING_WHEN_VISIT_OTHER = false;
    BuildingMgr& town = BuildingMgr::instance();
    for (const Ref<Building>& building : town.GetBuildingList()) {
        MoveAlongZ(building->pTransform(), TownView::kParkingDistance);
        building->OnShowAllBuildingWhenFinishVisitOther();
    }
    for (const RoadPtr& road : town.GetRoadUnitList()) MoveAlongZ(road->m_RoadGO, TownView::kParkingDistance);
    town.OnLayoutChanged();
}

void VisitMgr::BeginGoHome() {
    if (!GameConfig::m_IsVisitingOther || m_CorGoHome.Running()) return;
    UISystem::pUIBlockOP().Begin(kHomeBlockTime);
    m_CorGoHome = Start(CorGoHome());
}

Sequence VisitMgr::CorGoHome() {
    // Cleared before the first wait, so an OnVisitFadeOutFinish still pending gives up instead of
    // opening a town on the way home.
    GameConfig::m_IsVisitingOther = false;
    m_WaitingVisitOtherData = -1;
    UISystem::CreateBlinkEffect(kBlinkTime, kBlinkClosedTime);
    co_await Seconds{kBlinkTime};
    CameraCtrl::instance().MoveTo(m_CameraPosHome, ECamMoveMethod::Linear, m_CameraZoonFactorHome, 0);
    Hud().OnExitVisitOther();
    ShowAllBuildingWhenFinishVisitOther();
    ClearAllVisitPlayerBuilding();
    ExitHooks();
    HouseMgr::instance().pVisitedSave = nullptr;
    co_await NextFrame{};
    HouseMgr::instance().OnExitVisitOther();
    // Gifts that came while away wait over any part of the town: they float into the view the player comes home to.
    GiftMgr::instance().BringGiftAirballoonsIntoView();
    UISystem::DeleteUIPage(UISystem::GetUIPage<UIPVisitOtherMenu>());
    Left.Raise();
}

void VisitMgr::LeaveForLogin() {
    m_WaitingVisitOtherData = -1;
    GameConfig::StopDelayDo(std::exchange(m_WaitingVisitOtherDataDelay, 0));
    m_CorGoHome.Stop();
    // CorGoHome clears the visiting flag before its blink. If it was stopped there, only the
    // parked town shows that there is still something to undo.
    if (!GameConfig::m_IsVisitingOther && !m_HideAllBuildingWhenVisitOther) return;
    UISystem::DeleteUIPage(UISystem::GetUIPage<UIPVisitOtherMenu>());
    Hud().OnExitVisitOther();
    ShowAllBuildingWhenFinishVisitOther();
    ClearAllVisitPlayerBuilding();
    ExitHooks();
    HouseMgr::instance().pVisitedSave = nullptr;
    // Falls after the hooks here, whereas on the way home they run with the flag already cleared.
    GameConfig::m_IsVisitingOther = false;
    Left.Raise();
}

void VisitMgr::OnVisitedHelpGiven() {
    if (!m_OtherPlayerData || !m_OtherPlayerData->m_PlayerData) return;
    PlayerDataFromLocal& save = *m_OtherPlayerData->m_PlayerData;
    // The pages load copies; the record that the help flags are read from takes them back.
    if (const std::shared_ptr<TrainVisitData>& trains = TrainMgr::instance().pVisitData()) {
        // The shorter list sets the bound, and a train without visit data keeps the seats it had
        // in the save.
        for (size_t i = 0; i < save.trainList.size() && i < trains->m_TrainList.size(); ++i) {
            if (trains->m_TrainList[i]) save.trainList[i].m_SeatList = trains->m_TrainList[i]->m_SeatList;
        }
    }
    if (m_VisitedBoat && m_VisitedBoat->boatOrderUnit) save.boatOrderUnit = m_VisitedBoat->boatOrderUnit;
    if (m_OtherPlayerData->m_OtherPlayerId == wire::kSystemFriendId) SysFriendHelpMgr::instance().OnVisitHelped(save);
    if (const FriendRow row = FriendMgr::instance().GetFriendUnit(m_OtherPlayerData->m_OtherPlayerId);
        row && !row->m_UpdateHelpFlag) {
        // Asked only after the seats and boxes are written back, so the help just given counts.
        row->m_IsHelp = IsOtherRequestHelp();
    }
    if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>()) menu->RefreshHelpBtnFlag();
}

bool VisitMgr::IsOtherRequestHelp() const {
    return m_OtherPlayerData &&
           (m_OtherPlayerData->IsBoatHelp() || m_OtherPlayerData->IsTrainHelp() || m_OtherPlayerData->GetHelpIsland());
}

}  // namespace tamwick
