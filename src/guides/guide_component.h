#pragma once

#include <type_traits>

#include "engine/scene/node.h"

namespace tamwick {

// What runs the script of a guide or a chapter. All of them sit on one node, which outlives scenes.
class GuideComponent : public Component {
public:
    // Ends the guide with its sequences. A script that calls it runs on to its next wait.
    // An override undoes what the guide's start did, and then calls this.
    virtual void DoDestroy();
    // Ends every guide and chapter that exists, oldest first.
    static void DestroyAll();

protected:
    static Node& Host();
};

// Gives a guide its one instance, which is made on demand and anew after DoDestroy:
//     class GuidePlotTestMgr_p5 final : public Guide<GuidePlotTestMgr_p5, Chapter> { ... };
template <class Self, class Base = GuideComponent>
class Guide : public Base {
    static_assert(std::is_base_of_v<GuideComponent, Base>);

public:
    using Base::Base;

    static Self& instance() { return *Base::Host().template GetOrAdd<Self>(); }
    // None, where instance() would make one.
    static Ref<Self> Existing() { return Base::Host().template Get<Self>(); }
};

}  // namespace tamwick
