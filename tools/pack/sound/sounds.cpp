/*
 * Renders each Music and Sound definition to a wave, encodes it and adds it to the build as an
 * audio resource. RenderSound mixes the played score with the Tone layers, shapes the ends for
 * looping or for playing once, and sets the loudness last. PackSounds runs this for all
 * definitions as separate jobs, through the build's cache. When the build is checking or wants a
 * report, each job also measures the decoded result, and after all jobs have ended the figures are
 * turned into faults, a table or both.
 */
#include "pack/sound/sounds.h"

#include <fmt/format.h>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "pack/build.h"
#include "pack/sound/band.h"
#include "pack/sound/figures.h"
#include "pack/sound/tone.h"

namespace tamwick::pack {
namespace {

// In decibels: music over its whole length, an effect over its loudest moment. The music sits well under the
// effects (about 5 LU on a loudness meter), so that a tap or a reward is heard over it.
constexpr float MusicLevel = -29;
// The definition's level is added to this, so an effect with level -3 aims at -22.
constexpr float EffectLevel = -19;
// The same 150 ms over which m_LoudestMoment is measured, so the report shows an effect by the
// measure that set its level.
constexpr double MomentSeconds = 0.15;
// A sound that starts at full height clicks; this is too short to soften the attack that one hears. The codec
// smears the first and last frames, so a little silence goes before and after.
constexpr double FadeInSeconds = 0.004;
constexpr double LeadSeconds = 0.002;

// Lengthens the wave by LeadSeconds at each end and ramps up the frames after the leading silence.
void FadeIn(Wave& wave) {
    wave.insert(wave.begin(), FrameAt(LeadSeconds), glm::vec2(0));
    wave.resize(wave.size() + FrameAt(LeadSeconds), glm::vec2(0));
    // In a very short sound the ramp shrinks to a quarter of the padded wave. The lead takes at
    // most half, so the ramp stays inside the wave.
    const size_t fade = std::min(FrameAt(FadeInSeconds), wave.size() / 4);
    for (size_t frame = 0; frame < fade; ++frame) {
        const float along = static_cast<float>(frame) / static_cast<float>(fade);
        // Half a cosine rises from 0 through 0.5 in the middle towards 1, and is flat at both
        // ends, so neither the silence before nor the sound after meets a corner.
        wave[FrameAt(LeadSeconds) + frame] *= (1 - std::cos(along * 3.14159265f)) / 2;
    }
}

bool IsMusic(const Element& definition) { return definition.m_Tag == "Music"; }
// Music loops without asking. For an effect the attribute is also the length of the loop in
// seconds, which RenderSound uses.
bool Loops(const Element& definition) { return IsMusic(definition) || definition.Number("loop", 0) > 0; }

// The town's music is heard for hours; every other track plays for minutes at a time.
double ShortestFor(const Element& definition) {
    if (!IsMusic(definition)) return 0;
    return definition.Get("use") == "town" ? 180 : 120;
}

struct Measured {
    // Not owned. Stays null when the job for this slot ended early, which is how PackSounds finds
    // the slots to drop.
    const Element* m_Definition = nullptr;
    SoundFigures m_Figures;
};

// The form in which figures are cached. FiguresOf reads the values back by position, so both must
// name the same fields in the same order, and a change of that order needs a new cache key, or
// older texts land in the wrong fields. A bare {} writes enough digits for a number to read back
// unchanged.
std::string FiguresText(const SoundFigures& f) {
    return fmt::format("{} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}", f.m_Seconds, f.m_Peak, f.m_TruePeak,
                       f.m_Clipped, f.m_Integrated, f.m_LoudestMoment, f.m_FirstSample, f.m_LastSample, f.m_StartRise,
                       f.m_SeamStep, f.m_SeamJump, f.m_Breaks, f.m_Bright, f.m_Quiet, f.m_Rumble, f.m_Side);
}

SoundFigures FiguresOf(std::string_view text) {
    SoundFigures f;
    std::istringstream in{std::string(text)};
    in >> f.m_Seconds >> f.m_Peak >> f.m_TruePeak >> f.m_Clipped >> f.m_Integrated >> f.m_LoudestMoment >>
        f.m_FirstSample >> f.m_LastSample >> f.m_StartRise >> f.m_SeamStep >> f.m_SeamJump >> f.m_Breaks >>
        f.m_Bright >> f.m_Quiet >> f.m_Rumble >> f.m_Side;
    return f;
}

// Sorts its own copy. With an even count it takes the mean of the middle two: -30, -29, -27, -20
// gives -28.
float Median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void WriteFigures(const std::filesystem::path& file, std::vector<Measured> sounds) {
    std::ranges::sort(sounds, [](const Measured& a, const Measured& b) {
        // False sorts before true, so music comes first, and each group goes by name.
        return std::pair(!IsMusic(*a.m_Definition), a.m_Definition->Required("name")) <
               std::pair(!IsMusic(*b.m_Definition), b.m_Definition->Required("name"));
    });
    std::vector<float> music, effects;
    for (const Measured& sound : sounds) {
        if (IsMusic(*sound.m_Definition)) {
            // Each kind is summed up by the measure its level was set with: the whole track for
            // music, the loudest moment for effects.
            music.push_back(sound.m_Figures.m_Integrated);
        } else {
            effects.push_back(sound.m_Figures.m_LoudestMoment);
        }
    }
    std::ofstream out(file);
    // An empty list has no smallest element to read, so its range is shown as 0, as Median does.
    out << fmt::format("{} tracks, integrated {:.1f} to {:.1f} LUFS (median {:.1f}); ", music.size(),
                       music.empty() ? 0 : *std::ranges::min_element(music),
                       music.empty() ? 0 : *std::ranges::max_element(music), Median(music));
    out << fmt::format("{} effects, loudest 150 ms {:.1f} to {:.1f} LUFS (median {:.1f}).\n\n", effects.size(),
                       effects.empty() ? 0 : *std::ranges::min_element(effects),
                       effects.empty() ? 0 : *std::ranges::max_element(effects), Median(effects));
    // The heading, the rule under it and the rows below must keep the same 18 columns in the same
    // order.
    out << "| sound | loops | s | peak dBFS | true peak | clipped | integrated LUFS | loudest 150 ms | first | last | "
           "start rise dB | seam step | seam jump | breaks | % above 5 kHz | % under -60 dB | % under 40 Hz | side dB "
           "|\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [definition, f] : sounds) {
        out << fmt::format(
            "| {}{} | {} | {:.2f} | {:.1f} | {:.1f} | {} | {:.1f} | {:.1f} | {:.4f} | {:.4f} | {:.1f} | "
            "{:.4f} | {:.4f} | {} | {:.2f} | {:.0f} | {:.1f} | {:.1f} |\n",
            IsMusic(*definition) ? "Music/" : "", definition->Required("name"), Loops(*definition) ? "yes" : "",
            f.m_Seconds, f.m_Peak, f.m_TruePeak, f.m_Clipped, f.m_Integrated, f.m_LoudestMoment, f.m_FirstSample,
            f.m_LastSample, f.m_StartRise, f.m_SeamStep, f.m_SeamJump, f.m_Breaks, f.m_Bright, f.m_Quiet, f.m_Rumble,
            f.m_Side);
    }
}

}  // namespace

