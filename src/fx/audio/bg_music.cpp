/*
 * Plays background music through a single looping player, driven by a small fade state. Play and
 * Atom_StopFade only choose what comes next, and ProcessFadeState, called every frame, carries it
 * out. During a fade-out m_CurClip already holds the next track, or null for silence, while the
 * player still sounds the old one.
 */
#include "fx/audio/bg_music.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "fx/audio/audio_system.h"

namespace tamwick {

void BGMusic::DoInitialize() {
    AudioSystem& audio = AudioSystem::instance();
    if (!audio.pListenerObject()) return Log::Error("[BGMusic] Can't create music parent!!");
    m_MusicParentObject = Node::Create("Sys_BackgroundMusicPlayer", audio.pListenerObject());
    const auto source = m_MusicParentObject->Add<AudioSource>();
    m_MusicPlayer = audio.pSound().CreateSound(AudioSourceContent{source, ESoundType::Music});
    m_MusicPlayer->pLoop(true);
    SetLoudness(1);
}

void BGMusic::DoTerminate() {
    if (!m_MusicPlayer) return;
    // This uses the player, so it must come before the member is emptied.
    StopAtOnce();
    std::exchange(m_MusicPlayer, {})->Destroy();
    DestroyAndForget(m_MusicParentObject);
}

void BGMusic::Play(std::string_view name, bool switchForce) {
    if (!m_MusicPlayer) return;
    // A fade-out rules out the shortcut even for the same name. Asking for A again while A fades
    // towards B makes A the next clip, and it starts afresh at zero.
    if (m_CurClip && m_CurName == name && !switchForce && m_FadeState != EFadeState::FadeOut) {
        return m_MusicPlayer->ContinuePlay();
    }

    const SoundContent content{std::string(name), ESoundType::Music};
    AudioClipPtr clip = AudioClip::Load(content.GetSoundResPath());
    // A failed load returns before anything is changed, so the current track or fade carries on.
    if (!clip) {
        Log::Warning("[BGMusic] loading {}", content.GetSoundResPath());
        Log::Error("[BGMusic] Can not load audio clip:{}", content.ToString());
        return;
    }
    m_CurName = name;
    m_CurClip = std::move(clip);
    if (m_FadeState == EFadeState::None && !m_MusicPlayer->pIsPlaying()) return StartCurrentTrack();
    // A track that was still fading in turns round here from its present loudness.
    m_FadeState = EFadeState::FadeOut;
}

void BGMusic::Atom_StopFade() {
    if (!m_MusicPlayer) return;
    if (!m_MusicPlayer->pIsPlaying()) return StopAtOnce();
    // The null clip tells ProcessFadeState to stop at the bottom of the fade. m_CurName keeps the
    // old name, which is why Play tests the clip as well.
    m_CurClip = nullptr;
    m_FadeState = EFadeState::FadeOut;
}

void BGMusic::ProcessFadeState(float deltaTime) {
    if (m_FadeState == EFadeState::FadeIn) {
        // A frame of 0.3 s adds 0.3 / 1.2 = 0.25. SetLoudness clamps to exactly 0 or 1, so the
        // equality tests here are reliable.
        SetLoudness(m_Loudness + deltaTime / MUSIC_FADE_IN);
        if (m_Loudness == 1) m_FadeState = EFadeState::None;
    } else if (m_FadeState == EFadeState::FadeOut) {
        SetLoudness(m_Loudness - deltaTime / MUSIC_FADE_OUT);
        if (m_Loudness == 0) m_CurClip ? StartCurrentTrack() : StopAtOnce();
    }
}

void BGMusic::StartCurrentTrack() {
    m_FadeState = EFadeState::FadeIn;
    // Silenced before Play, or the new track would begin at the old loudness.
    SetLoudness(0);
    m_MusicPlayer->SetCurClip(m_CurClip);
    m_MusicPlayer->Play();
}

void BGMusic::StopAtOnce() {
    m_FadeState = EFadeState::None;
    m_CurClip = nullptr;
    m_MusicPlayer->EjectClip();
    SetLoudness(1);
}

void BGMusic::SetLoudness(float loudness) {
    m_Loudness = Math::Clamp01(loudness);
    m_MusicPlayer->pVolume(m_Loudness * AudioSystem::pMusicVolume);
}

}  // namespace tamwick
