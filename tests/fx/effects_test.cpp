/*
 * Builds small nodes from XML templates, starts an effect on them, runs frames and reads the
 * scale, angle, colour, fade or mesh that results. Many tests start an effect again while it is
 * still running, because an effect that took its own half-way state for the original would leave
 * the model changed. Several also check that the effect's component or nodes are gone at the end.
 */
#include <gtest/gtest.h>

#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "engine/world/light.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_system.h"
#include "fx/effects/fade_game_object.h"
#include "fx/effects/particle_play.h"
#include "fx/effects/render_texture_ctrl.h"
#include "fx/effects/sprite_motion.h"
#include "fx/effects/template_effects.h"
#include "support/frames.h"

namespace tamwick {
namespace {

// Redefines the one template name "Test" at each call, so a node should be made right after its
// own XML is given.
Ref<Node> Make(std::string_view xml) {
    Templates::Define("Test", xml);
    RunFrames();
    return Templates::Instantiate("Test");
}

TEST(Effects, OverlappingFadesLeaveAModelAsItWas) {
    const auto model = Make("<Node><Node><MeshRenderer/></Node></Node>");
    const auto renderer = model->GetInChildren<Renderer>();
    renderer->SetRenderQueue(2000);
    FadeGameObject::FadeIn(model, 0.5f, 3010);
    RunSeconds(0.25f);
    // The second fade starts on a child while the first, on the parent, is half done, and both
    // reach the same renderer.
    FadeGameObject::FadeOut(model->Child(0), 1, 0, 3000, true);
    RunSeconds(0.5f);
    // The fade out has run 0.5 s of 1 s from full opacity. Had it begun at the 0.5 that the fade
    // in had reached, this would be 0.25; had the fade in still been in charge, it would be 1.
    EXPECT_NEAR(renderer->Fade().value_or(1), 0.5f, 0.05f);
    RunSeconds(0.6f);
    // The queue is the one set before either fade, not the 3010 or 3000 handed to them.
    EXPECT_TRUE(!renderer->Fade() && renderer->Enabled() && renderer->GetRenderQueue() == 2000);
    // The renderer alone remains, so the fades have removed their own components.
    EXPECT_EQ(model->GetAllInChildren<Component>().size(), 1u);
}

TEST(Effects, AFadeOutWaitsHidesAndCallsBackButSparesParticles) {
    const auto model = Make("<Node><MeshRenderer/><Node><ParticleSystem/></Node></Node>");
    int finishes = 0;
    const Action finish{Forever, [&] { ++finishes; }};
    FadeGameObject::FadeOut(model, 0, 0, 3000, false, finish);
    // Replaces the fade above before a frame has run, so that one's callback is not called. This
    // one is transparent after 0.5 s, waits 1 s more, and hides the renderer and calls back at 1.5
    // s, between the two checks.
    FadeGameObject::FadeOut(model, 0.5f, 1, 3000, false, finish);
    RunSeconds(1.4f);
    EXPECT_TRUE(finishes == 0 && model->Get<Renderer>()->Fade() == 0);
    RunSeconds(0.2f);
    EXPECT_TRUE(finishes == 1 && !model->Get<Renderer>()->Enabled());
    EXPECT_TRUE(model->GetInChildren<ParticleSystem>()->Enabled());

    FadeGameObject::FadeOutSprite(model, 0.2f, true, finish);
    RunSeconds(0.3f);
    // This variant destroys the model, which turns the reference null.
    EXPECT_TRUE(finishes == 2 && !model);
}

TEST(Effects, RepeatedWobblesDoNotGrowAModel) {
    const auto model = Make(R"(<Node scale="2"/>)");
    // Each tap comes three frames into the last wobble. The scale to return to must stay 2, not
    // the enlarged one found at that moment.
    for (int tap = 0; tap < 3; ++tap) {
        SpriteJellyAnimate::Get(model)->PlayJelly();
        RunFrames(3);
        EXPECT_GT(model->LocalScale().x, 2.05f);
    }
    RunSeconds(0.8f);
    EXPECT_TRUE(model->LocalScale() == Vec3(2) && !model->Get<SpriteJellyAnimate>());
}

TEST(Effects, SwingAndBreathGoBetweenTheirEndsAndTheColourComesBack) {
    const auto model = Make(R"(<Node rot="30 45 0"><MeshRenderer color="1 0 0 0.5"/></Node>)");
    const auto renderer = model->Get<Renderer>();
    SpriteSwing::Get(model)->Play(2, 8, 1);
    // The second play finds the renderer already tinted by the first; the red checked at the end
    // shows that the first colour was kept.
    for (int play = 0; play < 2; ++play) {
        SpriteDarkBreath::Get(model)->Play(Color::White(), Color::Grey(0.7f), 1);
        RunFrames();
    }
    EXPECT_NEAR(model->LocalEuler().z, 8, 0.3f);
    EXPECT_NEAR(renderer->GetColor().g, 0.7f, 0.02f);
    RunSeconds(1);
    // One second takes the swing from 8 to its other end, 2, and leaves the other two angles
    // alone.
    EXPECT_LT(glm::distance(model->LocalEuler(), Vec3(30, 45, 2)), 0.3f);
    // The breath changes the colour but keeps the renderer's own alpha of 0.5.
    EXPECT_TRUE(renderer->GetColor().g > 0.98f && renderer->GetColor().a == 0.5f);
    SpriteDarkBreath::DoDestroy(model);
    RunFrames();
    EXPECT_EQ(renderer->GetColor(), (Color{1, 0, 0, 0.5f}));
}

TEST(Effects, AParticleEffectLeavesNothingBehind) {
    Templates::Define("Particle/puff", R"(<Node><ParticleSystem duration="1"/></Node>)");
    const auto effect = ParticlePlay::Add(Vec3(1, 2, 3), "puff", 0, 30000);
    effect->PlayAndDestroy();
    RunSeconds(0.9f);
    EXPECT_EQ(effect->pParticleGO()->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(effect->pParticleGO()->Get<Renderer>()->GetSortingOrder(), 30000);
    RunSeconds(0.2f);
    EXPECT_TRUE(Scenes::Roots().empty());
}

TEST(Effects, PreviewCamerasCloseRanksInTheirColumn) {
    using namespace RenderTextureCtrl;
    const auto add = [] { return CreateRenderTextureUnit(8, 8, Node::Create(), {0, 0, 28}, Vec3(0)); };
    const auto free = CreateRenderTexture(8, 8, Vec3(5), Vec3(0));
    const std::array units = {add(), add(), add()};
    // Kept apart from the unit, to see that the node itself is destroyed.
    const auto shown = units[1]->m_GOTransform;
    // The middle unit is freed twice and must close one gap only; the separately placed texture
    // must close none. The last unit thus moves down one step of 10 to 1010, and the next one
    // added takes 1020.
    for (const auto& freed : {units[1], units[1], free}) DestroyRenderTexture(freed->rt);
    RunFrames();
    EXPECT_FALSE(shown);
    EXPECT_EQ(units[0]->goCamera->Position().y, 1000);
    EXPECT_EQ(units[2]->goCamera->Position().y, 1010);
    EXPECT_EQ(add()->goCamera->Position().y, 1020);
}

TEST(Effects, ShakesRestBetweenRoundsAndLightsPulse) {
    const auto node =
        Make(R"(<Node scale="2"><UIShakeScale/><Light/><CavePointLight intensityAnimation="true"/></Node>)");
    RunSeconds(0.5f);
    // The peak is 1.2 times the node's own scale of 2. At 1.25 s it is back at 2, and at 3.55 s
    // another round is under way.
    EXPECT_NEAR(node->LocalScale().x, 2.4f, 0.01f);
    RunSeconds(0.75f);
    EXPECT_NEAR(node->LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(node->Get<Light>()->intensity, 1.75f, 0.05f);
    RunSeconds(2.3f);
    EXPECT_GT(node->LocalScale().x, 2.3f);
}

TEST(Effects, AMeshShowsItsOwnPartOfALightmap) {
    const auto model = Make(R"(<Node><MeshRenderer/><LightmapScaleOffset scaleOffset="0.5 0.25 0.5 0"/></Node>)");
    MeshData data;
    data.vertices.emplace_back().uv = {0.5f, 1};
    const auto renderer = model->Get<MeshRenderer>();
    renderer->SetMesh(std::make_shared<Mesh>(std::move(data)));
    RunFrames();
    Geometry drawn;
    renderer->Build(drawn, {});
    // The first two numbers scale and the last two shift: 0.5 * 0.5 + 0.5 = 0.75 and 1 * 0.25 + 0
    // = 0.25.
    EXPECT_EQ(drawn.vertices.at(0).uv, Vec2(0.75f, 0.25f));
}

TEST(Effects, AnImageFadesTowardsTheChosenEdge) {
    const auto graphic =
        Make(R"(<Node size="100 100"><Image/><SetImageAlpha rightX="0" topY="0" bottomY="0"/></Node>)")->Get<Graphic>();
    graphic->UpdateMesh(1);
    std::map<float, float> alphaAt;
    for (const CanvasVertex& vertex : graphic->GetMesh().vertices) alphaAt[vertex.position.x] = vertex.color.a;
    // The lookups throw if no vertex lies at that x, so the image must have been split between its
    // edges. The alpha is curved: a quarter of the way across it is 0.75, where a straight ramp to
    // the middle would give 0.5.
    EXPECT_TRUE(alphaAt.at(-50) == 0 && alphaAt.at(-25) == 0.75f && alphaAt.at(0) == 1 && alphaAt.at(50) == 1);
}

}  // namespace
}  // namespace tamwick
