/*
 * Runs the scene layer frame by frame: the order of passes, component lookup, poses, templates and
 * clones, scene loading, tweens, raw touch input and bundles. Witness is the common probe. It
 * notes its start, updates and waits in g_Steps under its node's name, and its two settings let
 * the template tests follow values and references into a clone.
 */
#include <gmock/gmock.h>

#include "engine/assets/bundle.h"
#include "engine/canvas/node_parts.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/scene/timers.h"
#include "engine/tween/tween.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

using testing::ElementsAre;

// Compares with a tolerance of a thousandth, as rotations leave small rounding errors, and prints
// the actual vector on failure.
MATCHER_P(IsAt, expected, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, expected) < 1e-3f;
}

std::vector<std::string> g_Steps;

class Witness : public Component {
public:
    Sequence CorWait(float seconds) {
        co_await Seconds{seconds};
        Note("sequence");
        co_await EndOfFrame{};
        Note("end");
    }

    // Makes both fields settable from a template by these names, and is how a clone gets their
    // current values.
    void Describe(Settings& s) override {
        s("friend", m_Friend);
        s("tint", m_Tint);
    }

    Ref<Witness> m_Friend;
    Color m_Tint;

private:
    void Note(const char* step) const { g_Steps.push_back(node().Name() + " " + step); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
};

TAMWICK_COMPONENT(Witness);

TEST(FrameOrder, PassesRunInTheirOrderWithTheRootObjectFirst) {
    const Ref<Witness> other = Node::Create("other")->Add<Witness>();
    // Moves root ahead in the update pass alone: "other", made first, still starts first and has
    // its late update first.
    Scheduler::UpdateFirst(Node::Create("root")->Add<Witness>());
    // A wait of zero seconds still leaves the sequence to its own place in the next frame, after
    // the updates, tweens and timers.
    other->Start(other->CorWait(0));
    Timers::After(0, {Forever, [] { g_Steps.push_back("timer"); }});
    Tween::Timeline(Forever).AppendCallback({Forever, [] { g_Steps.push_back("tween"); }});
    RunFrames();
    EXPECT_THAT(g_Steps, ElementsAre("other start", "root start", "root update", "other update", "tween", "timer",
                                     "other sequence", "other late", "root late", "other end"));
}

TEST(FrameOrder, ATweenOrTimerEndsBeforeAWaitOfTheSameLength) {
    const Ref<Witness> witness = Node::Create("w")->Add<Witness>();
    // Keeps the start and update notes out of g_Steps; the sequence runs on regardless.
    witness->SetEnabled(false);
    // Fractions such as 0.1 have no exact binary form, so sums of frame times could fall on either
    // side of the end. The order must hold for short and long waits alike.
    for (const float seconds : {0.05f, 0.1f, 0.3f, 1.0f, 1.7f, 12.5f}) {
        g_Steps.clear();
        // Started before the timer and the tween, yet expected after both, so the order can't come
        // from the order of starting.
        witness->Start(witness->CorWait(seconds));
        Timers::After(seconds, {Forever, [] { g_Steps.push_back("timer"); }});
        Tween::Move(witness->NodeRef(), Vec3(1), seconds).OnComplete({Forever, [] { g_Steps.push_back("tween"); }});
        RunSeconds(seconds + 0.1f);
        EXPECT_THAT(g_Steps, ElementsAre("tween", "timer", "w sequence", "w end")) << seconds;
    }
}

// Two unrelated interfaces, so that each lies at its own place in a class that has both.
class Named {
public:
    virtual ~Named() = default;
    virtual std::string Called() const = 0;
};
class Counted {
public:
    virtual ~Counted() = default;
    virtual int Count() const = 0;
};
class OnlyNamed : public Component, public Named {
public:
    std::string Called() const override { return "only named"; }
};
// Counted comes before Named here, so Named lies further into the object than it does in
// OnlyNamed. An offset remembered for one class would be wrong for the other.
class Both : public Component, public Counted, public Named {
public:
    std::string Called() const override { return "both"; }
    int Count() const override { return 2; }
};

TEST(Lookup, FindsEachInterfaceWhereverItLiesInEachClass) {
    const Ref<Node> node = Node::Create();
    // Has neither interface, so the lookups must pass over it.
    node->Add<Witness>();
    node->Add<OnlyNamed>();
    const Ref<Component> both = node->Add<Both>();
    // Twice: the second time the answers are remembered ones.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> names;
        ForEachEnabled<Named>(*node, [&](const Named& named) { names.push_back(named.Called()); });
        EXPECT_THAT(names, ElementsAre("only named", "both"));
        EXPECT_EQ(node->Peek<Counted>()->Count(), 2);
        EXPECT_EQ(FindRunning<Named>(*node)->Called(), "only named");
        EXPECT_EQ(both.As<Both>()->Count(), 2);
        EXPECT_FALSE(both.As<OnlyNamed>());
        // A node with nothing but a Witness: that a class lacks the interface must be answered
        // rightly on both rounds too.
        EXPECT_EQ(Node::Create()->Add<Witness>()->node().Peek<Named>(), nullptr);
    }
}

