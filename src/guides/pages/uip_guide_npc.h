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
    // Where the talk stands: moved from the anchors that it named, made smaller, and with or without the figure.
    struct Place {
        Vec2 step{0};  // on the screen
        float scale = 1;
        bool aside = false;  // the figure is set aside, and her bubble talks alone
        float widest = 0;    // how wide her words may run; 0 is as the page has it
    };
    // Moves the figure and her bubble, together, to where they hide least of what the player needs: never the arrow,
    // what it points at, a page's title, its buttons or its figures where another place would do, and else the
    // least of them. The talk may also be smaller, her words wrapped narrower or wider, or her bubble talk without her.
    void KeepTalkClear();
    void PlaceTalk(const Place& place);
    // Wraps her words at that width (0: the page's own) and fits the bubble round them.
    void WrapWords(float widest);
    // Shows the figure or puts her away, as the talk wants her and its place allows.
    void FigureAsPlaced();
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
    // The bubble as the page has it: the width its words run to, and its least height.
    float m_Widest = 0, m_BubbleHeight = 0;
    bool m_Talking = false;
    // The figure belongs to the talk, and she is shown or on her way in.
    bool m_FigureWanted = false, m_FigureUp = false;
    Place m_Place;
    SequenceHandle m_CorNPC, m_CorBubble;
};

}  // namespace tamwick
