/*
 * Sets up and tears down the sound and music players around one listener node, moves that node
 * after whatever it follows, and keeps the mute bits. Each mute change goes through
 * UpdateListenerBlock, which keeps the bits and the sound player in step.
 */
#include "fx/audio/audio_system.h"

#include "engine/scene/node.h"

namespace tamwick {

void AudioSystem::DoInit() {
    if (m_AudioListenerObject) return;
    m_AudioListenerObject = Node::Create("Sys_AudioListener");
    m_AudioListenerObject->KeepAcrossScenes();
    AudioSource::listener = m_AudioListenerObject;
    // The order matters: music hangs its node below the listener and gets its player from m_Sound.
    m_Sound.DoInitialize();
    m_BGMusic.DoInitialize();
}

void AudioSystem::DoUpdate(float deltaTime) {
    if (m_FollowObject) PlaceListener(m_FollowObject->Position(), m_FollowObject->Rotation());
    m_Sound.DoUpdate();
    m_BGMusic.ProcessFadeState(deltaTime);
}

void AudioSystem::DoTerminate() {
    // Music goes first, since it still has to destroy a player that m_Sound made.
    m_BGMusic.DoTerminate();
    m_Sound.DoTerminate();
    DestroyAndForget(m_AudioListenerObject);
    m_FollowObject = nullptr;
}

void AudioSystem::SetSoundOn(bool on) {
    UpdateListenerBlock(ESoundType::UI, !on);
    UpdateListenerBlock(ESoundType::Game, !on);
}

void AudioSystem::SetBlock(ESoundBlockType mask) {
    for (const ESoundType type : {ESoundType::UI, ESoundType::Game, ESoundType::Music}) {
        UpdateListenerBlock(type, (static_cast<int>(mask) & BitOf(type)) != 0);
    }
}

void AudioSystem::UpdateListenerBlock(ESoundType type, bool block) {
    // The toggle below is right only when the state really changes; repeating a block would
    // otherwise lift it.
    if (IsBlockType(type) == block) return;
    m_BlockType ^= BitOf(type);
    m_Sound.SetSoundBlock(type, block);
}

void AudioSystem::AttachListener(const Ref<Node>& follow) {
    // A null node ends the following but leaves the listener where it stands.
    m_FollowObject = follow;
    if (follow) PlaceListener(follow->Position(), follow->Rotation());
}

void AudioSystem::DetachListener() {
    m_FollowObject = nullptr;
    PlaceListener(Vec3(0), Math::Euler(0, 0, 0));
}

void AudioSystem::PlaceListener(Vec3 position, Quat rotation) {
    // An attachment made before DoInit is remembered, and takes effect at the first DoUpdate.
    if (!m_AudioListenerObject) return;
    m_AudioListenerObject->SetPosition(position);
    m_AudioListenerObject->SetRotation(rotation);
}

}  // namespace tamwick
