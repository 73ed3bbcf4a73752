/*
 * Chains settings into a save, checks what the built data derives from them, then installs it and
 * starts the player from it.
 */
#include "drive/save_builder.h"

#include <gmock/gmock.h>

#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"

namespace tamwick {
namespace {

TEST(SaveBuilder, GrowsTheRealTemplateIntoASaveThatTheGameTakes) {
    SaveBuilder save;
    save.AtLevel(12).WithPlenty().With(ItemId::Wheat, 7).WithBuilding(BuildingId::XianBingFactory, 38, 29);
    const PlayerDataFromLocal data = save.Build();
    // Compared with a level 11 save, so no figure from the experience table is fixed here.
    EXPECT_GT(data.exp, SaveBuilder().AtLevel(11).Build().exp);
    EXPECT_GT(data.barnLvl, 1);
    EXPECT_THAT(data.itemList, testing::Contains(GoodsUnitData{ItemId::Wheat, 7}));
    EXPECT_NE(data.recordList, SaveBuilder().Build().recordList) << "the factory is counted";
    EXPECT_EQ(data.buildingList.back().m_ProducingList.back(), BuildingUnitData::NO_SLOT);

    save.Install();
    // Needs the save installed first; a failed load stops the test, as the player checks below
    // would mean nothing.
    ASSERT_TRUE(GameDataLocalStorge::DoInit());
    PlayerMgr& player = PlayerMgr::instance();
    player.InitPlayerData();
    EXPECT_EQ(player.pPlayerId, SaveBuilder::PLAYER_ID);
    EXPECT_EQ(player.pLanguage(), ELangType::ENG);
    EXPECT_TRUE(player.pIfFinishGuideRoad() && player.pMusicSwitch());

    // The throw may come from either call in the chain.
    EXPECT_THROW(SaveBuilder().AtLevel(999).Build(), std::runtime_error);
}

}  // namespace
}  // namespace tamwick
