#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "engine/scene/sequence.h"
#include "features/hud/parts/clear_of_signs.h"

namespace tamwick {

class Node;
class Text;

struct TipInfo {
    std::string tip;
    float duration = 0;
    int type = 0;    // of each type but 0 there is one at most, and a tap on it moves the camera
    Vec3 camPos{0};  // to here, or as near as shows `place` clear of the HUD
    Ref<Node> place;
};

// The part of the HUD that shows hints, one at a time and only while the game is idle.
class HudTipStrip {
public:
    // `place` is what the hint speaks of, if anything.
    void ShowTip(std::string tip, float duration, Vec3 camPos, int type, Ref<Node> place = {});
    // False when the hint had to go to the end of the queue.
    bool ShowTip(TipInfo info);
    void tryContinueShowTip();

    // These cover and uncover the strip; the queue runs on.
    void InvisiableTip();
    void VisiableTip();

    // Where the strip stands on the screen with its bulb, in window pixels, while any of it is seen; what comes up by
    // itself over the town or the HUD keeps off it meanwhile.
    std::optional<Rect> SeenTipBox() const;
    // What the hint that is seen speaks of, if anything: what comes up beside it leaves that in view too.
    Ref<Node> SeenTipPlace() const;

protected:
    void Bind();

private:
    void ShowNextTip();
    Sequence CorShowTip(float duration);
    Sequence CorKeepOffTheSigns(Ref<Node> place);
    void OnClickTip();
    static Sequence CorGlideTo(Vec3 camPos, Ref<Node> place);
    void StandBeside(const Rect& strip, float unit, const Ref<Node>& place, Vec2& wanted, Vec2& size);
    std::optional<Vec2> NarrowerShape(size_t index);
    void Resize(Vec2 size);

    // The narrower widths that the strip takes to stand beside what it would hide, in units.
    static constexpr std::array<float, 4> kNarrower{540, 460, 390, 330};

    Ref<Node> m_ImgTip;
    Ref<Text> m_TxtTip;
    std::deque<TipInfo> m_TipsList;
    std::optional<TipInfo> m_CurrTip;  // also through its fade and the pause after it
    bool m_TipInterval = false;
    bool m_Pressed = false;      // a finger is down on the strip
    int m_KeepStep = 0;          // the newest of the steps that keep the strip off the signs
    std::optional<Vec2> m_Home;  // where the strip stands when no sign is under it
    SignsMemo m_Signs;
    BesideMemo m_Beside;
    std::vector<Rect> m_HudSeen;  // the HUD's buttons seen while the hint is up
    Ref<Node> m_Plate;
    Vec2 m_FullSize{0};
    // The narrower shapes of the words that they were found for.
    std::string m_ShapesOf;
    std::array<std::optional<Vec2>, kNarrower.size()> m_Shapes;
};

}  // namespace tamwick
