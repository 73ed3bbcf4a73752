#pragma once

#include "engine/scene/scene_singleton.h"

namespace tamwick {

// Carries the town's background sequences for the whole run.
class AmbientHost final : public SceneSingleton<AmbientHost> {};

// A background sequence that runs once at a time.
class AmbientLoop {
public:
    void Restart(Sequence sequence) {
        Stop();
        m_Running = AmbientHost::instance().Start(std::move(sequence));
    }
    void Stop() const { m_Running.Stop(); }

private:
    SequenceHandle m_Running;
};

}  // namespace tamwick