Wave RenderSound(const Element& definition) {
    // Includes the attributes that are read elsewhere: ReadScore takes tempo, bar and swing, and
    // ShortestFor takes use.
    definition.Allow("name level loop tempo bar swing reverb use");
    const Score score = ReadScore(definition);
    const Wave played = Perform(score, definition.Number("reverb", 0.4f));
    Wave mix;
    // Brings the played part to a peak of 1 before the tones are added, so their balance does not
    // depend on how loud the players came out: a peak of 0.25 is raised by 4. Without notes there
    // is nothing to scale, and the division by 0 is avoided.
    if (const float peak = Peak(played); peak > 0) MixInto(mix, played, 0, 1 / peak);
    // Drawn from the name, and shared by the layers in the order they are written.
    Dice dice(definition.Required("name"));
    for (const Element& layer : definition.m_Children) {
        if (layer.m_Tag == "Tone") {
            AddTone(mix, layer, dice);
        } else if (layer.m_Tag != "Section" && layer.m_Tag != "Play") {
            definition.Fail("can hold only Tone, Play and Section");
        }
    }
    // Has to come before the loudness is set, as no gain lifts silence to a level.
    if (Peak(mix) == 0) definition.Fail("is silent");

    // Music loops at the end of its last section, not where the last note dies away: four bars of
    // 8 steps at tempo 120 make 8 seconds.
    const size_t loop = FrameAt(IsMusic(definition) ? score.m_Seconds : definition.Number("loop", 0));
    if (loop > 0) {
        // A loop gets no lead or fade, since silence at the seam would be heard as a gap at every
        // turn.
        FoldIntoLoop(mix, loop);
    } else {
        // Trimming goes first, so that the silence FadeIn appends is not up for trimming.
        TrimTail(mix);
        FadeIn(mix);
    }
    // Loudness is set after folding or fading, because both change what is measured.
    const float level = definition.Number("level", 0);
    if (IsMusic(definition)) {
        SetLoudness(mix, mix.size(), MusicLevel + level);
    } else {
        SetLoudness(mix, FrameAt(MomentSeconds), EffectLevel + level);
    }
    return mix;
}

