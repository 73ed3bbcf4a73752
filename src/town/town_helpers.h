#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

// The game-wide questions and conversions that need the town.

namespace tamwick {

class Node;

// The town says no to something: a text to float over a point of the world.
inline Signal<Vec3, const std::string&> RefusalShown;
void ShowRefusal(Vec3 worldPos, const std::string& textKey);

// Makes an effect from its template and destroys it after `seconds`.
void PlayEffect(const std::string& templateName, Vec3 worldPos, float seconds);
// For a model that taps must pass through.
void RemoveColliders(Ref<Node> model);

// Where the ray meets the level plane at that height.
Vec3 GroundUnderRay(const Ray& ray, float groundY);

namespace GameConfig {

// The player is in their own town with nothing open, lifted, running or flying, so a guide may start.
bool IsGameIdle();
// Whether labels and bubbles over things in the town may show.
bool CanShowTip();
// On the fishing island while a score is shown or a tool is in use. The fishing feature answers it.
bool IsFishing();

// The ground that the camera may see at each place.
void SetCameraMoveRangeAtHome();
void SetCameraMoveRangeAtFishing();
void SetCameraMoveRangeAtScience();
void SetCameraMoveRangeNoLimit();

// Screen positions are pointer positions, whatever resolution the town is drawn at.
Vec2 WorldToScreenPos(Vec3 worldPos);
Ray ScreenPosToRay(Vec2 screenPos);
Vec3 GetWorldGroundPosByClickPosition(Vec2 screenPos, float groundY);

// Puts a widget over a point of the world.
void PlaceOverWorldPos(Ref<Node> widget, Vec3 worldPos);
// The same, but far out of sight while tips may not show, or when not `shown`.
void PinTipOverWorldPos(Ref<Node> widget, Vec3 worldPos, bool shown = true);

}  // namespace GameConfig

}  // namespace tamwick
