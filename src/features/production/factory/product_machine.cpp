/*
 * Furnishes the inside of one building from a room template, finds the parts that move, and starts
 * or stops them. Create chooses and spawns the room and then binds it; binding fills the lists of
 * clip players that SetWorking and PlayLine switch, so it has to come before either of them. Clips
 * are not stopped but run at speed 1 or 0.
 */
#include "features/production/factory/product_machine.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/templates.h"
#include "engine/world/particle_system.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

constexpr float kBodyPulse = 1.01f;
constexpr float kHalfPulseTime = 0.5f;
constexpr std::string_view kSmelterRoom = "ProductBG_yelian";
// Shown if a building has no room of its own, which the content tool does not let through.
constexpr std::string_view kPlainRoom = "Rooms/feed_mill";

void Run(const std::vector<Ref<ClipPlayer>>& parts, bool run) {
    for (const Ref<ClipPlayer>& part : parts) part->SetSpeed(run ? 1 : 0);
}

}  // namespace

std::string ProductMachine::RoomOf(const BuildingConfigUnit& row) {
    if (row.m_Type == EBuildingConfigType::Smelting) return std::string(kSmelterRoom);
    const std::string_view model = row.m_ModelId;
    // An id without a slash is used whole: rfind then gives npos, and npos + 1 wraps round to 0.
    return "Rooms/" + std::string(model.substr(model.rfind('/') + 1));
}

Ref<ProductMachine> ProductMachine::Create(const BuildingConfigUnit& row, Vec3 position) {
    std::string room = RoomOf(row);
    if (!Templates::Exists(room)) {
        Log::Error("building {} has no room \"{}\"", row.m_Id, room);
        room = kPlainRoom;
    }
    const Ref<Node> scene = Templates::Instantiate(room, position);
    scene->SetName("GoProductBG");
    scene->Child("ren (1)/GongRen")->GetInChildren<Animator>()->SetTrigger("work");

    const auto machine = scene->Add<ProductMachine>();
    machine->m_Room = room;
    // Goes by the room that was spawned, not by the building's type, so the fallback room is bound
    // as a workshop.
    room == kSmelterRoom ? machine->BindSmelter() : machine->BindWorkshop();
    machine->SetWorking(false);
    machine->PlayLine(false);
    return machine;
}

void ProductMachine::BindWorkshop() {
    const Ref<Node> machine = node().Child("Machine");
    m_MechineTrans = machine->Child(0);
    m_WorkingParts = machine->GetAllInChildren<ClipPlayer>();
    m_LineParts = node().Child("Belt")->GetAllInChildren<ClipPlayer>();
}

// m_LineParts stays empty here, which makes PlayLine do nothing for a smelter.
void ProductMachine::BindSmelter() {
    m_MechineTrans = node().Child("ProductBG_yelian-5")->Child(0);
    m_Light = node().Child("Light");
    m_WorkingParts = {ClipsAt("ProductBG_yelian-5/default/ProductBG_yelian-2/ZhiZhen"), ClipsAt("Light")};
}

Ref<ClipPlayer> ProductMachine::ClipsAt(std::string_view path) const { return node().Child(path)->Get<ClipPlayer>(); }

Tween ProductMachine::Pulse(const Ref<Node>& target, float scale) {
    // An earlier pulse may have been cut off halfway, so the size is reset before the loop takes
    // it as its start.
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
