/*
 * Turns a tree of elements into nodes, each with one mesh merged from the shapes in it. The
 * constructor does the work: AddNode and AddChild walk the source with a Context that is copied on
 * the way down, and AddSurface writes coloured triangles into the current piece. Light, ground
 * shadows and culling follow once the pieces are complete. Merged and Tree then read the result.
 * Pieces and casters lie in deques because pointers to them are kept while more are added.
 */
#include "pack/model/sculptor.h"

#include <fmt/format.h>

#include "pack/image/effects.h"
#include "pack/model/placing.h"
#include "pack/model/raster.h"
#include "pack/model/shading.h"
#include "pack/model/shapes.h"
#include "pack/source/palette.h"
#include "pack/source/vocabulary.h"

namespace tamwick::pack {
namespace {

constexpr std::string_view NodeAttributes = "name pos rot scale active tag layer size anchor pivot margins";
constexpr std::string_view ModelAttributes =
    "tiles cull collider shadow ambient color color2 vary flat rough glow shore";
// Read by the gallery from the source only: which nodes code shows one at a time.
constexpr std::string_view GalleryAttributes = "state";
constexpr Vec4 UsualWall{1, 0.945f, 0.839f, 1};
// Paths, rugs and the like cast no shadow.
constexpr float LowestCaster = 0.15f;
constexpr float LowestCollider = 0.2f;

Vec4 ColorOf(const Element& element, std::string_view attribute, Vec4 fallback) {
    return Palette().Read(element, attribute, fallback);
}

// Keeps what faces the town camera, with some slack for its perspective.
void Cull(MeshData& mesh, const Mat4& toModel) {
    constexpr float Slack = 0.2f;
    const Vec3 view = Math::Euler(TownPitch, TownYaw, 0) * Vec3(0, 0, 1);
    const auto corner = [&](size_t at) { return glm::mat3(toModel) * mesh.vertices[mesh.solid[at]].position; };
    // A mirrored pose turns the winding round and the cross product with it, so the sign is taken
    // back.
    const float handedness = glm::determinant(toModel) < 0 ? -1 : 1;
    std::vector<uint32_t> kept;
    for (size_t at = 0; at < mesh.solid.size(); at += 3) {
        const Vec3 normal = glm::cross(corner(at + 1) - corner(at), corner(at + 2) - corner(at)) * handedness;
        // The normal is not of unit length, so the slack is scaled by its length. A triangle may
        // face about 11.5 degrees away before it goes, and one without area goes too, as 0 < 0 is
        // false.
        if (glm::dot(normal, view) < Slack * glm::length(normal))
            kept.insert(kept.end(), &mesh.solid[at], &mesh.solid[at] + 3);
    }
    mesh.solid = std::move(kept);
}

// Numbers the vertices anew in the order in which the indices first meet them: {5, 2, 7} and {7,
// 2, 9} become {0, 1, 2} and {2, 1, 3}, so shared vertices stay shared.
void DropUnusedVertices(MeshData& mesh) {
    constexpr uint32_t Unused = UINT32_MAX;
    std::vector<uint32_t> moved(mesh.vertices.size(), Unused);
    std::vector<MeshVertex> used;
    for (std::vector<uint32_t>* indices : {&mesh.solid, &mesh.translucent}) {
        for (uint32_t& index : *indices) {
            if (moved[index] == Unused) {
                moved[index] = static_cast<uint32_t>(used.size());
                used.push_back(mesh.vertices[index]);
            }
            index = moved[index];
        }
    }
    mesh.vertices = std::move(used);
}

}  // namespace

// A root with an Animator among its direct children and without "tiles" counts as turning, and
// Inherit then lets none of its shadows lean.
Sculpture::Sculpture(const Element& root, Shadows shadows)
    : m_Turns(!root.Has("tiles") && std::ranges::count(root.m_Children, "Animator", &Element::m_Tag) > 0) {
    AddNode(root, {});
    // Taken before faces are culled, so that those turned away from the camera still block the
    // sky, and before the ground shadows are added.
    const MeshData whole = Merged();
    if (const float ambient = root.Number("ambient", 1); ambient > 0 && !whole.solid.empty()) {
        const Sky sky(whole);
        for (Piece& piece : m_Pieces) {
            // What is hidden at rest takes the place of something else, which must not darken it.
            if (piece.m_Shown) sky.Shade(piece.m_Mesh, piece.m_ToModel, ambient);
            if (!piece.m_Shown && !piece.m_Mesh.solid.empty()) Sky(piece.m_Mesh).Shade(piece.m_Mesh, Mat4(1), ambient);
        }
    }
    if (shadows == Shadows::None) m_Casters.clear();
    for (const Caster& caster : m_Casters) {
        Piece& owner = *caster.m_Owner;
        // A shadow is made in model space, and a pose without an inverse gives no way back to the
        // node.
        if (glm::determinant(owner.m_ToModel) == 0) continue;
        AppendMesh(owner.m_Mesh, GroundShadow(caster.m_Points, caster.m_Ground, caster.m_Leaning),
                   glm::inverse(owner.m_ToModel));
    }
    for (Piece& piece : m_Pieces) {
        if (piece.m_Culled) Cull(piece.m_Mesh, piece.m_ToModel);
        DropUnusedVertices(piece.m_Mesh);
    }
}

void Sculpture::Inherit(const Element& element, Context& context) {
    // A colour of its own ends an inherited gradient, unless color2 starts a new one below.
    if (element.Has("color")) context.m_TopColor.reset();
    context.m_Color = ColorOf(element, "color", context.m_Color);
    if (!element.Get("color2").empty()) context.m_TopColor = ColorOf(element, "color2", {});
    context.m_Vary = element.Number("vary", context.m_Vary);
    context.m_Rough = element.Number("rough", context.m_Rough);
    context.m_Shore = element.Number("shore", context.m_Shore);
    context.m_Flat = element.Flag("flat", context.m_Flat);
    context.m_Glow = element.Flag("glow", context.m_Glow);

    // An empty value keeps the caster of the surrounding element, so that its shapes share one
    // shadow. Another value leaves that caster, and a true one starts a new one, whose ground is
    // the height of the element's origin in the model.
    const std::string shadow = element.Get("shadow", element.m_Tag == "Model" ? "true" : "");
    if (shadow.empty()) return;
    const float ground = (context.m_Piece->m_ToModel * context.m_ToNode)[3].y;
    context.m_Caster = nullptr;
    if (IsTrue(shadow))
        context.m_Caster = &m_Casters.emplace_back(context.m_Piece, ground, shadow != "round" && !m_Turns);
}

void Sculpture::AddNode(const Element& source, Context context) {
    source.Allow(fmt::format("{} {} {}", NodeAttributes, ModelAttributes, GalleryAttributes));
    Piece* parent = context.m_Piece;
    Piece& piece = m_Pieces.emplace_back(Element{"Node"});
    for (const auto& [name, value] : source.m_Attributes) {
        if (HasWord(NodeAttributes, name) && !value.empty()) piece.m_Node.Set(name, value);
    }
    if (source.Numbers("rot").size() == 1) {
        const float angle = source.Number("rot", 0);
        piece.m_Node.Set("rot", NumbersText(IsRectangle(source) ? Vec3(0, 0, angle) : Vec3(0, angle, 0)));
    }
    piece.m_Culled = source.Flag("cull");
    piece.m_Shown = !parent || (parent->m_Shown && source.Flag("active", true));
    // The root is the model space itself: its pose stays in its attributes, and m_ToModel remains
    // the identity.
    if (parent) {
        const Mat4 pose = context.m_ToNode * PoseOf(source);
        // Within a placed group, scatter or shape the node must take over that placement, so its
        // pose is written anew. Otherwise the attributes stay as they were in the source.
        if (context.m_ToNode != Mat4(1)) SetPose(piece.m_Node, pose);
        piece.m_ToModel = parent->m_ToModel * pose;
        parent->m_Children.push_back(&piece);
    }
    context.m_Piece = &piece;
    // The placement gathered so far is now part of this node's pose and would count twice for its
    // shapes.
    context.m_ToNode = Mat4(1);
    // A hidden node must not add to the shadow of what is shown. This comes before Inherit, so the
    // node can still start a shadow of its own, which lies in its own mesh.
    if (!piece.m_Shown) context.m_Caster = nullptr;
    Inherit(source, context);
    for (const Element& child : source.m_Children) AddChild(child, context);
    // Comes last, since the box is measured from the meshes of this node and of those below it.
    AddCollider(source, piece);
}

// Sorts a child by its tag. Nodes and geometry are built, a Look sets attributes of the mesh
// renderer, and what passes the checks besides is copied as a component. The empty tag must be
// ruled out before tag[0] is looked at.
void Sculpture::AddChild(const Element& child, const Context& context) {
    const std::string& tag = child.m_Tag;
    if (tag == "Node") return AddNode(child, context);
    if (IsGeometry(tag)) return child.Has("name") ? AddNamedShape(child, context) : AddGeometry(child, context);
    if (tag.empty()) child.Fail(fmt::format("stray text \"{}\"", child.m_Text));
    if (std::islower(static_cast<unsigned char>(tag[0]))) child.Fail("there is no such part or shape");
    if (HasWord(StructureTags, tag)) child.Fail("does not belong here");
    if (tag != "Look") return context.m_Piece->m_Node.m_Children.push_back(child);
    for (const auto& [name, value] : child.m_Attributes) context.m_Piece->m_Renderer.Set(name, value);
}

// A shape with a name is a node of its own, which takes over its pose.
void Sculpture::AddNamedShape(const Element& shape, const Context& context) {
    Element node{.m_Tag = "Node", .m_Children = {shape}, .m_Place = shape.m_Place};
    // The name has to leave the shape, or AddChild would meet a named shape again without end.
    // With "count" or "mirror" the pose stays on the shape, so that Copies repeats it inside the
    // one node.
    const bool repeated = shape.Has("count") || shape.Has("mirror");
    for (const std::string& name : Split("name active tag layer cull collider pos rot scale")) {
        if (repeated && HasWord("pos rot scale", name)) continue;
        if (std::optional<std::string> value = node.m_Children[0].Take(name)) node.Set(name, std::move(*value));
    }
    AddNode(node, context);
}

void Sculpture::AddGeometry(const Element& element, const Context& outer) {
    const bool isShape = HasWord(ShapeTags, element.m_Tag);
    if (element.m_Tag == "group") element.Allow(PlacingAttributes);
    const Surface surface = isShape ? MakeShape(element) : Surface();
    for (const Mat4& copy : Copies(element)) {
        Context context = outer;
        context.m_ToNode = outer.m_ToNode * copy;
        // Read again for each copy, because a shadow of its own needs the ground height of that
        // copy.
        Inherit(element, context);
        if (isShape) {
            Context own = context;
            // A vary of 0.1 gives a factor between 0.9 and 1.1. It goes into a separate context,
            // so that nested shapes do not inherit it.
            own.m_Brightness = 1 + m_Dice.Between(-context.m_Vary, context.m_Vary);
            AddSurface(surface, ColorOf(element, "wall", UsualWall), own);
        }
        if (element.m_Tag == "scatter") {
            AddScatter(element, context);
        } else {
            for (const Element& child : element.m_Children) AddChild(child, context);
        }
    }
}

void Sculpture::AddScatter(const Element& scatter, const Context& outer) {
    scatter.Allow(fmt::format("area r seed scales gap spin one {}", PlacingAttributes));
    Dice dice(scatter.Get("seed"));
    for (const Mat4& place : Scattered(scatter)) {
        Context context = outer;
        context.m_ToNode = outer.m_ToNode * place;
        std::span<const Element> children = scatter.m_Children;
        // One child for each place: a draw of 7 among 3 children takes index 1. Without children
        // there would be a remainder by zero.
        if (scatter.Flag("one") && !children.empty()) children = children.subspan(dice.Next() % children.size(), 1);
        for (const Element& child : children) AddChild(child, context);
    }
}

void Sculpture::AddSurface(Surface surface, Vec4 wall, const Context& context) {
    // The order matters. Winding is compared with the normals before anything alters them, and
    // dents come before flattening, so that flat faces follow the dented form.
    for (Surface::Triangle& triangle : surface.m_Triangles) {
        if (surface.WindsAgainstNormals(triangle)) std::swap(triangle[1], triangle[2]);
    }
    std::erase_if(surface.m_Triangles,
                  [&](const auto& triangle) { return glm::length(surface.FaceNormal(triangle)) < 1e-7f; });
    if (context.m_Rough > 0) surface.Dent(context.m_Rough, m_Dice.Next());
    if (context.m_Flat) surface.MakeFlat();
    surface.Transform(context.m_ToNode);

    Piece& piece = *context.m_Piece;
    MeshData& mesh = piece.m_Mesh;
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    // Measured after the transform, so the gradient runs along the node's y. Between 1 and 3, a
    // point at 1.5 takes a quarter of the top colour.
    const Bounds extent = surface.Extent();
    const Vec4 top = context.m_TopColor.value_or(context.m_Color);
    std::vector<Vec3> inModel;
    for (const Surface::Point& point : surface.m_Points) {
        const float height = Math::InverseLerp(extent.min.y, extent.max.y, point.m_Position.y);
        const Vec4 color = point.m_Wall ? wall : glm::mix(context.m_Color, top, height);
        // A glowing vertex gets no normal, and Sky::Shade leaves the colour of such a vertex
        // alone. Shade and brightness do not touch the alpha.
        mesh.vertices.push_back({.position = point.m_Position,
                                 .normal = context.m_Glow ? Vec3(0) : point.m_Normal,
                                 .color = ToRgba(color * Vec4(Vec3(point.m_Shade * context.m_Brightness), 1)),
                                 .uv = {context.m_Shore, 0}});
        inModel.emplace_back(piece.m_ToModel * Vec4(point.m_Position, 1));
    }
    const bool solid = context.m_Color.a == 1 && top.a == 1;
    const bool mirrored = glm::determinant(context.m_ToNode) < 0;
    std::vector<uint32_t>& indices = solid ? mesh.solid : mesh.translucent;
    for (const auto [a, b, c] : surface.m_Triangles) {
        // A mirroring m_ToNode turns triangles inside out, so two corners change places. A node
        // pose that mirrors is dealt with in Cull and AppendMesh.
        indices.insert(indices.end(), {first + a, first + (mirrored ? c : b), first + (mirrored ? b : c)});
    }
    Caster* caster = context.m_Caster;
    if (caster && solid && BoundsOf(inModel).max.y > caster->m_Ground + LowestCaster) {
        caster->m_Points.insert(caster->m_Points.end(), inModel.begin(), inModel.end());
    }
}

void Sculpture::CollectPoints(const Piece& piece, const Mat4& fromModel, std::vector<Vec3>& points) {
    const Mat4 transform = fromModel * piece.m_ToModel;
    for (const MeshVertex& vertex : piece.m_Mesh.vertices) points.emplace_back(transform * Vec4(vertex.position, 1));
    for (const Piece* child : piece.m_Children) CollectPoints(*child, fromModel, points);
}

void Sculpture::AddCollider(const Element& source, Piece& piece) {
    std::vector<Element>& components = piece.m_Node.m_Children;
    if (!source.Flag("collider", source.Has("tiles")) || std::ranges::count(components, "BoxCollider", &Element::m_Tag))
        return;
    std::vector<Vec3> points;
    CollectPoints(piece, glm::inverse(piece.m_ToModel), points);
    Bounds box = BoundsOf(points);
    if (source.Has("tiles")) {
        // Lower than the ridge, or its empty top corners would take taps meant for what stands behind.
        constexpr float HeightShare = 0.7f;
        const Vec2 footprint = source.Vector("tiles", Vec2(1)) * TileSize;
        // The box starts at the origin and covers the footprint: 2 by 3 tiles make 3 by 4.5. A
        // height of 2 becomes 1.4, while 0.1 would become 0.07 and is raised to 0.2.
        box = {Vec3(0), {footprint.x, std::max(box.max.y * HeightShare, LowestCollider), footprint.y}};
    }
    components.push_back({"BoxCollider", {{"center", NumbersText(box.Center())}, {"size", NumbersText(box.Size())}}});
}

Element Sculpture::TreeOf(const Piece& piece, const std::function<std::string(const MeshData&)>& store) {
    Element node = piece.m_Node;
    if (!piece.m_Mesh.vertices.empty()) {
        // The name is set on the copy that insert returns, so the piece stays unchanged and Tree
        // can be called again. Without vertices there is no renderer, even if a Look was given.
        node.m_Children.insert(node.m_Children.begin(), piece.m_Renderer)->Set("mesh", store(piece.m_Mesh));
    }
    for (const Piece* child : piece.m_Children) node.m_Children.push_back(TreeOf(*child, store));
    return node;
}

Element Sculpture::Tree(const std::function<std::string(const MeshData&)>& store) const {
    return TreeOf(m_Pieces.front(), store);
}

MeshData Sculpture::Merged() const {
    MeshData merged;
    for (const Piece& piece : m_Pieces) {
        if (piece.m_Shown) AppendMesh(merged, piece.m_Mesh, piece.m_ToModel);
    }
    return merged;
}

}  // namespace tamwick::pack
