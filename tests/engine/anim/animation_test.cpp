/*
 * Runs clips on a three-node figure, Figure over Body over Leg, and checks playback by how far the
 * leg has moved. Add puts the leg at its rest place and then gives the root a player with the
 * shared clips. The tests choose clips by trigger or track, let time pass, and compare the leg's
 * offset with a value worked out from the clip. The last two figure tests skip LegAfter and check
 * when poses happen without being asked for; the final test feeds the parser faulty clips.
 */
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/node.h"
#include "engine/world/camera.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

// Positions are offsets from rest, so raise puts a leg resting at x 1 at x 7. The Hold on Missing
// names a node the figure lacks, and walk must play regardless.
constexpr std::string_view kClips = R"(<Clips>
  <Clip name="idle" mix="0"/>
  <Clip name="walk" length="2" mix="0"> <Swing node="Leg" pos="4 0 0"/> <Hold node="Missing" rot="30"/> </Clip>
  <Clip name="run" like="walk" length="1"/>
  <Clip name="kick" next="idle" mix="0"> <Keys node="Leg" pos="0 0 0; 8 0 0" ease="linear"/> </Clip>
  <Clip name="raise" mix="0"> <Hold node="Leg" pos="6 0 0"/> </Clip>
  <Clip name="pull" parameter="pull" mix="0"> <Keys node="Body/Leg" pos="0: 0; 1: 8" ease="linear"/> </Clip>
  <Clip name="twitch" overlay="true"> <Hold node="Leg" pos="2 0 0"/> </Clip>
  <Clip name="appear" loop="false"> <Keys node="Leg" alpha="0; 1" shown="0: 0; 0.25: 1"/> </Clip>
</Clips>)";

class Animation : public testing::Test {
protected:
    template <class Player>
    Ref<Player> Add() {
        // LegAfter subtracts this same 1, so the two must change together.
        m_Leg->SetLocalPosition({1, 0, 0});
        const auto player = m_Root->Add<Player>();
        player->SetClips(ClipSet::Parse(kClips, "test"));
        return player;
    }

    // How far the leg is from rest after this much time.
    float LegAfter(float seconds) {
        if (seconds > 0) RunSeconds(seconds);
        // Without a camera nothing here counts as seen, so the pose is asked for by hand. Asking
        // for ClipMixer finds either kind of player.
        m_Root->Get<ClipMixer>()->Pose();
        return m_Leg->LocalPosition().x - 1;
    }

    // Must stay declared before m_Leg, whose initialiser hangs Body under it.
    Ref<Node> m_Root = Node::Create("Figure");
    Ref<Node> m_Leg = Node::Create("Leg", Node::Create("Body", m_Root));
};

TEST_F(Animation, TriggersAreCaseSensitiveAndTheLaterOneWins) {
    const auto animator = Add<Animator>();
    animator->SetTrigger("kick");
    animator->SetTrigger("walk");
    animator->SetTrigger("Kick");
    EXPECT_NEAR(LegAfter(0.5f), 4, 0.1f);

    animator->SetTrigger("idle");
    animator->ResetTrigger("idle");
    animator->SetTrigger("walk");  // runs on
    animator->SetSpeed(2);
    // Half a second at double speed takes walk from 0.5 to 1.5 of its 2 seconds, three quarters
    // round the swing. A restarted walk would be at 1 instead, where the swing crosses rest.
    EXPECT_NEAR(LegAfter(0.5f), -4, 0.1f);

    animator->SetTrigger("run");
    EXPECT_NEAR(LegAfter(0.125f), 4, 0.1f);
}

TEST_F(Animation, AOneShotLeadsToItsNextAndAFloatCanStandForTime) {
    const auto animator = Add<Animator>();
    animator->SetTrigger("kick");
    EXPECT_NEAR(LegAfter(0.5f), 4, 0.2f);
    EXPECT_EQ(LegAfter(3), 0);
    EXPECT_EQ(animator->CurrentClip(), "idle");

    animator->SetTrigger("pull");
    animator->SetFloat("pull", 0.25f);
    // The float stands in for the clip's time: 0.25 of the way to 8 is 2, however many seconds go
    // by.
    EXPECT_FLOAT_EQ(LegAfter(1.7f), 2);
}

TEST_F(Animation, AnOverlayPlaysOnceAndLeavesTheCurrentClipRunning) {
    const auto animator = Add<Animator>();
    animator->SetTrigger("raise");
    animator->SetTrigger("twitch");
    EXPECT_FLOAT_EQ(LegAfter(0.5f), 2);
    EXPECT_FLOAT_EQ(LegAfter(1), 6);
    EXPECT_EQ(animator->CurrentClip(), "raise");
}

TEST_F(Animation, AHigherTrackWinsAndMixesOutToTheOneBelow) {
    const auto player = Add<ClipPlayer>();
    player->SetAnimation(0, "kick", false);
    player->SetAnimation(1, "raise", true);
    EXPECT_FLOAT_EQ(LegAfter(2), 6);
    player->SetEmptyAnimation(1, 1);
    // Halfway through the one-second mix out, the leg is midway between raise's 6 and the 8 at
    // which the finished kick still holds track 0.
    EXPECT_NEAR(LegAfter(0.5f), 7, 0.1f);
    EXPECT_FLOAT_EQ(LegAfter(1), 8);

    player->SetAnimation(0, "kick", false);
    player->AddAnimation(0, "raise", false);
    player->SetTrackSpeed(0, 0);
    EXPECT_FLOAT_EQ(LegAfter(2), 0);
    player->SetTrackSpeed(0, 1);
    // Kick stood still at speed 0, so it now needs its full second before the queued raise takes
    // over.
    EXPECT_FLOAT_EQ(LegAfter(1.5f), 6);
}

TEST_F(Animation, OnACanvasEveryFrameIsPosed) {
    m_Root->Rect();
    const auto group = m_Leg->Add<CanvasGroup>();
    group->SetAlpha(0);
    Add<ClipPlayer>()->SetAnimation(1, "appear", false);
    RunFrames();
    EXPECT_FALSE(m_Leg->ActiveSelf());
    RunSeconds(0.5f);
    EXPECT_TRUE(m_Leg->ActiveSelf());
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.06f);
}

TEST_F(Animation, InTheWorldOnlyWhatMayBeSeenIsPosed) {
    Add<Animator>()->SetTrigger("raise");
    const auto camera = Node::Create()->Add<Camera>();
    // The unseen view comes first, while the leg is still at rest; a pose made earlier would leave
    // it at 7.
    for (const auto& [cameraZ, legX] : {std::pair(100.0f, 1.0f), std::pair(-100.0f, 7.0f)}) {
        camera->node().SetPosition({0, 0, cameraZ});
        RunFrames();
        const Frustum view(*camera);
        ClipMixer::PoseVisible({&view, 1});
        EXPECT_FLOAT_EQ(m_Leg->LocalPosition().x, legX);
    }
}

TEST(Clips, MistakesAreReported) {
    for (const std::string_view clip :
         {R"(<Clip length="0"/>)", R"(<Clip next="nothing"/>)", R"(<Clip><Wobble/></Clip>)",
          R"(<Clip><Swing rott="3"/></Clip>)", R"(<Clip><Keys pos="1: 0; 0: 1"/></Clip>)"}) {
        EXPECT_FALSE(ClipSet::Parse(fmt::format("<Clips>{}</Clips>", clip), "broken")) << clip;
        EXPECT_TRUE(TakeError("Clips broken"));
    }
}

}  // namespace
}  // namespace tamwick
