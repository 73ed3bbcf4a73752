#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Managers live to the end of the process and a process has one run of the game, so no two tests may share one.
namespace tamwick {

// Whether a test of that full name ("Suite.Name") is among those that a --gtest_filter value selects.
bool FilterSelects(std::string_view filter, std::string_view test);

// Given more than one test, runs each in a process of its own, one after another, and returns the exit code of the
// whole: `arguments` are those of this process, before gtest took its flags out of them. None when there is at most
// one test to run, or the run only lists them, for this process to run it itself.
std::optional<int> RunEachInAProcessOfItsOwn(const std::vector<std::string>& arguments);

}  // namespace tamwick
