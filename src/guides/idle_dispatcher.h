#pragma once

namespace tamwick::IdleDispatcher {

// Answers GameConfig::CheckIfGameIdle. If the player is back on the plain town, it starts the first guide that is due;
// with none, it shows waiting notices and hints.
void Run();
// Before another login: a jump to the station that one of its notices began ends, and opens nothing.
void OnLoginClear();

}  // namespace tamwick::IdleDispatcher
