#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace tamwick {

class ClipPlayer;

// The inside of a factory, as its page and the tutorial show it: the machine, its belt and its worker. The boxes are
// its children. It is seen along +x, and the belt runs along z.
class ProductMachine final : public Component {
public:
    enum class Kind { Workshop, Smelter };

    static Ref<ProductMachine> Create(Kind kind, Vec3 position);
    // Swells a node to `scale` and back, once a second, until the tween is killed.
    static Tween Pulse(const Ref<Node>& target, float scale);

    // The body throbs, the pointer swings, and gears turn or the fire burns.
    void SetWorking(bool working);
    // A smelter has rails instead; its carts turn their own wheels.
    void PlayLine(bool isplay);

private:
    void BindWorkshop();
    void BindSmelter();
    Ref<ClipPlayer> ClipsAt(std::string_view path) const;

    Ref<Node> m_MechineTrans;
    Ref<Node> m_Light;
    std::vector<Ref<ClipPlayer>> m_WorkingParts;
    std::vector<Ref<ClipPlayer>> m_LineParts;
    Tween m_MechineTween;
};

}  // namespace tamwick
