#pragma once

#include "guides/guide_component.h"
#include "guides/pages/uip_guide_npc.h"

namespace tamwick {

// The steps that guides on the talk page are written in; docs/guides.md has an example. Those that give a Sequence
// take time and are awaited, the others act at once.
class GuideScript : public GuideComponent {
public:
    const Ref<UIPGuideNPC>& pPageGuide() const { return pageGuide; }
    const Ref<UIGuideMask>& pGuideMask() const { return m_GuideMask; }

protected:
    using enum DIALOG_COMPONENT;

    // Which bubble a talk uses, and at which of the page's nine anchors.
    struct Spot {
        DIALOG_TYPE type;
        int anchor;
    };

    // An unseen mask that takes every tap; the page is kept above it.
    void Mask();
    // The same with a hole over a widget.
    void MaskAround(const Ref<Node>& widget);
    void ShowGuidePage();
    // Clears the mask and deletes the page.
    void CloseGuidePage();

    // A line that asks for a tap, and one that stays while the player does what it says.
    void Talk(std::string_view key, Spot spot, DIALOG_COMPONENT com = NPC_DIALOG);
    void Prompt(std::string_view key, Spot spot, DIALOG_COMPONENT com = NPC_DIALOG);
    void ShowText(std::string_view text, Spot spot, DIALOG_TRIANGLE triangle, DIALOG_COMPONENT com = NPC_DIALOG);
    void HideTalk(DIALOG_COMPONENT com = NPC_DIALOG) { pageGuide->HideTalk(com); }
    void HideArrow() { pageGuide->HideArrow(); }

    Sequence TapToGoOn();
    // Clears the flag and waits until something sets it.
    static Sequence Await(bool* flag);
    // Waits until something sets a flag that was cleared before the arrow that sets it was armed: an arrow over the
    // town takes taps half a second after it shows, and a player who taps it at once is not forgotten.
    static Sequence AwaitArmed(const bool* flag);
    // For an arrow's click area: sets the flag.
    Action Confirm(bool* flag);

    Ref<UIPGuideNPC> pageGuide;
    Ref<UIGuideMask> m_GuideMask;
};

}  // namespace tamwick
