/*
 * Runs a bee as one looping coroutine: wait, fly to the bed, feed, fly home, fade out and in at
 * the hive, then choose the next bed. CorFlyTo and CorVisitHive are awaited in turn, so one step
 * ends before the next begins. The loop tests the bed after its waits and after the hive visit,
 * and destroys the node once the bed is gone.
 */
#include "features/production/animals/bee.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "fx/effects/fade_game_object.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

constexpr Vec3 kStartOffset{0, 2, 0};
constexpr float kAppearTime = 1;
constexpr float kTakeOffDelay = 1.1f;
constexpr float kSpeed = 1;
constexpr float kArrivalDistance = 0.1f;
constexpr float kFeedTime = 2;
constexpr float kFadeTime = 2;
constexpr float kTimeInHive = 0.5f;

Vec3 RandomOffset(float spread, float lowest, float highest) {
    return {Random::Range(-spread, spread), Random::Range(lowest, highest), Random::Range(-spread, spread)};
}

}  // namespace

Ref<Node> Bee::Create(const Ref<Building>& hive) {
    // Chosen before the figure is made, so nothing is instantiated when no bed has flowers.
    const Ref<Building> bed = BuildingMgr::instance().GetRandomFlowersBuildingNotEmpty();
    const Ref<Node> figure =
        bed ? Templates::Instantiate("animals/bee", hive->node().Position() + kStartOffset) : nullptr;
    if (!figure) return {};
    FadeGameObject::FadeIn(figure, kAppearTime);

    const Ref<Bee> bee = figure->Add<Bee>();
    bee->m_Hive = hive;
    bee->m_Bed = bed;
    bee->Start(bee->CorFlyToFlower());
    return figure;
}

Sequence Bee::CorFlyToFlower() {
    while (true) {
        co_await Seconds{kTakeOffDelay};
        if (!m_Bed) break;
        // Equal bounds fix the height at 1.7 above the bed, while x and z vary by up to 0.3 either
        // way.
        co_await CorFlyTo(m_Bed, RandomOffset(0.3f, 1.7f, 1.7f));
        co_await Seconds{kFeedTime};
        if (!m_Bed) break;
        co_await CorFlyTo(m_Hive, RandomOffset(0.8f, 1.8f, 2.2f));
        co_await CorVisitHive();
        if (!m_Bed) break;
        // When no bed has flowers now, the bee keeps its old one.
        if (const Ref<Building> next = BuildingMgr::instance().GetRandomFlowersBuildingNotEmpty()) m_Bed = next;
    }
    node().Destroy();
}

Sequence Bee::CorFlyTo(Ref<Building> goal, Vec3 offset) {
    while (goal && m_Bed) {
        // Worked out anew each frame, so the bee follows a building that is moved during the
        // flight.
        const Vec3 point = goal->node().Position() + offset;
        if (glm::distance(node().Position(), point) < kArrivalDistance) co_return;
        // While the town is parked out of sight the bee waits where it is.
        if (!BuildingMgr::instance().pHideAllBuildingWhenPlayPlot()) {
            node().LookAt(point);
            node().SetPosition(Math::MoveTowards(node().Position(), point, kSpeed * Time::Delta()));
        }
        co_await NextFrame{};
    }
}

Sequence Bee::CorVisitHive() {
    const Action comeOut{this, [this] { FadeGameObject::FadeIn(NodeRef(), kFadeTime); }};
    FadeGameObject::FadeOut(NodeRef(), kFadeTime, kTimeInHive, RenderQueue::Transparent, false, comeOut);
    // Waits 2 + 0.5 + 2 = 4.5 seconds, both fades and the pause between them, before the bee may
    // set off again.
    co_await Seconds{kFadeTime + kTimeInHive + kFadeTime};
}

}  // namespace tamwick
