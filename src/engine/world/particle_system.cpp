/*
 * Draws particles without storing any. A system keeps only its runs, each with a start, a stop and
 * a seed, and the recent path of its node. For every picture, `AddRun` works out which births may
 * still be alive, and `AddParticle` replays the particle's draws from its seed and computes its
 * place from its age. `Follow` has to record the node's position before births are placed along
 * the path, so both the bounds and `Build` call it first.
 */
#include "engine/world/particle_system.h"

#include "engine/base/time.h"
#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(ParticleSystem);

namespace {

// The stop time of a looping run, until `End` replaces it.
constexpr double kNever = 1e18;
constexpr float kTurn = 2 * Math::Pi;
// An emitter that moves further between two pictures has been put elsewhere, and takes its particles along.
constexpr float kLongestStep = 50;
constexpr float kSwayRadiansPerSecond = 2.4f;

// Mixes the bits so that neighbouring inputs give unrelated outputs. Each step can be undone, so
// two different inputs never give the same result.
uint32_t Scramble(uint32_t value) {
    value = (value ^ value >> 16) * 0x7FEB352Du;
    value = (value ^ value >> 15) * 0x846CA68Bu;
    return value ^ value >> 16;
}

// The draws of one particle, the same each time it is drawn.
class Dice {
public:
    // Particles born in turn have consecutive seeds; scrambling sets their sequences far apart.
    explicit Dice(uint32_t seed) : m_State(Scramble(seed)) {}

    // Keeps 24 bits, as many as a float holds exactly, so the result can be 0 but never rounds up
    // to 1.
    float Unit() { return float(Scramble(m_State += 0x9E3779B9u) >> 8) / float(1 << 24); }
    float In(Spread spread) { return spread.min + (spread.max - spread.min) * Unit(); }
    Vec3 InBox(const Vec3& size) { return (Vec3{Unit(), Unit(), Unit()} - 0.5f) * size; }

    // Draws the cosine evenly rather than the angle, which spreads directions evenly over the cone
    // instead of crowding them at its middle. `axis` must be of unit length. A half angle of 0
    // gives the axis itself, and 180 gives any direction.
    Vec3 InCone(const Vec3& axis, float halfAngle) {
        const float along = In({std::cos(halfAngle * Math::DegToRad), 1});
        const float round = Unit() * kTurn;
        // The helper vector changes when the axis is close to z, since the cross product of
        // parallel vectors is zero and cannot be normalized.
        const Vec3 side = glm::normalize(glm::cross(axis, std::abs(axis.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0)));
        const Vec3 across = side * std::cos(round) + glm::cross(axis, side) * std::sin(round);
        return axis * along + across * std::sqrt(std::max(1 - along * along, 0.0f));
    }

private:
    uint32_t m_State;
};

}  // namespace

bool ParseSetting(std::string_view text, Spread& spread) {
    Vec2 ends;
    if (!ParseSetting(text, ends)) return false;
    // Ends may be given in either order: 5 and 2 become a spread from 2 to 5.
    spread = {std::min(ends.x, ends.y), std::max(ends.x, ends.y)};
    return true;
}

bool ParseSetting(std::string_view text, LifeCurve& curve) { return ParseSetting(text, curve.values); }

bool ParseSetting(std::string_view text, ColorChoice& choice) {
    // The old colours go first, so a word that fails to parse leaves the choice partly filled.
    choice.colors.clear();
    for (const std::string_view word : SplitSetting(text, " ")) {
        if (!ParseSetting(word, choice.colors.emplace_back())) return false;
    }
    return true;
}

float LifeCurve::At(float fraction) const {
    if (values.empty()) return 1;
    // The values are spaced evenly over the life. With 0, 1, 0 and a fraction of 0.75, the place
    // is 1.5 and the result 0.5. At a fraction of 1 there is no next value, so the last one serves
    // as both.
    const float place = Math::Clamp01(fraction) * float(values.size() - 1);
    const auto before = size_t(place);
    return Math::Lerp(values[before], values[std::min(before + 1, values.size() - 1)], place - float(before));
}

