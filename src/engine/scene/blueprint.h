#pragma once

#include <optional>

#include "engine/scene/settings.h"

namespace tamwick {

using ComponentFactory = std::unique_ptr<Component> (*)();

// A parsed template node. Internal to the scene.
struct Blueprint {
    struct Part {
        std::string className;
        ComponentFactory factory;
        std::vector<Settings::Attribute> attributes;
    };

    // Logs what it cannot use, naming `path`; none when the text is no template at all.
    static std::optional<Blueprint> Parse(std::string_view path, std::string_view xml);

    std::string name;
    std::string tag;
    std::optional<int> layer;
    bool active = true;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::optional<RectTransform::Layout> rect;
    std::vector<Part> components;
    std::vector<Blueprint> children;
};

}  // namespace tamwick
