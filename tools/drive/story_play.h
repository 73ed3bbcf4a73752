#pragma once

#include <functional>
#include <string_view>

namespace tamwick {

class Driver;

// Plays the story's chapters as a patient reader does.
namespace StoryPlay {

// Taps whenever a chapter waits for it, until none plays. `look` runs before each tap, with the tap's number from 1.
// Gives the number of taps.
int TapThrough(Driver& driver, const std::function<void(int)>& look = {});
// Starts a chapter and taps through it. With a folder, saves a picture before each tap.
void PlayChapter(Driver& driver, std::string_view number, std::string_view folder);

}  // namespace StoryPlay
}  // namespace tamwick
