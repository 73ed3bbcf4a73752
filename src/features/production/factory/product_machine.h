#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace tamwick {

class ClipPlayer;
struct BuildingConfigUnit;

// The inside of a factory, as its page and the tutorial show it: the machine, its belt and its worker. The boxes are
// its children. It is seen along +x, and the belt runs along z. Every kind of workshop has a room of its own, named
// after its building ("Buildings/bakery" is furnished by "Rooms/bakery"); the smelter has rails instead of a belt.
class ProductMachine final : public Component {
public:
    static Ref<ProductMachine> Create(const BuildingConfigUnit& row, Vec3 position);
    // The template that furnishes this kind of building.
    static std::string RoomOf(const BuildingConfigUnit& row);
    // Swells a node to `scale` and back, once a second, until the tween is killed.
    static Tween Pulse(const Ref<Node>& target, float scale);

    // The body throbs and every moving part of the machine runs: a pointer, gears, a paddle, a fire.
    void SetWorking(bool working);
    // A smelter has rails instead; its carts turn their own wheels.
    void PlayLine(bool isplay);
    const std::string& pRoom() const { return m_Room; }
    // The machine itself, as against the room it stands in.
    Ref<Node> pBody() const { return m_MechineTrans; }

private:
    void BindWorkshop();
    void BindSmelter();
    Ref<ClipPlayer> ClipsAt(std::string_view path) const;

    std::string m_Room;
    Ref<Node> m_MechineTrans;
    Ref<Node> m_Light;
    std::vector<Ref<ClipPlayer>> m_WorkingParts;
    std::vector<Ref<ClipPlayer>> m_LineParts;
    Tween m_MechineTween;
};

}  // namespace tamwick
