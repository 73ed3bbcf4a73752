/*
 * Turns clip names or existing audio sources into handles, sets them up and keeps them in one list
 * per sound type. Both ways of creating a sound end in Enlist, which applies volume, mute, pitch
 * and the rest before Play is called. DoInitialize has to run first, since sounds made from a name
 * hang below the parent nodes it creates. DoUpdate then drops handles that have ended, and
 * DoTerminate destroys whatever is left.
 */
#include "fx/audio/sound.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "fx/audio/audio_system.h"

namespace tamwick {
namespace {

// Also the name of its folder.
std::string_view TypeName(ESoundType type) {
    // Indexed by the enum's value, so the order has to follow ESoundType; the lists of handles are
    // indexed the same way.
    constexpr std::array<std::string_view, 3> NAMES = {"UI", "Game", "Music"};
    return NAMES[static_cast<size_t>(type)];
}

}  // namespace

std::string SoundContent::GetSoundResPath() const { return fmt::format("Audio/{}/{}", TypeName(m_Type), m_Name); }

std::string SoundContent::ToString() const { return fmt::format("[name:{} type:{}]", m_Name, TypeName(m_Type)); }

void Sound::DoInitialize() {
    const Ref<Node> listener = AudioSystem::instance().pListenerObject();
    if (!listener) return Log::Error("[Sound] Can't create sound parent!!");
    mGamaSoundParent = Node::Create("Sys_GameSoundParent", listener);
    mUISoundParent = Node::Create("Sys_GUISoundParent", listener);
}

void Sound::DoUpdate() {
    for (auto& sounds : mSoundObjectList) {
        for (const ObjSoundPtr& sound : sounds) {
            // Destroy only makes the handle invalid; the erase after the loop removes it, because
            // erasing here would upset the iteration. That erase also drops handles whose source
            // has gone by itself, whether or not they have pAutoDestroy.
            if (sound->pAutoDestroy && sound->pIsFinish()) sound->Destroy();
        }
        std::erase_if(sounds, [](const ObjSoundPtr& sound) { return !sound->IsValid(); });
    }
}

void Sound::DoTerminate() {
    for (auto& sounds : mSoundObjectList) {
        for (const ObjSoundPtr& sound : std::exchange(sounds, {})) sound->Destroy();
    }
    DestroyAndForget(mGamaSoundParent);
    DestroyAndForget(mUISoundParent);
    mTakes.clear();
}

ObjSoundPtr Sound::PlayGameSound(std::string_view name) {
    return PlaySound(SoundContent{NextTake(name), ESoundType::Game}, {.mAutoDestroy = true});
}

// Nine rewards share one fanfare; heard in turn, its takes keep the fifth level-up from sounding like the first.
std::string Sound::NextTake(std::string_view name) {
    auto found = mTakes.find(name);
    if (found == mTakes.end()) {
        // The takes are counted once, at the first use of a name, by loading "#2", "#3" and so on
        // until one is missing, so a gap hides the takes after it. The plain name is counted
        // unchecked; if it is missing, LoadAudioClip reports that later.
        Takes takes{.m_Count = 1};
        while (AudioClip::Load(SoundContent{fmt::format("{}#{}", name, takes.m_Count + 1)}.GetSoundResPath())) {
            ++takes.m_Count;
        }
        found = mTakes.emplace(std::string(name), takes).first;
    }
    Takes& takes = found->second;
    // With three takes the counter gives 0, 1, 2, 0, which plays "Name", "Name#2", "Name#3" and
    // then "Name" again.
    const int take = takes.m_Played++ % takes.m_Count;
    return take == 0 ? std::string(name) : fmt::format("{}#{}", name, take + 1);
}

AudioClipPtr Sound::LoadAudioClip(const SoundContent& content) {
    AudioClipPtr clip = AudioClip::Load(content.GetSoundResPath());
    if (!clip) Log::Error("[Sound] Can not find sound clip : {}", content.GetSoundResPath());
    return clip;
}

ObjSoundPtr Sound::CreateSound(const SoundContent& content, const SoundParam& param) {
    const Ref<Node> parent = content.m_Type == ESoundType::UI ? mUISoundParent : mGamaSoundParent;
    // Without the parent nodes, as before DoInitialize, a sound made from a name yields null and
    // logs nothing here.
    if (!parent || content.m_Type == ESoundType::Music) return nullptr;
    AudioClipPtr clip = LoadAudioClip(content);
    if (!clip) {
        Log::Error("[Sound] Can't not find Game sound: {}", content.ToString());
        return nullptr;
    }
    const auto source = Node::Create("ObjSound", parent)->Add<AudioSource>();
    source->SetClip(std::move(clip));
    // Looping is set here and not in Enlist, which also serves existing sources that keep their
    // own setting.
    source->SetLooping(param.mLoop);
    return Enlist(source, content.m_Type, ObjSound::Owns::SourceAndNode, param);
}

ObjSoundPtr Sound::CreateSound(const AudioSourceContent& content, const SoundParam& param) {
    if (!content.m_AudioSource) return nullptr;
    return Enlist(content.m_AudioSource, content.m_Type, ObjSound::Owns::Nothing, param);
}

ObjSoundPtr Sound::Enlist(const Ref<AudioSource>& source, ESoundType type, ObjSound::Owns owns,
                          const SoundParam& param) {
    const auto sound = std::make_shared<ObjSound>(source, type, owns);
    mSoundObjectList[static_cast<size_t>(type)].push_back(sound);
    sound->SetBlock(AudioSystem::instance().IsBlockType(type));
    // The sound's own volume scales the common one: 0.5 common and 0.8 own give 0.4.
    sound->pVolume(AudioSystem::pSoundVolume * param.mVolume);
    // The spatial blend is carried over because SoundParam has none, while the two distances
    // replace those of the source.
    sound->pFalloff({.spatialBlend = source->falloff.spatialBlend,
                     .minDistance = param.mMinDistance,
                     .maxDistance = param.mMaxDistance});
    sound->pIgnorePauseByGame(true);
    sound->pDelay = param.mDelay;
    sound->pAutoDestroy = param.mAutoDestroy;
    sound->pGroup = param.mGroup;
    // The group has to be set before this lookup, which compares it. With a step of 0.1, sounds
    // started close together get 1, 1.1 and 1.2; the first finds no other member and takes mPitch.
    // Once the earlier handles have left the list, the pitch starts over.
    const auto groupPitch = param.mModPitchBySame != 0 ? GetSameGroupSoundMaxPitch(*sound) : std::nullopt;
    sound->pPitch(groupPitch ? *groupPitch + param.mModPitchBySame : param.mPitch);
    return sound;
}

std::optional<float> Sound::GetSameGroupSoundMaxPitch(const ObjSound& sound) const {
    std::optional<float> highest;
    for (const ObjSoundPtr& other : Sounds(sound.pSoundType())) {
        if (other.get() == &sound || other->pGroup != sound.pGroup) continue;
        // Starting from 0 means that a pitch of 0 or less is passed over and, alone in its group,
        // gives no result.
        if (other->pPitch() > highest.value_or(0)) highest = other->pPitch();
    }
    return highest;
}

ObjSoundPtr Sound::CreateSoundInChildren(const Node& root, ESoundType type, float volume) {
    return CreateSound(AudioSourceContent{root.GetInChildren<AudioSource>(), type}, {.mVolume = volume});
}

ObjSoundPtr Sound::PlaySoundInChildren(const Node& root, ESoundType type, float volume) {
    return PlaySound(AudioSourceContent{root.GetInChildren<AudioSource>(), type}, {.mVolume = volume});
}

void Sound::PlaySoundsInChildren(const Node& root, ESoundType type, float volume) {
    for (const auto& source : root.GetAllInChildren<AudioSource>(Search::WithInactive)) {
        PlaySound(AudioSourceContent{source, type}, {.mVolume = volume});
    }
}

void Sound::SetSoundVolumeInChildren(const Node& root, float volume) {
    for (const auto& source : root.GetAllInChildren<AudioSource>(Search::WithInactive)) {
        // Writes to the sources directly, without handles, using the common volume as it is at
        // this moment.
        source->SetVolume(AudioSystem::pSoundVolume * volume);
    }
}

void Sound::StopSoundNatural(ObjSound& sound) {
    // Once the loop is off, pIsFinish can turn true at the end of the pass, and DoUpdate then
    // frees a handle that has pAutoDestroy.
    if (sound.pIsPlaying()) sound.pLoop(false);
}

void Sound::SetSoundBlock(ESoundType type, bool block) {
    // Reaches the sounds that exist now; later ones take their mute state from IsBlockType in
    // Enlist.
    for (const ObjSoundPtr& sound : Sounds(type)) sound->SetBlock(block);
}

}  // namespace tamwick
