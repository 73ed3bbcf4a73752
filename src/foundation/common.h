#pragma once

#include "engine/base/bytes.h"
#include "engine/base/math.h"

namespace tamwick {

namespace Common {

// The point at t on the uniform spline from p1 (0) to p2 (1).
Vec3 CatmullRomPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
// The device's id, cut to the 20 characters that the login carries.
const std::string& GetIMEICode();
// 32 lower-case digits.
std::string GetMD5Hash(ByteView bytes);

}  // namespace Common

namespace GameConfig {
using Common::CatmullRomPoint;
}

namespace MD5Create {

std::string GetMD5Hash(std::string_view text);
// Ignores letter case.
bool VerifyMD5Hash(std::string_view text, std::string_view hash);

}  // namespace MD5Create
}  // namespace tamwick
