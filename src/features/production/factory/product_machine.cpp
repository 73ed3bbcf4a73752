#include "features/production/factory/product_machine.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/node.h"
#include "engine/scene/templates.h"
#include "engine/world/particle_system.h"

namespace tamwick {
namespace {

constexpr float kBodyPulse = 1.01f;
constexpr float kHalfPulseTime = 0.5f;

void Run(const std::vector<Ref<ClipPlayer>>& parts, bool run) {
    for (const Ref<ClipPlayer>& part : parts) part->SetSpeed(run ? 1 : 0);
}

}  // namespace

Ref<ProductMachine> ProductMachine::Create(Kind kind, Vec3 position) {
    const bool smelter = kind == Kind::Smelter;
    const Ref<Node> scene = Templates::Instantiate(smelter ? "ProductBG_yelian" : "ProductBG_toLan", position);
    scene->SetName("GoProductBG");
    scene->Child("ren (1)/GongRen")->GetInChildren<Animator>()->SetTrigger("work");

    const auto machine = scene->Add<ProductMachine>();
    smelter ? machine->BindSmelter() : machine->BindWorkshop();
    machine->SetWorking(false);
    machine->PlayLine(false);
    return machine;
}

void ProductMachine::BindWorkshop() {
    m_MechineTrans = node().Child("ProductBG_toLan-0")->Child(0);
    m_WorkingParts = {ClipsAt("ProductBG_toLan-0/default/ProductBG_toLan-2/ZhiZhen"),
                      ClipsAt("ProductBG_toLan-0/default/ChiLun1")};
    m_LineParts = {ClipsAt("ProductBG_toLan-0 (1)"), ClipsAt("ProductBG_toLan-0 (2)"),
                   ClipsAt("ProductBG_toLan-0 (3)")};
}

void ProductMachine::BindSmelter() {
    m_MechineTrans = node().Child("ProductBG_yelian-5")->Child(0);
    m_Light = node().Child("Light");
    m_WorkingParts = {ClipsAt("ProductBG_yelian-5/default/ProductBG_yelian-2/ZhiZhen"), ClipsAt("Light")};
}

Ref<ClipPlayer> ProductMachine::ClipsAt(std::string_view path) const { return node().Child(path)->Get<ClipPlayer>(); }

Tween ProductMachine::Pulse(const Ref<Node>& target, float scale) {
    target->SetLocalScale(1);
    return Tween::Timeline(target)
        .Append(Tween::Scale(target, Vec3(scale), kHalfPulseTime))
        .Append(Tween::Scale(target, Vec3(1), kHalfPulseTime))
        .SetLoops(-1);
}

void ProductMachine::SetWorking(bool working) {
    if (!working) {
        m_MechineTween.Kill();
        m_MechineTrans->SetLocalScale(1);
    } else if (!m_MechineTween.Active()) {
        m_MechineTween = Pulse(m_MechineTrans, kBodyPulse);
    }
    if (m_Light) m_Light->SetActive(working);
    Run(m_WorkingParts, working);
    for (const auto& smoke : m_MechineTrans->GetAllInChildren<ParticleSystem>())
        working ? smoke->Play() : smoke->Stop();
}

void ProductMachine::PlayLine(bool isplay) { Run(m_LineParts, isplay); }

}  // namespace tamwick
