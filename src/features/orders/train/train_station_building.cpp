/*
 * Routes taps on the station and swaps the player's trains for a friend's during a visit. Entering
 * a visit builds models from TrainMgr::pVisitData, one array slot per track, and leaving destroys
 * them and brings the player's own trains back. Both tips are made on demand and kept in node
 * refs, so a ref that is set means the tip already exists.
 */
#include "features/orders/train/train_station_building.h"

#include "engine/scene/scenes.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/tips/world_tips.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_models.h"
#include "features/orders/train/train_page.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "items/item_mgr.h"
#include "save/trade_records.h"
#include "town/building/place_on_model.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The locked notice names the level of the first train, whatever the table says.
constexpr int kTrainLockLevel = 6;

}  // namespace

void TrainStationBuilding::Create() {
    instance = CreatePlaceOnModel<TrainStationBuilding>("TrainStation", "TrainStationBuilding", TRAIN_STATION);
}

void TrainStationBuilding::OnSelect() {
    // Tested before the unlock, so a tap during a visit can't open the player's own train page.
    // With no visit menu on screen the tap does nothing.
    if (GameConfig::m_IsVisitingOther) {
        if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>()) {
            menu->OnClickHelpBuilding(TRAIN_STATION);
        }
        return;
    }
    if (TrainMgr::instance().IsTrainSystemUnlock()) {
        UIPTrain::Open();
    } else {
        UIPLockPage::ShowWithData(0, GameConfig::GetString("trainlock.name"), kTrainLockLevel);
    }
}

void TrainStationBuilding::OnEnterVisitOther() {
    // Hidden, not destroyed, so that OnExitVisitOther can show the same tip again.
    if (m_CanLoadTip) m_CanLoadTip->SetActive(false);
    // CreateOtherTrain overwrites its slot without destroying what was there, so models from an
    // earlier visit have to go first.
    DestroyOtherAllTrain();
    // The visit has set TrainMgr::pVisitData from the visited save's trains before the station hears of it.
    CreateOtherAllTrain();
    TrainMgr::instance().HideMyTrain();
}

void TrainStationBuilding::OnExitVisitOther() {
    HideHelpFlag();
    if (m_CanLoadTip) m_CanLoadTip->SetActive(true);
    DestroyOtherAllTrain();
    TrainMgr::instance().ShowMyTrain();
}

void TrainStationBuilding::ShowHelpFlag() {
    if (!m_OtherHelpTip)
        m_OtherHelpTip = GameConfig::CreateCommonTip(NodeRef(), "tip10", m_OtherHelpTipOffset, {}, 0, false);
}

void TrainStationBuilding::HideHelpFlag() { DestroyAndForget(m_OtherHelpTip); }

void TrainStationBuilding::ShowCanLoadTip() {
    if (m_CanLoadTip) return;
    m_CanLoadTip = GameConfig::CreateCommonTip(NodeRef(), "tip15", m_CanLoadTipOffset,
                                               {this, &TrainStationBuilding::OnClickTipUI}, 0, true);
    // A tip asked for in the middle of a visit is made but stays hidden until OnExitVisitOther.
    if (m_CanLoadTip && GameConfig::m_IsVisitingOther) m_CanLoadTip->SetActive(false);
}

void TrainStationBuilding::HideCanLoadTip() { DestroyAndForget(m_CanLoadTip); }

void TrainStationBuilding::CreateOtherAllTrain() {
    const std::shared_ptr<TrainVisitData>& visit = TrainMgr::instance().pVisitData();
    // Null visit data ends the loop before its first pass. Otherwise m_TrainList is read at each
    // slot index, so it needs as many entries as the array, empty ones included.
    for (size_t i = 0; visit && i < m_OthersTrainTransform.size(); ++i) {
        if (visit->m_TrainList[i]) CreateOtherTrain(*visit->m_TrainList[i], static_cast<int>(i));
    }
}

void TrainStationBuilding::CreateOtherTrain(const TrainUnit& train, int slot) {
    if (train.m_SeatList.empty()) return;
    const int line = slot + 1;
    Ref<Node> model;
    if (train.m_State == TrainMgr::AWARD) {
        model = TrainModels::MakeAwardTrain(train, TrainModels::GetTrainAwardPos(line));
    } else if (train.m_State == TrainMgr::READY) {
        model = TrainModels::MakeLoadTrain(train, TrainModels::GetTrainLoadPos(line));
    }
    // A train in a state other than AWARD or READY gets no model, and its slot stays empty.
    if (!model) return;
    TrainModels::SetSpeed(model, 0);
    m_OthersTrainTransform[slot] = model;
}

void TrainStationBuilding::DestroyOtherAllTrain() {
    for (Ref<Node>& model : m_OthersTrainTransform) {
        TrainModels::DestroyTrain(model);
        model = {};
    }
}

}  // namespace tamwick
