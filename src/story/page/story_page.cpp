/*
 * Drives the story page: the talk box with its name tag and portraits, text on a dark background,
 * the bars above and below, and the night light. Most public calls only set a starting state and
 * start a coroutine, so they return before the movement has ended and callers have to wait for it
 * themselves. Handles are kept for what must be stopped later: the bobbing triangles, the delayed
 * hiding of a triangle and the change of light. BeginShow has to come first, since it puts every
 * part back to its hidden state.
 */
#include "story/page/story_page.h"

#include "engine/world/light.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "guides/pages/motion.h"
#include "town/ambient/ambience.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr bool HIDE_DEBUG_INFO = true;
constexpr float kBoxY = 83;
constexpr float kBarSeconds = 0.6f;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kNight{0.45f, 0.5f, 0.5f, 1};

}  // namespace

Ref<UIPGuidePlotTest> UIPGuidePlotTest::BeginShow(bool showOnMask) {
    const auto page = UISystem::CreateAndGetUIPage<UIPGuidePlotTest>();
    page->Show();
    if (showOnMask) UISystem::SetOnUIMask(page->NodeRef());
    // The page may be one that an earlier scene has used, so portraits, texts and bars are cleared
    // on each showing, not just when it is created.
    page->DoInit();
    page->m_TextPlotPartNum->node().SetActive(!HIDE_DEBUG_INFO);
    return page;
}

Ref<UIPGuidePlotTest> UIPGuidePlotTest::GetPage() { return UISystem::GetUIPage<UIPGuidePlotTest>(); }

void UIPGuidePlotTest::OnCreateChild() {
    PointingPage::OnCreateChild();
    m_TextPlotPartNum = Child<Text>("Text");
    m_Portraits.Bind(node());
    m_TalkBg = Child("ImgTalkBG");
    m_WhiteTriangle = Child<Image>("ColorBG/Triangle");
    m_CGTriangle = Child<Image>("CGBG/CGBG1/Triangle");
    m_Up_BG = Child("Up_BG");
    m_Down_BG = Child("Down_BG");
    m_NameBG = Child("ImgTalkBG/NameBG");
    m_SpeakToArrow = Child("ImgTalkBG/SpeakToArrow");
    m_CurTxtTalk = Child<Text>("ImgTalkBG/Text");
    m_ImgTextBG = Child<Image>("ImgTextBG");
    m_TxtTalk = Child<Text>("BottomText");
    m_TxtLetter = Child<Text>("LetterText");
    m_TxtLetterName = Child<Text>("LetterName");
    m_TxtTalk_CG = Child<Text>("CGBG/CGBG1/TextKuang/Text");
    m_ImgCartoon = Child<Image>("CG_Cartoon");
    m_ImgSpineCartoonRoot = Child<Image>("ColorBG/Spine_Cartoon");
    m_ImgColorBG = Child<Image>("ColorBG");
    m_ImgCG = Child<CanvasGroup>("CGBG");
    m_ImgLight = Child("Light");
}

void UIPGuidePlotTest::DoInit() {
    m_Portraits.Reset();
    HideFinger();
    SetBars(false, 0);
    m_TalkBg->Get<CanvasGroup>()->SetAlpha(0);
    for (const Ref<Node>& part :
         {m_BtnClick, m_TalkBg, m_NameBG, m_SpeakToArrow, m_ImgColorBG->NodeRef(), m_ImgCG->NodeRef(), m_ImgLight}) {
        part->SetActive(false);
    }
    for (const Ref<Text>& text : {m_TxtTalk, m_TxtTalk_CG, m_TxtLetter, m_TxtLetterName}) text->SetText("");
}

void UIPGuidePlotTest::OnClick(PointerEvent& /*event*/, Ref<Node> go) {
    // Only a tap on this one button closes the page, and DoInit switches that button off; until
    // something switches it on, taps do not end the scene.
    if (pVisible() && go == m_BtnClick) Hide();
}

void UIPGuidePlotTest::ShowTalk(NPC_POS_TYPE npcPosType, std::string npcPicName, std::string name, std::string content,
                                DIALOG_TRIANGLE triangle, DIALOG_COMPONENT com) {
    SetTalkDialog();
    Start(CorShowTalk(static_cast<int>(npcPosType), std::move(npcPicName), std::move(name), std::move(content),
                      triangle, com));
}

void UIPGuidePlotTest::SetTalkDialog() {
    m_TalkBg->SetActive(true);
    // The box is active but transparent, so the new text can be set and a frame can pass before
    // anything is seen.
    m_TalkBg->Get<CanvasGroup>()->SetAlpha(0);
}

