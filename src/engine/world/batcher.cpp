/*
 * Turns a camera's view into sorted items and then into draw calls. Look refreshes the cached
 * bounds and pooled vertices of the renderers in view and fills the solid and blended lists;
 * DrawRows can then run once for each band, forming batches from those lists and submitting them.
 * Items only point at index lists, and batches at items, so DrawRows relies on the last Look and
 * on those lists staying unchanged since.
 */
#include "engine/world/batcher.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/world/render_cache.h"
#include "engine/world/sunlight.h"

namespace tamwick {
namespace {

constexpr uint32_t kNeverDrawn = LayerMask::Of(LayerMask::kUiLayer, LayerMask::kInvisibleLayer);
// How many batches a blended item may overtake to join one of its own material.
constexpr size_t kLookBack = 16;

bool IsOnCanvas(Ref<Node> node) {
    while (node && !(node->HasRect() && node->Peek<Canvas>())) node = node->Parent();
    return bool(node);
}

}  // namespace

// The rows of a picture between two heights, given as shares of it from the bottom: the planes above its bottom and
// below its top, in world space.
class Batcher::Rows {
public:
    Rows(const Mat4& toClip, Vec2 rows) {
        const Mat4 matrix = glm::transpose(toClip);
        const Vec2 edges = rows * 2.0f - 1.0f;
        // The transposed matrix gives clip y as row 1 and clip w as row 3, so no division is
        // needed. Rows 0.25 to 0.5 become edges -0.5 and 0, and a point is inside when y + 0.5w
        // and 0w - y are both at least 0.
        m_Planes = {matrix[1] - edges.x * matrix[3], edges.y * matrix[3] - matrix[1]};
        m_Whole = rows == Vec2(0, 1);
    }

    bool Touches(const Bounds& box) const {
        if (m_Whole) return true;
        for (const Vec4& plane : m_Planes) {
            // The corner farthest along the plane's normal; when even that is outside, so is the
            // whole box.
            const Vec3 corner = glm::mix(box.min, box.max, glm::greaterThan(Vec3(plane), Vec3(0)));
            if (glm::dot(Vec3(plane), corner) + plane.w < 0) return false;
        }
        return true;
    }

private:
    std::array<Vec4, 2> m_Planes;
    bool m_Whole = true;
};

struct Batcher::View {
    explicit View(const Camera& camera)
        : frustum(camera),
          viewpoint(camera.GetViewpoint()),
          eye(camera.node().Position()),
          toClip(camera.ProjectionMatrix() * camera.ViewMatrix()),
          mask(camera.cullingMask & ~kNeverDrawn),
          orthographic(camera.orthographic) {}

    const std::vector<uint32_t>& Facing(RenderPatch& patch) const {
        if (orthographic) return patch.Facing(viewpoint.forward, 0);
        const Vec3 sight = patch.bounds.Center() - eye;
        const float distance = glm::length(sight);
        // Half the diagonal, the radius of a sphere around the box. Sight lines to it form a cone
        // about the centre's direction: radius 1 at distance 2 gives a half-angle of 30 degrees.
        // Inside the sphere there is no such cone, and asin would get more than 1, so all solid
        // triangles are taken.
        const float radius = glm::length(patch.bounds.Size()) / 2;
        if (distance <= radius) return patch.solid;
        return patch.Facing(sight / distance, std::asin(radius / distance));
    }

    // The part of clip space that a box may cover.
    Rect Project(const Bounds& box) const {
        Vec2 min(1);
        Vec2 max(-1);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point = glm::mix(box.min, box.max, glm::bvec3(corner & 1, corner & 2, corner & 4));
            const Vec4 clip = toClip * Vec4(point, 1);
            // A corner level with or behind the eye has no place on the picture, so the box is
            // taken to cover all of it, which at worst costs a batch.
            if (clip.w <= 0) return {-1, -1, 2, 2};
            min = glm::min(min, Vec2(clip) / clip.w);
            max = glm::max(max, Vec2(clip) / clip.w);
        }
        return Rect::FromCorners(min, max);
    }

    bool Sees(const Bounds& box) const { return frustum.Touches(box); }

    Frustum frustum;
    Viewpoint viewpoint;
    Vec3 eye;
    Mat4 toClip;
    uint32_t mask;
    bool orthographic;
};

