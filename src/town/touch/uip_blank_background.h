#pragma once

#include "engine/core/signal.h"
#include "town/map/tile_unit.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Building;

// The page beneath all others, which gets the touches on the town: taps select, a long press lifts a building, drags
// move it or draw roads. The camera reads the fingers by itself.
class UIPBlankBackground final : public UIPageCore {
public:
    // A finger went down on the town, outside the house.
    static inline Signal<> TownPressed;
    // A building was lifted by a long press, or by a tap in edit mode while none was lifted.
    static inline Signal<> LiftedByLongPress;
    static inline Signal<> LiftedByTap;

    // Edit mode was entered by a long press and not from the HUD, which clears this.
    static inline bool m_IsPressLongTimeEnterEditor = false;

    void OnCreateChild() override;
    Ref<Node> CreateBuildingRiseArrowTipUI(Vec3 worldPos);

private:
    void OnPointerDown(PointerEvent& event);
    void OnPointerUp();
    void OnBeginDrag(PointerEvent& event);
    void OnDrag(PointerEvent& event);
    void OnEndDrag();
    void OnTap(PointerEvent& event);

    Sequence CorCalPointerDownTime(Vec2 pressPosition);
    void OnLongPress(Vec2 pressPosition);

    bool m_BeginDrag = false;
    Vec2 m_BeginDragPos{0};
    bool m_CanClick = true;
    bool m_IsHoldPress = false;                   // the press may still become a long one
    bool m_PointerUpAfterHoldePressFlag = false;  // it did, so its release is no tap
    SequenceHandle m_HoldTimer;
};

}  // namespace tamwick
