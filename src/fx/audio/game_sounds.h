#pragma once

#include <memory>

#include "fx/audio/sound_names.h"

namespace tamwick {

class ObjSound;

namespace GameConfig {

// PlayGameSound(GetHarvestSound()). A delayed sound plays even if the caller has gone by then.
void PlayGameSound(std::string_view name, float delay = 0);

// Looping sounds. Playing one that is playing starts it over.
void PlayStartWorkSound();
void StopStartWorkSound();
bool IsStartWorkSoundPlaying();
void PlayMineLayerMovingSound();
// Fades out.
void StopMineLayerMovingSound();
// Each of the train scenes 1 to 3 has one loop.
void PlayTrainStartSound(int trainScene);
void PlayTrainAwardBackSound(int trainScene);
void PlayTrainEmptySound(int trainScene);
void PlayTrainRunSound(int trainScene);
void StopTrainRunSound(int trainScene);

// Fades from full volume over 1.5 s and stops. The volume is not put back.
void FadeOutAndStopSound(std::shared_ptr<ObjSound> sound);

}  // namespace GameConfig
}  // namespace tamwick
