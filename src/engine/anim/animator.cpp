/*
 * Turns triggers into entries on the mixer's tracks: track 0 holds the current clip with its
 * queued followers, track 1 an overlay.
 */
#include "engine/anim/animator.h"

#include "engine/base/time.h"
#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(Animator);

namespace {

// Ends a chain of clips that lead to each other.
constexpr size_t kLongestChain = 64;
constexpr int kOverlayTrack = 1;

}  // namespace

void Animator::SetTrigger(std::string_view name) {
    const Clip* clip = FindClip(name);
    if (!clip) return;
    if (clip->overlay) {
        Begin(kOverlayTrack, {clip});
        // Begin clears the queue, so this comes after it. The empty entry ends the overlay in the
        // rest pose.
        TrackAt(kOverlayTrack).queue.emplace_back();
        return;
    }
    // An earlier trigger of this frame is undone first, so the copy below predates both and only
    // the last trigger counts.
    ResetTrigger(m_Trigger);
    m_Trigger = name;
    m_TriggerFrame = Time::FrameCount();
    m_BeforeTrigger = TrackAt(0);
    if (clip->loop && CurrentClip() == name) return;
    Enter(*clip, m_BeforeTrigger.entries.empty() ? 0 : clip->mix);
}

void Animator::ResetTrigger(std::string_view name) {
    if (name != m_Trigger || m_TriggerFrame != Time::FrameCount()) return;
    m_TriggerFrame = -1;
    TrackAt(0) = m_BeforeTrigger;
}

void Animator::Enter(const Clip& clip, float mix) {
    Begin(0, {&clip, clip.loop, mix});
    std::deque<Entry>& queue = TrackAt(0).queue;
    for (const Clip* last = &clip; !last->next.empty() && queue.size() < kLongestChain;) {
        // ReadSet has checked that each `next` in a parsed set names a clip.
        last = FindClip(last->next);
        queue.push_back({last, last->loop, last->mix});
    }
}

void Animator::PlayFirst(const std::string& name) {
    m_TriggerFrame = -1;
    if (const Clip* clip = FindClip(name.empty() ? "idle" : name)) Enter(*clip, 0);
}

// A clip driven by a float can count as still, so a new value has to wake the mixer.
void Animator::SetFloat(std::string_view name, float value) {
    m_Floats[std::string(name)] = value;
    Wake();
}

float Animator::GetFloat(std::string_view name) const {
    const auto found = m_Floats.find(name);
    return found == m_Floats.end() ? 0 : found->second;
}

float Animator::TimeOf(const Entry& entry) const {
    if (entry.clip->parameter.empty()) return ClipMixer::TimeOf(entry);
    // With a clip of 2 seconds, 0.25 gives 0.5 seconds and 3 gives the end.
    return Math::Clamp01(GetFloat(entry.clip->parameter)) * entry.clip->length;
}

}  // namespace tamwick