void Batcher::Look(const Camera& camera) {
    const View view(camera);
    m_ToClip = view.toClip;
    m_Materials.BeginPicture(camera);
    const auto skies = Roster<Sky>::All();
    m_Sky = camera.clearMode == Camera::ClearMode::Sky && !skies.empty() ? skies.back() : nullptr;

    FindVisible(view);
    // The pass ends at the first renderer that finds no room. After the pool starts over it must
    // begin again from the first renderer, because room taken earlier belongs to an older
    // generation.
    const auto refresh = [&](Renderer* renderer) { return RefreshTriangles(*renderer, view); };
    while (!std::all_of(m_Visible.begin(), m_Visible.end(), refresh)) m_Pool.StartOver();

    m_Solid.clear();
    m_Blended.clear();
    for (Renderer* renderer : m_Visible) {
        // A camera cannot film its own picture.
        if (camera.targetTexture && renderer->GetTexture() == camera.targetTexture) continue;
        // A box that passes the frustum's sides has, for each edge of the picture, a corner within that edge, so its
        // outline on the picture would leave out nothing more.
        for (RenderPatch& patch : renderer->m_Cache->patches) {
            if (view.Sees(patch.bounds)) AddItems(*renderer, patch, view);
        }
    }
    Sort();
}

void Batcher::DrawRows(Vec2 rows) {
    if (m_Sky) m_Materials.DrawSky(*m_Sky);
    FormBatches(Rows(m_ToClip, rows));
    Submit();
}

void Batcher::FindVisible(const View& view) {
    m_Visible.clear();
    for (Renderer* renderer : Roster<Renderer>::All()) {
        if (!(view.mask & LayerMask::Of(renderer->node().Layer()))) continue;
        // Also creates the cache, so it has to come before the cache is read.
        RefreshBounds(*renderer);
        const RenderCache& cache = *renderer->m_Cache;
        if (!cache.onCanvas && view.Sees(cache.bounds)) m_Visible.push_back(renderer);
    }
}

void Batcher::RefreshBounds(Renderer& renderer) {
    if (!renderer.m_Cache) renderer.m_Cache = std::make_unique<RenderCache>();
    RenderCache& cache = *renderer.m_Cache;
    const uint32_t poseVersion = renderer.node().PoseVersion();
    const bool changed = cache.boundsStale || cache.poseVersion != poseVersion;
    if (changed) cache.onCanvas = IsOnCanvas(renderer.NodeRef());
    if (!changed && !renderer.IsRestless()) return;
    cache.bounds = renderer.WorldBounds();
    cache.poseVersion = poseVersion;
    cache.boundsStale = false;
    cache.trianglesStale = true;
}

bool Batcher::RefreshTriangles(Renderer& renderer, const View& view) {
    RenderCache& cache = *renderer.m_Cache;
    const bool hasRoom = cache.poolGeneration == m_Pool.Generation();
    const uint32_t sunRevision = Sunlight::Current().Revision();
    if (hasRoom && !cache.trianglesStale && cache.sunRevision == sunRevision) return true;

    m_Scratch.Clear();
    renderer.Build(m_Scratch, view.viewpoint);
    const auto count = uint32_t(m_Scratch.vertices.size());
    if (!hasRoom || count > cache.vertexRoom) {
        // What has outgrown its room once will do so again.
        const uint32_t room = hasRoom ? count * 2 : count;
        // Room for 100 and a count of 130 leads to 260 being taken, so later growth up to that is
        // rewritten in place.
        const std::optional<uint32_t> first = m_Pool.Take(room);
        // Nothing in the cache has changed yet, so the next pass builds this renderer again.
        if (!first) return false;
        cache.firstVertex = *first;
        cache.vertexRoom = room;
        cache.poolGeneration = m_Pool.Generation();
    }
    m_Pool.Write(cache.firstVertex, m_Scratch.vertices);
    // Particles promise a generous box; the true one lets more of them share a draw call.
    if (renderer.IsRestless() && count > 0) {
        // Starts from a real vertex, as a box grown from the origin might be too large.
        // RefreshBounds restores the promised box before the next visibility test.
        cache.bounds = {m_Scratch.vertices[0].position, m_Scratch.vertices[0].position};
        for (const WorldVertex& vertex : m_Scratch.vertices) cache.bounds.Include(vertex.position);
    }
    cache.SetTriangles(m_Scratch);
    cache.sunRevision = sunRevision;
    cache.trianglesStale = false;
    return true;
}

Material Batcher::MaterialOf(const Renderer& renderer, Material::Mode mode) const {
    Material material{.mode = mode, .dimmed = renderer.m_Shader != Shader::Unlit && !m_Materials.IsBroadDaylight()};
    if (const TexturePtr& texture = renderer.m_Cache->texture) {
        material.surface = Material::Surface::Textured;
        material.texture = texture.get();
    } else if (renderer.m_Shader == Shader::Ground) {
        material.surface = Material::Surface::Ground;
    } else if (renderer.m_Shader == Shader::Water) {
        material.surface = Material::Surface::Water;
    }
    return material;
}

