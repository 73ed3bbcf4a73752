/*
 * Checks what becomes of sequences, callbacks and references when the component or node they
 * belong to is disabled, deactivated or destroyed. Each test starts with a new node "Stage" that
 * carries an Actor. The Actor's sequences and the callbacks write to g_Steps, and the order of its
 * entries shows what still ran.
 */
#include <gmock/gmock.h>

#include "engine/core/signal.h"
#include "engine/scene/scenes.h"
#include "engine/scene/timers.h"
#include "engine/tween/tween.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> g_Steps;

class Actor : public Component {
public:
    Sequence CorDestroyOwner() {
        co_await NextFrame{};
        // The node and this component are destroyed here, yet the code up to the next wait still
        // uses both, so their memory has to outlast this step of the sequence.
        node().DestroyNow();
        m_Farewell = "ran on in " + node().Name();
        g_Steps.push_back(m_Farewell);
        co_await CorSay("nested, after the end");
    }

    // The line is taken by value: the sequence reads it again after its wait, when a caller's
    // string may be gone.
    Sequence CorSay(std::string line) {
        g_Steps.push_back(line);
        co_await Seconds{1};
        g_Steps.push_back(line + " done");
    }

    Sequence CorRename(Ref<Node> other) {
        co_await NextFrame{};
        other->SetName("renamed");
    }

    Sequence CorRenameThenSay(Ref<Node> other) {
        co_await CorRename(other);
        g_Steps.push_back("went on");
    }

    Action m_OnDestroy;

private:
    // Called whether or not a test has set a hook; an empty Action does nothing.
    void OnDestroy() override { m_OnDestroy(); }

    std::string m_Farewell;
};

class Lifetime : public testing::Test {
protected:
    void SetUp() override { g_Steps.clear(); }

    Ref<Node> node = Node::Create("Stage");
    Ref<Actor> actor = node->Add<Actor>();
};

TEST_F(Lifetime, ASequenceThatDestroysItsOwnerRunsToItsNextWaitAndNoFurther) {
    const SequenceHandle handle = actor->Start(actor->CorDestroyOwner());
    RunSeconds(2);
    // The nested CorSay leaves no entry, not even its first: awaiting it is already the next wait.
    EXPECT_THAT(g_Steps, ElementsAre("ran on in Stage"));
    EXPECT_FALSE(node || actor || handle.Running());
}

TEST_F(Lifetime, SequencesSurviveDisablingButEndForGoodWhenTheNodeIsDeactivated) {
    actor->Start(actor->CorSay("a"));
    actor->SetEnabled(false);
    RunSeconds(1);
    // Start runs a sequence up to its first wait at once, so "b" is noted before the node is
    // deactivated, even though the component is disabled. "c" is started on an inactive node and
    // never begins.
    actor->Start(actor->CorSay("b"));
    node->SetActive(false);
    actor->Start(actor->CorSay("c"));
    node->SetActive(true);
    RunSeconds(2);
    EXPECT_THAT(g_Steps, ElementsAre("a", "a done", "b"));
}

TEST_F(Lifetime, ADeadReferenceEndsOnlyTheSequenceThatUsedIt) {
    const Ref<Node> other = Node::Create();
    actor->Start(actor->CorRenameThenSay(other));
    actor->Start(actor->CorSay("bystander"));
    other->DestroyNow();
    RunSeconds(1);
    // The failed SetName ends CorRename and also the sequence awaiting it, so "went on" is
    // missing.
    EXPECT_TRUE(TakeError("Actor on \"Stage\": used a destroyed Node"));
    EXPECT_THAT(g_Steps, ElementsAre("bystander", "bystander done"));
}

TEST_F(Lifetime, CallbacksAreDroppedWithTheirOwner) {
    const auto note = [] { g_Steps.push_back("called"); };
    Signal<> signal;
    signal.Connect(actor, note);
    const TimerHandle timer = Timers::After(0.5f, {actor, note});
    // The callback itself is bound to Forever; it stays silent because the tween belongs to the
    // node and goes with it.
    Tween::Move(node, Vec3(1), 0.5f).OnComplete({Forever, note});
    node->Destroy();
    RunSeconds(1);
    signal.Raise();
    EXPECT_THAT(g_Steps, IsEmpty());
    EXPECT_FALSE(timer.Pending());
}

TEST_F(Lifetime, ListenersMayChangeTheSignalAndEvenDestroyItDuringARaise) {
    auto signal = std::make_unique<Signal<>>();
    ListenerId second = 0;
    signal->Connect(Forever, [&] {
        // The second listener has not had its turn yet and must now be skipped. The one added next
        // must wait for a later raise, and the third is still called although the signal is gone
        // by then.
        signal->Disconnect(second);
        signal->Connect(Forever, [] { g_Steps.push_back("added"); });
        signal.reset();
    });
    second = signal->Connect(Forever, [] { g_Steps.push_back("removed"); });
    signal->Connect(Forever, [] { g_Steps.push_back("third"); });
    signal->Raise();
    EXPECT_THAT(g_Steps, ElementsAre("third"));
}

TEST_F(Lifetime, ANodeWaitingToBeDestroyedIsStillAChildButADyingComponentIsNotFound) {
    const Ref<Node> child = Node::Create("Child", node);
    child->Destroy();
    // Asking twice must do no harm.
    child->Destroy();
    actor->Destroy();
    EXPECT_EQ(node->ChildCount(), 1);
    EXPECT_FALSE(node->Get<Actor>());
    RunFrames();
    EXPECT_EQ(node->ChildCount(), 0);
    EXPECT_FALSE(child || actor);
}

TEST_F(Lifetime, ADestructionHookMayAddToItsNodeAndDestroyItsParent) {
    // Counts "Stage" but not the child made below, so once all of them are gone the count is one
    // lower.
    const int before = Scenes::NodeCount();
    const Ref<Node> child = Node::Create("Child", node);
    child->Add<Actor>()->m_OnDestroy = {Forever, [&] {
                                            // Added to a node that is already being destroyed,
                                            // "Late" must go too, with its own hook called once.
                                            Node::Create("Late", child)->Add<Actor>()->m_OnDestroy = {
                                                Forever, [] { g_Steps.push_back("late"); }};
                                            node->DestroyNow();
                                        }};
    child->DestroyNow();
    RunFrames();
    EXPECT_THAT(g_Steps, ElementsAre("late"));
    EXPECT_EQ(Scenes::NodeCount(), before - 1);
}

}  // namespace
}  // namespace tamwick