TEST(Pose, TheWorldIsLeftHandedAndEulerAnglesApplyZThenXThenY) {
    EXPECT_THAT(Math::Euler(0, 90, 0) * Vec3(1, 0, 0), IsAt(Vec3(0, 0, -1)));
    // Z first turns the x axis to y, then X turns y to z. In the opposite order the result would
    // be (0, 1, 0).
    EXPECT_THAT(Math::Euler(90, 0, 90) * Vec3(1, 0, 0), IsAt(Vec3(0, 0, 1)));
    // The 245 must come back as 245, not as -115.
    EXPECT_THAT(Math::ToEuler(Math::Euler(30, 245, 10)), IsAt(Vec3(30, 245, 10)));
    // Equal x and z give a yaw of 45. The pitch is the arctangent of 48.5 / 80.89, the level
    // distance, and counts as positive when looking down.
    EXPECT_THAT(Math::ToEuler(Math::LookRotation({57.2f, -48.5f, 57.2f})), IsAt(Vec3(30.945f, 45, 0)));
}

TEST(Pose, ReparentingKeepsTheLocalOrTheWorldPose) {
    const Ref<Node> parent = Node::Create();
    parent->SetPosition({10, 0, 0});
    parent->SetEuler({0, 90, 0});
    parent->SetLocalScale(2);
    const Ref<Node> child = Node::Create();
    child->SetPosition({1, 0, 0});
    // Keeps the local pose by default: (1, 0, 0) is doubled, turned to (0, 0, -2) and added to the
    // parent's (10, 0, 0).
    child->SetParent(parent);
    EXPECT_THAT(child->Position(), IsAt(Vec3(10, 0, -2)));
    child->SetParent({}, Keep::WorldPose);
    EXPECT_THAT(child->LocalPosition(), IsAt(Vec3(10, 0, -2)));
    EXPECT_THAT(child->LocalScale(), IsAt(Vec3(2)));
}

TEST(Template, RectanglesFollowTheirAnchorsAndMargins) {
    // The raw string needs its own delimiter x, because the name "Bar (1)" contains the characters
    // that would end a plain one.
    Templates::Define("Panel", R"x(<Node size="400 200">
        <Node name="Bar (1)" anchor="top-stretch" pivot="top" margins="10 0 30 0" size="0 50"/>
        <Node name="Corner" anchor="bottom-right" pos="-20 20" size="40"/></Node>)x");
    // Template names are found in any case.
    const Ref<Node> panel = Templates::Instantiate("panel");
    panel->Rect().SetSize({600, 300});
    // The width is 600 less the margins of 10 and 30. The upper left corner is then at x = -300 +
    // 10.
    EXPECT_EQ(panel->Child("Bar (1)")->Rect().Size(), Vec2(560, 50));
    EXPECT_THAT(panel->Child("Bar (1)")->Rect().WorldCorners()[1], IsAt(Vec3(-290, 150, 0)));
    // The anchor is the panel's lower right corner, (300, -150), and the offset of (-20, 20) is
    // added to it. Seen from that anchor, the centre of the panel is at (-300, 150).
    EXPECT_THAT(panel->Child("Corner")->Position(), IsAt(Vec3(280, -130, 0)));
    panel->Child("Corner")->SetPosition(Vec3(0));
    EXPECT_EQ(panel->Child("Corner")->Rect().AnchoredPosition(), Vec2(-300, 150));
}

