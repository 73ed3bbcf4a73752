#pragma once

#include "engine/anim/clip_mixer.h"

namespace tamwick {

// Plays named clips on numbered tracks, in the world or on a canvas: working buildings, jointed figures, cartoons.
// Where two tracks move the same property of a node, the higher one wins.
// <ClipPlayer clips="Clips/Mill" play="idle"/> starts that clip on track 0.
class ClipPlayer : public ClipMixer {
public:
    // Plays a clip from its start. One that does not loop keeps its last pose. An unknown name does nothing.
    void SetAnimation(int track, std::string_view name, bool loop);
    // Plays a clip once the track's current one, and those queued before, have reached their end.
    void AddAnimation(int track, std::string_view name, bool loop);
    // Lets the track go back to the rest pose over `mixSeconds`.
    void SetEmptyAnimation(int track, float mixSeconds);
    // The speed of one track, on top of `SetSpeed`.
    void SetTrackSpeed(int track, float speed);
    // Shows one moment of a clip at once, and sets the track's speed to 0 so that it stays.
    void HoldAt(int track, std::string_view name, float seconds);
    // Empty while the track plays nothing.
    std::string CurrentClip(int track) { return ClipOn(track); }

protected:
    void PlayFirst(const std::string& name) override;
};

}  // namespace tamwick
