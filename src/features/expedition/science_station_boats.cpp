// The two expedition boats: their voyages, their figures in town and at sea, and what they bring home.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/canvas/text.h"
#include "engine/scene/templates.h"
#include "engine/world/collider.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/pages/award_pages.h"
#include "features/expedition/pages/finish_now_page.h"
#include "features/expedition/pages/science_main_menu.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/collect_tip.h"
#include "features/progression/tech/tech_rules.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "fx/effects/sprite_motion.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

// A voyage's start, a boat's arrival and the collection of its awards each ask for an upload with
// this delay.
constexpr float kUploadDelay = 0.5f;
constexpr float kFlagSwingTime = 2.5f;
const Vec3 kColliderCenter{0.01049805f, 0.2497153f, -0.154201f};
const Vec3 kColliderSize{1.020996f, 1.499431f, 2.530201f};
const Vec3 kTownTipOffset{-1, 2, -1};
const Vec3 kIslandTipOffset{-0.5f, 1.5f, -0.5f};
constexpr float kTimeLabelUp = 2.2f;

float Now() { return Time::SinceStartup(); }
uint64_t ServerNow() { return NetCodeMgr::instance().GetServerTimeByClient(Now()); }

// A null node is passed over. Whatever swings here is stopped again through StopSwing, on the same
// child, before DestroyOutFlag or DestroyBoatLine destroys the parent.
void Swing(const Ref<Node>& node) {
    if (node) SpriteSwing::Get(node)->Play(-6, 6, kFlagSwingTime);
}

void StopSwing(const Ref<Node>& node) {
    if (node) SpriteSwing::DoDestroy(node);
}

// The chest odds that the stone circle's wonder adds while it stands and holds a slot.
float WonderOddsAdd() {
    // The result is read once, in ExpeditionStart, and kept in the boat's record. A wonder that is
    // gained or lost while the boat is at sea therefore leaves the odds of that voyage's chest as
    // they were.
    if (!MiracleMgr::instance().GetMiracleSlotUnit(EffectId::ExpeditionOdds)) return 0;
    const int buildingId = BuildingConfigMgr::GetBuildingConfIdByEffectId(EffectId::ExpeditionOdds);
    const Ref<Building> wonder = BuildingMgr::instance().GetBuildingByConfigId(buildingId);
    return wonder ? BuildingConfigMgr::GetBuildMiracleDateByMiracle(*wonder) : 0;
}

}  // namespace

// Counts first and takes afterwards, so a refused payment has changed nothing. A shortage of coins
// or diamonds opens the matching dialog; a shortage of another item is refused without one.
bool ScienceStationBuilding::PayVoyage(const ItemIDAndNumUnit& need, int metalItemId) {
    // The need is raised to at least 0 before the cast, because a negative number turned unsigned
    // would be huge: -1 would become 4294967295 and no stock could meet it.
    if (ItemMgr::instance().GetItemCnt(need.m_ItemId) < static_cast<uint32_t>(std::max(0, need.m_ItemNum))) {
        if (need.m_ItemId == ItemId::Coin) UIPLackOfCurrency::ShowWithCoin();
        if (need.m_ItemId == ItemId::Diamond) UIPLackOfCurrency::ShowWithDiamond();
        return false;
    }
    if (need.m_ItemId > 0 && need.m_ItemNum > 0)
        ItemMgr::instance().AddItemAndPlayUIEffect(need.m_ItemId, -need.m_ItemNum);
    // A metal item id of 0 or less means that the voyage takes no metal along.
    if (metalItemId > 0) ItemMgr::instance().AddItemAndPlayUIEffect(metalItemId, -1);
    return true;
}

// Gives a reference into the live record, so a change through it is a change of the record itself.
// It does not check m_ExpeditionData, so callers must have done that before.
ExpeditionBoat& ScienceStationBuilding::Record(const BoatSide& side) const {
    return side.help ? m_ExpeditionData->m_HelpBoat : m_ExpeditionData->m_Boat;
}

// Starting