// What all particles of one picture share.
struct ParticleSystem::Frame {
    Geometry& out;
    double now;
    glm::mat3 turn;
    Vec3 right;  // the sides of an unturned particle of size 1
    Vec3 up;
    Vec3 axis;
    float tallness;
    Color tint;
};

void ParticleSystem::Play() {
    for (const auto& system : node().GetAllInChildren<ParticleSystem>()) system->Begin();
}

void ParticleSystem::Stop() {
    for (const auto& system : node().GetAllInChildren<ParticleSystem>()) system->End();
}

void ParticleSystem::Clear() {
    for (const auto& system : node().GetAllInChildren<ParticleSystem>()) system->m_Runs.clear();
}

// Looking at the last run is enough, because `Begin` adds one only when this is false. A run still
// waiting out its delay counts as emitting.
bool ParticleSystem::IsEmitting() const { return !m_Runs.empty() && Time::Now() < m_Runs.back().stop; }

// Goes on after the stop until the longest-lived particle could have died.
bool ParticleSystem::IsPlaying() const { return !m_Runs.empty() && Time::Now() < m_Runs.back().stop + m_Life.max; }

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (m_AutoPlay) Begin();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    m_Runs.clear();
    m_Path.clear();
}

// Does nothing while a run is emitting. Earlier runs stay in the list until their last particles
// are gone, so restarting does not cut them off.
void ParticleSystem::Begin() {
    if (IsEmitting()) return;
    static uint32_t runCount = 0;
    // The counter is shared by all systems, so each run gets a seed of its own.
    const uint32_t seed = Scramble(++runCount);
    const double now = Time::Now();
    std::erase_if(m_Runs, [&](const Run& run) { return run.stop + m_Life.max < now; });
    // A prewarmed system starts at a point of its own, so that a field of them does not twinkle in step.
    const double start = m_Prewarm ? now - m_Life.max * (1 + Dice(seed).Unit()) : now + m_Delay;
    // A prewarmed run starts between one and two full lives ago and ignores the delay. With a life
    // of 2 and a draw of 0.5 it began 3 seconds back, so it is already at full strength.
    m_Runs.push_back({start, m_Loop ? kNever : start + m_Duration, seed});
}

void ParticleSystem::End() {
    // Stopping during the delay puts the stop before the start, and the run then bears nothing.
    if (IsEmitting()) m_Runs.back().stop = Time::Now();
}

void ParticleSystem::Follow(double now) {
    const Vec3 position = node().Position();
    // Outside world space the path is always just the current position, so living particles move
    // along with the node.
    if (!m_WorldSpace || (!m_Path.empty() && glm::distance(position, m_Path.back().position) > kLongestStep)) {
        m_Path.clear();
    }
    // Bounds and triangles may both be asked for at one time. Replacing the waypoint keeps times
    // distinct, which the division in `OriginAt` needs.
    if (!m_Path.empty() && m_Path.back().time == now) m_Path.pop_back();
    // Trimming below keeps one waypoint older than the longest life, so that births just after it
    // can still be placed between two points.
    m_Path.push_back({now, position});
    while (m_Path.size() > 1 && m_Path[1].time < now - m_Life.max) m_Path.erase(m_Path.begin());
}

// Needs a path that is not empty. Times before the path, as for prewarmed births, take its first
// point, and later ones its last. Between waypoints at 1 and 3 seconds, a birth at 1.5 lies a
// quarter of the way.
Vec3 ParticleSystem::OriginAt(double time) const {
    const auto after =
        std::partition_point(m_Path.begin(), m_Path.end(), [time](const Waypoint& at) { return at.time < time; });
    if (after == m_Path.begin()) return after->position;
    const auto before = after - 1;
    if (after == m_Path.end()) return before->position;
    return Math::Lerp(before->position, after->position, float((time - before->time) / (after->time - before->time)));
}

