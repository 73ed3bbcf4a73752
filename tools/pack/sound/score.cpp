/*
 * Turns a definition's Section and Play elements into timed notes for a list of players.
 * ScoreReader walks the children once, in order: a Section first fills m_Bars with its chords,
 * then each Play becomes a Phrase of Strokes on a grid of steps, repeated over the section. Every
 * stroke is resolved to MIDI keys and seconds only when its notes are added, so chord tones follow
 * the harmony at each repeat. The reader's state is the start of the current section and its bars,
 * and an empty m_Bars means that no section is open.
 */
#include "pack/sound/score.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "pack/source/dice.h"

namespace tamwick::pack {
namespace {

constexpr int Octave = 12;

// Numbers count from 0, so the violin is 40 where lists that count from 1 have 41. The 0 of the
// drums selects no melodic program: PlayerOf sets m_Drums by the name.
const std::map<std::string_view, int> Programs = {
    {"epiano", 4},     {"celesta", 8},    {"glockenspiel", 9},  {"musicbox", 10},    {"vibes", 11},
    {"marimba", 12},   {"xylophone", 13}, {"bells", 14},        {"organ", 16},       {"accordion", 21},
    {"harmonica", 22}, {"guitar", 24},    {"steelguitar", 25},  {"jazzguitar", 26},  {"bass", 32},
    {"ebass", 33},     {"violin", 40},    {"cello", 42},        {"tremolo", 44},     {"pizzicato", 45},
    {"harp", 46},      {"timpani", 47},   {"strings", 48},      {"slowstrings", 49}, {"trumpet", 56},
    {"trombone", 57},  {"tuba", 58},      {"mutedtrumpet", 59}, {"horn", 60},        {"brass", 61},
    {"sax", 66},       {"oboe", 68},      {"bassoon", 70},      {"clarinet", 71},    {"flute", 73},
    {"ocarina", 79},   {"banjo", 105},    {"kalimba", 108},     {"applause", 126},   {"drums", 0}};

// Semitones above the root, by what follows the root's name.
const std::map<std::string_view, std::vector<int>> ChordKinds = {
    {"", {0, 4, 7}},       {"m", {0, 3, 7}},   {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
    {"M7", {0, 4, 7, 11}}, {"sus", {0, 5, 7}}, {"dim", {0, 3, 6}}};

// Takes a letter with its sharp or flat off the front of the text; gives its semitones above C.
int TakePitchClass(std::string_view& text, const Element& source) {
    // The position of a letter is its distance from C in semitones, with spaces standing for the
    // black keys: "e" is at 4 and "f" at 5.
    constexpr std::string_view Letters = "c d ef g a b";
    const size_t letter = text.empty() ? Letters.npos : Letters.find(static_cast<char>(std::tolower(text[0])));
    if (letter == Letters.npos) source.Fail(fmt::format("\"{}\" is no note or chord", text));
    text.remove_prefix(1);
    // The result may leave the octave: "cb" gives -1 and "b#" gives 12. ReadKey and FirstKeyFrom
    // both work with such values as they are.
    const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    if (accidental != 0) text.remove_prefix(1);
    return static_cast<int>(letter) + accidental;
}

// "c4" is 60.
int ReadKey(std::string_view name, const Element& source) {
    std::string_view rest = name;
    const int pitchClass = TakePitchClass(rest, source);
    if (rest.size() != 1 || !std::isdigit(rest[0])) source.Fail(fmt::format("the note \"{}\" needs an octave", name));
    // Octave 0 starts at key 12, hence the added 1: "g3" is (3 + 1) * 12 + 7 = 55.
    return (rest[0] - '0' + 1) * Octave + pitchClass;
}

// Lowest key at or above low with the given pitch class. The remainder of a negative number is
// negative in C++, so an octave is added and the remainder taken again: for low 55 and C, -55 % 12
// is -7, which becomes 5 and gives key 60.
int FirstKeyFrom(int low, int pitchClass) { return low + ((pitchClass - low) % Octave + Octave) % Octave; }

class Chord {
public:
    // TakePitchClass shortens name while m_Root is set, so the body looks up only what follows the
    // root: "f#m7" leaves "m7", and a plain "c" leaves the empty text of the major chord.
    Chord(std::string_view name, const Element& source) : m_Root(TakePitchClass(name, source)) {
        const auto kind = ChordKinds.find(name);
        if (kind == ChordKinds.end()) source.Fail(fmt::format("\"{}\" is no kind of chord", name));
        m_Intervals = kind->second;
    }

    // Counts up through the chord from its root, which is tone 0.
    int Tone(size_t tone, int low) const {
        // Past the last interval the count starts over an octave higher. For "c" from low 55, tone
        // 2 is 60 + 7 = 67 and tone 3 is 60 + 0 + 12 = 72.
        const int octaves = static_cast<int>(tone / m_Intervals.size());
        return FirstKeyFrom(low, m_Root) + m_Intervals[tone % m_Intervals.size()] + octaves * Octave;
    }

    // All tones inside one octave, so that the voices move little from chord to chord.
    std::vector<int> Voicing(int low) const {
        std::vector<int> keys;
        // Each interval is placed on its own, so the keys lie from low to low + 11 and are not
        // sorted. From 55, "c" gives 60, 64, 55 and "f" gives 65, 57, 60.
        for (const int interval : m_Intervals) keys.push_back(FirstKeyFrom(low, m_Root + interval));
        return keys;
    }

private:
    int m_Root;
    // Points into ChordKinds, which lives as long as the program, so copying a Chord copies no
    // intervals.
    std::span<const int> m_Intervals;
};

// A note, chord tone or chord as written, on the grid of steps.
struct Stroke {
    std::string m_Name;
    // Counted from the start of the phrase until ReadPlay shifts it to the start of the section.
    int m_Step = 0;
    int m_Steps = 0;
};

struct Phrase {
    std::vector<Stroke> m_Strokes;
    // Counts the rests too, so it can reach past the end of the last stroke.
    int m_Steps = 0;
};

// Each word is a name followed by dashes that hold it and dots that rest: "c4--." sounds for 3
// steps, rests for 1 and moves the phrase on by 4. A word of dots alone is a rest.
Phrase ReadPhrase(const Element& play, int barSteps) {
    Phrase phrase;
    for (const std::string& word : Split(play.InnerText())) {
        if (word == "|") {
            // Bar lines are only a check on the writer's counting and take no time; they may be
            // left out.
            if (phrase.m_Steps % barSteps == 0) continue;
            play.Fail(fmt::format("a bar line comes after {} steps; a bar has {}", phrase.m_Steps, barSteps));
        }
        const std::string name = word.substr(0, word.find_first_of("-."));
        if (word.find_first_not_of("-.", name.size()) != word.npos)
            play.Fail(fmt::format("\"{}\" lacks a space", word));
        const int held = name.empty() ? 0 : 1 + static_cast<int>(std::ranges::count(word, '-'));
        if (held > 0) phrase.m_Strokes.push_back({name, phrase.m_Steps, held});
        phrase.m_Steps += held + static_cast<int>(std::ranges::count(word, '.'));
    }
    // At least one stroke also means at least one step, and ReadPlay divides by the number of
    // steps.
    if (phrase.m_Strokes.empty()) play.Fail("has no notes");
    return phrase;
}

class ScoreReader {
public:
    // A step is half a beat: at tempo 120 it lasts 30 / 120 = 0.25 seconds, and the usual bar of 8
    // steps has four beats.
    explicit ScoreReader(const Element& definition)
        : m_StepSeconds(30 / definition.Number("tempo", 120)),
          m_BarSteps(definition.Integer("bar", 8)),
          m_Swing(definition.Number("swing", 0)) {
        // A tempo of 0 would make the step infinite, and m_BarSteps is a divisor throughout the
        // reader.
        if (!std::isfinite(m_StepSeconds) || m_StepSeconds <= 0 || m_BarSteps <= 0) {
            definition.Fail("needs a tempo and a bar above 0");
        }
        for (const Element& child : definition.m_Children) {
            if (child.m_Tag == "Section") ReadSection(child);
            if (child.m_Tag == "Play") ReadPlay(child);
        }
        // Only sections add to the length; a Play that stands directly in the definition does not.
        m_Score.m_Seconds = m_SectionStart * m_StepSeconds;
    }

    Score m_Score;

private:
    // The bars must be complete before any Play is read, because they set how long it repeats and
    // which chords it finds. They are cleared last, after SectionSteps has used them to move the
    // start of the next section.
    void ReadSection(const Element& section) {
        section.Allow("chords");
        for (const std::string& bar : Split(section.Required("chords"))) {
            std::vector<Chord>& chords = m_Bars.emplace_back();
            for (const std::string& name : Split(bar, ",")) chords.emplace_back(name, section);
            if (chords.empty()) section.Fail("has a bar without a chord");
        }
        for (const Element& play : section.m_Children) {
            if (!play.m_Tag.empty()) ReadPlay(play);
        }
        m_SectionStart += SectionSteps();
        m_Bars.clear();
    }

    // Inside a section the phrase repeats until the section is full.
    void ReadPlay(const Element& play) {
        play.Allow("on gain pan low shift");
        const Phrase phrase = ReadPhrase(play, m_BarSteps);
        const int steps = m_Bars.empty() ? phrase.m_Steps : SectionSteps();
        // The phrase must fit a whole number of times: 8 steps fill a section of 16 twice, while 6
        // steps or 24 fail.
        if (steps % phrase.m_Steps != 0) {
            play.Fail(fmt::format("has {} steps, which do not fill the section's {}", phrase.m_Steps, steps));
        }
        const size_t player = PlayerOf(play);
        for (int start = 0; start < steps; start += phrase.m_Steps) {
            // The stroke is a copy, so each repeat shifts the phrase's own steps afresh. AddNotes
            // gets the shifted step and so finds the chord of that repeat.
            for (Stroke stroke : phrase.m_Strokes) {
                stroke.m_Step += start;
                AddNotes(stroke, player, play);
            }
        }
    }

    void AddNotes(const Stroke& stroke, size_t player, const Element& play) {
        constexpr float UsualVelocity = 88;
        constexpr double Gap = 0.015;  // lets a repeated note speak
        // The first step of a bar is stressed and the odd steps between the beats are lighter.
        const float accent = stroke.m_Step % m_BarSteps == 0 ? 1.05f : stroke.m_Step % 2 == 0 ? 1 : 0.94f;
        // A synthesizer's amplitude goes with the square of the velocity.
        const float velocity = UsualVelocity * std::sqrt(play.Number("gain", 1)) * accent;
        // A gain of 0.25 halves the velocity, from 88 to 44, before accent and touch. The result
        // is kept at 1 or more because MIDI takes a note-on of velocity 0 as a note-off.
        for (const int key : Keys(stroke, play)) {
            m_Score.m_Notes.push_back({
                .m_Player = player,
                .m_Key = key + play.Integer("shift", 0),
                .m_Velocity = std::clamp(static_cast<int>(velocity + m_Touch.Between(-3, 3)), 1, 127),
                .m_Start = Seconds(stroke.m_Step),
                .m_End = Seconds(stroke.m_Step + stroke.m_Steps) - Gap,
            });
        }
    }

    // A name may join several parts with "+": "x" is the whole chord, a digit from 1 counts up its
    // tones, and the rest are plain notes. Only chord tones depend on low.
    std::vector<int> Keys(const Stroke& stroke, const Element& play) const {
        std::vector<int> keys;
        const int low = ReadKey(play.Get("low", "g3"), play);
        for (const std::string& name : Split(stroke.m_Name, "+")) {
            if (name == "x") {
                std::ranges::copy(ChordAt(stroke.m_Step, play).Voicing(low), std::back_inserter(keys));
            } else if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') {
                keys.push_back(ChordAt(stroke.m_Step, play).Tone(name[0] - '1', low));
            } else {
                keys.push_back(ReadKey(name, play));
            }
        }
        return keys;
    }

    // A bar's chords share its steps evenly, rounded down: with 8 steps, two chords change at step
    // 4 and three at steps 3 and 6. A held note keeps the chord it starts on.
    const Chord& ChordAt(int step, const Element& play) const {
        if (m_Bars.empty()) play.Fail("plays chord tones outside a section");
        const std::vector<Chord>& bar = m_Bars[step / m_BarSteps];
        return bar[step % m_BarSteps * bar.size() / m_BarSteps];
    }

    // Plays with the same instrument and pan share one player; another pan makes a new one.
    // Players are only appended, so the indexes in earlier notes stay valid.
    size_t PlayerOf(const Element& play) {
        const std::string& instrument = play.Required("on");
        const auto program = Programs.find(instrument);
        if (program == Programs.end()) play.Fail(fmt::format("there is no instrument \"{}\"", instrument));
        const Player player{program->second, instrument == "drums", play.Number("pan", 0)};
        std::vector<Player>& players = m_Score.m_Players;
        const size_t index = std::ranges::find(players, player) - players.begin();
        if (index == players.size()) players.push_back(player);
        return index;
    }

    int SectionSteps() const { return static_cast<int>(m_Bars.size()) * m_BarSteps; }
    // Swing delays the odd steps by a part of a step: at 0.25 seconds a step and swing 0.2, step 3
    // falls at 0.8 instead of 0.75. Ends of notes pass through here too, so they move with the
    // next note's start.
    double Seconds(int step) const { return (m_SectionStart + step + step % 2 * m_Swing) * m_StepSeconds; }

    double m_StepSeconds;
    int m_BarSteps;
    double m_Swing;
    // In steps from the start of the score.
    int m_SectionStart = 0;
    std::vector<std::vector<Chord>> m_Bars;  // of the section being read
    Dice m_Touch;
};

}  // namespace

Score ReadScore(const Element& definition) { return ScoreReader(definition).m_Score; }

}  // namespace tamwick::pack
