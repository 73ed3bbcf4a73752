#include "engine/gfx/multisample_buffer.h"

#include "engine/gfx/gfx.h"

namespace tamwick {
namespace {

// A band of a picture too large for the buffer is averaged straight into its own rows, with no copy on the way, and
// must come out as a resolve gives it where it lies: edges that cut pixels included, and no other row touched.
TEST(MultisampleBuffer, SamplesAveragedIntoRowsAboveTheirOwnAreThoseAResolveGives) {
    ASSERT_TRUE(Gfx::EnsureContext());
    const Gfx::Program slant(R"(
void main() {
    vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(1.0, -0.3), vec2(-0.2, 1.0));
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
}
)",
                             R"(
out vec4 result;
void main() { result = vec4(0.9, 0.5, 0.1, 1.0); }
)");
    constexpr Vec2i kBand{24, 16};
    constexpr int kAt = 20;
    MultisampleBuffer buffer(kBand);
    ASSERT_TRUE(buffer.Averages());
    buffer.BindAsTarget(kBand);
    Gfx::Clear(Color{0, 0, 1, 1});
    Gfx::SetBlending(false);
    Gfx::SetDepth(false, false);
    Gfx::SetBackFaceCulling(false);
    slant.Use();
    Gfx::DrawCover();

    const auto resolved = RenderTexture::Create(kBand.x, kBand.y);
    buffer.ResolveInto(*resolved);
    const auto picture = RenderTexture::Create(kBand.x, 40);
    picture->BindAsTarget(false);
    Gfx::Clear(Color{0, 1, 0, 1});
    buffer.AverageInto(*picture, kBand.y, kAt);

    // Read from the top down.
    const Pixels band = resolved->Read();
    const Pixels placed = picture->Read();
    const int firstRow = placed.height - kAt - kBand.y;
    const Rgba kGreen{0, 255, 0, 255};
    const Rgba kBlue{0, 0, 255, 255};
    const Rgba inside = band.At(11, 8);
    ASSERT_NE(inside, kBlue);
    int cut = 0;
    for (int y = 0; y < placed.height; ++y) {
        for (int x = 0; x < placed.width; ++x) {
            const bool inBand = y >= firstRow && y < firstRow + kBand.y;
            ASSERT_EQ(placed.At(x, y), inBand ? band.At(x, y - firstRow) : kGreen) << x << ", " << y;
            if (inBand && placed.At(x, y) != kBlue && placed.At(x, y) != inside) ++cut;
        }
    }
    EXPECT_GT(cut, 10);  // pixels that the slant's edges cut, whose samples differ
}

}  // namespace
}  // namespace tamwick
