#pragma once

#include <string_view>
#include <vector>

namespace tamwick {

// A smooth curve through keys, flat before the first and after the last.
struct AnimationCurve {
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    // In order of time. The default is the straight line from (0, 0) to (1, 1).
    std::vector<Key> keys = {{0, 0, 0, 1}, {1, 1, 1, 0}};

    // A curve without keys gives `time` back.
    float Evaluate(float time) const;
};

// In a template: "time value [inTangent outTangent]" for each key, with commas between the keys.
bool ParseSetting(std::string_view text, AnimationCurve& curve);

}  // namespace tamwick
