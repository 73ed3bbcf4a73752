/*
 * Holds the parts of a growing plant that do not depend on its kind: the speed-up panel, the paid
 * finish, the sparkle and the experience. A subclass calls ShowTimeLeft from its countdown, which
 * stores m_GrowTimeRemain; FinishNowPrice derives label, question and charge from that one number.
 * A click goes through OnClickSpeedUp to the subclass's OnConfirmGrowSpeedUp, directly or by way
 * of the dialog.
 */
#include "features/production/plants/plant.h"

#include "engine/world/renderer.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/production_rules.h"
#include "foundation/speedup_config.h"
#include "fx/effects/particle_play.h"
#include "guide_state/guide_mgr.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kUploadDelay = 1;
constexpr float kSpeedUpUIHeight = 1;
constexpr float kSpeedUpUIHideTime = 0.3f;
constexpr float kExperienceDelay = 0.5f;
constexpr Vec3 kNextPlantViewOffset{1, 0, 1};
constexpr float kNextPlantMoveTime = 0.5f;

}  // namespace

void Plant::RequestUpload() { NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay); }

void Plant::GiveWayToDialog() {
    BuildingMgr::instance().pBuildingSelect(nullptr);
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
}

Vec3 Plant::Above(float height) const { return node().Position() + Vec3(0, height, 0); }

void Plant::DoDestroy() {
    // Also withdraws an open question, whose answer would call back into this plant.
    RemoveSpeedUpUI();
    RemoveSparkle();
    StopAllSequences();
}

void Plant::ShowTimeLeft(float secondsLeft) {
    // Stored even while no panel is open, since FinishNowPrice reads it, and set before the price
    // label is written. 59.2 s left counts as 60.
    m_GrowTimeRemain = Math::CeilToInt(secondsLeft);
    if (!m_SpeedUpUI) return;
    m_SpeedUpUI->Child("TxtTime")->Get<Text>()->SetText(Production::DurationText(secondsLeft));
    m_SpeedUpUI->Child("BtnSpeedUp/TxtDiamond")->Get<Text>()->SetText(std::to_string(FinishNowPrice()));
    // Placed anew at each call, so the panel keeps to the plant while the view moves.
    GameConfig::PlaceOverWorldPos(m_SpeedUpUI, Above(kSpeedUpUIHeight));
    HudOverlays::HoldSpeedUpOnScreen(m_SpeedUpUI);
}

int Plant::FinishNowPrice() const { return SpeedupConfigMgr::GetDiamondNumByTime(m_GrowTimeRemain); }

void Plant::ShowSpeedUpUI(int itemId, float upOffset) {
    // A panel that is still fading out is destroyed here, so two never stand side by side.
    DestroyAndForget(m_SpeedUpUI);
    m_SpeedUpUI = Hud().CreateSpeedUpUI(m_Building, upOffset);
    EventClickListener::Get(m_SpeedUpUI->Child("BtnSpeedUp"))->onPointerClick = {this, &Plant::OnClickSpeedUp};
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    m_Building->ShowBuildingNameUI(item ? item->pName() : "");
}

// Keeps the handle during the fade, so ShowTimeLeft goes on updating the panel until it is gone.
void Plant::FadeSpeedUpUI() {
    if (!m_SpeedUpUI) return;
    PlayTween::Play(m_SpeedUpUI, "Show", false);
    m_SpeedUpUI->DestroyAfter(kSpeedUpUIHideTime);
}

void Plant::RemoveSpeedUpUI() {
    DestroyAndForget(m_SpeedUpUI);
    // The handle is emptied before the page hides, so whatever the hiding sets off finds no open
    // question.
    const Ref<UIPageCore> question = std::exchange(m_ConfirmPage, nullptr);
    if (question && question->pVisible()) question->AnimationHide();
}

void Plant::OnClickSpeedUp() {
    // Too few diamonds open the page that says so, and nothing else happens. The dialog shows the
    // price of this moment; the charge is worked out again on confirmation, when less time may be
    // left.
    if (!IsGrowing() || !Production::RequireDiamonds(FinishNowPrice())) return;
    if (Production::AsksBeforeSpendingDiamonds()) {
        m_ConfirmPage = UIPConfirmDialog::ShowWithSpeedUp(FinishNowPrice(), {this, &Plant::OnConfirmGrowSpeedUp});
    } else {
        OnConfirmGrowSpeedUp();
    }
}

void Plant::SelectNextGrowing() const {
    if (GuideMgr::pWasBeginGuide) return;
    const Ref<Building> next = FindNextGrowing();
    if (!next) return;
    BuildingMgr::instance().pBuildingSelect(next);
    CameraCtrl::instance().MoveTo(next->node().Position() + kNextPlantViewOffset, ECamMoveMethod::Linear,
                                  CameraCtrl::kKeepZoom, kNextPlantMoveTime);
}

// Tries the offsets in list order and takes the first growing plant that matches. The same sort
// means only farmland or not, so a tree accepts a bush if neither is farmland. The town-wide
// search runs when no neighbour fits.
Ref<Building> Plant::FindNextGrowing() const {
    const BuildingMgr& town = BuildingMgr::instance();
    for (const TilePos offset : BuildingMgr::m_nearCurBuildRelPosList) {
        const TilePos tile = m_Building->pTilePos() + offset;
        const Ref<Building> neighbour = town.GetBuildingByTilePos(tile.x, tile.y, m_Building->pId);
        const Ref<Plant> plant = Get<Plant>(neighbour);
        if (!plant || !plant->IsGrowing()) continue;
        if (neighbour->pConfig().IsFarmLandBuilding() == m_Building->pConfig().IsFarmLandBuilding()) return neighbour;
    }
    return town.GetBuildingByState(m_Building, EProduceState::InProduction);
}

void Plant::ShowSparkle(float height, int sortingOrder) {
    // Repeated calls keep the first sparkle, with the height and order it was made with, instead
    // of piling up more.
    if (m_CropParticle) return;
    m_CropParticle = ParticlePlay::Add(NodeRef(), "Star", {0, height, 0}, SortingLayer::Building, sortingOrder);
}

void Plant::RemoveSparkle() {
    if (const auto sparkle = std::exchange(m_CropParticle, nullptr)) sparkle->DoDestroy();
}

void Plant::GrantExperience(int itemId, int count, float height) const {
    // Ignores the capacity, so a full barn does not hold back experience, and shows it after
    // kExperienceDelay, behind the goods.
    ItemMgr::instance().AddItemAndPlayUIEffect(
        ItemId::Exp, Production::ExperienceFor(itemId, count),
        {.from = FlyFrom::World(Above(height)), .ignoreCapacity = true, .delayShow = kExperienceDelay});
}

}  // namespace tamwick
