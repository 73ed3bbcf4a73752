#include "engine/world/rendering.h"

#include <GLES3/gl3.h>

#include "engine/anim/clip_mixer.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/multisample_buffer.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/world/batcher.h"
#include "engine/world/sunlight.h"

namespace tamwick::Rendering {
namespace {

// Multisample buffers are large, so one that no camera has wanted for this many frames is freed.
constexpr int kIdleFramesKept = 30;
constexpr size_t kBytesPerPixel = 4 * (4 + 4);  // four samples of colour and depth
constexpr size_t kDefaultBudget = 32 << 20;

size_t g_MultisampleBudget = kDefaultBudget;

// Everything that drawing keeps on the graphics card.
class Painter {
public:
    // `screen` stands in for the window, if there is one.
    void DrawFrame(RenderTexture* screen) {
        Gfx::FrameStats() = {};
        std::vector<Ref<Camera>> cameras = CamerasInOrder();
        PrepareScene(cameras);
        bool covered = false;
        for (const Ref<Camera>& camera : cameras) {
            if (!camera) continue;
            if (!camera->targetTexture && !std::exchange(covered, true) && KeepsColor(*camera)) Blank(screen);
            DrawCamera(*camera, camera->targetTexture ? camera->targetTexture.get() : screen);
        }
        if (!covered) Blank(screen);
        Bind(screen);
        Gfx::SetDepth(false, false);
        Gfx::SetBackFaceCulling(false);
        Canvases::Draw();
        Texture::EndFrame();
        Mesh::EndFrame();
        FreeIdleBuffers();
    }

    void DrawAlone(Camera& camera) {
        PrepareScene({&camera});
        DrawCamera(camera, camera.targetTexture.get());
        FreeIdleBuffers();
    }

    size_t MultisampleBytes() const {
        size_t bytes = 0;
        for (const auto& [size, multisampled] : m_Multisampled) {
            bytes += size_t(size.first) * size_t(size.second) * kBytesPerPixel;
        }
        return bytes;
    }

    RenderTexture& ScreenTexture() {
        if (!m_Screen || Vec2i(m_Screen->Width(), m_Screen->Height()) != Screen::Size()) {
            m_Screen = RenderTexture::Create(Screen::Width(), Screen::Height());
        }
        return *m_Screen;
    }

private:
    struct Multisampled {
        explicit Multisampled(Vec2i size) : buffer(size), room(size) {}

        // Where a band is resolved before it joins the rest of its picture, if its samples cannot be averaged
        // straight into their place.
        RenderTexture& Band() {
            if (!band) band = RenderTexture::Create(room.x, room.y);
            return *band;
        }

        MultisampleBuffer buffer;
        Vec2i room;
        RenderTexturePtr band;
        int idleFrames = 0;
    };

    // Once the screen has another size, the buffers of its former size (or of bands of it) are no use: a window
    // dragged larger passes through a size in every frame, and would leave one behind for each.
    void FreeIdleBuffers() {
        const Vec2i screen = Screen::Size();
        const int kept = std::exchange(m_ScreenSize, screen) == screen ? kIdleFramesKept : 1;
        for (auto& [size, multisampled] : m_Multisampled) ++multisampled.idleFrames;
        std::erase_if(m_Multisampled, [kept](const auto& entry) { return entry.second.idleFrames > kept; });
    }

    static bool Multisamples(const Camera& camera) { return camera.multisampling && !KeepsColor(camera); }

    // Large pictures share the screen's buffer. For a small one, clearing all that would cost more than drawing. A
    // buffer that would take more than the budget holds a band of rows at a time.
    static Vec2i BufferSizeFor(Vec2i picture) {
        const Vec2i screen = Screen::Size();
        const bool fits = picture.x <= screen.x && picture.y <= screen.y;
        const Vec2i whole = fits && picture.x * picture.y > screen.x * screen.y / 4 ? screen : picture;
        const size_t bytes = size_t(whole.x) * size_t(whole.y) * kBytesPerPixel;
        const int bands = int(std::clamp<size_t>((bytes + g_MultisampleBudget - 1) / g_MultisampleBudget, 1, whole.y));
        return {whole.x, (whole.y + bands - 1) / bands};
    }

    // The lowest rows of `from`, as many as `size` says, into `into` from row `at` up. Leaves `into` bound.
    static void CopyRows(RenderTexture& from, RenderTexture& into, Vec2i size, int at) {
        into.BindAsTarget(false);
        GLint target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        from.BindAsTarget(false);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, at, size.x, at + size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        into.BindAsTarget(false);
    }

    static bool KeepsColor(const Camera& camera) { return camera.clearMode == Camera::ClearMode::Depth; }

    static std::vector<Ref<Camera>> CamerasInOrder() {
        std::vector<Ref<Camera>> cameras;
        for (Camera* camera : Roster<Camera>::All()) {
            if (camera->cullingMask & ~LayerMask::Of(LayerMask::kUiLayer)) cameras.push_back(camera);
        }
        std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
            return std::pair(!a->targetTexture, a->depth) < std::pair(!b->targetTexture, b->depth);
        });
        return cameras;
    }

    static void PrepareScene(const std::vector<Ref<Camera>>& cameras) {
        std::vector<Frustum> views;
        for (const Ref<Camera>& camera : cameras) views.emplace_back(*camera);
        ClipMixer::PoseVisible(views);
        Sunlight::Refresh();
    }

