// The station in a friend's town: the help boat sent to the friend's island, the face of whoever helped them over
// their station, and the news that someone else got there first.
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/pages/science_load_page.h"
#include "features/expedition/science_station_building.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/visit/sys_friend_help.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/records/social.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

const Vec3 kStationHeadPos{0, 5.17f, 0};
constexpr float kUploadDelay = 0.5f;

}  // namespace

// Builds a new Island on each call by joining the unit the visited player asked help for with its
// config row. The result is empty when no visit is loaded, no help is asked or the kind has no
// row. Otherwise m_Config is set, which is why ToHelpExpeditionAtk can dereference it unchecked.
IslandPtr ScienceStationBuilding::GetVisitedHelpIsland() {
    const std::shared_ptr<VisitOtherData>& visit = VisitMgr::instance().pOtherPlayerData();
    const IslandUnit* asked = visit ? visit->GetHelpIsland() : nullptr;
    if (!asked) return {};
    const ExpeditionIslandConfig* row = ExpeditionIslandConfigMgr::GetIslandConfigUnit(asked->m_Id);
    if (!row) {
        Log::Info("expeditions: the visited island kind {} has no row", asked->m_Id);
        return {};
    }
    auto island = std::make_shared<Island>();
    // Assigns only the IslandUnit part of the new object. The values taken from the row are set
    // afterwards, so this copy cannot overwrite them.
    static_cast<IslandUnit&>(*island) = *asked;
    island->m_Config = row;
    island->m_ShowTime = row->m_Duration;
    island->m_TotalExpPoint = row->m_HP;
    island->FillShowingAwards();
    return island;
}

// Returns true only once the help boat is out. The checks run before this method changes the boat,
// the visited save or the friend row, so a refusal leaves no half-started voyage in them.
bool ScienceStationBuilding::ToHelpExpeditionAtk(int metalItemId) {
    // Held by value, not by reference, so the visit data behind save stays alive through the many
    // calls below.
    const std::shared_ptr<VisitOtherData> visit = VisitMgr::instance().pOtherPlayerData();
    if (!visit || !visit->m_PlayerData || !m_ExpeditionData) return false;
    PlayerDataFromLocal& save = *visit->m_PlayerData;
    const IslandPtr island = GetVisitedHelpIsland();
    if (!island || !save.myBoat) return false;
    ExpeditionBoat& boat = m_ExpeditionData->m_HelpBoat;
    if (boat.State() != ExpeditionState::HOME) return false;
    const ExpeditionIslandConfig& row = *island->m_Config;
    // The count is compared as unsigned, so a negative need is raised to 0 first. Cast directly,
    // -1 would become 4294967295 and no stock would be enough.
    if (ItemMgr::instance().GetItemCnt(row.m_NeedItem.m_ItemId) <
        static_cast<uint32_t>(std::max(0, row.m_NeedItem.m_ItemNum))) {
        PayVoyage(row.m_NeedItem, 0);
        return false;
    }
    m_NeedPlayHelpBoatTurnAround = true;
    PayVoyage(row.m_NeedItem, metalItemId);

    // A visitor helps one voyage once.
    save.expIsSendHelp = 0;
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::FinishHuntingWithFriendCount, 1);
    const uint32_t owner = visit->m_OtherPlayerId;
    // A friend row that already has m_UpdateHelpFlag set keeps its m_IsHelp, and an owner who is
    // not in the friend list is skipped.
    if (const FriendRow friendRow = FriendMgr::instance().GetFriendUnit(owner);
        friendRow && !friendRow->m_UpdateHelpFlag) {
        friendRow->m_IsHelp = VisitMgr::instance().IsOtherRequestHelp();
    }
    m_ExpeditionData->m_ToHelpPlayerId = save.playerId;
    m_ExpeditionData->m_ToHelpHeadIcon = save.headIcon;
    m_ExpeditionData->m_ToHelpPlayerName = visit->GetVillageName();

    boat.State(ExpeditionState::OUT);
    boat.m_SerialId += 1;
    boat.m_IslandId = island->m_Id;
    boat.m_IslandSerialId = island->m_SerialId;
    // The start is stored in server time, converted from the client's running clock, which begins
    // anew with each launch.
    boat.m_BeginExpeditionTime = NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup());
    boat.m_MetalItemId = metalItemId;
    boat.m_SpecialAwardOddsAdd = 0;
    // A help voyage lasts m_HelpExpeditionTime, not the m_Duration that GetVisitedHelpIsland puts
    // in m_ShowTime.
    boat.m_ExpeditionTime = row.m_HelpExpeditionTime;
    boat.m_IslandName = row.pName();
    boat.m_IslandIcon = row.m_Icon2;
    boat.m_ShowingExpAwardItemId = island->m_ShowingExpAwardItemId;
    boat.m_ShowingExpAwardOdds = island->m_ShowingExpAwardOdds;
    // The boat object is reused from voyage to voyage, so awards left from the last one must go
    // before this one sails.
    boat.m_AwardNormal.clear();
    boat.m_AwardChest.clear();
    boat.m_AwardBig.clear();
    RefreshHelpBoatRes(false);

    // The server is told the serial of the friend's own boat, not of the help boat.
    // OnRecvOtherExpeditionBeHelp compares a boat serial of the same kind.
    if (owner != wire::kSystemFriendId) {
        NetCodeMgr::instance().BeginExpeditionStartToHelp(save.myBoat->m_SerialId, owner);
    } else {
        // The system friend thanks at once, and its boat comes home.
        ThankMailMgr::instance().OnRecvSysFriendThankMail(ThankMailMgr::kSysFriendMailType);
        SysFriendHelpMgr::instance().OnSysFriendExpHelp();
        save.myBoat->m_State = EXPEDITION_BOAT_STATE::IDLE;
        save.myBoat->m_IslandSerialId = 0;
        save.myBoat->m_IslandId = 0;
    }
    if (GameConfig::m_IsVisitingOther) HideSomethingOnEnterVisit();
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay);
    return true;
}

