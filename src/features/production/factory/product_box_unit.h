#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace tamwick {

class UIPProductMenu;
struct BuildingConfigUnit;
struct Sprite;

// A box on the belt, or a cart on the smelter's rails, standing for one place of the queue. The page says when it
// moves; the box knows how.
class ProductBoxUnit final : public Component {
public:
    // What a box can be heard doing.
    enum class Cue { Arrived = 2, Working = 3, Finished = 4 };

    // A box of rank `idx`, one place back. With goods it is closed and labelled; with 0, open and empty.
    static Ref<ProductBoxUnit> DoInit(int idx, int goodsId, const Ref<UIPProductMenu>& ui);
    // Gives the node that carries the sprite. Without a row it is placed as on a workshop's box.
    static Ref<Node> CreateBoxIcon(const Ref<Node>& box, const Sprite* sprite, const BuildingConfigUnit* row = nullptr);
    static void SetItemIcon(const Ref<Node>& icon, const Sprite* sprite);

    int p_GoodsId = 0;
    int p_CurProRank = 0;  // 0 is at the machine

    bool p_IfMoving() const { return m_IfMoving; }
    bool IsUpDownMoving() const { return m_IfUpDownMoving; }
    Ref<Node> pObBox() const { return NodeRef(); }
    Ref<Node> pItemIcon() const { return m_ItemIcon; }

    void SetIcon(int itemId);
    void SetIconVisible(bool visible);
    void SetIconBG(Cue cue) const;
    void OpenBox();
    void CloseBox();
    // Where its rank belongs: one place further back while the factory is idle.
    void StandInPlace();
    // Rides the belt to its rank's place, unless it is moving already.
    void BeginMovingLeftAll(bool isPlayBoxCoverTween);
    // The emptied box leaves the machine upwards and comes down at the end of the line.
    void BeginMoving_UpDown();
    // A newly bought box falls in behind `previous`.
    Sequence CorBeginNewUnlockBoxDowning(Ref<ProductBoxUnit> previous);
    // One input falls into the box.
    Sequence LoadingItemList(int goodsType, float delay);
    Sequence CorCloseBox(float delaySail);

private:
    float PlaceZ(int place) const;
    float RestingZ() const;
    void OnArrived();
    void SetRolling(bool rolling);
    void PlayWheel(bool isplay);
    void MoveCover(float from, float to);
    void HideCover();
    void BeginShiftBack();
    void BeginDropBack();

    Ref<UIPProductMenu> m_UIProMenu;
    bool m_IfUpDownMoving = false;
    bool m_IfMoving = false;
    Ref<Node> m_ItemIcon;
    Ref<Node> m_ObBoxCover;
    Tween m_BoxTween;
    Tween m_BoxCoverTween;
};

}  // namespace tamwick
