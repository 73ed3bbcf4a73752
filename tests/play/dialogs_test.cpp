/*
 * Plays the hud's dialogs over a running town. A test opens a page through its static Show calls
 * or through UISystem, taps it as a player would, and then checks what it shows, what its callback
 * was given and what was paid. Callbacks are handed over with an owner, either Forever or a node,
 * and a chest page whose owner is gone must close without payment. Waits stand before taps and
 * pictures because pages come and go with animations. Several tests end in ExpectTownIsFree, which
 * needs the last page to have been dismissed first.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/world/camera.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/dialogs/briefs.h"
#include "features/hud/dialogs/chest_is_lock.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/dialog_tips.h"
#include "features/hud/dialogs/items_in_chest.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/dialogs/little_dialog.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/dialogs/new_unlock_tips.h"
#include "features/hud/dialogs/tip_click.h"
#include "features/hud/dialogs/village_name_page.h"
#include "foundation/basic_config.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "protocol/records/guild_tasks.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// A screen point near the left edge, beside the pages opened here, so that a tap on it dismisses a
// page without pressing one of its buttons.
const Vec2 kBeside{30, 400};
const char* const kStoreButton = "UIPMainGameMenu/*/BtnBuildingEntry";

// Reading the price from the item table keeps the expected sums right when prices change. The id
// must have a row there, since the result is dereferenced at once.
int DiamondPrice(int itemId) { return ItemConfigMgr::GetItemConfigUnit(itemId)->m_BuyPriceDiamondNum; }

class Dialogs : public Play {
protected:
    // An open page holds the town in three ways: it locks the camera, may set the model page flag,
    // and covers the store button. The second's wait lets a closing page let go of them before
    // they are checked.
    void ExpectTownIsFree() {
        Wait(1);
        EXPECT_FALSE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
        EXPECT_FALSE(CameraResolutionCtrl::pIsModelPageShowing());
        Game().Reach(kStoreButton);
    }
    // The wait lets the page settle before the picture and the tap. Returning after the page is
    // gone lets a caller open the next one straight away, as the language test does.
    void LookAndClose(const char* page, std::string_view picture) {
        Wait(1.1f);
        Look(picture);
        Tap(kBeside);
        WaitUntilGone(page);
    }
};

TEST_F(Dialogs, TwoStackedDialogsCloseFromTheTopAndFreeTheTown) {
    StartTown(Town(5));
    UIPLockPage::ShowWithData(0, "The train", 6);
    Wait(1);
    Look("lock");
    UIPConfirmDialog::ShowWithLevelLow();
    Wait(1);
    Look("stacked");
    const int top = FindNode("UIPConfirmDialog")->SiblingIndex();
    // Later siblings lie on top, so if the confirm dialog has index 7, the lock page must have 5
    // and leave 6 to the dimming.
    EXPECT_EQ(FindNode("UIPLockPage")->SiblingIndex(), top - 2) << "the dimming lies between them";
    // With two pages open, no point of the store button may be left that a tap could hit.
    EXPECT_FALSE(Target(kStoreButton).TakeAim().point);

    Tap(kBeside);
    EXPECT_TRUE(FindNode("UIPConfirmDialog")) << "it leaves with its animation";
    WaitUntilGone("UIPConfirmDialog");
    // Closing the upper dialog must not free the camera while the lock page still stands; the lock
    // ends with the last page.
    EXPECT_TRUE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
    Tap(kBeside);
    WaitUntilGone("UIPLockPage");
    ExpectTownIsFree();
}

TEST_F(Dialogs, OfFourNoticesThreeStayAndEachGoesByItself) {
    StartTown(Town(5));
    for (const char* notice : {"First", "Second", "Third", "Fourth"}) UISystem::pFloatTips().Show(notice);
    Wait(1);
    Look("notices");
    EXPECT_FALSE(Says("First"));
    EXPECT_TRUE(Says("Second") && Says("Third") && Says("Fourth"));
    // Nothing is tapped here: some six seconds after they were shown, the three remaining notices
    // must have left without help.
    Wait(5);
    EXPECT_FALSE(Says("Second") || Says("Third") || Says("Fourth"));
}

