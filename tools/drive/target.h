#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/scene/node.h"

namespace tamwick {

// What the driver could not do, and why.
class DriveFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A node by its path from the canvas ("UIPBarn/ImageBG/BtnClose") or from the scene's root; none when missing.
// A step "#2" is the third active child, and a step "*" stands for any number of steps before the next name.
Ref<Node> FindNode(std::string_view path);
// The path that FindNode takes for it.
std::string PathOf(const Node& node);

// A touch at that point of the screen would reach the world, and nothing that stands in it.
bool IsBareGround(Vec2 point);
// A touch there would reach the world, whatever stands in it, and no page or label over it.
bool ReachesTheWorld(Vec2 point);
// The path of what a touch at that point would land on, for telling what a touch that went astray met.
std::string WhatIsAt(Vec2 point);
// What a touch at that point would land on; none for nothing.
Ref<Node> NodeAt(Vec2 point);
// The same if it is a sign in the town that answers touches itself, such as a beast's; none for anything else.
Ref<Node> SignAt(Vec2 point);

// Something to put a finger on: a node on the canvas, a thing in the world with a collider, or a point of the screen.
class Target {
public:
    // Where a finger would reach the target now, or why it would not.
    struct Aim {
        std::optional<Vec2> point;
        std::string obstacle;
    };

    Target(const char* path) : Target(std::string(path)) {}
    Target(std::string path);
    Target(Ref<Node> node);
    // Pixels from the bottom left.
    Target(Vec2 screenPoint);
    // Looked up anew each time, for what comes and goes.
    Target(std::string name, std::function<Ref<Node>()> find) : m_Name(std::move(name)), m_Find(std::move(find)) {}
    // The point of the screen that shows a place in the world.
    static Target At(Vec3 worldPoint);

    const std::string& Name() const { return m_Name; }
    Ref<Node> Find() const { return m_Find ? m_Find() : nullptr; }
    // Through the real hit tests.
    Aim TakeAim() const;
    // Its middle on the screen, whatever lies over it.
    Vec2 Middle() const;

private:
    std::string m_Name;
    std::function<Ref<Node>()> m_Find;
    std::function<Vec2()> m_Point;
};

}  // namespace tamwick
