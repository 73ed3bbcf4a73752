/*
 * Checks emitters and trails through the geometry they build. An emitter comes from a template
 * made of the given attributes, frames are run to pass time, and the vertices of a fresh build are
 * counted or measured. The order of moving, building and running frames matters, because births
 * and trail points depend on where the node was.
 */
#include "engine/scene/templates.h"
#include "engine/world/line_renderer.h"
#include "engine/world/particle_system.h"
#include "support/frames.h"

namespace tamwick {
namespace {

Ref<ParticleSystem> Emitter(std::string_view settings) {
    Templates::Define("Emitter", fmt::format("<Node><ParticleSystem {}/></Node>", settings));
    return Templates::Instantiate("Emitter")->Get<ParticleSystem>();
}

Geometry Built(Renderer& renderer) {
    Geometry geometry;
    renderer.Build(geometry, {});
    return geometry;
}

// A particle is a quad, so four vertices count as one.
size_t Count(const Ref<ParticleSystem>& system) { return Built(*system).vertices.size() / 4; }

TEST(Particles, StoppingLetsTheLiveOnesRunOutAndPlayingAgainKeepsThem) {
    const auto smoke = Emitter(R"(rate="10" life="1")");
    RunSeconds(3.05f);
    EXPECT_EQ(Count(smoke), 10u);
    smoke->Stop();
    RunSeconds(0.5f);
    EXPECT_EQ(Count(smoke), 5u);
    smoke->Play();
    // Play adds a puff at once, before any time passes, to the five still alive.
    EXPECT_EQ(Count(smoke), 6u);
    smoke->Stop();
    RunSeconds(1.1f);
    EXPECT_FALSE(smoke->IsPlaying());
}

TEST(Particles, ABurstHappensOnceAndStaysWithinItsBounds) {
    const auto burst = Emitter(R"(loop="false" duration="0.5" burst="30" life="2" speed="1 6" cone="180" box="2"
                                  gravity="0 -4 0" sway="1" sizeOverLife="1 3")");
    burst->node().SetLocalScale(3);
    // Past the 0.5 seconds of emission but short of the life of 2, so all 30 are still alive.
    RunSeconds(1.9f);
    EXPECT_EQ(Count(burst), 30u);
    const Bounds promised = burst->WorldBounds();
    for (const WorldVertex& vertex : Built(*burst).vertices) {
        EXPECT_EQ(glm::clamp(vertex.position, promised.min, promised.max), vertex.position);
    }
}

TEST(Particles, InWorldSpaceTheyStayWhereTheyWereBorn) {
    const auto smoke = Emitter(R"(rate="1" life="5" size="0" worldSpace="true")");
    Built(*smoke);
    RunSeconds(2.5f);
    smoke->node().SetPosition({10, 0, 0});
    const Geometry puffs = Built(*smoke);
    ASSERT_EQ(puffs.vertices.size(), 12u);
    // The move of 10 is spread over the 2.5 seconds since the last build, so births at 0, 1 and 2
    // seconds lie at 0, 4 and 8.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(puffs.vertices[i * 4].position.x, 4 * i, 0.1f);
}

TEST(Trail, FollowsItsNodeAndDiesAway) {
    const auto trail = Node::Create()->Add<TrailRenderer>();
    for (int i = 0; i < 5; ++i) {
        trail->node().SetPosition({i, 0, 0});
        Built(*trail);
        RunFrames();
    }
    EXPECT_NEAR(trail->WorldBounds().Size().x, 4, 0.2f);
    RunSeconds(1);
    EXPECT_TRUE(Built(*trail).translucent.empty());
}

}  // namespace
}  // namespace tamwick
