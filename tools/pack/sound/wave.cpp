/*
 * Mixes, trims and levels stereo waves in memory and encodes them as Ogg Vorbis. The editing
 * functions change the given wave in place and take their levels from Peak and Loudness.
 * EncodeVorbis feeds the frames to libsndfile, which writes through callbacks that append to a
 * byte vector.
 */
#include "pack/sound/wave.h"

#include <sndfile.h>
#include <algorithm>
#include <stdexcept>

namespace tamwick::pack {
namespace {

// Leaves room for the overshoot that the codec adds.
constexpr float PeakLimit = 0.78f;

float Height(glm::vec2 frame) { return std::max(std::abs(frame.x), std::abs(frame.y)); }
float Power(glm::vec2 frame) { return glm::dot(frame, frame) / 2; }

// An Ogg stream is written straight through, so the file needs no real seeking.
SF_VIRTUAL_IO AppendingIo() {
    // Writing happens at the end, so the length, the position and the answer to a seek are the
    // same number.
    static constexpr auto size = [](void* file) { return static_cast<sf_count_t>(static_cast<Bytes*>(file)->size()); };
    return {.get_filelen = size,
            .seek = [](sf_count_t, int, void* file) { return size(file); },
            .write =
                [](const void* data, sf_count_t count, void* file) {
                    std::copy_n(static_cast<const uint8_t*>(data), count,
                                std::back_inserter(*static_cast<Bytes*>(file)));
                    return count;
                },
            .tell = size};
}

}  // namespace

void MixInto(Wave& mix, const Wave& layer, size_t start, float gain) {
    // The mix grows first, since the layer may start past its end; the gap is silence.
    mix.resize(std::max(mix.size(), start + layer.size()), glm::vec2(0));
    for (size_t frame = 0; frame < layer.size(); ++frame) mix[start + frame] += layer[frame] * gain;
}

void FoldIntoLoop(Wave& wave, size_t frames) {
    // Frames past the loop wrap round as often as needed: with a loop of 100 frames, frame 205
    // lands on 5.
    for (size_t frame = frames; frame < wave.size(); ++frame) wave[frame % frames] += wave[frame];
    wave.resize(frames, glm::vec2(0));
}

void TrimTail(Wave& wave) {
    // -46 decibels is about 0.005 of the peak. A silent wave has a threshold of 0 and is dropped
    // whole.
    const float silence = Peak(wave) * FromDecibels(-46);
    while (!wave.empty() && Height(wave.back()) <= silence) wave.pop_back();
    // 0.03 seconds are 960 frames; a wave shorter than 3840 frames fades over its last quarter
    // instead.
    const size_t fade = std::min(FrameAt(0.03), wave.size() / 4);
    for (size_t left = 0; left < fade; ++left) {
        wave[wave.size() - 1 - left] *= static_cast<float>(left) / static_cast<float>(fade);
    }
}

float Peak(const Wave& wave) {
    float peak = 0;
    for (const glm::vec2& frame : wave) peak = std::max(peak, Height(frame));
    return peak;
}

float Loudness(const Wave& wave, size_t window) {
    double energy = 0, most = 0;
    for (size_t frame = 0; frame < wave.size(); ++frame) {
        energy += Power(wave[frame]);
        // Takes out the frame that has just left the window, so one pass serves whatever the
        // window's length.
        if (frame >= window) energy -= Power(wave[frame - window]);
        most = std::max(most, energy);
    }
    // A wave shorter than the window is still divided by the whole window, as if silence followed
    // it.
    return static_cast<float>(std::sqrt(most / static_cast<double>(window)));
}

void SetLoudness(Wave& wave, size_t window, float decibels) {
    // The peak limit wins over the loudness: a wave that peaks at 0.5 is raised 1.56 times at
    // most.
    const float gain = std::min(FromDecibels(decibels) / Loudness(wave, window), PeakLimit / Peak(wave));
    for (glm::vec2& frame : wave) frame *= gain;
}

Bytes EncodeVorbis(const Wave& wave, bool stereo) {
    Bytes file;
    SF_VIRTUAL_IO io = AppendingIo();
    SF_INFO info{.samplerate = SampleRate, .channels = stereo ? 2 : 1, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
    SNDFILE* encoder = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!encoder) throw std::runtime_error(sf_strerror(nullptr));

    // The encoder keeps what it is handed on the stack.
    constexpr size_t Block = 4096;
    std::vector<float> samples;
    for (size_t start = 0; start < wave.size(); start += Block) {
        samples.clear();
        for (size_t frame = start; frame < std::min(start + Block, wave.size()); ++frame) {
            samples.push_back(stereo ? wave[frame].x : (wave[frame].x + wave[frame].y) / 2);
            if (stereo) samples.push_back(wave[frame].y);
        }
        // The count is in samples, not frames: a full stereo block has 8192.
        sf_write_float(encoder, samples.data(), static_cast<sf_count_t>(samples.size()));
    }
    // Closing writes out what the encoder still holds, so it must come before `file` is returned.
    sf_close(encoder);
    return file;
}

}  // namespace tamwick::pack