Bounds ParticleSystem::WorldBounds() {
    Follow(Time::Now());
    Bounds bounds{m_Path[0].position, m_Path[0].position};
    for (const Waypoint& waypoint : m_Path) bounds.Include(waypoint.position);

    const float life = m_Life.max;
    float growth = 1;
    for (const float value : m_SizeOverLife.values) growth = std::max(growth, value);
    // The farthest flight without drag, which could only shorten it. With speed 3, life 2 and
    // gravity 10 this is 6 + 20 = 26. Speeds may be negative, so both ends of the spread are
    // considered.
    const float flight = std::max(m_Speed.max, -m_Speed.min) * life + glm::length(m_Gravity) * life * life / 2;
    // Sway counts twice because it is the difference of two sines.
    const float reach = glm::length(m_Box) / 2 + flight + 2 * m_Sway + m_Size.max * growth;
    const float margin = reach * LargestScale(node().LocalToWorld());
    return {bounds.min - margin, bounds.max + margin};
}

void ParticleSystem::Build(Geometry& out, const Viewpoint& view) {
    if (!IsPlaying()) return;
    const double now = Time::Now();
    Follow(now);
    const glm::mat3 turn(node().LocalToWorld());
    const float scale = LargestScale(node().LocalToWorld());
    const float tallness = m_Sprite ? m_Sprite->size.y / m_Sprite->size.x : 1;
    // Flat particles lie in the node's x-z plane and take its scale per axis. Others face the
    // viewer and take the largest scale.
    const Frame frame{.out = out,
                      .now = now,
                      .turn = turn,
                      .right = m_Flat ? turn[0] : view.right * scale,
                      .up = m_Flat ? turn[2] : view.up * scale,
                      .axis = m_Direction == Vec3(0) ? Vec3(0, 1, 0) : glm::normalize(m_Direction),
                      .tallness = tallness,
                      .tint = FadedColor()};
    if (m_Sprite) out.texture = m_Sprite->texture;
    for (const Run& run : m_Runs) AddRun(frame, run);
}

void ParticleSystem::AddRun(const Frame& frame, const Run& run) const {
    // Calls `emit` for each moment, `period` apart, whose particles may still live.
    const auto forBirths = [&](double period, const auto& emit) {
        // Skips births too old to matter. With start 10, period 0.5, life 2 and now 14.2, `oldest`
        // is 2.2, so numbering starts at 5, born at 12.5, and ends with 8, born at 14.
        const double oldest = std::max(frame.now - m_Life.max - run.start, 0.0);
        for (auto number = int64_t(std::ceil(oldest / period));; ++number) {
            const double birth = run.start + double(number) * period;
            // The only way out of the loop, so the period must be above zero; the conditions at
            // both uses ensure it.
            if (birth > frame.now || birth >= run.stop) return;
            emit(uint32_t(number), birth);
        }
    };
    if (m_Rate > 0) {
        // A particle keeps its number, and so its seed, from picture to picture. That is what
        // makes it move on smoothly.
        forBirths(1.0 / m_Rate, [&](uint32_t number, double birth) { AddParticle(frame, run.seed + number, birth); });
    }
    // One burst at the start and another after every duration. A run that does not loop stops
    // exactly when the second would come, so it has one.
    if (m_Burst > 0 && m_Duration > 0) {
        forBirths(m_Duration, [&](uint32_t number, double birth) {
            // The inverted seed gives bursts other draws than the steady particles. With a burst
            // of 5, number 2 uses offsets 10 to 14, so bursts do not share seeds either.
            for (int i = 0; i < m_Burst; ++i) AddParticle(frame, ~run.seed + number * m_Burst + i, birth);
        });
    }
}

