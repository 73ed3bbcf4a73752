#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace tamwick {

struct PathPoint {
    Vec3 pos{0};
    float length = 0;     // to the next point
    float normalize = 0;  // the share of the whole path that lies before this point
    bool isKey = false;   // NPCUnit::MovePath reports reaching it
};

// A way for a figure to follow, in world space. It is written as a template, with `keys` counting points from 0:
//     <Template name="NPCPath/ferry">
//       <NPCPath duration="8" type="CatmullRom" ease="InOutSine" points="0 0 0; 3 0 0; 3 0 5" keys="1 2"/>
//     </Template>
struct NPCPathAsset {
    enum class EPathType { Liner, CatmullRom };

    float duration = 10;
    int resolution = 10;  // samples to a segment of a curve
    EPathType pathType = EPathType::Liner;
    Ease ease = Ease::Linear;
    std::vector<PathPoint> points;

    // A missing path logs an error and has no points.
    static NPCPathAsset Load(std::string_view path);

    // The points to run through, measured.
    std::vector<PathPoint> GetAllPoints(float& totalLength) const;
    void Copy(const NPCPathAsset& from) { *this = from; }
};

}  // namespace tamwick