// The friend list is updated wherever the player is. The remaining steps change the town on
// screen, so they need a visit, and the helper is recorded only if that visit is to the player
// named in the notice.
void ScienceStationBuilding::OnRecvOtherExpeditionBeHelp(const wire::G2C_NotifyOtherExpeditionBeHelp& notice) {
    FriendMgr::instance().SetNeedsHelp(notice.m_NeedHelpPlayerId, notice.m_NeedHelpIsHelp != 0);
    if (!GameConfig::m_IsVisitingOther) return;
    if (const Ref<UIPScienceLoad> load = UISystem::GetVisibleUIPage<UIPScienceLoad>()) load->AnimationHide();
    const std::shared_ptr<VisitOtherData>& visit = VisitMgr::instance().pOtherPlayerData();
    if (!visit || visit->m_OtherPlayerId != notice.m_NeedHelpPlayerId || !visit->m_PlayerData) return;
    PlayerDataFromLocal& save = *visit->m_PlayerData;
    // A serial that differs means the notice belongs to another voyage of that boat. A helper
    // already recorded stays, so the first one wins.
    if (!save.myBoat || save.myBoat->m_SerialId != notice.m_ExpBoatSerialId || save.expHelpMePlayerId != 0) return;
    save.expHelpMePlayerId = notice.m_PlayerId;
    save.expHelpMeHeadIcon = notice.m_HeadIcon;
    ShowHelpOtherHeadIcon();
    HideHelpFlag();
    if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>()) menu->RefreshHelpBtnFlag();
}

// Does nothing if a head is already up, so repeated calls do not stack icons. The head value is
// used only when the visit data reports a helper.
void ScienceStationBuilding::ShowHelpOtherHeadIcon() {
    const std::shared_ptr<VisitOtherData>& visit = VisitMgr::instance().pOtherPlayerData();
    int16_t head = 0;
    if (m_HelpOtherHeadIcon || !visit || !visit->GetExpitionHelperHeadIcon(head)) return;
    m_HelpOtherHeadIcon = MakeHeadIcon(m_Transform, kStationHeadPos, head, {});
}

}  // namespace tamwick
