/*
 * Runs the visits of one guest at a time from a single record and a single state. A loop that
 * ticks each second starts an arrival when its time has come and a departure when the stay is
 * over; each sets a Ready state, and a delayed step turns that into a walk. A deal, a refusal or a
 * stay that runs out sends the guest off and at once overwrites the record with the next guest,
 * while the old figure is still walking. The state returns to None only when that walk ends, which
 * lets the next arrival begin.
 */
#include "features/npc/guests/guest_visitor_mgr.h"

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/world/collider.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/guests/guest_visit_buy.h"
#include "features/npc/guests/guest_visitor_config.h"
#include "features/npc/townsfolk/npc_config.h"
#include "features/progression/profile/town_hall.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/basic_config.h"
#include "guide_state/feature_guides.h"
#include "guide_state/pending_guides.h"
#include "items/item_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kFaceHeight = 1;
constexpr float kFaceTime = 4;
constexpr float kStepDelay = 1;
constexpr float kFadeInTime = 0.3f;
constexpr float kFadeOutTime = 2;
constexpr float kWalkInYaw = 180;
constexpr Vec3 kColliderCenter{-0.02580455f, 0.3377609f, -0.02629575f};
constexpr Vec3 kColliderSize{0.4526411f, 0.7720124f, 0.7537555f};
// No guest comes while the tables cannot make one.
constexpr float kNever = std::numeric_limits<float>::max();

float Now() { return Time::SinceStartup(); }
int PlayerLevel() { return static_cast<int>(PlayerMgr::instance().pLvl()); }

// The states in which a stay can run out. The leaving states are left out, so one guest is timed
// out once.
bool IsInTown(VisitorState state) {
    using enum VisitorState;
    return state == ReadyGoInto || state == GoInto || state == Waiting;
}

}  // namespace

std::string_view ToString(VisitorState state) {
    switch (state) {
        case VisitorState::None: return "None";
        case VisitorState::ReadyGoInto: return "ReadyGoInto";
        case VisitorState::GoInto: return "GoInto";
        case VisitorState::Waiting: return "Waiting";
        case VisitorState::ReadyLeave: return "ReadyLeave";
        case VisitorState::Leave: return "Leave";
    }
    return "?";
}

void GuestVisitorMgr::Init() { instance(); }

// Before the arrival this exceeds the stay: with a stay of 60 and the guest due in 20 seconds it
// gives 80.
float GuestVisitorMgr::pTimeLeft() const {
    if (!m_HasUnit) return 0;
    const GuestVisitorUnit& guest = m_GuestVisitorUnit;
    return std::max(0.0f, guest.m_GetVisitStartTimeByClient + static_cast<float>(guest.m_VisitStayTi) - Now());
}

// Restarts the stay from this moment. Both clocks must move together: the client time drives the
// loop, the server time is what gets saved.
void GuestVisitorMgr::SetArrivalNow() {
    m_GuestVisitorUnit.m_GetVisitStartTimeByClient = Now();
    m_GuestVisitorUnit.m_VisitStartTime = NetCodeMgr::instance().GetServerTimeByClient(Now());
}

