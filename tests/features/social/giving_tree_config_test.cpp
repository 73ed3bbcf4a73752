#include "features/social/tree/giving_tree_config.h"

#include <gtest/gtest.h>

#include "support/fake_tables.h"
#include "support/logged.h"

namespace tamwick {
namespace {

// The hearts of the levels are summed. A level that needs fewer than none, or that would carry the sum past what an
// int holds, is refused with an error; the others keep their sums.
TEST(GivingTreeConfig, ALevelWhoseHeartsCannotBeCountedIsSkipped) {
    UseTables({{"givingtree_level", R"(<t><row level="1" points_need="10"/>
        <row level="2" points_need="-5"/><row level="2" points_need="2147483647"/><row level="3" points_need="20"/></t>)"},
               {"givingtree_kernel", "<t/>"}});
    GivingTreeConfigMgr::DoInit();
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_EQ(GivingTreeConfigMgr::GetLvlConfigUnit(2), nullptr);
    const GivingTreeLvlConfigUnit* third = GivingTreeConfigMgr::GetLvlConfigUnit(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->m_NextLvlPointsNeedTotal, 30);
    EXPECT_EQ(GivingTreeConfigMgr::GIVINGTREE_MAX_LEVEL, 3);
}

}  // namespace
}  // namespace tamwick
