#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/callback.h"

namespace tamwick {

class Node;
class Text3D;
struct Sprite;

// Signs that float in the town itself. Each follows `b` at an offset and belongs to the caller, who destroys its node.
// `autoHide` switches it off while tips may not show. Without `clickCB` taps pass through it.
namespace GameConfig {

// `withCheck` above 0 adds a tick, below 0 a cross.
inline constexpr int TIP_ANIMATION_SHAKE = 1;
Ref<Node> CreateCommonTip(const Ref<Node>& b, std::string_view iconName, Vec3 offset, Action clickCB = {},
                          int withCheck = 0, bool autoHide = true);
Ref<Node> CreateCommonTip(const Ref<Node>& b, const Sprite* iconSprite, Vec3 offset, Action clickCB = {},
                          int withCheck = 0, bool autoHide = true, int animationType = 0);
void SetCommonTipIcon(const Ref<Node>& tip, std::string_view iconName, int withCheck = 0);
void SetCommonTipIcon(const Ref<Node>& tip, const Sprite* iconSprite, int withCheck = 0, int animationType = 0);

// The bare bubble, which CollectTip fills.
Ref<Node> CreateCollectTip(const Ref<Node>& b, Vec3 offset);

Ref<Text3D> CreateCommonNumberTip(const Ref<Node>& b, int num, Vec3 offset, Action clickCB = {}, bool autoHide = true);
void DestroyCommonNumberTip(const Ref<Text3D>& txt);

// The signs that follow `b`.
std::vector<Ref<Node>> SignsOver(const Ref<Node>& b);
// Rises whenever a sign moves with what it follows.
uint64_t SignMoves();
// How far a sign stands aside from its place to lie clear of the HUD, which is drawn over it, in world units: it yields
// to a HUD button that the view brings over it, and to what the button draws beyond its box, such as a tick.
Vec3 SignAside(const Ref<Node>& sign);
// Changes whenever a sign or a name board comes or goes, shows or hides, moves or takes another icon or other words:
// where the signs stand on the screen depends on that and the camera, but for their bob and pop.
uint64_t SignsVersion();
// Every sign in the town that is switched on, and what it follows; the town's name boards among them.
void ForEachSignShown(const std::function<void(const Ref<Node>& sign, const Ref<Node>& b)>& visit);
// The words of a name board on the building `b`, which what comes up by itself over the town leaves in view as it
// does the signs. They go with it.
void AddNameBoard(const Ref<Node>& name, const Ref<Node>& b);
// A sign or a name board shows other words.
void NoteSignChanged();
// A sign has grown or shrunk, as a bubble of goods does for each kind of goods in it: where it stands aside from the
// HUD is worked out anew for its new size. Its icon set by SetCommonTipIcon says so by itself.
void NoteSignResized(const Ref<Node>& sign);

Ref<Node> CreateGuestVisitTip(const Ref<Node>& b, Vec3 offset, int starNum, std::string_view iconName,
                              Action clickCB = {}, bool autoHide = true);

}  // namespace GameConfig
}  // namespace tamwick