// Overwrites the record in place with the next guest. m_IsCDIng is left alone, so the value set by
// NpcLeave lasts until the new guest arrives.
void GuestVisitorMgr::SetNextGuestVistorData(bool sameNPCLoop, bool isStartNow) {
    GuestVisitorUnit& guest = m_GuestVisitorUnit;
    if (++guest.m_SerialId == 0) guest.m_SerialId = 1;
    // Read before the count changes, because the pause until the next guest comes from the row of
    // the visit just ended.
    const GuestVisitorConfigUnit* previous = GuestVisitorConfigMgr::GetConfigUnit(guest.m_LoopVisitCnt);

    if (sameNPCLoop) {
        ++guest.m_LoopVisitCnt;
        // Past the last row the count begins again with the same guest: with rows 1 to 5, visit 5
        // is followed by visit 1.
        if (!GuestVisitorConfigMgr::GetConfigUnit(guest.m_LoopVisitCnt)) guest.m_LoopVisitCnt = 1;
    } else {
        guest.m_LoopVisitCnt = 1;
        if (const NPCConfigUnit* npc = NPCConfigMgr::GetNPCConfigUnitByLevel(PlayerLevel(), guest.m_NpcId)) {
            guest.m_NpcId = npc->m_Id;
        } else {
            Log::Warning("No islander can call as a guest; {} comes again", guest.m_NpcId);
        }
    }

    const GuestVisitorConfigUnit* row = GuestVisitorConfigMgr::GetConfigUnit(guest.m_LoopVisitCnt);
    const float factor = row ? Random::Range(row->m_MinPriceFactor, row->m_MaxPriceFactor) : 0;
    const ItemConfigUnit* item = ItemConfigMgr::GetGuestRequestItem(PlayerLevel());
    const NPCConfigUnit* npc = NPCConfigMgr::GetConfigUnit(guest.m_NpcId);
    if (!row || !item || !npc) {
        Log::Warning("No guest can be drawn for visit {} at level {}", guest.m_LoopVisitCnt, PlayerLevel());
        guest.m_RequestItemId = 0;
        guest.m_GetVisitStartTimeByClient = kNever;
        return;
    }

    guest.m_RequestItemId = item->m_Id;
    guest.m_RequestItemCnt = Random::Between(item->m_GuestMinNeed, item->m_GuestMaxNeed);
    // In single precision, and in this order, so that a price never moves by a coin between builds.
    const float price = factor * item->m_SellPrice * static_cast<float>(guest.m_RequestItemCnt);
    // Rounded up: a factor of 1.5, a sell price of 7 and 3 goods make 31.5, so the guest pays 32.
    guest.m_RequestTotalPrice = static_cast<int>(std::ceil(price));

    // The record still holds the last guest's gift, so it is cleared before the draw. The count
    // may stay stale, since an id of 0 already means no gift.
    guest.m_SpecialItemId = 0;
    guest.m_SpecialRewardRate = row->m_SpecialRewardRate;
    if (Random::Value() <= row->m_SpecialRewardRate) {
        // A guest whose gifts cannot be drawn brings none.
        if (const NPCGuestRewardUnit* gift = NPCConfigMgr::GetGuestSpecialReward(*npc)) {
            guest.m_SpecialItemId = gift->m_ItemId;
            guest.m_SpecialItemCnt = Random::Between(gift->m_MinCnt, gift->m_MaxCnt);
        }
    }

    guest.m_VisitStayTi = row->m_VisitStayTi;
    float arrival = Now();
    // The first guest has no previous row, as its count was 0, and is due at once. Otherwise a
    // pause of 60 to 120 gives 60 to 119 seconds from now.
    if (previous && !isStartNow) {
        arrival += static_cast<float>(Random::Range(previous->m_MinIntervalTi, previous->m_MaxIntervalTi));
    }
    guest.m_GetVisitStartTimeByClient = arrival;
    guest.m_VisitStartTime = NetCodeMgr::instance().GetServerTimeByClient(arrival);
    guest.m_RequestText =
        row->m_Dialog.empty() ? "" : row->m_Dialog[Random::Range(0, static_cast<int>(row->m_Dialog.size()))];
}

// Begins from a blank record, whose visit count of 0 makes the first guest due immediately.
void GuestVisitorMgr::ResetVisitorUnit() {
    m_GuestVisitorUnit = {};
    m_HasUnit = true;
    SetNextGuestVistorData(false, false);
    GameConfig::ToGuestVistorGuideWhenGameIdle = true;
}

