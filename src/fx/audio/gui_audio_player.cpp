/*
 * Gives each UI clip a fresh audio source on the listener's node and hands it to the sound system
 * to play.
 */
#include "fx/audio/gui_audio_player.h"

#include "engine/scene/node.h"
#include "fx/audio/audio_system.h"

namespace tamwick {

Ref<AudioSource> GUIAudioPlayer::PlaySound(const AudioClipPtr& clip, float /*volume*/, float pitch) {
    AudioSystem& audio = AudioSystem::instance();
    if (!audio.pListenerObject()) return {};
    const auto source = audio.pListenerObject()->Add<AudioSource>();
    source->SetClip(clip);
    // A handle for an existing source owns nothing; made managed, it takes the source with it and
    // leaves the listener's node.
    audio.pSound()
        .PlaySound(AudioSourceContent{source, ESoundType::UI}, {.mPitch = pitch, .mAutoDestroy = true})
        ->SetAudioSourceManaged(true);
    return source;
}

}  // namespace tamwick
