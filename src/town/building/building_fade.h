#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace tamwick {

class Node;
class Renderer;

// Fades everything under a building's root out and back in. Particles cannot fade, so they are switched off.
class BuildingFade {
public:
    bool IsFadedOut() const { return m_IsFadeOut; }
    void Out(Ref<Node> root, float duration);
    void In(float duration);

private:
    void StopTweens();
    void FadeTo(Ref<Renderer> renderer, float alpha, float duration);

    bool m_IsFadeOut = false;
    std::vector<Tween> m_Tweens;
    std::vector<Ref<Renderer>> m_FadeOutRenderers;
    std::vector<Ref<Node>> m_FadeOutInactiveGO;
};

}  // namespace tamwick
