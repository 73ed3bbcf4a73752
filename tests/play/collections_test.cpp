#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "items/item_mgr.h"
#include "support/play.h"

namespace tamwick {
namespace {

constexpr int kAmmonite = 5001, kTrilobite = 5002, kCompass = 5011;

class Collections : public Play {
protected:
    static CollectionMgr& Record() { return CollectionMgr::instance(); }
    static ItemMgr& Items() { return ItemMgr::instance(); }
};

TEST_F(Collections, AFindIsRecordedAndOutlivesARestart) {
    EarlierRun([this] {
        StartTown(Town(22));
        Items().AddItemAndPlayUIEffect(kAmmonite, 1);
        Record().AddNewCollectionItem(kAmmonite, CAWAY_MINE, 3);
        Items().AddItem(kCompass, 2);
        Wait(1);
        EXPECT_TRUE(Record().IsNew(kAmmonite));
        EXPECT_EQ(Record().GetCollectionUnit(kAmmonite)->m_FirstTimeParam, 3);
        EXPECT_TRUE(Record().GetCollectionUnit(kCompass));
    });
    StartTown();
    EXPECT_EQ(Items().GetItemCnt(kAmmonite), 1u);
    EXPECT_EQ(Items().GetItemCnt(kCompass), 2u);
    ASSERT_TRUE(Record().GetCollectionUnit(kAmmonite));
    EXPECT_EQ(Record().GetCollectionUnit(kAmmonite)->m_FirstTimeAcquireId, CAWAY_MINE);
    EXPECT_FALSE(Record().GetCollectionUnit(kTrilobite));
    EXPECT_THAT(Record().pNewCollectionItemList(), testing::ElementsAre(kAmmonite, kCompass));
}

}  // namespace
}  // namespace tamwick
