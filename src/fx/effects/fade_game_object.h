#pragma once

#include "engine/world/renderer.h"

namespace tamwick {

// Fades a model or a sprite. Each request adds a component that removes itself at the end. With no time, or on an
// inactive node, a request does nothing at all and never calls back.
class FadeGameObject final : public Component {
public:
    // Models: every renderer on and below the node but for particles.
    // After the fade and `invisiableTime` the renderers are solid again, and disabled unless `reverse`.
    static void FadeOut(const Ref<Node>& target, float time, float invisiableTime = 0,
                        int renderQueue = RenderQueue::Transparent, bool reverse = false, Action onFinish = {});
    static void FadeIn(const Ref<Node>& target, float time, int renderQueue = RenderQueue::Transparent);
    static void FadeOutIn(const Ref<Node>& target, float outTime, float inTime,
                          int renderQueue = RenderQueue::Transparent);
    // Ends the node's fades where they are and makes its renderers solid.
    static void TryResetRenderer(const Ref<Node>& target);

    // Sprites: the alpha of one renderer's colour, which stays where the last step left it.
    static void FadeInSprite(const Ref<Node>& target, float time);
    static void FadeOutSprite(const Ref<Node>& target, float time, bool autoDestroy, Action onFinish = {});
    static void FadeOutInSprite(const Ref<Node>& target, float outTime, float inTime);

private:
    static Ref<FadeGameObject> AddTo(const Ref<Node>& target, float time);
    void TakeRenderers(int renderQueue);
    void RestoreRenderers();
    void SetAlpha(float alpha);

    Sequence CorStep(float from, float to, float time);
    Sequence CorFadeOut(float time, float invisiableTime, bool reverse, Action onFinish);
    Sequence CorFadeIn(float time);
    Sequence CorFadeOutIn(float outTime, float inTime);
    Sequence CorFadeOutSprite(float time, bool autoDestroy, Action onFinish);

    std::vector<Ref<Renderer>> m_Renderers;
    int m_RenderQueue = RenderQueue::Transparent;
    Ref<Renderer> m_Sprite;
};

}  // namespace tamwick
