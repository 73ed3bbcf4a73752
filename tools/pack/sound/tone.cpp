/*
 * Synthesises tones frame by frame and lays their repeats into a mix. AddTone reads the settings
 * into one Tone, renders it afresh for each repeat with a tuning of its own, scales the result to
 * the wanted peak and passes it to MixInto. Within Render a frame goes from the oscillator through
 * the vowel resonances, the band, low and high filters and then the envelope. The random numbers
 * come from a Dice shared with the caller, so the number and order of draws are part of the sound:
 * one draw more changes what follows.
 */
#include "pack/sound/tone.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <map>
#include <numbers>

namespace tamwick::pack {
namespace {

constexpr float Turn = 2 * std::numbers::pi_v<float>;
// Every tone starts and ends in silence, or it would click.
constexpr float AttackSeconds = 0.002f;
// At 32000 frames a second the attack takes 64 frames and this release 384.
constexpr float ReleaseSeconds = 0.012f;

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

const std::map<std::string_view, Waveform> Waveforms = {{"sine", Waveform::Sine},
                                                        {"triangle", Waveform::Triangle},
                                                        {"saw", Waveform::Saw},
                                                        {"square", Waveform::Square},
                                                        {"noise", Waveform::Noise}};

// The three resonances of a man's mouth, in hertz.
const std::map<std::string_view, glm::vec3> Vowels = {
    {"a", {750, 1150, 2500}}, {"e", {540, 1800, 2500}}, {"i", {290, 2250, 3000}}, {"o", {500, 850, 2450}},
    {"u", {320, 750, 2300}},  {"l", {360, 1250, 2800}}, {"r", {470, 1300, 1700}}, {"m", {250, 1000, 2200}}};

template <typename Value>
Value Named(const std::map<std::string_view, Value>& values, std::string_view name, const Element& tone) {
    const auto found = values.find(name);
    if (found == values.end()) tone.Fail(fmt::format("\"{}\" is no waveform or vowel", name));
    return found->second;
}

// The points of a curve are spread evenly over the tone; `along` is from 0 to 1.
template <typename Value>
Value Follow(const std::vector<Value>& curve, float along, Value fallback) {
    if (curve.empty()) return fallback;
    // With three points, `along` 0.75 gives place 1.5, halfway between the second and the third.
    // The min below keeps the last point, or a single one, from reading past the end.
    const float place = along * static_cast<float>(curve.size() - 1);
    const size_t before = static_cast<size_t>(place);
    return glm::mix(curve[before], curve[std::min(before + 1, curve.size() - 1)], glm::fract(place));
}

// A state-variable filter, which stays stable while its frequency sweeps.
class Filter {
public:
    float Low(float input, float hertz) { return Step(input, hertz, 0.7f).x; }
    // The raw band output peaks at q, so the division brings the centre frequency back to its
    // input level.
    float Band(float input, float hertz, float q) { return Step(input, hertz, q).y / q; }
    float High(float input, float hertz) {
        constexpr float Q = 0.7f;
        const glm::vec2 lowAndBand = Step(input, hertz, Q);
        return input - lowAndBand.y / Q - lowAndBand.x;
    }

private:
    // Advances the filter by one frame and returns low and band. The two members are its memory,
    // so a Filter belongs to one signal and must be stepped once a frame, in order.
    glm::vec2 Step(float input, float hertz, float q) {
        // The tangent shoots up towards half the sample rate, so the frequency is held to 0.45 of
        // the rate, 14400 Hz.
        const float tuning = std::tan(Turn / 2 * std::min(hertz / SampleRate, 0.45f));
        // Low and band depend on each other within the same frame; this solves for the band
        // directly instead of using the last frame's value.
        const float band = (m_Band + tuning * (input - m_Low)) / (1 + tuning * (tuning + 1 / q));
        const float low = m_Low + tuning * band;
        m_Band = 2 * band - m_Band;
        m_Low = 2 * low - m_Low;
        return {low, band};
    }

    float m_Band = 0, m_Low = 0;
};

// A saw with its edge rounded over one frame, which keeps high notes free of aliasing.
float Saw(float phase, float step) {
    // `edge` is 1 at the jump and 0 from one step away. At phase 0 the plain saw is -1 and the
    // correction +1, so the wave crosses 0 there.
    const float edge = std::max(0.0f, 1 - std::min(phase, 1 - phase) / step);
    return 2 * phase - 1 + (phase < 0.5f ? edge * edge : -edge * edge);
}

float Oscillate(Waveform waveform, float phase, float step, float noise) {
    switch (waveform) {
        case Waveform::Sine: return std::sin(Turn * phase);
        // The shift makes the triangle start at 0 and rise like the sine: phase 0.25 gives 1 and
        // 0.75 gives -1.
        case Waveform::Triangle: return 4 * std::abs(glm::fract(phase + 0.75f) - 0.5f) - 1;
        case Waveform::Saw: return Saw(phase, step);
        // Two saws half a period apart cancel their slopes, which leaves -1 in the first half and
        // 1 in the second.
        case Waveform::Square: return Saw(phase, step) - Saw(glm::fract(phase + 0.5f), step);
        case Waveform::Noise: return noise;
    }
    return 0;
}

// One oscillator through its filters and envelope.
class Tone {
public:
    // With `say` the default is a saw, whose overtones give the resonances something to pass; a
    // sine has none. With `shape` the default decay is 0, so the curve alone sets the course of
    // the level.
    explicit Tone(const Element& source)
        : m_Waveform(Named(Waveforms, source.Get("wave", source.Has("say") ? "saw" : "sine"), source)),
          m_Seconds(source.Number("len", 0.2f)),
          m_Decay(source.Number("decay", source.Has("shape") ? 0 : 5)),
          m_Q(source.Number("q", 1)),
          m_Breath(source.Number("breath", 0)),
          m_Throat(source.Number("throat", 1)),
          m_Vibrato(source.Vector("vibrato", glm::vec2(0))),
          m_Tremolo(source.Vector("tremolo", glm::vec2(0))),
          m_Pitch(source.Numbers("hz")),
          m_Shape(source.Numbers("shape")),
          m_Low(source.Numbers("low")),
          m_High(source.Numbers("high")),
          m_Band(source.Numbers("band")) {
        // Several vowels form a curve like the other settings, so "a i" glides from one to the
        // other.
        for (const std::string& vowel : Split(source.Get("say"))) m_Vowels.push_back(Named(Vowels, vowel, source));
    }

