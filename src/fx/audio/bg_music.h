#pragma once

#include "fx/audio/sound.h"

namespace tamwick {

// The tracks in "Audio/Music/" that go with a place.
namespace MusicName {

inline constexpr std::string_view Town = "normal";
inline constexpr std::string_view Fishing = "ningjing";
inline constexpr std::string_view House = "YanHui";
inline constexpr std::string_view Mine = "happy";

}  // namespace MusicName

// Loops one track at a time. A change fades the old one out, and then the new one in.
class BGMusic {
public:
    static constexpr float MUSIC_FADE_OUT = 1.2f;
    static constexpr float MUSIC_FADE_IN = 1.2f;

    void DoInitialize();
    void DoTerminate();
    void ProcessFadeState(float deltaTime);

    // The track that is playing just goes on, unless the switch is forced.
    void Play(std::string_view name, bool switchForce = false);
    // Fades out to silence.
    void Atom_StopFade();

    const ObjSoundPtr& pMusicPlayer() const { return m_MusicPlayer; }

private:
    enum class EFadeState { None, FadeIn, FadeOut };

    void StartCurrentTrack();
    void StopAtOnce();
    void SetLoudness(float loudness);

    Ref<Node> m_MusicParentObject;
    ObjSoundPtr m_MusicPlayer;
    EFadeState m_FadeState = EFadeState::None;
    // From 0 to 1. A fade moves it from wherever it stands, so one that is turned round never jumps.
    float m_Loudness = 1;
    // The track that plays, or will once the fade-out ends.
    std::string m_CurName;
    AudioClipPtr m_CurClip;
};

}  // namespace tamwick
