#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/ref.h"

namespace tamwick {

class Node;

// Keeps nodes that are no longer needed, by template name, so that they need not be made again.
class NodePool {
public:
    explicit NodePool(std::string rootName) : m_RootName(std::move(rootName)) {}

    // The oldest kept node of that name, switched on and without a parent; null when there is none.
    Ref<Node> Take(const std::string& name);
    // A kept node, or else a new one from the template. Either way it bears the name.
    Ref<Node> TakeOrCreate(const std::string& name);
    void Put(const std::string& name, Ref<Node> node);
    // Under the node's own name. A null node is ignored.
    void Put(Ref<Node> node);

private:
    std::string m_RootName;
    Ref<Node> m_Root;
    std::unordered_map<std::string, std::deque<Ref<Node>>> m_Kept;
};

}  // namespace tamwick
