#pragma once

#include "engine/scene/node.h"

namespace tamwick {

class Collider3DOnClick;
class Furniture;

// Why the selected piece cannot stay where it is.
enum class ELayoutFault { None, Taken, HalfOnTable, ClashOnTable, NoGround };

// The part of the house manager that selects, moves, turns, adds and removes furniture. It never charges.
class HouseEditor {
public:
    // The result of the last placement check.
    static inline ELayoutFault CANT_LAYOUT = ELayoutFault::None;

    // Each says whether it did anything.
    bool EnterEditorState();
    bool ExitEditorState();
    bool RotateSelect();
    bool OKMove();
    bool CancelMove();
    bool DeleteSelectFurniture(bool recycle);

    Ref<Furniture> pSelect() const { return m_Select; }
    void pSelect(Ref<Furniture> piece);
    // Selects a new piece near the middle of the screen, which only OKMove places. None, with a tip, when it cannot.
    Ref<Furniture> CreateNewFurniture(int configId, bool fromRecycle);
    // The selection has yet to be paid for.
    bool IsSelectFurnitureNewCreate() const;
    void MoveSelectTo(Vec2i tile);

    // Sets CANT_LAYOUT and colours the marks.
    void CalOccupyFlag();
    // `hasAttachObj` tells of a table-top piece there that the selection does not carry.
    bool AnyMutexFurnitureOnTile(Vec2i tile, const Furniture& piece, bool& hasAttachObj) const;
    Ref<Furniture> GetTableFurniture(Vec2i tile, const Furniture& piece) const;
    // Lets every table-top piece find its table again.
    static void ResetOnTableFurniture();

    static Ref<Collider3DOnClick> GetC3DOnWallOnScreen();
    static Ref<Collider3DOnClick> GetC3DOnFloorOnScreen();

    // For the touches.
    void BeginDrag(Vec2 pressPosition);
    void DragSelectTo(Vec2 screenPos) { MoveSelectUnder(screenPos, m_EditDragOffset); }
    void TapInEditor(Vec2 screenPos);
    bool m_SelectDragging = false;
    bool m_LongPressTell = false;  // a long press has opened the editor, and nothing is selected yet

protected:
    void DropSelection();

private:
    bool IsSelectPlaced() const;
    void LayMarks();
    void DestroyMarks();
    void PickAttachToSelectFurniture();
    ELayoutFault FaultUnder(const Node& mark) const;
    void MoveSelectUnder(Vec2 screenPos, Vec3 floorOffset);

    Ref<Furniture> m_Select;
    std::vector<Ref<Furniture>> m_FurnituresAttachToSelect;  // what stands on a selected table
    std::vector<Ref<Node>> m_SelectMark;
    Vec3 m_EditDragOffset{0};
    bool m_IsNewFromRecycle = false;
};

}  // namespace tamwick