bool ScienceStationBuilding::ExpeditionStart(int metalItemId, bool askForHelp) {
    if (!m_IslandSelect || !m_ExpeditionData || !m_IslandSelect->m_Config) return false;
    ExpeditionBoat& boat = m_ExpeditionData->m_Boat;
    // A boat that is BACK still holds awards to be collected. Letting it leave would wipe them,
    // since the award lists are cleared further down.
    if (boat.State() != ExpeditionState::HOME) return false;
    const ExpeditionIslandConfig& row = *m_IslandSelect->m_Config;
    if (ItemMgr::instance().GetItemCnt(row.m_NeedItem.m_ItemId) <
        static_cast<uint32_t>(std::max(0, row.m_NeedItem.m_ItemNum))) {
        // Called just for its dialog: the count above has failed, so the same count inside
        // PayVoyage fails too and nothing is taken. The 0 keeps the metal out of it.
        PayVoyage(row.m_NeedItem, 0);
        return false;
    }
    // CorUpdateBoat takes this request up and clears it, turning the boat at sea towards its first
    // leg. It is set before RefreshMyBoatRes starts that sequence.
    m_NeedPlayMyBoatTurnAround = true;
    PayVoyage(row.m_NeedItem, metalItemId);

    boat.State(ExpeditionState::OUT);
    boat.m_SerialId += 1;
    boat.m_IslandId = m_IslandSelect->m_Id;
    // The id names the kind of island, a row of the table, while the serial number names this one
    // island. The awards are later worked out from the kind, so they can be drawn even if the
    // island itself can no longer be found.
    boat.m_IslandSerialId = m_IslandSelect->m_SerialId;
    boat.m_BeginExpeditionTime = ServerNow();
    boat.m_MetalItemId = metalItemId;
    boat.m_SpecialAwardOddsAdd = WonderOddsAdd();
    boat.m_ExpeditionTime = row.m_ExpeditionTime;
    boat.m_AwardNormal.clear();
    boat.m_AwardChest.clear();
    boat.m_AwardBig.clear();
    m_ExpeditionData->m_IsSendHelp = askForHelp;

    const int old = m_IslandSelect->m_CurrExpPoint;
    // The points are credited when the boat leaves, not when it arrives, and stop at the island's
    // m_HP. With m_HP 100, 90 points so far, an attack of 15 and 5 extra points, the sum of 110 is
    // cut to 100.
    const int now = std::min(row.m_HP, old + row.m_ExpeditionAtk + TechRules::GetExpeditionExtraPoints());
    m_IslandSelect->m_CurrExpPoint = now;
    // True just for the voyage that fills the island up: going from 90 to 100 of 100 sets it,
    // while a further voyage starts at 100 and does not. FinishBoat grants the finish award by
    // this flag, so it comes once for an island.
    boat.m_IsPointFull = old < row.m_HP && now >= row.m_HP;
    SetFlagProgress(*m_IslandSelect);

    RefreshMyBoatRes();
    // This lets go of m_IslandSelect, so it has to stay behind the last use of the chosen island.
    OnClickGround();
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::FinishHuntingAloneCount, 1);
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay);
    return true;
}

// Arriving

bool ScienceStationBuilding::FinishMyBoat(bool speedUpAnima) { return FinishBoat(false, speedUpAnima); }
bool ScienceStationBuilding::FinishHelpBoat(bool speedUpAnima) { return FinishBoat(true, speedUpAnima); }

