#pragma once

#include <string_view>

#include "engine/scene/node.h"

// Ready-made trees of nodes: pages, cells, models, effects. Paths ignore case.
namespace tamwick::Templates {

bool Exists(std::string_view path);

// A new copy under `parent`, with the template's local pose. A missing template logs an error and gives none.
Ref<Node> Instantiate(std::string_view path, Ref<Node> parent = {});
// The same at a world position, or a world position and rotation, which the components already see when created.
Ref<Node> Instantiate(std::string_view path, Vec3 position, Ref<Node> parent = {});
Ref<Node> Instantiate(std::string_view path, Vec3 position, Quat rotation, Ref<Node> parent = {});

// Adds or replaces a template from packed-form XML, whose root is a <Node>. For tests and tools.
void Define(std::string_view path, std::string_view xml);

}  // namespace tamwick::Templates
