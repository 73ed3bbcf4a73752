/*
 * Checks the wonders from two sides: through MiracleMgr's calls, where a test needs an exact
 * answer or a long stretch of time, and by touches on the pages, where the player's path matters.
 * A test builds its town as a save, starts it, puts the cup's effect into a slot and then reads
 * the slots, the item counts or the screen. The slots live in PlayerMgr and are worked by
 * MiracleMgr, so what a touch does can be read back without the page. Time passes in two ways:
 * Skip jumps over an effect's long run, and Wait then lets the game play on and take notice.
 */
#include "drive/game_view.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_building_page.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/progression/wonders/miracle_page.h"
#include "features/progression/wonders/slot_dialogs.h"
#include "items/item_mgr.h"
#include "player/client_settings.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/sprites.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The building and the effect it gives are separate ids: towns are built and buildings found by
// kCup, while slots, rows and refusals go by kCrops. Passing one for the other compiles, since
// both are plain ints.
constexpr int kCup = BuildingId::Fengshoushengbei;
constexpr int kCrops = EffectId::DoubleCrops;

class Wonders : public Play {
protected:
    static MiracleMgr& Slots() { return MiracleMgr::instance(); }
    // Counts from 0, while the page's names count from 1: Slot(1) is the one drawn as Equip_2. An
    // effect id of 0 means the slot is open and empty, and ItemId::NoneSpace means it is still
    // locked.
    static const MiracleSlotUnit& Slot(int index) { return PlayerMgr::instance().m_MiracleArry.at(index); }
    // A town at the cup's level with the cup standing and the gems of one use.
    static SaveBuilder WithCup(int level = 12) {
        // One activation of the cup at its first level uses up both topaz, so a test that equips
        // twice has to add more gems.
        return Town(level).WithBuilding(kCup, 31, 33).With(ItemId::GemTopaz, 2).With(ItemId::GemJade, 1);
    }
    // The use button of the cup's row in the wonder page, found anew each time.
    static Target CupUseButton() {
        // The lookup runs when the target is used, not when it is made, and gives null while the
        // page is not visible. A node kept from before could be out of date once the page has
        // redrawn its rows.
        return {"the cup's use button", [] {
                    const Ref<UIPMiracle> page = UISystem::GetVisibleUIPage<UIPMiracle>();
                    return page ? page->GetUseBtnByCell(kCrops) : nullptr;
                }};
    }
    static Target OnHudWonders() { return "UIPMainGameMenu/BtnMiracle"; }
    // The time of the cup's first level, so it suits only tests that leave the cup at that level.
    static float Duration() {
        return static_cast<float>(BuildingConfigMgr::GetBuildingConfigUnit(kCup, 1)->m_EffectTime);
    }
};

// The time left must follow from the saved begin. The first run equips the effect, 600 seconds go
// by with the game closed, and the second start goes on from that save.
TEST_F(Wonders, AnEffectRunsOnFromItsSavedBeginAndEndsOnce) {
    constexpr double kAway = 600;
    EarlierRun(
        [this] {
            StartTown(WithCup());
            EXPECT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
            EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::GemTopaz), 0u);
            EXPECT_EQ(PlayerMgr::instance().GetRecordsValue(ERecordsType::UseMiracleMagicCount), 1);
        },
        kAway);
    StartTown();
    const MiracleSlotUnit* slot = Slots().GetMiracleSlotUnit(kCrops);
    ASSERT_EQ(slot, &Slot(0));
    // An effect that started afresh at load would show the full duration, 600 seconds too much and
    // far outside the margin of 15, which is there for the time that starting takes.
    EXPECT_NEAR(slot->m_RemainTime, Duration() - kAway, 15);

    int ended = 0;
    Slots().Ended.Connect(Forever, [&ended](int, int) { ++ended; });
    // Goes ten seconds past the end that is due, then plays on for a moment. The counter catches
    // an end that is signalled again on a later update.
    Skip(Duration() - kAway + 10);
    Wait(2.5f);
    EXPECT_EQ(Slots().GetMiracleSlotUnit(kCrops), nullptr);
    EXPECT_EQ(Slot(0).m_EffectId, 0);
    EXPECT_EQ(ended, 1);
}

