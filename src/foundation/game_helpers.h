#pragma once

#include <span>
#include <string>

#include "engine/base/math.h"
#include "foundation/ids.h"

// Small rules that several features share, and that need nothing but their arguments.
namespace tamwick::GameConfig {

// The help word has a bit for each thing that still waits for a friend's help.
constexpr uint32_t SetTrain1HelpFlag(uint32_t flags) { return flags | 1 << 0; }
constexpr uint32_t SetTrain2HelpFlag(uint32_t flags) { return flags | 1 << 1; }
constexpr uint32_t SetTrain3HelpFlag(uint32_t flags) { return flags | 1 << 2; }
constexpr uint32_t SetBoat1HelpFlag(uint32_t flags) { return flags | 1 << 3; }
constexpr uint32_t SetBoat2HelpFlag(uint32_t flags) { return flags | 1 << 4; }
constexpr uint32_t SetBoat3HelpFlag(uint32_t flags) { return flags | 1 << 5; }
constexpr uint32_t SetExpeditionHelpFlag(uint32_t flags) { return flags | 1 << 6; }

// Over the home town's ground.
bool IsPosInHomeRange(float x, float z);
// Segments on one line count as meeting, even when apart; one without length meets nothing.
bool IsSegmentIntersection(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1);

float getProducBoxTargetPosX(EBuildingConfigType kind, int index);
Vec2 getProducBoxTargetPosVector2(EBuildingConfigType kind, int index);

// The counter behind an achievement, or None.
ERecordsType GetRecordsType(int achievementId);
bool IsCantMoveUnnormalBuilding(std::string_view colliderName);

// From 0 to 1, overshooting shortly before the end.
float EaseBackOutLogic(float v);
// A random position, each as likely as its weight; the origin when none can be drawn.
Vec3 GetPosByWeight(std::span<const Vec3> positions, std::span<const int> weights);

}  // namespace tamwick::GameConfig
