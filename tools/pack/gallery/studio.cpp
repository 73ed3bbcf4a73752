/*
 * Stages packed templates and captures them as pictures, models through an orthographic camera
 * fitted to them and pages through a canvas. Before a template is instantiated, its XML is edited:
 * texts are written in and nodes switched on or off. Time comes from the studio's own clock, which
 * moves only when Run steps it, so every animation is at a known moment when the picture is taken.
 * Each exhibit gets a stage that is destroyed before the result is returned.
 */
#include "pack/gallery/studio.h"

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/assets/resources.h"
#include "engine/canvas/canvas.h"
#include "engine/frame.h"
#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/rendering.h"
#include "pack/image/effects.h"
#include "pack/model/raster.h"
#include "pack/model/sculptor.h"
#include "ui/tween/play_tween.h"

namespace tamwick::pack {
namespace {

constexpr float FrameSeconds = 1.0f / 30;
// Long enough for opening tweens to end and particles to appear.
constexpr float SettleSeconds = 0.6f;
// A pose without a given time is shown at this many moments of its clip.
constexpr int PoseMoments = 6;
constexpr Color Lawn = Color::FromHex(0x8CCB4E);
// Cropped takes pixels of exactly this colour for empty.
constexpr Color Backdrop = Color::FromHex(0x6E9E58);

// No game runs here to look texts up, so they are written into the labels beforehand.
void FillInTexts(Element& node, const std::map<std::string, std::string>& texts) {
    // Works from the leaves up. A Localize applies to the Text and Text3D nodes beside it; without
    // a key of its own it uses the label's text as the key, and a key with no text is shown as it
    // stands.
    std::vector<Element>& children = node.m_Children;
    for (Element& child : children) FillInTexts(child, texts);
    const auto localize = std::ranges::find(children, "Localize", &Element::m_Tag);
    if (localize == children.end()) return;
    for (Element& label : children) {
        if (!HasWord("Text Text3D", label.m_Tag)) continue;
        const std::string key = localize->Get("key", label.Get("text"));
        label.Set("text", texts.contains(key) ? texts.at(key) : key);
    }
    // Erased last, because the loop above still reads its key.
    children.erase(localize);
}

// Names apply in order and the later one wins, so "all,-Tips" activates everything except Tips.
// The search does not go below anything that is not a Node.
void SwitchNodes(Element& node, const std::vector<std::string>& names) {
    if (node.m_Tag != "Node") return;
    for (const std::string& name : names) {
        if (name == "all" || name == node.Get("name")) node.Set("active", "true");
        if (name == "-" + node.Get("name")) node.Set("active", "false");
    }
    for (Element& child : node.m_Children) SwitchNodes(child, names);
}

// Follows path from depth on. Nameless nodes are passed through without using up a step, to match
// the paths from CollectStates, which leave them out. Siblings that share the name are all
// switched.
void Switch(Element& node, const NamePath& path, size_t depth, bool active) {
    for (Element& child : node.m_Children) {
        if (child.m_Tag != "Node") continue;
        const std::string& name = child.Get("name");
        if (name.empty()) {
            Switch(child, path, depth, active);
        } else if (name == path[depth]) {
            if (depth + 1 == path.size())
                child.Set("active", active ? "true" : "false");
            else
                Switch(child, path, depth + 1, active);
        }
    }
}

// A chequer of tiles, a little darker than the lawn.
void AddTiles(const Ref<Node>& parent, Vec2i tiles) {
    MeshData mesh;
    for (int tile = 0; tile < tiles.x * tiles.y; ++tile) {
        // Tiles are counted row by row: with 3 by 2 tiles, number 4 lies at column 1 of row 1.
        const Vec2i low(tile % tiles.x, tile / tiles.x);
        const Rgba color = Rgba::From((Lawn * ((low.x + low.y) % 2 ? 0.95f : 0.9f)).WithAlpha(1));
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (const Vec2i& corner : {Vec2i(0, 0), Vec2i(0, 1), Vec2i(1, 1), Vec2i(1, 0)}) {
            const Vec2 point = Vec2(low + corner) * TileSize;
            // Slightly below height 0, so that the tiles do not fight with surfaces lying at 0.
            mesh.vertices.push_back({.position = {point.x, -0.01f, point.y}, .color = color});
        }
        // Two triangles that share the diagonal from the first corner to the third. The indices
        // start at first because each tile adds its own four vertices.
        mesh.solid.insert(mesh.solid.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    Node::Create("Tiles", parent)->Add<MeshRenderer>()->SetMesh(Mesh::Create(std::move(mesh)));
}

// What the renderers below a node draw, in the camera's axes.
struct Survey {
    // Turned into the camera's axes but not moved by its position, which is why a survey can be
    // taken before the camera is placed.
    std::vector<Vec3> m_Points;
    int m_FacingTriangles = 0;

    Survey(const Ref<Node>& root, const Camera& camera) {
        const Quat toView = glm::inverse(camera.node().Rotation());
        for (const Ref<Renderer>& renderer : root->GetAllInChildren<Renderer>()) {
            const Ref<MeshRenderer> solid = renderer.As<MeshRenderer>();
            // Meshes give points and triangles. Other renderers build their geometry for the
            // viewpoint and add only points, so their triangles are missing from the count.
            if (solid && solid->GetMesh()) {
                AddMesh(solid->GetMesh()->Data(), glm::mat4_cast(toView) * solid->node().LocalToWorld());
                continue;
            }
            Geometry geometry;
            renderer->Build(geometry, camera.GetViewpoint());
            for (const auto& vertex : geometry.vertices) m_Points.push_back(toView * vertex.position);
        }
    }

    // With its width on the screen at the usual zoom, since the gallery makes everything equally large.
    std::string Summary() const {
        constexpr float TownPixelsPerUnit = 65;
        // A model 2 units wide is reported as 130 px.
        return fmt::format("{} tris, {:.0f} px", m_FacingTriangles, BoundsOf(m_Points).Size().x * TownPixelsPerUnit);
    }

    // Points of earlier meshes are already in the list, so the mesh's indices are offset by first.
    void AddMesh(const MeshData& mesh, const Mat4& toView) {
        const size_t first = m_Points.size();
        for (const MeshVertex& vertex : mesh.vertices) m_Points.emplace_back(toView * Vec4(vertex.position, 1));
        const auto corner = [&](size_t at) { return m_Points[first + mesh.solid[at]]; };
        for (size_t at = 0; at < mesh.solid.size(); at += 3) {
            // In view axes the sign of z tells which way a triangle faces; one seen exactly
            // edge-on gives 0 and is not counted.
            m_FacingTriangles += glm::cross(corner(at + 1) - corner(at), corner(at + 2) - corner(at)).z < 0;
        }
    }
};

// Settles the direction and the square target; FitCamera later sets the size, distance and
// position.
Ref<Camera> AddTownCamera(const Ref<Node>& parent, int pixels) {
    const Ref<Camera> camera = Node::Create("Camera", parent)->Add<Camera>();
    camera->node().SetEuler({TownPitch, TownYaw, 0});
    camera->orthographic = true;
    camera->backgroundColor = Lawn;
    camera->targetTexture = RenderTexture::Create(pixels, pixels);
    return camera;
}

// Expects bounds in the camera's axes, as Survey gives them. For a size of 3, 4, 0 the longer side
// gives 4 / 2 = 2 times the margin, the distance is 5 + 5 = 10 and the far clip 20. The least size
// of 0.2 keeps the view from collapsing when nothing is seen.
void FitCamera(Camera& camera, const Bounds& seen, float margin) {
    const Vec3 size = seen.Size();
    camera.orthographicSize = std::max({size.x, size.y, 0.2f}) / 2 * margin;
    const float distance = glm::length(size) + 5;
    camera.farClip = distance * 2;
    // Steps back along the view axis first and then rotates the result into world space.
    camera.node().SetPosition(camera.node().Rotation() * (seen.Center() - Vec3(0, 0, distance)));
}

// Without the border that only shows the backdrop.
Pixels Cropped(const Pixels& picture) {
    constexpr int Margin = 10;
    const Vec2i size(picture.width, picture.height);
    // Starts inside out, so if no pixel differs from the backdrop low stays above high and an
    // empty picture is returned. Page relies on that to tell that nothing was drawn.
    Vec2i low = size, high(0);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (picture.At(x, y) == Rgba::From(Backdrop)) continue;
            low = glm::min(low, Vec2i(x, y));
            high = glm::max(high, Vec2i(x, y));
        }
    }
    if (low.x > high.x) return {};
    // Puts a little of the border back, but not beyond the edges of the picture.
    low = glm::max(low - Margin, 0);
    high = glm::min(high + Margin, size);
    Pixels cropped(high.x - low.x, high.y - low.y);
    for (int y = 0; y < cropped.height; ++y)
        std::copy_n(&picture.At(low.x, low.y + y), cropped.width, &cropped.At(0, y));
    return cropped;
}

}  // namespace

Studio::Studio(const GalleryOptions& options, std::map<std::string, std::string> texts)
    : m_Options(options), m_Texts(std::move(texts)) {
    // The time source is global, so only one studio should exist at a time.
    Time::SetSource(&m_Clock);
}

// Takes the clock away before it is destroyed, so that Time does not point to a dead object.
Studio::~Studio() { Time::SetSource(nullptr); }

// Parses the packed template afresh on each call, so switches from an earlier picture do not
// linger. The page's states are set first and m_Show after them, so the options win. The root is
// activated last, since a template that is inactive by default would otherwise stay hidden. The
// edited version must be defined before it is instantiated.
Ref<Node> Studio::Stage(const std::string& name, Ref<Node> parent, const Switches& switches) {
    Element root = ParseXml(AsText(Resources::Find("template", name).value()), name).at(0);
    FillInTexts(root, m_Texts);
    for (const auto& [path, active] : switches) Switch(root, path, 0, active);
    SwitchNodes(root, Split(m_Options.m_Show, ","));
    root.Set("active", "true");
    Templates::Define(name, root.ToXml());
    const Ref<Node> node = Templates::Instantiate(name, parent);
    Run(SettleSeconds);
    return node;
}

// The last step is shorter when needed: 0.05 s takes one step of 1/30 s and one of 1/60 s. Zero or
// less does nothing.
void Studio::Run(float seconds) {
    for (; seconds > 0; seconds -= FrameSeconds) {
        m_Clock.Advance(std::min(seconds, FrameSeconds));
        Frame::Step(Frame::Draw::No);
    }
}

std::vector<float> Studio::BeginPose(const Ref<Node>& root) {
    const std::vector<std::string> pose = Split(m_Options.m_Pose, "@");
    float length = 0;
    for (const Ref<ClipMixer>& mixer : root->GetAllInChildren<ClipMixer>()) {
        if (pose.empty() || !mixer->HasClip(pose[0])) continue;
        length = mixer->Clips()->FindClip(pose[0])->length;
        if (const Ref<Animator> animator = mixer.As<Animator>()) animator->SetTrigger(pose[0]);
        if (const Ref<ClipPlayer> player = mixer.As<ClipPlayer>()) player->SetAnimation(0, pose[0], true);
    }
    if (pose.size() > 1) return {static_cast<float>(ToNumber(pose[1]).value_or(0))};
    if (length == 0) return {0};
    std::vector<float> times;
    for (int moment = 1; moment <= PoseMoments; ++moment) times.push_back(length * moment / PoseMoments);
    return times;
}

// The turntable turns the model and its tiles by the chosen yaw while the camera keeps its
// direction.
std::vector<Exhibit> Studio::Model(const std::string& name, Vec2 tiles, int pixels) {
    const Ref<Node> stage = Node::Create("Stage");
    const Ref<Node> table = Node::Create("Turntable", stage);
    Stage(name, table);
    if (tiles.x > 0) AddTiles(table, Vec2i(glm::ceil(tiles)));
    table->SetEuler({0, m_Options.m_Yaw, 0});
    const std::vector<float> times = BeginPose(table);

    constexpr int MomentPixels = 236;
    const Ref<Camera> camera = AddTownCamera(stage, times.size() > 1 ? MomentPixels : pixels);
    // Measured once, before the clip has run, so all moments share one framing. The wider margin
    // for poses leaves room for limbs that move outwards.
    const Survey survey(table, *camera);
    FitCamera(*camera, BoundsOf(survey.m_Points), m_Options.m_Pose.empty() ? 1.08f : 1.4f);
    std::vector<Exhibit> exhibits;
    float now = 0;
    for (const float time : times) {
        // Times count from the start of the pose, so only the difference from the previous one is
        // run: 0.2 and then 0.4 runs 0.2 s twice. They have to be in ascending order.
        Run(time - std::exchange(now, time));
        const std::string note = time > 0 ? fmt::format("{:.2f} s", time) : survey.Summary();
        exhibits.push_back({fmt::format("{}  ({})", name, note), Rendering::Capture(*camera)});
    }
    stage->DestroyNow();
    return exhibits;
}

Exhibit Studio::Page(const std::string& name, bool halfSize, const Switches& switches) {
    const Ref<Node> stage = Node::Create("Stage");
    // This camera supplies the uniform colour that Cropped later cuts away.
    Node::Create("Backdrop", stage)->Add<Camera>()->backgroundColor = Backdrop;
    const Ref<Node> canvas = Node::Create("Canvas", stage);
    canvas->Add<Canvas>();
    Stage(name, canvas, switches);
    // What slides or pops in when code shows the page, such as its side buttons, comes to where a player sees it.
    bool shown = false;
    for (const Ref<PlayTween>& player : canvas->GetAllInChildren<PlayTween>()) {
        // Picks the tweens named Show that no event would start, and plays them forwards by hand.
        if (player->pTweenName != "Show" || player->pTrigger != PlayTween::Trigger::NoEvent) continue;
        player->Play(true);
        shown = true;
    }
    if (shown) Run(SettleSeconds);
    // A page is captured once, so of a pose's moments only the first is used.
    Run(BeginPose(canvas).front());
    // Lays the canvas out after the last step, so that the capture has final positions.
    Canvases::Layout();
    const Pixels picture = Cropped(Rendering::Capture());
    stage->DestroyNow();
    // A page that shows nothing until code fills it would otherwise be only a name among the others.
    if (picture.data.empty()) return {name + "  (draws nothing)", picture};
    // Small pages such as dialogs stay at full size even when many are drawn, since halving would
    // make them hard to read.
    const bool large = picture.width > Canvas::ReferenceSize.x / 2;
    return {name, halfSize && large ? Shrunk(picture, 2) : picture};
}

}  // namespace tamwick::pack
