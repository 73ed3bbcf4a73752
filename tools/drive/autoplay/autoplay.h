#pragma once

#include <string>
#include <vector>

namespace tamwick {

class Driver;

// A steady player who never leaves the game and never spends a diamond. It reads the game's state to decide, and acts
// by touches alone. docs/economy.md has its times.
namespace Autoplay {

// How one level went. Times are seconds of play.
struct LevelReport {
    int level = 0;
    double played = 0;
    double idle = 0;  // with no chore to do
    double longestWait = 0;
    int orders = 0;
    int slips = 0;  // chores given up because a touch found no target
    // As the level ended.
    int coins = 0;
    int task = 0;
    std::vector<std::string> chapters;  // begun in the level
};

// From wherever the game stands, the first session included. Throws when the player is stuck or a diamond has gone.
std::vector<LevelReport> PlayTo(Driver& driver, int level);
// The same, until the last story task has been claimed and its chapter read; the level that it ends in is the last
// report. Throws also when that was not the last chapter, or the story offers anything after it.
std::vector<LevelReport> PlayToStoryEnd(Driver& driver);
// In Markdown.
std::string Table(const std::vector<LevelReport>& reports);

}  // namespace Autoplay
}  // namespace tamwick
