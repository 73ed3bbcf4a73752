#pragma once

namespace tamwick::IdleDispatcher {

// Answers GameConfig::CheckIfGameIdle. If the player is back on the plain town, it starts the first guide that is due;
// with none, it shows waiting notices and hints.
void Run();

}  // namespace tamwick::IdleDispatcher