// Here the time away, 4000 seconds, outlasts the effect. No Wait stands between the start and the
// checks, so the slot has to be empty by the time the town has started.
TEST_F(Wonders, AnEffectThatEndedWhileTheGameWasClosedIsClearedAtLoad) {
    EarlierRun(
        [this] {
            StartTown(WithCup());
            EXPECT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
        },
        4000);
    StartTown();
    EXPECT_EQ(Slot(0).m_EffectId, 0);
    EXPECT_EQ(Slots().GetMiracleSlotUnit(kCrops), nullptr);
}

TEST_F(Wonders, AnEffectRunsOutAlsoWhenItsWonderIsTakenAway) {
    StartTown(WithCup());
    ASSERT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
    int ended = 0;
    Slots().Ended.Connect(Forever, [&ended](int, int) { ++ended; });
    // The effect belongs to its slot and not to the building: with the cup gone it has to stay
    // active, and still end by itself once its time is over.
    BuildingMgr::instance().RecycleBuilding(BuildingMgr::instance().GetBuildingByConfigId(kCup));
    ASSERT_FALSE(BuildingMgr::instance().GetBuildingByConfigId(kCup));
    Wait(1.5f);
    EXPECT_TRUE(Slots().IsActive(kCrops));
    // A full duration is more than what is left, as some seconds have already run since equipping.
    Skip(Duration());
    Wait(2.5f);
    EXPECT_FALSE(Slots().IsActive(kCrops));
    EXPECT_EQ(Slot(0).m_EffectId, 0);
    EXPECT_EQ(ended, 1);
}

TEST_F(Wonders, EquippingRefusesInOrderAndTakesTheFirstEmptySlot) {
    StartTown(WithCup().With(ItemId::GemTopaz, 4).With(ItemId::GemJade, 2).Edit([](PlayerDataFromLocal& data) {
        // The slots are locked, empty, empty, locked, locked. The first locked one is therefore 0,
        // two are empty, and the effect must pass over slot 0 and land in slot 1.
        data.miracleSlotList = {{ItemId::NoneSpace}, {0}, {0}, {ItemId::NoneSpace}, {ItemId::NoneSpace}};
    }));
    EXPECT_EQ(Slots().GetNoneSpaceMiracleSlot(), 0);
    EXPECT_EQ(PlayerMgr::instance().ReturnMiracleEmptyCount(), 2);
    EXPECT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
    EXPECT_EQ(Slot(1).m_EffectId, kCrops);
    EXPECT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::ALREADY_IN_SLOT);
    // A wonder that does not stand gives nothing.
    EXPECT_EQ(Slots().EquipMiracle(EffectId::FastFactories), MiracleMgr::NOT_AVAILABLE);

    // Unequipping an empty or a locked slot changes nothing.
    EXPECT_EQ(Slots().UnEquipMiracle(2), 0);
    // The answer is 0 when nothing was taken out and 1 when an effect was. The locked slot must
    // keep its mark, since writing 0 there would open it for free.
    EXPECT_EQ(Slots().UnEquipMiracle(0), 0);
    EXPECT_EQ(Slot(0).m_EffectId, ItemId::NoneSpace);

    // Out again and straight back in: it runs its full time once more, and ends only once.
    int ended = 0;
    Slots().Ended.Connect(Forever, [&ended](int, int) { ++ended; });
    // If anything of the first run outlived its removal, the slot could end twice, which the count
    // of 1 below rules out.
    EXPECT_EQ(Slots().UnEquipMiracle(1), 1);
    EXPECT_EQ(Slots().GetMiracleSlotUnit(kCrops), nullptr);
    EXPECT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
    EXPECT_EQ(Slot(1).m_EffectId, kCrops);
    Wait(1.5f);
    // After the wait of 1.5 seconds the margin accepts between 0.9 and 2.1 seconds of running
    // time.
    EXPECT_NEAR(Slot(1).m_RemainTime, Duration() - 1.5f, 0.6f);
    Skip(Duration());
    Wait(2.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Slot(1).m_EffectId, 0);
}

