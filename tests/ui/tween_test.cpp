/*
 * Runs tweens against the ticking fixture and compares positions, scales, alphas and finish counts
 * at chosen moments. The easing and geometry functions beneath them are tested directly, without a
 * canvas. Begin and Play only start a tween; its progress and its finish callbacks come with later
 * frames, so nearly every check follows a RunSeconds or RunFrames. Tolerances on values read in
 * mid-flight allow for whole frames.
 */
#include "support/fake_sounds.h"
#include "ui/tween/button_effects.h"
#include "ui/tween/spring_position.h"
#include "ui/tween/tweens.h"
#include "ui/ui_fixture.h"
#include "ui/ui_math.h"
#include "ui/widgets/play_sound.h"

namespace tamwick {
namespace {

using UITweens = UITest;

TEST(UIEasing, EveryMethodRunsFromZeroToOneThroughItsOwnShape) {
    using enum UIEasing::Method;
    // EaseIn and SineIn give 1 - cos(π/8) = 0.0761, EaseOut and SineOut sin(π/8) = 0.3827. Back
    // and Elastic may leave the range from 0 to 1 on the way, hence the negative values.
    const std::pair<UIEasing::Method, float> atOneQuarter[] = {
        {Linear, 0.25f},       {EaseIn, 0.0761f},     {EaseOut, 0.3827f}, {EaseInOut, 0.0908f},
        {BounceIn, 0.4727f},   {BounceOut, 0.0273f},  {BackIn, -0.0641f}, {BackOut, 0.8174f},
        {ElasticIn, -0.0021f}, {ElasticOut, 0.9324f}, {SineIn, 0.0761f},  {SineOut, 0.3827f},
    };
    for (const auto& [method, value] : atOneQuarter) {
        SCOPED_TRACE(static_cast<int>(method));
        EXPECT_NEAR(UIEasing::Apply(method, 0.25f), value, 1e-3);
        // Progress outside 0 to 1 is clamped, with either setting of the flag.
        for (const bool steeper : {false, true}) {
            EXPECT_NEAR(UIEasing::Apply(method, -1, steeper), 0, 1e-4);
            EXPECT_NEAR(UIEasing::Apply(method, 2, steeper), 1, 1e-4);
        }
    }

    AnimationCurve curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.3f), 0.3f);
    ASSERT_TRUE(ParseSetting("0 0, 0.5 2 0 0, 1 1", curve));
    // Keys are time, value and optional tangents, which are flat when left out. A quarter of the
    // way to the second key the smooth step is 3/16 - 2/64 = 0.15625, times the value 2 gives
    // 0.3125.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.125f), 0.3125f);
    // Key times that run backwards are refused.
    EXPECT_FALSE(ParseSetting("1 0, 0 1", curve));
}

TEST_F(UITweens, ATweenWaitsRunsAndDisablesItself) {
    const auto node = Make(R"(<Node pos="7 0" size="10 10">
        <UITweenPosition to="100 100 0" ignore="x" delay="0.5" duration="1" enabled="false"/></Node>)");
    const auto tween = node->Get<UITweenPosition>();
    int finishes = 0;
    // Adding for the same owner twice must still give one call per finish.
    for (int i = 0; i < 2; ++i) tween->AddOnFinished(node.Get(), [&] { ++finishes; });
    RunSeconds(1);
    EXPECT_EQ(tween->tweenFactor(), 0);

    // With game time stopped the tween still moves, so it runs on unscaled time.
    Time::SetScale(0);
    tween->PlayForward();
    RunSeconds(1);
    // One second is the 0.5 delay plus half of the duration, so y is half of 100.
    EXPECT_NEAR(tween->value().y, 50, 4);
    RunSeconds(0.6f);
    // The ignored x keeps the node's own 7 instead of heading for 100.
    EXPECT_EQ(node->Rect().AnchoredPosition(), Vec2(7, 100));
    EXPECT_TRUE(!tween->Enabled() && finishes == 1);

    tween->Toggle();
    RunSeconds(0.4f);
    EXPECT_EQ(tween->tweenFactor(), 1) << "the delay is waited out again";
    RunSeconds(1.2f);
    EXPECT_TRUE(tween->tweenFactor() == 0 && finishes == 2);
}

