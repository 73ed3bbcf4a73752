/*
 * Puts the guild's task board and store on tagged models in the town and answers a tap on either
 * with a notice. The board also links the guild hall's signals to the task list, HUD and activity
 * page, and takes in server messages about bought tasks, the week's race and the season rankings.
 * The race list stays in falling order of points and a guild's rank is its index plus one, so a
 * change of points removes the row and inserts it again. Create connects the signals, and only if
 * the guild hall exists by then.
 */
#include "features/guild/tasks/cooperative_task_building.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "guide_state/guide_mgr.h"
#include "items/item_mgr.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "town/building/place_on_model.h"
#include "town/building_mgr.h"
#include "ui/events/collider_click.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

constexpr float kNoticeHeight = 2.0f;

// Puts a fixed building's component on a new node where the tagged model stands, and makes the model tappable.
template <class Place>
Ref<Place> CreateAtTag(std::string_view nodeName, std::string_view tag, int type) {
    // The tag and the node name trade places here. Both are string views, so a mix-up would
    // compile and search for the wrong tag.
    const Ref<Place> place = CreatePlaceOnModel<Place>(tag, nodeName, type);
    if (!place) Log::Error("the town has no place tagged {}", tag);
    return place;
}

// Neither building opens anything: the guild's task and store pages are reached from elsewhere.
void SayNotOpen(CantMoveBuilding& place) {
    // While visiting another town or during the beginner's guide a tap does nothing at all, not
    // even the base class's selection.
    if (GameConfig::m_IsVisitingOther || GuideMgr::pWasBeginGuide) return;
    // The qualified call bypasses virtual dispatch. A plain place.OnSelect() would reach the
    // override, which calls this function again without end.
    place.CantMoveBuilding::OnSelect();
    Hud().CreateTipsTextUI(place.NodeRef(), GameConfig::GetString("Common.T142"), kNoticeHeight, false, false);
}

void TakeDiamonds(int diamonds) { ItemMgr::instance().AddItem(ItemId::Diamond, -diamonds, false, true); }

}  // namespace

void CooperativeTaskBuilding::Create() {
    instance = CreateAtTag<CooperativeTaskBuilding>("CooperativeTaskBuilding", "CoopTask", COOPERATIVE_TASK);
    // Without the tagged model there is no board to load the flag into, so no signal gets
    // connected either.
    if (!instance) return;
    instance->m_DoingCooTask = LocalStorgeConst::GetCooTaskDoing();
    // The guild hall tells of the guild's comings and goings; the tasks follow them.
    if (const Ref<CooperativeBuilding> guild = CooperativeBuilding::instance) {
        CooperativeTaskBuilding* board = instance.Get();
        guild->GuildStateArrived.Connect(board, [] { CooperativeBuilding::instance->CooperativeGetTaskList(); });
        guild->MemberLeft.Connect(board,
                                  [](uint32_t playerId) { CooperativeBuilding::instance->OnCooMemberLeft(playerId); });
        guild->LeftGuild.Connect(board, [board] {
            board->pDoingCooTask(false);
            // The flag showed a task of the guild just left.
            if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().HideCooTaskGoingFlag();
            if (const auto page = UIPCoopActive::Visible()) page->AnimationHide();
        });
        guild->OwnMatchBarChanged.Connect(board, [] {
            if (const auto page = UIPCoopActive::Visible()) page->ShowListP1(false);
        });
    }
}

void CooperativeTaskBuilding::OnSelect() { SayNotOpen(*this); }

void CooperativeTaskBuilding::OnLoginClear() {
    m_WeekMatchRank.clear();
    m_PrevSeasonMatchRank.clear();
    m_SeasonMatchRank.clear();
    HideTaskTip();
    HideMatchAwardTip();
    HideMatchGoingTip();
}
void CooperativeTaskBuilding::OnDeselect() { CantMoveBuilding::OnDeselect(); }
void CooperativeTaskBuilding::OnEnterVisitOther() { CantMoveBuilding::OnEnterVisitOther(); }
void CooperativeTaskBuilding::OnExitVisitOther() { CantMoveBuilding::OnExitVisitOther(); }

