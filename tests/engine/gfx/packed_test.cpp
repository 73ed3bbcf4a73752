/*
 * Writes textures, meshes and sprite tables to packed bytes and reads them back, whole or a band
 * of rows at a time. What is read must equal what was written, and bytes that are cut short or
 * contradict themselves must give an empty result.
 */
#include "engine/gfx/packed.h"

namespace tamwick {
namespace {

TEST(Packed, TexturesSurviveRunsOfEveryLength) {
    Pixels pixels(400, 300);
    // A repeat and a stretch of noise that are each longer than one run, then pairs.
    for (size_t i = 40'000; i < pixels.data.size(); ++i) {
        const size_t shade = i < 100'000 ? i : i / 2;
        pixels.data[i] = {uint8_t(shade), uint8_t(shade >> 8), 7, 200};
    }
    const auto bytes = Packed::WriteTexture(pixels, {.mipmaps = true});

    EXPECT_TRUE(Packed::ReadTexture(bytes).value().data == pixels.data);
    EXPECT_TRUE(Packed::ReadTextureHead(bytes).value().options.mipmaps);
    // The noise is 60,000 pixels and the pairs 20,000. Even with the pairs stored in full that
    // makes 80,000, which leaves the room of 1,000 pixels for the opening repeat and all the
    // bookkeeping.
    EXPECT_LT(bytes.size(), 81'000 * sizeof(Rgba));

    // Read a few rows at a time, the runs break off wherever a band ends.
    for (const size_t rows : {1, 6, 25, 300}) {
        // Each band height divides 300, so the last band is filled exactly and the read after it
        // finds nothing.
        auto reader = Packed::TextureRows::Open(bytes).value();
        std::vector<Rgba> band(rows * 400);
        std::vector<Rgba> all;
        for (size_t row = 0; row < 300; row += rows) {
            ASSERT_TRUE(reader.Next(band)) << rows << " rows at " << row;
            all.insert(all.end(), band.begin(), band.end());
        }
        EXPECT_TRUE(all == pixels.data) << rows;
        EXPECT_FALSE(reader.Next(std::span(band).first(1))) << "there is nothing after the last row";
    }
}

TEST(Packed, DamagedBytesGiveNothing) {
    // A copy, since one of its indices is spoilt below.
    MeshData mesh = Mesh::Quad()->Data();
    const auto meshBytes = Packed::WriteMesh(mesh);
    const auto textureBytes = Packed::WriteTexture(Pixels(3, 3), {});
    const Packed::SpriteEntry entry{.path = "a/b", .page = "page", .border = {1, 2, 3, 4}};
    const auto spriteBytes = Packed::WriteSprites({&entry, 1});
    EXPECT_EQ(Packed::ReadMesh(meshBytes).value().solid, mesh.solid);
    EXPECT_EQ(Packed::ReadSprites(spriteBytes).value().at(0).border, entry.border);

    const auto expectNoneWhenCut = [](std::span<const uint8_t> bytes, auto read) {
        // Tries each length from nothing up to one byte short of the whole.
        for (size_t size = 0; size < bytes.size(); ++size) EXPECT_FALSE(read(bytes.first(size))) << size;
    };
    expectNoneWhenCut(meshBytes, Packed::ReadMesh);
    expectNoneWhenCut(textureBytes, Packed::ReadTexture);
    expectNoneWhenCut(spriteBytes, Packed::ReadSprites);
    // A quad's four vertices are numbered 0 to 3, so 4 points past them. The bytes are complete
    // this time, and the reader has to check the indices themselves.
    mesh.solid[2] = 4;
    EXPECT_FALSE(Packed::ReadMesh(Packed::WriteMesh(mesh)));
}

}  // namespace
}  // namespace tamwick
