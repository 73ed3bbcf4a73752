/*
 * Instantiates a figure from a named template and hangs things on its bones. Each factory here
 * goes through Adopt, which stores m_NPC and the speed and then calls OnFigureCreated. Size,
 * animator and pet flag are filled in after that call, so the hook can't count on them. The
 * attaching methods need a figure whose skeleton has the named bones.
 */
#include "features/npc/actor/npc_figure.h"

#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/scene/templates.h"
#include "engine/world/particle_system.h"
#include "foundation/layer_idx.h"

namespace tamwick {
namespace {

// CreateGuestVisitorManGameObject returns an index into this list, so reordering it changes which
// figure a number stands for.
constexpr std::array kGuestLooks{"npc4",    "WuSuLa",   "WeiErSen", "DuoMa", "YaLiKeSi",
                                 "DanNiEr", "LinBoShi", "AiLiEr",   "KaiEn", "npc5"};
constexpr float kGuestScale = 1.92f;
constexpr float kCargoBoatScale = 0.8f;

constexpr std::string_view kHand = "youhand/Bone009/Handle";
constexpr std::string_view kWholeBody = "Bone001";
constexpr std::string_view kChest = "Bone001/body1/body2";
constexpr std::string_view kHead = "Bone001/body1/body2/bozi/tou";

// The thing becomes a child of the bone and so moves with it. Zeroing position and rotation puts
// it right at the bone, while its template's own scale stays.
Ref<Node> Attach(const Ref<Node>& figure, std::string_view mount, std::string_view path) {
    const Ref<Node> thing = Templates::Instantiate(path, figure->Child(mount));
    thing->SetLocalPosition(Vec3(0));
    thing->SetLocalEuler(Vec3(0));
    return thing;
}

}  // namespace

void NPCFigure::Adopt(const Ref<Node>& figure, float speed) {
    m_NPC = figure;
    m_Speed = speed;
    OnFigureCreated();
}

void NPCFigure::CreateCharacter(std::string_view name, float speed) {
    Adopt(Templates::Instantiate(name), speed);
    // Multiplies the template's own scale, so a template at 1.5 ends at 1.8; CreateBoat replaces
    // the scale instead.
    m_NPC->SetLocalScale(m_NPC->LocalScale() * kPeopleScale);
    m_Animator = m_NPC->Get<Animator>();
}

void NPCFigure::CreateFarmerNpcGameObject() {
    Adopt(Templates::Instantiate("nongfu"), kBrisk);
    m_Animator = m_NPC->Get<Animator>();
}

int NPCFigure::CreateGuestVisitorManGameObject() {
    const int look = Random::Range(0, static_cast<int>(kGuestLooks.size()));
    CreateCharacter(kGuestLooks[look]);
    // Overwrites the scale that CreateCharacter has just set, so the 1.2 factor plays no part in a
    // guest's size.
    m_NPC->SetLocalScale(kGuestScale);
    return look;
}

void NPCFigure::CreateBoat(std::string_view name, float scale) {
    Adopt(Templates::Instantiate(name), kBrisk);
    m_NPC->SetLocalScale(scale);
}

void NPCFigure::CreateCargoBoat() {
    CreateBoat("dachuan_boat", kCargoBoatScale);
    m_Animator = m_NPC->Get<Animator>();
}

void NPCFigure::CreateBigBoatGameObject() {
    CreateCargoBoat();
    m_NPC->SetLocalEuler({0, 0, -90});
}

void NPCFigure::CreatePlotBoatGameObject() {
    CreateCargoBoat();
    m_NPC->Child("boat-1")->SetActive(false);
}

void NPCFigure::CreateAnimal(std::string_view name, float speed) {
    Adopt(Templates::Instantiate(name), speed);
    m_Animator = m_NPC->GetInChildren<Animator>();
}

void NPCFigure::CreatePet(std::string_view name) {
    CreateAnimal(name, kStroll);
    m_IsAnimal = true;
}

Ref<Node> NPCFigure::DriveSomething(std::string_view path) const { return Attach(m_NPC, kWholeBody, path); }

Ref<Node> NPCFigure::HandleSomething(const Ref<Node>& npc, std::string_view path) { return Attach(npc, kHand, path); }

Ref<Node> NPCFigure::CarrySomething(const Ref<Node>& npc, std::string_view path) { return Attach(npc, kChest, path); }

Ref<Node> NPCFigure::HeadCarrySomething(const Ref<Node>& npc, std::string_view path) {
    return Attach(npc, kHead, path);
}

Ref<Node> NPCFigure::ShowFlashLight(const Ref<Node>& parent) {
    const Ref<Node> light = Templates::Instantiate("Light/FlashLight", parent);
    light->SetLocalScale(1);
    light->SetLayerRecursively(LayerIdx::LAYER_UI_RENDER_TEX);
    return light;
}

void NPCFigure::SetBoatFoams(bool sailing) const {
    // Before a factory has run there is nothing to switch. After that the figure needs both
    // children, which work in opposition: the wake plays while sailing, the wave shows at rest.
    if (!m_NPC) return;
    const Ref<ParticleSystem> wake = m_NPC->Child("shuihen")->Get<ParticleSystem>();
    sailing ? wake->Play() : wake->Stop();
    m_NPC->Child("wave")->SetActive(!sailing);
}

}  // namespace tamwick
