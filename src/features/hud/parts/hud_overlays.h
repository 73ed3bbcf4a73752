#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Building;
class Node;
class ScheduleLabel;
class UILittleBubbleTip;

// The part of the HUD that makes the labels, bars and buttons over things in the town. Unless said otherwise, a piece
// is placed once and belongs to the caller; GameConfig::PinTipOverWorldPos keeps one in place.
class HudOverlays {
public:
    static constexpr float m_TextUITipsDestroyDelay = 2;

    // "TxtName"; the tween "ShowOrHide".
    Ref<Node> CreateBuildingNameUI(const Ref<Node>& b, float upOffset = 0);
    // The same, following `b` and out of sight while tips may not show; it stands clear of the speed-up pieces.
    Ref<Node> CreatePinnedNameUI(const Ref<Node>& b, float upOffset = 0);
    // "TxtTime", "BtnSpeedUp" and "BtnSpeedUp/TxtDiamond"; its tween "Show" is played.
    Ref<Node> CreateSpeedUpUI(const Ref<Building>& b, float upOffset);
    Ref<Node> CreateSpeedUpUI(Vec3 worldPos, float upOffset);
    // An owner that places its speed-up piece anew every frame calls this right after: the piece then stands on the
    // screen where it is drawn, and where a tap finds it.
    static void HoldSpeedUpOnScreen(const Ref<Node>& speedUp);
    // The name's text `text` steps down below any speed-up piece that it would lie over.
    void StepBelowTheSpeedUps(const Ref<Node>& text) const;
    Ref<Node> CreateProgress_Kernel(Vec3 worldPos, float upOffset);
    Ref<Node> CreateProgress_Beast(Vec3 worldPos, std::string_view str, float upOffset);
    Ref<Node> CreateProgress_GivingTree();
    Ref<Node> CreateBuildingArrowTipUI(const Ref<Node>& b, float upOffset);

    // These follow their place. `scaleRange` is the scale zoomed out and zoomed in; `autoHide` keeps the piece out of
    // sight while tips may not show.
    Ref<ScheduleLabel> CreateTimeLabelUI(const Ref<Node>& b, Vec3 offset, Vec2 scaleRange, bool autoHide);
    Ref<ScheduleLabel> CreateTimeLabelUI(Vec3 worldPos, Vec2 scaleRange, bool autoHide);
    // Child 0 is the rename button, child 1 the store button.
    Ref<Node> CreateSignboardTipUI(const Ref<Node>& b, Vec3 offset, bool autoHide);

    // These follow, and remove themselves.
    Ref<Node> CreateFaceTipUI(const Ref<Node>& rect, std::string_view faceName, float upOffset, float allTime);
    Ref<UILittleBubbleTip> CreateLittleBubbleTipUI(const Ref<Node>& b, std::string_view str, int bubbleType,
                                                   float upOffset);

    // A line of text that floats up and goes: in the middle of the screen, over an object, over a point of the town,
    // or beside a point of the canvas.
    Ref<Node> CreateTipsTextUI(std::string_view str);
    Ref<Node> CreateTipsTextUI(const Ref<Node>& b, std::string_view str, float upOffset, bool followBuilding = false,
                               bool showImage = false);
    Ref<Node> CreateTipsTextUI(const Ref<Node>& b, std::string_view str, Vec3 offset, bool followBuilding = false,
                               bool showImage = false);
    // The same over an object, from the nearest place where it covers none of `keepInView` (window pixels), nor a
    // button or word of the pages, from its pop to its fade.
    Ref<Node> CreateTipsTextUIClearOf(const Ref<Node>& b, std::string_view str, float upOffset,
                                      std::span<const Rect> keepInView);
    Ref<Node> CreateTipsTextUIOverWorldPos(Vec3 worldPos, std::string_view str);
    Ref<Node> CreateTipsTextUI(Vec3 uiPos, std::string_view str, float offsetX, float offsetY, bool showImage = false);

    void CreateBoatPointAddTipUI(int num, float delayShow, bool exAward);
    void CreateCouponAddTipUI(int num, float delayShow, bool exAward);

    // Where the town is seen clear of the HUD, in window pixels: between its side columns, above its entry row and
    // below its hint, as they stand once slid in and whether they are up now or not.
    Rect OpenTownView() const;

    Ref<Node> pTitleUIRoot;

protected:
    void Bind();

private:
    Ref<Node> CreateOver(std::string_view path, Vec3 worldPos, float upOffset = 0) const;
};

}  // namespace tamwick
