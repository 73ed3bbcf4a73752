#pragma once

#include "ui/widgets/play_sound.h"

namespace tamwick {

// Plays the UI's clips through the audio system, always at full volume.
class GUIAudioPlayer final : public IUIAudioPlayer {
public:
    Ref<AudioSource> PlaySound(const AudioClipPtr& clip, float volume, float pitch) override;
};

}  // namespace tamwick
