/*
 * Builds small scenes of several people and props under one empty root, so that moving the root
 * moves them all. CreateGroup has to come first, because AddMember parents to m_NPC. Each member
 * then gets its place, turn and animation trigger, and props go onto the bones of the member that
 * AddMember returns. The group leaves m_Animator unset, as the animators belong to the members.
 */
#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/scene/templates.h"
#include "features/npc/actor/npc_figure.h"
#include "town/random_pick.h"

namespace tamwick {
namespace {

// Neither the child nor the clown is in the pool of GetRandomNPCPrefabName, so a random adult
// never turns out to be one of them.
constexpr std::string_view kChild = "npc_b1a";
constexpr std::string_view kClown = "npc_b7";
constexpr std::string_view kBride = "npc_b5";
constexpr std::string_view kGroom = "npc_b2";
constexpr std::string_view kPhotographer = "npc_b3";
constexpr std::string_view kBalloon = "qiqiu";

// Each call draws afresh, so two calls may give the same adult; scenes that need two different
// ones ask for both in a single draw.
std::string AnyAdult() { return NPCFigure::GetRandomNPCPrefabName().front(); }

}  // namespace

std::vector<std::string> NPCFigure::GetRandomNPCPrefabName(int n) {
    std::vector<std::string> left{"npc_b1", "npc_b2", "npc_b3", "npc_b4", "npc_b5", "npc_b6"};
    std::vector<std::string> drawn;
    // Draws without putting back: n of 0 still gives one name, and n of 9 stops at six when the
    // pool runs dry.
    while (std::ssize(drawn) < std::max(n, 1) && !left.empty()) {
        drawn.push_back(RandomPick(left));
        std::erase(left, drawn.back());
    }
    return drawn;
}

void NPCFigure::CreateGroup(float speed) {
    Adopt(Node::Create("NPCGroup"), speed);
    // Members inherit this scale, and their places are stretched by it too: an x of 0.204 lies
    // about 0.245 from the root.
    m_NPC->SetLocalScale(kPeopleScale);
}

Ref<Node> NPCFigure::AddMember(std::string_view name, std::string_view trigger, Vec3 place, float turn) const {
    const Ref<Node> member = Templates::Instantiate(name, m_NPC);
    member->SetLocalPosition(place);
    member->SetLocalEuler({0, turn, 0});
    // Props pass an empty trigger, which skips the animator lookup, so they need not have one.
    if (!trigger.empty()) member->GetInChildren<Animator>()->SetTrigger(trigger);
    return member;
}

void NPCFigure::CreateNpcCarryFishGameObject() {
    CreateGroup();
    // The member is passed on explicitly because the bones are below it; the bone paths would not
    // be found from the group's root.
    CarrySomething(AddMember(AnyAdult(), "carry"), "fishing_fish_3");
}

void NPCFigure::CreateNpcCarryGuitarObject() {
    CreateGroup();
    CarrySomething(AddMember(AnyAdult(), "walk"), "peijian2-4");
}

void NPCFigure::CreateNpcCarryBagObject() {
    CreateGroup();
    CarrySomething(AddMember(AnyAdult(), "walk"), "peijian2-5");
}

void NPCFigure::CreateNpcClownWalkObject() {
    CreateGroup();
    HandleSomething(AddMember(kClown, "clown2"), kBalloon);
}

void NPCFigure::CreateNpcAdultAndChildGameObject() {
    CreateGroup();
    AddMember(kChild, "child", {0.204f, 0, 0});
    AddMember(AnyAdult(), "adult", {-0.192f, 0, 0});
}

void NPCFigure::CreateNpcTalkAndWalkGameObject() {
    CreateGroup();
    const std::vector<std::string> pair = GetRandomNPCPrefabName(2);
    AddMember(pair[0], "tww", {0.222f, 0, 0});
    AddMember(pair[1], "walk", {-0.276f, 0, 0});
}

void NPCFigure::CreateNpcCart1GameObject() {
    CreateGroup();
    AddMember(AnyAdult(), "work2");
    AddMember("peijian", {}, {0, 0, 0.196f});
}

void NPCFigure::CreateNpcCart2GameObject() {
    CreateGroup();
    AddMember(AnyAdult(), "work2");
    AddMember("peijian3", {}, {0, 0, 0.714f});
}

void NPCFigure::CreateNpcForkliftGameObject() {
    CreateGroup(kBrisk);
    AddMember(AnyAdult(), "drive", {0, 0.223f, 0.156f});
    AddMember("peijian2", {}, {0, 0, 0.776f});
}

void NPCFigure::CreateNpcPicnicObject() {
    CreateGroup();
    const std::vector<std::string> pair = GetRandomNPCPrefabName(2);
    AddMember(pair[0], "sit2", {-0.3f, 0.06f, 0.415f}, 90);
    AddMember(pair[1], "lie", {0.425f, 0.06f, -0.463f});
    AddMember("peijian2-3", {}, {-0.53f, 0, -0.69f});
}

void NPCFigure::CreateNpcClownIdleObject() {
    CreateGroup();
    HandleSomething(AddMember(kClown, "clown"), kBalloon);
}

void NPCFigure::CreateNpcTalkAndIdleGameObject() {
    CreateGroup();
    const std::vector<std::string> pair = GetRandomNPCPrefabName(2);
    const auto manner = RandomPick<std::string_view>({"dissatisfied", "dissatisfied2", "Take", "yes"});
    // With +z as forward, the turn of -90 points this member towards -x and the other's 90 towards
    // +x, so the two face each other.
    AddMember(pair[0], manner, {0.194f, 0, 0}, -90);
    AddMember(pair[1], "idle", {-0.405f, 0, 0}, 90);
}

void NPCFigure::CreateNpcMerryPeopleObject() {
    CreateGroup();
    const Ref<Node> bride = AddMember(kBride, "hunsha", {0.197f, 0, -0.491f});
    CarrySomething(bride, "pj_qunbai-0");
    HeadCarrySomething(bride, "pj_qunbai-1");
    HandleSomething(bride, "penhua");
    AddMember(kGroom, "idle", {-0.291f, 0, -0.491f});
    // The half turn points the photographer back along -z, towards the couple at z -0.491.
    HandleSomething(AddMember(kPhotographer, "xj", {0, 0, 0.601f}, 180), "pj_xiangji");
}

}  // namespace tamwick
