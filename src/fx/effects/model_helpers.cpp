/*
 * Recolours and retextures renderers, and plays a clip by setting its pose each frame. The
 * playback counts unscaled time itself, so it goes on while game time is slowed or stopped.
 */
#include "fx/effects/model_helpers.h"

#include "engine/anim/clip_player.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/sprite_renderer.h"

namespace tamwick::GameConfig {
namespace {

template <class Kind>
Ref<Renderer> Retexture(const Ref<Node>& part, TexturePtr texture) {
    // A missing part, texture or renderer of the wanted kind gives null, and no texture is
    // changed.
    if (!part || !texture) return nullptr;
    const Ref<Renderer> renderer = part->Get<Kind>();
    if (renderer) renderer->SetTexture(std::move(texture));
    return renderer;
}

}  // namespace

void ChangeRendererColor(const Ref<Renderer>& renderer, const Color& color) { renderer->SetColor(color); }

Ref<Renderer> CreateRegionAttachmentByTexture(const Ref<Node>& part, TexturePtr texture) {
    return Retexture<SpriteRenderer>(part, std::move(texture));
}

Ref<Renderer> CreateMeshAttachmentByTexture(const Ref<Node>& part, TexturePtr texture) {
    return Retexture<MeshRenderer>(part, std::move(texture));
}

// The parameters are taken by value because the coroutine goes on after the caller's arguments
// have gone.
Sequence AnimationPlayIgnoreTimeScale(Ref<ClipPlayer> player, std::string clipName, bool reverse, float speed,
                                      Action onComplete) {
    const ClipSetPtr clips = player->Clips();
    const Clip* clip = clips ? clips->FindClip(clipName) : nullptr;
    // An unknown clip ends the sequence without calling onComplete.
    if (!clip) co_return;

    for (float played = 0; player; played += Time::UnscaledDelta() * speed) {
        // A looping clip wraps, so 2.5 s of a 2 s clip becomes 0.5 and the end is never reached.
        // Any other clip is cut to its length, so the exact last pose is held, or the first in
        // reverse, before onComplete is called.
        played = clip->loop ? std::fmod(played, clip->length) : std::min(played, clip->length);
        player->HoldAt(0, clipName, reverse ? clip->length - played : played);
        if (played >= clip->length) {
            onComplete();
            co_return;
        }
        co_await NextFrame{};
    }
}

}  // namespace tamwick::GameConfig
