#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fx/audio/obj_sound.h"

namespace tamwick {

// A clip by name, in the folder of its type.
struct SoundContent {
    std::string m_Name;
    ESoundType m_Type = ESoundType::Game;

    std::string GetSoundResPath() const;
    std::string ToString() const;
    bool operator==(const SoundContent&) const = default;
};

// A source that exists already.
struct AudioSourceContent {
    Ref<AudioSource> m_AudioSource;
    ESoundType m_Type = ESoundType::Game;
};

struct SoundParam {
    float mVolume = 1;
    // A source that exists already keeps its own.
    bool mLoop = false;
    float mPitch = 1;
    float mDelay = 0;
    bool mAutoDestroy = false;
    std::string mGroup = {};
    // When not 0, the sound is pitched this much above the highest other one of its group.
    float mModPitchBySame = 0;
    // They count only for a sound with a spatial blend.
    float mMinDistance = 1;
    float mMaxDistance = 500;
};

// Makes the handles of all sounds, and frees those that have finished.
class Sound {
public:
    void DoInitialize();
    void DoUpdate();
    void DoTerminate();

    // A one-shot effect from "Audio/Game/". A missing clip logs an error and gives none. An effect that many events
    // share may come in takes, "Name", "Name#2", "Name#3"..., which play in turn.
    ObjSoundPtr PlayGameSound(std::string_view name);

    // A handle that is not playing yet, or none. Music cannot be made from a name: BGMusic plays it.
    ObjSoundPtr CreateSound(const SoundContent& content, const SoundParam& param = {});
    ObjSoundPtr CreateSound(const AudioSourceContent& content, const SoundParam& param = {});
    template <class Content>
    ObjSoundPtr PlaySound(const Content& content, const SoundParam& param = {}) {
        const ObjSoundPtr sound = CreateSound(content, param);
        if (sound) sound->Play();
        return sound;
    }
    static AudioClipPtr LoadAudioClip(const SoundContent& content);

    // For the audio sources on and below a node: the first one, or all.
    ObjSoundPtr CreateSoundInChildren(const Node& root, ESoundType type, float volume = 1);
    ObjSoundPtr PlaySoundInChildren(const Node& root, ESoundType type, float volume = 1);
    void PlaySoundsInChildren(const Node& root, ESoundType type, float volume = 1);
    static void SetSoundVolumeInChildren(const Node& root, float volume);
    // Lets a looping sound end after its current pass.
    static void StopSoundNatural(ObjSound& sound);

    void SetSoundBlock(ESoundType type, bool block);
    const std::vector<ObjSoundPtr>& Sounds(ESoundType type) const {
        return mSoundObjectList[static_cast<size_t>(type)];
    }

private:
    ObjSoundPtr Enlist(const Ref<AudioSource>& source, ESoundType type, ObjSound::Owns owns, const SoundParam& param);
    std::optional<float> GetSameGroupSoundMaxPitch(const ObjSound& sound) const;
    std::string NextTake(std::string_view name);

    Ref<Node> mGamaSoundParent;
    Ref<Node> mUISoundParent;
    std::array<std::vector<ObjSoundPtr>, 3> mSoundObjectList;
    struct Takes {
        int m_Count = 0;
        int m_Played = 0;
    };
    std::map<std::string, Takes, std::less<>> mTakes;
};

}  // namespace tamwick
