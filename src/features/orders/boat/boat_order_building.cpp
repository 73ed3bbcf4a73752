/*
 * Poses the player's boat at the quay: at the first path point in port, moving along the path on
 * departure, at the last point while away. CreateBoat has to run before the other calls on the
 * boat, as it loads the path and makes the unit they use. During a visit the player's own boat is
 * hidden, and a second one at the same path start shows the visited player's.
 */
#include "features/orders/boat/boat_order_building.h"

#include "engine/scene/scenes.h"
#include "features/hud/tips/world_tips.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "fx/audio/game_sounds.h"
#include "guide_state/guide_mgr.h"
#include "town/building/place_on_model.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr Vec3 kOtherHelpTipOffset{0, 3.11f, 0};
constexpr Vec3 kCanLoadTipOffset{0, 4, 0};
constexpr float kTurnTime = 0.3f;

}  // namespace

void BoatOrderBuilding::Create() {
    instance = CreatePlaceOnModel<BoatOrderBuilding>("BoatOrderCenter", "BoatOrderBuilding", BOAT_ORDER);
    instance->CreateBoat();
}

void BoatOrderBuilding::CreateBoat() {
    if (m_BoatNPC) return;
    m_OutPath = NPCPathAsset::Load(BOAT_OUT_PATH);
    m_BoatNPC = NPCUnit::Create();
    m_BoatNPC->CreateBigBoatGameObject();
    // Looked up before HideBoatBox needs it; showing and hiding do nothing on a model without this
    // child.
    m_BoxTransform = m_BoatNPC->m_NPC->Child("boat-1");
    HideBoatBox();
    SetBoatStartPos();
}

void BoatOrderBuilding::SetBoatStartPos() {
    // An empty path leaves the boat where it is. With a single point it is placed but not turned,
    // as the heading comes from the second.
    if (m_OutPath.points.empty()) return;
    m_BoatNPC->Show(m_OutPath.points.front().pos, 0);
    if (m_OutPath.points.size() > 1) m_BoatNPC->LookAt(m_OutPath.points[1].pos);
}

void BoatOrderBuilding::ResetBoat(bool hasLoad) {
    // Ends a sail still under way before the boat is put back, then stops the foam that StartSail
    // began.
    m_BoatNPC->StopMove(true);
    m_BoatNPC->StopBoatFoams();
    SetBoatStartPos();
    hasLoad ? ShowBoatBox() : HideBoatBox();
}

void BoatOrderBuilding::SetBoatOut() {
    m_BoatNPC->StopMove(true);
    if (!m_OutPath.points.empty()) m_BoatNPC->Show(m_OutPath.points.back().pos, 0);
}

void BoatOrderBuilding::StartSail() {
    GameConfig::PlayGameSound(GameConfig::GetBigBoatWakeSound());
    m_BoatNPC->PlayBoatFoams();
    m_BoatNPC->MovePath(m_OutPath, kTurnTime);
}

void BoatOrderBuilding::ShowBoatBox() {
    if (m_BoxTransform) m_BoxTransform->SetActive(true);
}

void BoatOrderBuilding::HideBoatBox() {
    if (m_BoxTransform) m_BoxTransform->SetActive(false);
}

void BoatOrderBuilding::ShowMyBoat() { m_BoatNPC->m_NPC->SetActive(true); }

void BoatOrderBuilding::HideMyBoat() { m_BoatNPC->m_NPC->SetActive(false); }

void BoatOrderBuilding::OnSelect() {
    // During a visit a tap goes to the visit menu and must not reach the player's own order page;
    // without a visible menu it does nothing.
    if (GameConfig::m_IsVisitingOther) {
        if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>()) {
            menu->OnClickHelpBuilding(BOAT_ORDER);
        }
        return;
    }
    if (GuideMgr::pWasBeginGuide) return;
    CantMoveBuilding::OnSelect();
    BoatOrderMgr::instance().OpenMainPage();
}

void BoatOrderBuilding::ShowCanLoadTip() {
    if (m_CanLoadTip) return;
    // The tip shares the quay's handler, so a tap on it passes the same visit and guide checks.
    m_CanLoadTip =
        GameConfig::CreateCommonTip(NodeRef(), "tip16", kCanLoadTipOffset, {this, &BoatOrderBuilding::OnSelect});
}

void BoatOrderBuilding::HideCanLoadTip() { DestroyAndForget(m_CanLoadTip); }

void BoatOrderBuilding::ShowHelpFlag() {
    if (m_OtherHelpTip) return;
    m_OtherHelpTip = GameConfig::CreateCommonTip(NodeRef(), "tip10", kOtherHelpTipOffset);
}

void BoatOrderBuilding::HideHelpFlag() { DestroyAndForget(m_OtherHelpTip); }

void BoatOrderBuilding::OnEnterVisitOther() {
    // Hidden, not destroyed, so that OnExitVisitOther can bring the same tip back.
    if (m_CanLoadTip) m_CanLoadTip->SetActive(false);
    HideMyBoat();
    // The visit shows the visited player's boat itself, once their save is read.
    CreateOtherBoat(nullptr);
}

void BoatOrderBuilding::OnExitVisitOther() {
    HideHelpFlag();
    if (m_CanLoadTip) m_CanLoadTip->SetActive(true);
    ShowMyBoat();
    DestroyOtherBoat();
}

void BoatOrderBuilding::CreateOtherBoat(const BoatOrderUnit* visited) {
    // Having no boat to show also removes one made earlier.
    if (!visited || visited->m_IsSetOut || m_OutPath.points.empty()) {
        DestroyOtherBoat();
        return;
    }
    if (m_OtherBoatNPC) return;
    m_OtherBoatNPC = NPCUnit::Create();
    m_OtherBoatNPC->CreateBigBoatGameObject();
    m_OtherBoatNPC->Show(m_OutPath.points.front().pos, 0.3f);
    if (m_OutPath.points.size() > 1) m_OtherBoatNPC->LookAt(m_OutPath.points[1].pos);
}

void BoatOrderBuilding::DestroyOtherBoat() {
    if (const NPCPtr boat = std::exchange(m_OtherBoatNPC, nullptr)) boat->DoDestroy();
}

}  // namespace tamwick
