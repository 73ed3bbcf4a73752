#pragma once

namespace tamwick::Wiring {

// Connects the game session and the server's messages to the features. Once, at start-up.
void ConnectMessages();

}  // namespace tamwick::Wiring
