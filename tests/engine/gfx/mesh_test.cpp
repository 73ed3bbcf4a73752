#include "engine/gfx/mesh.h"
#include "engine/assets/resources.h"

namespace tamwick {
namespace {

// A renderer keeps the triangles that it built from a mesh, so a mesh from a bundle need not keep its own copy of
// them for the whole run: a town's worth of buildings came to some 10 MiB that nothing read again.
TEST(Meshes, TrianglesFromABundleGoOnceUnwantedAndComeBackTheSame) {
    MeshPtr mesh;
    for (const std::string& name : Resources::Names("mesh")) {
        mesh = Mesh::Find(name);
        if (mesh && !mesh->Data().solid.empty()) break;
    }
    ASSERT_TRUE(mesh && !mesh->Data().solid.empty());
    const MeshData first = mesh->Data();
    const MeshData& held = mesh->Data();

    // Wanted in every frame, as a moving renderer wants them, they stay.
    for (int frame = 0; frame < 500; ++frame) {
        Mesh::EndFrame();
        ASSERT_EQ(mesh->Data().vertices.size(), first.vertices.size()) << frame;
    }
    // Left alone, they go within a few seconds.
    for (int frame = 0; frame < 200 && !held.vertices.empty(); ++frame) Mesh::EndFrame();
    EXPECT_TRUE(held.vertices.empty() && held.solid.empty());

    const MeshData& again = mesh->Data();
    EXPECT_EQ(again.solid, first.solid);
    EXPECT_EQ(again.translucent, first.translucent);
    ASSERT_EQ(again.vertices.size(), first.vertices.size());
    for (size_t i = 0; i < first.vertices.size(); ++i) {
        EXPECT_EQ(again.vertices[i].position, first.vertices[i].position) << i;
        EXPECT_EQ(again.vertices[i].color, first.vertices[i].color) << i;
    }

    // A mesh made in code has nothing to read again, and keeps its triangles.
    const MeshData& quad = Mesh::Quad()->Data();
    for (int frame = 0; frame < 300; ++frame) Mesh::EndFrame();
    EXPECT_EQ(quad.solid.size(), 6u);
}

}  // namespace
}  // namespace tamwick