// Restores the saved guest, or starts the first one if the level allows it. The time loop starts
// last, when the record is complete.
void GuestVisitorMgr::InitFromData(const PlayerDataFromLocal& data) {
    // Nothing of an earlier login or town stays.
    ClearAllGuestVisitUnit();
    if (data.guestVistorSerialId != 0) {
        GuestVisitorUnit& guest = m_GuestVisitorUnit;
        m_HasUnit = true;
        guest.m_SerialId = data.guestVistorSerialId;
        guest.m_LoopVisitCnt = data.guestVistorLoopCnt;
        guest.m_VisitStartTime = data.guestVistorBeginTime;
        guest.m_NpcId = data.guestVistorNPCId;
        guest.m_RequestItemId = data.guestVistorRequestItemId;
        guest.m_RequestItemCnt = data.guestVistorRequestItemNum;
        guest.m_RequestTotalPrice = data.guestVistorRequestTotalPrice;
        guest.m_SpecialItemId = data.guestVistorSpecialItemId;
        guest.m_SpecialItemCnt = data.guestVistorSpecialItemNum;
        guest.m_IsCDIng = data.cding == 1;
        // The client clock counts from startup, so a client time from an earlier session means
        // nothing now; it is worked out again from the server time.
        guest.m_GetVisitStartTimeByClient = NetCodeMgr::instance().GetClientTimeByServer(guest.m_VisitStartTime);
        if (const GuestVisitorConfigUnit* row = GuestVisitorConfigMgr::GetConfigUnit(guest.m_LoopVisitCnt)) {
            guest.m_VisitStayTi = row->m_VisitStayTi;
            guest.m_SpecialRewardRate = row->m_SpecialRewardRate;
            // The drawn line is not saved, so a restored guest speaks the first line of its row.
            guest.m_RequestText = row->m_Dialog.empty() ? "" : row->m_Dialog.front();
        } else {
            Log::Warning("The saved guest is on visit {}, which the guest table lacks", guest.m_LoopVisitCnt);
        }
        if (!ItemConfigMgr::GetItemConfigUnit(guest.m_RequestItemId)) {
            Log::Warning("The saved guest asks for item {}, which is unknown; another comes", guest.m_RequestItemId);
            guest.m_LoopVisitCnt = 0;
            SetNextGuestVistorData(false, true);
        }

        const float now = Now();
        // The pause ended while the game was closed. The guest arrives now and gets its full stay,
        // instead of one that has partly or wholly run out.
        if (guest.m_IsCDIng && now >= guest.m_GetVisitStartTimeByClient) {
            // This guest had already arrived. With a stay of 60 it is replaced from 65 seconds
            // after its arrival; between 60 and 65 it is kept, and the time loop sends it off on
            // its first pass.
            SetArrivalNow();
        } else if (!guest.m_IsCDIng &&
                   now >= guest.m_GetVisitStartTimeByClient + static_cast<float>(guest.m_VisitStayTi) + kRestoreGrace) {
            SetNextGuestVistorData(false, true);
        }
    } else if (PlayerLevel() >= BasicConfigMgr::GUEST_VISIT_UNLOCK_LEVEL) {
        ResetVisitorUnit();
    }
    if (m_HasUnit && m_GuestVisitorUnit.m_SerialId != 0) StartTimeLoop();
}

// Without a guest a blank record is written; its serial of 0 makes the next load treat guests as
// never started.
void GuestVisitorMgr::WriteTo(PlayerDataFromLocal& data) const {
    const GuestVisitorUnit empty;
    const GuestVisitorUnit& guest = m_HasUnit ? m_GuestVisitorUnit : empty;
    data.guestVistorSerialId = guest.m_SerialId;
    data.guestVistorLoopCnt = guest.m_LoopVisitCnt;
    data.guestVistorBeginTime = guest.m_VisitStartTime;
    data.guestVistorNPCId = guest.m_NpcId;
    data.guestVistorRequestItemId = guest.m_RequestItemId;
    data.guestVistorRequestItemNum = guest.m_RequestItemCnt;
    data.guestVistorRequestTotalPrice = guest.m_RequestTotalPrice;
    data.guestVistorSpecialItemId = guest.m_SpecialItemId;
    data.guestVistorSpecialItemNum = guest.m_SpecialItemCnt;
    data.cding = guest.m_IsCDIng ? 1 : 0;
}

