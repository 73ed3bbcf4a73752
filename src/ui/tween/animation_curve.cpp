/*
 * Evaluates a keyed curve with a cubic between neighbouring keys, and reads such a curve from
 * text. ParseSetting replaces the caller's keys only once the whole text has been read and its
 * times are in order, which the binary search in Evaluate relies on.
 */
#include "ui/tween/animation_curve.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace tamwick {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return time;
    // The first key later than `time`, so the span below is above zero even where two keys share a
    // time.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    // A cubic Hermite segment.
    const Key& previous = *std::prev(next);
    const float span = next->time - previous.time;
    const float t = (time - previous.time) / span;
    const float rise = next->value - previous.value;
    // Each bend is how far a tangent strays from the straight line; the default keys give 1 * 1 -
    // 1 = 0.
    const float bendAtStart = previous.outTangent * span - rise;
    const float bendAtEnd = rise - next->inTangent * span;
    return previous.value + rise * t + t * (1 - t) * (bendAtStart * (1 - t) + bendAtEnd * t);
}

bool ParseSetting(std::string_view text, AnimationCurve& curve) {
    std::vector<AnimationCurve::Key> keys;
    std::istringstream list{std::string(text)};
    for (std::string entry; std::getline(list, entry, ',');) {
        std::istringstream numbers(entry);
        AnimationCurve::Key key;
        if (!(numbers >> key.time >> key.value)) return false;
        // Blanks after the value do not count as tangents.
        const bool hasTangents = !numbers.eof() && !(numbers >> std::ws).eof();
        if (hasTangents && !(numbers >> key.inTangent >> key.outTangent)) return false;
        keys.push_back(key);
    }
    if (!std::ranges::is_sorted(keys, {}, &AnimationCurve::Key::time)) return false;
    curve.keys = std::move(keys);
    return true;
}

}  // namespace tamwick
