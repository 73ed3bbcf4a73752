/*
 * Plays a clip in reverse through the game's helper with the time scale at zero, and checks the
 * pose on the way and the completion callback at the end.
 */
#include "fx/effects/model_helpers.h"

#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "support/frames.h"

namespace tamwick {
namespace {

TEST(ModelHelpers, AClipRunsBackwardsWhileTheGameIsPaused) {
    const auto root = Node::Create("Figure");
    const auto leg = Node::Create("Leg", root);
    const auto player = root->Add<ClipPlayer>();
    player->SetClips(ClipSet::Parse(
        R"(<Clips><Clip name="kick" length="2" loop="false"><Keys node="Leg" pos="0 0 0; 8 0 0" ease="linear"/></Clip></Clips>)",
        "test"));
    int completions = 0;
    Time::SetScale(0);
    player->Start(GameConfig::AnimationPlayIgnoreTimeScale(player, "kick", true, 2, {Forever, [&] { ++completions; }}));
    RunSeconds(0.25f);
    // At double speed 0.25 s covers 0.5 s of the clip, back from 2 to 1.5, where x is 8 * 1.5 / 2
    // = 6.
    EXPECT_NEAR(leg->LocalPosition().x, 6, 0.3f);
    EXPECT_EQ(completions, 0);

    Time::SetScale(1);
    RunSeconds(2);
    player->Pose();
    EXPECT_EQ(leg->LocalPosition().x, 0);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace tamwick