TEST_F(UITweens, AListenerThatThrowsDoesNotSilenceLaterTweens) {
    const auto element = Make("<Node size='10 10'><Image/></Node>");
    const auto first = UITweenAlpha::Begin(element, 0.1f, 0);
    // This listener throws at 0.1 seconds, well before the second tween ends. The exception must
    // end up in the log and not stop the updates of other tweens.
    first->AddOnFinished(first.Get(), [] { throw std::runtime_error("clumsy"); });
    bool finished = false;
    const auto second = UITweenScale::Begin(element, 0.3f, Vec3(2));
    second->AddOnFinished(second.Get(), [&] { finished = true; });
    RunSeconds(0.5f);
    EXPECT_TRUE(TakeError("clumsy"));
    EXPECT_TRUE(finished);
}

TEST_F(UITweens, LoopsWrapAndPingPongsTurn) {
    const auto tweens =
        Make(R"(<Node><UITweenScale style="Loop"/><UITweenScale style="PingPong"/></Node>)")->GetAll<UITweenerBase>();
    // A quarter into the second round, the loop has started again at 0.25 and the ping-pong is on
    // its way back at 1 - 0.25 = 0.75.
    RunSeconds(1.25f);
    EXPECT_NEAR(tweens[0]->tweenFactor(), 0.25f, 0.03f);
    EXPECT_NEAR(tweens[1]->tweenFactor(), 0.75f, 0.03f);
}

TEST_F(UITweens, BeginTakesOnlyGroupZeroAndFadesTheNearestTarget) {
    const auto node = Make(R"(<Node><UITweenAlpha group="1" enabled="false"/>
        <Node name="A"><Image color="#FFFFFF80"/></Node><Node name="B"><Image/></Node></Node>)");
    // The node's own tween is in group 1, so Begin adds another one. The node has no image, so the
    // fade takes the first child's, whose alpha 0x80 is about 0.5.
    const auto tween = UITweenAlpha::Begin(node, 1, 0);
    EXPECT_NEAR(tween->from, 0.5f, 0.01f);
    // The second Begin reuses the tween, and its zero duration applies the target at once. The
    // three checks below depend on that call, which is skipped if the group is wrong.
    EXPECT_TRUE(tween->tweenGroup == 0 && tween == UITweenAlpha::Begin(node, 0, 0.25f));
    EXPECT_FALSE(tween->Enabled());
    EXPECT_EQ(node->Child("A")->Get<Image>()->Alpha(), 0.25f);
    EXPECT_EQ(node->Child("B")->Get<Image>()->Alpha(), 1);
}

TEST_F(UITweens, APlacementTweenCarriesItsNodeOverAndHangsItThere) {
    const auto parcel = Node::Create("Parcel");
    const auto cart = Node::Create("Cart");
    cart->SetPosition({10, 0, 0});
    cart->SetLocalScale(3);
    // The flag is read at the end of the tween, so setting it after Begin is early enough.
    UITweenTransform::Begin(parcel, 1, cart)->parentWhenFinished = true;
    RunSeconds(0.5f);
    EXPECT_NEAR(parcel->Position().x, 5, 0.5f);
    // Scale is carried over too: halfway from 1 to the cart's 3 is 2.
    EXPECT_NEAR(parcel->LocalScale().y, 2, 0.1f);
    RunSeconds(0.6f);
    EXPECT_TRUE(parcel->Parent() == cart);
    // Hanging the parcel on a cart scaled by 3 must not move it in the world.
    EXPECT_NEAR(parcel->Position().x, 10, 1e-4f);
}

TEST_F(UITweens, AHoppingButtonLandsWhereItFirstStood) {
    const auto button = Make("<Node pos='0 10' size='50 50'><Image/><UITweenClickPosition/></Node>");
    const auto hop = button->Get<UITweenClickPosition>();
    PointerEvent event;
    hop->OnPointerDown(event);
    RunSeconds(0.3f);
    EXPECT_GT(button->Rect().AnchoredPosition().y, 10);
    hop->OnPointerUp(event);
    RunSeconds(0.3f);
    // The landing place is the position before the hop, with its y of 10, and it is restored
    // exactly.
    EXPECT_EQ(button->Rect().AnchoredPosition(), Vec2(0, 10));
}

