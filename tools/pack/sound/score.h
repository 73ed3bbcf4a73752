#pragma once

#include <string>
#include <vector>

#include "pack/source/element.h"

namespace tamwick::pack {

// An instrument with its place in the mix.
struct Player {
    int m_Program = 0;  // General MIDI
    bool m_Drums = false;
    float m_Pan = 0;

    bool operator==(const Player&) const = default;
};

struct Note {
    size_t m_Player = 0;
    int m_Key = 0;
    int m_Velocity = 0;
    double m_Start = 0;  // seconds
    double m_End = 0;
};

struct Score {
    std::vector<Player> m_Players;
    std::vector<Note> m_Notes;
    double m_Seconds = 0;
};

// The <Section>s of a definition, one after another, and the <Play>s that stand directly in it.
Score ReadScore(const Element& definition);

}  // namespace tamwick::pack