    // No target is the window.
    static void Bind(RenderTexture* target, bool withDepth = false) {
        if (target) return target->BindAsTarget(withDepth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::Width(), Screen::Height());
    }

    static void Blank(RenderTexture* target) {
        Bind(target);
        Gfx::Clear(Color::Black());
    }

    // Between the window and the screen's picture, which are the same size. Leaves the window bound.
    static void CopyWindow(RenderTexture& picture, bool intoPicture) {
        picture.BindAsTarget(false);
        glBindFramebuffer(intoPicture ? GL_READ_FRAMEBUFFER : GL_DRAW_FRAMEBUFFER, 0);
        const Vec2i size = Screen::Size();
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        Bind(nullptr);
    }

    void DrawCamera(const Camera& camera, RenderTexture* target) {
        if (!Multisamples(camera)) return DrawWithoutSamples(camera, target);

        const Vec2i size(camera.PixelSize());
        const Vec2i room = BufferSizeFor(size);
        Multisampled& multisampled = m_Multisampled.try_emplace({room.x, room.y}, room).first->second;
        multisampled.idleFrames = 0;
        // Samples are averaged straight into the window where they can be drawn there; a resolve can only put them
        // into their own format, which the window's may not be, so then they go through the screen's picture.
        const bool throughPicture = !target && !multisampled.buffer.Averages();
        RenderTexture* picture = throughPicture ? &ScreenTexture() : target;
        if (room.y >= size.y) {
            multisampled.buffer.BindAsTarget(size);
            Gfx::Clear(camera.backgroundColor);
            m_Batcher.Draw(camera);
            Average(multisampled, picture, size, 0);
        } else {
            m_Batcher.Look(camera);
            for (int bottom = 0; bottom < size.y; bottom += room.y) {
                const int top = std::min(bottom + room.y, size.y);
                multisampled.buffer.BindAsTarget(size, bottom);
                Gfx::Clear(camera.backgroundColor);
                m_Batcher.DrawRows(Vec2(bottom, top) / float(size.y));
                Average(multisampled, picture, {size.x, top - bottom}, bottom);
            }
        }
        if (!throughPicture) return;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // The buffer's lowest rows into the picture's (or, without one, the window's) from `at` up. Drawn, where the
    // samples lie in a texture; a resolve only averages them where they lie, so a band above the first then goes
    // through a picture of its own on its way. Drawing also spares that picture and the copy's wait for the band.
    static void Average(Multisampled& multisampled, RenderTexture* picture, Vec2i rows, int at) {
        if (!picture) {
            Bind(nullptr);
            return multisampled.buffer.AverageIntoBound(rows.x, rows.y, at);
        }
        if (multisampled.buffer.Averages()) return multisampled.buffer.AverageInto(*picture, rows.y, at);
        if (at == 0) return multisampled.buffer.ResolveInto(*picture, {picture->Width(), rows.y});
        multisampled.buffer.ResolveInto(multisampled.Band());
        CopyRows(multisampled.Band(), *picture, {picture->Width(), rows.y}, at);
    }

    // The window has no depth buffer (the multisample buffer has its own), so a camera that wants one and draws to
    // the window goes through the screen's picture.
    void DrawWithoutSamples(const Camera& camera, RenderTexture* target) {
        const bool throughPicture = !target && camera.depthBuffer;
        if (throughPicture && KeepsColor(camera)) CopyWindow(ScreenTexture(), true);
        Bind(throughPicture ? &ScreenTexture() : target, camera.depthBuffer);
        Gfx::Clear(camera.backgroundColor, !KeepsColor(camera));
        m_Batcher.Draw(camera);
        if (throughPicture) CopyWindow(ScreenTexture(), false);
    }

    Batcher m_Batcher;
    std::map<std::pair<int, int>, Multisampled> m_Multisampled;
    Vec2i m_ScreenSize{0};
    RenderTexturePtr m_Screen;
};

// Never freed: the context may be gone by the time static objects are.
Painter& GetPainter() {
    static auto& painter = *new Painter;
    return painter;
}

bool HasContext() {
    if (Gfx::EnsureContext()) return true;
    Log::Error("Nothing can be drawn: OpenGL ES 3.0 is not available");
    return false;
}

}  // namespace

void DrawFrame() { GetPainter().DrawFrame(nullptr); }

bool DrawOffscreen() {
    if (!HasContext()) return false;
    GetPainter().DrawFrame(&GetPainter().ScreenTexture());
    glFinish();
    return true;
}

Pixels Capture() { return DrawOffscreen() ? GetPainter().ScreenTexture().Read(true) : Pixels(); }

void SetMultisampleBudget(size_t bytes) { g_MultisampleBudget = bytes > 0 ? bytes : kDefaultBudget; }

size_t MultisampleBytes() { return GetPainter().MultisampleBytes(); }

Pixels Capture(Camera& camera) {
    if (!camera.targetTexture) throw Misuse("Capturing " + camera.node().Path() + " needs a target texture");
    if (!HasContext()) return {};
    GetPainter().DrawAlone(camera);
    return camera.targetTexture->Read();
}

}  // namespace tamwick::Rendering
