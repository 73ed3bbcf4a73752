/*
 * Turns clip names into entries for numbered tracks, which either go to Begin at once or wait in
 * the track's queue; an unknown name leaves the track as it was.
 */
#include "engine/anim/clip_player.h"

#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(ClipPlayer);

void ClipPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    const Clip* clip = FindClip(name);
    if (!clip) return;
    // On an idle track the first key shows at once: a cartoon must not flash its rest pose.
    Begin(track, {clip, loop, TrackAt(track).entries.empty() ? 0 : clip->mix});
}

void ClipPlayer::AddAnimation(int track, std::string_view name, bool loop) {
    const Clip* clip = FindClip(name);
    if (!clip) return;
    // With nothing on the track there is no end to wait for, so the clip starts now, without a
    // mix.
    if (TrackAt(track).entries.empty()) return SetAnimation(track, name, loop);
    TrackAt(track).queue.push_back({clip, loop, clip->mix});
}

void ClipPlayer::SetEmptyAnimation(int track, float mixSeconds) { Begin(track, {nullptr, false, mixSeconds}); }

void ClipPlayer::SetTrackSpeed(int track, float speed) { TrackAt(track).speed = std::max(speed, 0.0f); }

void ClipPlayer::HoldAt(int track, std::string_view name, float seconds) {
    const Clip* clip = FindClip(name);
    if (!clip) return;
    SetTrackSpeed(track, 0);
    Begin(track, {.clip = clip, .time = seconds});
    Pose();
}

void ClipPlayer::PlayFirst(const std::string& name) {
    // The name alone says nothing about looping, so the clip's own setting decides.
    if (const Clip* clip = FindClip(name)) SetAnimation(0, name, clip->loop);
}

}  // namespace tamwick
