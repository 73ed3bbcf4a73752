/*
 * Drives the player and the preferences below it through their public calls, and checks the values
 * they leave as well as the events they send on the way. Handlers collect what they hear in a
 * local string or vector, so the order and the number of events count too. Where a test depends on
 * the locale, the preferences or a save file, it sets these first and then calls InitPlayerData,
 * which takes them up.
 */
#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "foundation/game_config.h"
#include "player/beast_places.h"
#include "player/game_data_local_storge.h"
#include "player/level_config.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "player/simple_ls_manager.h"
#include "support/fake_tables.h"
#include "support/frames.h"

namespace tamwick {
namespace {

PlayerMgr& Player() { return PlayerMgr::instance(); }

// Experience is one running total, while the table gives each level's need and stages from that
// level's own start. Level 1 ends at 100, level 2 at 100 + 200 = 300 and level 3 at 300 + 500 =
// 800, where the total stops. From 40, a gain of 450 gives 490: it passes 50 (item 12) and 300
// (item 22) and ends 190 into level 3, short of its stage at 400.
TEST(Player, ExperiencePassesStagesAndLevels) {
    // The rows are out of order, so levels must be matched by their attribute. Level 2 also names
    // a third stage beyond its count of two, which must give nothing.
    UseTables({{"level", R"(
        <r level="2" exp_need="200" levelup_able="1" reward_stage_num="2" stage_2_exp="200" stage_2_item="22" stage_3_exp="9"/>
        <r level="1" exp_need="100" levelup_able="1" reward_stage_num="2" stage_1_item="11" stage_2_exp="50" stage_2_item="12"/>
        <r level="3" exp_need="500" reward_stage_num="2" stage_2_exp="400" stage_2_item="32"/>)"}});
    ExpLvlConfigMgr::DoInit();
    std::string events;
    Player().StageReached.Connect(Forever,
                                  [&](int, ItemIDAndNumUnit reward) { events += fmt::format("{} ", reward.m_ItemId); });
    // The flag is read while the event is being sent, which shows that it still holds then. One
    // gain sends this once, even when it passes two levels.
    Player().LevelledUp.Connect(Forever, [&] { events += GameConfig::DONT_SHOW_LEVEL_UP_PAGE ? "quietly" : "up"; });

    const struct {
        uint32_t level, exp, gain, newLevel, newExp;
        const char* events;
    } cases[] = {
        {1, 0, 49, 1, 49, ""},
        {1, 40, 10, 1, 50, "12 "},
        {1, 50, 5, 1, 55, ""},
        {1, 90, 10, 2, 100, "quietly"},
        {1, 40, 450, 3, 490, "12 22 quietly"},
        {3, 300, UINT32_MAX, 3, 800, "32 "},
        {3, 800, 1, 3, 800, ""},
    };
    for (const auto& c : cases) {
        events.clear();
        // Set anew for each case, because AddExp clears it, also when the gain reaches no new
        // level.
        GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
        Player().InitByDataNew({.exp = c.exp, .level = c.level});
        Player().AddExp(c.gain);
        EXPECT_EQ(std::tuple(Player().pLvl(), Player().pExp(), events), std::tuple(c.newLevel, c.newExp, c.events));
        EXPECT_FALSE(GameConfig::DONT_SHOW_LEVEL_UP_PAGE);
    }
}

TEST(Player, CannotSpendMoreThanThereIs) {
    Player().InitByDataNew({.coinNum = 10, .diamondNum = UINT32_MAX - 1});
    EXPECT_FALSE(Player().AddCoin(-11, true));
    // Spending exactly 10 works only if the refused 11 took nothing.
    EXPECT_TRUE(Player().AddCoin(-10, true));
    EXPECT_EQ(Player().pCoin(), 0u);
    // Two below 2^32 plus 5 would wrap round to 3, so the sum has to stop at the maximum.
    Player().AddDiamond(5, true);
    EXPECT_EQ(Player().pDiamond(), UINT32_MAX) << "a fortune must not wrap round to nothing";
}

TEST(Player, SettingsThatStartOnAreStoredInverted) {
    std::vector<uint64_t> uploads;
    Player().SettingsChanged.Connect(Forever, [&](uint64_t word) { uploads.push_back(word); });
    Player().pMusicSwitch(true);
    Player().pMusicSwitch(false);
    Player().pIfFinishGuideRoad(true);
    Player().SetClientSetting(EClintSwitchSettings::LANG, true);
    Player().pLanguage(ELangType::ENG);
    // Five calls make three uploads. Music is on at the start, so switching it on changes nothing;
    // switching it off sets bit 0. The guide's flag is stored as it is, as 0x1000, and the last
    // two calls add 0x10 with one upload between them.
    EXPECT_THAT(uploads, testing::ElementsAre(0x1, 0x1001, 0x1011));

    Player().pIsNewbiePlayer = true;
    // For a new player the received word is dropped as a whole; none of its low bits shows up in
    // the settings.
    Player().OnRecvClientSettings(0xFF07);
    EXPECT_EQ(Player().pClientSettings(), 0x10u) << "defaults, in the language chosen at the start";
}

TEST(Player, TheLanguageComesFromTheDeviceUntilThereIsASave) {
    const std::pair<const char*, ELangType> devices[] = {
        {"zh_CN", ELangType::CHS}, {"zh_TW", ELangType::ZHT}, {"zh", ELangType::ZHT}, {"de_DE", ELangType::ENG}};
    for (const auto& [locale, language] : devices) {
        Platform::SetLocale(locale);
        Player().InitPlayerData();
        EXPECT_EQ(LocalStorgeConst::GetLanguage(), static_cast<int>(language)) << locale;
    }
    // Replace returns an error, so false means that it worked. The locale is still de_DE from the
    // last round, which would give English: the Chinese expected below can come only from the
    // save.
    ASSERT_FALSE(Files::Replace(Platform::DataFolder() / GameDataLocalStorge::FILE_NAME,
                                *SaveCodec::Write({.playerId = 5}, {})));
    GameDataLocalStorge::DoInit();
    Player().InitPlayerData();
    EXPECT_EQ(Player().pLanguage(), ELangType::CHS);
}

TEST(Player, OnlyRisingCountersWakeAchievements) {
    std::vector<int> risen;
    Player().RecordRose.Connect(Forever, [&](ERecordsType, int value) { risen.push_back(value); });
    Player().AddRecordsCnt(ERecordsType::SetRoadCount, -1);
    EXPECT_TRUE(Player().pRecordsDataUnitList().empty());
    // The fall by 5 sends no event, so nothing stands between the 2 and the 3.
    for (const int add : {2, -5, 3}) Player().AddRecordsCnt(ERecordsType::SetRoadCount, add);
    EXPECT_THAT(risen, testing::ElementsAre(2, 3));
}

TEST(Preferences, KeepTheirEncodings) {
    SimpleLSManager::SetUInt("id", UINT32_MAX);
    EXPECT_EQ(SimpleLSManager::GetUInt("id"), UINT32_MAX);
    SimpleLSManager::SetString("id", "12x");
    // A text that is a number only in part counts as none: the default 7 comes back, not 12.
    EXPECT_EQ(SimpleLSManager::GetULong("id", 7), 7u);
    SimpleLSManager::SetByteArray("bytes", Bytes{0x0A, 0xFF});
    EXPECT_EQ(SimpleLSManager::GetString("bytes"), "0A-FF");
    EXPECT_EQ(SimpleLSManager::GetByteArray("bytes"), (Bytes{0x0A, 0xFF}));
    EXPECT_TRUE(LocalStorgeConst::GetCooTaskDoing());

    SimpleLSManager::SetDictionary("crop", std::map<int, int>{{1, 50}});
    std::map<int, std::string> crops{{1, ""}};
    // Values come back as text although they were stored as ints, and the entry already in the map
    // is overwritten.
    SimpleLSManager::GetDictionary("crop", crops);
    EXPECT_EQ(crops[1], "50");

    LocalStorgeConst::SaveNewHeadIconId("3|7|9");
    // The player takes the stored list up here, so it has to be saved before. Then false removes
    // an id and true adds one at the end.
    Player().InitPlayerData();
    Player().SaveNewHeadIconIdList(false, 7);
    Player().SaveNewHeadIconIdList(true, 5);
    EXPECT_EQ(LocalStorgeConst::GetNewHeadIconId(), "3|9|5");
}

TEST(Preferences, ABeastHasOnePlace) {
    for (const BeastPlaces::Place place : {BeastPlaces::Place{1, 2, 3}, {4, 5, 6}, {1, 7, 8}}) {
        BeastPlaces::SetBeastBuildingXYInfo(place);
    }
    BeastPlaces::SaveBeastBuildingInfo();
    // The first number is the beast. Its second place removes the first and goes to the end, which
    // is why 4 now leads.
    EXPECT_EQ(LocalStorgeConst::GetBeastBuildingInfo(), "4,5,6|1,7,8");
    EXPECT_EQ(BeastPlaces::GetBeastXYInLocal(1), (BeastPlaces::Place{1, 7, 8}));
    EXPECT_FALSE(BeastPlaces::GetBeastXYInLocal(2));
}

TEST(Preferences, TheTextStoreTakesTheFirstLineOfAKey) {
    // The store's file is named relative to the current folder, so the test moves to an empty one
    // first.
    std::filesystem::current_path(MakeTempFolder());
    ASSERT_FALSE(Files::Replace("playerprefs.txt", AsBytes("speed = 3\nnoise\nspeed=4\n=5\n")));
    EXPECT_EQ(SimpleLSManager::GetIntStandaloneWin("speed"), 3);
    SimpleLSManager::SetFloatStandaloneWin("zoom", 0.5f);
    // Writing one key rewrites the file from what was understood: spaces round the equals sign,
    // the line without one, the repeated key and the line with an empty key are all gone.
    EXPECT_EQ(AsText(Files::Read("playerprefs.txt").value()), "speed=3\nzoom=0.5\n");
}

}  // namespace
}  // namespace tamwick
