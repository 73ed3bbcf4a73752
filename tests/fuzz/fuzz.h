#pragma once

#include <source_location>

#include "engine/base/bytes.h"

namespace tamwick::Fuzz {

// One reader of outside bytes. Define it at namespace scope, and add its name to the list in CMakeLists.txt.
struct Target {
    // `run` may refuse its input and log, but must not crash, hang or throw. `seeds` gives valid inputs to start from.
    Target(std::string name, void (*run)(ByteView), std::vector<Bytes> (*seeds)());

    void (*run)(ByteView);
    std::vector<Bytes> (*seeds)();
};

// Ends the run with a finding unless `holds`.
void Require(bool holds, std::source_location where = std::source_location::current());

// Takes the first byte off an input, to choose something by; 0 when there is none.
uint8_t TakeByte(ByteView& input);

// A new folder that is removed at exit.
std::string TempFolder();

}  // namespace tamwick::Fuzz