// Starts guests on the level that unlocks them. Later levels return at the first check, so a
// running visit is not disturbed.
void GuestVisitorMgr::OnLevelUp() {
    if (m_HasUnit && m_GuestVisitorUnit.m_SerialId != 0) return;
    if (PlayerLevel() < BasicConfigMgr::GUEST_VISIT_UNLOCK_LEVEL) return;
    ResetVisitorUnit();
    StartTimeLoop();
}

void GuestVisitorMgr::StartTimeLoop() {
    if (!m_CorAllUpdate.Running()) m_CorAllUpdate = Start(CorGuestTimeUpdate());
}

// At most one step may be pending. Stopping the old one also gives the new state its full delay.
void GuestVisitorMgr::RestartStateStep() {
    m_CorGuestVisitUpdate.Stop();
    m_CorGuestVisitUpdate = Start(CorGuestVisitUpdate());
}

// Looks at the clock once a second, so arrivals and departures can be noticed about a second late.
Sequence GuestVisitorMgr::CorGuestTimeUpdate() {
    while (true) {
        if (m_HasUnit) {
            GuestVisitorUnit& guest = m_GuestVisitorUnit;
            const float now = Now();
            // Requiring None keeps a guest who is already due waiting until the last figure has
            // gone.
            if (m_VisitorState == VisitorState::None && now >= guest.m_GetVisitStartTimeByClient) {
                m_VisitorState = VisitorState::ReadyGoInto;
                guest.m_IsCDIng = false;
                RestartStateStep();
            }
            if (IsInTown(m_VisitorState) &&
                now - guest.m_GetVisitStartTimeByClient >= static_cast<float>(guest.m_VisitStayTi)) {
                // While this guide runs the guest must not walk off, so the stay starts over each
                // time it would end.
                if (GuideVisitor::pBeginThisGuide) {
                    SetArrivalNow();
                } else {
                    NpcLeave("WaitOut");
                    if (const auto page = UISystem::GetVisibleUIPage<UIPGuestVisitBuy>()) page->AnimationHide();
                    SetNextGuestVistorData(false, false);
                }
            }
        }
        co_await Seconds{1};
    }
}

// Carries out one Ready state and ends. The state moves on before the walk starts, so the same
// request cannot be taken twice.
Sequence GuestVisitorMgr::CorGuestVisitUpdate() {
    co_await Seconds{kStepDelay};
    while (true) {
        if (m_VisitorState == VisitorState::ReadyGoInto) {
            m_VisitorState = VisitorState::GoInto;
            OnGoInto();
            break;
        }
        if (m_VisitorState == VisitorState::ReadyLeave) {
            m_VisitorState = VisitorState::Leave;
            OnLeave();
            break;
        }
        co_await NextFrame{};
    }
    m_CorGuestVisitUpdate = {};
}

// Turns the guest to go; does nothing without a guest in town or when one is already leaving. The
// walk itself follows after the step delay.
void GuestVisitorMgr::NpcLeave(std::string_view faceName) {
    using enum VisitorState;
    if (m_VisitorState == None || m_VisitorState == ReadyLeave || m_VisitorState == Leave) return;
    if (const Ref<TownHall> townHall = TownHall::Find()) townHall->HideGuestVisitTip();
    m_CorGuestVisitUpdate.Stop();
    // A guest sent off before its walk in began has no figure, and so shows no face.
    if (const Ref<Node> visitor = pVistor()) Hud().CreateFaceTipUI(visitor, faceName, kFaceHeight, kFaceTime);
    m_VisitorState = ReadyLeave;
    m_GuestVisitorUnit.m_IsCDIng = true;
    RestartStateStep();
}