TEST_F(Wonders, WithBothRefusalsTheEffectAlreadyInASlotWins) {
    // One open slot, which the cup's effect fills. Asking for it again then meets two reasons to
    // refuse, and the answer must name the slot it already has. Another effect gets NO_EMPTY_SLOT,
    // although WithCup adds no wonder but the cup.
    StartTown(WithCup().Edit([](PlayerDataFromLocal& data) {
        data.miracleSlotList = {
            {0}, {ItemId::NoneSpace}, {ItemId::NoneSpace}, {ItemId::NoneSpace}, {ItemId::NoneSpace}};
    }));
    ASSERT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
    EXPECT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::ALREADY_IN_SLOT);
    EXPECT_EQ(Slots().EquipMiracle(EffectId::DoubleAnimals), MiracleMgr::NO_EMPTY_SLOT);
    EXPECT_EQ(Slots().GetNoneSpaceMiracleSlot(), 1);
}

// Looks at what would be saved without a second run. At level 12 the second slot is still locked,
// and the save has to say so with NoneSpace, not with the 0 of an empty slot.
TEST_F(Wonders, TheSaveWritesFiveSlotsAndBeginTimesOnlyForHeldOnes) {
    StartTown(WithCup());
    ASSERT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
    PlayerDataFromLocal data;
    Slots().WriteTo(data);
    ASSERT_EQ(data.miracleSlotList.size(), 5u);
    EXPECT_EQ(data.miracleSlotList[0].m_EffectId, kCrops);
    EXPECT_GT(data.miracleSlotList[0].m_EquipBeginTimeS, 0u);
    EXPECT_EQ(data.miracleSlotList[1].m_EffectId, ItemId::NoneSpace);
}

TEST_F(Wonders, TheCupIsActivatedByTouchesAndShowsItsCountdown) {
    StartTown(WithCup());
    Tap(BuildingOf(kCup));
    WaitUntilVisible("UIPMiracleBuilding");
    Wait(0.5f);
    Look("wonder_building");
    Tap("UIPMiracleBuilding/ImgRoot/BtnTips");
    WaitUntilVisible("UIPCommonDialogTips");
    Wait(0.5f);
    Look("wonder_tips");
    Tap(Vec2(20, 300));  // beside the tip, on the left edge
    WaitUntilGone("UIPCommonDialogTips");
    Tap("UIPMiracleBuilding/ImgRoot/BtnUse");
    WaitUntilVisible("UIPMiracle");
    Wait(0.5f);
    Look("wonders");
    // The built cup comes first; the guild's wonder stays out of sight while the guild is hidden.
    const auto& rows = UIPMiracle::m_ShowingEffectConfigList;
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.front()->m_Id, kCrops);
    EXPECT_TRUE(
        std::ranges::none_of(rows, [](const EffectConfigUnit* row) { return row->m_Id == EffectId::GuildRequest; }));
    Tap(CupUseButton());
    // The touch does not answer as EquipMiracle does, so the test watches the slot itself before
    // it looks at the page and the gems.
    WaitUntil("the cup is in a slot", [] { return MiracleMgr::instance().IsActive(kCrops); });
    Wait(1.5f);
    Look("wonders_active");
    EXPECT_TRUE(Visible("UIPMiracle/EquipKuang/Equip_1/unEquipBtn"));
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::GemTopaz), 0u);
    Tap("UIPMiracle/ImgRoot/BtnClose");
    WaitUntilGone("UIPMiracle");
    EXPECT_TRUE(Visible("UIPMainGameMenu/UsingMiracle/EffectIcon1"));
    Look("hud_strip");
}

