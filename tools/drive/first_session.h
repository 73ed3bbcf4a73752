#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "drive/target.h"

namespace tamwick {

class Driver;

// Plays a new player's first session by touches alone, doing whatever the screen asks for next.
namespace FirstSessionPlay {

inline constexpr std::string_view VILLAGE_NAME = "Pebbleton";

struct Hooks {
    // Before each thing that the player does, with a name for it such as "sow". True stops the play there.
    std::function<bool(std::string_view)> beforeMove = {};
    // A few times a second while there is nothing to do.
    std::function<void()> whileWaiting = {};
    // Before each move is made, with its name and the places that it touches, the first where it begins. True when
    // the hook has made the move itself, in its own way.
    std::function<bool(std::string_view, const std::vector<Target>&)> instead = {};
};

// Up to the sign-in page's button. It picks up wherever the session stands.
void Play(Driver& driver, const Hooks& hooks = {});
// The same from the start. With a folder, saves a picture before each move.
void PlayWithPictures(Driver& driver, std::string_view folder);

}  // namespace FirstSessionPlay
}  // namespace tamwick
