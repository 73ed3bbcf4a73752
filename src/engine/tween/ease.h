#pragma once

#include <string_view>

namespace tamwick {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Exactly 0 at t = 0 and 1 at t = 1; some overshoot between.
float Evaluate(Ease ease, float t);
// By the enumerator's name, in any case.
bool ParseSetting(std::string_view text, Ease& ease);

}  // namespace tamwick
