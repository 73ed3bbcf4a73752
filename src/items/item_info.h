#pragma once

#include <functional>

#include "engine/canvas/pointer_event.h"
#include "engine/scene/node.h"

namespace tamwick {

struct BuildingConfigUnit;
struct ItemConfigUnit;

// The panel that tells of an item or a building while a finger rests on its icon.
class UIItemInfo final : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // Called with the item's id, and only while the icon lives. True closes the tip.
    using OnLongPress = std::function<bool(int)>;

    static constexpr float LONG_PRESS_TIME = 2;

    // Gives the icon a tip, or rebinds the one it has. The offset is in canvas units.
    // With `showLock` it names the level that the item needs, in place of its description.
    static Ref<UIItemInfo> Init(const Ref<Node>& icon, const ItemConfigUnit* item, float offSet_x, float offSet_y,
                                OnLongPress longPressCB = {}, bool showLock = false);
    // An item that is already bound goes first.
    static Ref<UIItemInfo> Init(const Ref<Node>& icon, const BuildingConfigUnit* building, float offSet_x,
                                float offSet_y);
    // Also puts the item's picture on the icon.
    static Ref<UIItemInfo> ShowItem(const Ref<Node>& icon, int itemId, float offSet_y, OnLongPress longPressCB = {});
    static Ref<UIItemInfo> Get(const Ref<Node>& icon) { return icon ? icon->Get<UIItemInfo>() : nullptr; }

    void Hide();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent&) override { FadeOut(); }

private:
    static Ref<UIItemInfo> Attach(const Ref<Node>& icon, Vec2 offset);

    void OnDisable() override { Hide(); }
    void PlacePanel();
    void DescribeItem();
    void Write(const std::string& name, const std::string& info);
    void OnHeldLong();
    void StopLongPress();
    void FadeOut();

    const ItemConfigUnit* m_ItemConfig = nullptr;
    const BuildingConfigUnit* m_BuildingConfig = nullptr;
    OnLongPress m_LongPressCB;
    bool m_ShowLock = false;
    Vec2 m_OffSet{0};
    Ref<Node> m_GoUICell;
    int m_DelayDo = 0;
};

}  // namespace tamwick
