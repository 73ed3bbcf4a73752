/*
 * Keeps a list of units, each a camera drawing into its own texture, for showing 3D objects inside
 * pages. AddUnit builds and lists a unit, ShowAlone limits it to one object, and the public
 * functions combine these for a free camera, a column camera or the boat. The list shares
 * ownership, so a unit stays in it until DestroyRenderTexture is called with its texture, even
 * after the unit's own Destroy.
 */
#include "fx/effects/render_texture_ctrl.h"

#include "engine/anim/clip_player.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/screen.h"
#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/layer_idx.h"

namespace tamwick {
namespace {

// Column cameras stand at heights 1000, 1010, 1020 and so on, in the order of the list.
constexpr float COLUMN_BASE_HEIGHT = 1000;
constexpr float COLUMN_SPACING = 10;

std::vector<RenderTextureUnitPtr> m_RenderTextureUnitList;

RenderTextureUnitPtr AddUnit(int width, int height, Vec3 position, Vec3 euler) {
    const auto unit = std::make_shared<RenderTextureUnit>();
    // No page shows more pixels than the screen has.
    const Vec2 wanted(width, height);
    // The smaller ratio scales both sides, which keeps the proportions, and the 1 prevents
    // enlarging. On a 1000 by 800 screen a wish for 2000 by 1000 gives ratios 0.5 and 0.8, so the
    // texture becomes 1000 by 500.
    const Vec2 room = Vec2(Screen::Size()) / wanted;
    const Vec2i size(glm::round(wanted * std::min({room.x, room.y, 1.0f})));
    unit->rt = RenderTexture::Create(size.x, size.y);
    unit->goCamera = Node::Create("RenderTextureCam");
    unit->goCamera->SetPosition(position);
    unit->goCamera->SetEuler(euler);
    unit->camera = unit->goCamera->Add<Camera>();
    unit->camera->targetTexture = unit->rt;
    return m_RenderTextureUnitList.emplace_back(unit);
}

// Narrows the unit's view to one object.
void ShowAlone(RenderTextureUnit& unit, const Ref<Node>& object) {
    // Takes the object off its former layer, children included, so that the camera's mask lets it
    // through. The unit also remembers the object, and its Destroy will remove it.
    unit.camera->fieldOfView = 6.7f;
    unit.camera->farClip = 60;
    unit.camera->cullingMask = LayerMask::Of(LayerIdx::LAYER_UI_RENDER_TEX);
    unit.m_GOTransform = object;
    object->SetLayerRecursively(LayerIdx::LAYER_UI_RENDER_TEX);
}

RenderTextureUnitPtr AddColumnUnit(int width, int height, Vec3 cameraEuler, const Ref<Node>& object, Vec3 posOffset,
                                   Vec3 rotaEuler) {
    // Free cameras and the boat's do not count, as they take no place in the column.
    // DestroyRenderTexture closes gaps, so the count gives the next free place.
    const auto below =
        std::ranges::count(m_RenderTextureUnitList, true, &RenderTextureUnit::m_ChangePosWhenOtherDestroy);
    const auto unit = AddUnit(width, height, {0, COLUMN_BASE_HEIGHT + COLUMN_SPACING * below, 0}, cameraEuler);
    unit->m_ChangePosWhenOtherDestroy = true;
    ShowAlone(*unit, object);
    // As a child of the camera the object follows when the column closes up. Its position is
    // relative to the camera, but its rotation is set in world terms.
    object->SetParent(unit->goCamera, Keep::WorldPose);
    object->SetLocalPosition(posOffset);
    object->SetEuler(rotaEuler);
    return unit;
}

// Keeps a camera that hangs below a boat steady, however the boat turns.
class BoatCamera final : public Component {
public:
    // Equal x and z offsets match the yaw of 45. They put the camera about 17.8 away horizontally
    // and 10.33 up, which is a slope of about 30 degrees, so it looks at the boat's origin.
    static constexpr Vec3 OFFSET{-12.58f, 10.33f, -12.58f};
    static constexpr Vec3 EULER{30, 45, 0};

private:
    // Both values are written in world terms each frame, replacing what the camera inherits from
    // the boat. The node must have a parent.
    void OnLateUpdate() override {
        node().SetPosition(node().Parent()->Position() + OFFSET);
        node().SetEuler(EULER);
    }
};

}  // namespace

void RenderTextureUnit::Destroy() {
    DestroyAndForget(m_GOTransform);
    DestroyAndForget(goCamera);
}

namespace RenderTextureCtrl {

RenderTextureUnitPtr CreateRenderTexture(int width, int height, Vec3 camPos, Vec3 camRota) {
    const auto unit = AddUnit(width, height, camPos, camRota);
    unit->camera->fieldOfView = 94.83f;
    unit->camera->farClip = 200;
    return unit;
}

RenderTextureUnitPtr CreateRenderTextureUnit(int width, int height, const Ref<Node>& goToRender, Vec3 posOffset,
                                             Vec3 rotaEuler) {
    return AddColumnUnit(width, height, {26.565f, 45, 0}, goToRender, posOffset, rotaEuler);
}

RenderTexturePtr CreateRenderTexture(int width, int height, const Ref<Node>& goToRender, Vec3 posOffset,
                                     Vec3 rotaEuler) {
    // The caller gets the texture alone, which is enough to free the unit through
    // DestroyRenderTexture.
    return AddColumnUnit(width, height, Vec3(0), goToRender, posOffset, rotaEuler)->rt;
}

RenderTextureUnitPtr CreateRenderTextureUnitWithBigBoat() {
    const auto boat = Templates::Instantiate("3D/BigBoat", Vec3(0));
    if (!boat) return nullptr;
    if (const auto player = boat->GetInChildren<ClipPlayer>()) player->SetAnimation(0, "sail", true);
    const auto unit = AddUnit(200, 200, BoatCamera::OFFSET, BoatCamera::EULER);
    ShowAlone(*unit, boat);
    unit->goCamera->SetParent(boat, Keep::WorldPose);
    unit->goCamera->Add<BoatCamera>();
    return unit;
}

void DestroyRenderTexture(const RenderTexturePtr& rt) {
    const auto found = std::ranges::find(m_RenderTextureUnitList, rt, &RenderTextureUnit::rt);
    if (found == m_RenderTextureUnitList.end()) return;
    // This copy keeps the unit alive past the erase, since its flag is still read afterwards.
    const RenderTextureUnitPtr freed = *found;
    freed->Destroy();
    const auto next = m_RenderTextureUnitList.erase(found);
    if (!freed->m_ChangePosWhenOtherDestroy) return;
    // Only later units stand higher. With cameras at 1000, 1010 and 1020, freeing the second moves
    // the third to 1010, and the next new one counts two and gets 1020. Units already emptied by
    // their own Destroy have no camera to move.
    for (const auto& later : std::span(next, m_RenderTextureUnitList.end())) {
        if (!later->m_ChangePosWhenOtherDestroy || !later->goCamera) continue;
        later->goCamera->SetPosition(later->goCamera->Position() - Vec3(0, COLUMN_SPACING, 0));
    }
}

// The quad has no parent and no tie to a unit, so destroying it does not free the unit behind the
// texture.
Ref<Node> CreateQuadForRenderTexture(const RenderTexturePtr& rt, int sortingLayer, int sortingOrder) {
    // Renderers do not own their sprites, and all render textures lie the same way up.
    static const Sprite WHOLE = Sprite::Of(RenderTexture::Create(1, 1));
    const auto quad = Node::Create("Quad");
    const auto renderer = quad->Add<SpriteRenderer>();
    renderer->SetSprite(&WHOLE);
    renderer->SetTexture(rt);
    renderer->SetSize({1, 1});
    renderer->SetRenderQueue(RenderQueue::Transparent + 1);
    renderer->SetSortingLayer(sortingLayer);
    renderer->SetSortingOrder(sortingOrder);
    return quad;
}

}  // namespace RenderTextureCtrl
}  // namespace tamwick
