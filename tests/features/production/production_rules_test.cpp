/*
 * Checks three small production rules against fixed numbers: the price of the next slot, the
 * places of items in the collect bubble, and the pan when a tool is held near the screen's edge.
 */
#include "features/production/production_rules.h"

#include <gtest/gtest.h>

#include "features/production/collect_tip.h"
#include "features/production/strip/town_stroke.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

TEST(ProductionRules, OnlySlotsWithinTheTablesLimitHaveAPrice) {
    // Prices are listed from the first slot beyond the starting 3, so with 4 slots the second
    // entry applies. At 5 the limit ends the sale, though a third entry is listed.
    BuildingConfigUnit pen{.m_Slot_Num = 3, .m_Max_Slot_Num = 5};
    pen.m_SlotItemNeedList = {{{ItemId::Coin, 10}, {ItemId::Diamond, 2}, {ItemId::Diamond, 9}}};
    EXPECT_EQ(Production::NextSlotPrice(pen, 3), (ItemIDAndNumUnit{ItemId::Coin, 10}));
    EXPECT_EQ(Production::NextSlotPrice(pen, 4), (ItemIDAndNumUnit{ItemId::Diamond, 2}));
    EXPECT_FALSE(Production::NextSlotPrice(pen, 5).IsValid());
}

TEST(ProductionRules, TheCollectBubbleCentresEachRow) {
    const struct {
        int count, index;
        float x, y;
    } cases[] = {{1, 0, 0, 0},      {2, 0, -0.27f, 0},      {4, 3, 0.81f, 0},
                 {5, 0, -0.54f, 0}, {5, 3, -0.27f, 0.591f}, {7, 6, 0.81f, 0.591f}};
    for (const auto& c : cases) {
        // Items stand 0.54 apart around the middle of their row. Seven split into rows of 3 and 4,
        // so index 6 is the last of four: (3 - 1.5) * 0.54 = 0.81.
        const Vec3 position = CollectTip::GetItemLocalPosition(c.count, c.index);
        EXPECT_NEAR(position.x, c.x, 1e-5f) << c.index << " of " << c.count;
        EXPECT_NEAR(position.y, c.y, 1e-5f) << c.index << " of " << c.count;
    }
}

TEST(ProductionRules, AToolHeldAtTheScreensEdgePansTheTown) {
    const struct {
        Vec2 finger;
        Vec3 step;
    } cases[] = {{{500, 300}, {0, 0, 0}}, {{10, 300}, {-0.12f, 0, 0.12f}}, {{500, 599}, {0.12f, 0, 0.12f}}};
    // An edge on one screen axis moves the town along both x and z.
    for (const auto& c : cases) EXPECT_LT(glm::distance(TownStroke::EdgePanStep(c.finger, {1000, 600}), c.step), 1e-5f);
}

}  // namespace
}  // namespace tamwick