TEST_F(Dialogs, MissingItemsArePricedAndTheNextQuestionStartsClean) {
    StartTown(Town(5));
    const UIPConfirmDialog::Items missing{{ItemId::Wheat, 3}, {ItemId::Egg, 2}, {ItemId::Milk, 1}, {ItemId::Bread, 4}};
    // The callback adds to paid instead of setting it, so an answer given twice would show up as
    // double the expected price.
    int expected = 0, paid = 0;
    for (const auto& [id, count] : missing) expected += count * DiamondPrice(id);
    const auto page = UIPConfirmDialog::ShowWithItemLack(
        missing,
        {Forever,
         [&](const auto& items, int price) {
             // The next question is put on the same page from inside the answer to the first, so
             // closing the first must not take the tip away with it. The tip's own button then
             // leads on to the lack-of-coins page.
             EXPECT_EQ(items, missing);
             paid += price;
             UIPConfirmDialog::ShowWithTip("Barn full", "Make room first.", "chest_close", "Fine",
                                           {Forever, [] { UIPLackOfCurrency::ShowWithCoin(); }});
         }},
        true);
    const float wide = page->pRectTransform().Width();
    Wait(1);
    Look("item_lack");
    EXPECT_EQ(Shown("UIPConfirmDialog/BtnOk/Root/TxtNum"), std::to_string(expected));

    Tap("UIPConfirmDialog/BtnOk");
    // The tip is not about missing items, so a change in the barn must leave it open; the checks
    // and the tap below need it there.
    UIPConfirmDialog::OnItemNumChange();
    Wait(1);
    Look("tip");
    EXPECT_EQ(paid, expected);
    // Four kinds of missing items had made the page wide. The tip, on the same page object, must
    // be 160 narrower and hold one icon, or something of the first question is left over.
    EXPECT_EQ(page->pRectTransform().Width(), wide - 160);
    EXPECT_EQ(FindNode("UIPConfirmDialog/ImgBg/ItemRoot")->ChildCount(), 1);
    Tap("UIPConfirmDialog/BtnOk");
    LookAndClose("UIPLackOfCurrency", "lack_of_coins");
    ExpectTownIsFree();
}

TEST_F(Dialogs, APurchaseClosesWhenTheItemsChange) {
    StartTown(Town(5));
    // The answer fails the test if it is ever called: the page has to go because an egg arrives,
    // not because somebody answered it.
    UIPConfirmDialog::ShowWithBuyItem("Buy", "", ItemId::Egg, 3, ItemId::Diamond, 0, "Buy", {Forever, [] { FAIL(); }},
                                      true);
    Wait(0.5f);
    EXPECT_EQ(Shown("UIPConfirmDialog/BtnOk/Root/TxtNum"), std::to_string(3 * DiamondPrice(ItemId::Egg)));
    ItemMgr::instance().AddItem(ItemId::Egg, 1);
    WaitUntilGone("UIPConfirmDialog");
}

TEST_F(Dialogs, AGuildQuestionClosesOnlyWhenItsOwnTaskChanges) {
    StartTown(Town(5));
    wire::CooperativeTaskPacket packet{.m_SerialId = 7, .m_Status = wire::COOPERATIVE_TASK_STATUS::GOING};
    // The 1 is the index of the task asked about. Progress in m_Task[0] therefore leaves the
    // question open, while the same change in m_Task[1] closes it.
    UIPConfirmDialog::ShowWithAcceptTaskInPacketData(packet, 1, {});
    packet.m_Task[0].m_FinishNum = 1;
    UIPConfirmDialog::OnRecvTaskPacketUpdate({packet});
    EXPECT_TRUE(UIPConfirmDialog::IsShowing());
    packet.m_Task[1].m_FinishNum = 1;
    UIPConfirmDialog::OnRecvTaskPacketUpdate({packet});
    // No wait is needed before this check: IsShowing turns false within the call that delivers the
    // update.
    EXPECT_FALSE(UIPConfirmDialog::IsShowing());

    // A question about the whole packet goes at any news of it; one about a task the packet lacks only when the
    // packet is no longer open or going.
    UIPConfirmDialog::ShowWithGiveupTaskPacketData(packet, {});
    UIPConfirmDialog::OnRecvTaskPacketUpdate({packet});
    EXPECT_FALSE(UIPConfirmDialog::IsShowing());
    UIPConfirmDialog::ShowWithGiveupGoingTaskInPacketData(packet, 3, {});
    UIPConfirmDialog::OnRecvTaskPacketUpdate({packet});
    EXPECT_TRUE(UIPConfirmDialog::IsShowing());
    packet.m_Status = wire::COOPERATIVE_TASK_STATUS::FINISH;
    UIPConfirmDialog::OnRecvTaskPacketUpdate({packet});
    EXPECT_FALSE(UIPConfirmDialog::IsShowing());

    UIPConfirmDialog::ShowWithBookData({.m_SerialId = 3, .m_TaskIcon = "icon_item_1048"}, 3700, {});
    // Questions about a book are matched by serial id: news of 4 passes by the question about 3,
    // and news of 3 closes it.
    UIPConfirmDialog::OnRecvTaskUpdate({{.m_SerialId = 4}});
    Wait(1);
    Look("book");
    EXPECT_TRUE(UIPConfirmDialog::IsShowing());
    UIPConfirmDialog::OnRecvTaskUpdate({{.m_SerialId = 3}});
    EXPECT_FALSE(UIPConfirmDialog::IsShowing());
}

