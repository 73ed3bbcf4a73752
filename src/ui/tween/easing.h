#pragma once

// The easing formulas of the UI tweens. Each takes a progress from 0 to 1.
namespace tamwick::UIEasing {

enum class Method {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    BounceIn,
    BounceOut,
    BackIn,
    BackOut,
    ElasticIn,
    ElasticOut,
    SineIn,
    SineOut,
};

// Clamps `progress` to 0..1 and eases it. `steeper` sharpens the three Ease methods.
float Apply(Method method, float progress, bool steeper = false);

float BounceLogic(float t);
float EaseBackInLogic(float t);
float EaseBackOutLogic(float t);
float EaseElasticInLogic(float t);
float EaseElasticOutLogic(float t);
float EaseSineInLogic(float t);
float EaseSineOutLogic(float t);

}  // namespace tamwick::UIEasing
