/*
 * Checks how the technology tables are joined and looked up, and how the player's records and the
 * texts of effects follow from them. The fixture loads a table of levels and a table of effects
 * before each of its tests, and hands PlayerMgr two functions of TechRules. The test of ids and
 * value texts loads no tables, and the last test loads its own after the fixture's.
 */
#include "features/progression/tech/technology_config.h"

#include <gmock/gmock.h>

#include "features/progression/tech/tech_rules.h"
#include "player/player_mgr.h"
#include "support/fake_tables.h"
#include "support/logged.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

// Technology 1 has three levels and two effects; 2 repeats a level and has no list of needs; 3 has no first level.
constexpr const char* kLevels = R"(<Rows>
    <Row tech_id="1" level="1" levelup_able="1" levelup_need_1_id="1001" levelup_need_1_num="100"/>
    <Row tech_id="1" level="2" levelup_able="1" levelup_need_1_id="1001" levelup_need_1_num="200"/>
    <Row tech_id="1" level="3"/>
    <Row tech_id="2" level="1" levelup_able="1"/>
    <Row tech_id="2" level="1" levelup_able="0"/>
    <Row tech_id="3" level="2"/>
</Rows>)";
constexpr const char* kBasic = R"(<Rows>
    <Row tech_id="1" rank="5" building_id="0" effect_1_id="7101" upgrade_value_1="0.05" max_time_1="2"
         tech_level_need_1="1,x,0" effect_2_id="7104" upgrade_value_2="2.9" max_time_2="1" tech_level_need_2="2"/>
    <Row tech_id="2" rank="1" effect_1_id="7302" upgrade_value_1="0.5" max_time_1="3"/>
    <Row tech_id="9" rank="1" effect_1_id="7303"/>
</Rows>)";

class TechnologyTable : public testing::Test {
protected:
    void SetUp() override {
        UseTables({{"tech_level", kLevels}, {"tech_basic", kBasic}});
        TechnologyConfigMgr::DoInit();
        PlayerMgr::TechLookups = {.newTechUnit = TechRules::NewTechUnit, .storageShelves = TechRules::StorageShelves};
    }
};

TEST_F(TechnologyTable, ARepeatedLevelIsSkippedAndEveryLevelCarriesTheEffects) {
    EXPECT_TRUE(WasLogged("technology 2 lists level 1 twice"));
    // Of the two rows for level 1 the first stays, so the level can still be raised. Had the
    // second replaced it, the flag would be false.
    ASSERT_NE(TechnologyConfigMgr::GetTechConfigUnit(2, 1), nullptr);
    EXPECT_TRUE(TechnologyConfigMgr::GetTechConfigUnit(2, 1)->m_LevelUpAble);

    std::vector<int> firsts;
    // Technology 3 is left out for want of a level 1, and 9 because it has no level at all. The
    // ranks, 5 and 1, do not turn the order round.
    for (const TechConfigUnit* row : TechnologyConfigMgr::GetAllTechConfigUnit_Lv1()) firsts.push_back(row->m_Id);
    EXPECT_THAT(firsts, testing::ElementsAre(1, 2));
    const TechConfigUnit* top = TechnologyConfigMgr::GetTechConfigUnit(1, 3);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->m_LevelUpAble);
    // Rank and effects stand in tech_basic, once for the technology, and have to be found on its
    // third level too. An effect the technology lacks gives a parameter with id 0.
    EXPECT_EQ(top->m_Rank, 5);
    EXPECT_EQ(top->GetEffectParam(7104).m_MaxTime, 1);
    EXPECT_EQ(top->GetEffectParam(7999).m_EffectId, 0);
}

TEST_F(TechnologyTable, TheNextStepsNeedFollowsTheListAndStopsAtTheMost) {
    const struct {
        int effect, steps, need;
    } cases[] = {
        {7101, 0, 1},                                  // as listed
        {7101, 1, 1},                                  // "x" does not read, and counts as 1
        {7101, 2, 100},                                // at its most
        {7104, 0, 2},   {7104, 1, 100}, {7302, 0, 1},  // no list: every step is open
        {7555, 0, 1},                                  // no technology has it
    };
    for (const auto& c : cases) {
        // The number of steps taken is the index into the list, so 0 reads the first entry of
        // "1,x,0". Effect 7101 allows two steps, so after 2 the answer is 100 and the third entry
        // is not used.
        EXPECT_EQ(TechnologyConfigMgr::GetEffectNeedNextLv(c.effect, c.steps), c.need)
            << c.effect << " after " << c.steps;
    }
    // The value times the steps, 0.05 * 3, with no cap at the two steps that 7101 allows.
    EXPECT_FLOAT_EQ(TechnologyConfigMgr::GetEffectParamByTimes(7101, 3), 0.15f);
    EXPECT_FLOAT_EQ(TechnologyConfigMgr::GetNextLvEffectParam(7302), 0.5f);
    EXPECT_EQ(TechnologyConfigMgr::GetEffectParamByTimes(7555, 3), 0);
}

