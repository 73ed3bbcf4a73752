#pragma once

#include "guides/pages/motion.h"
#include "ui/page/page_core.h"

namespace tamwick {

// A page on which a pictured hand shows, over and over, what the player is about to do. After a moment a tap closes it.
// It touches nothing of the game.
class DemoPage : public UIPageCore {
public:
    // For the return to the login, once the tutorial has ended.
    static void DeleteAll();

    void OnCreateChild() override;

protected:
    struct Setup {
        std::string_view item;  // the child of "ImgBg" that the hand drags
        int anchors;            // "Pos0" is where it picks that up, and the last is where it rests
        float timeScale;
        float tipDelay;  // in beats
    };

    explicit DemoPage(Setup setup) : m_Setup(setup) {}

    // One round.
    virtual Sequence CorPlay() = 0;
    // The dragged item has reached an anchor, from 1 on. The drag waits for this.
    virtual Sequence CorOnReach(int anchor) = 0;
    // The page is gone: the tutorial goes on.
    virtual void OnClosed() = 0;

    // Most durations are so many beats, which the page's pace turns into seconds.
    float Beats(float count) const { return count * m_Setup.timeScale; }
    Sequence CorMoveFinger(Vec2 from, Vec2 to, float seconds);
    // From its rest straight to the item.
    Sequence CorReachForItem();
    Sequence CorPick(float growTime, float settleTime, float pause);
    Sequence CorDrag(float seconds);
    Sequence CorLetGo();
    // Hidden, and as it was before it was picked up.
    void PutItemBack();
    // A shown copy of a picture, at an anchor and under the hand.
    Ref<Node> CopyAt(const Ref<Node>& picture, int anchor) const;

    Ref<Image> m_ImgItem, m_ImgFinger;
    Track m_Path;
    float m_DragSpeed = 1;

private:
    void OnShow() override;
    void OnHide() override;
    Sequence CorRepeat();
    Sequence CorDelayShowNextTip();

    Setup m_Setup;
    Ref<Node> m_TxtNext;
    Vec2 m_SeedIconOrignPos{0};
};

}  // namespace tamwick
