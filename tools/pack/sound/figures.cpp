/*
 * Measures a sound and puts its faults into words. MeasureSound takes a whole wave and fills a
 * SoundFigures from separate passes: weighted loudness, true peak, steps and breaks, shares of the
 * spectrum and quiet stretches. SoundFaults turns those figures into messages, judging a loop by
 * its seam and other sounds by their two ends. DecodeVorbis yields the wave and stereo flag that
 * MeasureSound takes, from an encoded file in memory. Levels are floored before each logarithm, so
 * silence gives a very low number instead of minus infinity.
 */
#include "pack/sound/figures.h"

#include <fmt/format.h>
#include <sndfile.h>
#include <algorithm>
#include <array>
#include <numbers>

namespace tamwick::pack {
namespace {

constexpr double Pi = std::numbers::pi;

// Takes an amplitude, hence the factor 20: 0.5 gives about -6 dB, and silence stops at -180. Lufs
// takes a power, hence its factor 10.
double ToDecibels(double height) { return 20 * std::log10(std::max(height, 1e-9)); }
double Lufs(double power) { return -0.691 + 10 * std::log10(std::max(power, 1e-12)); }

// One second-order section, in direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // The last two inputs and outputs. They carry over from call to call, so a filter serves one
    // channel, fed in order from its first frame.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The ear's weighting for loudness: a lift of 4 dB above about 1.7 kHz, and a cut below about 40 Hz.
std::array<Biquad, 2> Weighting() {
    constexpr double ShelfHz = 1681.974450955533, ShelfDb = 3.999843853973347, ShelfQ = 0.7071752369554196;
    constexpr double CutHz = 38.13547087602444, CutQ = 0.5003270373238773;
    const double k = std::tan(Pi * ShelfHz / SampleRate);
    const double vh = std::pow(10.0, ShelfDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / ShelfQ + k * k;
    const Biquad shelf{(vh + vb * k / ShelfQ + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / ShelfQ + k * k) / a0,
                       2 * (k * k - 1) / a0, (1 - k / ShelfQ + k * k) / a0};
    const double c = std::tan(Pi * CutHz / SampleRate);
    const double c0 = 1 + c / CutQ + c * c;
    // The numerator 1, -2, 1 sums to zero, so a constant offset in the wave adds nothing to the
    // loudness once the filter has settled.
    const Biquad cut{1, -2, 1, 2 * (c * c - 1) / c0, (1 - c / CutQ + c * c) / c0};
    return {shelf, cut};
}

// The weighted power of each frame, both channels of a stereo sound added.
std::vector<double> WeightedPower(const Wave& wave, bool stereo) {
    std::vector<double> power(wave.size(), 0);
    // A mono sound is measured on its first channel alone; adding a second, equal one would raise
    // it by 3 dB. Each channel starts with fresh filters, as they remember what they have heard.
    for (int channel = 0; channel < (stereo ? 2 : 1); ++channel) {
        auto [shelf, cut] = Weighting();
        for (size_t frame = 0; frame < wave.size(); ++frame) {
            const double weighted = cut(shelf(wave[frame][channel]));
            power[frame] += weighted * weighted;
        }
    }
    return power;
}

// The mean power of the loudest stretch of `window` frames. A sound shorter than that is heard with the silence after
// it.
double LoudestPower(const std::vector<double>& power, size_t window) {
    window = std::max<size_t>(window, 1);
    double sum = 0, most = 0;
    // A running sum: each frame enters once and leaves `window` frames later. Powers of 1, 4, 1
    // with a window of 2 give sums of 1, 5, 5 and a result of 2.5. Dividing by the full window is
    // what counts the missing frames of a short sound as silence.
    for (size_t frame = 0; frame < power.size(); ++frame) {
        sum += power[frame];
        if (frame >= window) sum -= power[frame - window];
        most = std::max(most, sum);
    }
    return most / static_cast<double>(window);
}

// Blocks of 400 ms, a quarter apart; silence and what lies 10 LU under the mean do not count.
double Integrated(const std::vector<double>& power) {
    const size_t block = FrameAt(0.4), step = block / 4;
    if (power.size() < block) return Lufs(LoudestPower(power, block));
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= power.size(); start += step) {
        double sum = 0;
        for (size_t frame = start; frame < start + block; ++frame) sum += power[frame];
        blocks.push_back(sum / static_cast<double>(block));
    }
    // Used twice: first with a fixed gate at -70, then with one 10 below the mean that this gave.
    // Blocks at -20 and -50 average about -23, so the second gate is -33, the quiet block drops
    // out and the result is -20. If no block passes, the mean is 0 and nothing is divided by zero.
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        for (const double mean : blocks) {
            if (Lufs(mean) > gate) sum += mean, ++count;
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    return Lufs(gatedMean(Lufs(gatedMean(-70)) - 10));
}

// The height between the frames, by a windowed sinc four times a frame.
float TruePeak(const Wave& wave, int channel) {
    constexpr int Reach = 12;
    std::array<std::array<double, 2 * Reach>, 3> taps{};
    for (int phase = 0; phase < 3; ++phase) {
        const double offset = (phase + 1) / 4.0;
        for (int tap = 0; tap < 2 * Reach; ++tap) {
            // The distance from the point between frames to the frame under this tap. Tap 11 is
            // the frame just before the point and tap 12 the one after. The distance stays within
            // 11.75, inside the window's reach of 12, and is never 0, since the offsets are
            // quarters.
            const double x = tap - Reach + 1 - offset;
            const double window = 0.5 + 0.5 * std::cos(Pi * x / Reach);
            taps[phase][tap] = (x == 0 ? 1 : std::sin(Pi * x) / (Pi * x)) * window;
        }
    }
    double peak = 0;
    const long size = static_cast<long>(wave.size());
    for (long frame = 0; frame < size; ++frame) {
        // The frames themselves count too, so the true peak never falls below the sample peak of
        // this channel.
        peak = std::max(peak, static_cast<double>(std::abs(wave[frame][channel])));
        for (const auto& phase : taps) {
            double sum = 0;
            for (int tap = 0; tap < 2 * Reach; ++tap) {
                const long at = frame + tap - Reach + 1;
                if (at >= 0 && at < size) sum += phase[tap] * wave[at][channel];
            }
            peak = std::max(peak, std::abs(sum));
        }
    }
    return static_cast<float>(peak);
}

float Height(glm::vec2 frame) { return std::max(std::abs(frame.x), std::abs(frame.y)); }

// The root mean square of the first stretch, and of the loudest, of this many frames.
std::pair<double, double> FirstAndLoudest(const Wave& wave, size_t window) {
    std::vector<double> power;
    for (const glm::vec2& frame : wave) power.push_back(Height(frame) * Height(frame));
    double first = 0;
    // The sum is divided by a full millisecond even if the wave is shorter, as LoudestPower does
    // with its window.
    for (size_t frame = 0; frame < std::min(FrameAt(0.001), power.size()); ++frame) first += power[frame];
    first /= static_cast<double>(std::max<size_t>(FrameAt(0.001), 1));
    return {std::sqrt(first), std::sqrt(LoudestPower(power, window))};
}

// An isolated jump stands far above the curvature around it. A loop is measured round its seam too.
size_t Breaks(const Wave& wave, bool loops, size_t& atSeam) {
    constexpr float Factor = 8, Least = 0.02f;
    const long size = static_cast<long>(wave.size()), reach = static_cast<long>(FrameAt(0.01));
    const long seamReach = static_cast<long>(FrameAt(0.02));
    size_t breaks = 0;
    atSeam = 0;
    // Under 40 ms there is too little around a jump to compare it with, so no breaks are reported.
    if (size < 4 * reach) return 0;
    for (int channel = 0; channel < 2; ++channel) {
        const auto at = [&](long frame) {
            // The remainder of a negative number is negative in C++, so the size is added before a
            // second remainder: frame -1 becomes the last one.
            if (loops) return wave[((frame % size) + size) % size][channel];
            return wave[std::clamp(frame, 0L, size - 1)][channel];
        };
        // The second difference: zero on a straight slope, large where the wave jumps. A lone step
        // of 0.1 in an otherwise level wave bends by 0.1 and then -0.1. With a reach of 480 frames
        // the local mean is about 0.0046, and eight times that is 0.036, so both frames count as
        // breaks.
        const auto bend = [&](long frame) { return at(frame + 1) - 2 * at(frame) + at(frame - 1); };
        const long first = loops ? -reach : 1, last = loops ? size + reach : size - 1;
        double sum = 0;
        for (long frame = first - reach; frame <= first + reach; ++frame) sum += bend(frame) * bend(frame);
        for (long frame = first; frame < last; ++frame) {
            const float here = std::abs(bend(frame));
            // The sum covers `reach` bends on either side of this frame and the frame's own. It is
            // updated by adding and subtracting, so rounding can leave it slightly below zero,
            // which the square root must not see.
            const double local = std::sqrt(std::max(sum, 0.0) / static_cast<double>(2 * reach + 1));
            if (here > Least && here > Factor * local) {
                ++breaks;
                if (loops && (frame < seamReach || frame >= size - seamReach)) ++atSeam;
            }
            const float entering = bend(frame + reach + 1), leaving = bend(frame - reach);
            sum += entering * entering - leaving * leaving;
        }
    }
    return breaks;
}

// A second-order high-pass, for the share of the energy that lies above `hertz`.
// Or, with `above` false, below it.
float ShareOfEnergy(const Wave& wave, double hertz, bool above) {
    const double w = 2 * Pi * hertz / SampleRate, alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
    // The high-pass numerator sums to zero, so a steady offset yields nothing; the low-pass one
    // matches the sum of its denominator, so the offset passes whole. The result is a percentage,
    // and 0 for silence.
    const double a0 = 1 + alpha, ends = (above ? 1 + c : 1 - c) / 2 / a0, middle = (above ? -(1 + c) : 1 - c) / a0;
    double all = 0, high = 0;
    for (int channel = 0; channel < 2; ++channel) {
        Biquad filter{ends, middle, ends, -2 * c / a0, (1 - alpha) / a0};
        for (const glm::vec2& frame : wave) {
            const double filtered = filter(frame[channel]);
            all += frame[channel] * frame[channel];
            high += filtered * filtered;
        }
    }
    return all > 0 ? static_cast<float>(100 * high / all) : 0;
}

// The share of 10 ms stretches whose level lies under -60 dBFS.
float QuietShare(const Wave& wave) {
    const size_t stretch = FrameAt(0.01);
    size_t quiet = 0, count = 0;
    // A last stretch shorter than 10 ms is left out, and a wave with no full stretch gives 0.
    for (size_t start = 0; start + stretch <= wave.size(); start += stretch, ++count) {
        double power = 0;
        for (size_t frame = start; frame < start + stretch; ++frame) power += Height(wave[frame]) * Height(wave[frame]);
        quiet += ToDecibels(std::sqrt(power / static_cast<double>(stretch))) < -60;
    }
    return count ? static_cast<float>(100.0 * static_cast<double>(quiet) / static_cast<double>(count)) : 0;
}

}  // namespace

SoundFigures MeasureSound(const Wave& wave, bool stereo, bool loops) {
    SoundFigures figures;
    if (wave.empty()) return figures;
    figures.m_Seconds = static_cast<double>(wave.size()) / SampleRate;
    float peak = 0, truePeak = 0;
    for (const glm::vec2& frame : wave) {
        peak = std::max(peak, Height(frame));
        figures.m_Clipped += (std::abs(frame.x) >= ClipLevel) + (stereo && std::abs(frame.y) >= ClipLevel);
    }
    // For a mono sound, clipping, true peak and loudness look at the first channel only; the other
    // figures read both.
    for (int channel = 0; channel < (stereo ? 2 : 1); ++channel) truePeak = std::max(truePeak, TruePeak(wave, channel));
    figures.m_Peak = static_cast<float>(ToDecibels(peak));
    figures.m_TruePeak = static_cast<float>(ToDecibels(truePeak));

    const std::vector<double> power = WeightedPower(wave, stereo);
    figures.m_Integrated = static_cast<float>(Integrated(power));
    figures.m_LoudestMoment = static_cast<float>(Lufs(LoudestPower(power, FrameAt(0.15))));

    figures.m_FirstSample = Height(wave.front());
    figures.m_LastSample = Height(wave.back());
    const auto [first, loudest] = FirstAndLoudest(wave, FrameAt(0.01));
    // How far the loudest 10 ms stand above the first millisecond: 0.5 against 0.05 is a rise of
    // 20 dB. A value near 0 means that the sound starts at full force.
    figures.m_StartRise = static_cast<float>(ToDecibels(loudest) - ToDecibels(first));
    figures.m_SeamStep = Height(wave.front() - wave.back());
    // A wave that moves fast moves as fast across its seam; only a step beyond its neighbours' is a click.
    float around = 0;
    const size_t reach = std::min<size_t>(32, wave.size() / 2);
    // Finds the largest step between neighbouring frames near either end. If the seam steps by
    // 0.05 and the wave by up to 0.04 around it, the jump is only 0.01. The reach is limited to
    // half the wave, so short sounds stay within bounds.
    for (size_t frame = 1; frame < reach; ++frame) {
        around = std::max({around, Height(wave[frame] - wave[frame - 1]),
                           Height(wave[wave.size() - frame] - wave[wave.size() - frame - 1])});
    }
    figures.m_SeamJump = std::max(0.0f, figures.m_SeamStep - around);
    size_t atSeam = 0;
    figures.m_Breaks = Breaks(wave, loops, atSeam);
    // A break found near the seam lifts the jump to at least 1, so this one figure carries both
    // signs of a click to SoundFaults.
    if (atSeam > 0) figures.m_SeamJump = std::max(figures.m_SeamJump, 1.0f);
    figures.m_Bright = ShareOfEnergy(wave, 5000, true);
    figures.m_Rumble = ShareOfEnergy(wave, 40, false);
    double mid = 0, side = 0;
    for (const glm::vec2& frame : wave) {
        // Mid is the sum of the channels and side their difference. Equal channels give a very low
        // figure, and a sound in one channel only gives 0 dB, as both powers are then the same.
        mid += (frame.x + frame.y) * (frame.x + frame.y);
        side += (frame.x - frame.y) * (frame.x - frame.y);
    }
    figures.m_Side = static_cast<float>(10 * std::log10(std::max(side, 1e-12) / std::max(mid, 1e-12)));
    figures.m_Quiet = QuietShare(wave);
    return figures;
}

DecodedSound DecodeVorbis(ByteView file) {
    // Stands in for an open file. The callbacks are plain C function pointers and cannot capture,
    // so they reach the bytes and the position through the data pointer; this object must outlive
    // the decoder.
    struct Reader {
        ByteView m_File;
        sf_count_t m_At = 0;
    } reader{file};
    SF_VIRTUAL_IO io{
        .get_filelen = [](void* data) { return static_cast<sf_count_t>(static_cast<Reader*>(data)->m_File.size()); },
        .seek =
            [](sf_count_t offset, int whence, void* data) {
                Reader& r = *static_cast<Reader*>(data);
                const sf_count_t size = static_cast<sf_count_t>(r.m_File.size());
                const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? r.m_At : size;
                r.m_At = std::clamp<sf_count_t>(base + offset, 0, size);
                return r.m_At;
            },
        .read =
            [](void* out, sf_count_t count, void* data) {
                Reader& r = *static_cast<Reader*>(data);
                // At the end of the bytes fewer are handed over, down to 0, which the decoder
                // takes as the end of the file.
                count = std::min(count, static_cast<sf_count_t>(r.m_File.size()) - r.m_At);
                std::copy_n(r.m_File.data() + r.m_At, count, static_cast<uint8_t*>(out));
                r.m_At += count;
                return count;
            },
        .write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; },
        .tell = [](void* data) { return static_cast<Reader*>(data)->m_At; }};
    SF_INFO info{};
    SNDFILE* decoder = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!decoder) return {};
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    // Fewer frames may come out than the header promised, so the loop below goes by this count.
    const sf_count_t frames = sf_readf_float(decoder, samples.data(), info.frames);
    sf_close(decoder);
    DecodedSound sound{.m_Stereo = info.channels > 1};
    for (sf_count_t frame = 0; frame < frames; ++frame) {
        const float* at = &samples[static_cast<size_t>(frame * info.channels)];
        // With one channel both indices are 0, so a mono sound fills both sides alike. With more
        // than two, the first and last are taken.
        sound.m_Wave.emplace_back(at[0], at[info.channels - 1]);
    }
    return sound;
}