    // `tuning` scales the pitch and the band.
    Wave Render(float tuning, Dice& dice) const {
        Wave wave(FrameAt(m_Seconds));
        // New filters for each render keep the ringing of one repeat out of the next.
        Filter low, band, high;
        std::array<Filter, 3> mouth;
        float phase = 0;
        for (size_t frame = 0; frame < wave.size(); ++frame) {
            const float time = static_cast<float>(frame) / SampleRate;
            const float along = time / m_Seconds;
            const float wobble = 1 + m_Vibrato.y * std::sin(Turn * m_Vibrato.x * time);
            // Without `hz` the pitch is 440 Hz, a step of 0.01375 a frame.
            const float step = Follow(m_Pitch, along, 440.0f) * tuning * wobble / SampleRate;
            // Drawn even if the tone has no noise in it, so that a change of `wave` or `breath`
            // leaves the later draws as they were.
            const float noise = dice.Between(-1, 1);
            float sample = glm::mix(Oscillate(m_Waveform, phase, step, noise), noise, m_Breath);
            // Summing the steps keeps the wave unbroken while the pitch slides.
            phase = glm::fract(phase + step);

            if (!m_Vowels.empty()) sample = Speak(sample, along, mouth);
            if (!m_Band.empty()) sample = band.Band(sample, Follow(m_Band, along, 0.0f) * tuning, m_Q);
            if (!m_Low.empty()) sample = low.Low(sample, Follow(m_Low, along, 0.0f));
            if (!m_High.empty()) sample = high.High(sample, Follow(m_High, along, 0.0f));
            wave[frame] = glm::vec2(sample * Envelope(time, along));
        }
        return wave;
    }

private:
    float Speak(float sample, float along, std::array<Filter, 3>& mouth) const {
        // `throat` moves the three resonances together: 1.2 turns the 750, 1150 and 2500 Hz of "a"
        // into 900, 1380 and 3000.
        const glm::vec3 resonances = Follow(m_Vowels, along, {}) * m_Throat;
        return mouth[0].Band(sample, resonances[0], 5) - 0.8f * mouth[1].Band(sample, resonances[1], 8) +
               0.4f * mouth[2].Band(sample, resonances[2], 10);
    }

    float Envelope(float time, float along) const {
        const float ends = std::min({1.0f, time / AttackSeconds, (m_Seconds - time) / ReleaseSeconds});
        const float flutter = 1 - m_Tremolo.y * (1 - std::cos(Turn * m_Tremolo.x * time)) / 2;
        // The decay counts over the tone's length, not in seconds: the default 5 ends near
        // exp(-5), about 0.007, however long the tone is.
        return ends * flutter * Follow(m_Shape, along, 1.0f) * std::exp(-m_Decay * along);
    }

    Waveform m_Waveform;
    float m_Seconds, m_Decay, m_Q, m_Breath, m_Throat;
    glm::vec2 m_Vibrato, m_Tremolo;  // rate and depth
    std::vector<float> m_Pitch, m_Shape, m_Low, m_High, m_Band;
    std::vector<glm::vec3> m_Vowels;
};

}  // namespace

void AddTone(Wave& mix, const Element& source, Dice& dice) {
    source.Allow(
        "wave at len gain hz shape decay vibrato tremolo low high band q say throat breath count every rise fade "
        "loose");
    const Tone tone(source);
    const float every = source.Number("every", 0.1f);
    const float loose = source.Number("loose", 0);
    float time = source.Number("at", 0), gain = source.Number("gain", 1), tuning = 1;
    for (int left = source.Integer("count", 1); left > 0; --left) {
        // `loose` detunes by up to half its value: 0.1 gives 5 percent either way.
        const Wave wave = tone.Render(tuning * (1 + dice.Between(-loose, loose) / 2), dice);
        const float peak = Peak(wave);
        // An empty wave, from a length that rounds to no frames, also ends here, before the
        // division by the peak.
        if (!(peak > 0)) source.Fail("is silent");
        // Dividing by the peak makes `gain` the peak of the repeat, whatever the filters took
        // away.
        MixInto(mix, wave, FrameAt(time), gain * (1 - dice.Between(0, loose)) / peak);
        time += every * (1 + dice.Between(-loose, loose));
        // The factors build up: with a `rise` of 2, three repeats sound at 1, 2 and 4 times the
        // pitch.
        tuning *= source.Number("rise", 1);
        gain *= source.Number("fade", 1);
    }
}

}  // namespace tamwick::pack
