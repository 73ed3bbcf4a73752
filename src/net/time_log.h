#pragma once

#include <string>

// How long the steps of the start-up took. Entries stay for the whole run.
namespace tamwick::TimeLog {

// Notes that a step begins.
void Mark(std::string text);
// Notes that a step, begun at `startTime` by Time::SinceStartup(), has ended.
void Finish(std::string text, float startTime);

// Writes every entry and the total as warnings.
void LogTimeEvent();
std::string GetLogTimeEventStr();

}  // namespace tamwick::TimeLog