TEST_F(UITweens, TheCounterRoundsAwayFromItsStart) {
    // Any started step counts as a whole one away from the start: 4.5 shows 5 going up, and 7.5
    // shows 7 going down. An exact 5 already shows 6. Progress beyond 1 stops at the end value.
    const std::tuple<uint32_t, uint32_t, float, uint32_t> cases[] = {
        {0, 10, 0.45f, 5}, {0, 10, 0.5f, 6}, {0, 10, 0.52f, 6}, {10, 0, 0.25f, 7}, {10, 0, 1.2f, 0}, {7, 7, 0.5f, 7}};
    for (const auto& [from, to, progress, shown] : cases) {
        EXPECT_EQ(UITweenNumberCounter::InterpolateUInt32(from, to, progress), shown) << progress;
    }
    const auto label = Make(R"(<Node><Text text="many"/></Node>)");
    UITweenNumberCounter::Begin(label, 0.2f, 40);
    // A label that holds no number is logged as an error, but the count still runs to its end.
    EXPECT_TRUE(TakeError("many"));
    RunSeconds(0.3f);
    EXPECT_EQ(label->Get<Text>()->GetText(), "40");
}

TEST_F(UITweens, APlayerFinishesWithItsLastTweenAndNeverInsidePlay) {
    const auto node = Make(R"(<Node>
        <PlayTween name="Open" group="1" includeChildren="true" trigger="NoEvent" ifDisabledOnPlay="EnableThenPlay"
                   disableWhenFinished="DisableAfterReverse"/>
        <PlayTween name="Instant" group="2" trigger="NoEvent"/>
        <UITweenScale group="1" duration="0.1" enabled="false"/><UITweenScale group="2" duration="0" enabled="false"/>
        <Node><UITweenScale group="1" duration="0.5" enabled="false"/></Node></Node>)");
    int finishes = 0;
    for (const auto& player : node->GetAll<PlayTween>()) player->onFinish.Connect(Forever, [&] { ++finishes; });

    PlayTween::Play(node, "Instant");
    // Even a tween of zero duration finishes on a later frame, so a caller can still connect to
    // onFinish after Play returns.
    EXPECT_EQ(finishes, 0);
    RunFrames();
    EXPECT_EQ(finishes, 1);

    // Play on a hidden node switches it on first, as EnableThenPlay asks.
    node->SetActive(false);
    const auto player = PlayTween::Play(node, "Open");
    RunSeconds(0.3f);
    // The node's own tween ended at 0.1, but the child's takes 0.5, and the player waits for the
    // last.
    EXPECT_TRUE(player->IsPlaying() && finishes == 1);
    RunSeconds(0.3f);
    EXPECT_TRUE(finishes == 2 && node->ActiveSelf());
    // DisableAfterReverse left the node active after the forward run; only this backward one hides
    // it.
    player->Play(false);
    RunSeconds(0.6f);
    EXPECT_TRUE(finishes == 3 && !node->ActiveSelf());
}

TEST_F(UITweens, AButtonSquashesAndClicksUnlessItIsDisabled) {
    struct Ear : IUIAudioPlayer {
        int heard = 0;
        Ref<AudioSource> PlaySound(const AudioClipPtr&, float, float) override {
            ++heard;
            return {};
        }
    };
    auto player = std::make_unique<Ear>();
    // Moving the unique_ptr hands over ownership without moving the object, so this reference
    // stays valid as long as the player is installed.
    const Ear& ear = *player;
    UIAudioPlayer::SetInterface(std::move(player));
    DefineSound("Audio/UI/Click", 0.1f);
    const auto button =
        Make(R"(<Node size="100 100"><Image/><UITweenClickScale to="0.9"/><PlaySound clip="Audio/UI/Click"/>
        <PlayTween group="1" trigger="OnPointerUpOrDown"/><UITweenAlpha group="1" from="1" to="0.5" duration="0.1" enabled="false"/>
        </Node>)");

    Press({0, 0});
    RunSeconds(0.3f);
    EXPECT_TRUE(button->LocalScale().x == 0.9f && button->Get<Image>()->Alpha() == 0.5f);
    // The release completes the first click and the tap is a second one right after it, so two
    // clicks compete for one sound.
    Release({0, 0});
    Tap({0, 0});
    RunSeconds(0.3f);
    EXPECT_TRUE(button->LocalScale().x == 1 && button->Get<Image>()->Alpha() == 1);
    EXPECT_EQ(ear.heard, 1) << "the same clip within a tenth of a second sounds once";

    Tools::SetButtonEnabled(button, false);
    Tap({0, 0});
    EXPECT_TRUE(ear.heard == 1 && button->Get<Image>()->IsGrey());
}