TEST_F(Dialogs, DontAskAgainHoldsAfterARestart) {
    // Sows the nth field with carrots and asks to speed it up. The view is panned first so that
    // the field can be tapped, and the second tap, after sowing, brings up the speed-up button.
    // The second run takes field 1 because field 0 was already sown in the first.
    const auto sowAndSpeedUp = [&](int nth) {
        const Target field = BuildingOf(BuildingId::Farmland, nth);
        GameView::PanTo(Game(), field);
        Tap(field);
        Drag({fmt::format("*/Item_{}", ItemId::Carrot), field});
        Wait(1);
        Tap(field);
        Tap("*/BtnSpeedUp");
    };
    EarlierRun([&] {
        StartTown(Town(5).With(ItemId::Diamond, 50));
        sowAndSpeedUp(0);
        // The choice has to be ticked before BtnOk, which answers the question and ends this page.
        Tap("UIPConfirmDialog/NoAskBtn");
        Wait(1);
        EXPECT_FALSE(Visible("UIPMainGameMenu/BtnBuildingEntry"));
        Look("speed_up");
        Tap("UIPConfirmDialog/BtnOk");
    });
    StartTown();
    const uint32_t before = PlayerMgr::instance().pDiamond();
    sowAndSpeedUp(1);
    EXPECT_FALSE(UIPConfirmDialog::IsShowing());
    // That no question shows would also hold if the tap had done nothing; the diamonds spent prove
    // that the speed-up went through unasked.
    EXPECT_LT(PlayerMgr::instance().pDiamond(), before);
}

TEST_F(Dialogs, AHeldIconsBriefOpensTowardsTheMiddleAndStaysCurrent) {
    StartTown(Town(5));
    const auto page = UIPLockPage::ShowWithData(0, "Held", 6);
    int calls = 0;
    for (const auto& [icon, bubble] :
         {std::pair{"Pic/Lock", "UICommonInfoDownCell"}, {"Pic/Kuang", "UICommonInfoUpCell"}}) {
        // Both icons ask for ETextBriefDir::UP, yet one gets the Down cell and the other the Up
        // cell, so the icon's place decides the side. The callback writes a running count, which
        // makes each refresh of the text visible.
        UITextIconCommonBrief::Init(page->Child(icon), GameConfig::GetSprite("clock"), "x2",
                                    {Forever, [&](Text& info) { info.SetText(std::to_string(++calls)); }},
                                    ETextBriefDir::UP, {0, 40});
        Wait(1);
        Game().Press(Target(page->Child(icon)).Middle());
        Wait(0.5f);
        Look(bubble);
        EXPECT_EQ(Shown(bubble, "ImgBg/TxtInfo"), std::to_string(calls));
        Game().Lift();
        // Taken right after the finger lifts, so that a refresh still running without its bubble
        // would raise the count during the next half second.
        const int atRelease = calls;
        Wait(0.5f);
        EXPECT_FALSE(FindNode(bubble));
        EXPECT_EQ(calls, atRelease);
    }
    // The two holds last half a second each, so a total above 20 shows that the text is refreshed
    // throughout a hold and not just when the bubble opens.
    EXPECT_GT(calls, 20);
}

