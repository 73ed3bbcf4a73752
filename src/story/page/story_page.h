#pragma once

#include "guides/pages/pointing_page.h"
#include "guides/talk_types.h"
#include "story/page/portrait_slots.h"

namespace tamwick {

class ClipPlayer;
class Graphic;
class Text;

enum class NPC_POS_TYPE { NPC_1 = 1, NPC_2, NPC_3, NPC_4 };

// The page on which every scene is told. It lies above the guide mask and lets taps through to it. Each operation
// returns at once and animates by itself; none cancels an earlier one, so the script spaces them out.
class UIPGuidePlotTest final : public PointingPage {
public:
    // Shows the page, empty.
    static Ref<UIPGuidePlotTest> BeginShow(bool showOnMask);
    static Ref<UIPGuidePlotTest> GetPage();
    void DoInit();

    // The chapter's label, for developers.
    Ref<Text> m_TextPlotPartNum;

    // Speech
    void ShowTalk(NPC_POS_TYPE npcPosType, std::string npcPicName, std::string name, std::string content,
                  DIALOG_TRIANGLE triangle = DIALOG_TRIANGLE::SHOW,
                  DIALOG_COMPONENT com = DIALOG_COMPONENT::NPC_DIALOG);
    // Restarts the speech box, unseen.
    void SetTalkDialog();
    void HideTalk();
    // A listener, without speech.
    void ShowNpcPic_OnlyShow(NPC_POS_TYPE npcPosType, std::string npcPicName, float delay);
    void HideNpcPic(NPC_POS_TYPE npcPosType);
    // After 0 the next speech counts as a change of speaker.
    void SetCurSpeakNpcNo(int n) { m_Portraits.m_CurSpeakNpcNo = n; }

    // The black background and the narration on it
    void ShowBlackBG(float t);
    void HideBlackBG();
    void ShowTalk_BlackBG(std::string_view content, float duration);
    void HideTalk_BlackBG(float duration);

    // The letterbox bars, which take the place of the HUD's top bar
    void ShowUpDownBG();
    void HideUpDownBG();

    // Night, and day again
    void ShowLight();
    void HideLight();
    // Day, with no fade, whether or not a page is there: for a scene that is stopped at night.
    static void EndNightAtOnce();

    // The picture at the end of a book
    void ShowCG(std::string_view cgName);
    void HideCG();
    // Adds `name` at once and then types `content`. Gives the seconds that this needs.
    float ShowTalk_BlackBG_CG(bool isFirstText, std::string_view name, std::string content, float duration);
    void HideTalk_BlackBG_CG(float duration);

    // Cartoons, seen on the black background. `loopName` follows `showName` after `nextActTime`.
    void ShowSpineCartoon(std::string_view cgName, std::string_view showName, float nextActTime, std::string loopName,
                          bool loop);
    void NextSpineCartoon(std::string_view showName, float nextActTime, std::string loopName, bool loop);
    void HideSpineCartoon();
    // A still picture, and the letter over it
    void ShowCartoon(std::string_view cgName);
    void HideCartoon();
    void ShowTalk_Letter(std::string_view letterTxt, std::string_view letterNameTxt, float duration);
    void HideTalk_Letter(float duration);

private:
    // Cross-fades.
    static void FadeIn(const Ref<Graphic>& graphic, float seconds);
    static void FadeOut(const Ref<Graphic>& graphic, float seconds);

    void OnCreateChild() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Sequence CorShowTalk(int slot, std::string picName, std::string name, std::string content, DIALOG_TRIANGLE triangle,
                         DIALOG_COMPONENT com);
    void PlaceNameTag(int slot);
    bool SpeakerIsLeft() const { return PortraitSlots::IsLeft(m_Portraits.m_CurSpeakNpcNo); }
    Sequence CorPlayTalkDialogShow(float delay);
    Sequence CorPlayTalkDialogHide();
    Sequence CorFadeTalkDialog(float from, float to, float seconds);
    void Bob(SequenceHandle& running, const Ref<Node>& triangle, Vec2 from);
    void BobWhiteTriangle(float height);
    void FadeOutTextAndTriangle(const Ref<Text>& text, const Ref<Image>& triangle, float duration);
    void SetBars(bool shown, float height);
    Sequence CorHideUpDownBG();
    static Sequence CorChangeLight(Color to);
    Sequence CorPlayTalkText();

    PortraitSlots m_Portraits;
    Ref<Node> m_TalkBg, m_NameBG, m_SpeakToArrow;
    Ref<Text> m_CurTxtTalk;
    SequenceHandle m_CorPlaySpeakTriangle;

    Ref<Image> m_ImgColorBG, m_WhiteTriangle;
    Ref<Text> m_TxtTalk;
    int m_HideTriangle = 0;  // a timer
    Ref<Node> m_Up_BG, m_Down_BG, m_ImgLight;
    SequenceHandle m_CorLight;
    // One bob serves the black background, the cartoons and the end picture.
    SequenceHandle m_CorPlayTriangle_CG;

    Ref<CanvasGroup> m_ImgCG;
    Ref<Image> m_CGTriangle;
    Ref<Text> m_TxtTalk_CG;
    std::string m_StrTalkTextTmp;

    Ref<Image> m_ImgSpineCartoonRoot, m_ImgTextBG, m_ImgCartoon;
    Ref<Node> m_SpineCartoonObj;
    Ref<ClipPlayer> m_SpineCartoonRoot;
    Ref<Text> m_TxtLetter, m_TxtLetterName;
};

}  // namespace tamwick
