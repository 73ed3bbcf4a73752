#include "pack/sound/sounds.h"

#include "pack/build.h"
#include "pack/sound/band.h"
#include "pack/sound/tone.h"

namespace tamwick::pack {
namespace {

// In decibels: music over its whole length, an effect over its loudest moment.
constexpr float MusicLevel = -24;
constexpr float EffectLevel = -19;
constexpr double MomentSeconds = 0.15;

bool IsMusic(const Element& definition) { return definition.m_Tag == "Music"; }

}  // namespace

Wave RenderSound(const Element& definition) {
    definition.Allow("name level loop tempo bar swing reverb");
    const Score score = ReadScore(definition);
    const Wave played = Perform(score, definition.Number("reverb", 0.4f));
    Wave mix;
    if (const float peak = Peak(played); peak > 0) MixInto(mix, played, 0, 1 / peak);
    Dice dice(definition.Required("name"));
    for (const Element& layer : definition.m_Children) {
        if (layer.m_Tag == "Tone") {
            AddTone(mix, layer, dice);
        } else if (layer.m_Tag != "Section" && layer.m_Tag != "Play") {
            definition.Fail("can hold only Tone, Play and Section");
        }
    }
    if (Peak(mix) == 0) definition.Fail("is silent");

    const size_t loop = FrameAt(IsMusic(definition) ? score.m_Seconds : definition.Number("loop", 0));
    if (loop > 0) {
        FoldIntoLoop(mix, loop);
    } else {
        TrimTail(mix);
    }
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
    build.ForEach(definitions.size(), [&](size_t index) {
        const Element& definition = *definitions[index];
        const bool music = IsMusic(definition);
        const auto encode = [&] { return EncodeVorbis(RenderSound(definition), music); };
        build.AddResource("audio", (music ? "Audio/Music/" : "Audio/Game/") + definition.Required("name"),
                          build.Cached(SoundVersion() + definition.ToXml(), encode), definition.m_Place);
    });
}

}  // namespace tamwick::pack
