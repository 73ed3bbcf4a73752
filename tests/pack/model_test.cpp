/*
 * Builds small models from XML strings and checks their geometry and node tree. Sculpt makes a
 * Sculpture of the first element in the text; the tests then take either its merged mesh, for
 * volume, normals and vertex colours, or its tree, which is compared as XML.
 */
#include <gmock/gmock.h>

#include "pack/model/sculptor.h"

namespace tamwick::pack {
namespace {

Sculpture Sculpt(const std::string& xml) { return Sculpture(ParseXml(xml, "test").at(0)); }

// True only for a closed surface whose triangles all face outwards.
float Volume(const MeshData& mesh) {
    // Each triangle adds the signed volume of its tetrahedron with this apex, and one turned
    // inwards subtracts. From the origin, a missing face whose plane runs through the origin would
    // go unnoticed, as it adds nothing there.
    const Vec3 apex(7, -3, 5);
    const auto corner = [&](size_t at) { return mesh.vertices[mesh.solid[at]].position - apex; };
    float volume = 0;
    for (size_t at = 0; at < mesh.solid.size(); at += 3) {
        volume += glm::dot(corner(at), glm::cross(corner(at + 1), corner(at + 2))) / 6;
    }
    return volume;
}

TEST(ContentModels, ShapesAreClosedAndFaceOutwards) {
    // Volumes are worked out by hand. The bevel takes a strip of section 0.05 * 0.05 / 2 off
    // twelve edges of length 2, so 8 - 0.03 = 7.97; the capsule's height includes its caps, so 2
    // pi + 4/3 pi.
    const std::pair<std::string, float> cases[] = {
        {"<box size='1 2 3'/>", 6},
        {"<box size='2' bevel='0.05'/>", 7.97f},
        {"<box size='3 1 3' taper='0'/>", 3},
        {"<box pos='1 0 0' mirror='xz'/>", 4},
        {"<box from='0 0 0' to='3 4 0' size='0.5'/>", 1.25f},
        {"<cylinder r='1' sides='64' arc='90'/>", Math::Pi / 4},
        {"<cone r='1' h='3' sides='64'/>", Math::Pi},
        {"<sphere r='1 2 3' sides='64'/>", 8 * Math::Pi},
        {"<capsule r='1' h='4' sides='64'/>", Math::Pi * 10 / 3},
        {"<torus r='2' tube='1' sides='64'/>", 4 * Math::Pi * Math::Pi},
        {"<lathe points='1,2 1,0' sides='64'/>", 2 * Math::Pi},
        {"<extrude points='0,0 0,2 1,2 1,1 2,1 2,0' depth='2'/>", 6},
        {"<tube points='0,0,0 0,0,1 0,0,2' r='1' sides='64'/>", 2 * Math::Pi},
    };
    for (const auto& [shape, volume] : cases) {
        EXPECT_NEAR(Volume(Sculpt("<Model>" + shape + "</Model>").Merged()), volume, volume / 100) << shape;
    }
}

TEST(ContentModels, NodesKeepTheirOrderAndTakeTheirGroupsPose) {
    const Element tree = Sculpt(R"(<Model name="m" tiles="2 1"><box/>
        <group pos="1 0 0" rot="90"><Node name="First" pos="0 0 2"/></group><box name="Second"/></Model>)")
                             .Tree([](const MeshData&) { return "mesh"; });
    // The group's quarter turn takes First's z of 2 to x, and its own 1 is added, hence 3 0 0; the
    // group leaves no node of its own. A tile is 1.5 wide, so 2 by 1 tiles give a collider of 3 by
    // 1.5.
    EXPECT_EQ(tree.ToXml(),
              R"(<Node name="m"><MeshRenderer mesh="mesh"/><BoxCollider center="1.5 0.35 0.75" size="3 0.7 1.5"/>)"
              R"(<Node name="First" pos="3 0 0" rot="0 90 0" scale="1 1 1"/>)"
              R"(<Node name="Second"><MeshRenderer mesh="mesh"/></Node></Node>)");
}

TEST(ContentModels, CullingKeepsTheThreeFacesThatTheTownSees) {
    const MeshData mesh = Sculpt("<Model cull='true' shadow='false'><box/></Model>").Merged();
    // Three faces of two triangles, with three indices each.
    EXPECT_EQ(mesh.solid.size(), 18u);
    for (const MeshVertex& vertex : mesh.vertices) {
        EXPECT_THAT(vertex.normal, testing::AnyOf(Vec3(0, 1, 0), Vec3(-1, 0, 0), Vec3(0, 0, -1)));
    }
}

TEST(ContentModels, WhatIsCoveredIsDarker) {
    const MeshData mesh = Sculpt(R"(<Model><quad face="y"/><quad face="y" pos="0 0.4 0" size="3"/></Model>)").Merged();
    // Vertex 0 belongs to the lower quad, vertex 4 to the wide one above it, which nothing covers.
    EXPECT_LT(mesh.vertices.at(0).color.g, 210);
    EXPECT_EQ(mesh.vertices.at(4).color.g, 255);
}

}  // namespace
}  // namespace tamwick::pack