Sequence UIPGuidePlotTest::CorShowTalk(int slot, std::string picName, std::string name, std::string content,
                                       DIALOG_TRIANGLE triangle, DIALOG_COMPONENT com) {
    const Ref<Node> goOn = m_TalkBg->Child("Triangle");
    goOn->SetActive(triangle == DIALOG_TRIANGLE::SHOW);
    m_CurTxtTalk->SetText(content);
    co_await NextFrame{};

    m_NameBG->SetActive(true);
    m_SpeakToArrow->SetActive(true);
    // A speaker without a slot, such as 0, leaves the tag where the last speech put it, but still
    // gets its name written.
    if (PortraitSlots::IsSlot(slot)) PlaceNameTag(slot);
    m_NameBG->Child("TexName")->Get<Text>()->SetText(name);

    // Called even when only the box is wanted, because it also records the speaker and the picture
    // for later speeches. DIALOG then leaves out the portrait's animation and NPC leaves out the
    // box; any other value plays both.
    const PortraitSlots::Change change = m_Portraits.GiveTheWord(slot, picName);
    if (com != DIALOG_COMPONENT::DIALOG && change.Any()) Start(m_Portraits.CorPlayNPCShow(slot, change));
    if (com != DIALOG_COMPONENT::NPC) {
        Start(CorPlayTalkDialogShow(0.05f));
        if (triangle == DIALOG_TRIANGLE::SHOW) Bob(m_CorPlaySpeakTriangle, goOn, {-48, 42});
    }
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkShowSound());
}

void UIPGuidePlotTest::PlaceNameTag(int slot) {
    constexpr std::array kTagX{130.0f, 280.0f, -280.0f, -130.0f};
    constexpr float kArrowGap = 140;
    const bool left = PortraitSlots::IsLeft(slot);
    // The tag hangs from the box's upper corner on the speaker's side, so x counts inwards from
    // there: slot 1 has its tag at 130 and its arrow at 130 + 140 = 270, slot 4 has them at -130
    // and -270.
    const Vec2 corner{left ? 0 : 1, 1};
    const float x = kTagX[slot - 1];

    m_NameBG->Rect().SetAnchors(corner, corner);
    m_NameBG->Rect().SetAnchoredPosition({x, -6});
    m_SpeakToArrow->Rect().SetAnchors(corner, corner);
    m_SpeakToArrow->Rect().SetAnchoredPosition({x + (left ? kArrowGap : -kArrowGap), 9});
    m_SpeakToArrow->SetLocalEuler({0, left ? 0 : 180, 0});
}

// The box widens from the speaker's side.
Sequence UIPGuidePlotTest::CorPlayTalkDialogShow(float delay) {
    co_await Seconds{delay};
    Start(CorFadeTalkDialog(0, 1, 0.3f));
    RectTransform& box = m_TalkBg->Rect();
    box.SetPivot({SpeakerIsLeft() ? 0 : 1, 0.5f});
    // Hiding leaves the box 636 to one side. Zero horizontal offsets stretch it between its
    // anchors again, while the vertical ones are kept. The pivot is set first, as the anchored
    // position is measured to it.
    box.SetOffsets({0, box.OffsetMin().y}, {0, box.OffsetMax().y});
    box.SetAnchoredPosition({box.AnchoredPosition().x, kBoxY});
    co_await CorOver(0.25f, [this](float t) { m_TalkBg->SetLocalScale({Math::Lerp(0.5f, 1.0f, t), 1, 1}); });
}

void UIPGuidePlotTest::HideTalk() {
    Start(CorPlayTalkDialogHide());
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkHideSound());
}

Sequence UIPGuidePlotTest::CorPlayTalkDialogHide() {
    constexpr float kSeconds = 0.1f;
    constexpr float kAside = 636;
    Start(CorFadeTalkDialog(1, 0, kSeconds));
    m_TalkBg->Rect().SetPivot({SpeakerIsLeft() ? 0 : 1, 0.5f});
    m_TalkBg->Rect().SetAnchoredPosition({SpeakerIsLeft() ? -kAside : kAside, kBoxY});
    // The box ends with no width and no alpha but stays active; CorPlayTalkDialogShow brings back
    // both.
    co_await CorOver(kSeconds, [this](float t) { m_TalkBg->SetLocalScale({1 - t, 1, 1}); });
}

Sequence UIPGuidePlotTest::CorFadeTalkDialog(float from, float to, float seconds) {
    co_await CorOver(seconds, [&](float t) { m_TalkBg->Get<CanvasGroup>()->SetAlpha(Math::Lerp(from, to, t)); });
}

void UIPGuidePlotTest::ShowNpcPic_OnlyShow(NPC_POS_TYPE npcPosType, std::string npcPicName, float delay) {
    Start(m_Portraits.CorShowNpcPic_OnlyShow(static_cast<int>(npcPosType), std::move(npcPicName), delay));
}

void UIPGuidePlotTest::HideNpcPic(NPC_POS_TYPE npcPosType) {
    Start(m_Portraits.CorPlayNPCHide(static_cast<int>(npcPosType)));
}

void UIPGuidePlotTest::Bob(SequenceHandle& running, const Ref<Node>& triangle, Vec2 from) {
    // The old movement has to stop before the triangle is put back, or two of them would pull at
    // it at once.
    running.Stop();
    triangle->Rect().SetAnchoredPosition(from);
    running = Start(CorPlayTriangle(triangle));
}