void Batcher::AddItems(Renderer& renderer, RenderPatch& patch, const View& view) {
    using enum Material::Mode;
    // Larger means nearer: 3 units ahead gives -3, 10 units gives -10. Ascending order thus puts
    // far things first, as blending needs.
    const float nearness = -glm::dot(patch.bounds.Center() - view.eye, view.viewpoint.forward);
    const std::tuple rank(renderer.m_SortingLayer, renderer.m_SortingOrder, renderer.m_RenderQueue, nearness);

    // Without a fade, solid triangles go to the solid list and need no outline. With one they are
    // blended, and at 0 or less they are left out.
    if (!patch.solid.empty() && !renderer.m_Fade) {
        m_Solid.push_back({MaterialOf(renderer, Solid), &view.Facing(patch), rank, {}, patch.bounds});
    } else if (!patch.solid.empty() && *renderer.m_Fade > 0) {
        m_Blended.push_back(
            {MaterialOf(renderer, Fading), &view.Facing(patch), rank, view.Project(patch.bounds), patch.bounds});
    }
    if (patch.translucent.empty()) return;
    const bool onTop = renderer.m_RenderQueue >= RenderQueue::Overlay;
    Item item{MaterialOf(renderer, onTop ? Overlay : Blended), &patch.translucent, rank, view.Project(patch.bounds),
              patch.bounds};
    // Such translucent triangles leave their renderer's own sorting layer; the rest of the rank
    // still applies.
    if (renderer.m_Cache->hasSolid) std::get<0>(item.rank) = SortingLayer::Shadow;
    m_Blended.push_back(item);
}

// Each band draws a part of these lists, in the same order.
void Batcher::Sort() {
    // Near things first, so that what they hide is never shaded.
    std::stable_sort(m_Solid.begin(), m_Solid.end(), [](const Item& a, const Item& b) {
        // Material comes first, so equal ones lie side by side and FormBatches need only compare
        // with the last batch.
        return a.material != b.material ? a.material < b.material : std::get<3>(a.rank) > std::get<3>(b.rank);
    });
    std::stable_sort(m_Blended.begin(), m_Blended.end(), [](const Item& a, const Item& b) { return a.rank < b.rank; });
}

void Batcher::FormBatches(const Rows& rows) {
    m_Batches.clear();
    for (const Item& item : m_Solid) {
        if (!rows.Touches(item.bounds)) continue;
        if (m_Batches.empty() || m_Batches.back().material != item.material) m_Batches.push_back({item.material});
        m_Batches.back().items.push_back(&item);
    }

    // Blended items may join only batches from here on, so they are drawn after all solid ones.
    const size_t firstBlendedBatch = m_Batches.size();
    for (const Item& item : m_Blended) {
        if (rows.Touches(item.bounds)) AddBlended(item, firstBlendedBatch);
    }
}

// An item may be drawn before its turn as long as it overlaps nothing that it overtakes.
void Batcher::AddBlended(const Item& item, size_t firstBlendedBatch) {
    const auto overlaps = [&item](const Item* other) { return other->onScreen.Overlaps(item.onScreen); };
    const size_t candidates = std::min(m_Batches.size() - firstBlendedBatch, kLookBack);
    for (auto batch = m_Batches.rbegin(); batch != m_Batches.rbegin() + candidates; ++batch) {
        // Tested before the overlap: the item goes to the end of that batch and so overtakes
        // nothing in it. With glass, smoke, glass, the second glass joins the first if it misses
        // the smoke.
        if (batch->material == item.material) return batch->items.push_back(&item);
        if (std::any_of(batch->items.begin(), batch->items.end(), overlaps)) break;
    }
    m_Batches.push_back({item.material, {&item}});
}

void Batcher::Submit() {
    m_Indices.clear();
    std::vector<size_t> ends;
    for (const Batch& batch : m_Batches) {
        for (const Item* item : batch.items) {
            m_Indices.insert(m_Indices.end(), item->indices->begin(), item->indices->end());
        }
        ends.push_back(m_Indices.size());
    }
    m_Pool.Bind(m_Indices);

    size_t first = 0;
    for (size_t i = 0; i < m_Batches.size(); ++i) {
        // Batches of 30, 0 and 12 indices give ends 30, 30 and 42: the empty one is skipped
        // without touching the material, and the last draws 12 from 30.
        if (ends[i] == first) continue;
        m_Materials.Use(m_Batches[i].material);
        Gfx::DrawTriangles(first, ends[i] - first);
        first = ends[i];
    }
}

}  // namespace tamwick
