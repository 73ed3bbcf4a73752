#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "ui/events/trigger_component.h"

namespace tamwick {

// Who makes the UI's sounds.
class IUIAudioPlayer {
public:
    virtual ~IUIAudioPlayer() = default;
    virtual Ref<AudioSource> PlaySound(const AudioClipPtr& clip, float volume, float pitch) = 0;
};

namespace UIAudioPlayer {

inline constexpr float INAUDIBLE_VOLUME = 0.01f;

void SetInterface(std::unique_ptr<IUIAudioPlayer> player);
inline void DestroyInterface() { SetInterface(nullptr); }
// Gives none when nothing is played, as for the same clip again within a tenth of a second.
Ref<AudioSource> PlaySound(const AudioClipPtr& clip, float volume = 1, float pitch = 1);

}  // namespace UIAudioPlayer

// Plays a clip on an event of its node: <PlaySound clip="Audio/Game/ClickButton"/>
class PlaySound final : public UITriggerComponent {
public:
    using Trigger = UITrigger;
    static constexpr float COUNT_NUMBER_INV = 0.1f;

    std::string pID;
    AudioClipPtr pAudioClip;
    Trigger pTrigger = Trigger::OnPointerClick;
    float pVolume = 1;
    float pPitch = 1;
    // Also sounds on a control that is switched off.
    bool pIgnoreInteractable = false;

    static Ref<PlaySound> GetPlaySound(const Ref<Node>& target, std::string_view id);
    // Enables the node's sounds with that id and disables its others.
    static void SwitchPlaySound(const Ref<Node>& target, std::string_view id);

    bool pCanPlay() const;
    // Whatever the trigger. False when nothing was played.
    bool Play() { return !!UIAudioPlayer::PlaySound(pAudioClip, pVolume, pPitch); }
    // The click of a number that counts; called on each of its steps.
    void OnCountNumber(float deltaTime);

    void Describe(Settings& s) override;

private:
    void OnEnable() override { PlayOn(Trigger::OnEnable); }
    void OnDisable() override { PlayOn(Trigger::OnDisable); }
    void OnEvent(Trigger event, bool repeated) override;
    void PlayOn(Trigger trigger);

    float mCountNumberTime = COUNT_NUMBER_INV;
};

}  // namespace tamwick
