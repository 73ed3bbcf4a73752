// The story page's end picture, cartoons and letter.

#include <algorithm>

#include "engine/anim/clip_player.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/scene/templates.h"
#include "engine/text/utf8.h"
#include "foundation/game_config.h"
#include "story/page/story_page.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr int kCartoonTrack = 1;
constexpr float kCartoonScale = 0.65f;
constexpr Color kTypedInk{0.48f, 0.26f, 0, 1};

// A character that takes a beat of its own as the talk types itself out; a joiner takes none.
bool IsTyped(char32_t character) { return character != Utf8::WordJoiner; }

// Clears the image's running tweens first, since a fade left over from PutAway would work against
// this one and end in hiding the image. Starting from alpha 0 makes the result the same whether
// the image was hidden or half faded.
void Reveal(const Ref<Image>& image, float alpha, float seconds) {
    Tween::KillAll(*image);
    image->SetAlpha(0);
    image->node().SetActive(true);
    CanvasTween::Fade(image, alpha, seconds);
}

// Fades the image away and then hides it, destroying `along`.
void PutAway(const Ref<Image>& image, const Ref<Node>& along = {}) {
    // Holds references of its own, so `along` stays the cartoon that was there when the fade
    // began.
    const auto hide = [image, along] {
        image->node().SetActive(false);
        if (along) along->Destroy();
    };
    Tween::KillAll(*image);
    CanvasTween::Fade(image, 0, 1).OnComplete({image, hide});
}

// Does nothing without a cartoon, or when no PlayTween is found on it.
void PlayShowTween(const Ref<Node>& cartoon, bool forward) {
    if (!cartoon) return;
    if (const auto player = PlayTween::GetPlayTween(cartoon, 0)) player->Play(forward);
}

}  // namespace

void UIPGuidePlotTest::ShowCG(std::string_view cgName) {
    Child<Image>("CGBG/CGBG1/CG")->SetSprite(GameConfig::GetSprite(cgName));
    m_ImgCG->node().SetActive(true);
    m_ImgCG->SetAlpha(0);
    CanvasTween::Fade(m_ImgCG, 1, 1.5f);
    Bob(m_CorPlayTriangle_CG, m_CGTriangle->NodeRef(), {-56, 55});
}

void UIPGuidePlotTest::HideCG() {
    // The node goes inactive only when the one-second fade is over, while the bob stops at once.
    CanvasTween::Fade(m_ImgCG, 0, 1).OnComplete({this, [this] { m_ImgCG->node().SetActive(false); }});
    m_CorPlayTriangle_CG.Stop();
}

float UIPGuidePlotTest::ShowTalk_BlackBG_CG(bool isFirstText, std::string_view name, std::string content,
                                            float /*duration*/) {
    GameConfig::PlayGameSound(GameConfig::GetTextLongLooGSound());
    FadeIn(m_CGTriangle, 0.5f);
    m_TxtTalk_CG->SetColor(kTypedInk);
    // The first text replaces what is there, and later ones are added to it, so the lines of a
    // talk build up in one text.
    m_TxtTalk_CG->SetText((isFirstText ? "" : m_TxtTalk_CG->GetText()) + std::string(name));
    // Kept in a member because the typing starts 0.3 seconds later, when the parameter is gone.
    // Let the returned time pass before the next call, or two texts would mix.
    m_StrTalkTextTmp = std::move(content);
    GameConfig::DelayDo(0.3f, {this, [this] { Start(CorPlayTalkText()); }});
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkShowSound());
    // Joiners are not counted, nor is the name, which appears at once. 50 typed characters give 50
    // * 0.02 + 1.2 = 2.2 seconds.
    return static_cast<float>(std::ranges::count_if(Utf8::Decode(m_StrTalkTextTmp), IsTyped)) * 0.02f + 1.2f;
}

Sequence UIPGuidePlotTest::CorPlayTalkText() {
    std::string typed;
    for (const char32_t character : Utf8::Decode(m_StrTalkTextTmp)) {
        // Collects joiners until a typed character follows. For a, joiner, b the first beat adds
        // "a" and the second adds the joiner and "b" together, so two beats pass and not three.
        typed += Utf8::Encode({&character, 1});
        if (!IsTyped(character)) continue;  // comes out with the character after it
        m_TxtTalk_CG->SetText(m_TxtTalk_CG->GetText() + typed);
        typed.clear();
        co_await Seconds{0.01f};
    }
    // Joiners at the very end have no character after them to bring them out, so they are added
    // here without a beat.
    if (!typed.empty()) m_TxtTalk_CG->SetText(m_TxtTalk_CG->GetText() + typed);
}

