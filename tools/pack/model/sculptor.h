#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "engine/gfx/mesh.h"
#include "pack/model/surface.h"
#include "pack/source/dice.h"
#include "pack/source/element.h"

namespace tamwick::pack {

// The town camera never turns.
constexpr float TownPitch = 30.94f;
constexpr float TownYaw = 45;
constexpr float TileSize = 1.5f;

enum class Shadows { None, Cast };

// A template or model with the shapes of each node merged into one shaded mesh.
class Sculpture {
public:
    // Includes and colours must be resolved.
    explicit Sculpture(const Element& root, Shadows shadows = Shadows::Cast);

    // The nodes as the game loads them. `store` keeps a mesh and gives its name.
    Element Tree(const std::function<std::string(const MeshData&)>& store) const;
    // All that shows at rest, as one mesh.
    MeshData Merged() const;

private:
    // One node.
    struct Piece {
        Element m_Node;  // with its components, without its child nodes
        Element m_Renderer{"MeshRenderer"};
        std::vector<const Piece*> m_Children;
        MeshData m_Mesh;
        Mat4 m_ToModel{1};
        bool m_Shown = true;
        bool m_Culled = false;
    };

    // What casts one ground shadow, in model space.
    struct Caster {
        Piece* m_Owner;
        float m_Ground;
        bool m_Leaning;
        std::vector<Vec3> m_Points;
    };

    // What an element inherits from those round it.
    struct Context {
        Piece* m_Piece = nullptr;
        Caster* m_Caster = nullptr;
        Mat4 m_ToNode{1};
        Vec4 m_Color{1};
        std::optional<Vec4> m_TopColor;
        float m_Brightness = 1;
        float m_Vary = 0;
        float m_Rough = 0;
        float m_Shore = 0;
        bool m_Flat = false;
        bool m_Glow = false;
    };

    void Inherit(const Element& element, Context& context);
    void AddNode(const Element& source, Context context);
    void AddChild(const Element& child, const Context& context);
    void AddNamedShape(const Element& shape, const Context& context);
    void AddGeometry(const Element& element, const Context& context);
    void AddScatter(const Element& scatter, const Context& context);
    void AddSurface(Surface surface, Vec4 wall, const Context& context);
    static void AddCollider(const Element& source, Piece& piece);
    static void CollectPoints(const Piece& piece, const Mat4& fromModel, std::vector<Vec3>& points);
    static Element TreeOf(const Piece& piece, const std::function<std::string(const MeshData&)>& store);

    std::deque<Piece> m_Pieces;
    std::deque<Caster> m_Casters;
    Dice m_Dice;
    bool m_Turns;
};

}  // namespace tamwick::pack
