#pragma once

#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
#include "town/building/building.h"

namespace tamwick {

// The steps that the feature guides of the town are written in, on top of the talk page's own: a first line, lines
// and arrows until a tap, and a building that the camera goes to and the player taps.
class TownGuideScript : public GuideScript {
protected:
    // What follows once a step's talk and arrow have gone: a moment's pause, or a fresh mask and then the pause.
    enum class After { Pause, Mask };

    // The mask, a moment, the talk page and its first line until a tap, and a moment with the talk gone. With a
    // building kind, that kind alone may be selected from the moment the page shows.
    Sequence Opening(std::string_view key, Spot spot, int onlyBuilding = 0);
    // A line until a tap, and what follows.
    Sequence Line(std::string_view key, Spot spot, After after = After::Pause);
    // A line, and once it has stood a moment the arrow beside what it is about (where there is that), until a tap.
    Sequence Point(std::string_view key, Spot spot, ARROW_GUIDE_POS side, Ref<Node> target, float yOffset = 0,
                   After after = After::Mask);
    // A prompt, and an arrow over a button, which breathes until the arrow's own tap.
    Sequence TapButton(std::string_view key, Spot spot, ARROW_GUIDE_POS side, Ref<Node> button);
    // The end of a step: the talk and any arrow go, and what follows.
    Sequence Leave(After after);

    // Eases the camera over m_Building, where there is one, and waits until it is there.
    Sequence CameraToBuilding(Vec3 offset, float zoom);
    // A line and an arrow over m_Building, whose tap selects it. Once the arrow takes taps the mask lifts and only
    // that kind of building may be selected, so the player can also tap the building itself; the guide waits for
    // `opened`, which is cleared first and set when the building's page has shown.
    Sequence TapBuilding(std::string_view key, Spot spot, int kind, bool* opened, float arrowUp);
    // For an arrow over m_Building: selects it, if it still stands.
    Action SelectBuilding();
    // Any building may be selected again.
    static void ClearBuildingLimit();
    static void ShowBottomButtons();

    // The building that the guide is about.
    Ref<Building> m_Building;
};

// A town guide whose start held the town and raised `Running`: ending it lowers the flag and gives the town back.
template <class Self, bool& Running>
class TownGuide : public Guide<Self, TownGuideScript> {
public:
    void DoDestroy() override {
        Running = false;
        GuideMgr::ReleaseTown();
        GuideScript::DoDestroy();
    }

protected:
    // Ends the guide here, also where its next target is not there (out of view, locked, or its page closed), rather
    // than leave a mask that nothing can pass.
    void End() {
        this->ClearBuildingLimit();
        Running = false;
        this->CloseGuidePage();
        this->DoDestroy();
    }
};

// A town guide of the figures who walk in, which may end at any step by DoDestroy alone: that also closes its page,
// lets any building be selected again and brings the HUD's bottom buttons back.
template <class Self, bool& Running>
class WalkInGuide : public Guide<Self, TownGuideScript> {
public:
    void DoDestroy() override {
        this->ClearBuildingLimit();
        Running = false;
        this->CloseGuidePage();
        GuideMgr::ReleaseTown();
        TownGuideScript::ShowBottomButtons();
        GuideScript::DoDestroy();
    }
};

}  // namespace tamwick
