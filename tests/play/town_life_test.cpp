/*
 * Watches what the town does by itself, such as birdsong, waves, music, gulls, animals and a
 * sleeping workshop, and follows a villager's request to the store or to its gift. Much of this
 * comes in its own time, so the tests poll the game's sounds, nodes and buildings with WaitUntil,
 * and use fixed waits where a certain moment has to be sampled.
 */
#include "engine/scene/scenes.h"
#include "fx/audio/audio_system.h"
#include "items/item_mgr.h"
#include "support/play.h"
#include "town/areas/block_area.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

constexpr int kFeedMill = 3040;

bool Heard(std::initializer_list<const char*> clips) {
    for (const ObjSoundPtr& sound : AudioSystem::instance().pSound().Sounds(ESoundType::Game)) {
        for (const char* clip : clips) {
            // Clips are compared as objects, not by name, which relies on loading the same name
            // giving the same clip again.
            if (sound->pIsPlaying() && sound->pClip() == Sound::LoadAudioClip({clip})) return true;
        }
    }
    return false;
}
bool Birds() { return Heard({"Birds2", "Birds4", "Birds5"}); }
bool Waves() { return Heard({"wave1", "wave2"}); }

using TownLife = Play;

TEST_F(TownLife, PanningToTheSeaTurnsBirdsToWaves) {
    StartTown(Town(5));
    GameView::PanTo(Game(), TileAt(32, 36));
    // The second half matters as much as the first: while one sound gives way to the other, both
    // may be heard.
    WaitUntil("birds sing alone", [] { return Birds() && !Waves(); });
    GameView::PanTo(Game(), TileAt(27, 16));
    WaitUntil("waves replace them", [] { return Waves() && !Birds(); }, 4);
    WaitUntil("a fish jumps", [] { return Scenes::Find("fishing_fish_2") || Scenes::Find("fish_feiyu"); });
    Wait(0.6f);
    Look("sea");
}

TEST_F(TownLife, MusicFadesOnAChangeAndPlaysOnWhileMuted) {
    StartTown(Town(5));
    Wait(3);
    BGMusic& music = AudioSystem::instance().pBGMusic();
    // The same player carries on through the change of track; only its clip is replaced, so this
    // reference serves to the end.
    const ObjSound& player = *music.pMusicPlayer();
    const AudioClipPtr townTrack = player.pClip();
    Tap("UIPMainGameMenu/*/BtnSetting");
    Tap("UIPSetting/*/BtnMusic");
    EXPECT_TRUE(player.pMute());
    const float mutedAt = player.pCurTime();
    Wait(5);
    Tap("UIPSetting/*/BtnMusic");
    EXPECT_FALSE(player.pMute());
    // A player that paused while muted would still stand at mutedAt. The 0.1 s below the wait is
    // slack.
    EXPECT_GT(player.pCurTime(), mutedAt + 4.9f);

    const float full = player.pVolume();
    music.Play(MusicName::House);
    // Samples the change twice: 0.6 s in, the old track is on its way down, and at 1.9 s the new
    // one is on its way up. The loop ends at 2.6 s, when the volume must be full again.
    for (const bool oldTrack : {true, false}) {
        Wait(0.6f);
        EXPECT_EQ(player.pClip() == townTrack, oldTrack);
        EXPECT_THAT(player.pVolume() / full, testing::AllOf(testing::Gt(0.1f), testing::Lt(0.9f)));
        Wait(0.7f);
    }
    EXPECT_FLOAT_EQ(player.pVolume(), full);
}

TEST_F(TownLife, GullsFlyAnimalsComeAndGoAndAnIdleWorkshopSnores) {
    StartTown(Town(10).WithBuilding(kFeedMill, 32, 31));
    GameView::PanTo(Game(), BuildingOf(kFeedMill));
    WaitUntil("it snores", [] { return FindBuilding(kFeedMill)->m_IsPlayingZZZZZ; });
    Wait(3.4f);
    Look("asleep");
    WaitUntil("it pauses", [] { return !FindBuilding(kFeedMill)->m_IsPlayingZZZZZ; }, 2);
    WaitUntil("a gull flies", [] { return !!Scenes::Find("seabird"); });
    const Ref<Node> gull = Scenes::Find("seabird");
    // The Ref turns false once that gull's node is destroyed. A new search by name could find
    // another gull.
    WaitUntil("it has left", [&] { return !gull; }, 150);

    const auto areas = BuildingMgr::instance().GetBuildingListByConfigId<BlockArea>(BuildingId::BlockArea);
    const auto inhabited = std::ranges::count_if(areas, &BlockArea::hasAnimal);
    EXPECT_EQ(inhabited, BlockArea::ANIMALS_TOTAL_COUNT);
    // Both bounds hold only with 37 areas or more, as 11 inhabited ones must be at most 30% of
    // them.
    EXPECT_THAT(inhabited, testing::AllOf(testing::Gt(10), testing::Le(std::ssize(areas) * 0.3)));
}

TEST_F(TownLife, ARequestLeadsToTheStore) {
    StartTown(Town(10).InLanguage(ELangType::CHS));
    Tap("UIPMainGameMenu/NpcHead");
    Wait(1);
    Look("request_chinese");
    Tap("UIPNpcBigDialog/CloudBG/LittleBG/BtnOK");
    WaitUntilVisible("UIPBuildingStore");
}

TEST_F(TownLife, TheThankYouGiftIsGivenOnceEvenWithAFullBarn) {
    StartTown(
        Town(10)
            .With(ItemId::Wheat, 5000)
            .Without(BuildingId::CowFarm)
            .WithBuilding(BuildingId::CowFarm, 32, 31, [](BuildingUnitData& shed) { shed.m_IsBuildComplete = false; }));
    // A gift that takes room in the barn.
    const_cast<BuildingConfigUnit&>(FindBuilding(BuildingId::CowFarm)->pConfig()).m_FirstBuildUpAwardId = ItemId::Egg;
    // Worked out before the gift is given: with 2 eggs and an award of 3 it is 5, and a second
    // gift would make 8.
    const uint32_t withGift = ItemMgr::instance().GetItemCnt(ItemId::Egg) +
                              FindBuilding(BuildingId::CowFarm)->pConfig().m_FirstBuildUpAwardNum;
    // Not even one egg fits, so the gift has to get in past the barn's limit.
    ASSERT_FALSE(ItemMgr::instance().CanAddItem(ItemId::Egg, 1));

    Tap("UIPMainGameMenu/NpcHead");
    Wait(1);
    Look("request");
    // A tap on the cloud, not on BtnOK, closes the request without going to the store.
    Tap("UIPNpcBigDialog/CloudBG");
    GameView::PanTo(Game(), BuildingOf(BuildingId::CowFarm));
    Tap(BuildingOf(BuildingId::CowFarm));
    WaitUntilVisible("UIPNpcBigDialog/CloudBG/FinishTitle");
    Wait(1);
    Look("thanks");
    Tap("UIPNpcBigDialog/CloudBG");
    WaitUntilGone("UIPNpcBigDialog");
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Egg), withGift);
}

}  // namespace
}  // namespace tamwick