// A tip over the town calls back at a tap, unless the town's view moved while the finger was down; a drag that starts
// on it pans the town.
TEST_F(Dialogs, ATipOverTheTownTakesATapAndLetsADragPanTheTown) {
    StartTown(Town(5));
    const Ref<Node> tip = Node::Create("Tip", Canvas::Main()->NodeRef());
    tip->Rect().SetSize({120, 120});
    tip->Add<Image>();
    int taps = 0;
    tip->Add<UITipClick>()->SetClickCB({Forever, [&] { ++taps; }});
    Wait(0.5f);
    Node& camera = Camera::Main()->node();
    // The limit lies between 0.3 and 0.4 world units. The passes add up in taps: it goes from 0 to
    // 1, then from 1 to 2, and stays at 2 after the move of 0.4.
    for (const auto [moved, counts] : {std::pair{0.f, true}, {0.3f, true}, {0.4f, false}}) {
        const int before = taps;
        Game().Press(Target(tip).Middle());
        // The camera is shifted directly while the finger stays where it was, so the movement of
        // the town alone decides whether the tap counts.
        camera.SetPosition(camera.Position() + Vec3(moved, 0, 0));
        Game().Lift();
        Wait(0.2f);
        EXPECT_EQ(taps, before + (counts ? 1 : 0)) << "moved by " << moved;
    }

    const Vec3 before = camera.Position();
    // The finger goes down on the tip itself, which must not keep the drag: the camera has to
    // travel more than one unit.
    Drag({tip, Vec2(300, 250)});
    Wait(0.5f);
    EXPECT_GT(glm::distance(camera.Position(), before), 1.f);
}

TEST_F(Dialogs, AGemIsBoughtWithTheLastDiamondsAndNoSecond) {
    StartTown(Town(12).With(ItemId::Diamond, 0).With(ItemId::GemRuby, 0));
    // From an empty purse this gives exactly the price of one ruby, so the first purchase leaves 0
    // and the second must be refused.
    PlayerMgr::instance().AddDiamond(DiamondPrice(ItemId::GemRuby), true);
    Tap("UIPMainGameMenu/*/BtnGem");
    Tap("UIPGem/TermArry/Term1Icon_3/BtnUp");
    Tap("UIPConfirmDialog/BtnOk");
    Wait(3);
    Look("gems");
    EXPECT_EQ(Shown("UIPGem/TermArry/Term1Icon_3/TextCount"), "1");
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), 0u);
    Tap("UIPGem/TermArry/Term1Icon_3/BtnUp");
    LookAndClose("UIPLackOfCurrency", "lack_of_diamonds");
    // The label was read before the second try; the item count afterwards shows that the refusal
    // did not hand out another gem.
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::GemRuby), 1u);
}

TEST_F(Dialogs, ALockedChestOpensOnlyWhenPaidAndReportsOnce) {
    StartTown(Town(5).With(ItemId::Diamond, 0));
    // One diamond short of the price, so the first try must end at the lack-of-currency page. The
    // single diamond added later makes up the exact sum.
    PlayerMgr::instance().AddDiamond(BasicConfigMgr::OPEN_CHEST_NEED - 1, true);
    std::vector<bool> reports;
    const auto page = UISystem::CreateAndGetUIPage<UIPChestIsLock>();
    // Collecting the reports in a list catches a second one or a false one, which a plain flag
    // would hide.
    page->SetOnOpenChest({Forever, [&](bool opened) { reports.push_back(opened); }});
    page->AnimationShow();
    Wait(1);
    Look("locked_chest");
    Tap("UIPChestIsLock/BtnOpen");
    Tap("UIPConfirmDialog/BtnOk");
    Tap("UIPLackOfCurrency/BtnOk");
    // Running short is no result for the chest: nothing is reported, and its page stays open for
    // the next try.
    EXPECT_TRUE(reports.empty());

    PlayerMgr::instance().AddDiamond(1, true);
    Tap("UIPChestIsLock/BtnOpen");
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilGone("UIPChestIsLock");
    EXPECT_EQ(reports, std::vector{true});
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), 0u);
    ExpectTownIsFree();
}

TEST_F(Dialogs, ALockedChestWhoseOpenerIsGoneTakesNoDiamonds) {
    StartTown(Town(5).With(ItemId::Diamond, 0));
    PlayerMgr::instance().AddDiamond(BasicConfigMgr::OPEN_CHEST_NEED, true);
    const Ref<Node> chest = Node::Create("Chest");
    bool reported = false;
    const auto page = UISystem::CreateAndGetUIPage<UIPChestIsLock>();
    // The chest node owns this callback, so destroying the node leaves the page with nobody to
    // report to.
    page->SetOnOpenChest({chest, [&](bool) { reported = true; }});
    page->AnimationShow();
    Wait(1);
    Tap("UIPChestIsLock/BtnOpen");
    // The opener goes while the confirmation is already up. The answer that follows must still
    // close the page, but without taking the price.
    chest->Destroy();
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilGone("UIPChestIsLock");
    EXPECT_FALSE(reported);
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), static_cast<uint32_t>(BasicConfigMgr::OPEN_CHEST_NEED));
    ExpectTownIsFree();
}

