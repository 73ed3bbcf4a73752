#pragma once

#include <type_traits>

#include "engine/core/signal.h"
#include "engine/scene/node.h"
#include "guides/guide_mgr.h"

namespace tamwick {

// What runs the script of a guide. All of them sit on one node, which outlives scenes.
class GuideComponent : public Component {
public:
    // Ends the guide with its sequences. A script that calls it runs on to its next wait.
    // An override undoes what the guide's start did, and then calls this.
    virtual void DoDestroy();
    // Ends every guide that exists, oldest first.
    static void DestroyAll();

protected:
    static Node& Host();

    // Eases the camera there; the zoom runs from 0 (closest) to 1.
    static void CameraTo(Vec3 place, float zoom, float seconds, float delay = 0);
    // Makes a widget breathe, and ends that.
    static void Pulse(const Ref<Node>& widget);
    static void StopPulse(const Ref<Node>& widget);
    // Ends once the screen has gone untouched for ten seconds and `grace` more.
    static Sequence CorUntilPlayerIdles(float grace);
};

// Gives a guide its one instance, which is made on demand and anew after DoDestroy:
//     class RoadGuide final : public Guide<RoadGuide, GuideScript> { ... };
template <class Self, class Base = GuideComponent>
class Guide : public Base {
    static_assert(std::is_base_of_v<GuideComponent, Base>);

public:
    using Base::Base;

    static Self& instance() { return *Base::Host().template GetOrAdd<Self>(); }
    // None, where instance() would make one.
    static Ref<Self> Existing() { return Base::Host().template Get<Self>(); }

    // The start most town guides share: the town's selection, tips, balloons and buttons put away and its camera held,
    // the guide's own running flag up, and its script under way.
    static void BeginInTown(bool& running) {
        GuideMgr::ClearDistractions();
        GuideMgr::HoldTown();
        running = true;
        Self& guide = instance();
        guide.Start(guide.CorBeginPlay());
    }
    // Ends the guide, if one runs.
    static void DestroyExisting() {
        if (const Ref<Self> guide = Existing()) guide->DoDestroy();
    }

    // From now on the signal calls this method of the guide, whenever there is one.
    template <class Method, class... Args>
    static void Hear(Signal<Args...>& signal, Method method) {
        signal.Connect(Forever, [method](Args... args) {
            if (const Ref<Self> guide = Existing()) std::invoke(method, *guide, args...);
        });
    }
};

}  // namespace tamwick
