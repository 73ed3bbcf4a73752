/*
 * Checks sound at three stages: the notes and faults that come of XML sources, the figures
 * measured on synthetic waves, and the packed sounds themselves. Sine makes the test tones,
 * MeasureSound turns a wave into figures, and SoundFaults puts into words what is wrong with them.
 * Decode brings a packed resource back to a Wave by way of a file.
 */
#include <gmock/gmock.h>
#include <sndfile.h>

#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "pack/sound/figures.h"
#include "pack/sound/score.h"
#include "pack/sound/sounds.h"
#include "pack/sources.h"

namespace tamwick::pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Wave Decode(const std::string& name) {
    // One file serves every call and is overwritten each time, since sf_open reads from a path.
    static const std::filesystem::path path = MakeTempFolder() / "sound.ogg";
    EXPECT_FALSE(Files::Replace(path, Resources::Find("audio", name).value()));
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<float> samples(info.frames * info.channels);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    Wave wave;
    for (size_t at = 0; at < samples.size(); at += info.channels) {
        // With one channel both indexes name the same sample, so a mono sound fills both sides.
        wave.emplace_back(samples[at], samples[at + info.channels - 1]);
    }
    return wave;
}

TEST(Sound, ScoreFollowsItsChordsAndRepeatsToFillTheSection) {
    const Score score = ReadScore(ParseXml(R"(
        <Music tempo='60' bar='4'>
          <Section chords='Am F,G'><Play on='bass' low='c2'>1 .</Play></Section>
          <Section chords='Bb'><Play on='flute'>. f#5-- |</Play><Play on='harp' low='c4'>x---</Play></Section>
        </Music>)",
                                           "a.xml")[0]);
    std::vector<int> keys;
    for (const Note& note : score.m_Notes) keys.push_back(note.m_Key);
    // Keys count semitones, with c4 at 60. A step lasts half a second, so the two-step bass figure
    // sounds four times in the first two bars: A twice, then F and G for half a bar each, from c2
    // (36) upwards. Notes keep the order of the source, so the flute's 78 comes before the harp's
    // B flat, D and F, though the harp starts earlier.
    EXPECT_THAT(keys, ElementsAre(45, 45, 41, 43, 78, 70, 62, 65));
    // The second section begins at 4 s; a step of rest puts the flute at 4.5, and its three steps
    // end at 6.
    EXPECT_DOUBLE_EQ(score.m_Notes[4].m_Start, 4.5);
    EXPECT_NEAR(score.m_Notes[4].m_End, 6, 0.02);
    EXPECT_DOUBLE_EQ(score.m_Seconds, 6);
}

TEST(Sound, BadSourcesAreFaults) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Play on='flute'>c4-- | d4</Play>", "bar line comes after 3 steps"},
        {"<Section chords='C'><Play on='flute'>c4--</Play></Section>", "do not fill"},
        {"<Section chords='Cx'/>", "no kind of chord"},
        {"<Play on='flute'>x</Play>", "outside a section"},
        {"<Play on='kazoo'>c4</Play>", "no instrument"},
        {"<Tone shape='0'/>", "is silent"},
    };
    for (const auto& [layer, fault] : cases) {
        const auto build = BuildOf({{"sound/a.xml", "<Sound name='s'>" + layer + "</Sound>"}});
        PackSounds(*build);
        EXPECT_THAT(FaultsOf(*build), HasSubstr(fault)) << layer;
    }
}

Wave Sine(double hertz, double seconds, float height, double phase = 0) {
    Wave wave(FrameAt(seconds));
    for (size_t frame = 0; frame < wave.size(); ++frame) {
        wave[frame] = glm::vec2(height * static_cast<float>(std::sin(2 * M_PI * hertz * frame / SampleRate + phase)));
    }
    return wave;
}

