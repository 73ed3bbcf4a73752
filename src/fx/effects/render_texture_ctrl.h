#pragma once

#include <memory>

#include "engine/gfx/texture.h"
#include "engine/scene/node.h"

namespace tamwick {

class Camera;

// A camera and the texture that it draws into.
struct RenderTextureUnit {
    RenderTexturePtr rt;
    Ref<Node> goCamera;
    Ref<Camera> camera;
    // The object shown, in the object form.
    Ref<Node> m_GOTransform;
    // It has a place in the column of cameras, and moves down when an earlier one is freed.
    bool m_ChangePosWhenOtherDestroy = false;

    // Removes the object and the camera. The unit keeps its place until DestroyRenderTexture.
    void Destroy();
};

using RenderTextureUnitPtr = std::shared_ptr<RenderTextureUnit>;

// Live 3D scenes inside pages: a page puts a unit's texture into a RawImage, and frees it when it hides.
namespace RenderTextureCtrl {

// A free camera, which sees every layer. Set its field of view and far clip to suit.
RenderTextureUnitPtr CreateRenderTexture(int width, int height, Vec3 camPos, Vec3 camRota);
// Takes one object away to an isometric camera of its own, high above the map. `posOffset` is from that camera.
RenderTextureUnitPtr CreateRenderTextureUnit(int width, int height, const Ref<Node>& goToRender, Vec3 posOffset,
                                             Vec3 rotaEuler);
// The same with a camera that looks straight ahead.
RenderTexturePtr CreateRenderTexture(int width, int height, const Ref<Node>& goToRender, Vec3 posOffset,
                                     Vec3 rotaEuler);
// The cargo boat under sail, with a camera that goes with it.
RenderTextureUnitPtr CreateRenderTextureUnitWithBigBoat();
// Frees the unit that owns the texture, if one does.
void DestroyRenderTexture(const RenderTexturePtr& rt);

// A square, one unit across, that shows a texture in the world.
Ref<Node> CreateQuadForRenderTexture(const RenderTexturePtr& rt, int sortingLayer, int sortingOrder);

}  // namespace RenderTextureCtrl
}  // namespace tamwick