// The three tips share one offset and one click handler, so a tap on whichever is up ends in
// OnClickIconTipUI.
Ref<Node> CooperativeTaskBuilding::ShowTip(std::string_view icon, int withCheck) {
    return GameConfig::CreateCommonTip(NodeRef(), GameConfig::GetSprite(icon), m_CooTaskTipUIOffset,
                                       {this, &CooperativeTaskBuilding::OnClickIconTipUI}, withCheck, true, 0);
}

void CooperativeTaskBuilding::ShowTaskTip(std::string_view taskIcon, bool success) {
    // A tip already up is left alone even when the icon or result differs, so it must be hidden
    // before it can show another task. The mark is 1 for success and -1 otherwise; the match tips
    // pass 0.
    if (!m_CooTaskTip) m_CooTaskTip = ShowTip(taskIcon, success ? 1 : -1);
}

void CooperativeTaskBuilding::HideTaskTip() { DestroyAndForget(m_CooTaskTip); }

void CooperativeTaskBuilding::ShowMatchAwardTip() {
    if (!m_CooMatchAwardTip) m_CooMatchAwardTip = ShowTip("lz_icon8", 0);
}

void CooperativeTaskBuilding::HideMatchAwardTip() { DestroyAndForget(m_CooMatchAwardTip); }

void CooperativeTaskBuilding::ShowMatchGoingTip() {
    if (!m_CooMatchGoingTip) m_CooMatchGoingTip = ShowTip("lz_icon9", 0);
}

void CooperativeTaskBuilding::HideMatchGoingTip() { DestroyAndForget(m_CooMatchGoingTip); }

void CooperativeTaskBuilding::OnClickIconTipUI() {
    if (!BuildingMgr::instance().pIsBuildingEditorState()) OnSelect();
}

void CooperativeTaskBuilding::pDoingCooTask(bool doing) {
    // Setting the value it already has ends here and spares a write to the preferences.
    if (doing == m_DoingCooTask) return;
    m_DoingCooTask = doing;
    LocalStorgeConst::SaveCooTaskDoing(doing);
}

void CooperativeTaskBuilding::OnRecvRefreshTaskByDiamondSuccess(const wire::G2C_CooRefreshTaskByDiamond& data) {
    TakeDiamonds(data.m_Diamond);
}

void CooperativeTaskBuilding::OnRecvBuyTaskByDiamondSuccess(const wire::G2C_CooBuyTask& data) {
    TakeDiamonds(data.m_Diamond);
    CooperativeBuilding& guild = *CooperativeBuilding::instance;
    if (auto* me = guild.GetMyCooMember(PlayerMgr::instance().pPlayerId)) {
        // The message carries the total, so it replaces the old count instead of being added to
        // it.
        me->m_TotalBuyTaskNum = data.m_TotalBuyCooTaskNum;
        if (const auto page = UIPCoopActive::Visible()) page->RefreshRemainTaskNumUI();
    }
}

// The pointer leads into the vector, so inserting or removing rows can leave it dangling. Copy the
// row before changing the list.
CooperativeWeekMatchRank* CooperativeTaskBuilding::GetCooInWeekMatchRank(uint32_t cooId) {
    const auto found = std::ranges::find(m_WeekMatchRank, cooId, &CooperativeWeekMatchRank::m_Id);
    return found != m_WeekMatchRank.end() ? &*found : nullptr;
}

bool CooperativeTaskBuilding::DelCooInWeekMatchRank(uint32_t cooId) {
    const auto found = std::ranges::find(m_WeekMatchRank, cooId, &CooperativeWeekMatchRank::m_Id);
    if (found == m_WeekMatchRank.end()) return false;
    m_WeekMatchRank.erase(found);
    return true;
}

int CooperativeTaskBuilding::AddCooInWeekMatchRank(const CooperativeWeekMatchRank& rank) {
    // The search relies on the falling order and stops at the first row with strictly fewer
    // points, so a tie goes below the rows already there. With 50, 40, 40, 20, a new 40 lands at
    // index 3 and the result is 4; with no smaller row it goes to the end. The id is not checked,
    // so the guild's old row has to be removed first.
    const auto below = std::ranges::find_if(m_WeekMatchRank, [&rank](const CooperativeWeekMatchRank& row) {
        return row.m_CurrWeekPoint < rank.m_CurrWeekPoint;
    });
    const auto placed = m_WeekMatchRank.insert(below, rank);
    return static_cast<int>(placed - m_WeekMatchRank.begin()) + 1;
}

