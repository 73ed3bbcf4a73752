#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/sequence.h"

namespace tamwick {

class ClipPlayer;
class Node;
class Renderer;

// Tinting, re-skinning and animating the parts of a model.
namespace GameConfig {

void ChangeRendererColor(const Ref<Renderer>& renderer, const Color& color);

inline Sprite CreateRegion(TexturePtr texture) { return Sprite::Of(std::move(texture)); }
// Both put a whole texture on a part, the first on a flat one and the second on a mesh, and give its renderer.
// Null when the part or the texture is missing, or the part is of the other kind.
Ref<Renderer> CreateRegionAttachmentByTexture(const Ref<Node>& part, TexturePtr texture);
Ref<Renderer> CreateMeshAttachmentByTexture(const Ref<Node>& part, TexturePtr texture);

// Plays a clip on real time, also while the game is paused. A looping clip never completes.
// It drives track 0 by hand and leaves that track stopped on the last pose.
Sequence AnimationPlayIgnoreTimeScale(Ref<ClipPlayer> player, std::string clipName, bool reverse, float speed,
                                      Action onComplete);

}  // namespace GameConfig
}  // namespace tamwick
