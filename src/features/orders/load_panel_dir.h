#pragma once

namespace tamwick {

// Which way the load panel of a train seat or a boat box opens from what was tapped: above it or below it.
enum class LoadPanelDir { UP = 0, DOWN = 1 };

}  // namespace tamwick