void UIPGuidePlotTest::HideTalk_BlackBG_CG(float duration) {
    FadeOutTextAndTriangle(m_TxtTalk_CG, m_CGTriangle, duration);
}

void UIPGuidePlotTest::ShowSpineCartoon(std::string_view cgName, std::string_view showName, float nextActTime,
                                        std::string loopName, bool loop) {
    // The last cartoon's fade may end in this very frame, and would hide the holder again.
    Tween::CompleteAll(*m_ImgSpineCartoonRoot);
    m_ImgSpineCartoonRoot->SetAlpha(0);
    m_ImgSpineCartoonRoot->node().SetActive(true);
    m_SpineCartoonObj =
        Templates::Instantiate(fmt::format("UIRes/UICell/{}", cgName), m_ImgSpineCartoonRoot->NodeRef());
    // Cleared first, so that a template that yields no object does not leave the last cartoon's
    // player in use. NextSpineCartoon skips its clips while this is null.
    m_SpineCartoonRoot = nullptr;
    if (m_SpineCartoonObj) {
        m_SpineCartoonObj->SetLocalPosition(Vec3(0));
        m_SpineCartoonObj->SetLocalScale(kCartoonScale);
        m_SpineCartoonRoot = m_SpineCartoonObj->GetInChildren<ClipPlayer>();
    }
    PlayShowTween(m_SpineCartoonObj, true);
    // Has to follow the search for the player, since the first clip starts at once.
    NextSpineCartoon(showName, nextActTime, std::move(loopName), loop);
    Reveal(m_ImgTextBG, 0.4f, 1);
    BobWhiteTriangle(30);
}

void UIPGuidePlotTest::NextSpineCartoon(std::string_view showName, float nextActTime, std::string loopName, bool loop) {
    const auto play = [this](std::string_view clip, bool looping) {
        if (m_SpineCartoonRoot) m_SpineCartoonRoot->SetAnimation(kCartoonTrack, clip, looping);
    };
    play(showName, false);
    // The delayed call has its own copy of loopName. With a nextActTime of 2, showName plays once
    // from the start and loopName takes over after two seconds.
    GameConfig::DelayDo(nextActTime, {this, [=] { play(loopName, loop); }});
}

void UIPGuidePlotTest::HideSpineCartoon() {
    PutAway(m_ImgTextBG);
    PlayShowTween(m_SpineCartoonObj, false);
    // The cartoon is destroyed when the holder's fade ends, which leaves its own closing tween one
    // second to play.
    PutAway(m_ImgSpineCartoonRoot, m_SpineCartoonObj);
    // The bob is shared, so hide a cartoon before showing the next picture; the other way round,
    // this would stop the new bob.
    m_CorPlayTriangle_CG.Stop();
}

void UIPGuidePlotTest::ShowCartoon(std::string_view cgName) {
    m_ImgCartoon->SetSprite(GameConfig::GetSprite(cgName));
    Reveal(m_ImgCartoon, 1, 1);
    // The text's background becomes active but stays fully transparent, unlike the 0.4 it gets
    // under a moving cartoon.
    Reveal(m_ImgTextBG, 0, 0.3f);
    BobWhiteTriangle(60);
}

void UIPGuidePlotTest::HideCartoon() {
    PutAway(m_ImgTextBG);
    PutAway(m_ImgCartoon);
    m_CorPlayTriangle_CG.Stop();
}

void UIPGuidePlotTest::ShowTalk_Letter(std::string_view letterTxt, std::string_view letterNameTxt, float duration) {
    m_TxtLetter->SetText(letterTxt);
    m_TxtLetterName->SetText(letterNameTxt);
    FadeIn(m_TxtLetter, duration);
    FadeIn(m_TxtLetterName, duration);
    FadeIn(m_WhiteTriangle, duration);
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkShowSound());
}

void UIPGuidePlotTest::HideTalk_Letter(float duration) {
    FadeOut(m_TxtLetter, duration);
    FadeOutTextAndTriangle(m_TxtLetterName, m_WhiteTriangle, duration);
}

}  // namespace tamwick