// Takes a boat from OUT to BACK and draws its awards. CorUpdateBoat calls it when the time has run
// out; with speedUpAnima the boat arrives early and a quick run is played. A boat that is not OUT
// is refused, so a second call cannot draw the awards again.
bool ScienceStationBuilding::FinishBoat(bool help, bool speedUpAnima) {
    if (!m_ExpeditionData) return false;
    BoatSide& side = Side(help);
    ExpeditionBoat& boat = Record(side);
    if (boat.State() != ExpeditionState::OUT) return false;
    // The record is BACK from here on, even while the quick run still shows the boat sailing. The
    // sequence relies on this when it refreshes the figures at its end.
    boat.State(ExpeditionState::BACK);

    const ExpeditionIslandConfig* row = ExpeditionIslandConfigMgr::GetIslandConfigUnit(boat.m_IslandId);
    const ItemConfigUnit* metal =
        boat.m_MetalItemId >= 1 ? ItemConfigMgr::GetItemConfigUnit(boat.m_MetalItemId) : nullptr;
    if (row) {
        boat.m_AwardNormal = ExpeditionIslandConfigMgr::CalIslandNormalAward(*row, metal);
        // The special award may hold no value at all, which is kept as an empty chest list.
        // RefreshAwardUITip then shows no chest.
        boat.m_AwardChest = ExpeditionIslandConfigMgr::CalIslandSpecialAward(*row, metal, boat.m_SpecialAwardOddsAdd)
                                .value_or(std::vector<ItemIDAndNumUnit>{});
        boat.m_AwardBig.clear();
        // The finish award belongs to the player's own island, so the help boat does not bring
        // one.
        if (!help && boat.m_IsPointFull) boat.m_AwardBig = ExpeditionIslandConfigMgr::CalIslandFinishAward(*row);
    } else {
        Log::Warning("expeditions: the boat's island kind {} has no row, so it brings nothing", boat.m_IslandId);
    }

    if (speedUpAnima) {
        // The normal sequence must stop before the quick one starts, or both would move the same
        // boat and write to the same texts.
        side.corUpdate.Stop();
        side.corUpdate = {};
        Ref<Node> line;
        // The name of the player's line contains the island's spot, so without the island there is
        // no extra line. The help boat has a single line and needs no island. The node is for
        // show: the boat follows the points stored in the side, and CorUpdateBoat destroys this
        // line when the run ends.
        if (const IslandPtr island = GetIslandBySerialId(boat.m_IslandSerialId); island || help) {
            const std::string name =
                help ? std::string("expedition_help_boat_out0") : fmt::format("expedition_boat_out{}", island->m_Pos);
            line = Templates::Instantiate(name);
            if (line && !GameConfig::m_IsOnScience) line->SetActive(false);
        }
        // The quick run has a handle of its own. StopCorUpdate does not touch it, so whoever
        // clears the scene for a login has to stop it separately.
        side.corPlayFinish = Start(CorUpdateBoat(help, true, line));
    }
    if (!help) {
        // The helper belongs to the voyage; the faces over the station and the island go with it.
        m_ExpeditionData->m_HelperPlayerId = 0;
        m_ExpeditionData->m_CollectHelp = false;
        HideHelpMeHeadIcon();
    }
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay);
    return true;
}

void ScienceStationBuilding::OnCollectMyBoatFinish() { CollectFinish(false); }
void ScienceStationBuilding::OnCollectHelpBoatFinish() { CollectFinish(true); }

// Closes a voyage by sending a BACK boat home. It hands out nothing itself; another call finds the
// boat no longer BACK and returns.
void ScienceStationBuilding::CollectFinish(bool help) {
    if (!m_ExpeditionData) return;
    ExpeditionBoat& boat = Record(Side(help));
    if (boat.State() != ExpeditionState::BACK) return;
    boat.GoHome();
    if (help) {
        RefreshHelpBoatRes(false);
        m_ExpeditionData->m_ToHelpPlayerId = 0;
    } else {
        RefreshMyBoatRes();
    }
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay);
}

bool ScienceStationBuilding::HasAwardCollect() const {
    return m_ExpeditionData && (m_ExpeditionData->m_Boat.State() == ExpeditionState::BACK ||
                                m_ExpeditionData->m_HelpBoat.State() == ExpeditionState::BACK);
}

// What the boats show

void ScienceStationBuilding::RefreshMyBoatRes() { RefreshBoatRes(m_MySide, false); }

