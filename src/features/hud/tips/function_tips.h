#pragma once

namespace tamwick::GameConfig {

// Starts, or starts over, the routine that points an idle player to the giving tree, the fishing hut and the mine.
void StartCheckNormal();

}  // namespace tamwick::GameConfig
