#pragma once

#include "features/hud/parts/clear_of_signs.h"
#include "ui/page/page_core.h"

namespace tamwick {

// A notice of something that waits at the town hall. It goes by itself, and a tap on it moves the camera there.
// It waits while a dialog or a friend's town is in view, and makes way for one that comes while it shows.
class UITownHallToast : public UIPageCore {
public:
    void OnCreateChild() override;

protected:
    // The town hall is open to the player, and no guide is running.
    static bool MayShow();
    void ShowFor(float seconds, std::string_view icon);

private:
    void OnHide() override;
    void OnTick(float deltaTime) override;
    void OnTap();
    void KeepBelowTheHint();
    void StandBeside(const tamwick::Rect& home, float down, float unit, const Ref<Node>& place,
                     const std::optional<tamwick::Rect>& hint, Vec2& wanted);
    Sequence CorHideAfter(float seconds);

    SequenceHandle m_AutoHide;
    Vec2 m_Home{0};
    SignsMemo m_Signs;
    // Where it stands beside the signs and the hint, near the top and lower down.
    BesideMemo m_Beside;
    std::vector<tamwick::Rect> m_HudSeen;  // the HUD's buttons seen while it shows
    // Seconds that it shows for, once it may show; none while it shows or before it is asked to.
    std::optional<float> m_Waiting;
};

}  // namespace tamwick