TEST_F(TechnologyTable, ARecordIsMadeOnceAndOnlyForATechnologyWithAFirstLevel) {
    PlayerMgr& player = PlayerMgr::instance();
    TechUnit& tech = player.GetTechUnit(1);
    // A record has four places for effects, and the two that technology 1 does not fill hold 0.
    EXPECT_THAT(tech.m_EffectIdList, testing::ElementsAre(7101, 7104, 0, 0));
    EXPECT_EQ(tech.GetLvl(), 1);
    // The level is 1 plus the steps taken, so one step of the second effect makes it 2. The write
    // goes through a reference to the kept record, which is why asking for the technology again
    // shows it.
    tech.m_EffectUpNumList[1] = 1;
    EXPECT_EQ(&player.GetTechUnit(1), &tech);
    EXPECT_EQ(player.GetTechUnit(1).GetLvl(), 2);

    // The answer still carries the id asked for, but it is not added to the list, so the size
    // below stays 1.
    EXPECT_EQ(player.GetTechUnit(3).m_Id, 3);
    EXPECT_TRUE(WasLogged("technology 3 has no first level"));
    ASSERT_EQ(player.m_TechList.size(), 1u);

    // A step of the shelf effect adds trunc(2.9) = 2, but only to the technology's own building.
    EXPECT_EQ(TechRules::StorageShelves(tech, 0), std::nullopt);
}

// For trains, the odd ids 7301 to 7305 add experience and the even ids 7302 to 7306 cut time; 7307
// and 7308 would continue the pattern but are refused. For storage, being a multiple of four is
// not enough, as 7100 and 7236 show.
TEST(TechnologyEffects, TestsAndValueTextsGoByIdAndType) {
    for (int id : {7104, 7108, 7232}) EXPECT_TRUE(TechnologyConfigMgr::IsAddStorageTechEffect(id)) << id;
    for (int id : {7100, 7102, 7106, 7236}) EXPECT_FALSE(TechnologyConfigMgr::IsAddStorageTechEffect(id)) << id;
    for (int id : {7301, 7303, 7305}) EXPECT_TRUE(TechnologyConfigMgr::IsTrainExpAddTechEffect(id)) << id;
    for (int id : {7302, 7307}) EXPECT_FALSE(TechnologyConfigMgr::IsTrainExpAddTechEffect(id)) << id;
    for (int id : {7302, 7304, 7306}) EXPECT_TRUE(TechnologyConfigMgr::IsTrainTimeReduceTechEffect(id)) << id;
    EXPECT_FALSE(TechnologyConfigMgr::IsTrainTimeReduceTechEffect(7308));

    const struct {
        int type;
        float value;
        bool sign;
        const char* text;
    } cases[] = {
        {1, 0.05f, true, "+5%"},
        {2, 0.125f, false, "13%"},
        {3, 0.15f, true, "-15%"},
        {9, 0.1f, false, "10%"},
        {4, 2.9f, true, "+2"},
        {7, 3, false, "3"},
        {0, 0.5f, true, "0.5"},
        {10, 1, true, ""},
        {-1, 1, true, ""},
        // A table's value beyond what a count holds reads as the most, and one that is no number as none.
        {1, 1e30f, true, "+2147483647%"},
        {6, -1e30f, false, "-2147483648%"},
        {4, NAN, true, "+0"},
    };
    for (const auto& c : cases) {
        // Percentages are rounded, 12.5 to 13, while counts are cut, 2.9 to 2. Type 3 puts a minus
        // where type 1 puts a plus, type 0 shows the bare value even when a sign is asked for, and
        // the types 10 and -1 give an empty text.
        EXPECT_EQ(TechnologyConfigMgr::GetEffectParamString(c.type, c.value, c.sign), c.text)
            << c.type << " " << c.value;
    }
}

// A workshop's technology covers what the workshop makes, and never the empty slots beside its recipes.
TEST_F(TechnologyTable, ATechnologyCoversTheItemsOfItsBuildingsRecipesOnly) {
    UseTables({{"tech_level", R"(<r tech_id="4" level="1"/>)"},
               {"tech_basic", R"(<r tech_id="4" building_id="3041"/>)"},
               {"all_buildings", R"(<r id="3041" type="2" recipe1_item_id="1501" recipe1_time="60"/>)"}});
    // Technologies are read before the buildings here, and item 1501 must still lead to technology
    // 4 by way of building 3041, whose recipe makes it.
    TechnologyConfigMgr::DoInit();
    BuildingConfigMgr::DoInit();
    ASSERT_NE(TechnologyConfigMgr::GetTechConfigByItemId(1501), nullptr);
    EXPECT_EQ(TechnologyConfigMgr::GetTechConfigByItemId(1501)->m_Id, 4);
    EXPECT_EQ(TechnologyConfigMgr::GetTechConfigByItemId(1502), nullptr);
    EXPECT_EQ(TechnologyConfigMgr::GetTechConfigByItemId(0), nullptr);
}

}  // namespace
}  // namespace tamwick
