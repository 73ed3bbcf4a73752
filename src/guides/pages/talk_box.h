#pragma once

#include <functional>
#include <string>
#include <vector>

#include "guides/talk_types.h"

namespace tamwick {

class Building;
class UIPGuidePart1;

// How the opening tutorial lays out and animates the talk box and the arrow of its page.
namespace GuideMgr {

void SetNpcTalkContain(const Ref<UIPGuidePart1>& page, ARROW_GUIDE_POS pos);
// `onFinish` is called once the talk stands.
void BeginNPCTalk(Action onFinish, NPC_CONTAIN_TYPE type, const Ref<UIPGuidePart1>& page, std::string text,
                  bool triangleVisible);
// How far above the foot of the canvas, in canvas units, the bubble of a talk at that corner is drawn to, where the
// corner puts it: a page that the talk speaks of keeps what the player must see below that.
float TalkFootAtHome(const Ref<UIPGuidePart1>& page, ARROW_GUIDE_POS pos);
// Moves the talk out of the way of the arrow that the page shows, if it is in it, and of what the lesson speaks of.
void KeepTalkClear(const Ref<UIPGuidePart1>& page);
// What the talk's words are about, on the screen, as it stands whenever the talk is placed: the whole talk, or else
// her bubble alone, stands clear of it where the screen has room. An empty one speaks of nothing.
void SpeakOf(std::function<std::vector<Rect>()> what);
// Drops a talk that is still on its way in.
void StopNPCTalk();
// Shows the arrow on that side of a widget, its point inside the widget all through its bob, `across` units along
// the edge that it comes in by.
void SetArrowPointToTarget(const Ref<Node>& arrow, const Ref<Node>& target, ARROW_GUIDE_POS pos, float across = 0);
// Shows the arrow pointing down at the town, its tip at rest on `nearest` and bobbing up to `farthest`, so that a tap
// anywhere on its way finds what lies between. `target` is what a talk keeps clear of.
void SetArrowPointDownOnto(const Ref<Node>& arrow, const Ref<Node>& target, Vec3 nearest, Vec3 farthest);
// An empty rectangle over the building, or a point of the world, for the arrow to point at. Given one, it is moved
// instead.
Ref<Node> CreateBuildingClickArea(const Ref<Building>& building, Ref<Node> clickArea, float upOffset);
Ref<Node> CreateClickAreaAt(Vec3 worldPos, Ref<Node> clickArea);

}  // namespace GuideMgr
}  // namespace tamwick