void ParticleSystem::AddParticle(const Frame& frame, uint32_t seed, double birth) const {
    // The order of the draws below is part of a particle's looks. A draw that came or went with
    // age would change all later ones in mid-flight.
    Dice dice(seed);
    const auto age = float(frame.now - birth);
    const float life = dice.In(m_Life);
    if (age >= life) return;

    // Drag eats the launch speed away and lets gravity reach only a final speed.
    const float coasting = m_Drag > 0 ? (1 - std::exp(-m_Drag * age)) / m_Drag : age;
    // With drag 2, `coasting` approaches 1/2, so a launch speed of 4 carries a particle no further
    // than 2. `falling` is the sum of `coasting` over time and ends up growing at a steady 1/2 per
    // second.
    const float falling = m_Drag > 0 ? (age - coasting) / m_Drag : age * age / 2;
    Vec3 offset = dice.InBox(m_Box) + m_Gravity * falling;
    const Vec3 heading = dice.InCone(frame.axis, m_Cone);
    offset += heading * (dice.In(m_Speed) * coasting);
    const float phase = dice.Unit() * kTurn;
    // Subtracting the sine at birth makes the sway start from zero, so particles do not appear
    // beside their origin.
    const float sway = m_Sway * (std::sin(phase + age * kSwayRadiansPerSecond) - std::sin(phase));
    // The origin is that of the birth, but the turn is today's: rotating the node swings living
    // particles around.
    const Vec3 center = OriginAt(birth) + frame.turn * offset + frame.right * sway;

    const float half = dice.In(m_Size) * m_SizeOverLife.At(age / life) / 2;
    const float startAngle = dice.In(m_Angle);
    const float angle = (startAngle + dice.In(m_Spin) * age) * Math::DegToRad;
    // The cosine squeezes the height to nothing and on into negative, which looks like a tumbling
    // leaf seen from the front.
    const float flutter = m_Flutter > 0 ? std::cos(phase + age * m_Flutter * kTurn) : 1;
    const Vec3 x = (frame.right * std::cos(angle) + frame.up * std::sin(angle)) * half;
    const Vec3 y = (frame.up * std::cos(angle) - frame.right * std::sin(angle)) * (half * frame.tallness * flutter);

    Color color = frame.tint;
    const std::vector<Color>& choice = m_Colors.colors;
    // The remainder guards against the product rounding up to the number of colours.
    if (!choice.empty()) color = color * choice[size_t(dice.Unit() * float(choice.size())) % choice.size()];
    color.a *= m_AlphaOverLife.At(age / life);
    Rgba packed = Rgba::Premultiplied(color);
    // The colour is already premultiplied, so lowering only the alpha hides less of what is
    // behind. At a glow of 1 the colour is purely added.
    packed.a = uint8_t(packed.a * (1 - Math::Clamp01(m_Glow)));
    frame.out.AddQuad({center - x - y, center - x + y, center + x + y, center + x - y},
                      m_Sprite ? m_Sprite->uvMin : Vec2(0), m_Sprite ? m_Sprite->uvMax : Vec2(0), packed);
}

void ParticleSystem::Describe(Settings& s) {
    Renderer::Describe(s);
    s("sprite", m_Sprite);
    s("autoPlay", m_AutoPlay);
    s("loop", m_Loop);
    s("prewarm", m_Prewarm);
    s("worldSpace", m_WorldSpace);
    s("flat", m_Flat);
    s("delay", m_Delay);
    s("duration", m_Duration);
    s("rate", m_Rate);
    s("burst", m_Burst);
    s("life", m_Life);
    s("size", m_Size);
    s("speed", m_Speed);
    s("angle", m_Angle);
    s("spin", m_Spin);
    s("box", m_Box);
    s("direction", m_Direction);
    s("cone", m_Cone);
    s("gravity", m_Gravity);
    s("drag", m_Drag);
    s("sway", m_Sway);
    s("flutter", m_Flutter);
    s("glow", m_Glow);
    s("colors", m_Colors);
    s("sizeOverLife", m_SizeOverLife);
    s("alphaOverLife", m_AlphaOverLife);
}

}  // namespace tamwick
