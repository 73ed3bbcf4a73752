#pragma once

#include <array>

#include "guides/pages/pointing_page.h"
#include "guides/talk_types.h"

namespace tamwick {

// What every guide after the opening tutorial talks and points with: a figure and her bubble, a bouncing arrow with a
// click area over its target, and a hand that shows a drag. It lets all other taps through, and holds no guide logic.
class UIPGuideNPC final : public PointingPage {
public:
    static Ref<UIPGuideNPC> BeginShow(bool showOnMask);
    void DoInit();

    // `npcPos` and `dialogPos` name anchors of the page, such as "NPCPos3" and "TalkPos3".
    void ShowTalk(DIALOG_TYPE dialogType, std::string_view npcPos, std::string_view dialogPos, std::string_view content,
                  DIALOG_TRIANGLE triangle, DIALOG_COMPONENT com);
    void HideTalk(DIALOG_COMPONENT com);

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnPointed() override;
    // Moves the figure and her bubble, together, off the arrow, what it points at and the words of the pages below,
    // as far as the screen has room; they start from the anchors that the talk named.
    void KeepTalkClear();
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Sequence CorShowTalk(Ref<Node> npcAnchor, Ref<Node> talkAnchor, DIALOG_COMPONENT com);
    Sequence CorPlayNPC(float delay, float seconds, bool show);
    Sequence CorPlayTalkDialogShow(Ref<Node> bubble);
    Sequence CorPlayTalkDialogHide(Ref<Node> bubble);
    float Tilt() const;

    Ref<Node> m_NPCBg;
    Ref<Image> m_NPC;
    std::array<Ref<Node>, 4> m_Bubbles;  // by DIALOG_TYPE
    Ref<Node> m_TalkBg;                  // the one in use
    DIALOG_TYPE m_LastShowDialogType = DIALOG_TYPE::LEFT_TOP;
    Vec3 m_NPCHome{0}, m_TalkHome{0};
    bool m_Talking = false;
    SequenceHandle m_CorNPC, m_CorBubble;
};

}  // namespace tamwick
