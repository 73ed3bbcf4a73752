#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace tamwick {

// A scene on its way. It holds at progress 0.9 until it is allowed to replace the current one.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allowActivation = true;
    bool done = false;
};

// The root nodes. A scene is the template "Scenes/" + name; loading one destroys every root not kept across scenes.
class Scenes {
public:
    static void Load(std::string_view name);
    // Replaces a background load that has not activated yet.
    static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);
    static const std::string& CurrentName();

    static std::vector<Ref<Node>> Roots();
    // The first active node with the tag, or none. Walks the whole scene.
    static Ref<Node> FindWithTag(std::string_view tag);
    // By a path that starts with a root's name.
    static Ref<Node> Find(std::string_view path);
    static int NodeCount();
    // Rises whenever any node is added, removed, reordered, activated, deactivated or put on another layer, a component
    // on one starts or stops running (switched on or off, added or removed), or a graphic starts or stops taking
    // touches.
    static uint64_t HierarchyVersion();
    // The same for the changes at or below `node` alone, for as long as it lives; counted from the first ask.
    static uint64_t TreeVersion(const Node& node);

    static void Update();
    // Destroys everything, kept or not.
    static void Clear();

private:
    friend class Node;
    friend class NodeBuilder;
    friend class Component;
    friend class Graphic;
    static void NoteHierarchyChange(const Node& at);
};

}  // namespace tamwick
