#include "engine/audio/audio_source.h"

#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/audio/voice.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(AudioSource);

AudioClipPtr AudioClip::Load(std::string_view path) {
    static std::unordered_map<std::string, AudioClipPtr> loaded;
    AudioClipPtr& clip = loaded[AsciiLower(path)];
    if (clip) return clip;
    const auto file = Resources::Find("audio", path);
    if (!file) return nullptr;
    const auto seconds = Voice::Measure(*file);
    if (!seconds) {
        Log::Error("The sound \"{}\" cannot be decoded", path);
        return nullptr;
    }
    return clip = std::make_shared<AudioClip>(std::string(path.substr(path.rfind('/') + 1)), *file, *seconds);
}

AudioClipPtr AudioClip::Silent(std::string name, float seconds) {
    return std::make_shared<AudioClip>(std::move(name), ByteView(), seconds);
}

bool ParseSetting(std::string_view path, AudioClipPtr& clip) {
    clip = AudioClip::Load(path);
    return clip || path.empty();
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

void AudioSource::OnEnable() {
    if (m_PlayOnEnable) Play();
}

void AudioSource::OnLateUpdate() {
    if (!m_Playing) return;
    if (m_Voice) m_Voice->Pump(m_Mute ? 0 : m_Volume * masterVolume, m_Pitch, m_Loop);
    m_Position += Time::UnscaledDelta() * m_Pitch;
    if (m_Position < m_Clip->Length()) return;
    m_Position = m_Loop ? Math::Repeat(m_Position, m_Clip->Length()) : 0;
    // The voice stays, to play out what the device still holds.
    m_Playing = m_Loop;
}

}  // namespace tamwick