std::vector<std::string> SoundFaults(const SoundFigures& figures, bool loops, double shortest) {
    std::vector<std::string> faults;
    if (figures.m_Clipped > 0) faults.push_back(fmt::format("clips in {} samples", figures.m_Clipped));
    if (loops && figures.m_SeamJump > SeamClick) {
        faults.push_back(
            fmt::format("clicks where it loops (a step of {:.3f} from its end to its start)", figures.m_SeamStep));
    }
    // A start is faulted once at most: a click is reported in place of a hard start, which is
    // checked only if the first sample is low enough.
    if (!loops && figures.m_FirstSample > StartClick) {
        faults.push_back(fmt::format("starts with a click (first sample {:.3f})", figures.m_FirstSample));
    } else if (!loops && figures.m_StartRise < HardStart) {
        faults.push_back(
            fmt::format("starts hard: its first millisecond is within {:.1f} dB of its loudest", figures.m_StartRise));
    }
    if (!loops && figures.m_LastSample > EndClick) {
        faults.push_back(fmt::format("ends with a click (last sample {:.4f})", figures.m_LastSample));
    }
    // A `shortest` of 0 switches this check off, since no sound lasts less than that.
    if (figures.m_Seconds < shortest) {
        faults.push_back(
            fmt::format("lasts {:.0f} s, but its use asks for {:.0f} s at least", figures.m_Seconds, shortest));
    }
    return faults;
}

}  // namespace tamwick::pack
