#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "engine/scene/node.h"

// The ways in which an icon moves over the overlay. Each ends by destroying it.
namespace tamwick::Flight {

// How long an icon takes to show itself, and how long it then waits before it sets off for the HUD.
inline constexpr float AppearTime = 0.3f;
inline constexpr float HoldTime = 0.3f;

// The icon swells for `swellTime`, and then shrinks as it flies.
void ToCounter(const Ref<Node>& icon, const Ref<Node>& destination, float swellTime);
// For an icon that has appeared.
void ToHud(const Ref<Node>& icon, const Ref<Node>& destination);
// The places that ToHud takes the icon through, in its parent's units: `count` of them, evenly apart in time, from
// where it stands now to where it lands. Its way bends, so whatever must stay in view beside it can keep off all of it.
std::vector<Vec3> WayToHud(const Ref<Node>& icon, const Ref<Node>& destination, int count);
// Rises a little and fades.
void FloatOff(const Ref<Node>& icon);
// Pops up, and then does the same more slowly.
void PopAndFloatOff(const Ref<Node>& icon, float delay);

// These two leave it standing.
void FadeIn(const Ref<Node>& icon, float delay, float seconds, Action then);
void PopIn(const Ref<Node>& icon, float delay, Action then);

void EnableTrail(const Ref<Node>& icon, float delay = 0.01f);

}  // namespace tamwick::Flight