// Rebuilds what a boat shows from the state in its record, so it can be called after a change of
// state or a load without knowing what stood there before. The cases clear away what an earlier
// state may have left and create what is missing.
void ScienceStationBuilding::RefreshBoatRes(BoatSide& side, bool fromLoad) {
    if (!m_ExpeditionData) return;
    const ExpeditionBoat& boat = Record(side);
    if (side.help && boat.State() != ExpeditionState::NONE) HideMoorageBuildTip();
    switch (boat.State()) {
        case ExpeditionState::NONE:
            if (side.help) {
                // The moorage tip and the help boat's figure appear at its berth only once the
                // player's own boat is in use.
                if (m_ExpeditionData->m_Boat.State() != ExpeditionState::NONE) {
                    ShowMoorageBuildTip();
                    if (!side.town) CreateTownBoat(side);
                }
            } else {
                DestroyTownBoat(side);
                DestroyIslandBoat(side);
            }
            break;
        case ExpeditionState::HOME:
        case ExpeditionState::BACK:
            DestroyOutFlag(side);
            DestroyTimeLabel(side);
            DestroyBoatLine(side);
            HideFinishNowPage(side.help);
            // The town figure is made anew rather than kept, and its award tip goes with the old
            // one. A boat that has come home thus does not carry over the tip of its last arrival.
            DestroyTownBoat(side);
            CreateTownBoat(side);
            EnsureIslandBoatAtDock(side);
            if (side.island) side.island->StopBoatFoams();
            if (side.town) side.town->StopBoatFoams();
            if (boat.State() == ExpeditionState::BACK) RefreshAwardUITip(side);
            break;
        case ExpeditionState::OUT: {
            DestroyTownBoat(side);
            DestroyOutFlag(side);
            // The flag has to exist before the label is made, because in town the label follows
            // it.
            CreateOutFlag(side);
            const bool followIsland = GameConfig::m_IsOnScience && side.island;
            CreateTimeLabel(side, followIsland ? side.island->m_NPC : side.outFlag, fromLoad);
            // An existing line is kept. CreateBoatLine also resets side.reverse, and doing that in
            // the middle of the way back would make the sequence swap the boat's figure once more.
            if (!side.outLine) {
                std::string name = "expedition_help_boat_out0";
                if (!side.help) {
                    const IslandPtr island = GetIslandBySerialId(boat.m_IslandSerialId);
                    // If the island cannot be found, the line to spot 1 stands in, so that the
                    // boat still has a way to sail.
                    name = fmt::format("expedition_boat_out{}", island ? island->m_Pos : 1);
                }
                CreateBoatLine(side, name);
            }
            EnsureIslandBoatAtDock(side);
            // A refresh can come while the boat is already under way. The old sequence is stopped
            // first so that a single one drives the boat.
            side.corUpdate.Stop();
            side.corUpdate = Start(CorUpdateBoat(side.help, false, {}));
            if (side.island) side.island->PlayBoatFoams();
            break;
        }
        default: break;
    }
    // The nodes made above start out visible. During a visit to another town they have to be
    // hidden again.
    if (GameConfig::m_IsVisitingOther) HideSomethingOnEnterVisit();
}

void ScienceStationBuilding::CreateTownBoat(BoatSide& side) {
    const NPCPtr boat = NPCUnit::Create();
    side.help ? boat->CreateExpeditionHelpBoatGameObject() : boat->CreateExpeditionBoatGameObject();
    // CreateOutFlag uses the same x and z for the flag that marks this berth, so the two places
    // must be changed together.
    const Vec3 offset = side.help ? Vec3(-0.12f, BOAT_HEIGHT, -1.7f) : Vec3(-2.78f, BOAT_HEIGHT, -1.53f);
    const Vec3 at = m_Transform->Position() + offset;
    boat->Show(at, 0.3f);
    boat->LookAt(at + Vec3(0, 0, -1));
    side.town = boat;
    MakeTappable(boat, side.help);
}

void ScienceStationBuilding::MakeTappable(const NPCPtr& boat, bool help) {
    // The tap box is added one frame after the boat is shown. The boat may have been destroyed by
    // then, for instance by a second refresh, hence the check inside. The side is passed as a
    // plain bool, so the handler holds no reference to it.
    GameConfig::DelayFramesDo(1, {this, [this, boat, help] {
                                      if (!boat->IsPresent()) return;
                                      const Ref<BoxCollider> box = boat->m_NPC->GetOrAdd<BoxCollider>();
                                      box->center = kColliderCenter;
                                      box->size = kColliderSize;
                                      boat->m_NPC->GetOrAdd<Collider3DOnClick>()->onClick = {
                                          this, [this, help] { ClickBoat(help); }};
                                  }});
}

void ScienceStationBuilding::CreateIslandBoat(BoatSide& side, Vec3 pos, Vec3 lookAt) {
    const NPCPtr boat = NPCUnit::Create();
    side.help ? boat->CreateExpeditionHelpBoatInIslandSceneGameObject()
              : boat->CreateExpeditionBoatInIslandSceneGameObject();
    boat->Show(pos, side.help ? 0.3f : 0.2f);
    boat->LookAt(lookAt);
    side.island = boat;
    MakeTappable(boat, side.help);
}

void ScienceStationBuilding::EnsureIslandBoatAtDock(BoatSide& side) {
    // A boat that is already at sea stays where it is; otherwise a refresh in the middle of a
    // voyage would put it back at the dock.
    if (side.island) return;
    CreateIslandBoat(side, side.help ? m_HelpBoatInIslandScenePos : m_MyBoatInIslandScenePos,
                     side.help ? m_HelpBoatInIslandSceneLookAt : m_MyBoatInIslandSceneLookAt);
}

