#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace tamwick {
class Driver;
}

// Each measure plays the town that stands in `game`, and adds its keys to `figures`.
namespace tamwick::bench {

using Figures = nlohmann::ordered_json;

// One frame, through to its finished picture.
void StepAndDraw();
// The most memory that the process has held so far.
double PeakMemoryMib();
// Zooms right out over the middle of the town, where the measures start and end.
void TakeWidestView(Driver& game);

void MeasureLogic(Driver& game, Figures& figures);
// What the pieces over the town add to a frame's logic while they are placed: laps with four suggestion bubbles in
// view and laps without, in turn, and the difference of their median frames.
void MeasureOverlays(Driver& game, Figures& figures);
void MeasureSave(Figures& figures);
// Each page's own figure goes under "pages", and the memory's high-water mark once it has closed under
// "pages_peak_rss_mib". With a folder, a picture of each goes there.
void MeasurePages(Driver& game, Figures& figures, const std::filesystem::path& shots);
// The counts of the worst frame, and the memory held by then.
void MeasureLoad(Driver& game, Figures& figures, const std::filesystem::path& shots);
// Last, because its yardstick takes memory that is not the game's.
void MeasureFrames(Driver& game, Figures& figures);

}  // namespace tamwick::bench
