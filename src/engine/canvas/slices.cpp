#include "engine/canvas/slices.h"

#include "engine/gfx/sprite.h"

namespace tamwick {
namespace {

// `low` is the left and bottom border, `high` the right and top one.
Slices WithBorders(const Sprite& sprite, const Rect& rect, Vec2 low, Vec2 high) {
    // Borders that do not fit shrink alike on both axes, so that round corners stay round.
    const Vec2 room = rect.Size() / glm::max(low + high, Vec2(1e-3f));
    const float scale = std::min({1.0f, room.x, room.y});
    return {.points = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()},
            .uvs = {sprite.uvMin, sprite.Uv(low / sprite.size), sprite.Uv(1.0f - high / sprite.size), sprite.uvMax}};
}

}  // namespace

Slices Slices::Of(const Sprite& sprite, const Rect& rect) {
    return WithBorders(sprite, rect, {sprite.border.x, sprite.border.w}, {sprite.border.z, sprite.border.y});
}

Slices Slices::Stretched(const Sprite& sprite, const Rect& rect) { return WithBorders(sprite, rect, Vec2(0), Vec2(0)); }

}  // namespace tamwick
