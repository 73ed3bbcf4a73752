#pragma once

#include "engine/base/math.h"
#include "engine/scene/node.h"

namespace tamwick {

struct TrainUnit;

// The trains on the station's tracks: a loading train with marks on its wagons, and a home train with an award on
// each. Child 0 of a model is the locomotive, child k the wagon of seat k - 1 (of a home train: of seat count - k).
namespace TrainModels {

inline constexpr std::string_view LOAD_TEMPLATE = "train_load", AWARD_TEMPLATE = "train_award";
// The children of a loading wagon, and of a home one.
inline constexpr int BODY = 0, CAN_LOAD_MARK = 1, LOADED_MARK = 2, HELPER_HEAD = 3, HELP_FLAG = 4;
inline constexpr int AWARD_ICON = 1;

Vec3 GetTrainLoadPos(int line);
Vec3 GetTrainAwardPos(int line);
Vec3 GetTrainOutPos(int line);
Vec3 GetTrainInPos(int line);

// Made with one wagon a seat; a tap on it selects the station. The marks follow the train; `holdsEnough` says
// whether the player holds what a seat needs.
Ref<Node> MakeLoadTrain(const TrainUnit& train, Vec3 position);
Ref<Node> MakeAwardTrain(const TrainUnit& train, Vec3 position);
void MarkWagon(const Ref<Node>& model, const TrainUnit& train, int seat);
void SetCanLoadMark(const Ref<Node>& model, int seat, bool shown);
void SetAwardIcons(const Ref<Node>& model, const TrainUnit& train);

// Every clip of the model runs at this speed; 0 freezes it.
void SetSpeed(const Ref<Node>& model, float speed);
void TweenSpeed(const Ref<Node>& model, float from, float to, float seconds);
void PlayTrainCarRock(const Ref<Node>& model, float duration);
void AddSmoke(const Ref<Node>& model);
void StopSmoke(const Ref<Node>& model, float delayDestroy);
void DestroyTrain(const Ref<Node>& model);

}  // namespace TrainModels
}  // namespace tamwick
