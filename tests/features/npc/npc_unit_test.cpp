/*
 * Runs actors through simulated frames and checks where they stand, which callbacks have fired and
 * when they are freed. Most actor tests start from LeoAt, order a move or a path, and let time
 * pass with RunSeconds, since arrivals are reported as frames run. The callbacks append to a local
 * string or list, so both a missing call and an extra one show up. The last tests cover clips
 * fired along a waypoint path and the weighted guest draw from the npc table.
 */
#include "features/npc/actor/npc_unit.h"

#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/scene/templates.h"
#include "features/npc/townsfolk/npc_config.h"
#include "support/fake_tables.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using testing::ElementsAre;

// The figure is made before Show places it, and the caller holds the returned pointer for as long
// as the test needs the actor.
NPCPtr LeoAt(Vec3 place) {
    NPCPtr leo = NPCUnit::Create();
    leo->CreatePlotLeoGameObject();
    leo->Show(place, 0);
    return leo;
}

TEST(NPCUnit, AMoveGivenToAMovingActorIsDroppedWithItsCallback) {
    const NPCPtr leo = LeoAt({0, 0, 0});
    std::string arrived;
    leo->MoveTo({2, 0, 0}, 1, {Forever, [&] { arrived += "first"; }});
    // The first move is still running, so this one must change neither the target nor the facing,
    // and its callback must never be called.
    leo->MoveTo({0, 0, 9}, 0.5f, {Forever, [&] { arrived += "second"; }});
    RunSeconds(2);
    EXPECT_EQ(arrived, "first");
    EXPECT_EQ(leo->m_NPC->Position(), Vec3(2, 0, 0));
    EXPECT_NEAR(leo->m_NPC->Forward().x, 1, 0.001f);
}

TEST(NPCUnit, AMoveBegunInTheFrameOfAStopDoesNotReviveTheOldOne) {
    const NPCPtr leo = LeoAt({0, 0, 0});
    std::string arrived;
    leo->MoveTo({2, 0, 0}, 1, {Forever, [&] { arrived += "old"; }});
    RunSeconds(0.5f);
    leo->StopMove();
    // No frame runs between the stop and this order, so anything the old move left pending would
    // meet the new one here. The time run afterwards is long enough for the old callback to show
    // itself.
    leo->MoveTo({0, 0, 4}, 2, {Forever, [&] { arrived += "new"; }});
    RunSeconds(1);
    EXPECT_TRUE(leo->pMoving());
    RunSeconds(1.5f);
    EXPECT_EQ(arrived, "new");
    EXPECT_EQ(leo->m_NPC->Position(), Vec3(0, 0, 4));
}

TEST(NPCUnit, APathReportsItsStartAndKeyPointsAtTheGivenSpeed) {
    Templates::Define("NPCPath/test", R"(<Node><NPCPath duration="4" type="CatmullRom" resolution="5" keys="1 3"
                                                        points="1 0 0; 3 0 0; 3 0 2; 5 0 2"/></Node>)");
    const NPCPathAsset path = NPCPathAsset::Load("NPCPath/test");
    float length = 0;
    // Four points make three segments, and 13 fits five samples to a segment with the joints
    // shared: 3 x 4 + 1.
    EXPECT_EQ(path.GetAllPoints(length).size(), 13u);

    const NPCPtr leo = LeoAt({9, 0, 9});
    std::vector<int> keys;
    leo->MovePath(path, 0.3f, {Forever, [&] { keys.push_back(0); }}, {Forever, [&](int key) { keys.push_back(key); }},
                  2);
    // The actor stood at (9, 0, 9) and is on the first point before any frame has run.
    EXPECT_EQ(leo->m_NPC->Position(), Vec3(1, 0, 0));
    RunSeconds(1.9f);
    // The asset names a duration of 4, but with a last argument of 2 the end falls between 1.9 and
    // 2.1 seconds. The 0 is pushed by the arrival callback, after the last key.
    EXPECT_THAT(keys, ElementsAre(1, 2));
    RunSeconds(0.2f);
    EXPECT_THAT(keys, ElementsAre(1, 2, 3, 0));
    EXPECT_EQ(leo->m_NPC->Position(), Vec3(5, 0, 2));
}

