#pragma once

#include "guides/guide_component.h"
#include "guides/pages/uip_guide_part1.h"
#include "guides/talk_types.h"

namespace tamwick {

class Building;
class UIGuideMask;

// The moves that the two long parts of the first session share. Both are lists of numbered steps on the tutorial
// page: a step sets the scene and returns, and a tap or a feature's signal begins the next.
class TutorialPart : public GuideComponent {
public:
    // Lets features start and stop the page's hints and open the demonstrations of menus.
    static void ConnectHints();

    void DoDestroy() override;

    // The arrow moves on to the next field to work on, or to the one that the player has selected.
    void RefreshFarmArrow();
    void GuideNpcTalk5();

protected:
    using enum ARROW_GUIDE_POS;
    using enum NPC_CONTAIN_TYPE;

    // `cropToFind` is what grows on the fields that the part works on.
    TutorialPart(std::string_view keyPrefix, int cropToFind, Ref<Node>* clickArea)
        : m_KeyPrefix(keyPrefix), m_CropToFind(cropToFind), m_ClickArea(clickArea) {}

    // Takes the town, and shows the page, empty.
    void OpenPage();
    // Everything goes but a mask, which the level-up page takes away.
    void AwaitLevelUp();

    // Unseen masks, with the page above them.
    Ref<UIGuideMask> Mask() const { return HoleOver({}); }
    Ref<UIGuideMask> HoleOver(const Ref<Node>& widget) const;
    // A hole, through which a tap on the widget does what it always does and then takes the next step.
    void AwaitTapOn(const Ref<Node>& widget, Action next, float delay = 0.3f) const;

    // A line that stays while the player does what it says, and one that waits for a tap.
    void Prompt(std::string_view line, ARROW_GUIDE_POS corner, NPC_CONTAIN_TYPE type = First);
    void Talk(std::string_view line, ARROW_GUIDE_POS corner, NPC_CONTAIN_TYPE type, Action next);
    // The talk box pops away and the arrow goes; or both go at once.
    void HideTalk();
    void ClearPage();
    // The talk box stands where a menu has its title, so that goes until the part ends.
    void HideTitleOf(const Ref<Node>& menu);

    // The arrow's point stays on what it points at all through its bob; `across` moves it along the widget's edge.
    void ArrowAt(const Ref<Node>& widget, ARROW_GUIDE_POS side, float across = 0) const;
    void ArrowOver(const Ref<Building>& building, float upOffset) const;
    // The picture of the first entry of the item strip, where a drag from it begins, or the place kept for it while
    // there is none.
    Ref<Node> StripEntry() const;
    // The talk of the step keeps the six fields in view, as they stand when it is placed, until it is hidden or the
    // page cleared.
    void SpeakOfTheFields() const;
    // A moment later, unless the player has been quicker.
    void LaterPointAtField();
    // The field that the player had open before a rest brought the card back offers its strip again, so that the
    // next drag works it as it would have before.
    void ReopenSelectedField();
    void After(float seconds, Action action) { Start(CorAfter(seconds, std::move(action))); }

    // When the player seems lost: takes the hints and the strip away, and runs `replay` after `delay`.
    void WatchForIdling(float delay, Action replay);
    void StopWatching() { m_CorPlayTmp.Stop(); }

    Ref<UIPGuidePart1> m_PageGuideNPC;

private:
    void Say(std::string_view line, ARROW_GUIDE_POS corner, NPC_CONTAIN_TYPE type, Action onFinish);
    void ArrowOverField(const Ref<Building>& field) const;
    static Sequence CorAfter(float seconds, Action action);
    Sequence CorLaterNpcContainHide();
    Sequence CorWatch(float delay, Action replay);

    std::string_view m_KeyPrefix;
    int m_CropToFind;
    Ref<Node>* m_ClickArea;  // in guide_state, since a drag from the strip destroys it
    std::vector<Ref<Node>> m_HiddenTitle;
    SequenceHandle m_CorPlayTmp, m_CorHideTalk;
};

}  // namespace tamwick
