#pragma once

#include "engine/scene/node.h"

namespace tamwick {

// The first component of a class or interface on a node that is active and enabled.
template <class T>
T* FindRunning(const Node& node) {
    for (const auto& component : node.ComponentList()) {
        if (!component->ActiveAndEnabled()) continue;
        if (T* found = ObjectCast<T>(component.get())) return found;
    }
    return nullptr;
}

// Calls `visit` for each enabled component of a class or interface; it may change the node's components.
template <class T, class Visit>
void ForEachEnabled(const Node& node, const Visit& visit) {
    std::vector<std::pair<Ref<Component>, T*>> found;
    for (const auto& component : node.ComponentList()) {
        if (T* match = ObjectCast<T>(component.get())) found.emplace_back(component.get(), match);
    }
    for (const auto& [component, match] : found) {
        if (component && component->Enabled()) visit(*match);
    }
}

}  // namespace tamwick
