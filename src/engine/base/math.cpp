/*
 * Transforms boxes and supplies scalar, angle, vector and rotation helpers, as functions that
 * share no state. Several guard input that would divide by zero or give a NaN, so equal ends, a
 * zero length or a zero vector has a defined answer. PingPong and DeltaAngle rest on Repeat, and
 * the direction helpers on UnitOrZero.
 */
#include "engine/base/math.h"

#include <limits>

namespace tamwick {

// Moves the center, then adds up how far each transformed half-axis reaches along x, y and z,
// which saves transforming eight corners. A quarter turn about y takes half sizes (1, 2, 3) to (3,
// 2, 1). The matrix must be affine, since w is dropped.
Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 center = matrix * Vec4(Center(), 1);
    const Vec3 half = Size() / 2.0f;
    Vec3 reach(0);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * half[axis];
    return {center - reach, center + reach};
}

namespace Math {
namespace {

constexpr float TooShort = 1e-5f;

template <class Vector>
Vector UnitOrZero(Vector vector) {
    const float length = glm::length(vector);
    return length > TooShort ? vector / length : Vector(0);
}

// Rounding must not turn a zero angle into 359.9999.
float ToPositiveDegrees(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    if (std::abs(degrees) < 1e-4f) return 0;
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

int TruncToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float Repeat(float value, float length) {
    if (length <= 0) return 0;
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can lift a tiny negative value to length itself: -1e-9 with length 360 wraps to
    // 360, which must become 0 to stay in range.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// With length 3, value 4 stays 4 in [0, 6), lies 1 away from 3, and gives 2.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// The tolerance is relative, so it shrinks to nothing near zero: 0 and 1e-9 are not approximately
// equal.
bool Approximately(float a, float b) { return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b)); }

float MoveTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return to > from ? from + maxStep : from - maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

Vec3 Normalized(Vec3 vector) { return UnitOrZero(vector); }
Vec2 Normalized(Vec2 vector) { return UnitOrZero(vector); }

float Angle(Vec3 a, Vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    return lengths > 0 ? std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * RadToDeg : 0;
}

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * DegToRad, Normalized(axis)); }

Quat Euler(Vec3 degrees) {
    const Vec3 radians = degrees * DegToRad;
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

// Reads the angles back from the matrix of Euler's y * x * z product; m is indexed by column, then
// row, so m[2][1] is -sin x. The arcsine keeps x within 90 degrees of level, so Euler angles with
// x = 100 come back as a different triple for the same rotation.
Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double sinX = std::clamp(-m[2][1], -1.0, 1.0);
    const float x = ToPositiveDegrees(std::asin(sinX));
    // Looking straight up or down, y and z turn about the same axis: give all of it to y.
    if (std::abs(sinX) > 0.9999999) return {x, ToPositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {x, ToPositiveDegrees(std::atan2(m[2][0], m[2][2])), ToPositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3(0)) return {1, 0, 0, 0};
    Vec3 right = Normalized(glm::cross(up, forward));
    // A forward parallel to up leaves no right, so an axis that forward does not lie along stands
    // in.
    if (right == Vec3(0)) right = std::abs(forward.x) < 0.5f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace Math
}  // namespace tamwick