TEST_F(Wonders, AnEffectIsTakenOutAfterAskingAndTheSlotIsFreeAgain) {
    StartTown(WithCup());
    ASSERT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
    Tap(OnHudWonders());
    WaitUntilVisible("UIPMiracle");
    Wait(0.5f);
    Tap("UIPMiracle/EquipKuang/Equip_1/unEquipBtn");
    WaitUntilVisible("UIPUnEquipMiracleSlotConfirm");
    Wait(0.5f);
    Look("unequip");
    Tap("UIPUnEquipMiracleSlotConfirm/BtnUnequip");
    WaitUntilGone("UIPUnEquipMiracleSlotConfirm");
    EXPECT_FALSE(Slots().IsActive(kCrops));
    Wait(1.5f);
    EXPECT_TRUE(Visible("UIPMiracle/EquipKuang/Equip_1/TexEmpty"));
    // The row offers its use button again, so the effect could be put back from the same page.
    EXPECT_TRUE(Visible(CupUseButton()));
    EXPECT_FALSE(Visible("UIPMainGameMenu/UsingMiracle/EffectIcon1"));
}

TEST_F(Wonders, UnderTheCupAHarvestGivesTwoAndAfterItOne) {
    StartTown(WithCup().Edit([](PlayerDataFromLocal& data) {
        // Each farmland gets the same wheat, so that the two harvests differ only in whether the
        // effect is active.
        for (BuildingUnitData& building : data.buildingList) {
            if (building.m_Type == BuildingId::Farmland) building.SetCrop(ItemId::Wheat, true, 0);
        }
    }));
    ASSERT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
    const auto wheat = [] { return static_cast<int>(ItemMgr::instance().GetItemCnt(ItemId::Wheat)); };
    // The field is brought into view first, as a touch needs it on the screen. Tapping it brings
    // up the item that is then dragged back over the same field.
    const auto harvest = [this](int nth) {
        const Target field = BuildingOf(BuildingId::Farmland, nth);
        GameView::PanTo(Game(), field);
        Tap(field);
        Drag({"*/Item_-1000", field});
        Wait(0.5f);
    };
    const int before = wheat();
    harvest(0);
    EXPECT_EQ(wheat(), before + 2);

    ASSERT_EQ(Slots().UnEquipMiracle(0), 1);
    Wait(1.5f);
    EXPECT_FALSE(Slots().IsActive(kCrops));
    // A second field, since the first has been harvested. It adds one to the two from before,
    // hence before + 3.
    harvest(1);
    EXPECT_EQ(wheat(), before + 3);
}

TEST_F(Wonders, ASlotIsRefusedBelowItsLevelAndBoughtOpenAtIt) {
    // Level 16 lies between the two slots: the third is refused with a tip that names 22, and the
    // second can be bought. The three topaz are the whole price in gems, so none may be left.
    StartTown(Town(16).With(ItemId::Coin, 3000).With(ItemId::GemTopaz, 3));
    Tap(OnHudWonders());
    WaitUntilVisible("UIPMiracle");
    Wait(0.5f);
    Tap("UIPMiracle/EquipKuang/Equip_3/BG");
    Wait(0.3f);
    EXPECT_TRUE(Says(GameConfig::GetString("UITech.Text.Tips.4", 22)));
    EXPECT_FALSE(Visible("UIPMiracleSlotUnlock"));
    // The tip leaves the page's buttons and words in view, and goes with the dialog that the next tap opens.
    Look("slot_later");
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());

    Tap("UIPMiracle/EquipKuang/Equip_2/BG");
    WaitUntilVisible("UIPMiracleSlotUnlock");
    Wait(0.5f);
    Look("slot_unlock");
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
    Tap("UIPMiracleSlotUnlock/BtnOK");
    WaitUntilGone("UIPMiracleSlotUnlock");
    // The slot has gone from locked to empty, ready for an effect.
    EXPECT_EQ(Slot(1).m_EffectId, 0);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::GemTopaz), 0u);
    EXPECT_FALSE(Visible("UIPMiracle/EquipKuang/Equip_2/ImgLock"));
}