void ScienceStationBuilding::DestroyTownBoat(BoatSide& side) {
    // The slot is emptied before the figure is destroyed, so nothing can reach a half-destroyed
    // boat through it. Without a boat the call does nothing.
    if (const NPCPtr boat = std::exchange(side.town, nullptr)) {
        if (boat->m_NPC) {
            if (const Ref<CollectTip> tip = boat->m_NPC->Get<CollectTip>()) tip->Destroy();
        }
        boat->DoDestroy();
    }
}

void ScienceStationBuilding::DestroyIslandBoat(BoatSide& side) {
    if (const NPCPtr boat = std::exchange(side.island, nullptr)) {
        if (boat->m_NPC) {
            if (const Ref<CollectTip> tip = boat->m_NPC->Get<CollectTip>()) tip->Destroy();
        }
        boat->DoDestroy();
    }
    // Reset even when there was no boat, so that the next voyage starts on its outward half.
    // CorUpdateBoat must therefore set the flag after this call, not before it.
    side.reverse = false;
}

void ScienceStationBuilding::DestroyAllBoat() {
    for (BoatSide* side : {&m_MySide, &m_HelpSide}) {
        DestroyTownBoat(*side);
        DestroyIslandBoat(*side);
    }
}

void ScienceStationBuilding::CreateOutFlag(BoatSide& side) {
    side.outFlag = Templates::Instantiate(side.help ? "expedition_help_boat_out" : "expedition_boat_out");
    if (!side.outFlag) return;
    // It marks the berth that the boat left, on the water.
    const Vec3 berth = side.help ? Vec3(-0.12f, 0, -1.7f) : Vec3(-2.78f, 0, -1.53f);
    side.outFlag->SetPosition(m_Transform->Position() + berth + Vec3(0, -1, 0));
    if (side.outFlag->ChildCount() > 0) Swing(side.outFlag->Child(0));
    const bool help = side.help;
    side.outFlag->GetOrAdd<Collider3DOnClick>()->onClick = {this, [this, help] { ClickBoat(help); }};
}

void ScienceStationBuilding::DestroyOutFlag(BoatSide& side) {
    if (!side.outFlag) return;
    if (side.outFlag->ChildCount() > 0) StopSwing(side.outFlag->Child(0));
    side.outFlag->Destroy();
    side.outFlag = {};
}

void ScienceStationBuilding::DestroyAllOutFlag() {
    DestroyOutFlag(m_MySide);
    DestroyOutFlag(m_HelpSide);
}

// Reads the way from the children of the template: the first and the last are the swinging marks
// at its ends, and those between them are the points to sail along. Of five children, 0 and 4
// swing and 1 to 3 become points.
void ScienceStationBuilding::CreateBoatLine(BoatSide& side, std::string_view name) {
    side.outLine = Templates::Instantiate(name);
    side.linePos.clear();
    side.lineDist.clear();
    side.lineDistRev.clear();
    side.reverse = false;
    if (!side.outLine) return;
    const int count = side.outLine->ChildCount();
    if (count > 0) Swing(side.outLine->Child(0));
    if (count > 1) Swing(side.outLine->Child(count - 1));
    for (int i = 1; i + 1 < count; ++i)
        side.linePos.push_back(side.outLine->Child(i)->Position() + BOAT_LINE_POS_OFFSET);
    // Running lengths let GetBoatOutPos turn a distance into a leg. Three points with legs of 3
    // and 4 give 0, 3, 7 here, and 0, 4, 7 in the list below, which is measured from the far end
    // for the way back.
    float sum = 0;
    for (size_t i = 0; i < side.linePos.size(); ++i) {
        if (i > 0) sum += glm::distance(side.linePos[i - 1], side.linePos[i]);
        side.lineDist.push_back(sum);
    }
    sum = 0;
    for (size_t k = 0; k < side.linePos.size(); ++k) {
        const size_t i = side.linePos.size() - 1 - k;
        if (k > 0) sum += glm::distance(side.linePos[i + 1], side.linePos[i]);
        side.lineDistRev.push_back(sum);
    }
    side.outLine->SetActive(GameConfig::m_IsOnScience);
}

// Removes just the node. The points and lengths stay in the side, so a quick run can go on sailing
// after its line is gone.
void ScienceStationBuilding::DestroyBoatLine(BoatSide& side) {
    if (!side.outLine) return;
    const int count = side.outLine->ChildCount();
    if (count > 0) StopSwing(side.outLine->Child(0));
    if (count > 1) StopSwing(side.outLine->Child(count - 1));
    side.outLine->Destroy();
    side.outLine = {};
}

