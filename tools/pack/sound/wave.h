#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/base/bytes.h"

namespace tamwick::pack {

constexpr int SampleRate = 32000;

// Sound as frames of left and right, from -1 to 1.
using Wave = std::vector<glm::vec2>;

inline size_t FrameAt(double seconds) { return static_cast<size_t>(std::lround(std::max(seconds, 0.0) * SampleRate)); }
inline float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20); }

// Adds `layer` from the frame `start` on, growing the mix as needed.
void MixInto(Wave& mix, const Wave& layer, size_t start, float gain);
// Cuts the wave to `frames` and lays what rang on past that over its beginning, so that it loops without a seam.
void FoldIntoLoop(Wave& wave, size_t frames);
// Drops the inaudible end and fades out what is left.
void TrimTail(Wave& wave);

float Peak(const Wave& wave);
// The root mean square of the loudest stretch of this length.
float Loudness(const Wave& wave, size_t window);
// Scales the wave to this Loudness, or as near as it gets without clipping.
void SetLoudness(Wave& wave, size_t window, float decibels);

Bytes EncodeVorbis(const Wave& wave, bool stereo);

}  // namespace tamwick::pack
