#include "guides/pages/motion.h"

#include "engine/base/time.h"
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
