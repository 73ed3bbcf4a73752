/*
 * Reads a path out of a template and turns it into points ready to walk along. Load copies the
 * settings of an NPCPath component into a plain asset and discards the template's node.
 * GetAllPoints then either keeps the points or samples a curve through them, and measures the
 * result without changing the asset.
 */
#include "features/npc/actor/npc_path_asset.h"

#include "engine/base/log.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "foundation/common.h"

namespace tamwick {
namespace {

// A path as a template holds it.
class NPCPath final : public Component {
public:
    void Describe(Settings& s) override {
        s("duration", m_Path.duration);
        s("resolution", m_Path.resolution);
        s.Enum("type", m_Path.pathType, {"Liner", "CatmullRom"});
        s("ease", m_Path.ease);
        s("points", m_Points);
        s("keys", m_Keys);
    }

    NPCPathAsset Asset() const {
        NPCPathAsset path = m_Path;
        for (int i = 0; i < std::ssize(m_Points); ++i) {
            // Keys are indices into the points: keys 0 and 2 mark the first and third. Repeated or
            // out-of-range keys do no harm.
            path.points.push_back({.pos = m_Points[i], .isKey = std::ranges::count(m_Keys, i) > 0});
        }
        return path;
    }

private:
    NPCPathAsset m_Path;
    std::vector<Vec3> m_Points;
    std::vector<int> m_Keys;
};
TAMWICK_COMPONENT(NPCPath);

// The last gap of each segment is twice as long as the others.
std::vector<PathPoint> SampleCurve(const std::vector<PathPoint>& points, int resolution) {
    // Clamping repeats the end points, so the first and last segments have the four controls the
    // curve needs. The list must not be empty.
    const auto at = [&](int index) { return points[std::clamp<int>(index, 0, std::ssize(points) - 1)].pos; };
    std::vector<PathPoint> samples;
    for (int i = 0; i + 1 < std::ssize(points); ++i) {
        samples.push_back(points[i]);
        // Resolution 10 gives t from 0.1 to 0.8, so four points become 28 samples. At 2 or less
        // nothing is added, which also keeps a zero resolution out of the division.
        for (int sample = 1; sample <= resolution - 2; ++sample) {
            const float t = static_cast<float>(sample) / resolution;
            samples.push_back({.pos = Common::CatmullRomPoint(at(i - 1), at(i), at(i + 1), at(i + 2), t)});
        }
    }
    samples.push_back(points.back());
    return samples;
}

// Fills in each point's length and share, and gives the whole length.
float Measure(std::vector<PathPoint>& points) {
    float total = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].length = i + 1 < points.size() ? glm::distance(points[i].pos, points[i + 1].pos) : 0;
        total += points[i].length;
    }
    float covered = 0;
    for (PathPoint& point : points) {
        // The share covered before this point: gaps of 3 and 1 give 0, 0.75 and 1.
        point.normalize = total > 0 ? covered / total : 0;
        covered += point.length;
    }
    // Pins the end to exactly 1 despite rounding, even when all points coincide and the total is
    // 0.
    if (points.size() > 1) points.back().normalize = 1;
    return total;
}

}  // namespace

NPCPathAsset NPCPathAsset::Load(std::string_view path) {
    const Ref<Node> holder = Templates::Instantiate(path);
    if (!holder) return {};
    const Ref<NPCPath> source = holder->Get<NPCPath>();
    if (!source) Log::Error("{} is not a path", path);
    // The asset is copied out before DestroyNow, since the component goes with its node.
    NPCPathAsset asset = source ? source->Asset() : NPCPathAsset();
    holder->DestroyNow();
    return asset;
}

std::vector<PathPoint> NPCPathAsset::GetAllPoints(float& totalLength) const {
    const bool curved = pathType == EPathType::CatmullRom && points.size() > 2;
    std::vector<PathPoint> all = curved ? SampleCurve(points, resolution) : points;
    totalLength = Measure(all);
    return all;
}

}  // namespace tamwick
