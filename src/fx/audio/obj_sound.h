#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/base/math.h"
#include "engine/scene/timers.h"

namespace tamwick {

enum class ESoundType { UI, Game, Music };

// The handle of one sound. Every operation is harmless once its source has gone.
class ObjSound {
public:
    // What Destroy takes with it.
    enum class Owns { Nothing, Source, SourceAndNode };

    ObjSound(Ref<AudioSource> source, ESoundType type, Owns owns)
        : m_AudioSource(std::move(source)), m_SoundType(type), m_Owns(owns) {}

    std::string pGroup;
    // The upkeep destroys the handle once it has finished.
    bool pAutoDestroy = false;
    // Seconds between Play and the sound.
    float pDelay = 0;

    ESoundType pSoundType() const { return m_SoundType; }
    bool IsValid() const { return static_cast<bool>(m_AudioSource); }
    bool pIsPlaying() const { return m_AudioSource && (m_AudioSource->Playing() || m_DelayedStart.Pending()); }
    // A looping or paused sound never is; one that has not been started is.
    bool pIsFinish() const;
    AudioClipPtr pClip() const { return m_AudioSource ? m_AudioSource->Clip() : nullptr; }
    float pCurTime() const { return m_AudioSource ? m_AudioSource->Position() : 0; }

    bool pLoop() const { return m_AudioSource && m_AudioSource->Looping(); }
    bool pMute() const { return m_AudioSource && m_AudioSource->Muted(); }
    float pPitch() const { return m_AudioSource ? m_AudioSource->Pitch() : 1; }
    float pVolume() const { return m_AudioSource ? m_AudioSource->Volume() : 1; }
    // The spatial blend, the roll-off and its two distances.
    AudioFalloff pFalloff() const { return m_AudioSource ? m_AudioSource->falloff : AudioFalloff{}; }
    bool pIgnorePauseByGame() const { return !m_AudioSource || m_AudioSource->ignoreListenerPause; }
    void pLoop(bool loop);
    void pMute(bool mute);
    void pPitch(float pitch);
    void pVolume(float volume);
    void pFalloff(const AudioFalloff& falloff);
    void pIgnorePauseByGame(bool ignore);

    // Restarts a sound that is playing.
    void Play();
    // Leaves a sound that is playing alone.
    void ContinuePlay();
    void Pause();
    void Stop();
    void SetCurClip(AudioClipPtr clip);
    void EjectClip() { SetCurClip(nullptr); }
    void SetPosition(Vec3 position);
    void SetBlock(bool block) { pMute(block); }
    void SetAudioSourceManaged(bool managed) { m_Owns = managed ? std::max(m_Owns, Owns::Source) : Owns::Nothing; }
    void Destroy();

private:
    Ref<AudioSource> m_AudioSource;
    ESoundType m_SoundType;
    Owns m_Owns;
    TimerHandle m_DelayedStart;
};

using ObjSoundPtr = std::shared_ptr<ObjSound>;

}  // namespace tamwick
