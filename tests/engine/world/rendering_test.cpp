#include "engine/world/rendering.h"

#include <GLES3/gl3.h>

#include "engine/gfx/gfx.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/scene/node.h"
#include "engine/world/camera.h"
#include "engine/world/light.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/sprite_renderer.h"

namespace tamwick {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

MATCHER_P(Shows, color, "") {
    const Rgba wanted = Rgba::From(color);
    *result_listener << fmt::format("{} {} {} {}", arg.r, arg.g, arg.b, arg.a);
    return std::max({std::abs(arg.r - wanted.r), std::abs(arg.g - wanted.g), std::abs(arg.b - wanted.b),
                     std::abs(arg.a - wanted.a)}) <= 3;
}

// Looks along +z at the square from -4 to 4, eight pixels to a unit.
class Drawing : public testing::Test {
protected:
    Drawing() {
        Screen::SetSize({64, 64});
        m_Camera->node().SetPosition({0, 0, -10});
        m_Camera->orthographic = true;
        m_Camera->orthographicSize = 4;
    }

    static Ref<MeshRenderer> Quad(Vec3 position, Color color) {
        auto quad = Node::Create()->Add<MeshRenderer>();
        quad->node().SetPosition(position);
        quad->SetMesh(Mesh::Quad());
        quad->SetShader(Shader::Unlit);
        quad->SetColor(color);
        return quad;
    }

    static Ref<SpriteRenderer> Card(Vec3 position, Color color) {
        auto card = Node::Create()->Add<SpriteRenderer>();
        card->node().SetPosition(position);
        card->SetSprite(Sprite::Find("Builtin/White"));
        card->SetColor(color);
        return card;
    }

    static Rgba At(float x, float y) { return Rendering::Capture().At(int(32 + x * 8), int(32 - y * 8)); }

