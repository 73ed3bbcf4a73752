#pragma once

#include <memory>
#include <string>

#include "engine/base/bytes.h"
#include "engine/scene/component.h"

namespace tamwick {

// A sound or a piece of music from the resources. It is decoded as it plays.
class AudioClip {
public:
    // By a path such as "Audio/Game/Field1"; none when missing.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    // A stretch of silence, for tests.
    static std::shared_ptr<const AudioClip> Silent(std::string name, float seconds);

    AudioClip(std::string name, ByteView file, float seconds)
        : m_Name(std::move(name)), m_File(file), m_Length(seconds) {}

    // The last segment of its path.
    const std::string& Name() const { return m_Name; }
    float Length() const { return m_Length; }
    ByteView File() const { return m_File; }

private:
    std::string m_Name;
    ByteView m_File;
    float m_Length;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
bool ParseSetting(std::string_view path, AudioClipPtr& clip);

class Voice;

// How a sound gets quieter with its distance from the listener.
struct AudioFalloff {
    enum class Rolloff { Linear, Logarithmic };

    // 0: heard alike everywhere; 1: heard by its distance alone.
    float spatialBlend = 0;
    Rolloff rolloff = Rolloff::Linear;
    // Full volume up to the first; no quieter beyond the second.
    float minDistance = 1;
    float maxDistance = 500;

    float GainAt(float distance) const;
};

// Plays one clip at a time. It keeps its own time, so it advances and finishes muted or with no device.
// Disabling it stops it.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Multiplies the volume of every source.
    static inline float masterVolume = 1;
    // Where distances are measured from; the origin when none.
    static inline Ref<Node> listener;
    // Holds every source that does not ignore it. They still count as playing.
    static inline bool listenerPaused = false;

    AudioFalloff falloff;
    bool ignoreListenerPause = false;

    const AudioClipPtr& Clip() const { return m_Clip; }
    // Stops what was playing.
    void SetClip(AudioClipPtr clip);
    float Volume() const { return m_Volume; }
    void SetVolume(float volume) { m_Volume = volume; }
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    bool Looping() const { return m_Loop; }
    void SetLooping(bool loop) { m_Loop = loop; }
    bool Muted() const { return m_Mute; }
    void SetMuted(bool mute) { m_Mute = mute; }

    // From the start, or from where it was paused or positioned.
    void Play();
    void Pause();
    void Stop();
    bool Playing() const { return m_Playing; }
    // How loud it reaches the listener, from 0 up.
    float Gain() const;
    // Seconds into the clip.
    float Position() const { return m_Position; }
    void SetPosition(float seconds);

    void Describe(Settings& s) override;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void OnLateUpdate() override;

    AudioClipPtr m_Clip;
    std::unique_ptr<Voice> m_Voice;
    float m_Volume = 1;
    float m_Pitch = 1;
    float m_Position = 0;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_PlayOnEnable = false;
    bool m_Playing = false;
    bool m_Held = false;
};

}  // namespace tamwick