// Ends the visit with a sale. Without a gift the same guest returns with the next visit number; a
// gift ends the run, and the next draw starts at visit 1.
void GuestVisitorMgr::Deal(bool withSpecialReward) {
    if (m_HasUnit) {
        NpcLeave(withSpecialReward ? "BigHappy" : "Happy");
        SetNextGuestVistorData(!withSpecialReward, false);
    }
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::SellItemCountToNPC, 1);
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnGetGuestAward();
}

// A refusal ends the run: whoever comes next is on visit 1.
void GuestVisitorMgr::Refuse() {
    if (!m_HasUnit) return;
    NpcLeave("Fail");
    SetNextGuestVistorData(false, false);
}

// Both walks move the same figure, so one must end before the other starts.
void GuestVisitorMgr::StopWalks() {
    m_CorGoInto.Stop();
    m_CorLeave.Stop();
}

void GuestVisitorMgr::OnGoInto() {
    StopWalks();
    m_CorGoInto = Start(CorGoInto());
}

void GuestVisitorMgr::OnLeave() {
    StopWalks();
    m_CorLeave = Start(CorStartLeave());
}

Sequence GuestVisitorMgr::CorGoInto() {
    const Ref<TownHall> townHall = TownHall::Find();
    // Without a town hall the state stays GoInto, and the guest is sent off when its stay runs
    // out.
    if (!townHall) co_return;
    CreateVisitor(townHall);
    const NPCPtr visitor = m_VistorNPC;
    visitor->m_NPC->SetLocalEuler({0, kWalkInYaw, 0});
    visitor->Show(visitor->m_NPC->Position(), kFadeInTime);
    // The offsets are local to the town hall's building. The figure was created at the door, so it
    // is moved back to the start of the walk here.
    visitor->m_NPC->SetLocalPosition(m_VisitorFromLocalPos);

    for (float elapsed = 0; elapsed < kWalkTime;) {
        co_await NextFrame{};
        if (!visitor->IsPresent()) co_return;
        // An even walk over 4 seconds: after 1 second z is 3.54 - 0.25 * 2.61, about 2.89. The cap
        // at 1 makes a long last frame end exactly at the door.
        elapsed += Time::Delta();
        visitor->m_NPC->SetLocalPosition(
            glm::mix(m_VisitorFromLocalPos, m_VisitorToLocalPos, std::min(elapsed / kWalkTime, 1.0f)));
    }
    // Clicks on the guest open the page only from here on. The town hall is looked up again
    // because many frames have passed.
    m_VisitorState = VisitorState::Waiting;
    if (const Ref<TownHall> hall = TownHall::Find()) {
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(m_GuestVisitorUnit.m_RequestItemId);
        hall->ShowGuestVisitTip(visitor->m_NPC, item ? item->m_Icon : "", m_GuestVisitorUnit.m_LoopVisitCnt,
                                {this, &GuestVisitorMgr::OnClickVisitor});
    }
    visitor->PlayAnimatorByTrigger("idle");
}

Sequence GuestVisitorMgr::CorStartLeave() {
    // A guest timed out before it walked in has no figure yet; one is made at the door, where this
    // walk begins.
    if (const Ref<TownHall> townHall = TownHall::Find()) CreateVisitor(townHall);
    const NPCPtr visitor = m_VistorNPC;
    if (visitor && visitor->IsPresent()) {
        visitor->PlayAnimatorByTrigger("walk");
        visitor->m_NPC->SetLocalEuler({0, 0, 0});
        bool fading = false;
        for (float elapsed = 0; elapsed < kWalkTime;) {
            co_await NextFrame{};
            if (!visitor->m_NPC) break;
            elapsed += Time::Delta();
            visitor->m_NPC->SetLocalPosition(
                glm::mix(m_VisitorToLocalPos, m_VisitorFromLocalPos, std::min(elapsed / kWalkTime, 1.0f)));
            // The fade starts once, just past 2 of the 4 seconds, and takes 2 seconds, so it ends
            // about when the walk does.
            if (elapsed > kWalkTime / 2 && !std::exchange(fading, true)) visitor->Hide(kFadeOutTime, false);
        }
        visitor->DoDestroy();
    }
    m_VistorNPC.reset();
    // Reached with or without a figure. If the state stayed at Leave, no further guest could
    // arrive.
    m_VisitorState = VisitorState::None;
    Log::Info("CorStartLeave:{}", ToString(m_VisitorState));
}