void UIPGuidePlotTest::BobWhiteTriangle(float height) {
    m_WhiteTriangle->SetColor(kWhite);
    Bob(m_CorPlayTriangle_CG, m_WhiteTriangle->NodeRef(), {-52, height});
}

void UIPGuidePlotTest::FadeIn(const Ref<Graphic>& graphic, float seconds) {
    graphic->node().SetActive(true);
    // Starts from nothing even if the graphic is already visible, so a new line of text fades in
    // afresh.
    graphic->SetCrossFadeAlpha(0);
    graphic->CrossFadeTo(1, seconds);
}

void UIPGuidePlotTest::FadeOut(const Ref<Graphic>& graphic, float seconds) {
    graphic->SetCrossFadeAlpha(1);
    graphic->CrossFadeTo(0, seconds);
}

void UIPGuidePlotTest::ShowBlackBG(float t) {
    FadeIn(m_ImgColorBG, t);
    BobWhiteTriangle(30);
}

void UIPGuidePlotTest::HideBlackBG() {
    FadeOut(m_ImgColorBG, 1);
    // The triangle stands on this background and fades with it, so its movement can stop at once.
    m_CorPlayTriangle_CG.Stop();
}

void UIPGuidePlotTest::ShowTalk_BlackBG(std::string_view content, float duration) {
    GameConfig::StopDelayDo(m_HideTriangle);  // the line before may be due to hide it in this very frame
    FadeIn(m_WhiteTriangle, duration);
    // Under the cartoon if there is one, else in the middle of the screen.
    m_TxtTalk->node().Rect().SetAnchoredPosition(m_SpineCartoonObj ? PlaceOf(m_ImgTextBG->NodeRef()) : Vec2(0));
    m_TxtTalk->SetColor(kWhite);
    m_TxtTalk->SetText(content);
    FadeIn(m_TxtTalk, duration);
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkShowSound());
}

void UIPGuidePlotTest::HideTalk_BlackBG(float duration) {
    FadeOutTextAndTriangle(m_TxtTalk, m_WhiteTriangle, duration);
}

void UIPGuidePlotTest::FadeOutTextAndTriangle(const Ref<Text>& text, const Ref<Image>& triangle, float duration) {
    FadeOut(text, duration);
    FadeOut(triangle, duration);
    // FadeOut leaves the node active, so the triangle is switched off once the fade is over. The
    // handle lets the next line cancel that; otherwise a triangle just faded in could vanish
    // again.
    m_HideTriangle = GameConfig::DelayDo(duration, {this, [triangle] { triangle->node().SetActive(false); }});
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkHideSound());
}

void UIPGuidePlotTest::SetBars(bool shown, float height) {
    for (const Ref<Node>& bar : {m_Up_BG, m_Down_BG}) {
        bar->SetActive(shown);
        // The height is a factor: 0 is a bar of no height, 1 the full bar.
        bar->SetLocalScale({1, height, 1});
    }
}

void UIPGuidePlotTest::ShowUpDownBG() {
    Hud().HideAllTopUI();
    Start(CorOver(kBarSeconds, [this](float t) { SetBars(true, t); }));
}

void UIPGuidePlotTest::HideUpDownBG() {
    Start(CorHideUpDownBG());
    // An indoor scene keeps the top of the HUD hidden when its bars go, as the house is still on
    // screen.
    if (!GameConfig::m_IsPlayingInDoorPlot) Hud().ShowAllTopUI();
}

Sequence UIPGuidePlotTest::CorHideUpDownBG() {
    // The bars stay active while they shrink and are switched off only after the last step.
    co_await CorOver(kBarSeconds, [this](float t) { SetBars(true, 1 - t); });
    SetBars(false, 0);
}

void UIPGuidePlotTest::ShowLight() {
    GameConfig::StopLandEnvSound();
    m_CorLight = Start(CorChangeLight(kNight));
}

void UIPGuidePlotTest::HideLight() {
    GameConfig::PlayLandEnvSound();
    m_CorLight = Start(CorChangeLight(kWhite));
}

void UIPGuidePlotTest::EndNightAtOnce() {
    // Only the dusk or dawn: the bars, the talk and the rest go on to their ends, as a scene that closes as it strikes
    // its stage lets its bars go.
    if (const Ref<UIPGuidePlotTest> page = GetPage()) page->m_CorLight.Stop();
    // In full daylight there is nothing to undo, and the sound of the land is not started a second
    // time.
    if (Lighting::ambient == kWhite) return;
    Lighting::ambient = kWhite;
    GameConfig::PlayLandEnvSound();
}

Sequence UIPGuidePlotTest::CorChangeLight(Color to) {
    // Starts from the present light, so a dawn called for halfway through dusk begins at that
    // half-dark colour without a jump.
    const Color from = Lighting::ambient;
    co_await CorOver(0.7f, [&](float t) { Lighting::ambient = Math::Lerp(from, to, t); });
}

}  // namespace tamwick
