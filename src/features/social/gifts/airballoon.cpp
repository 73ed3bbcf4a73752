/*
 * Builds the hot-air balloons, keeps them bobbing and reports their taps and their end to GiftMgr.
 * The root node holds the place over the town, while its first child, the template's visual,
 * carries the bobbing. A tap goes from that visual through OnSelect to GiftMgr, which decides by
 * kind when FadeOutDestroy follows.
 */
#include "features/social/gifts/airballoon.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/world/sprite_renderer.h"
#include "features/social/gifts/gift_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "fx/effects/fade_game_object.h"
#include "ui/events/collider_click.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

constexpr float kHiddenLift = 1000;
constexpr float kFadeSeconds = 2;

}  // namespace

TAMWICK_COMPONENT(Airballoon);

Ref<Airballoon> Airballoon::Make(EKind kind, Vec3 position) {
    const bool gift = kind == EKind::Gift;
    const Ref<Node> root = Node::Create(
        std::string(gift ? GameConfig::BUILDING_GIFT_AIRBALLOON : GameConfig::BUILDING_LUCKCHEST_AIRBALLOON));
    root->SetPosition(position);
    const Ref<Node> visual = Templates::Instantiate(gift ? "GiftAirballoon" : "Airballoon", root);
    const Ref<Airballoon> balloon = root->Add<Airballoon>();
    balloon->m_Kind = kind;
    if (visual) {
        const Ref<Collider3DOnClick> click = visual->Add<Collider3DOnClick>();
        click->m_Airballoon = balloon;
        click->onClick = {balloon.Get(), [balloon] {
                              if (balloon) balloon->OnSelect();
                          }};
    }
    return balloon;
}

void Airballoon::SetGift(const GiftUnit& gift) {
    // Kept before the picture is looked for, so a tap still pays the gift when the visual has no
    // head node.
    m_Gift = gift;
    const Ref<Node> visual = NodeRef()->Child(0);
    const Ref<Node> head = visual ? visual->Find("head") : nullptr;
    if (!head) return;
    if (const Ref<SpriteRenderer> picture = head->Get<SpriteRenderer>()) {
        picture->SetSprite(GameConfig::GetPlayerHeadIconSprite(gift.m_FromHeadResIcon));
    }
}

void Airballoon::OnUpdate() {
    const float dt = Time::Delta();
    m_A += dt;
    m_B += 0.6f * dt;
    if (const Ref<Node> visual = NodeRef()->Child(0)) {
        // Five bobs up and down take as long as three sways sideways. GiftMgr's OnScreen leaves
        // room for these same reaches, 0.1 and 0.15.
        visual->SetLocalPosition({0.1f * std::cos(m_B), 0.15f * std::sin(m_A), 0});
    }
}

void Airballoon::OnSelect() { GiftMgr::instance().OnSelectAirballoon(Ref<Airballoon>(this)); }

void Airballoon::HideSelf() {
    // The lift is relative, so hiding twice would raise the balloon by 2000 and one ShowSelf would
    // leave it 1000 too high.
    if (!m_Visible) return;
    m_Visible = false;
    NodeRef()->SetPosition(NodeRef()->Position() + Vec3{0, kHiddenLift, 0});
}

void Airballoon::ShowSelf() {
    if (m_Visible) return;
    m_Visible = true;
    NodeRef()->SetPosition(NodeRef()->Position() - Vec3{0, kHiddenLift, 0});
}

void Airballoon::DoDestroy(bool opened) {
    // GiftMgr finds the balloon by its reference and lets go of it before the node is destroyed.
    GiftMgr::instance().OnAirballoonGone(Ref<Airballoon>(this), opened);
    NodeRef()->Destroy();
}

void Airballoon::FadeOutDestroy() {
    if (const Ref<Node> visual = NodeRef()->Child(0)) {
        // The copy has to outlive the root, which DoDestroy removes at once, so it takes over the
        // visual's world place and scale.
        const Ref<Node> copy = visual->Clone();
        copy->SetPosition(visual->Position());
        copy->SetLocalScale(visual->WorldScale());
        // Without this the fading copy could still take taps for an opened balloon.
        for (const Ref<Collider3DOnClick>& click : copy->GetAllInChildren<Collider3DOnClick>(Search::WithInactive)) {
            click->DestroyNow();
        }
        FadeGameObject::FadeOut(copy, kFadeSeconds);
        copy->DestroyAfter(kFadeSeconds);
    }
    DoDestroy(true);
}

}  // namespace tamwick