TEST_F(Wonders, DuringAnUpgradeTheRowAsksWhatActivatingTakes) {
    static constexpr int kLevel = 3;  // the next level takes one more topaz
    StartTown(Town(20)
                  .WithBuilding(kCup, 31, 33, [](BuildingUnitData& data) { data.m_Level = kLevel; })
                  .With(ItemId::GemTopaz, 4)
                  .With(ItemId::GemJade, 2)
                  .With(ItemId::GemAmethyst, 4)
                  .With(1012, 20)
                  .With(1013, 20)
                  .With(1014, 20));
    const BuildingConfigUnit& now = *BuildingConfigMgr::GetBuildingConfigUnit(kCup, kLevel);
    const BuildingConfigUnit& next = *BuildingConfigMgr::GetBuildingConfigUnit(kCup, kLevel + 1);
    // If both levels asked for the same number, the checks below would pass whichever level the
    // row reads.
    ASSERT_NE(now.m_EffectItemNeedList[0].m_ItemNum, next.m_EffectItemNeedList[0].m_ItemNum);

    const Ref<Building> cup = BuildingMgr::instance().GetBuildingByConfigId(kCup);
    // The page is opened by hand here, without a tap on the building. It needs its building from
    // SetUI before it is shown.
    const Ref<UIPMiracleBuilding> page = UISystem::CreateAndGetUIPage<UIPMiracleBuilding>();
    page->SetUI(cup);
    page->AnimationShow();
    Wait(0.5f);
    Look("wonder_building_level3");
    Tap("UIPMiracleBuilding/ImgRoot/BtnUpgrade");
    WaitUntilGone("UIPMiracleBuilding");
    // During the upgrade pLevel already reads 4 while GetRealLevel stays at 3. The price shown and
    // the price taken must both follow the real level.
    ASSERT_EQ(cup->pLevel, kLevel + 1);
    ASSERT_EQ(cup->GetRealLevel(), kLevel);

    Tap(OnHudWonders());
    WaitUntilVisible("UIPMiracle");
    Wait(0.5f);
    const Ref<Node> use = CupUseButton().Find();
    ASSERT_TRUE(use);
    const std::string shown = Shown(use->Parent()->Child("ItemArry/Item1Icon_1"), "TextCount");
    EXPECT_EQ(shown, std::to_string(now.m_EffectItemNeedList[0].m_ItemNum));
    // Counted after the upgrade has begun, so that only what activating takes is measured.
    const uint32_t topaz = ItemMgr::instance().GetItemCnt(ItemId::GemTopaz);
    Tap(CupUseButton());
    WaitUntil("the cup is in a slot", [] { return MiracleMgr::instance().IsActive(kCrops); });
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::GemTopaz), topaz - now.m_EffectItemNeedList[0].m_ItemNum);
}

TEST_F(Wonders, TheFirstVisitWithABuiltWonderGivesGemsOnceAndPointsAtActivation) {
    const uint64_t giftBit = ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_MIRACLE_GIVE_GEM);
    // Clearing the bit makes the gift still due. The town is given no gems, so the counts below
    // are the gift's own.
    StartTown(
        Town(12).WithBuilding(kCup, 31, 33).Edit([giftBit](PlayerDataFromLocal& data) { data.settings &= ~giftBit; }));
    Tap(OnHudWonders());
    WaitUntilVisible("UIPCommonBigDialog", 3);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::GemTopaz), 5u);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::GemRuby), 1u);
    EXPECT_TRUE(Visible("UIPMiracle/ImgFinger"));
    Wait(0.5f);
    Look("gem_gift");
    Wait(0.6f);
    Tap(Vec2(20, 300));  // beside the dialog, which closes
    WaitUntilGone("UIPCommonBigDialog");
    Wait(0.7f);
    Tap("UIPMiracle/ImgRoot/Title");  // the next touch, anywhere on the page, takes the finger away
    Wait(0.3f);
    EXPECT_FALSE(Visible("UIPMiracle/ImgFinger"));
    Tap("UIPMiracle/ImgRoot/BtnClose");
    WaitUntilGone("UIPMiracle");
    // The second opening must bring no dialog and leave the topaz at 5, not 10.
    Tap(OnHudWonders());
    WaitUntilVisible("UIPMiracle");
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPCommonBigDialog"));
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::GemTopaz), 5u);
}

