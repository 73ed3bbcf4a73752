#include "ui/events/swipe_way.h"

#include "ui/tools.h"

namespace tamwick {
namespace {

constexpr float kPixelsBetweenProbes = 20;

}  // namespace

void SwipeWay::Next(const PointerEvent& event) {
    const Vec2 from = m_Stretch.back();
    m_Stretch.assign(1, from);
    m_Stretch.insert(m_Stretch.end(), event.passed.begin(), event.passed.end());
    m_Stretch.push_back(event.position);
}

bool SwipeWay::Crosses(const Ref<Node>& element) const {
    for (size_t i = 1; i < m_Stretch.size(); ++i) {
        if (GameConfig::RectangleCrossScreenLine(element, m_Stretch[i - 1], m_Stretch[i])) return true;
    }
    return false;
}

// The points go by the length of the whole stretch, not leg by leg: a mouse that reports a thousand times a second
// makes legs of a pixel or two, and a point for each of them would cost a probe each for no more than its length.
void SwipeWay::Walk(const std::function<bool(Vec2)>& each) const {
    if (m_Stretch.size() < 2) return;
    float length = 0;
    for (size_t leg = 1; leg < m_Stretch.size(); ++leg) length += glm::distance(m_Stretch[leg - 1], m_Stretch[leg]);
    const int probes = std::max(1, Math::CeilToInt(length / kPixelsBetweenProbes));
    size_t leg = 1;
    float walked = 0;  // to the start of `leg`
    for (int i = 1; i < probes; ++i) {
        const float at = length * static_cast<float>(i) / static_cast<float>(probes);
        while (leg + 1 < m_Stretch.size() && walked + glm::distance(m_Stretch[leg - 1], m_Stretch[leg]) < at) {
            walked += glm::distance(m_Stretch[leg - 1], m_Stretch[leg]);
            ++leg;
        }
        const Vec2 from = m_Stretch[leg - 1], to = m_Stretch[leg];
        const float span = glm::distance(from, to);
        if (!each(span > 0 ? Math::Lerp(from, to, std::min(1.0f, (at - walked) / span)) : to)) return;
    }
    each(m_Stretch.back());
}

}  // namespace tamwick
