/*
 * Wraps one audio source, passing settings and commands on while it exists and doing nothing
 * afterwards. A delayed start counts as playing, so Stop and Pause cancel the timer as well as
 * acting on the source. Destroy lets go of the source, which makes the handle invalid.
 */
#include "fx/audio/obj_sound.h"

#include "engine/scene/node.h"

namespace tamwick {

bool ObjSound::pIsFinish() const {
    const AudioClipPtr clip = pClip();
    if (!clip) return true;
    if (pLoop() || pIsPlaying()) return false;
    // A source that is not playing counts as paused while its time lies inside the clip: at 2 s of
    // 5 s it is unfinished, at 0 or 5 s it is finished.
    return pCurTime() == 0 || pCurTime() >= clip->Length();
}

void ObjSound::pLoop(bool loop) {
    if (m_AudioSource) m_AudioSource->SetLooping(loop);
}

void ObjSound::pMute(bool mute) {
    if (m_AudioSource) m_AudioSource->SetMuted(mute);
}

void ObjSound::pPitch(float pitch) {
    if (m_AudioSource) m_AudioSource->SetPitch(pitch);
}

void ObjSound::pVolume(float volume) {
    if (m_AudioSource) m_AudioSource->SetVolume(volume);
}

void ObjSound::pFalloff(const AudioFalloff& falloff) {
    if (m_AudioSource) m_AudioSource->falloff = falloff;
}

void ObjSound::pIgnorePauseByGame(bool ignore) {
    if (m_AudioSource) m_AudioSource->ignoreListenerPause = ignore;
}

void ObjSound::Play() {
    if (!m_AudioSource) return;
    // Stop also cancels a delayed start that is still pending, so a second Play cannot make the
    // sound start twice.
    if (pIsPlaying()) Stop();
    if (pDelay > 0) {
        m_DelayedStart = Timers::AfterRealSeconds(pDelay, {m_AudioSource.Get(), &AudioSource::Play});
    } else if (m_AudioSource->Enabled()) {
        m_AudioSource->Play();
    }
}

void ObjSound::ContinuePlay() {
    if (m_AudioSource && !pIsPlaying()) m_AudioSource->Play();
}

void ObjSound::Pause() {
    m_DelayedStart.Cancel();
    if (m_AudioSource) m_AudioSource->Pause();
}

void ObjSound::Stop() {
    m_DelayedStart.Cancel();
    if (m_AudioSource) m_AudioSource->Stop();
}

void ObjSound::SetCurClip(AudioClipPtr clip) {
    if (m_AudioSource) m_AudioSource->SetClip(std::move(clip));
}

void ObjSound::SetPosition(Vec3 position) {
    if (m_AudioSource) m_AudioSource->node().SetPosition(position);
}

void ObjSound::Destroy() {
    // The reference is emptied first, so a repeated call does nothing, and a handle that owns
    // nothing turns invalid too.
    const auto source = std::exchange(m_AudioSource, {});
    if (!source) return;
    if (m_Owns == Owns::Source) source->Destroy();
    if (m_Owns == Owns::SourceAndNode) source->node().Destroy();
}

}  // namespace tamwick
