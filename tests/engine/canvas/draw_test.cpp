/*
 * Draws small canvases into a picture and reads single pixels to check order, masks, fills and
 * particles. Test points are offsets from the middle and are often chosen just inside or outside
 * an edge, so a shift of a few pixels shows as a wrong colour. One test reads the draw statistics
 * instead of pixels.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/text.h"
#include "engine/world/rendering.h"

namespace tamwick {
namespace {

class CanvasDrawing : public CanvasTest {
protected:
    // Canvas y grows upwards while picture rows count down from the top, hence the minus.
    static Rgba At(const Pixels& picture, Vec2 point) { return picture.At(Middle.x + point.x, Middle.y - point.y); }
};

TEST_F(CanvasDrawing, OrderMasksGreyAndFillShowInThePicture) {
    Make(R"(<Node anchor="stretch"><Image color="#0000FF"/>
        <Node size="100 100"><Mask/><Node size="300 20"><Image color="#FF0000"/></Node></Node>
        <Node pos="0 200" size="100 100"><Image color="#00FF00" grey="true"/></Node>
        <Node pos="300 0" size="100 100"><Image type="filled" from="radial" amount="0.25"/></Node>
        <Node pos="-300 0" size="100 100"><Image sprite="circle"/><Mask shaped="true"/>
          <Node size="100 100"><Image color="#FF0000"/></Node></Node></Node>)");
    const Pixels picture = Rendering::Capture();
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // The red strip reaches x 150, but its mask is 100 wide and cuts it at 50, between these two
    // points.
    EXPECT_EQ(At(picture, {45, 0}), red);
    EXPECT_EQ(At(picture, {55, 0}), blue);
    EXPECT_EQ(At(picture, {0, 200}).r, At(picture, {0, 200}).g);
    EXPECT_EQ(At(picture, {320, 20}), Rgba{});
    EXPECT_EQ(At(picture, {280, 20}), blue);
    EXPECT_EQ(At(picture, {-300, 45}), red);
    // This corner lies 45 by 45 from the circle's middle, about 64 away and so beyond its radius
    // of 50.
    EXPECT_EQ(At(picture, {-345, 45}), blue);
}

TEST_F(CanvasDrawing, AShapedMaskIsSlicedLikeItsImage) {
    Make(R"(<Node anchor="stretch"><Image color="#0000FF"/>
        <Node size="600 100"><Image sprite="pill"/><Mask shaped="true" showGraphic="false"/>
          <Node size="600 100"><Image color="#FF0000"/></Node></Node>
        <Node pos="0 200" size="600 100"><Image sprite="pill" type="plain"/><Mask shaped="true" showGraphic="false"/>
          <Node size="600 100"><Image color="#FF0000"/></Node></Node></Node>)");
    const Pixels picture = Rendering::Capture();
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // Sliced, the pill keeps round ends of radius 50 centred 250 out: 260,45 is 46 from that
    // centre and inside, while 297,47 is 66 away and outside. Stretched whole, as in the plain
    // one, the rounding spreads along the pill and leaves the same offset outside.
    EXPECT_EQ(At(picture, {260, 45}), red);
    EXPECT_EQ(At(picture, {-260, -45}), red);
    EXPECT_EQ(At(picture, {297, 47}), blue);
    EXPECT_EQ(At(picture, {0, 245}), red);
    EXPECT_EQ(At(picture, {260, 245}), blue);
}

TEST_F(CanvasDrawing, LabelledCellsShareDrawCallsAndKeepTheirMeshes) {
    const Ref<Node> grid = Make(R"(<Node size="800 600"><GridLayout spacing="10"/>
        <Node size="1 1"><Image/><Node anchor="stretch"><Text text="麦 1"/><Outline/></Node></Node></Node>)");
    for (int i = 0; i < 29; ++i) grid->Child(0)->Clone(grid);
    RunFrames();
    Rendering::Capture();
    // The first cell and its 29 clones hold an image and a text each, which makes 60.
    EXPECT_EQ(Canvases::LastDraw().graphics, 60);
    EXPECT_EQ(Canvases::LastDraw().drawCalls, 2);

    grid->SetLocalScale(1.1f);
    grid->GetInChildren<Text>()->SetText("2");
    Rendering::Capture();
    // Scaling the grid rebuilds nothing; the one mesh is that of the changed text.
    EXPECT_EQ(Canvases::LastDraw().meshesBuilt, 1);
}

TEST_F(CanvasDrawing, ParticlesAreDrawnAmongTheirSiblings) {
    Make(R"(<Node size="10 10">
        <Node><ParticleSystem burst="1" size="200" life="9" color="#FF0000"/></Node>
        <Node size="50 50"><Image color="#0000FF"/></Node></Node>)");
    RunFrames(2);
    const Pixels picture = Rendering::Capture();
    EXPECT_EQ(At(picture, {0, 0}), (Rgba{0, 0, 255, 255}));
    // At 40 the blue square, which ends at 25, no longer covers the particle, which reaches 100.
    EXPECT_GT(At(picture, {40, 0}).r, 100);
}

}  // namespace
}  // namespace tamwick