std::string ScienceStationBuilding::HelpedName() const {
    if (!m_ExpeditionData) return {};
    return FriendOrStoredName(m_ExpeditionData->m_ToHelpPlayerId, m_ExpeditionData->m_ToHelpPlayerName);
}

void ScienceStationBuilding::CreateTimeLabel(BoatSide& side, const Ref<Node>& follow, bool fromLoad) {
    // An existing label is left alone, so changing the node it follows means destroying it first.
    // A label for the player's own boat also needs its island, since the title is the island's
    // name.
    if (side.timeLabel || !m_ExpeditionData || !follow) return;
    const ExpeditionBoat& boat = Record(side);
    std::string title;
    if (side.help) {
        title = HelpedName();
    } else {
        const IslandPtr island = GetIslandBySerialId(boat.m_IslandSerialId);
        if (!island || !island->m_Config) return;
        title = island->m_Config->pName();
    }
    side.timeLabel =
        Hud().CreateTimeLabelUI(follow, Vec3(0, kTimeLabelUp, 0), GameConfig::TIME_LABEL_UI_SCALE_RANGE, false);
    if (!side.timeLabel) return;
    if (side.help && fromLoad) {
        const Ref<ScheduleLabel> label = side.timeLabel;
        // The title is captured by value, because this function has long returned when the next
        // frame sets it.
        GameConfig::DelayFramesDo(1, {label, [label, title] { label->SetTitle2(title); }});
    } else {
        side.timeLabel->SetTitle2(title);
    }
}

void ScienceStationBuilding::DestroyTimeLabel(BoatSide& side) {
    if (side.timeLabel) side.timeLabel->NodeRef()->Destroy();
    side.timeLabel = {};
}

void ScienceStationBuilding::DestroyAllTimeLabel() {
    DestroyTimeLabel(m_MySide);
    DestroyTimeLabel(m_HelpSide);
}

// A label follows the boat at sea while the sea is shown, and the out flag in town.
void ScienceStationBuilding::RefollowTimeLabel(BoatSide& side, bool inIslands) {
    if (!side.timeLabel) return;
    const Ref<Node> follow = inIslands ? (side.island ? side.island->m_NPC : Ref<Node>()) : side.outFlag;
    // With nothing to follow, the old label stays rather than being destroyed without a successor.
    if (!follow) return;
    DestroyTimeLabel(side);
    CreateTimeLabel(side, follow, false);
}

void ScienceStationBuilding::HideFinishNowPage(bool help) {
    const Ref<UIPExpeditionFinishNow> page = help ? m_PageHelpExpFinishNow : m_PageExpFinishNow;
    if (page && page->pVisible()) page->AnimationHide();
}

void ScienceStationBuilding::RefreshMyBoatAwardUITip(bool) { RefreshAwardUITip(m_MySide); }
void ScienceStationBuilding::RefreshHelpBoatAwardUITip(bool) { RefreshAwardUITip(m_HelpSide); }

// Shows the icons of the waiting awards over the boat's figures. Outside BACK the list stays
// empty, which clears a tip that is already there.
void ScienceStationBuilding::RefreshAwardUITip(BoatSide& side) {
    if (!m_ExpeditionData) return;
    const ExpeditionBoat& boat = Record(side);
    std::vector<int> ids;
    if (boat.State() == ExpeditionState::BACK) {
        for (const ItemIDAndNumUnit& award : boat.m_AwardNormal) {
            // An item that comes several times gets one icon: awards of items 5, 7 and 5 give 5
            // and 7. The contents of the chest are not listed either; one chest icon stands for
            // them.
            if (award.m_ItemId > 0 && std::ranges::count(ids, award.m_ItemId) == 0) ids.push_back(award.m_ItemId);
        }
        if (!boat.m_AwardChest.empty() && boat.m_AwardChest.front().m_ItemId > 0) ids.push_back(ItemId::Chest1);
    }
    const auto show = [&ids](const NPCPtr& actor, Vec3 offset) {
        if (!actor || !actor->IsPresent()) return;
        if (ids.empty()) {
            // Get instead of GetOrAdd: a boat without awards should not be given a tip merely to
            // leave it empty.
            if (const Ref<CollectTip> tip = actor->m_NPC->Get<CollectTip>()) tip->RefreshCollectTipUI({});
            return;
        }
        actor->m_NPC->GetOrAdd<CollectTip>()->SetOffset(offset).RefreshCollectTipUI(ids);
    };
    show(side.town, kTownTipOffset);
    show(side.island, kIslandTipOffset);
}