TEST(Template, ACloneKeepsLiveSettingsAndPointsIntoItself) {
    Templates::Define("Pair",
                      R"(<Node><Witness friend="Twin" tint="#F00"/><Node name="Twin"><Witness/></Node></Node>)");
    const Ref<Node> original = Templates::Instantiate("Pair");
    const Ref<Witness> outsider = Node::Create()->Add<Witness>();
    // Changed after instantiation, so a copy made from the template alone would miss it.
    original->Get<Witness>()->m_Tint.a = 0.5f;
    original->Child("Twin")->Get<Witness>()->m_Friend = outsider;

    const Ref<Node> copy = original->Clone();
    EXPECT_EQ(copy->Get<Witness>()->m_Tint, (Color{1, 0, 0, 0.5f}));
    // A reference to something inside the original is turned to its counterpart in the copy; one
    // that leads outside stays as it is.
    EXPECT_TRUE(copy->Get<Witness>()->m_Friend == copy->Child("Twin")->Get<Witness>());
    EXPECT_TRUE(copy->Child("Twin")->Get<Witness>()->m_Friend == outsider);
}

TEST(Template, MistakesAreReported) {
    Templates::Define("Odd", R"(<Node colour="red"><Witness tnit="#F00" friend="Nobody"/><Wizard/></Node>)");
    // Mistakes inside a template are reported but still leave a node; a template that doesn't
    // exist gives none.
    EXPECT_TRUE(Templates::Instantiate("Odd"));
    EXPECT_FALSE(Templates::Instantiate("Absent"));
    for (const char* culprit : {"colour", "tnit", "Nobody", "Wizard", "Absent"})
        EXPECT_TRUE(TakeError(culprit)) << culprit;
}

TEST(SceneLoading, ABackgroundLoadHoldsUntilAllowedAndSparesKeptRoots) {
    Templates::Define("Scenes/Cave", R"(<Node><Node name="Bat" tag="Pet"/></Node>)");
    const Ref<Node> old = Node::Create();
    const Ref<Node> kept = Node::Create();
    kept->KeepAcrossScenes();
    const auto load = Scenes::LoadInBackground("Cave");
    load->allowActivation = false;
    RunSeconds(1);
    // Progress stops at 0.9 until activation is allowed, and the old scene lives on meanwhile.
    EXPECT_TRUE(old && load->progress == 0.9f && !load->done);
    load->allowActivation = true;
    RunFrames();
    EXPECT_TRUE(!old && kept && load->done && Scenes::FindWithTag("Pet"));
}

TEST(Tweens, ADelayedTweenTakesItsStartValueWhenItBegins) {
    const Ref<Node> node = Node::Create();
    Tween::Move(node, Axis::X, 10, 1).SetDelay(1).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    node->SetPosition({6, 1, 0});
    RunSeconds(1);
    // Half a second into the move, halfway from 6 to 10. A start value taken when the tween was
    // made would give 5. Only x is driven, so y keeps its 1.
    EXPECT_THAT(node->Position(), IsAt(Vec3(8, 1, 0)));
}

TEST(Tweens, ALoopingTimelineReplaysItsStepsAndCanKillItself) {
    const Ref<Node> node = Node::Create();
    int laps = 0;
    const Tween timeline = Tween::Timeline(node).SetLoops(-1);
    timeline.Append(Tween::Move(node, Vec3(4, 0, 0), 1).SetEase(Ease::Linear))
        .AppendInterval(1)
        .AppendCallback({node, [&] {
                             if (++laps == 2) timeline.Kill();
                         }});
    RunSeconds(2.5f);
    // A lap takes 2 seconds, so this is half a second into the second move, which has gone back to
    // start from 0. The kill comes from inside the timeline's own callback, at the end of that
    // lap.
    EXPECT_THAT(node->Position(), IsAt(Vec3(2, 0, 0)));
    RunSeconds(5);
    EXPECT_EQ(laps, 2);
    EXPECT_FALSE(timeline.Active());
}

TEST(Tweens, APathGoesAtEvenSpeedAndCompletingJumpsToItsEnd) {
    const Ref<Node> node = Node::Create();
    std::vector<int> reached;
    Tween::Path(node, {{1, 0, 0}, {1, 0, 3}}, 4, {.faceAhead = true}, {node, [&](int i) { reached.push_back(i); }})
        .SetEase(Ease::Linear);
    RunSeconds(2);
    // The path is 1 + 3 long and takes 4 seconds, so after 2 the node is 1 into the second
    // stretch. Equal time for each stretch would leave it at (1, 0, 0).
    EXPECT_THAT(node->Position(), IsAt(Vec3(1, 0, 1)));
    EXPECT_THAT(node->Forward(), IsAt(Vec3(0, 0, 1)));
    Tween::CompleteAll(*node);
    EXPECT_THAT(node->Position(), IsAt(Vec3(1, 0, 3)));
    // Points are numbered from 1, and the jump to the end still reports the last one.
    EXPECT_THAT(reached, ElementsAre(1, 2));
}

TEST(RawInput, ASwipeWithinOneFrameIsSeenPhaseByPhase) {
    Input::FeedDown(0, {10, 10});
    Input::FeedMove(0, {50, 10});
    Input::FeedUp(0, {50, 10});
    // All three events arrive before a frame runs; they are handed out one phase to a frame, so
    // that game code can't miss a quick touch.
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
        RunFrames();
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::Touches()[0].phase, phase);
    }
    RunFrames();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(RawInput, TheWheelIsAPinchThatLiftsByItself) {
    Input::FeedWheel(1, {400, 300});
    RunFrames(2);
    ASSERT_EQ(Input::TouchCount(), 2);
    const float left = Input::Touches()[0].position.x;
    RunFrames(3);
    // The left finger moves further left: the two spread while the wheel's pinch lasts.
    EXPECT_LT(Input::Touches()[0].position.x, left);
    RunSeconds(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Bundles, AssetsAreFoundInAnyCaseAndACutFileIsRefused) {
    Bytes file = Bundle::Pack({{"Text/Hello", ToBytes("hi there")}, {"empty", {}}});
    const auto bundle = Bundle::FromBytes(file);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(AsText(*bundle->Find("text/HELLO")), "hi there");
    EXPECT_FALSE(bundle->Find("other"));
    // Shortens the file byte by byte down to nothing, and each length must be refused.
    while (!file.empty()) {
        file.pop_back();
        EXPECT_FALSE(Bundle::FromBytes(file)) << file.size();
    }
}

}  // namespace
}  // namespace tamwick