TEST(SoundFigures, LoudnessAndPeaksReadAsAMeterWould) {
    // A full-scale tone of 1 kHz in one channel reads -3 LUFS; the silence before it is gated out of the whole
    // (it would take 2 LU off), all but the blocks that straddle the start.
    Wave tone = Sine(997, 3, 1);
    tone.insert(tone.begin(), FrameAt(2), glm::vec2(0));
    const SoundFigures mono = MeasureSound(tone, false, false);
    EXPECT_NEAR(mono.m_Integrated, -3.01, 0.3);
    // The loudest moment lies wholly within the tone, so it is held to a closer tolerance than the
    // whole.
    EXPECT_NEAR(mono.m_LoudestMoment, -3.01, 0.1);
    // Two silent seconds out of five, in per cent.
    EXPECT_NEAR(mono.m_Quiet, 40, 1);
    EXPECT_LT(mono.m_Bright, 1);
    EXPECT_GT(MeasureSound(Sine(9000, 1, 0.5f), false, false).m_Bright, 90);
    EXPECT_GT(MeasureSound(Sine(25, 3, 0.5f), false, false).m_Rumble, 70);
    EXPECT_LT(mono.m_Rumble, 1);
    // A height of 0.1 is -20 dB. In one channel the tone would read about -23; counted in both it
    // gains 3.
    EXPECT_NEAR(MeasureSound(Sine(997, 3, 0.1f), true, false).m_Integrated, -20, 0.1);
    // Samples a quarter of a cycle apart, each 45 degrees off the crest: the wave between them rises 3 dB higher.
    const SoundFigures between = MeasureSound(Sine(SampleRate / 4.0, 1, 0.5f, M_PI / 4), false, true);
    // Each sample is 0.5 * sin 45° = 0.354 high, or -9.03 dB, while the crest between them reaches
    // 0.5, or -6.02 dB.
    EXPECT_NEAR(between.m_Peak, -9.03, 0.05);
    EXPECT_NEAR(between.m_TruePeak, -6.02, 0.3);
    // A loud low hum counts for less than the same at 1 kHz.
    EXPECT_LT(MeasureSound(Sine(30, 3, 0.5f), false, false).m_Integrated, -14);
}

TEST(SoundFigures, FaultsAreWhatAListenerHears) {
    const auto faults = [](Wave wave, bool loops, double shortest = 0) {
        return fmt::format("{}", fmt::join(SoundFaults(MeasureSound(wave, false, loops), loops, shortest), "; "));
    };
    Wave soft = Sine(440, 1, 0.3f);
    for (size_t frame = 0; frame < soft.size(); ++frame) {
        // Fades 200 frames in and out, so that neither end of the tone is abrupt.
        soft[frame] *= std::min({1.0f, frame / 200.0f, (soft.size() - frame) / 200.0f});
    }
    EXPECT_EQ(faults(soft, false), "");
    EXPECT_EQ(faults(Sine(500, 1, 0.3f), true), "") << "whole cycles loop without a seam";
    // A phase of 1 radian makes the first sample 0.3 * sin 1 = 0.25 instead of silence.
    EXPECT_THAT(faults(Sine(440, 1, 0.3f, 1), false), HasSubstr("starts with a click"));
    EXPECT_THAT(faults(Sine(440, 1, 0.3f, M_PI), false), HasSubstr("ends with a click"));
    // 440.44 cycles: the wave stops at about 0.11 and jumps back to 0 at the seam.
    EXPECT_THAT(faults(Sine(440, 1.001, 0.3f), true), HasSubstr("clicks where it loops"));
    EXPECT_THAT(faults(Sine(440, 1, 1.2f), false), HasSubstr("clips in"));
    EXPECT_THAT(faults(Sine(500, 1, 0.3f), true, 120), HasSubstr("lasts 1 s, but its use asks for 120 s"));

    // Full height within the first millisecond, though the very first sample is silent.
    Wave hard = Sine(440, 1, 0.3f);
    for (size_t frame = 0; frame < 8; ++frame) hard[frame] *= frame / 8.0f;
    // Fades the end, so that the tone does not break off at full height as well.
    for (size_t frame = hard.size() - 300; frame < hard.size(); ++frame) hard[frame] *= (hard.size() - frame) / 300.0f;
    EXPECT_THAT(faults(hard, false), HasSubstr("starts hard"));
}

TEST(Sound, PackedSoundsAreAudibleUnclippedAndEndWhereTheyBegin) {
    const std::vector<std::string> names = Resources::Names("audio");
    // Without any names the loop below would check nothing and still pass.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const Wave wave = Decode(name);
        // Stops here on an empty wave, since front() and back() below need a frame.
        ASSERT_FALSE(wave.empty()) << name;
        EXPECT_LT(Peak(wave), 0.95f) << name;
        EXPECT_GT(Loudness(wave, FrameAt(0.15)), FromDecibels(-33)) << name;
        // A wave of a single frame, the step between the last frame and the first, so that Peak
        // can measure it.
        EXPECT_LT(Peak({wave.front() - wave.back()}), 0.04f) << name;
    }
}

}  // namespace
}  // namespace tamwick::pack
