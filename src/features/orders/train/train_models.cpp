/*
 * Builds the train models from two templates, places them, and runs their marks, clips, rocking
 * and smoke. Both Make functions go through Make, which trims the wagons to the seat count and
 * ties the model to the station; the marks or award icons are then set from the TrainUnit. No
 * state is kept here: what a model shows lives in its child nodes, found by index, so the
 * templates must keep the child order given by the constants. A model should go through
 * DestroyTrain, because its tweens run on the wagon bodies as well as on the root.
 */
#include "features/orders/train/train_models.h"

#include <cmath>

#include "engine/anim/clip_mixer.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/world/renderer.h"
#include "engine/world/sprite_renderer.h"
#include "features/orders/train/train_station_building.h"
#include "fx/effects/particle_play.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "save/trade_records.h"
#include "ui/events/collider_click.h"
#include "ui/sprites.h"

namespace tamwick::TrainModels {
namespace {

constexpr float kLineX[] = {24.647f, 23.144f, 21.626f};
constexpr float kOutLineX[] = {24.59f, 23.08f, 21.53f};
constexpr Vec3 kSmokeOffset{-0.451f, 2.076f, 1.05f};
constexpr int kSmokeSortingOrder = 6;
constexpr float kRockStep = 0.2f, kRockHeight = 0.05f;

// Takes a line from 1 to 3; anything other than 1 or 2 gets the third track.
float LineX(const float (&xs)[3], int line) { return xs[line == 1 ? 0 : line == 2 ? 1 : 2]; }

// Keeps the locomotive and one wagon a seat. The surplus goes at once, so that the count is right straight away.
void Trim(const Ref<Node>& model, int seats) {
    // Goes from the back because each removal shortens the list. With three seats and children 0
    // to 5, children 5 and 4 go and 0 to 3 stay. A template with too few wagons is not extended,
    // which is why wagon lookups check the count.
    for (int i = model->ChildCount() - 1; i > seats; --i) model->Child(i)->DestroyNow();
}

void BindToStation(const Ref<Node>& model) {
    model->GetOrAdd<Collider3DOnClick>()->m_CantMoveBuilding = TrainStationBuilding::instance;
}

Ref<Node> Make(std::string_view templatePath, const TrainUnit& train, Vec3 position) {
    const Ref<Node> model = Templates::Instantiate(templatePath, position);
    if (!model) return {};
    Trim(model, static_cast<int>(train.m_SeatList.size()));
    BindToStation(model);
    return model;
}

Ref<Node> Wagon(const Ref<Node>& model, int index) {
    // Index 0 is refused as well, so the locomotive can never be marked as a wagon. The empty
    // result is ignored by SetChildActive.
    return model && index >= 1 && index < model->ChildCount() ? model->Child(index) : Ref<Node>();
}

void SetChildActive(const Ref<Node>& wagon, int child, bool active) {
    if (wagon && child < wagon->ChildCount()) wagon->Child(child)->SetActive(active);
}

}  // namespace

Vec3 GetTrainLoadPos(int line) { return {LineX(kLineX, line), 0, 40.5f}; }
Vec3 GetTrainAwardPos(int line) { return {LineX(kLineX, line), 0.12f, 40.5f}; }
Vec3 GetTrainOutPos(int line) { return {LineX(kOutLineX, line), 0, -25.22f}; }
Vec3 GetTrainInPos(int line) { return {LineX(kOutLineX, line), 0, 59.06f}; }

Ref<Node> MakeLoadTrain(const TrainUnit& train, Vec3 position) {
    const Ref<Node> model = Make(LOAD_TEMPLATE, train, position);
    for (int seat = 0; model && seat < std::ssize(train.m_SeatList); ++seat) MarkWagon(model, train, seat);
    return model;
}

Ref<Node> MakeAwardTrain(const TrainUnit& train, Vec3 position) {
    const Ref<Node> model = Make(AWARD_TEMPLATE, train, position);
    if (model) SetAwardIcons(model, train);
    return model;
}

// Sets each mark on or off from the seat's state, so it can be repeated after any change. The
// loaded and can-load marks exclude each other: one needs a nonzero m_NeedState, the other zero.
void MarkWagon(const Ref<Node>& model, const TrainUnit& train, int seat) {
    const Ref<Node> wagon = Wagon(model, seat + 1);
    if (!wagon || seat >= std::ssize(train.m_SeatList)) return;
    const TrainSeatUnit& unit = train.m_SeatList[seat];
    SetChildActive(wagon, HELP_FLAG, unit.m_IsSendHelp);
    SetChildActive(wagon, LOADED_MARK, unit.m_NeedState != 0);
    const bool holds = unit.m_NeedNum > 0 && ItemMgr::instance().GetItemCnt(unit.m_NeedId) >= uint32_t(unit.m_NeedNum);
    SetChildActive(wagon, CAN_LOAD_MARK, unit.m_NeedState == 0 && holds);
    const bool helped = unit.m_IsSendHelp && unit.m_ItemHelperPlayerId != 0 && unit.m_NeedState == 2;
    SetChildActive(wagon, HELPER_HEAD, helped);
    if (helped && HELPER_HEAD < wagon->ChildCount()) {
        // This search does not ask for inactive nodes, so the head has to be switched on before
        // it, as done above.
        if (const auto head = wagon->Child(HELPER_HEAD)->GetInChildren<SpriteRenderer>()) {
            head->SetSprite(GameConfig::GetPlayerHeadIconSprite(unit.m_ItemHelperHeadIcon));
        }
    }
}

void SetCanLoadMark(const Ref<Node>& model, int seat, bool shown) {
    SetChildActive(Wagon(model, seat + 1), CAN_LOAD_MARK, shown);
}

void SetAwardIcons(const Ref<Node>& model, const TrainUnit& train) {
    const int seats = static_cast<int>(train.m_SeatList.size());
    for (int i = 0; i < seats; ++i) {
        // Seats run from the last wagon forwards: with five seats, seat 0 goes to wagon 5 and seat
        // 4 to wagon 1. TrainMgr::OnCollectAward uses the same order, so the two must change
        // together.
        const Ref<Node> wagon = Wagon(model, seats - i);
        if (!wagon || AWARD_ICON >= wagon->ChildCount()) continue;
        const TrainSeatUnit& seat = train.m_SeatList[i];
        const Ref<Node> icon = wagon->Child(AWARD_ICON);
        // A collected award has its id and number set to 0, so its icon stays off when the model
        // is rebuilt.
        const bool shown = seat.m_AwardId >= 1 && seat.m_AwardNum >= 1;
        icon->SetActive(shown);
        if (!shown) continue;
        if (const auto sprite = icon->GetInChildren<SpriteRenderer>(Search::WithInactive)) {
            sprite->SetSprite(ItemConfigMgr::GetIcon(seat.m_AwardId));
        }
    }
}

void SetSpeed(const Ref<Node>& model, float speed) {
    if (!model) return;
    // Inactive nodes are included, so a train hidden during a visit still starts and stops with
    // its drive.
    for (const Ref<ClipMixer>& clips : model->GetAllInChildren<ClipMixer>(Search::WithInactive)) clips->SetSpeed(speed);
}

void TweenSpeed(const Ref<Node>& model, float from, float to, float seconds) {
    Tween::Value(model, from, to, seconds, [model](float speed) { SetSpeed(model, speed); });
}

void PlayTrainCarRock(const Ref<Node>& model, float duration) {
    // Only whole rocks are played: 1.1 seconds at 0.2 a step gives 5, and a duration under 0.2
    // gives none.
    const int rocks = static_cast<int>(std::floor(duration / kRockStep));
    for (int k = 1; model && k < model->ChildCount() && rocks > 0; ++k) {
        const Ref<Node> wagon = model->Child(k);
        if (wagon->ChildCount() <= BODY) continue;
        const Ref<Node> body = wagon->Child(BODY);
        Tween::LocalMove(body, Axis::Y, body->LocalPosition().y + kRockHeight, kRockStep)
            .SetLoops(rocks, Loop::BackAndForth)
            .SetDelay(k % 2 == 1 ? kRockStep : 0);
    }
}

void AddSmoke(const Ref<Node>& model) {
    if (!model || model->ChildCount() == 0) return;
    ParticlePlay::Add(model->Child(0), "train_smoke1", kSmokeOffset, SortingLayer::Building, kSmokeSortingOrder);
}

void StopSmoke(const Ref<Node>& model, float delayDestroy) {
    if (!model) return;
    for (const Ref<ParticlePlay>& smoke : model->GetAllInChildren<ParticlePlay>(Search::WithInactive)) {
        smoke->StopAndDestroy(delayDestroy);
    }
}

void DestroyTrain(const Ref<Node>& model) {
    if (!model) return;
    Tween::KillAll(*model);
    // The rocking tweens were started on the bodies, not on the root, so they are ended there one
    // by one before the nodes go.
    for (int k = 1; k < model->ChildCount(); ++k) {
        const Ref<Node> wagon = model->Child(k);
        if (wagon->ChildCount() > BODY) Tween::KillAll(*wagon->Child(BODY));
    }
    model->Destroy();
}

}  // namespace tamwick::TrainModels
