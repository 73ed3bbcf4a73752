/*
 * Creates ducks from a template, sends them on short trips round a home position and makes them
 * answer taps. Create fills in the home, OnStart adds the tap box and starts the endless swim
 * sequence, and OnTapped is reached through the click handler. m_Moving is held for the length of
 * a trip and m_Bobbing for the length of a hop; the completion of each tween clears its flag.
 */
#include "features/fishing/ducks/duck_product_duck.h"

#include "engine/anim/animator.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/world/collider.h"
#include "foundation/game_config.h"
#include "fx/audio/game_sounds.h"
#include "ui/events/collider_click.h"

namespace tamwick {
namespace {

// The box a finger finds the duck by: a little larger than the bird, from the waterline up.
constexpr Vec3 kTapBoxCentre{0, 0.2f, 0}, kTapBoxSize{0.8f, 0.5f, 0.9f};
constexpr float kBobHeight = 0.22f, kBobTime = 0.45f;

}  // namespace

Ref<DuckProductDuck> DuckProductDuck::Create(Vec3 position) {
    if (!Templates::Exists("animals/duck")) return nullptr;
    const Ref<Node> duck = Templates::Instantiate("animals/duck", position);
    duck->SetEuler({0, Random::Range(0.0f, 360.0f), 0});
    if (const Ref<Animator> animator = duck->GetInChildren<Animator>()) animator->SetTrigger("swim");
    if (Templates::Exists("animals/water_round_small")) Templates::Instantiate("animals/water_round_small", duck);
    duck->SetActive(GameConfig::m_IsOnFishHunter);
    const Ref<DuckProductDuck> self = duck->Add<DuckProductDuck>();
    self->m_Pos = position;
    return self;
}

void DuckProductDuck::OnTapped() {
    // A tap during a hop is dropped, so the jump below starts from the body's resting place and
    // not from mid-air. The child count guards Child(0).
    if (m_Bobbing || node().ChildCount() == 0) return;
    GameConfig::PlayGameSound("DuckQuack");
    // The model bobs, not the duck, so that a trip under way goes on beneath it.
    const Ref<Node> body = node().Child(0);
    m_Bobbing = true;
    Tween::LocalJump(body, body->LocalPosition(), kBobHeight, 1, kBobTime).OnComplete({this, [this] {
                                                                                           m_Bobbing = false;
                                                                                       }});
}

void DuckProductDuck::OnStart() {
    const Ref<BoxCollider> box = node().Add<BoxCollider>();
    box->center = kTapBoxCentre;
    box->size = kTapBoxSize;
    node().Add<Collider3DOnClick>()->onClick = {this, &DuckProductDuck::OnTapped};
    Start(CorSwim());
}

Sequence DuckProductDuck::CorSwim() {
    while (true) {
        while (m_Moving) co_await NextFrame{};
        co_await Seconds{Random::Range(4.0f, 8.0f)};
        const float heading = Random::Range(0.0f, 360.0f) * Math::DegToRad;
        const float distance = Random::Range(0.0f, m_R);
        // Measured from home and not from where the duck is, so trips cannot add up to a drift: no
        // target lies further than m_R from m_Pos.
        const Vec3 to = m_Pos + Vec3(std::cos(heading), 0, std::sin(heading)) * distance;
        const Vec3 way = to - node().Position();
        // Height is left out, so the duck turns without tilting. A way of almost no length has no
        // direction, and the old heading stays.
        if (glm::length(Vec3(way.x, 0, way.z)) > 0.001f) node().LookAt(node().Position() + Vec3(way.x, 0, way.z));
        m_Moving = true;
        Tween::Move(NodeRef(), to, Random::Range(4.0f, 5.0f)).SetEase(Ease::InOutSine).OnComplete({this, [this] {
                                                                                                       m_Moving = false;
                                                                                                   }});
    }
}

}  // namespace tamwick
