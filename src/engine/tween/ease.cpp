/*
 * Maps progress from 0 to 1 onto easing curves and finds a curve by its name. Both functions rely
 * on one numbering: after Linear, the enumeration runs through Families with the three Directions
 * inside each, so neither table can be reordered alone.
 */
#include "engine/tween/ease.h"

#include <array>

#include "engine/base/bytes.h"
#include "engine/base/math.h"

namespace tamwick {
namespace {

// Four parabolas that meet at height 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1.
float BounceOut(float t) {
    constexpr float Stiffness = 7.5625f;
    const auto arc = [t](float middle, float floor) { return Stiffness * (t - middle) * (t - middle) + floor; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

// Each family is its "in" curve; "out" mirrors it, and "in-out" joins the two. In the order of the enumeration.
struct Family {
    std::string_view name;
    float (*in)(float t);
};

constexpr std::array<Family, 10> Families{{
    {"sine", [](float t) { return 1 - std::cos(t * Math::Pi / 2); }},
    {"quad", [](float t) { return t * t; }},
    {"cubic", [](float t) { return t * t * t; }},
    {"quart", [](float t) { return t * t * t * t; }},
    {"quint", [](float t) { return t * t * t * t * t; }},
    {"expo", [](float t) { return std::exp2(10 * (t - 1)); }},
    {"circ", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"elastic", [](float t) { return -std::exp2(10 * (t - 1)) * std::sin((t - 1.075f) * 2 * Math::Pi / 0.3f); }},
    {"back", [](float t) { return t * t * (2.70158f * t - 1.70158f); }},
    {"bounce", [](float t) { return 1 - BounceOut(1 - t); }},
}};
constexpr std::array<std::string_view, 3> Directions{"in", "out", "inout"};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Answered before the curves, which may miss the ends: expo gives 2^-10 at 0, not 0.
    if (ease == Ease::Linear || t <= 0 || t >= 1) return Math::Clamp01(t);
    // InOutQuad is 6, so index 5: family 5 / 3 = 1, direction 5 % 3 = 2.
    const int index = static_cast<int>(ease) - 1;
    const auto in = Families[index / 3].in;
    switch (index % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

bool ParseSetting(std::string_view text, Ease& ease) {
    std::string name = AsciiLower(text);
    // "In-Out-Quad" is thus compared as "inoutquad".
    std::erase(name, '-');
    for (size_t index = 0; index < Families.size() * 3; ++index) {
        if (name != std::string(Directions[index % 3]).append(Families[index / 3].name)) continue;
        ease = static_cast<Ease>(index + 1);
        return true;
    }
    // An unknown name also sets Linear, but returns false.
    ease = Ease::Linear;
    return name == "linear";
}

}  // namespace tamwick
