/*
 * Moves the tracks' entries through time and hands their weighted clips to a Rig, which poses the
 * nodes. Time is made up on demand: CatchUp advances the tracks by what has passed since m_Clock,
 * and runs before a track is read or changed. Mixers sit in one of two rosters, posed each frame
 * by UpdateAll or, if in view, by PoseVisible. A mixer whose pose can no longer change is marked
 * settled and skipped until Wake.
 */
#include "engine/anim/clip_mixer.h"

#include "engine/anim/rig.h"
#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "engine/world/camera.h"

namespace tamwick {
namespace {

// How far a part's mesh is taken to reach beyond its node, in the root's own units.
constexpr float kPartRadius = 4;
constexpr size_t kMostEntriesMixed = 4;
// Steps of the golden ratio spread evenly, however many are taken.
constexpr double kStaggerStep = 0.618034;

// Posing can enable and disable other mixers, so it works from a copy of the roster.
void PoseEach(const std::vector<Ref<ClipMixer>>& mixers) {
    for (const Ref<ClipMixer>& mixer : mixers) {
        // Posing one mixer may do away with a later one, so each reference is tested when its turn
        // comes.
        if (mixer) mixer->Pose();
    }
}

}  // namespace

struct ClipMixer::EveryFrame {
    Ref<ClipMixer> mixer;
    Roster<EveryFrame>::Seat seat;
};

ClipMixer::ClipMixer() = default;
ClipMixer::~ClipMixer() = default;

void ClipMixer::SetClips(ClipSetPtr clips) {
    // Entries point into the old set, so they go before it does. The rig was built for that set as
    // well, and applies a pose with nothing mixed in before it is dropped.
    m_Tracks.clear();
    if (m_Rig) {
        m_Rig->BeginPose();
        m_Rig->Apply();
        m_Rig.reset();
    }
    m_Clips = std::move(clips);
    StartFirst();
}

const Clip* ClipMixer::FindClip(std::string_view name) const { return m_Clips ? m_Clips->FindClip(name) : nullptr; }

bool ClipMixer::HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

void ClipMixer::SetSpeed(float speed) {
    // The time up to now still counts at the old speed.
    CatchUp();
    m_Speed = std::max(speed, 0.0f);
    Wake();
}

void ClipMixer::Describe(Settings& s) {
    s("clips", m_Clips);
    s("play", m_First);
    s("speed", m_Speed);
    s("always", m_Always);
    s("stagger", m_Stagger);
}

void ClipMixer::OnEnable() {
    m_Clock = Time::Now();
    if (m_Always || node().HasRect()) {
        m_EveryFrame = std::make_unique<EveryFrame>(this);
        m_EveryFrame->seat.Take(m_EveryFrame.get());
    } else {
        m_Seat.Take(this);
    }
    // Tracks outlive a disable, so a mixer that is enabled again goes on where it stopped.
    if (m_Tracks.empty()) StartFirst();
}

void ClipMixer::OnDisable() {
    CatchUp();
    m_Clock = -1;
    m_Seat.Leave();
    m_EveryFrame.reset();
}

void ClipMixer::StartFirst() {
    PlayFirst(m_First);
    if (!m_Stagger || m_Tracks.empty()) return;
    static double share = 0;
    // Shared by all mixers: the first starts at 0.618 of its clip, the second at 0.236, the third
    // at 0.854.
    share = std::fmod(share + kStaggerStep, 1.0);
    Entry& first = m_Tracks.begin()->second.entries.back();
    first.time = share * first.clip->length;
}

ClipMixer::Track& ClipMixer::TrackAt(int index) {
    CatchUp();
    Wake();
    return m_Tracks[index];
}

std::string ClipMixer::ClipOn(int track) {
    CatchUp();
    const auto found = m_Tracks.find(track);
    if (found == m_Tracks.end() || found->second.entries.empty()) return {};
    const Clip* clip = found->second.entries.back().clip;
    return clip ? clip->name : std::string();
}

void ClipMixer::Begin(int index, const Entry& entry) {
    Track& track = TrackAt(index);
    track.queue.clear();
    track.entries.push_back(entry);
    if (track.entries.size() > kMostEntriesMixed) track.entries.erase(track.entries.begin());
    // No time passes, but an entry with a mix of 0 drops those before it at once.
    Advance(track, 0);
}

void ClipMixer::CatchUp() {
    if (m_Clock < 0) return;
    const double passed = Time::Now() - std::exchange(m_Clock, Time::Now());
    if (passed <= 0) return;
    for (auto& [index, track] : m_Tracks) Advance(track, passed * m_Speed * track.speed);
}

// Only the current entry runs; those fading out stand still.
void ClipMixer::Advance(Track& track, double seconds) {
    while (!track.entries.empty()) {
        Entry& current = track.entries.back();
        const double length = current.clip ? current.clip->length : current.mix;
        // A looping clip hands over at the end of its current round. At 0.8 of a 1-second clip,
        // 0.5 seconds split into 0.2 for this entry and 0.3 for the next.
        const double left = std::max(length - (current.loop ? std::fmod(current.time, length) : current.time), 0.0);
        const bool handsOver = !track.queue.empty() && seconds >= left;
        const double step = handsOver ? left : seconds;
        current.time += step;
        current.age += float(step);
        // Fully blended in, the entry hides those before it. The erase moves it within the vector,
        // so `current` must not be used after this.
        if (current.age >= current.mix) track.entries.erase(track.entries.begin(), track.entries.end() - 1);
        if (!handsOver) return;
        seconds -= step;
        track.entries.push_back(track.queue.front());
        track.queue.pop_front();
    }
}

float ClipMixer::TimeOf(const Entry& entry) const {
    const double length = entry.clip->length;
    return float(entry.loop ? std::fmod(entry.time, length) : std::min(entry.time, length));
}

// A loop on a running track is never still, nor is a track that has something queued or is
// blending.
bool ClipMixer::IsStill(const Track& track) {
    if (track.entries.empty() || track.speed == 0) return true;
    const Entry& current = track.entries.back();
    if (!track.queue.empty() || current.age < current.mix) return false;
    return !current.clip || (!current.loop && current.time >= current.clip->length);
}

Rig& ClipMixer::GetRig() {
    if (!m_Rig) m_Rig = std::make_unique<Rig>(node(), *m_Clips);
    return *m_Rig;
}

void ClipMixer::Pose() {
    if (m_Settled || !m_Clips) return;
    CatchUp();
    Rig& rig = GetRig();
    rig.BeginPose();
    bool still = true;
    for (const auto& [index, track] : m_Tracks) {
        rig.BeginTrack();
        for (const Entry& entry : track.entries) {
            // Halfway through its mix an entry weighs 0.5. The comparison also keeps a mix of 0
            // out of smoothstep, which would divide by it.
            const float weight = entry.age < entry.mix ? glm::smoothstep(0.0f, entry.mix, entry.age) : 1;
            rig.Mix(entry.clip, entry.clip ? TimeOf(entry) : 0, weight);
        }
        still = still && IsStill(track);
    }
    m_Settled = still || m_Speed == 0;
    rig.Apply();
}

void ClipMixer::UpdateAll() {
    std::vector<Ref<ClipMixer>> due;
    for (const EveryFrame* entry : Roster<EveryFrame>::All()) {
        if (entry->mixer && !entry->mixer->m_Settled) due.push_back(entry->mixer);
    }
    PoseEach(due);
}

void ClipMixer::PoseVisible(std::span<const Frustum> views) {
    // Also those that were started after this frame's update, lest they show their rest pose for a moment.
    UpdateAll();
    std::vector<Ref<ClipMixer>> due;
    for (ClipMixer* mixer : Roster<ClipMixer>::All()) {
        // A mixer out of view keeps its old clock, and the next Pose makes up the whole gap.
        if (mixer->m_Settled || !mixer->m_Clips) continue;
        const Mat4& toWorld = mixer->node().LocalToWorld();
        // The reach is in the root's own units; the largest scale keeps the box big enough however
        // the root is turned.
        const float radius = (mixer->GetRig().Reach() + kPartRadius) * LargestScale(toWorld);
        const Bounds room{Vec3(toWorld[3]) - radius, Vec3(toWorld[3]) + radius};
        const auto sees = [&room](const Frustum& view) { return view.Touches(room); };
        if (std::any_of(views.begin(), views.end(), sees)) due.push_back(mixer);
    }
    PoseEach(due);
}

}  // namespace tamwick