// Every page of the wonders and the academy, in each language: nothing may spill.
class WonderPagesIn : public Wonders, public testing::WithParamInterface<ELangType> {};

TEST_P(WonderPagesIn, EveryLanguageFits) {
    StartTown(WithCup(13).WithPlenty().InLanguage(GetParam()));
    ASSERT_EQ(Slots().EquipMiracle(kCrops), MiracleMgr::EQUIPPED);
    // Shows a page, looks at it and closes it before the next one opens, so that no page is seen
    // over another. The language's number in the picture's name keeps the runs apart. What a page
    // shows has to be set before it is passed in.
    const auto look = [this](const Ref<UIModalPage>& page, std::string_view name) {
        page->AnimationShow();
        Wait(0.8f);
        Look(fmt::format("{}_{}", name, static_cast<int>(GetParam())));
        page->ClosePage();
        Wait(0.5f);
    };
    look(UISystem::CreateAndGetUIPage<UIPMiracle>(), "wonders");
    const Ref<UIPMiracleBuilding> building = UISystem::CreateAndGetUIPage<UIPMiracleBuilding>();
    building->SetUI(BuildingMgr::instance().GetBuildingByConfigId(kCup));
    look(building, "wonder");
    const Ref<UIPMiracleSlotUnlock> unlock = UISystem::CreateAndGetUIPage<UIPMiracleSlotUnlock>();
    unlock->m_MiracleId = 3;
    look(unlock, "unlock");
    const Ref<UIPUnEquipMiracleSlotConfirm> unequip = UISystem::CreateAndGetUIPage<UIPUnEquipMiracleSlotConfirm>();
    // With the slot's own picture, as the wonder page passes it.
    unequip->SetUI(0, EffectConfigMgr::GetEffectConfigUnit(kCrops)->pName(),
                   GameConfig::GetSprite(fmt::format("UIRes/icon_effect/icon_miracle_{}", kCrops)), 1);
    look(unequip, "unequip");
    look(UISystem::CreateAndGetUIPage<UIPTechnology>(), "academy");
    const Ref<UIPGoToTechUI> summary = UISystem::CreateAndGetUIPage<UIPGoToTechUI>();
    summary->SetUI(PlayerMgr::instance().GetTechUnit(TechId::First));
    look(summary, "summary");
}

// The names become part of the test names, where googletest wants them unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Languages, WonderPagesIn, testing::Values(ELangType::ENG, ELangType::CHS, ELangType::ZHT),
                         [](const testing::TestParamInfo<ELangType>& info) {
                             return info.param == ELangType::ENG   ? "English"
                                    : info.param == ELangType::CHS ? "Simplified"
                                                                   : "Traditional";
                         });

// Needs no town, so it does without the fixture. A share is multiplied by 100 and rounded with
// halves going up: 0.125 is exactly 12.5 and reads 13%. A value too large for an int stops at
// 2147483647, and one that is not a number reads 0%. Effect 7006 shows its plain number, without
// the percent sign.
TEST(WonderValues, ReadAsPercentButTheBeastsAsANumber) {
    const struct {
        int effect;
        float value;
        const char* text;
    } cases[] = {{7001, 0.3f, "30%"}, {7003, 0.25f, "25%"},         {7003, 0.125f, "13%"}, {7006, 2, "2"},
                 {7001, 1, "100%"},   {7001, 1e30f, "2147483647%"}, {7003, NAN, "0%"}};
    for (const auto& c : cases) EXPECT_EQ(EffectConfigMgr::GetMiracleValueText(c.effect, c.value), c.text);
}

}  // namespace
}  // namespace tamwick