TEST(NPCUnit, AnActorThatIsLetGoOfFinishesFadingAndIsThenFreed) {
    NPCPtr leo = LeoAt({0, 0, 0});
    const Ref<Node> figure = leo->m_NPC;
    // A weak pointer watches the actor without keeping it alive. After the reset below the test
    // owns nothing, yet the figure must last through the fade and go only afterwards.
    const std::weak_ptr<NPCUnit> watched = leo;
    leo->MoveTo({2, 0, 0}, 1, {Forever, [] { ADD_FAILURE() << "arrived after vanishing"; }});
    leo->PlayAnimatorByTrigger("walk", 2);
    leo->Hide();
    leo.reset();
    RunSeconds(0.3f);
    EXPECT_TRUE(figure);
    RunSeconds(2);
    EXPECT_FALSE(figure);
    EXPECT_TRUE(watched.expired());
}

// An unknown trigger is passed over in silence, so a lost clip would go unnoticed.
TEST(NPCUnit, PeopleKnowEveryTriggerThatTheGameFires) {
    const NPCPtr leo = LeoAt({0, 0, 0});
    std::istringstream triggers(
        "idle walk run Take bai laughter dissatisfied dissatisfied2 applaud celebrate Cheer weary headache refuse "
        "inspire surprised sneeze yes runaround sit sit2 lie fall arrest drink drive2 gunzi1 gunzi2 tel1 tel2 "
        "interview_a1 interview_a2 interview_b xj bathe soak carry adult child tww work2 drive clown clown2 hunsha "
        "Ploughing watering work fishing");
    for (std::string trigger; triggers >> trigger;) EXPECT_TRUE(leo->m_Animator->HasClip(trigger)) << trigger;
}

TEST(NPCUnit, EveryGuestLookExists) {
    // The loop ends once ten different numbers have come. With 9 as the largest, and none below
    // zero, they are exactly 0 to 9.
    std::set<int> looks;
    while (looks.size() < 10) looks.insert(NPCUnit::Create()->CreateGuestVisitorManGameObject());
    EXPECT_EQ(*looks.rbegin(), 9);
}

TEST(PathKeyAnimation, FiresTriggersAtWaypointsUpToARepeatedEntry) {
    // The entry with a third field still fires run, and the later lie for the same waypoint 1 does
    // not replace it.
    Templates::Define("Runner", R"(<Node><Animator clips="Clips/Person"/>
        <WaypointPath points="1 0 0; 2 0 0; 3 0 0" duration="3"/>
        <PathKeyAnimation path="." motions="x,sit; 2; 1,run,extra; 1,lie; 2,bai"/></Node>)");
    const Ref<Animator> animator = Templates::Instantiate("Runner")->Get<Animator>();
    RunSeconds(0.5f);
    EXPECT_EQ(animator->CurrentClip(), "idle");
    RunSeconds(2);
    EXPECT_EQ(animator->CurrentClip(), "run");
}

TEST(NPCConfig, DrawsPassOverTheIgnoredTheWeightlessAndThoseWhoNeedMoreThanLevel15) {
    UseTables({{"npc", R"(<npc>
        <row id="0" guest_show_weight="900"/>
        <row id="1" guest_level_need="12" guest_show_weight="30"/>
        <row id="2" guest_show_weight="70" guest_reward_weight_2="50" guest_reward_id_3="9" guest_reward_weight_3="5"/>
        <row id="3" guest_level_need="16" guest_show_weight="900"/></npc>)"}});
    NPCConfigMgr::DoInit();
    for (int draw = 0; draw < 20; ++draw) {
        // Level 3 is asked for and id 2 is ignored. Row 1 must come although it needs level 12,
        // while row 3, needing 16, must stay out despite its weight of 900.
        const NPCConfigUnit* guest = NPCConfigMgr::GetNPCConfigUnitByLevel(3, 2);
        ASSERT_EQ(guest, NPCConfigMgr::GetConfigUnit(1));
        // Reward 2 has the larger weight but no id, so reward 3 is the sole candidate and item 9
        // comes each time.
        EXPECT_EQ(NPCConfigMgr::GetGuestSpecialReward(*NPCConfigMgr::GetConfigUnit(2))->m_ItemId, 9);
    }
    EXPECT_EQ(NPCConfigMgr::GetGuestSpecialReward(*NPCConfigMgr::GetConfigUnit(1)), nullptr);
}

}  // namespace
}  // namespace tamwick
