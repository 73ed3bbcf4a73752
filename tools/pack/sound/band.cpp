/*
 * Renders a score to a stereo wave with FluidSynth. Perform seats each player on the channel of
 * its index, turns the notes into a sorted list of key events, and alternates between rendering up
 * to an event and sending it. The length of the wave so far serves as the clock, so events must
 * arrive in order of their frames.
 */
#include "pack/sound/band.h"

#include <fluidsynth.h>
#include <algorithm>
#include <memory>
#include <mutex>

namespace tamwick::pack {
namespace {

constexpr const char* SoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
constexpr double RingSeconds = 3;
constexpr int DrumBank = 128;
constexpr int PanControl = 10;
constexpr int ReverbControl = 91;

// A key going down or, with no velocity, coming up.
struct KeyEvent {
    // The order of these members is the sorting order. At the same frame a release, with velocity
    // 0, comes before a press, so a key struck again just as its last note ends is not silenced at
    // once.
    size_t m_Frame;
    int m_Velocity;
    int m_Channel;
    int m_Key;

    auto operator<=>(const KeyEvent&) const = default;
};

std::vector<KeyEvent> KeyEvents(const Score& score) {
    std::vector<KeyEvent> events;
    for (const Note& note : score.m_Notes) {
        const int channel = static_cast<int>(note.m_Player);
        events.push_back({FrameAt(note.m_Start), note.m_Velocity, channel, note.m_Key});
        events.push_back({FrameAt(note.m_End), 0, channel, note.m_Key});
    }
    std::ranges::sort(events);
    return events;
}

class Synthesizer {
public:
    Synthesizer() {
        // FluidSynth sets up its shared tables unguarded.
        static std::mutex starting;
        // Held until the constructor returns, so performances on several threads set up one after
        // another.
        const std::scoped_lock lock(starting);
        m_Settings.reset(new_fluid_settings());
        fluid_settings_setnum(m_Settings.get(), "synth.sample-rate", SampleRate);
        // Unpacking the whole font would take longer than all the playing.
        fluid_settings_setint(m_Settings.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(m_Settings.get(), "synth.lock-memory", 0);
        fluid_settings_setint(m_Settings.get(), "synth.midi-channels", 32);
        fluid_settings_setint(m_Settings.get(), "synth.chorus.active", 0);
        fluid_settings_setnum(m_Settings.get(), "synth.reverb.room-size", 0.55);
        fluid_settings_setnum(m_Settings.get(), "synth.reverb.damp", 0.4);
        m_Synth.reset(new_fluid_synth(m_Settings.get()));
        m_Font = fluid_synth_sfload(m_Synth.get(), SoundFont, 0);
        if (m_Font == FLUID_FAILED) throw std::runtime_error("the sound font is not installed");
    }

    void Seat(int channel, const Player& player, float reverb) {
        if (fluid_synth_program_select(m_Synth.get(), channel, m_Font, player.m_Drums ? DrumBank : 0,
                                       player.m_Program) == FLUID_FAILED) {
            throw std::runtime_error("a score has more players than the synthesizer can seat");
        }
        // Maps a pan of -1, 0 and 1 to the controller values 1, 64 and 127.
        fluid_synth_cc(m_Synth.get(), channel, PanControl, static_cast<int>(64 + 63 * player.m_Pan));
        fluid_synth_cc(m_Synth.get(), channel, ReverbControl, static_cast<int>(127 * reverb));
    }

    void Press(const KeyEvent& event) {
        fluid_synth_noteon(m_Synth.get(), event.m_Channel, event.m_Key, event.m_Velocity);
    }

    // Events that share a frame add no sound between them, as the wave is already long enough.
    // Left and right go to offsets 0 and 1 with a stride of 2, which interleaves them into the
    // frames.
    void PlayUntil(size_t frame, Wave& wave) {
        const size_t start = wave.size();
        if (frame <= start) return;
        wave.resize(frame);
        fluid_synth_write_float(m_Synth.get(), static_cast<int>(frame - start), &wave[start], 0, 2, &wave[start], 1, 2);
    }

private:
    // Declared before the synthesizer so that it is destroyed after it: the synthesizer uses these
    // settings for as long as it lives.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> m_Settings{nullptr, delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> m_Synth{nullptr, delete_fluid_synth};
    int m_Font = 0;
};

}  // namespace

Wave Perform(const Score& score, float reverb) {
    if (score.m_Notes.empty()) return {};
    Synthesizer synthesizer;
    for (size_t index = 0; index < score.m_Players.size(); ++index) {
        synthesizer.Seat(static_cast<int>(index), score.m_Players[index], reverb);
    }
    Wave wave;
    for (const KeyEvent& event : KeyEvents(score)) {
        synthesizer.PlayUntil(event.m_Frame, wave);
        synthesizer.Press(event);
    }
    // After the last release, the tails and the reverb still need time to fade.
    synthesizer.PlayUntil(wave.size() + FrameAt(RingSeconds), wave);
    return wave;
}

}  // namespace tamwick::pack