void PackSounds(Build& build) {
    // The long jobs go first, to keep all cores busy to the end.
    std::vector<const Element*> definitions;
    for (const char* tag : {"Music", "Sound"}) {
        for (const Element& definition : build.Definitions(tag)) definitions.push_back(&definition);
    }
    const bool measuring = build.Checking() || !build.ReportFolder().empty();
    // One slot for each definition, made before the jobs start: each job writes only to its own
    // index, so the vector never grows under them and needs no lock.
    std::vector<Measured> measured(definitions.size());
    build.ForEach(definitions.size(), [&](size_t index) {
        const Element& definition = *definitions[index];
        const bool music = IsMusic(definition);
        // The key of the cache. Editing the definition changes it; a change in the rendering code
        // shows in it only through SoundVersion.
        const std::string recipe = SoundVersion() + definition.ToXml();
        const auto encode = [&] { return EncodeVorbis(RenderSound(definition), music); };
        const Blob encoded = build.Cached(recipe, encode);
        build.AddResource("audio", (music ? "Audio/Music/" : "Audio/Game/") + definition.Required("name"), encoded,
                          definition.m_Place);
        if (!measuring) return;
        // The prefix keeps the figures apart from the encoded sound of the same recipe. They are
        // taken from the decoded file, so what the codec does to the wave is counted.
        const Blob figures = build.Cached("figures " + recipe, [&] {
            const DecodedSound decoded = DecodeVorbis(encoded);
            return ToBytes(FiguresText(MeasureSound(decoded.m_Wave, decoded.m_Stereo, Loops(definition))));
        });
        // Comes last in the job, so a slot is filled only when rendering and measuring both
        // succeeded.
        measured[index] = {&definition, FiguresOf(AsText(figures))};
    });
    if (!measuring) return;
    // A sound that could not be made has its fault already.
    std::erase_if(measured, [](const Measured& sound) { return !sound.m_Definition; });
    // Faults are reported here, after the jobs, so they come in the order of the definitions and
    // not in the order the jobs finished.
    if (build.Checking()) {
        for (const auto& [definition, figures] : measured) {
            for (const std::string& fault : SoundFaults(figures, Loops(*definition), ShortestFor(*definition))) {
                build.Fault(definition->m_Place,
                            fmt::format("the sound \"{}\" {}", definition->Required("name"), fault));
            }
        }
    }
    if (!build.ReportFolder().empty()) {
        std::filesystem::create_directories(build.ReportFolder());
        WriteFigures(build.ReportFolder() / "sounds.md", measured);
    }
}

}  // namespace tamwick::pack