    Ref<Camera> m_Camera = Node::Create()->Add<Camera>();
};

TEST_F(Drawing, ThePictureFollowsEveryChangeToAModel) {
    const auto quad = Quad({2, 2, 0}, kRed.WithAlpha(0.2f));
    EXPECT_THAT(At(2, 2), Shows(kRed));
    quad->node().SetPosition({-2, 2, 0});
    EXPECT_THAT(At(2, 2), Shows(Color::Black()));
    quad->SetColor(kGreen);
    EXPECT_THAT(At(-2, 2), Shows(kGreen));
    quad->SetFade(0.5f);
    EXPECT_THAT(At(-2, 2), Shows(Color{0, 0.5f, 0, 1}));
    quad->ClearFade();
    quad->node().SetLocalScale({-1, 1, 1});
    EXPECT_THAT(At(-2, 2), Shows(kGreen));
    quad->node().SetLayer(LayerMask::kInvisibleLayer);
    EXPECT_THAT(At(-2, 2), Shows(Color::Black()));
}

TEST_F(Drawing, FacesDroppedForOneViewAreBackInAnother) {
    Quad({0, 0, 0}, kRed)->node().SetEuler({0, 180, 0});
    EXPECT_THAT(At(0, 0), Shows(Color::Black()));
    EXPECT_EQ(Gfx::FrameStats().triangles, 0);

    m_Camera->node().SetPosition({0, 0, 10});
    m_Camera->node().LookAt({0, 0, 0});
    EXPECT_THAT(At(0, 0), Shows(kRed));
}

TEST_F(Drawing, ThousandsOfModelsShareOneCallAndOutgrowThePool) {
    for (int i = 0; i < 40'000; ++i) Quad({i % 2 ? 2 : -2, 0, i < 35'000 ? 0 : 2000}, i % 2 ? kRed : kBlue);
    const Pixels picture = Rendering::Capture();
    EXPECT_THAT(picture.At(48, 32), Shows(kRed));
    EXPECT_THAT(picture.At(16, 32), Shows(kBlue));
    EXPECT_EQ(Gfx::FrameStats().drawCalls, 1);
    EXPECT_EQ(Gfx::FrameStats().triangles, 70'000);
}

TEST_F(Drawing, SpritesKeepTheirOrderWhereTheyOverlapAndMergeElsewhere) {
    const auto plain = [](Vec3 position, Color color) {
        auto quad = Quad(position, color);
        quad->SetTransparent(true);
        return quad;
    };
    Card({0, 0, 3}, kRed);
    plain({0, 0, 2}, kGreen);
    const auto nearest = Card({0, 0, 1}, kBlue);
    EXPECT_THAT(At(0, 0), Shows(kBlue));
    EXPECT_EQ(Gfx::FrameStats().drawCalls, 3);

    nearest->SetSortingOrder(-1);
    EXPECT_THAT(At(0, 0), Shows(kGreen));
    nearest->SetSortingLayer(SortingLayer::Building);
    nearest->node().SetPosition({3, 0, 1});
    Quad({3, 0, 0}, kRed);
    EXPECT_THAT(At(3, 0), Shows(kRed));
    EXPECT_EQ(Gfx::FrameStats().drawCalls, 3);
    nearest->SetRenderQueue(RenderQueue::Overlay);
    EXPECT_THAT(At(3, 0), Shows(kBlue));
}

TEST_F(Drawing, ATargetTextureHasAClearBackgroundAndShowsUprightOnAQuad) {
    Quad({0, 2, 0}, kRed)->node().SetLayer(9);
    const auto preview = m_Camera->node().Clone()->Get<Camera>();
    preview->cullingMask = LayerMask::Of(9);
    preview->targetTexture = RenderTexture::Create(32, 32);
    const Pixels alone = Rendering::Capture(*preview);
    EXPECT_THAT(alone.At(16, 8), Shows(kRed));
    EXPECT_THAT(alone.At(16, 24), Shows(Color::Clear()));

    m_Camera->cullingMask = LayerMask::Of(0);
    const auto screen = Quad({0, 0, 0}, Color::White());
    screen->node().SetLocalScale(8);
    screen->SetTexture(preview->targetTexture);
    preview->cullingMask = 0;  // keeps its last picture
    EXPECT_THAT(At(0, 2), Shows(kRed));
    EXPECT_THAT(At(0, -2), Shows(Color::Black()));
}

TEST_F(Drawing, AReleasedTargetTextureShowsNothingUntilItIsDrawnAgain) {
    Quad({0, 2, 0}, kRed)->node().SetLayer(9);
    const auto preview = m_Camera->node().Clone()->Get<Camera>();
    preview->cullingMask = LayerMask::Of(9);
    preview->targetTexture = RenderTexture::Create(32, 32);
    Rendering::Capture(*preview);
    m_Camera->cullingMask = LayerMask::Of(0);
    const auto screen = Quad({0, 0, 0}, Color::White());
    screen->node().SetLocalScale(8);
    screen->SetTexture(preview->targetTexture);
    preview->cullingMask = 0;
    ASSERT_THAT(At(0, 2), Shows(kRed));

    preview->targetTexture->Release();
    EXPECT_THAT(At(0, 2), Shows(Color::Black()));
    EXPECT_THAT(preview->targetTexture->Read().At(16, 8), Shows(Color::Clear()));
    preview->cullingMask = LayerMask::Of(9);
    EXPECT_THAT(Rendering::Capture(*preview).At(16, 8), Shows(kRed));
    preview->cullingMask = 0;
    EXPECT_THAT(At(0, 2), Shows(kRed));
}

TEST_F(Drawing, NightDimsWhatIsLitAndALampBringsItBack) {
    const auto wall = Quad({0, 0, 0}, Color::White());
    wall->node().SetLocalScale(8);
    wall->SetShader(Shader::Lit);
    Quad({3, 3, -1}, kRed);
    const int day = At(0, 0).g;

    Lighting::ambient = Color::Grey(0.5f);
    EXPECT_NEAR(At(0, 0).g, day / 2, 2);
    EXPECT_THAT(At(3, 3), Shows(kRed));

    const auto lamp = Node::Create()->Add<Light>();
    lamp->type = Light::Type::Spot;
    lamp->node().SetPosition({0, 0, -3});
    EXPECT_GE(At(0, 0).g, day);
    EXPECT_NEAR(At(2, 0).g, day / 2, 2);
}

TEST_F(Drawing, TheSkyLiesBehindEverythingWhileItExists) {
    m_Camera->clearMode = Camera::ClearMode::Sky;
    const auto sky = Node::Create()->Add<Sky>();
    sky->top = kBlue;
    sky->bottom = kGreen;
    Quad({0, 0, 900}, kRed);
    EXPECT_THAT(At(0, 4), Shows(kBlue));
    EXPECT_THAT(At(0, 0), Shows(kRed));
    sky->DestroyNow();
    EXPECT_THAT(At(0, 4), Shows(Color::Black()));
}

// A picture too large for the multisample budget is drawn a band of rows at a time, and must come out the same.
TEST_F(Drawing, APictureDrawnInBandsIsTheSameAsOneDrawnWhole) {
    m_Camera->orthographic = false;
    m_Camera->fieldOfView = 50;
    m_Camera->clearMode = Camera::ClearMode::Sky;
    const auto sky = Node::Create()->Add<Sky>();
    sky->top = kBlue;
    sky->bottom = kGreen;
    const auto slope = Quad({0, 0, 1}, Color::White());
    slope->node().SetEuler({50, 20, 10});
    slope->node().SetLocalScale(7);
    slope->SetShader(Shader::Lit);
    Quad({-3.5f, 3.5f, 0}, kRed);  // in the top band alone
    for (int i = 0; i < 3; ++i) Card({i - 1.0f, 0.4f * i, -0.5f * i}, (i == 1 ? kRed : kBlue).WithAlpha(0.5f));
    const auto lamp = Node::Create()->Add<Light>();
    lamp->type = Light::Type::Point;
    lamp->node().SetPosition({2, -2, -1});
    Lighting::ambient = Color::Grey(0.6f);
    const auto preview = m_Camera->node().Clone()->Get<Camera>();
    preview->targetTexture = RenderTexture::Create(48, 40);  // shares the screen's buffer, so is banded too

    const Pixels whole = Rendering::Capture();
    const int wholeCalls = Gfx::FrameStats().drawCalls;
    const Pixels wholePreview = Rendering::Capture(*preview);
    Rendering::SetMultisampleBudget(64 * 64 * 32 / 3);  // three bands, the last one shorter
    const Pixels banded = Rendering::Capture();
    const int bandedCalls = Gfx::FrameStats().drawCalls;
    const Pixels bandedPreview = Rendering::Capture(*preview);
    Rendering::SetMultisampleBudget(0);
    Lighting::ambient = Color::White();

    EXPECT_GT(bandedCalls, wholeCalls);
    for (const auto& [one, other] : {std::pair(&whole, &banded), std::pair(&wholePreview, &bandedPreview)}) {
        ASSERT_EQ(one->data.size(), other->data.size());
        int differing = 0;
        for (size_t i = 0; i < one->data.size(); ++i) differing += one->data[i] != other->data[i];
        EXPECT_EQ(differing, 0);
    }
}

// A window dragged larger passes through a size in every frame. A buffer of each size that it passed through used to
// be kept until it had been idle for 30 frames: some 270 MiB more in a drag from 1280×720 to 1880×1056.
TEST_F(Drawing, AResizedScreenKeepsNoBufferOfItsFormerSizes) {
    Quad({0, 0, 0}, kRed);
    ASSERT_THAT(At(0, 0), Shows(kRed));
    const size_t bytesAt64 = Rendering::MultisampleBytes();
    for (int step = 1; step <= 12; ++step) {
        const Vec2i size(64 + 4 * step, 64 + 2 * step);
        Screen::SetSize(size);
        ASSERT_THAT(Rendering::Capture().At(size.x / 2, size.y / 2), Shows(kRed));
        // One buffer as large as the screen.
        EXPECT_EQ(Rendering::MultisampleBytes() * 64 * 64, bytesAt64 * size.x * size.y)
            << "at " << size.x << "x" << size.y;
    }
}

TEST(SpriteRenderer, SlicingKeepsTheRimAndTilingCutsTheLastTile) {
    Sprite sprite = Sprite::Of(Texture::White());
    sprite.size = {100, 100};
    sprite.pivot = {0, 0};
    const auto renderer = Node::Create()->Add<SpriteRenderer>();
    renderer->SetSprite(&sprite);
    renderer->SetSize({2.5f, 1});
    const auto edges = [&](SpriteRenderer::Mode mode) {
        renderer->SetMode(mode);
        Geometry geometry;
        renderer->Build(geometry, {});
        std::set<std::pair<float, float>> found;
        for (const WorldVertex& vertex : geometry.vertices) found.emplace(vertex.position.x, vertex.uv.x);
        return found;
    };
    using Edges = std::set<std::pair<float, float>>;
    EXPECT_EQ(edges(SpriteRenderer::Mode::Tiled), (Edges{{0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}, {2.5f, 0.5f}}));
    sprite.border = {25, 0, 50, 0};
    EXPECT_EQ(edges(SpriteRenderer::Mode::Sliced), (Edges{{0, 0}, {0.25f, 0.25f}, {2, 0.5f}, {2.5f, 1}}));
}

// The town's samples are averaged straight into the window, a band at a time where the picture is too large for the
// budget, and the window must show what a picture of the screen shows: also after the window has changed its size
// between frames, and on a context of OpenGL ES 3.0 (Mesa's can be held to it), whose samples can only be resolved into
// their own format and so reach the window through the screen's picture.
class DrawingInAWindow : public testing::TestWithParam<const char*> {};

TEST_P(DrawingInAWindow, ShowsWhatAPictureOfTheScreenShows) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (*GetParam()) setenv("MESA_GLES_VERSION_OVERRIDE", GetParam(), 1);
    // Kept to the end of the process, as the game keeps its own: closing it unloads the drawing libraries, whose own
    // allocations then read as ours to the leak check.
    static Window* const window = new Window("Tamwick", {640, 400});
    (void)window;
    const auto camera = Node::Create()->Add<Camera>();
    camera->node().SetPosition({0, 0, -10});
    camera->fieldOfView = 50;
    camera->backgroundColor = kBlue;
    const auto slope = Node::Create()->Add<MeshRenderer>();
    slope->SetMesh(Mesh::Quad());
    slope->SetShader(Shader::Lit);
    slope->node().SetEuler({50, 20, 10});
    slope->node().SetLocalScale(7);
    const auto card = Node::Create()->Add<SpriteRenderer>();
    card->node().SetPosition({1, 1, -1});
    card->SetSprite(Sprite::Find("Builtin/White"));
    card->SetColor(kRed.WithAlpha(0.5f));

