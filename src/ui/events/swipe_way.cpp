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

void SwipeWay::Walk(const std::function<bool(Vec2)>& each) const {
    for (size_t leg = 1; leg < m_Stretch.size(); ++leg) {
        const Vec2 from = m_Stretch[leg - 1], to = m_Stretch[leg];
        const int probes = std::max(1, Math::CeilToInt(glm::distance(from, to) / kPixelsBetweenProbes));
        for (int i = 1; i <= probes; ++i) {
            if (!each(Math::Lerp(from, to, static_cast<float>(i) / static_cast<float>(probes)))) return;
        }
    }
}

}  // namespace tamwick
