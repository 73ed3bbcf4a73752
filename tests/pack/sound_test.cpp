#include <gmock/gmock.h>
#include <sndfile.h>

#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "pack/sound/score.h"
#include "pack/sound/sounds.h"
#include "pack/sources.h"

namespace tamwick::pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Wave Decode(const std::string& name) {
    static const std::filesystem::path path = MakeTempFolder() / "sound.ogg";
    EXPECT_FALSE(Files::Replace(path, Resources::Find("audio", name).value()));
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<float> samples(info.frames * info.channels);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    Wave wave;
    for (size_t at = 0; at < samples.size(); at += info.channels) {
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
    EXPECT_THAT(keys, ElementsAre(45, 45, 41, 43, 78, 70, 62, 65));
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

TEST(Sound, PackedSoundsAreAudibleUnclippedAndEndWhereTheyBegin) {
    const std::vector<std::string> names = Resources::Names("audio");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const Wave wave = Decode(name);
        ASSERT_FALSE(wave.empty()) << name;
        EXPECT_LT(Peak(wave), 0.95f) << name;
        EXPECT_GT(Loudness(wave, FrameAt(0.15)), FromDecibels(-33)) << name;
        EXPECT_LT(Peak({wave.front() - wave.back()}), 0.04f) << name;
    }
}

}  // namespace
}  // namespace tamwick::pack
