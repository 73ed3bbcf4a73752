/*
 * Answers shared questions of layout, easing and lookup from the arguments and fixed constants. It
 * keeps no state; only the weighted pick varies between equal calls.
 */
#include "foundation/game_helpers.h"

#include <numeric>

#include "engine/base/random.h"
#include "foundation/enum_helper.h"
#include "foundation/game_constants.h"

namespace tamwick::GameConfig {
namespace {

constexpr float HOME_SIZE = 121.5f;
constexpr int ACHIEVEMENT_ID_BASE = 9000;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool IsZero(float value) { return Math::Approximately(value, 0); }

}  // namespace

bool IsPosInHomeRange(float x, float z) { return x >= 0 && x <= HOME_SIZE && z >= 0 && z <= HOME_SIZE; }

bool IsSegmentIntersection(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1) {
    const Vec2 r = p1 - p0;
    const Vec2 s = q1 - q0;
    if (IsZero(glm::dot(r, r)) || IsZero(glm::dot(s, s))) return false;

    // Solves p0 + t * r = q0 + u * s for t and u. Parallel lines have no single solution, so for
    // them the test is whether q0 lies on the line through p0.
    const Vec2 between = q0 - p0;
    const float turn = Cross(r, s);
    if (IsZero(turn)) return IsZero(Cross(between, r));
    const float alongP = Cross(between, s) / turn;
    const float alongQ = Cross(between, r) / turn;
    return alongP >= 0 && alongP <= 1 && alongQ >= 0 && alongQ <= 1;
}

float getProducBoxTargetPosX(EBuildingConfigType kind, int index) {
    // at() throws for an index outside the belt: 0 to 4 for a smelter, 0 to 6 for the rest.
    return kind == EBuildingConfigType::Smelting ? box_TargetPosX_YeLian.at(index) : box_TargetPosX.at(index);
}

Vec2 getProducBoxTargetPosVector2(EBuildingConfigType kind, int index) {
    return {getProducBoxTargetPosX(kind, index), box_TargetPosY};
}

ERecordsType GetRecordsType(int achievementId) {
    // Achievement 9001 gives counter 1; 9050 gives 50, which is past the last accepted counter,
    // 49, and becomes None.
    const auto type = EnumHelper::IntToEnum(int64_t{achievementId} - ACHIEVEMENT_ID_BASE, ERecordsType::None);
    // The counters after this one have no achievement.
    return type <= ERecordsType::HarvestCrabCount ? type : ERecordsType::None;
}

bool IsCantMoveUnnormalBuilding(std::string_view colliderName) {
    return colliderName == BUILDING_ORDER_LIST || colliderName == BUILDING_ADVENTURE ||
           colliderName == BUILDING_FISH_HUNTER;
}

float EaseBackOutLogic(float v) {
    constexpr float OVERSHOOT = 1.70158f;
    const float u = v - 1;
    // Gives 0 at v = 0 and 1 at v = 1, with a peak of about 1.1 near v = 0.58.
    return u * u * ((OVERSHOOT + 1) * u + OVERSHOOT) + 1;
}

Vec3 GetPosByWeight(std::span<const Vec3> positions, std::span<const int> weights) {
    int draw = Random::Range(0, std::accumulate(weights.begin(), weights.end(), 0));
    for (size_t i = 0; i < weights.size() && i < positions.size(); ++i) {
        // With weights 2 and 3, a draw of 3 falls to 1 and then to -2, so the second position
        // wins.
        draw -= weights[i];
        if (draw < 0) return positions[i];
    }
    return Vec3(0);
}

}  // namespace tamwick::GameConfig
