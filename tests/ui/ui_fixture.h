#pragma once

#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/event_system.h"
#include "support/logged.h"
#include "ui/ui.h"

namespace tamwick {

// The UI system, ticked as the game does it. Make puts a node on its canvas.
class UITest : public CanvasTest {
protected:
    UITest() {
        m_Root->DestroyNow();
        m_Root = UISystem::pUIRootRectTransform();
        m_Root->Add<Ticker>();
        RunFrames();
    }

    static bool TownGetsTaps() { return !EventSystem::IsOverCanvas(Middle + Vec2(500, 300)); }

    // The names of the root's children, lowest first.
    std::string Order() const {
        std::string names;
        for (const auto& child : m_Root->Children()) names += (names.empty() ? "" : " ") + child->Name();
        return names;
    }

private:
    class Ticker : public Component {
        void OnUpdate() override { UISystem::Update(Time::UnscaledDelta()); }
    };
};

}  // namespace tamwick
