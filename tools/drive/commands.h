#pragma once

#include <istream>
#include <string>

namespace tamwick {

class Driver;

// Carries out one command a line, to the end of the input. A failed one is reported and the next still runs.
// Returns whether all succeeded.
bool RunCommands(Driver& driver, std::istream& input);
std::string CommandHelp();

}  // namespace tamwick
