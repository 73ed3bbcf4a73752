#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamwick {

class Chapter;
class NPCUnit;

// The story's chapters, by number: "1" is the prologue, "1_indoor" its second half, then "2" to "5", "5_1", "6"...
namespace Chapters {

using Actors = std::vector<std::shared_ptr<NPCUnit>>;

// False when there is no such chapter. `leftStanding` are actors that the scene before hands over.
bool Begin(std::string_view number, Actors leftStanding = {});
// Plays the scene even where the game never would (12 and 19), for developers' tools.
bool Rehearse(std::string_view number);
// As soon as the game is idle, which may be at once. Logging out ends the wait.
void BeginWhenIdle(std::string number, Actors leftStanding);

// For TAMWICK_CHAPTER.
using Instance = Chapter& (*)();
bool Register(std::string number, Instance instance);

}  // namespace Chapters
}  // namespace tamwick
