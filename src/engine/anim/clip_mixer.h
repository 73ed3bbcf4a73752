#pragma once

#include <deque>
#include <map>
#include <span>

#include "engine/anim/clip.h"
#include "engine/scene/component.h"
#include "engine/world/roster.h"

namespace tamwick {

class Frustum;
class Rig;

// Plays clips on parallel tracks and poses the nodes below it; the base of `Animator` and `ClipPlayer`.
//
// In the world, nodes are posed only for a picture that may show them, so a town full of idle figures costs nothing.
// Set `always="true"` where the game relies on the pose, as when a clip carries a collider; on a canvas it is implied.
class ClipMixer : public Component {
public:
    ClipMixer();
    ~ClipMixer() override;

    const ClipSetPtr& Clips() const { return m_Clips; }
    void SetClips(ClipSetPtr clips);
    bool HasClip(std::string_view name) const;

    float Speed() const { return m_Speed; }
    void SetSpeed(float speed);

    // Brings the nodes up to date now.
    void Pose();
    // Once a frame: poses those that always need it.
    static void UpdateAll();
    // Before a picture: poses the others, if one of the views may show them.
    static void PoseVisible(std::span<const Frustum> views);

    void Describe(Settings& s) override;

protected:
    // A clip in play. Without a clip it stands for the rest pose.
    struct Entry {
        const Clip* clip = nullptr;
        bool loop = false;
        float mix = 0;  // seconds over which it takes over from the entries before it
        double time = 0;
        float age = 0;
    };
    struct Track {
        std::vector<Entry> entries;  // the current one last, after those that are fading out
        std::deque<Entry> queue;
        float speed = 1;
    };

    void OnEnable() override;
    void OnDisable() override;
    // Starts the clip named by the `play` setting.
    virtual void PlayFirst(const std::string& name) = 0;
    // Where in its clip an entry stands.
    virtual float TimeOf(const Entry& entry) const;

    // The track with its clock brought up to date.
    Track& TrackAt(int index);
    // The name of the clip that a track plays; empty for none.
    std::string ClipOn(int track);
    // Replaces what the track plays and has queued.
    void Begin(int track, const Entry& entry);
    const Clip* FindClip(std::string_view name) const;
    void Wake() { m_Settled = false; }

private:
    struct EveryFrame;

    void StartFirst();
    void CatchUp();
    static bool IsStill(const Track& track);
    static void Advance(Track& track, double seconds);
    Rig& GetRig();

    ClipSetPtr m_Clips;
    std::string m_First;
    float m_Speed = 1;
    bool m_Always = false;
    bool m_Stagger = false;
    bool m_Settled = false;  // the nodes show a pose that will not change
    double m_Clock = -1;     // when the tracks were last brought up to date; negative while disabled
    std::map<int, Track> m_Tracks;
    std::unique_ptr<Rig> m_Rig;
    Roster<ClipMixer>::Seat m_Seat;
    std::unique_ptr<EveryFrame> m_EveryFrame;
};

}  // namespace tamwick
