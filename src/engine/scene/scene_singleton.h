#pragma once

#include "engine/scene/node.h"

namespace tamwick {

// A manager that is a component on a node of its own, "[ClassName]", which is made on first use and kept across scenes.
template <class T>
class SceneSingleton : public Component {
public:
    static T& instance() {
        if (!s_Instance) {
            const Ref<Node> node = Node::Create("[" + ShortTypeName(typeid(T)) + "]");
            node->KeepAcrossScenes();
            node->Add<T>();
        }
        return static_cast<T&>(*s_Instance);
    }
    static bool isInstanceExist() { return !!s_Instance; }

protected:
    // Registered before OnCreate, which may therefore use instance().
    SceneSingleton() {
        if (!s_Instance) s_Instance = static_cast<Component*>(this);
    }

private:
    static inline Ref<Component> s_Instance;
};

}  // namespace tamwick
