/*
 * Keeps the set of root nodes: loads scenes, finds nodes by tag or path, and counts hierarchy
 * changes so that versions can be compared instead of walking the nodes. A background load is a
 * record in g_Loading that Update moves on call by call and finally hands to Load.
 * NoteHierarchyChange feeds both the global count and those of the subtrees that TreeVersion was
 * asked about.
 */
#include "engine/scene/scenes.h"

#include "engine/scene/scheduler.h"
#include "engine/scene/templates.h"

namespace tamwick {
namespace {

constexpr float ReadyProgress = 0.9f;
constexpr float ProgressPerFrame = 0.3f;

uint64_t g_HierarchyVersion = 0;

// The few subtrees whose changes someone counts.
struct CountedTree {
    const Node* node;
    Lifeline alive;
    uint64_t changes;
};
std::vector<CountedTree> g_CountedTrees;
std::string g_CurrentName;
std::shared_ptr<SceneLoad> g_Loading;

// Depth first, a parent before its children. An inactive node hides its whole subtree, active
// children included.
Ref<Node> FindTagged(const std::vector<std::unique_ptr<Node>>& nodes, std::string_view tag) {
    for (const auto& node : nodes) {
        if (!node->ActiveSelf()) continue;
        if (node->Tag() == tag) return node.get();
        if (Ref<Node> found = FindTagged(node->ChildList(), tag)) return found;
    }
    return {};
}

}  // namespace

void Scenes::Load(std::string_view name) {
    // Roots() returns a copy, as DestroyNow changes the real list. Each entry is checked afresh,
    // because destroying one root may run code that destroys the next or gives it a parent.
    for (const Ref<Node>& root : Roots()) {
        if (root && !root->Parent() && !root->KeptAcrossScenes()) root->DestroyNow();
    }
    g_CurrentName = name;
    Templates::Instantiate("Scenes/" + g_CurrentName);
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(std::string_view name) {
    return g_Loading = std::make_shared<SceneLoad>(std::string(name));
}

void Scenes::Update() {
    if (!g_Loading) return;
    if (g_Loading->progress < ReadyProgress) {
        // Three calls take progress through 0.3 and 0.6 to 0.9, so activation comes in the fourth
        // at the earliest.
        g_Loading->progress = std::min(g_Loading->progress + ProgressPerFrame, ReadyProgress);
    } else if (g_Loading->allowActivation) {
        // Emptied before loading, so that a background load requested while the new scene is built
        // stays pending.
        const auto load = std::exchange(g_Loading, nullptr);
        Load(load->name);
        load->progress = 1;
        load->done = true;
    }
}

const std::string& Scenes::CurrentName() { return g_CurrentName; }

std::vector<Ref<Node>> Scenes::Roots() {
    std::vector<Ref<Node>> roots;
    for (const auto& root : Node::Roots()) roots.emplace_back(root.get());
    return roots;
}

Ref<Node> Scenes::FindWithTag(std::string_view tag) { return FindTagged(Node::Roots(), tag); }

Ref<Node> Scenes::Find(std::string_view path) {
    const size_t slash = path.find('/');
    for (const auto& root : Node::Roots()) {
        if (root->Name() != path.substr(0, slash)) continue;
        // Roots may share a name, so a failed search goes on to the next one. For
        // "Menu/Panel/Title" this looks for "Panel/Title" below "Menu".
        if (Ref<Node> found = root->Find(slash == path.npos ? "" : path.substr(slash + 1))) return found;
    }
    return {};
}

int Scenes::NodeCount() {
    int count = 0;
    for (const auto& root : Node::Roots()) root->Visit(Search::WithInactive, [&count](const Node&) { ++count; });
    return count;
}

uint64_t Scenes::HierarchyVersion() { return g_HierarchyVersion; }

uint64_t Scenes::TreeVersion(const Node& node) {
    for (const CountedTree& tree : g_CountedTrees) {
        // The address alone is not enough: a new node may be allocated where a counted one died.
        if (tree.node == &node && tree.alive.Alive()) return tree.changes;
    }
    std::erase_if(g_CountedTrees, [](const CountedTree& tree) { return !tree.alive.Alive(); });
    g_CountedTrees.push_back({&node, node.GetLifeline(), 0});
    return 0;
}

void Scenes::NoteHierarchyChange(const Node& at) {
    ++g_HierarchyVersion;
    for (const Node* node = &at; node && !g_CountedTrees.empty(); node = node->m_Parent) {
        for (CountedTree& tree : g_CountedTrees) {
            if (tree.node == node) ++tree.changes;
        }
    }
}

void Scenes::Clear() {
    g_Loading = nullptr;
    // Youngest first, so that what was built on a manager goes before it.
    while (!Node::Roots().empty()) Node::Roots().back()->DestroyNow();
    Scheduler::EndFrame();
}

}  // namespace tamwick