void CooperativeTaskBuilding::OnRecvCooWeekMatchTeams(const wire::G2C_CooWeekMatchTeams& data) {
    for (const CooperativeWeekMatchRank& update : data.m_WeekRank) {
        CooperativeWeekMatchRank* row = GetCooInWeekMatchRank(update.m_Id);
        // Status 1 takes the guild out of the race; if it was not listed, the removal finds
        // nothing and changes nothing.
        if (update.m_Status == 1) {
            DelCooInWeekMatchRank(update.m_Id);
            continue;
        }
        if (!row) {
            AddCooInWeekMatchRank(update);
            continue;
        }
        // The row keeps its own status; only what the guild looks like and its points change.
        CooperativeWeekMatchRank moved = *row;
        moved.m_Name = update.m_Name;
        moved.m_Badge = update.m_Badge;
        moved.m_CurrWeekPoint = update.m_CurrWeekPoint;
        // The erase makes row unusable, which is why the copy comes first. Inserting anew restores
        // the order: in 50, 30, 10, a rise from 10 to 35 gives 50, 35, 30.
        DelCooInWeekMatchRank(update.m_Id);
        AddCooInWeekMatchRank(moved);
    }
    // The trim waits until the whole message is applied. Rows with status 2 go one at a time until
    // 15 are left; when none is marked the loop ends and the list stays longer. Of 17 rows with
    // one marked, 16 remain.
    while (static_cast<int>(m_WeekMatchRank.size()) > WEEK_MATCH_RANK_MAX) {
        const auto dropped = std::ranges::find(m_WeekMatchRank, 2, &CooperativeWeekMatchRank::m_Status);
        if (dropped == m_WeekMatchRank.end()) break;
        m_WeekMatchRank.erase(dropped);
    }
    if (const auto page = UIPCoopActive::Visible()) page->OnRecvCooWeekMatchTeamsUpdate();
}

void CooperativeTaskBuilding::OnMyCooWeekPointChange() {
    const CooperativeRow& unit = CooperativeBuilding::instance->pMyCooperativeUnit();
    if (!unit) return;
    CooperativeWeekMatchRank* row = GetCooInWeekMatchRank(unit->m_Id);
    // A guild that is not in the list is not added here, so its points wait for a message that
    // lists it.
    if (!row) return;
    CooperativeWeekMatchRank moved = *row;
    moved.m_CurrWeekPoint = CooperativeBuilding::instance->GetCooTaskTotalFinishPoint();
    DelCooInWeekMatchRank(moved.m_Id);
    AddCooInWeekMatchRank(moved);
}

int CooperativeTaskBuilding::GetMyCoopRankNumInWeekMatch() const {
    CooperativeBuilding& guild = *CooperativeBuilding::instance;
    if (!guild.IsInCooperative()) return 0;
    const uint32_t id = guild.pMyCooperativeUnit()->m_Id;
    const auto found = std::ranges::find(m_WeekMatchRank, id, &CooperativeWeekMatchRank::m_Id);
    return found != m_WeekMatchRank.end() ? static_cast<int>(found - m_WeekMatchRank.begin()) + 1 : 0;
}

void CooperativeTaskBuilding::OnRecvCooSeasonMatchRank(const wire::G2C_CooSeasonMatchRank& data) {
    // A message replaces the whole list. Any season id other than the previous one counts as the
    // current season.
    if (data.m_SeasonId == CooperativeBuilding::instance->GetPrevSeasonId()) {
        m_PrevSeasonMatchRank = data.m_SeasonRank;
    } else {
        m_SeasonMatchRank = data.m_SeasonRank;
    }
}

void CooperativeStoreBuilding::Create() {
    instance = CreateAtTag<CooperativeStoreBuilding>("CooperativeStoreBuilding", "CoopStore", COOPERATIVE_STORE);
}

void CooperativeStoreBuilding::OnSelect() { SayNotOpen(*this); }
void CooperativeStoreBuilding::OnDeselect() { CantMoveBuilding::OnDeselect(); }
void CooperativeStoreBuilding::OnEnterVisitOther() { CantMoveBuilding::OnEnterVisitOther(); }
void CooperativeStoreBuilding::OnExitVisitOther() { CantMoveBuilding::OnExitVisitOther(); }

}  // namespace tamwick
