#pragma once

#include <vector>

#include "engine/tween/tween.h"

namespace tamwick::TweenDelegateMgr {

// Remembers running tweens, to end them together:  m_Kill += Tween::Move(...);  and later  m_Kill(false);
class KillDelegate {
public:
    void operator+=(Tween tween) {
        std::erase_if(m_Tweens, [](const Tween& old) { return !old.Active(); });
        m_Tweens.push_back(std::move(tween));
    }

    // Stops each where it stands, or at its end, and forgets them.
    void operator()(bool complete) {
        for (const Tween& tween : std::exchange(m_Tweens, {})) complete ? tween.Complete() : tween.Kill();
    }

private:
    std::vector<Tween> m_Tweens;
};

}  // namespace tamwick::TweenDelegateMgr