void ScienceStationBuilding::OnClickMyBoat() { ClickBoat(false); }

// Taps on the town figure, the figure at sea and the out flag all end here, and the boat's state
// decides what opens. If a thank-you mail is sent first, it uses up the tap.
void ScienceStationBuilding::ClickBoat(bool help) {
    if (!m_ExpeditionData) return;
    if (help) {
        OnClickHelpBoat();
        return;
    }
    if (TrySendThankMail()) return;
    ExpeditionBoat& boat = m_ExpeditionData->m_Boat;
    switch (boat.State()) {
        case ExpeditionState::BACK: UIPCollectExpeditionAward::ShowWithData(boat, false); break;
        case ExpeditionState::HOME: OnSelect(); break;
        case ExpeditionState::OUT:
            if (!m_PageExpFinishNow) m_PageExpFinishNow = UIPExpeditionFinishNow::ShowWithData(boat, false);
            break;
        default: break;
    }
}

// The voyage

Vec3 ScienceStationBuilding::GetBoatOutPos(const BoatSide& side, float t, int& segment, Vec3& lookAt) const {
    // Here t runs over the whole voyage, 0 to 0.5 out and from there to 1 back, and must not be
    // negative. With legs of 3 and 4, t = 0.25 gives d = 3.5, which is on segment 1, an eighth of
    // the way along. At t = 0.75, d is 3.5 again but measured from the far end, on segment 0 of
    // the way back.
    segment = 0;
    lookAt = Vec3(0);
    const std::vector<Vec3>& points = side.linePos;
    if (points.size() < 2) return Vec3(0);
    const float total = side.lineDist.back();
    const bool out = t <= 0.5f;
    const float d = total * std::min(1.0f, out ? 2 * t : 2 * (t - 0.5f));
    const std::vector<float>& dist = out ? side.lineDist : side.lineDistRev;
    const auto point = [&](size_t k) { return out ? points[k] : points[points.size() - 1 - k]; };
    for (size_t k = 1; k < dist.size(); ++k) {
        // Finds the first point beyond d; the boat is on the leg that leads to it. Points already
        // reached are passed over, and so are legs without length.
        if (dist[k] <= d) continue;
        segment = static_cast<int>(k - 1);
        const float length = dist[k] - dist[k - 1];
        const float f = length > 0 ? (d - dist[k - 1]) / length : 0;
        lookAt = point(k);
        return glm::mix(point(k - 1), point(k), f);
    }
    // From t = 1 on no point lies beyond d: the boat is back at the first point, looking along the
    // way it once took.
    lookAt = points.size() > 1 ? points[1] : points.front();
    return points.front();
}

