/*
 * Gives canvas tests a screen of the reference size, a root canvas, nodes built from XML and a
 * finger to press, move and lift. Make and the touch helpers run frames before they return, so
 * layout and events have settled when a test looks.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

namespace tamwick {

// A canvas on which a unit is a pixel. Points are measured from its middle.
class CanvasTest : public testing::Test {
protected:
    static constexpr Vec2 Middle = Canvas::ReferenceSize / 2.0f;

    CanvasTest() {
        // Sized before the canvas is added, which keeps one unit equal to one pixel.
        Screen::SetSize(Canvas::ReferenceSize);
        m_Root->Add<Canvas>();
    }
    ~CanvasTest() override { m_Root->DestroyNow(); }

    Ref<Node> Make(std::string_view xml) {
        Templates::Define("Test", xml);
        const Ref<Node> node = Templates::Instantiate("Test", m_Root);
        RunFrames();
        return node;
    }

    static void Press(Vec2 point) {
        Input::FeedDown(0, Middle + point);
        RunFrames();
    }
    static void MoveTo(Vec2 point) {
        Input::FeedMove(0, Middle + point);
        RunFrames();
    }
    static void Release(Vec2 point) {
        Input::FeedUp(0, Middle + point);
        RunFrames();
    }
    static void Tap(Vec2 point) {
        Press(point);
        Release(point);
    }

    // Where a node is, from the middle.
    static Rect Box(const Ref<Node>& node) {
        const Rect rect = Canvases::ScreenRect(node);
        // Whole numbers let tests compare boxes exactly in spite of small float errors.
        return Rect::FromCorners(glm::round(rect.Min() - Middle), glm::round(rect.Max() - Middle));
    }

    Ref<Node> m_Root = Node::Create("Canvas");
};

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ' ' << rect.y << ' ' << rect.width << 'x' << rect.height;
}

}  // namespace tamwick
