// What the train manager shows of its lines in town.
#include "engine/tween/tween.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_models.h"
#include "features/orders/train/train_station_building.h"
#include "foundation/game_config.h"
#include "items/item_mgr.h"

namespace tamwick {

using namespace TrainModels;

// Lines count from 1 and their slots from 0, hence the line - 1 in the methods below. DestroyTrain
// ends the model's tweens and ignores an empty slot, so this can be called at any time; clearing
// the slot lets the later null checks skip the line.
void TrainMgr::RemoveModel(int line) {
    DestroyTrain(m_TrainTransform[line - 1]);
    m_TrainTransform[line - 1] = {};
}

void TrainMgr::ShowHomeTrain(int line) {
    RemoveModel(line);
    // The model just removed may have been driving in. Left set, the flag would keep
    // ShowLoadingTrain and SetCanLoadMarks returning early for this line. The line must have a
    // train by now, as the next statement dereferences it.
    m_TrainMoving[line - 1] = false;
    m_TrainTransform[line - 1] = MakeAwardTrain(*m_TrainList[line - 1], GetTrainAwardPos(line));
}

void TrainMgr::ShowLoadingTrain(int line) {
    // A train that is driving off or in owns the slot; replacing it here would cut the drive short
    // and put a second train at the platform.
    if (m_TrainMoving[line - 1]) return;
    RemoveModel(line);
    m_TrainTransform[line - 1] = MakeLoadTrain(*m_TrainList[line - 1], GetTrainLoadPos(line));
}

void TrainMgr::FreezeModel(int line) { SetSpeed(m_TrainTransform[line - 1], 0); }

void TrainMgr::MarkWagons(int line) {
    const TrainPtr& train = m_TrainList[line - 1];
    for (int seat = 0; train && seat < std::ssize(train->m_SeatList); ++seat) {
        MarkWagon(m_TrainTransform[line - 1], *train, seat);
    }
}

void TrainMgr::SetCanLoadMarks(int line) {
    const TrainPtr& train = m_TrainList[line - 1];
    const Ref<Node>& model = m_TrainTransform[line - 1];
    // Marks are only brought up to date on a standing, loading train. One that drives in got its
    // marks from MakeLoadTrain.
    if (!train || !model || m_TrainMoving[line - 1] || train->m_State != READY) return;
    for (int seat = 0; seat < std::ssize(train->m_SeatList); ++seat) {
        const TrainSeatUnit& unit = train->m_SeatList[seat];
        if (unit.m_NeedState != 0) continue;
        // The need is tested for being positive before the cast, as a negative number would turn
        // into a huge unsigned one. With a need of 3, holding 3 shows the mark and holding 2 hides
        // it.
        const bool holds =
            unit.m_NeedNum > 0 && ItemMgr::instance().GetItemCnt(unit.m_NeedId) >= uint32_t(unit.m_NeedNum);
        SetCanLoadMark(model, seat, holds);
    }
}

void TrainMgr::OnTrainAskHelp(int line, int seat) {
    const Ref<Node>& model = m_TrainTransform[line - 1];
    // Child 0 is the locomotive, so seat 0 is child 1. With three wagons there are four children,
    // and seat 3 is refused because 3 + 1 is not below 4.
    if (model && seat + 1 < model->ChildCount()) model->Child(seat + 1)->Child(HELP_FLAG)->SetActive(true);
}

void TrainMgr::OnTrainLoaded(int line, int seat) {
    const Ref<Node>& model = m_TrainTransform[line - 1];
    if (!model || seat + 1 >= model->ChildCount()) return;
    model->Child(seat + 1)->Child(LOADED_MARK)->SetActive(true);
    model->Child(seat + 1)->Child(CAN_LOAD_MARK)->SetActive(false);
}

void TrainMgr::OnCollectAward(int line, int seat) {
    const Ref<Node>& model = m_TrainTransform[line - 1];
    // Home trains carry their seats in reverse, matching SetAwardIcons: with five wagons
    // ChildCount is 6, so seat 0 is child 5 and seat 4 is child 1. Without a model the index is 0,
    // which the next check refuses.
    const int index = model ? model->ChildCount() - 1 - seat : 0;
    if (index >= 1 && index < model->ChildCount()) model->Child(index)->Child(AWARD_ICON)->SetActive(false);
}

void TrainMgr::HideMyTrain() {
    for (const Ref<Node>& model : m_TrainTransform) {
        if (model) model->SetActive(false);
    }
}

void TrainMgr::ShowMyTrain() {
    for (const Ref<Node>& model : m_TrainTransform) {
        if (model) model->SetActive(true);
    }
}

void TrainMgr::OnStartOut(int line) {
    // A copy of the reference, not an alias of the slot: the slot may be given another model
    // before the drive ends, and the callback must still destroy this one.
    const Ref<Node> model = m_TrainTransform[line - 1];
    if (!model) return;
    if (TrainStationBuilding::instance) TrainStationBuilding::instance->OnStartOut(line);
    AddSmoke(model);
    TweenSpeed(model, 0, 1, 1);
    Tween::Move(model, GetTrainOutPos(line), OUT_TIME)
        .SetEase(Ease::InQuad)
        .OnComplete({model, [this, line, model] {
                         // The slot is emptied only if it still holds the departed train, so a
                         // newer model placed there meanwhile is kept.
                         if (m_TrainTransform[line - 1] == model) m_TrainTransform[line - 1] = {};
                         DestroyTrain(model);
                     }});
    PlayTrainCarRock(model, OUT_TIME);
}

void TrainMgr::OnBackHome(int line) {
    const TrainPtr& train = m_TrainList[line - 1];
    RemoveModel(line);
    m_TrainMoving[line - 1] = false;
    if (!train) return;
    if (TrainStationBuilding::instance) TrainStationBuilding::instance->OnBackHome(line);
    const Ref<Node> model = MakeAwardTrain(*train, GetTrainOutPos(line));
    m_TrainTransform[line - 1] = model;
    if (!model) return;
    // HideMyTrain only reaches models that exist when it runs, so one made during a visit has to
    // be hidden here; ShowMyTrain brings it back.
    if (GameConfig::m_IsVisitingOther) model->SetActive(false);
    Tween::Move(model, GetTrainAwardPos(line), OUT_TIME).SetEase(Ease::OutQuad);
    PlayTrainCarRock(model, OUT_TIME);
    AddSmoke(model);
    // The slowdown starts one second before arrival and lasts one second, so the clips come to
    // rest as the move ends. Only then is the smoke stopped.
    GameConfig::DelayDo(OUT_TIME - 1, {model, [model] {
                                           Tween::Value(model, 1.0f, 0.0f, 1, [model](float speed) {
                                               SetSpeed(model, speed);
                                           }).OnComplete({model, [model] { StopSmoke(model, 1); }});
                                       }});
}

// Two drives in a row: the emptied train leaves for the in position, and its completion brings the
// next loading train from there to the platform. The moving flag covers both drives, with a short
// reset between them for the case that no train follows.
void TrainMgr::DriveOffAndIn(int line) {
    const Ref<Node> emptied = m_TrainTransform[line - 1];
    if (!emptied) return;
    m_TrainMoving[line - 1] = true;
    PlayTrainCarRock(emptied, IN_TIME);
    AddSmoke(emptied);
    TweenSpeed(emptied, 0, 1, 1);
    Tween::Move(emptied, GetTrainInPos(line), IN_TIME)
        .SetEase(Ease::InSine)
        .OnComplete({this, [this, line, emptied] {
                         m_TrainMoving[line - 1] = false;
                         DestroyTrain(emptied);
                         if (m_TrainTransform[line - 1] == emptied) m_TrainTransform[line - 1] = {};
                         // The list is read when the first drive ends, not when it starts, so the
                         // train that is current at that moment is shown. If it is missing or not
                         // READY, the track stays empty.
                         const TrainPtr& next = m_TrainList[line - 1];
                         if (!next || next->m_State != READY) return;

                         const Ref<Node> model = MakeLoadTrain(*next, GetTrainInPos(line));
                         m_TrainTransform[line - 1] = model;
                         if (!model) return;
                         if (GameConfig::m_IsVisitingOther) model->SetActive(false);
                         m_TrainMoving[line - 1] = true;
                         Tween::Move(model, GetTrainLoadPos(line), IN_TIME)
                             .SetEase(Ease::OutSine)
                             .OnComplete({this, [this, line] {
                                              m_TrainMoving[line - 1] = false;
                                              RefreshTrainEntryBtnState();
                                          }});
                         PlayTrainCarRock(model, IN_TIME);
                         AddSmoke(model);
                         GameConfig::DelayDo(IN_TIME - 1, {model, [model] {
                                                               Tween::Value(model, 1.0f, 0.0f, 1, [model](float speed) {
                                                                   SetSpeed(model, speed);
                                                               }).OnComplete({model, [model] { StopSmoke(model, 1); }});
                                                           }});
                     }});
}

}  // namespace tamwick
