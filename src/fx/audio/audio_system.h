#pragma once

#include "engine/core/singleton.h"
#include "fx/audio/bg_music.h"
#include "fx/audio/sound.h"

namespace tamwick {

// A bit for each ESoundType.
enum class ESoundBlockType { None = 0, UI = 1, Game = 2, Music = 4, ExceptMusic = 3, ExceptSound = 4, All = 7 };

// Owns the sound and music players and the player's two switches. Until DoInit everything is silent.
class AudioSystem : public Singleton<AudioSystem> {
public:
    static constexpr float pSoundVolume = 1;
    static constexpr float pMusicVolume = 1;

    void DoInit();
    // Every frame, with the unscaled frame time.
    void DoUpdate(float deltaTime);
    void DoTerminate();

    Sound& pSound() { return m_Sound; }
    BGMusic& pBGMusic() { return m_BGMusic; }
    // All sounds hang below it, and so survive scene changes.
    const Ref<Node>& pListenerObject() const { return m_AudioListenerObject; }

    // The switches mute; what is switched off still plays on.
    void SetSoundOn(bool on);
    void SetMusicOn(bool on) { UpdateListenerBlock(ESoundType::Music, !on); }
    void SetBlock(ESoundBlockType mask);
    bool IsBlockType(ESoundType type) const { return (m_BlockType & BitOf(type)) != 0; }

    // Of everything that is heard.
    static void SetVolume(float volume) { AudioSource::masterVolume = volume; }
    static void DoFocusChanged(bool hasFocus) { SetVolume(hasFocus ? 1 : 0); }
    // Holds the sounds that have cleared pIgnorePauseByGame.
    static void Pause(bool pause) { AudioSource::listenerPaused = pause; }

    // Has the listener go with a node, or return to the origin.
    void AttachListener(const Ref<Node>& follow);
    void DetachListener();

private:
    static int BitOf(ESoundType type) { return 1 << static_cast<int>(type); }
    void UpdateListenerBlock(ESoundType type, bool block);
    void PlaceListener(Vec3 position, Quat rotation);

    Ref<Node> m_AudioListenerObject;
    Ref<Node> m_FollowObject;
    int m_BlockType = 0;
    Sound m_Sound;
    BGMusic m_BGMusic;
};

}  // namespace tamwick