// Drives one voyage frame by frame: the time left, the figure at sea, the label and the open
// pages. Normally it follows the server's start time and ends by calling FinishBoat; with
// finishNow it plays the remaining way quickly for a boat that has already arrived. Both callers
// have checked the record, to which it keeps references.
Sequence ScienceStationBuilding::CorUpdateBoat(bool help, bool finishNow, Ref<Node> extraLine) {
    BoatSide& side = Side(help);
    ExpeditionBoat& boat = Record(side);
    const float begin = NetCodeMgr::instance().GetClientTimeByServer(boat.m_BeginExpeditionTime);
    const float duration = static_cast<float>(help ? TechRules::GetExpeditionHelpTimeByTech(boat.m_ExpeditionTime)
                                                   : TechRules::GetExpeditionTimeByTech(boat.m_ExpeditionTime));
    float speed = 1;
    if (finishNow) {
        side.homeTime = begin + duration - Now();
        // The speed grows until the rest of the way fits into this many seconds. With 100 seconds
        // left, the player's boat runs at 34, since 100 / 33 is still above 3, and the help boat
        // at 20.
        const float bound = help ? 5.0f : 3.0f;
        speed = 2;
        while (side.homeTime / speed > bound) speed += 1;
    }
    // A twentieth of the voyage, at most 10 seconds, is set aside at each end for turning: 3
    // seconds of a 60-second voyage, 10 of a 600-second one.
    const float turnTime = std::min(duration * 0.5f * 0.1f, 10.0f);
    int lastSegment = -1;
    bool& turnRequest = help ? m_NeedPlayHelpBoatTurnAround : m_NeedPlayMyBoatTurnAround;

    while (true) {
        // The normal run works the time out from the clock in each pass, so uneven frames add up
        // to no error. The quick run has to count down by itself, because the real time left is
        // longer than what it shows.
        const float left = finishNow ? side.homeTime - Time::Delta() * speed : begin + duration - Now();
        side.homeTime = std::max(0.0f, left);
        const std::string text = TimeHelper::GetMatchTimeStringEx(side.homeTime, PlayerMgr::instance().pLanguage());

        float a = duration > 0 ? (duration - left) / duration : 1;
        int segment = 0;
        Vec3 lookAt{0};
        // Past the middle the figure is swapped once for a new one on the way back.
        // DestroyIslandBoat clears side.reverse, so the flag is set after it; the other way round,
        // the swap would repeat in every frame.
        if (a > 0.5f && !side.reverse) {
            DestroyIslandBoat(side);
            side.reverse = true;
            const Vec3 at = GetBoatOutPos(side, a, segment, lookAt);
            CreateIslandBoat(side, at, lookAt);
            // The label followed the figure that has just been destroyed, so it is hung on the new
            // one.
            if (GameConfig::m_IsOnScience && side.timeLabel) RefollowTimeLabel(side, true);
            side.island->PlayBoatFoams();
        } else {
            // Leaves the turning time out of the sailing. With a duration of 100 and a turn of 5,
            // a is 0 when 95 seconds are left, 0.5 at 50 and 1 at 5. Before that it is negative
            // and the boat stays in place, turning.
            a = (duration - left - turnTime) / (duration - 2 * turnTime);
        }
        if (turnRequest) {
            turnRequest = false;
            if (side.island) {
                Vec3 first{0};
                // Asked just for the point to look at, which at t = 0 is the end of the first leg.
                // The position is not needed.
                GetBoatOutPos(side, 0, segment, first);
                side.island->LookAt(first, turnTime);
            }
        }
        if (side.timeLabel) {
            side.timeLabel->SetTitle1(text);
            side.timeLabel->SetProgress(std::max(a, 0.0f));
        }
        if (a >= 0 && side.island && side.island->IsPresent()) {
            const Vec3 at = GetBoatOutPos(side, a, segment, lookAt);
            side.island->m_NPC->SetPosition(at);
            // The boat is turned when it enters a new leg, not in each frame. Segment 0 of the way
            // back is left out because the new figure was already created facing that way.
            if (segment != lastSegment) {
                if (!(side.reverse && segment == 0)) side.island->LookAt(lookAt, 0.5f);
                lastSegment = segment;
            }
        }
        if (!help) {
            if (const Ref<Text> txt = UIPScienceMainMenu::m_TxtExpTime) txt->SetText(text);
            if (const Ref<Text> txt = UIPScienceMainMenu::m_TxtDiamond) {
                // Seconds are rounded up before they are priced: 59.2 seconds left count as 60.
                txt->SetText(fmt::format(
                    "{}", SpeedupConfigMgr::GetDiamondNumByTime(static_cast<int>(std::ceil(side.homeTime)))));
            }
            if (m_PageExpFinishNow && m_PageExpFinishNow->pVisible())
                m_PageExpFinishNow->OnUpdateBoatTime(side.homeTime);
            if (m_Page && m_Page->pVisible()) m_Page->m_CurrExpeditionLeftTime = side.homeTime;
        } else if (m_PageHelpExpFinishNow && m_PageHelpExpFinishNow->pVisible()) {
            m_PageHelpExpFinishNow->OnUpdateBoatTime(side.homeTime);
        }
        // Tested at the end of the pass, so the last pass still writes a remaining time of zero to
        // the texts and moves the boat home.
        if (left > 0) {
            co_await NextFrame{};
            continue;
        }
        break;
    }

    if (side.island && side.island->IsPresent()) {
        side.island->StopMove(true);
        side.island->LookAt(help ? m_HelpBoatInIslandSceneLookAt : m_MyBoatInIslandSceneLookAt, 2);
    }
    // A normal run now changes the record and draws the awards. After a quick run FinishBoat has
    // done that already, so just the extra line is left to clear.
    if (!finishNow) {
        side.corUpdate = {};
        FinishBoat(help, false);
    } else {
        side.corPlayFinish = {};
        if (extraLine) extraLine->Destroy();
        RefreshAwardUITip(side);
    }
    // The record says BACK in either case, so this removes the flag, the label and the line and
    // puts the boat back at its berth in town.
    RefreshBoatRes(side, false);
}

}  // namespace tamwick
