/*
 * Plays the game's one-off sounds and keeps its long-running loops in slots, one for each thing
 * that can sound. PlayLoop fills or reuses a slot, StopLoop silences it but keeps the sound for
 * next time, and fades run as sequences over several frames.
 */
#include "fx/audio/game_sounds.h"

#include "engine/base/time.h"
#include "engine/scene/scene_singleton.h"
#include "foundation/game_config.h"
#include "fx/audio/audio_system.h"

namespace tamwick::GameConfig {
namespace {

// Runs the fades. Logging out does not stop them, so no loop is left half faded.
class SoundFader : public SceneSingleton<SoundFader> {};

ObjSoundPtr m_StartWorkSound;
ObjSoundPtr m_MineLayerMovingSound;
std::array<ObjSoundPtr, 3> m_AdvManRunSound;

// Train scenes count from 1 to 3; any other number makes at() throw.
ObjSoundPtr& TrainSlot(int trainScene) { return m_AdvManRunSound.at(trainScene - 1); }

void PlayLoop(ObjSoundPtr& slot, std::string_view name) {
    const SoundContent content{std::string(name), ESoundType::Game};
    // A slot can still hold a sound that is no longer valid, so a null test alone is not enough. A
    // valid one just changes its clip.
    if (slot && slot->IsValid()) {
        slot->SetCurClip(Sound::LoadAudioClip(content));
    } else {
        slot = AudioSystem::instance().pSound().CreateSound(content, {.mLoop = true, .mAutoDestroy = true});
    }
    if (slot) slot->Play();
}

void StopLoop(const ObjSoundPtr& slot) {
    if (slot) slot->Stop();
}

// The sound is taken by value, so the sequence holds it across frames even if the caller lets go.
// Volume falls in a straight line, reaching 0.5 after 0.75 s; a sound that ends sooner ends the
// loop.
Sequence CorFadeOutAndStopSound(ObjSoundPtr sound) {
    constexpr float FADE_SECONDS = 1.5f;
    for (float t = 0; t < FADE_SECONDS && sound->pIsPlaying();) {
        sound->pVolume(1 - t / FADE_SECONDS);
        t += Time::Delta();
        co_await NextFrame{};
    }
    sound->Stop();
}

Sequence CorFadeOutAndDestroySound(ObjSoundPtr sound) {
    // Waits for the whole fade, so the sound is not destroyed while still audible.
    co_await CorFadeOutAndStopSound(sound);
    sound->Destroy();
}

}  // namespace

void PlayGameSound(std::string_view name, float delay) {
    if (delay > 0) {
        // The name is copied, as the text behind the view may be gone once the delay is over.
        DelayDo(delay, {Forever, [name = std::string(name)] { PlayGameSound(name); }});
    } else {
        AudioSystem::instance().pSound().PlayGameSound(name);
    }
}

void PlayStartWorkSound() { PlayLoop(m_StartWorkSound, GetStartWorkSound()); }

void StopStartWorkSound() { StopLoop(m_StartWorkSound); }

bool IsStartWorkSoundPlaying() { return m_StartWorkSound && m_StartWorkSound->pIsPlaying(); }

void PlayMineLayerMovingSound() { PlayLoop(m_MineLayerMovingSound, GetMineMovingSound()); }

void StopMineLayerMovingSound() {
    if (m_MineLayerMovingSound) {
        // The slot is emptied at once, so a loop started during the fade gets a new sound instead
        // of the one about to be destroyed.
        SoundFader::instance().Start(CorFadeOutAndDestroySound(std::exchange(m_MineLayerMovingSound, {})));
    }
}

// Start, return and run sounds share the train's slot, so each replaces the one before.
void PlayTrainStartSound(int trainScene) { PlayLoop(TrainSlot(trainScene), GetTrainStartSound()); }

// A train sounds the same coming in, loaded or not.
void PlayTrainAwardBackSound(int trainScene) { PlayTrainEmptySound(trainScene); }

void PlayTrainEmptySound(int trainScene) { PlayLoop(TrainSlot(trainScene), GetTrainEmptySound()); }

void PlayTrainRunSound(int trainScene) { PlayLoop(TrainSlot(trainScene), GetAdvManRunSound()); }

void StopTrainRunSound(int trainScene) { StopLoop(TrainSlot(trainScene)); }

void FadeOutAndStopSound(ObjSoundPtr sound) {
    if (sound) SoundFader::instance().Start(CorFadeOutAndStopSound(std::move(sound)));
}

}  // namespace tamwick::GameConfig