// Keeps a figure that is still present, so the walk out normally uses the one that walked in. The
// parent is set before the position, which is local to it.
void GuestVisitorMgr::CreateVisitor(const Ref<TownHall>& townHall) {
    if (m_VistorNPC && m_VistorNPC->IsPresent()) return;
    m_VistorNPC = NPCUnit::Create();
    curGuestNpcNo = m_VistorNPC->CreateGuestVisitorManGameObject();
    m_VistorNPC->PlayAnimatorByTrigger("walk");
    m_VistorNPC->m_NPC->SetParent(townHall->pBuilding()->NodeRef(), Keep::LocalPose);
    m_VistorNPC->m_NPC->SetLocalPosition(m_VisitorToLocalPos);
    Start(CorLaterCreateBoxCollider(m_VistorNPC));
}

// Takes its own copy of the pointer, since by the next frame the member may be empty or hold
// another figure.
Sequence GuestVisitorMgr::CorLaterCreateBoxCollider(NPCPtr visitor) {
    co_await NextFrame{};
    if (!visitor->IsPresent()) co_return;
    const Ref<BoxCollider> box = visitor->m_NPC->GetOrAdd<BoxCollider>();
    box->center = kColliderCenter;
    box->size = kColliderSize;
    // The figure may be made while the town is being edited, after OnEnterEditorState has run, so
    // the box takes the current mode.
    box->SetEnabled(!BuildingMgr::instance().pIsBuildingEditorState());
    visitor->m_NPC->GetOrAdd<Collider3DOnClick>()->onClick = {this, &GuestVisitorMgr::OnClickVisitor};
}

void GuestVisitorMgr::OnClickVisitor() {
    if (BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree || m_VisitorState != VisitorState::Waiting) return;
    const Ref<UIPGuestVisitBuy> page = UISystem::CreateAndGetUIPage<UIPGuestVisitBuy>();
    // Filled before it is shown, so the page does not open with empty fields.
    page->SetUI();
    page->AnimationShow();
}

void GuestVisitorMgr::OnEnterEditorState() {
    if (const Ref<Node> visitor = pVistor()) {
        // The box is added a frame after the figure, so it can still be absent here.
        if (const auto box = visitor->Get<BoxCollider>()) box->SetEnabled(false);
    }
}

void GuestVisitorMgr::OnExitEditorState() {
    if (const Ref<Node> visitor = pVistor()) {
        if (const auto box = visitor->Get<BoxCollider>()) box->SetEnabled(true);
    }
}

void GuestVisitorMgr::ClearAllGuestVisitUnit() {
    // Routines stop first, so none goes on moving the figure or changing the record while both are
    // taken away. This includes the time loop, which InitFromData or OnLevelUp starts again.
    StopAllSequences();
    m_CorAllUpdate = m_CorGuestVisitUpdate = m_CorGoInto = m_CorLeave = {};
    if (m_VistorNPC) m_VistorNPC->DoDestroy();
    m_VistorNPC.reset();
    if (const Ref<TownHall> townHall = TownHall::Find()) townHall->HideGuestVisitTip();
    m_VisitorState = VisitorState::None;
    m_GuestVisitorUnit = {};
    m_HasUnit = false;
}

}  // namespace tamwick
