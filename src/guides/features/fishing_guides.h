#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "guide_state/feature_guides.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Image;

// The fishing guide's demonstration: a hand carries the first bait from the strip to the pond, over and over,
// until the page hides.
class UIPFishingDragBaitGuidePlay final : public UIPageCore {
public:
    void OnCreateChild() override;
    // From a point on the canvas (in world units of the canvas) to a point of the town.
    void Play(Vec3 fromUIPos, Vec3 toWorldPos);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Sequence CorPlay();
    void KillTweens();

    Ref<Node> m_Root;
    Ref<Image> m_ImgFinger, m_ImgBaitIcon;
    Vec3 m_Pos0{0}, m_From{0}, m_To{0};
    Vec2 m_BaitPos0{0};
    std::vector<Tween> m_KillTween;
};

namespace GuideFishingMgr {

inline constexpr float MOVE_TO_FISHING_BUILDING_TIME = 2;

// Leads the player to the island, demonstrates the drag of a bait, walks through the timing bar, the bite and the
// first pull, lets the player fight alone, and ends at the fish book.
void BeginGuide();
void DoDestroy();

}  // namespace GuideFishingMgr

namespace GuideDuckProduceMgr {

inline constexpr float MOVE_TO_FISHING_BUILDING_TIME = 2;

// Takes the player to the duck trader and explains his two hauls; his offer stays open at the end.
void BeginGuide();
void DoDestroy();

}  // namespace GuideDuckProduceMgr
}  // namespace tamwick
