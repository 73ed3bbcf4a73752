#include "ui/widgets/play_sound.h"

#include "engine/base/time.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/settings.h"

namespace tamwick {

namespace UIAudioPlayer {
namespace {

std::unique_ptr<IUIAudioPlayer> mAudioPlayer;
AudioClipPtr mLastClip;
double mLastTimestamp = 0;

}  // namespace

void SetInterface(std::unique_ptr<IUIAudioPlayer> player) { mAudioPlayer = std::move(player); }

Ref<AudioSource> PlaySound(const AudioClipPtr& clip, float volume, float pitch) {
    constexpr double REPEAT_GAP = 0.1;
    const double now = Time::UnscaledNow();
    if (clip == mLastClip && now < mLastTimestamp + REPEAT_GAP) return {};
    mLastClip = clip;
    mLastTimestamp = now;
    return volume > INAUDIBLE_VOLUME && clip && mAudioPlayer ? mAudioPlayer->PlaySound(clip, volume, pitch) : nullptr;
}

}  // namespace UIAudioPlayer

TAMWICK_COMPONENT(PlaySound);

void PlaySound::Describe(Settings& s) {
    s("id", pID);
    s("clip", pAudioClip);
    DescribeTrigger(s, "trigger", pTrigger);
    s("volume", pVolume);
    s("pitch", pPitch);
    s("ignoreInteractable", pIgnoreInteractable);
}

Ref<PlaySound> PlaySound::GetPlaySound(const Ref<Node>& target, std::string_view id) {
    for (const auto& sound : target->GetAll<PlaySound>()) {
        if (sound->pID == id) return sound;
    }
    return {};
}

void PlaySound::SwitchPlaySound(const Ref<Node>& target, std::string_view id) {
    for (const auto& sound : target->GetAll<PlaySound>()) sound->SetEnabled(sound->pID == id);
}

bool PlaySound::pCanPlay() const {
    const auto control = node().Get<Selectable>();
    return Enabled() && (pIgnoreInteractable || !control || control->IsInteractable());
}

void PlaySound::OnCountNumber(float deltaTime) {
    if (pTrigger != Trigger::OnCountNumber) return;
    mCountNumberTime += deltaTime;
    if (mCountNumberTime >= COUNT_NUMBER_INV && Play()) mCountNumberTime = 0;
}

void PlaySound::OnEvent(Trigger event, bool repeated) {
    const bool fromPointer = event != Trigger::OnSelect && event != Trigger::OnDeselect;
    if (repeated || (fromPointer && !pCanPlay())) return;
    PlayOn(event);
}

void PlaySound::PlayOn(Trigger trigger) {
    if (pTrigger == trigger) Play();
}

}  // namespace tamwick
