#pragma once

#include "engine/anim/clip_mixer.h"

namespace tamwick {

// Plays one clip at a time, chosen by triggers: a trigger is a clip's name, and its pose lasts until the next.
// <Animator clips="Clips/Person" play="idle"/>; without `play` it starts with "idle", if there is one.
class Animator : public ClipMixer {
public:
    // Case-sensitive. A name without a clip does nothing, and a loop that already plays runs on.
    void SetTrigger(std::string_view name);
    // Takes back a trigger that was set in this frame.
    void ResetTrigger(std::string_view name);
    // Empty while no clip plays.
    std::string CurrentClip() { return ClipOn(0); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

protected:
    void PlayFirst(const std::string& name) override;
    float TimeOf(const Entry& entry) const override;

private:
    void Enter(const Clip& clip, float mix);

    std::map<std::string, float, std::less<>> m_Floats;
    std::string m_Trigger;
    int64_t m_TriggerFrame = -1;
    Track m_BeforeTrigger;  // meaningful in that frame only
};

}  // namespace tamwick
