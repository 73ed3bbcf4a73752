#pragma once

#include "guide_state/tutorial.h"
#include "guides/pages/motion.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Text;

// The page of the opening tutorial: its talk box and arrow, which talk_box.h moves, and a hand that shows over the
// real game which drag to make. It takes no taps.
class UIPGuidePart1 final : public UIPageCore {
public:
    // Hides the arrow, the white circle and the talk's triangle.
    void RefreshUI();

    // Each demonstration repeats until it is stopped; starting one that runs changes nothing.
    void PlaySowInMap(GUIDE_ACTION action);
    void PlayBreedInMap();
    void PlayCollectMilkInMap();
    void PlayProductInMap();
    void PlayHarvestAppleInMap(const Ref<Node>& tree);
    void StopSowInMap() { Stop(m_CorFarmSow); }
    void StopBreedInMap() { Stop(m_CorPlayBreed); }
    void StopColletMilkInMap() { Stop(m_CorPlayColletMilk); }
    void StopProductInMap() { Stop(m_CorPlayProduct); }
    void StopHarvestApple() { Stop(m_CorPlayHarvestApple); }

    void PlayShowArrow(bool show) const;
    // A ring that stays round the picture of the strip's first entry, as tight as its plate.
    void ShowWhiteRoundOnStrip() const;

    Ref<Node> pImgArrow, pNpcTalkParent, pRectNPC, pRectContain, pImgTriangle, pWhiteRound;
    Ref<Text> pTexTalk;
    // Where the picture of the item strip's first entry rests.
    Ref<Node> pRectStrip;

    void OnCreateChild() override;

private:
    using Points = std::vector<Vec2>;
    // The way is asked for before each round, since what it leads over may have moved.
    struct Demo {
        int itemId;  // that is dragged; none for a bare swipe
        float seconds;
        std::function<Points()> way;
    };

    void Play(SequenceHandle& loop, Demo demo);
    void Stop(const SequenceHandle& loop);
    void HideHand() const;
    Sequence CorDemonstrate(Demo demo);

    Vec2 OverWidget(const Ref<Node>& widget) const;
    Vec2 OverTown(Vec3 point) const;
    Points FromStrip(Points rest) const;
    Points OverFields(int cropId) const;
    Points OverStalls() const;

    Ref<Image> m_ImgFinger, m_ImgDragIcon;
    Vec2 m_RippleSize{0};  // of the ring as a ripple, as the template has it
    SequenceHandle m_CorFarmSow, m_CorPlayBreed, m_CorPlayColletMilk, m_CorPlayProduct, m_CorPlayHarvestApple;
};

}  // namespace tamwick
