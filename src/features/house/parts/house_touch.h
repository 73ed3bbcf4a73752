#pragma once

#include "engine/scene/node.h"

namespace tamwick {

class Collider3DOnClick;
class Furniture;
struct PointerEvent;

// The part of the house manager that gets the background page's touches indoors, and names the piece that was tapped.
class HouseTouch {
public:
    // True when the press cannot become a long one.
    bool OnScreenDown(const PointerEvent& event);
    void OnScreenDrag(const PointerEvent& event);
    void OnScreenUp();
    void OnScreenEndDrag();
    void OnClick(Vec2 pressPosition);
    // True when it opened the editor.
    bool OnLongPress(Vec2 pressPosition);

    static Ref<Collider3DOnClick> Pick(Vec2 screenPos, int layer);
    // Of the present room.
    static Ref<Furniture> PickFurniture(Vec2 screenPos);

    void ShowFurnitureNameUI(Ref<Furniture> piece, float upOffset);
    void HideFurnitureNameUI();

private:
    static Sequence CorUpdateFurnitureNameUI(Ref<Node> label, Ref<Furniture> piece, float upOffset);

    bool m_JoystickDragging = false;
    Ref<Node> m_FurnitureNameUI;
};

}  // namespace tamwick
