/*
 * Plays fake sounds of fixed lengths through the audio system and reads back what can be heard as
 * time runs. The fixture defines the clips first, initialises the system, then hangs a component
 * on the listener's node that passes each frame's unscaled time to the system. Running frames is
 * therefore what moves fades, delays and playback on. The tests cover music fades, mute switches,
 * delays, takes, pitch, distance, pauses and loops.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "fx/audio/audio_system.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/gui_audio_player.h"
#include "support/fake_sounds.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

class GameAudio : public testing::Test {
protected:
    GameAudio() {
        // Twenty seconds outlast each music test, while the half second of the game sounds lets a
        // test see them end.
        for (const auto name : {"a", "b", "c"}) DefineSound(std::string("Audio/Music/") + name, 20);
        for (const auto name : {"Wow", "train2hit", "train3hit", "GroundMove"})
            DefineSound(std::string("Audio/Game/") + name, 0.5f);
        m_Audio.DoInit();
        m_Audio.pListenerObject()->Add<Ticker>();
    }

    // The track, and its volume in tenths.
    std::string Heard() const {
        const ObjSound& player = *m_Music.pMusicPlayer();
        return player.pIsPlaying() ? fmt::format("{} {:.0f}", player.pClip()->Name(), player.pVolume() * 10)
                                   : "silence";
    }
    const std::vector<ObjSoundPtr>& GameSounds() const { return m_Audio.pSound().Sounds(ESoundType::Game); }

    AudioSystem& m_Audio = AudioSystem::instance();
    BGMusic& m_Music = m_Audio.pBGMusic();

private:
    class Ticker : public Component {
        void OnUpdate() override { AudioSystem::instance().DoUpdate(Time::UnscaledDelta()); }
    };
};

TEST_F(GameAudio, MusicFadesOutAndInOnAChangeOfTrack) {
    // The figures fit a fade of 1.2 s each way. "b" is asked for and replaced while "a" is still
    // at half volume, so it is not heard: "a" needs 0.6 s more to fall silent, and the remaining
    // 0.25 s bring "c" to about 0.2.
    const std::tuple<std::string_view, float, std::string_view> steps[] = {
        {"a", 0.6f, "a 5"}, {"a", 1, "a 10"},    {"b", 0.6f, "a 5"}, {"c", 0.85f, "c 2"},
        {"a", 0.1f, "c 1"}, {"a", 1.5f, "a 10"}, {"", 0.6f, "a 5"},  {"", 0.7f, "silence"},
    };
    for (const auto& [track, seconds, heard] : steps) {
        // An empty name in the table stands for stopping with a fade.
        track.empty() ? m_Music.Atom_StopFade() : m_Music.Play(track);
        RunSeconds(seconds);
        EXPECT_EQ(Heard(), heard);
    }
}

TEST_F(GameAudio, MutedMusicPlaysOnAndAMissingTrackChangesNothing) {
    m_Music.Play("a");
    m_Audio.SetMusicOn(false);
    RunSeconds(3);
    EXPECT_TRUE(m_Music.pMusicPlayer()->pMute());
    // A failed request must leave "a" as the current track, or the unmuted music below would not
    // be "a" at full volume.
    m_Music.Play("nowhere");
    EXPECT_TRUE(TakeError("Can not load audio clip:[name:nowhere type:Music]"));
    m_Audio.SetMusicOn(true);
    RunSeconds(1);
    EXPECT_TRUE(Heard() == "a 10" && !m_Music.pMusicPlayer()->pMute());
    // 3 s muted and 1 s audible: the position moves on during the mute.
    EXPECT_NEAR(m_Music.pMusicPlayer()->pCurTime(), 4, 0.1f);
}

TEST_F(GameAudio, OneShotsFollowTheSwitchAndLeaveNothingBehind) {
    m_Audio.SetSoundOn(false);
    const auto sound = m_Audio.pSound().PlayGameSound("Wow");
    const auto click = GUIAudioPlayer().PlaySound(sound->pClip(), 0.2f, 2);
    EXPECT_TRUE(sound->pIsPlaying() && sound->pMute() && click->Muted());
    m_Audio.SetSoundOn(true);
    EXPECT_TRUE(!sound->pMute() && !click->Muted() && click->Volume() == 1);

    // By 0.8 s both earlier sounds have ended and this one is still waiting out its delay of 1 s,
    // so the list is empty. At 1.1 s it has begun.
    GameConfig::PlayGameSound("Wow", 1);
    RunSeconds(0.8f);
    EXPECT_TRUE(GameSounds().empty() && !click);
    EXPECT_FALSE(m_Audio.pListenerObject()->FindDeep("ObjSound"));
    RunSeconds(0.3f);
    EXPECT_EQ(GameSounds().size(), 1u);

    EXPECT_FALSE(m_Audio.pSound().PlayGameSound("nowhere"));
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(GameAudio, ASharedEffectPlaysItsTakesInTurn) {
    for (const auto name : {"Cheer", "Cheer#2", "Cheer#3"}) DefineSound(std::string("Audio/Game/") + name, 0.5f);
    std::vector<std::string> heard;
    // The fourth play wraps round to the first take.
    for (int play = 0; play < 4; ++play) heard.push_back(m_Audio.pSound().PlayGameSound("Cheer")->pClip()->Name());
    EXPECT_EQ(heard, (std::vector<std::string>{"Cheer", "Cheer#2", "Cheer#3", "Cheer"}));
    EXPECT_EQ(m_Audio.pSound().PlayGameSound("Wow")->pClip()->Name(), "Wow");
}

TEST_F(GameAudio, SoundsOfAGroupClimbInPitchAndMayBeDelayed) {
    const SoundParam step{.mDelay = 1, .mAutoDestroy = true, .mGroup = "coins", .mModPitchBySame = 0.25f};
    const auto first = m_Audio.pSound().PlaySound(SoundContent{"Wow"}, step);
    // The second sound of the group is raised by one step: 1 + 0.25.
    EXPECT_EQ(m_Audio.pSound().PlaySound(SoundContent{"Wow"}, step)->pPitch(), 1.25f);
    RunSeconds(1.25f);
    // Of the 1.25 s run, the delay takes 1 s, which leaves 0.25 s played.
    EXPECT_NEAR(first->pCurTime(), 0.25f, 0.05f);
}

TEST_F(GameAudio, OnlyASpatialSoundFadesWithDistance) {
    const auto source = Node::Create("Mill")->Add<AudioSource>();
    const auto sound =
        m_Audio.pSound().CreateSound(AudioSourceContent{source}, {.mMinDistance = 10, .mMaxDistance = 50});
    sound->SetPosition({40, 0, 0});
    EXPECT_EQ(source->Gain(), 1);
    source->falloff.spatialBlend = 1;
    // The gain falls linearly between the two distances: at 40 it is (50 - 40) / (50 - 10) = 0.25.
    // With no spatial blend, the same distance left it at 1.
    EXPECT_FLOAT_EQ(source->Gain(), 0.25f);
    // The listener now sits on the source itself, nearer than the minimum distance, so the gain is
    // full.
    m_Audio.AttachListener(source->NodeRef());
    EXPECT_EQ(source->Gain(), 1);
}

TEST_F(GameAudio, APauseHoldsOnlyTheSoundsThatHeedIt) {
    // "Wow" has takes of the real content's lengths; a loop's name has one, the fake.
    const auto held = m_Audio.pSound().PlayGameSound("GroundMove");
    const auto free = m_Audio.pSound().PlayGameSound("GroundMove");
    // Sounds run on through a pause unless told otherwise: the untouched one plays out its half
    // second while this one stays at 0 and still counts as playing.
    held->pIgnorePauseByGame(false);
    AudioSystem::Pause(true);
    RunSeconds(1);
    EXPECT_TRUE(held->pIsPlaying() && held->pCurTime() == 0 && !free->IsValid());
    AudioSystem::Pause(false);
    RunSeconds(1);
    EXPECT_FALSE(held->IsValid());
}

TEST_F(GameAudio, LoopsKeepTheirSlotsUntilFadedOut) {
    // Stopping a loop that was not started must do no harm.
    GameConfig::StopTrainRunSound(1);
    GameConfig::PlayTrainStartSound(1);
    GameConfig::PlayTrainStartSound(2);
    GameConfig::PlayTrainAwardBackSound(1);
    GameConfig::StopTrainRunSound(2);
    GameConfig::PlayMineLayerMovingSound();
    GameConfig::StopMineLayerMovingSound();
    RunSeconds(0.75f);
    // An assertion, since the lines below index the list.
    ASSERT_EQ(GameSounds().size(), 3u);
    EXPECT_TRUE(GameSounds()[0]->pIsPlaying() && GameSounds()[0]->pClip()->Name() == "train2hit");
    // The stopped train loop is silent but stays in the list, whereas the mine layer's sound is
    // removed once faded. Half volume at 0.75 s fits a fade of 1.5 s, which is over by the second
    // check at 1.75 s.
    EXPECT_FALSE(GameSounds()[1]->pIsPlaying());
    EXPECT_NEAR(GameSounds()[2]->pVolume(), 0.5f, 0.05f);
    RunSeconds(1);
    EXPECT_EQ(GameSounds().size(), 2u);
}

}  // namespace
}  // namespace tamwick
