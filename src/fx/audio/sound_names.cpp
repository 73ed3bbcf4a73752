/*
 * Finds an animal's clip name by using the distance of its id from the first id as a table index.
 */
#include "fx/audio/sound_names.h"

#include <array>

namespace tamwick::GameConfig {

std::string_view GetAnimalSound(int animalId) {
    constexpr int FIRST_ANIMAL_ID = 6001;
    constexpr std::array<std::string_view, 9> VOICES = {
        "PressChicken2", "PressCow2", "PressPig2", "PressWool1", "PressWool2",
        "rabbit",        "PressBee1", "Zebra",     "PressBee1",
    };
    // Nine voices cover the ids 6001 to 6009; 6003 gives index 2, "PressPig2".
    if (animalId < FIRST_ANIMAL_ID || animalId >= FIRST_ANIMAL_ID + std::ssize(VOICES)) return {};
    return VOICES[animalId - FIRST_ANIMAL_ID];
}

}  // namespace tamwick::GameConfig
