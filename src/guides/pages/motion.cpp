#include "guides/pages/motion.h"

#include <limits>

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "ui/sprites.h"

namespace tamwick {

Sequence CorOver(float seconds, std::function<void(float)> apply) {
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta()) {
        apply(elapsed / seconds);
        co_await NextFrame{};
    }
    apply(1);
}

Sequence CorPlayTriangle(Ref<Node> triangle) {
    const Vec2 rest = PlaceOf(triangle);
    const Vec2 dip{0, -7};
    while (true) {
        co_await CorOver(0.3f, [=](float t) { Place(triangle, rest + dip * t); });
        co_await CorOver(0.3f, [=](float t) { Place(triangle, rest + dip * (1 - t)); });
        co_await Seconds{0.5f};
    }
}

void PressFinger(const Ref<Image>& finger, bool pressed) {
    finger->SetSprite(GameConfig::GetSprite(pressed ? "finger2" : "finger1"));
}

float AngleTowardsTarget(Vec2 offset) { return glm::degrees(std::atan2(-offset.y, -offset.x)); }

Vec2 ArrowTipOnScreen(const Ref<Node>& arrow) {
    // The picture's point lies a little inside the front of its box.
    constexpr float kPointAt = 0.96f;
    Ref<Node> picture = arrow->Get<Image>() ? arrow : nullptr;
    if (!picture) {
        const auto pictures = arrow->GetAllInChildren<Image>();
        if (pictures.empty()) return Canvases::LocalToScreen(arrow);
        picture = pictures.front()->NodeRef();
    }
    const Rect box = picture->Rect().LocalRect();
    return Canvases::LocalToScreen(picture, {box.x + box.width * kPointAt, box.Center().y});
}

void PutArrowTipAt(const Ref<Node>& arrow, Vec2 screen) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return;
    // Measured as the bob and the squash will have it, full size.
    const Vec3 scale = arrow->LocalScale();
    arrow->SetLocalScale(1);
    Canvases::Layout();
    Place(arrow, PlaceOf(arrow) + (screen - ArrowTipOnScreen(arrow)) / canvas->PixelsPerUnit());
    arrow->SetLocalScale(scale);
}

TipWay TipWayInto(const Rect& target, Vec2 side, float across, float longest) {
    const Ref<Canvas> canvas = Canvas::Main();
    const float unit = canvas ? canvas->PixelsPerUnit() : 1;
    // How far inside the edge the point stays, the share of the way to the middle that it goes at most, and the
    // shortest bob that still shows, all in canvas units.
    constexpr float kInside = 12, kDeepest = 0.6f, kShortest = 24;
    const Vec2 half = target.Size() / 2.0f;
    const float inside = std::min(kInside * unit, std::min(half.x, half.y) / 2);
    const Vec2 along = side.x == 0 ? Vec2(1, 0) : side.y == 0 ? Vec2(0, 1) : Vec2(0);
    const float room = std::max(glm::dot(half, along) - inside, 0.0f);
    const Vec2 middle = target.Center() + along * std::clamp(across, -room, room);
    const Vec2 inward = -glm::normalize(side);
    TipWay way{middle + side * (half - inside), {}};
    // Into a corner the point goes along the diagonal, which meets the nearer side first.
    float depth = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (inward[axis] != 0) depth = std::min(depth, (half[axis] - inside) / std::abs(inward[axis]));
    }
    depth = std::max(depth, 0.0f);
    const float travel = std::min(longest * unit, std::max(depth * kDeepest, std::min(depth, kShortest * unit)));
    way.inner = way.outer + inward * travel;
    return way;
}

Track::Track(std::vector<Vec2> points) : m_Points(std::move(points)), m_Distances{0} {
    for (size_t i = 1; i < m_Points.size(); ++i) {
        m_Distances.push_back(m_Distances.back() + glm::distance(m_Points[i - 1], m_Points[i]));
    }
}

Track::Spot Track::At(float share) const {
    const float distance = Math::Clamp01(share) * m_Distances.back();
    int ahead = 1;
    while (m_Distances.at(ahead) < distance) ++ahead;
    const float length = m_Distances[ahead] - m_Distances[ahead - 1];
    const float along = length > 0 ? (distance - m_Distances[ahead - 1]) / length : 0;
    return {Math::Lerp(m_Points[ahead - 1], m_Points[ahead], along), ahead};
}

}  // namespace tamwick
