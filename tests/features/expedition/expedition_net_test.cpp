/*
 * Checks the decoding of boats and islands by writing the bytes field by field and reading them
 * back through the same codec. The stream carries no field names, so the order and width of each
 * write must match the reader exactly. Each test ends by asking for no bytes left, which catches a
 * field that was skipped.
 */
#include "features/expedition/expedition_net.h"

#include <gtest/gtest.h>

#include "protocol/codec.h"

namespace tamwick {
namespace {

TEST(ExpeditionNet, ABoatBackWithAwardsAndAHelpBoatsIslandAreRead) {
    Bytes body;
    wire::Writer out(body);
    // The casts choose how many bytes go out: the metal id takes two here, though other ids in the
    // boat's head take four.
    out(uint8_t{3}, int32_t{7}, int32_t{12}, uint64_t{1000}, int32_t{600}, uint16_t{1036});
    out(uint8_t{1}, uint16_t{1001}, int32_t{90}, uint8_t{0}, uint8_t{0});
    out(uint8_t{1}, std::string("Expedition.Island2"), std::string("icon_island_2"));
    // Entry i gets id 1001 + i and odds of 0.25 * i, so index 3 holds 1004 and index 2 holds 0.5.
    for (int i = 0; i < 4; ++i) out(uint16_t(1001 + i), 0.25f * static_cast<float>(i));
    wire::Reader in(body);
    ExpeditionBoat boat;
    ExpeditionNet::ReadFromNetData(in, boat, false, true);
    EXPECT_EQ(boat.State(), ExpeditionState::BACK);
    EXPECT_EQ(boat.m_SerialId, 7);
    EXPECT_EQ(boat.m_IslandSerialId, 12);
    EXPECT_EQ(boat.m_ExpeditionTime, 600);
    EXPECT_EQ(boat.m_MetalItemId, 1036);
    EXPECT_EQ(boat.m_AwardNormal, (std::vector<ItemIDAndNumUnit>{{1001, 90}}));
    EXPECT_TRUE(boat.m_AwardChest.empty());
    EXPECT_EQ(boat.m_IslandIcon, "icon_island_2");
    EXPECT_EQ(boat.m_ShowingExpAwardItemId[3], 1004);
    EXPECT_FLOAT_EQ(boat.m_ShowingExpAwardOdds[2], 0.5f);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(ExpeditionNet, ANoBoatIsOneByteAndAVisitorsIslandHasNoPreview) {
    Bytes body;
    wire::Writer out(body);
    out(uint8_t{0});
    // The island follows the boat's single byte in the same stream. If the boat took more than its
    // state byte, the id, spot and points checked below would be read from the wrong place.
    out(int32_t{4}, int32_t{9}, uint8_t{3}, uint64_t{77}, int32_t{3600}, int16_t{10}, int16_t{40});
    for (int i = 0; i < 6; ++i) out(std::string("x"));
    for (int i = 0; i < 4; ++i) out(uint16_t{1009}, 0.5f);
    wire::Reader in(body);
    ExpeditionBoat boat;
    ExpeditionNet::ReadFromNetData(in, boat, true, false);
    EXPECT_EQ(boat.State(), ExpeditionState::NONE);
    Island island;
    ExpeditionNet::ReadFromNetData(in, island, true);
    EXPECT_EQ(island.m_Id, 4);
    EXPECT_EQ(island.m_Pos, 3);
    EXPECT_EQ(island.m_TotalExpPoint, 40);
    EXPECT_TRUE(island.m_BigAward.empty());
    EXPECT_EQ(island.m_ShowingExpAwardItemId[0], 1009);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

}  // namespace
}  // namespace tamwick
