#include "town/node_pool.h"

#include "engine/scene/node.h"
#include "engine/scene/templates.h"

namespace tamwick {

Ref<Node> NodePool::Take(const std::string& name) {
    std::deque<Ref<Node>>& kept = m_Kept[name];
    while (!kept.empty()) {
        const Ref<Node> node = kept.front();
        kept.pop_front();
        if (!node || node->Dying()) continue;
        node->SetParent({});
        node->SetActive(true);
        return node;
    }
    return {};
}

Ref<Node> NodePool::TakeOrCreate(const std::string& name) {
    Ref<Node> node = Take(name);
    if (!node) node = Templates::Instantiate(name);
    // The missing template has been logged. An empty node lets the town, and so the save, keep what it stood for.
    if (!node) node = Node::Create();
    node->SetName(name);
    return node;
}

void NodePool::Put(const std::string& name, Ref<Node> node) {
    if (!node) return;
    if (!m_Root) {
        m_Root = Node::Create(m_RootName);
        m_Root->KeepAcrossScenes();
    }
    node->SetActive(false);
    node->SetParent(m_Root);
    m_Kept[name].push_back(node);
}

void NodePool::Put(Ref<Node> node) {
    if (node) Put(node->Name(), node);
}

}  // namespace tamwick
