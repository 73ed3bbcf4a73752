/*
 * Plays clips on a clock of their own and uses a Voice only to make them heard. Play and
 * SetPosition start a voice at m_Position; OnLateUpdate then feeds it and moves the position on. A
 * null voice is normal, as when no device is open, and the clock runs without it.
 */
#include "engine/audio/audio_source.h"

#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/audio/voice.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(AudioSource);

AudioClipPtr AudioClip::Load(std::string_view path) {
    static std::unordered_map<std::string, AudioClipPtr> loaded;
    // A path that fails leaves a null here, so the next call tries it again.
    AudioClipPtr& clip = loaded[AsciiLower(path)];
    if (clip) return clip;
    const auto file = Resources::Find("audio", path);
    if (!file) return nullptr;
    const auto seconds = Voice::Measure(*file);
    Resources::Release(*file);  // it is read again as it plays
    if (!seconds) {
        Log::Error("The sound \"{}\" cannot be decoded", path);
        return nullptr;
    }
    return clip = std::make_shared<AudioClip>(std::string(path.substr(path.rfind('/') + 1)), *file, *seconds);
}

AudioClipPtr AudioClip::Silent(std::string name, float seconds) {
    // Without bytes to decode, Voice::Start gives no voice, and only the clock runs.
    return std::make_shared<AudioClip>(std::move(name), ByteView(), seconds);
}

bool ParseSetting(std::string_view path, AudioClipPtr& clip) {
    clip = AudioClip::Load(path);
    return clip || path.empty();
}

float AudioFalloff::GainAt(float distance) const {
    if (distance <= minDistance) return 1;
    float gain = 0;
    if (rolloff == Rolloff::Logarithmic) {
        // With a minimum of 1, a distance of 4 gives 0.25. Past the maximum the gain stays where
        // it was there.
        gain = minDistance / std::min(distance, maxDistance);
    } else if (distance < maxDistance) {
        // The distance lies between the two limits here, so the divisor is above 0. With limits of
        // 10 and 110, a distance of 60 gives 0.5, which a spatial blend of 0.5 raises to 0.75.
        gain = (maxDistance - distance) / (maxDistance - minDistance);
    }
    return Math::Lerp(1.0f, gain, spatialBlend);
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Describe(Settings& s) {
    s("clip", m_Clip);
    s("volume", m_Volume);
    s("pitch", m_Pitch);
    s("loop", m_Loop);
    s("mute", m_Mute);
    s("playOnEnable", m_PlayOnEnable);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    Stop();
    m_Clip = std::move(clip);
}

void AudioSource::Play() {
    // A playing source starts over, while a paused one is not m_Playing and so keeps its position.
    if (m_Playing) Stop();
    if (!m_Clip || !ActiveAndEnabled()) return;
    m_Playing = true;
    m_Voice = Voice::Start(m_Clip->File(), m_Position);
}

void AudioSource::Pause() {
    m_Playing = false;
    m_Voice.reset();
}

void AudioSource::Stop() {
    Pause();
    m_Position = 0;
}

void AudioSource::SetPosition(float seconds) {
    m_Position = m_Clip ? std::clamp(seconds, 0.0f, m_Clip->Length()) : 0;
    if (m_Playing) m_Voice = Voice::Start(m_Clip->File(), m_Position);
}

float AudioSource::Gain() const {
    if (m_Mute) return 0;
    const float distance = glm::distance(node().Position(), listener ? listener->Position() : Vec3(0));
    return m_Volume * masterVolume * falloff.GainAt(distance);
}

void AudioSource::OnEnable() {
    if (m_PlayOnEnable) Play();
}

void AudioSource::OnLateUpdate() {
    if (!m_Playing) return;
    // During a hold the voice is dropped and the position stands still, so a new voice can go on
    // from there afterwards.
    const bool wasHeld = std::exchange(m_Held, listenerPaused && !ignoreListenerPause);
    if (m_Held) return m_Voice.reset();
    if (wasHeld) m_Voice = Voice::Start(m_Clip->File(), m_Position);
    if (m_Voice) m_Voice->Pump(Gain(), m_Pitch, m_Loop);
    m_Position += Time::UnscaledDelta() * m_Pitch;
    if (m_Position < m_Clip->Length()) return;
    // A loop keeps what ran over: 10.2 in a clip of 10 seconds becomes 0.2. Otherwise 0 lets the
    // next Play begin at the start.
    m_Position = m_Loop ? Math::Repeat(m_Position, m_Clip->Length()) : 0;
    // The voice stays, to play out what the device still holds.
    m_Playing = m_Loop;
}

}  // namespace tamwick
