#pragma once

#include <optional>

#include "fx/audio/sound_names.h"
#include "guides/guide_component.h"
#include "story/chapters.h"
#include "story/page/story_page.h"
#include "story/script/actor.h"

namespace tamwick {

class Building;
class ParticlePlay;
class UIGuideMask;

// One scene of the story. A chapter derives from Guide<Itself, Chapter>, writes CorBeginPlay in the steps below and
// names its number with TAMWICK_CHAPTER; docs/story.md has an example. Nothing of a chapter is saved. Steps that give a
// Sequence take time and are awaited; the others act at once. Times are seconds.
class Chapter : public GuideComponent {
public:
    // How a chapter differs in starting and in being destroyed.
    struct Traits {
        // It goes on from a scene that has locked the town already.
        bool townIsReady = false;
        // The tutorial follows, and needs the locks left on and the townsfolk away.
        bool leavesTownLocked = false;
    };

    explicit Chapter(Traits traits) : m_Traits(traits) {}
    Chapter() = default;

    // `leftStanding` are actors that the scene before hands over. A scene that nothing in the game plays overrides this
    // with nothing.
    virtual void BeginGuide(std::vector<NPCPtr> leftStanding = {}) { Play(std::move(leftStanding)); }
    // Plays it in any case, for developers' tools.
    void Rehearse() { Play({}); }
    // Stops the script and gives back what BeginGuide took. A script that calls this runs on to its next wait. Stopped
    // from outside, before its own end, a chapter also strikes its stage: actors, props, night and the hidden town.
    void DoDestroy() override;

    // Until the finish begins.
    bool pBeginThisGuide() const { return m_BeginThisGuide; }
    const Ref<UIPGuidePlotTest>& pPageGuide() const { return pageGuide; }
    const Ref<UIGuideMask>& pGuideMask() const { return m_GuideMask; }
    void pGuideMask(Ref<UIGuideMask> mask) { m_GuideMask = std::move(mask); }
    // Some chapter is live.
    static bool IsAnyPlaying() { return !!Host().Get<Chapter>(); }
    // Some chapter is waiting for the player's tap.
    static bool AwaitsTap() { return !!s_AwaitingTap; }

protected:
    using enum Mood;

    // A line of this chapter by its number, or any text by its whole key.
    struct Key {
        Key(int line) : number(line) {}
        Key(const char* key) : whole(key) {}

        int number = 0;
        std::string_view whole;
    };
    // An actor takes a pose.
    struct Cue {
        Actor actor;
        std::string_view trigger;
    };

    struct OpenOptions {
        std::string_view music = {};
        // Without it the step ends as soon as the page is there.
        bool black = true;
    };
    struct LineOptions {
        std::vector<Cue> first = {};
        // Poses taken with the tap, as the speech closes.
        std::vector<Cue> then = {};
        std::string_view sound = {};
        // A speaker without a figure has none anyway.
        std::optional<Bubble> bubble = Bubble{};
        std::string_view bubbleText = "...";
        float beforeTap = 0.5f;
        // With 0 the script goes on in the frame of the tap.
        float afterTap = 0.5f;
        // The portrait goes with the speech.
        bool leaves = false;
        // The step ends with the tap and the speech still up, for Unsay to close.
        bool staysUp = false;
    };
    struct NarrationOptions {
        float beforeTap = 0.5f;
        float afterTap = 0.5f;
        bool freshMask = false;
    };
    // With a speaker it begins a paragraph under that name.
    struct PictureLine {
        Key key;
        std::optional<Role> speaker = {};
    };
    enum class NightEnds { No, WithBlack, BehindBlack };
    struct FinishOptions {
        bool newMask = true;
        // Then the stage is struck at once, and the black lifts a second later.
        bool alreadyBlack = false;
        // How long the struck stage stays behind the black before it lifts; below 0, a second when the black was
        // already up and nothing otherwise.
        float settles = -1;
        // The town in view once the black has lifted, before the page goes.
        float lingers = 0;
        // As the black comes in, or once it covers the screen.
        NightEnds endsNight = NightEnds::No;
        // Empty leaves the music as it is.
        std::string_view music = "normal";
        // Objects that nobody's figure carries, cleared with the stage behind the black.
        std::vector<Ref<Node>> props = {};
    };

    virtual Sequence CorBeginPlay() = 0;
    // What numbered keys begin with: the class's name and a point.
    virtual std::string KeyPrefix() const;
    std::string Words(Key key) const;

    // Beginning
    // Masks the screen, opens the page and fades to black, behind which the stage is built.
    Sequence Open(std::string_view label, OpenOptions options);
    Sequence Open(std::string_view label) { return Open(label, OpenOptions{}); }
    void OpenPage(std::string_view label);
    // The chapter's mask, which takes its taps.
    void Mask();