TEST_F(Dialogs, AChestIsClaimedOnceAndOnlyAfterItHasOpened) {
    StartTown(Town(5));
    const UIPItemsInChest::Items items{{ItemId::Coin, 50}, {ItemId::Spade, 2}, {ItemId::GemJade, 1}};
    int claims = 0;
    UIPItemsInChest::ShowWithDataFromWorldPos(FindBuilding(BuildingId::Barn)->node().Position(), items, "Yours!",
                                              {Forever, [&](const auto& given, const auto& cells) {
                                                   ++claims;
                                                   EXPECT_EQ(given, items);
                                                   // The cells come in the order of the items, so index
                                                   // 1 is the spade with its count of 2.
                                                   EXPECT_EQ(Shown(cells.at(1), "TxtNum"), "x2");
                                               }});
    Wait(1);
    Tap(kBeside);
    // One second in, the chest has not finished opening, so this tap must neither claim nor close
    // it.
    EXPECT_EQ(claims, 0);
    Wait(0.8f);
    Look("chest");
    // Two taps follow each other, one on an item and one beside the chest; between them they may
    // make just one claim.
    Tap(Vec2(600, 510));  // on an item
    Tap(kBeside);
    WaitUntilGone("UIPItemsInChest");
    EXPECT_EQ(claims, 1);
    ExpectTownIsFree();
}

TEST_F(Dialogs, ARenameIsTrimmedAndSurvivesARestart) {
    const auto rename = [&](std::string_view typed) {
        UISystem::CreateAndGetUIPage<UIPVillageName>()->AnimationShow();
        Wait(1);
        Game().Type(typed);
        Look("rename");
        Tap("UIPVillageName/ImgBg/BtnOk");
        WaitUntilGone("UIPVillageName");
    };
    EarlierRun([&] {
        StartTown(Town(5));
        // Three spaces trim down to nothing, and an empty name must leave the old one in place.
        rename("   ");
        EXPECT_EQ(PlayerMgr::instance().pVillageName(), SaveBuilder::VILLAGE_NAME);
        rename("  Little Puddle ");
    });
    StartTown();
    EXPECT_EQ(PlayerMgr::instance().pVillageName(), "Little Puddle");
    rename("Rude Word");
    // The notice about a forbidden word arrives after the page has closed, and the name from
    // before this rename must stand again.
    PlayerMgr::instance().OnRecvNotifyContainKeyword(0);
    EXPECT_EQ(PlayerMgr::instance().pVillageName(), "Little Puddle");
}

class DialogsInEachLanguage : public Dialogs, public testing::WithParamInterface<ELangType> {};

TEST_P(DialogsInEachLanguage, TheSpeakersAndNoticesFitAndClose) {
    StartTown(Town(5).InLanguage(GetParam()));
    const auto picture = [](const auto& name) { return fmt::format("{}_{}", name, static_cast<int>(GetParam())); };
    // The loop relies on the types running without gaps from 1 to DuckProduceBusy; a type added
    // after that one is not covered until the bound is moved.
    for (int type = 1; type <= static_cast<int>(ECommonBigDialogType::DuckProduceBusy); ++type) {
        const auto page = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
        // The beast and the collection data are set before SetUI for each type, so whichever type
        // reads them finds them filled.
        page->m_Beast = FindBuilding(BuildingId::Barn);
        page->SetCollectionItemTipUI("Old bell", "It still rings.", ItemId::Shell, 1'780'000'000, 1, 12);
        page->SetUI(static_cast<ECommonBigDialogType>(type));
        page->AnimationShow();
        LookAndClose("UIPCommonBigDialog", picture(fmt::format("big{}", type)));
    }
    const auto tips = UISystem::CreateAndGetUIPage<UIPCommonDialogTips>();
    tips->AnimationShow();
    tips->SetUI(GameConfig::GetSprite("chest_close"), "A wonder", "It stands and stands.", "It doubles the harvest.");
    LookAndClose("UIPCommonDialogTips", picture("tips"));

    const Action never{Forever, [] { FAIL() << "a tap beside the page is no answer"; }};
    UIPNewUnlockTips::ShowWithSecondNewTrain(never);
    LookAndClose("UIPNewUnlockTips", picture("new_train"));
    UIPCommonLittleDialog::ShowWithCallback("Really?", never, never);
    LookAndClose("UIPCommonLittleDialog", picture("little"));
    ExpectTownIsFree();
}

INSTANTIATE_TEST_SUITE_P(, DialogsInEachLanguage, testing::Values(ELangType::ENG, ELangType::CHS));

}  // namespace
}  // namespace tamwick
