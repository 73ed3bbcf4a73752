#pragma once

#include "features/production/strip/town_stroke.h"
#include "ui/events/swipe_way.h"
#include "ui/page/ui_component.h"

namespace tamwick {

class Image;
class UIItemList;

// An entry of the item strip. A press shows its card; the first movement decides whether its icon is dragged off the
// strip or the strip is scrolled.
class UIItemUnit final : public UIComponent {
public:
    void DoInit(int goodsId, Ref<UIItemList> strip);
    // Ends a press or drag without a drop.
    void pauseResetPointUp();
    void RefreshFoodCount();

private:
    enum class Gesture { None, Pressed, DragsIcon, ScrollsList };

    void OnDisable() override;
    void OnPointerDown();
    void OnDragList(PointerEvent& event);
    void OnPointerUp(PointerEvent& event);

    void DecideGesture(PointerEvent& event);
    void ScrollList(PointerEvent& event);
    void OnBeginDrag_(const PointerEvent& event);
    void OnDrag_Icon(const PointerEvent& event);
    void HoverAlong();
    void OnEndDrag_(bool isSure, bool keepSelection);
    Gesture EndPress();
    void PutIconBack();

    void FillCard();
    void ShowCard(float seedRaise);
    bool HasCard() const;
    // After a press on a locked entry: when it opens, in words that stay a moment over the strip.
    void SayWhenItOpens() const;
    bool ifDragOutOfListRect(Vec2 finger) const;
    void MoveDragIcon(Vec2 finger);
    void PanAtEdge(Vec2 finger);
    Sequence CorOutCameDrag();

    int m_GoodsId = 0;
    Ref<UIItemList> m_ItemList;
    Ref<Image> m_Icon;
    Ref<Node> m_BreedItemTips;
    bool m_IsEnable = true;  // false above the player's level

    Gesture m_Gesture = Gesture::None;
    bool ifNeedSetCameraCtrl = false;  // this press took the camera from the player
    TownStroke m_Stroke;
    SwipeWay m_Way;  // of the icon's drag
    Vec3 m_PanStep{0};
    SequenceHandle m_CorOutCameDrag;
};

}  // namespace tamwick