    // The stage
    static Vec3 Tile(int x, int y);
    // Fades a new actor in; the finish removes it.
    Actor Stage(Role role, Vec3 place, float fadeIn = 0.3f);
    // The same for someone who never speaks, by the figure's template.
    Actor StageExtra(std::string_view figure, Vec3 place, float fadeIn = 0.3f);
    // The script must remove this one itself.
    static Actor StageUnlisted(Role role, Vec3 place, float fadeIn = 0.3f);
    static void Pose(const std::vector<Cue>& cues);
    // The player's buildings and roads go while a scene is set, and so do the gulls in the air.
    static void HideTown();
    // Hides the player's town and puts up "PlotPrefab/" + name.
    static Ref<Node> Props(const std::string& name, int x, int y);
    static void RemoveProps();
    // Leo in a pose before his house, looking down the path, with the rest of the town put away.
    Actor LeoAtHome(std::string_view pose);
    // From black to a close view of someone, over two seconds.
    Sequence ComeUpOn(Actor who);
    // The screen comes up on Leo before his house, who says the chapter's first line and drops his pose with its tap;
    // then the bars go and the screen is black again.
    Sequence FirstWordsAtHome(Actor leo, int slot, Mood mood, std::string_view sound = {});
    // The boat that takes the islanders to the volcano, on the water off its islet and turned to the land.
    Actor StageBoat();
    // It sails in to the landing, and the camera draws back over the islet.
    static Sequence SailIn(Actor boat);
    // Two who came running up to a group stop and face it: the first, who called out, then half a second later the
    // second; a second after that the scene goes on.
    static Sequence Arrive(Actor caller, Actor other, Vec3 group);
    // Zoom runs from 0 (closest) to 1. The result may be awaited, but need not be.
    static SequenceHandle Camera(Vec3 place, float zoom, float seconds = 1, float delay = 0);
    static SequenceHandle Camera(const Actor& actor, float zoom, float seconds = 1);
    static void CameraFollows(const Actor& actor, float seconds);
    // For a scene beyond the town's edge. The finish, or a stop from outside, gives the camera its home range again;
    // the finish also brings it back to the farm.
    void FreeCamera();
    // The home range, before the finish, where the camera stays.
    void CameraHome();
    static void Sound(std::string_view name);
    static void Music(std::string_view name);

    // The page; slots 1 and 2 are on the left, 3 and 4 on the right
    void BlackIn(float seconds = 1) { pageGuide->ShowBlackBG(seconds); }
    void BlackOut() { pageGuide->HideBlackBG(); }
    void BarsIn() { pageGuide->ShowUpDownBG(); }
    void BarsOut() { pageGuide->HideUpDownBG(); }
    void NightIn() { pageGuide->ShowLight(); }
    void NightOut() { pageGuide->HideLight(); }
    // Over the scene, under the bars and the words.
    void RainIn();
    void RainOut();
    // Bars out, and a second's fade to black.
    Sequence FadeAway();
    // Someone takes the telephone and holds it to an ear; 0.4 s.
    Sequence PickUpPhone(Actor who);
    // Puts it down again and stands easy.
    void HangUp(const Actor& who);
    // Black out, and a second's wait.
    Sequence FadeBack();
    void Listener(const Actor& who, int slot, Mood mood, float delay = 1);
    void HidePortraits(std::initializer_list<int> slots);
    // The same, and nobody has the word.
    void ClearPortraits(std::initializer_list<int> slots);

    // Words
    Sequence Tap();
    Sequence Line(Actor speaker, int slot, Mood mood, Key key, LineOptions options);
    Sequence Line(Actor speaker, int slot, Mood mood, Key key) { return Line(speaker, slot, mood, key, LineOptions{}); }
    void Say(const Actor& speaker, int slot, Mood mood, std::string text);
    void Unsay(const Actor& speaker);
    // On the black background.
    Sequence Narration(Key key, NarrationOptions options);
    Sequence Narration(Key key) { return Narration(key, NarrationOptions{}); }
    // Two lines of narration to the sound of a telephone; then the scene is back, between its bars.
    Sequence PhoneRings(Key first, Key second);
    // Two lines in the dark, the telephone ringing under the second (and under the first with `ringsBefore`); then the
    // scene is back, between its bars, and `who` answers.
    Sequence AnswerTheCall(Actor who, Key first, Key second, bool ringsBefore);
    // Confetti, and a book's last picture with its typed lines.
    Sequence BookEnd(std::string_view picture, std::vector<PictureLine> lines);

    // Ending
    // Clears the portraits, waits 0.3 and `pause`, takes the bars out and waits `after`.
    Sequence Curtain(std::initializer_list<int> slots, float pause = 0.2f, float after = 1);
    // Strikes the stage behind black, ends the chapter and offers the next task.
    Sequence Finish(FinishOptions options);
    Sequence Finish() { return Finish(FinishOptions{}); }
    // Ends the chapter at once, for whatever the script starts next.
    void Handover();
    // Clears the mask, deletes the page and destroys the chapter.
    void Close();
    // False when no task is open.
    static bool OfferNextTask();

    // For a scene that has the player do something in the town. None does yet.
    void OnClickMarket() const;
    void OnHarvestAppleItemListConfirm() { m_HarvestAppleItemListConfirm = true; }
    void OnOpenHiveMenuConfirm();
    Ref<Building> m_MarketBuilding;
    bool m_HarvestAppleItemListConfirm = false;
    bool m_OpenMarketMenuConfirm = false;

    std::vector<NPCPtr> m_NpcList;
    std::vector<NPCPtr> m_LeftStanding;
    Ref<UIPGuidePlotTest> pageGuide;

private:
    static inline Ref<Chapter> s_AwaitingTap;

    void Play(std::vector<NPCPtr> leftStanding);

    Sequence CorCurtain(float pause, float after);
    void BeginToEnd();
    void StrikeStage();

    Traits m_Traits;
    Ref<ParticlePlay> m_Rain;
    Ref<Node> m_Phone;
    bool m_CameraFreed = false;
    bool m_BeginThisGuide = false;
    // Its own end has come: whatever stands now is handed on.
    bool m_Closing = false;
    Ref<UIGuideMask> m_GuideMask;
};

// Makes a chapter's class known under its number. Once, after the class, in the chapter's file.
#define TAMWICK_CHAPTER(Class, number)              \
    [[maybe_unused]] const bool registered##Class = \
        Chapters::Register(number, []() -> Chapter& { return Class::instance(); })

}  // namespace tamwick