TEST_F(UITweens, ABreathSurvivesHidingAndEndsAtRest) {
    const auto node = Make(R"(<Node><UITweenBreath playOnAwake="true"/></Node>)");
    // Hiding the node before its first frame must not use up playOnAwake: the breath has to run
    // after the node is shown again.
    node->SetActive(false);
    node->SetActive(true);
    RunSeconds(0.8f);
    EXPECT_NEAR(node->LocalScale().x, 1.1f, 0.02f);
    UITweenBreath::Get(node)->Stop();
    RunSeconds(1.2f);
    // Stop does not freeze the scale where it is; the node comes back to exactly 1.
    EXPECT_EQ(node->LocalScale().x, 1);
}

TEST_F(UITweens, AFadedButtonTakesNoTaps) {
    const auto button = Make(R"(<Node size="100 100"><Image color="#FFFFFF80"/></Node>)");
    UIButtonFade::FadeOut(button, 0.2f);
    RunSeconds(0.3f);
    EXPECT_TRUE(button->Get<Image>()->Alpha() == 0 && !EventSystem::IsOverCanvas(Middle));
    UIButtonFade::FadeIn(button, 0.2f);
    RunSeconds(0.3f);
    // The fade in returns to the alpha the image had before the fade out, 0x80 or about 0.5, and
    // not to full.
    EXPECT_NEAR(button->Get<Image>()->Alpha(), 0.5f, 0.01f);
    EXPECT_TRUE(EventSystem::IsOverCanvas(Middle));
}

TEST_F(UITweens, ASpringBringsAnElementBackInside) {
    const auto frame = Make(R"(<Node size="200 200"><Node pos="300 20" size="50 50"/></Node>)");
    const auto element = frame->Child(0);
    // The result tells whether the element had to be moved. The move itself is left to a spring,
    // which needs the frames that follow.
    EXPECT_TRUE(Tools::ConstrainTargetToOther(element, frame, false));
    RunSeconds(1);
    // The frame reaches to 100 and the element is 25 to each side, so x stops at 75; y = 20
    // already fits and stays.
    EXPECT_EQ(element->LocalPosition(), Vec3(75, 20, 0));
    EXPECT_FALSE(element->Get<SpringPosition>()->Enabled());
    EXPECT_FALSE(Tools::ConstrainTargetToOther(element, frame, false));
}

TEST(UIMath, WrapsAndMeasures) {
    EXPECT_EQ(UIMath::RepeatIndex(-1, 4), 3);
    EXPECT_EQ(UIMath::WrapAngle(270), -90);
    // A half turn comes out as -180, not 180.
    EXPECT_EQ(UIMath::WrapAngle(-540), -180);
    // The second argument has no further effect beyond 1.
    EXPECT_FLOAT_EQ(UIMath::SpringLerp(1, 2), UIMath::SpringLerp(1, 1));
    const std::array<Vec2, 4> square = {Vec2(0, 0), {4, 0}, {4, 4}, {0, 4}};
    EXPECT_EQ(UIMath::DistanceToRectangle(square, {3.9f, 2}), 0);
    // The nearest point is the corner (4, 4), 3 across and 4 up, hence 5.
    EXPECT_FLOAT_EQ(UIMath::DistanceToRectangle(square, {7, 8}), 5);
}

}  // namespace
}  // namespace tamwick
