// Flocks that come in over the right or the bottom edge of the screen and leave over the island's far side.

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "foundation/game_helpers.h"
#include "guide_state/guide_mgr.h"
#include "town/ambient/ambient_loop.h"
#include "town/ambient/town_life.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick::GameConfig {
namespace {

constexpr float kCheckInterval = 3;
constexpr int kFewBirds = 4;
constexpr float kQuietTime = 3;
constexpr float kFlockChanceWhenQuiet = 0.7f;
constexpr float kFlockChance = 0.1f;
constexpr float kLeastGap = 1;
constexpr float kStraightShare = 0.3f;
// With it a quarter turn of radius 15 takes about 20 s, and the pace is the same for any radius.
constexpr float kArcTimePerRadius = 1.33f;

// A straight flight, which is lengthened step by step until it ends beyond the town.
struct Departure {
    Vec3 offset;
    float time;
    Vec3 step;
    float stepTime;
};
// Both the flight and each added step make 4 units in 3 s, so lengthening keeps the pace.
constexpr Departure kAfterCircling{{0, 0, 20}, 15, {0, 0, 10}, 7.5f};
constexpr Departure kStraightAcross{{-20, 0, 40}, 40, {-10, 0, 20}, 10};

// Changes together with m_Flying: at a bird's start, at its arrival and when all are sent away.
int m_CurrSeabirdNum = 0;
float m_SeabirdLastTime = 0;
std::vector<Ref<Node>> m_Flying;
AmbientLoop m_CorCheckAndPlaySeabird;

void Depart(const Ref<Node>& bird, const Departure& way) {
    Vec3 target = bird->Position() + way.offset;
    float time = way.time;
    // With kStraightAcross, two added steps make the offset (-40, 0, 80) and the time 60 s. The
    // step has to lead out of the home range, or this would not end.
    while (IsPosInHomeRange(target.x, target.z)) {
        target += way.step;
        time += way.stepTime;
    }
    bird->LookAt(target);
    const auto arrive = [bird] {
        bird->Destroy();
        --m_CurrSeabirdNum;
        std::erase(m_Flying, bird);
    };
    Tween::Move(bird, target, time).SetEase(Ease::Linear).OnComplete({bird, arrive});
}

Tween Arc(const Ref<Node>& bird, Vec3 centre, float radius, float fromAngle, float toAngle) {
    const auto flyTo = [=](float angle) {
        const Vec3 next = centre + radius * Vec3(std::cos(angle), 0, std::sin(angle));
        // The turn comes before the move: afterwards the bird would already be at the point it
        // should look at.
        bird->LookAt(next);
        bird->SetPosition(next);
    };
    return Tween::Value(bird, fromAngle, toAngle, kArcTimePerRadius * radius, flyTo).SetEase(Ease::Linear);
}

// A quarter turn to the left, and one back to the right.
void Circle(const Ref<Node>& bird) {
    const float radius = Random::Range(15.0f, 20.0f);
    const auto depart = [bird] { Depart(bird, kAfterCircling); };
    const auto turnBack = [=] {
        // Runs once the first arc is over, so the position read is its end. From (0, 0) in x and z
        // with radius 15, the arcs end at (-15, 15) and (-30, 30), where the bird heads along z,
        // the way kAfterCircling goes on.
        Arc(bird, bird->Position() + Vec3(0, 0, radius), radius, -Math::Pi / 2, -Math::Pi).OnComplete({bird, depart});
    };
    Arc(bird, bird->Position() - Vec3(radius, 0, 0), radius, 0, Math::Pi / 2).OnComplete({bird, turnBack});
}

// Just off the screen, mostly near its bottom right corner.
Vec2 DrawEntryPoint() {
    constexpr float below = -0.05f, beside = 1.05f;
    // Three draws in five fall near the corner: 0.5, say, enters from below at 0.8 to 1.0 of the
    // width.
    const float side = Random::Value();
    if (side <= 0.2f) return {Random::Range(0.3f, 1.0f), below};
    if (side <= 0.4f) return {beside, Random::Range(0.0f, 0.7f)};
    if (side <= 0.7f) return {Random::Range(0.8f, 1.0f), below};
    return {beside, Random::Range(0.0f, 0.2f)};
}

void SpawnFlock() {
    std::vector<Vec3> taken;
    // Counts tries, not birds: a place too near another is dropped without a new draw.
    for (int left = Random::Range(2, 5); left > 0; --left) {
        const Vec2 entry = DrawEntryPoint();
        const Vec3 start = TilemapMgr::GetWorldPosOnScreenByNormalized(entry.x, entry.y, SEABIRD_HEIGHT);
        if (std::ranges::any_of(taken, [start](Vec3 other) { return glm::distance(other, start) < kLeastGap; }))
            continue;
        taken.push_back(start);

        const Ref<Node> bird = Templates::Instantiate("animals/seabird", start);
        ++m_CurrSeabirdNum;
        m_Flying.push_back(bird);
        m_SeabirdLastTime = Time::SinceStartup();
        Random::Value() > kStraightShare ? Circle(bird) : Depart(bird, kStraightAcross);
    }
}

Sequence CorSeabirds() {
    while (true) {
        // Gulls low over the camera would cross in front of a scene's cast.
        if (GuideMgr::pWasBeginGuide) {
            // Without this wait the loop would spin and never give up the frame.
            co_await Seconds{kCheckInterval};
            continue;
        }
        // Few birds are not enough; the last must also have come over 3 s ago. With five in the
        // air the chance stays at 0.1.
        const bool quiet = m_CurrSeabirdNum <= kFewBirds && Time::SinceStartup() - m_SeabirdLastTime > kQuietTime;
        if (Random::Value() < (quiet ? kFlockChanceWhenQuiet : kFlockChance)) SpawnFlock();
        co_await Seconds{kCheckInterval};
    }
}

}  // namespace

void StartCheckAndPlaySeabird() { m_CorCheckAndPlaySeabird.Restart(CorSeabirds()); }

void SendSeabirdsAway() {
    // The list is emptied before the birds are destroyed. The checking sequence runs on, so new
    // flocks can come later.
    for (const Ref<Node>& bird : std::exchange(m_Flying, {})) {
        if (bird) bird->Destroy();
    }
    m_CurrSeabirdNum = 0;
}

}  // namespace tamwick::GameConfig