    // The smaller size is drawn into the window's lowest rows, as after a resize; at it the budget of three bands
    // at the larger size takes two.
    for (const Vec2i& size : {Vec2i(640, 400), Vec2i(480, 300), Vec2i(640, 400)}) {
        Screen::SetSize(size);
        for (const size_t budget : {size_t(0), size_t(640 * 400 * 32 / 3)}) {
            Rendering::SetMultisampleBudget(budget);
            Rendering::DrawFrame();
            Pixels shown(size.x, size.y);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, shown.data.data());
            const Pixels picture = Rendering::Capture();
            ASSERT_EQ(picture.width, size.x);
            ASSERT_EQ(picture.height, size.y);
            int differing = 0;
            int drawn = 0;
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    const Rgba& one = shown.At(x, size.y - 1 - y);  // read from the bottom up
                    const Rgba& other = picture.At(x, y);
                    differing += one.r != other.r || one.g != other.g || one.b != other.b;
                    drawn += other != picture.At(0, 0);
                }
            }
            EXPECT_EQ(differing, 0) << "at " << size.x << "x" << size.y << " with a budget of " << budget;
            EXPECT_GT(drawn, size.x * size.y / 25);
        }
    }
    Rendering::SetMultisampleBudget(0);
}

INSTANTIATE_TEST_SUITE_P(, DrawingInAWindow, testing::Values("", "3.0"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return *info.param ? "OnOpenGlEs30" : "AsOffered";
                         });

}  // namespace
}  // namespace tamwick
