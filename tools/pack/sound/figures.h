#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pack/sound/wave.h"

namespace tamwick::pack {

// What a listener would notice of a packed sound, measured on the decoded file as the game plays it.
// Loudness is K-weighted (LUFS), as loudness meters show it.
struct SoundFigures {
    double m_Seconds = 0;
    float m_Peak = 0;           // dBFS, of the samples
    float m_TruePeak = 0;       // dBFS, between the samples too (four times oversampled)
    size_t m_Clipped = 0;       // samples at or above ClipLevel
    float m_Integrated = 0;     // LUFS over the whole, gated
    float m_LoudestMoment = 0;  // LUFS of the loudest 150 ms
    float m_FirstSample = 0;    // heights, 0 to 1
    float m_LastSample = 0;
    float m_StartRise = 0;  // dB from the first millisecond up to the loudest 10 ms: small is a hard start
    float m_SeamStep = 0;   // the step from the last frame back to the first
    float m_SeamJump = 0;   // how far that step stands above the steps around it
    size_t m_Breaks = 0;    // isolated jumps in the wave, the seam of a loop included
    float m_Bright = 0;     // percent of the energy above 5 kHz: a bare sine has none
    float m_Quiet = 0;      // percent of the time under -60 dBFS
    float m_Rumble = 0;     // percent of the energy under 40 Hz, which speakers only hum
    float m_Side = 0;       // dB of the difference of the channels under their sum: the narrower, the lower
};

inline constexpr float ClipLevel = 0.99f;
// A sound that starts or ends above these heights clicks.
inline constexpr float StartClick = 0.01f;
inline constexpr float EndClick = 0.0039f;
// A start that reaches within this many decibels of its loudest in the first millisecond is heard as a click.
inline constexpr float HardStart = 3;
inline constexpr float SeamClick = 0.02f;

// A mono sound has the same in both halves of its frames.
SoundFigures MeasureSound(const Wave& wave, bool stereo, bool loops);

struct DecodedSound {
    Wave m_Wave;
    bool m_Stereo = false;
};
// What the game's own decoder makes of an encoded sound; empty when it cannot read it.
DecodedSound DecodeVorbis(ByteView file);

// Why a packed sound would be heard as faulty, if it would.
std::vector<std::string> SoundFaults(const SoundFigures& figures, bool loops, double shortest);

}  // namespace tamwick::pack
