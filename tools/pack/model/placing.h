#pragma once

#include <vector>

#include "engine/base/math.h"
#include "pack/source/element.h"

// Where the copies of a shape or group go, in its parent's space.
namespace tamwick::pack {

// From `pos`, `rot` and `scale`.
Mat4 PoseOf(const Element& element);
// Writes them back.
void SetPose(Element& element, const Mat4& pose);

// The pose, repeated by `count` and `mirror`.
std::vector<Mat4> Copies(const Element& element);
// The places that a <scatter> picks, about its own origin.
std::vector<Mat4> Scattered(const Element& scatter);

}  // namespace tamwick::pack
