/*
 * Drives the running game's HUD in small made-up towns and checks what a player would see there.
 * Every test calls StartTown first, since the lookups and taps that follow need a standing town.
 * It then acts through taps on node paths or through direct calls to the HUD and the managers,
 * lets game time run with Wait or WaitUntil, and reads back visibility, texts and positions. The
 * waits are part of the checks: many values change at once in the managers but only later on the
 * screen. The last test runs once for each display in kDisplays and takes pictures of a crowded
 * HUD.
 */
#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/world/sprite_renderer.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/parts/keep_on_screen.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/tips/ui_little_bubble_tip.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "support/hud_paths.h"
#include "support/languages.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using PlayHud = Play;

// Several tests use the store button as the sign that the HUD's entries are out: it goes in the
// house, on a visit and under a modal page, and comes back afterwards.
const std::string kStoreButton = OnHud("BtnBuildingEntry");
const std::string kCoins = OnHud("BtnCoin/TxtNum");
const std::string kTipText = OnHud("ImgTip/ImgBg/Text");

PlayerMgr& player() { return PlayerMgr::instance(); }
// FindBuilding's result is used without a check, so the started town must hold a building of this
// config id.
Ref<Node> RootOf(int configId) { return FindBuilding(configId)->NodeRef(); }
// Searches the title root afresh on each call, so two calls with a wait between them can be
// compared.
std::vector<Ref<UILittleBubbleTip>> Bubbles() { return Hud().pTitleUIRoot->GetAllInChildren<UILittleBubbleTip>(); }

TEST_F(PlayHud, EntriesFollowTheLevelAndTheModes) {
    StartTown(Town(8));
    for (const char* shown :
         {"BtnBuildingEntry", "BtnEditorEntry", "BtnFriendEntry", "BtnOrderEntry", "BtnExpLvl", "BtnTrainEntry"}) {
        EXPECT_TRUE(Visible(OnHud(shown))) << shown;
    }
    // BtnGem is out here because the town holds no gem yet; the jade added below is what lets it
    // show at the end of the test.
    for (const char* hidden : {"BtnHouse", "BtnActiveEntry", "BtnGem", "BtnMiracle", "BtnChat"}) {
        EXPECT_FALSE(Visible(OnHud(hidden))) << hidden;
    }
    ItemMgr::instance().AddItem(ItemId::GemJade, 1);
    Hud().OnEnterHouse();
    Wait(1);
    EXPECT_TRUE(Visible(kCoins));
    // One negated "or" demands that all three are hidden. The gem is already owned by now, so it
    // is the house that keeps BtnGem away.
    EXPECT_FALSE(Visible(kStoreButton) || Visible(OnHud("BtnExpLvl")) || Visible(OnHud("BtnGem")));
    // The visit starts without the house being left first. Its end must bring back the full HUD,
    // with the store button that the house had hidden, and not the house's reduced one.
    Hud().OnEnterVisitOther();
    EXPECT_FALSE(Visible(kCoins));
    Hud().OnExitVisitOther();
    Wait(1);
    EXPECT_TRUE(Visible(kCoins) && Visible(kStoreButton) && Visible(OnHud("BtnGem")));

    // With the guide begun, neither tap may get through: settings would raise the modal page
    // count, and the editor button would switch the building editor on.
    GuideMgr::pWasBeginGuide = true;
    Tap(OnHud("BtnSetting"));
    Tap(OnHud("BtnEditorEntry"));
    EXPECT_EQ(UISystem::pPageController().GetModalPageCnt(), 0);
    EXPECT_FALSE(BuildingMgr::instance().pIsBuildingEditorState());
}

TEST_F(PlayHud, TwoModalPagesHoldTheTownUntilBothHaveClosed) {
    StartTown(Town(12));
    // Tells whether a drag by the player moves the camera. The position is compared after a
    // second, and a shift of 0.01 or less counts as standing still.
    const auto pans = [&] {
        const Vec3 before = CameraCtrl::instance().GetCurrPos();
        Drag({Vec2(20, 300), Vec2(30, 420)});
        Wait(1);
        return glm::distance(CameraCtrl::instance().GetCurrPos(), before) > 0.01f;
    };
    Tap(OnHud("BtnSetting"));
    // The lock page opens over the settings page, so two modal pages are up. BtnMiracle can serve
    // as a second witness because this town is level 12; at level 8 it is hidden anyway.
    UIPLockPage::ShowWithData(0, "Train", 6);
    Wait(1);
    EXPECT_FALSE(Visible(kStoreButton) || Visible(OnHud("BtnMiracle")));
    Tap("UIPLockPage/*/BtnClose");
    Wait(1);
    // One page is still open, so closing the upper one must neither bring the entries back nor
    // free the camera. A plain on/off flag cleared by the first close would fail here.
    EXPECT_FALSE(Visible(kStoreButton));
    EXPECT_TRUE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);

    Tap("UIPSetting/*/BtnClose");
    Wait(1);
    EXPECT_TRUE(Visible(kStoreButton) && Visible(OnHud("BtnMiracle")));
    EXPECT_FALSE(CameraResolutionCtrl::pIsModelPageShowing());
    EXPECT_TRUE(pans());
}

TEST_F(PlayHud, CountersRestOnEachAnnouncedTotalAndEndOnTheTrueOne) {
    StartTown(Town(5).With(ItemId::Coin, 100));
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Coin, 50);
    // The second gain is announced 3 s later than the first. The manager holds 157 at once, while
    // the text reads 100 after 1 s, 150 after 4 s and 157 after 7 s.
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Coin, 7, {.delayShow = 3});
    EXPECT_EQ(player().pCoin(), 157u);
    Wait(1);
    EXPECT_EQ(Shown(kCoins), "100");
    Wait(3);
    EXPECT_EQ(Shown(kCoins), "150");
    Wait(3);
    EXPECT_EQ(Shown(kCoins), "157");

    // Taking 1000 from a shown 157 would pass below zero, so the counter has to stay at 157.
    Hud().PlayCoinIconBreath(0, -1000);
    Wait(1);
    EXPECT_EQ(Shown(kCoins), "157");
    Hud().PlayCoinIconBreath(0, -157);
    for (int frame = 0; frame < 60; ++frame) {
        Game().Frames(1);
        // Looks at each frame of the countdown, not just its end. A count that slipped below zero
        // would fail: std::stoul turns a leading minus into a huge unsigned value, and a wrapped
        // number is far above 157 too.
        ASSERT_LE(std::stoul(Shown(kCoins)), 157u);
    }
    EXPECT_EQ(Shown(kCoins), "0");
}

TEST_F(PlayHud, TheBarRunsThroughFullWhenTheStarBringsALevel) {
    StartTown(Town(5));
    const Ref<Image> bar = Hud().Child<Image>("BtnExpLvl/mask");
    // An empty bar is drawn at 0.15, not at 0, so progress within a level is spread over the
    // remaining 0.85.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.15f);
    const auto span = [](uint32_t level) { return ExpLvlConfigMgr::GetExpLvlConfigUnit(level)->m_ToNextLvlExpNeed; };
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    // Fills level 5 exactly and carries 2 points into level 6. After one second the number must
    // still be 5, because it changes only once the bar has run up.
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Exp, span(5) + 2);
    Wait(1);
    EXPECT_EQ(Shown(OnHud("BtnExpLvl/TxtNum")), "5");
    // Catches the bar on its way through full. Looking only at the end would miss a bar that
    // jumped straight to the new level's small fill.
    WaitUntil("a full bar", [&] { return bar->FillAmount() > 0.9f; }, 3);
    Wait(1);
    EXPECT_EQ(Shown(OnHud("BtnExpLvl/TxtNum")), "6");
    // The carried 2 points over the need of level 6, scaled to the 0.85 range: with a need of 100
    // this would be 0.15 + 0.017 = 0.167. The product starts with a float, so the division by the
    // unsigned span drops no fraction.
    EXPECT_NEAR(bar->FillAmount(), 0.15f + 0.85f * 2 / span(6), 0.001f);
}

TEST_F(PlayHud, HintsWaitForAnIdlePlayerAndLeadToTheirPlace) {
    StartTown(Town(2));
    const Vec3 place(60, 0, 60);
    Tap(OnHud("BtnSetting"));
    // The hints are handed over while the settings page is open and must wait until it closes. The
    // first two share the number 8, and the repeat must not be the next one shown: after "first"
    // the test expects "second".
    Hud().ShowTip("first", 8, place, 1);
    Hud().ShowTip("first again", 8, place, 1);
    Hud().ShowTip("second", 1, place, 0);
    Tap("UIPSetting/*/BtnClose");
    WaitUntilVisible(kTipText);
    EXPECT_EQ(Shown(kTipText), "first");

    Tap(OnHud("ImgTip/ImgBg"));
    // Input is blocked while the camera glides to the hint's place, and must be free again once it
    // has arrived, within 2 s.
    EXPECT_TRUE(UISystem::pUIBlockOP().IsBlock());
    Wait(2);
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
    EXPECT_LT(glm::distance(CameraCtrl::instance().GetCurrPos(), place), 0.1f);

    WaitUntil("the hint to fade", [] { return !Visible(kTipText); });
    // Hints do not follow each other directly: 4 s after the first has faded there is still none,
    // and then the second comes.
    Wait(4);
    EXPECT_FALSE(Visible(kTipText));
    WaitUntilVisible(kTipText);
    EXPECT_EQ(Shown(kTipText), "second");
}

TEST_F(PlayHud, ATappedBubbleOpensAndThenPaysOnce) {
    StartTown(Town(5));
    const uint32_t exp = player().pExp();
    // The reference is kept to the end because it turns false once its node is destroyed, which is
    // how the test sees that the bubble has gone.
    const Ref<Node> bubble =
        Hud().CreateLittleBubbleTipUI(RootOf(BuildingId::Farmland), "Sow me!", BubbleTipMgr::Flowers, 0.5f)->NodeRef();
    Tap(bubble->Child("ImgBubble"));
    Wait(0.5f);
    EXPECT_TRUE(Says("Sow me!"));
    // The point is worked out before the first tap, so the second lands on the same spot even if
    // the words have gone by then. Together the two taps may add only 2 experience.
    const Vec2 text = Target(bubble->Child("ImgTip")).Middle();
    Tap(text);
    Tap(text);
    Wait(5);
    EXPECT_FALSE(bubble);
    EXPECT_EQ(player().pExp(), exp + 2);
}

TEST_F(PlayHud, BubblesComeTwoAtATimeAndGoOnWhenTheirBuildingsGo) {
    StartTown(Town(4).With(ItemId::Wheat, 3));
    // Skips a minute ahead, gives new bubbles 2.5 s to appear and counts those that stand.
    const auto skipAndCount = [&] {
        Skip(60);
        Wait(2.5f);
        return Bubbles().size();
    };
    EXPECT_EQ(skipAndCount(), 2u);
    // A second minute adds nothing to the two that stand, so two is a ceiling and not just the
    // first minute's yield.
    EXPECT_EQ(skipAndCount(), 2u);

    // Every building that can carry a bubble goes, but for the last field.
    BuildingMgr& town = BuildingMgr::instance();
    // This field is kept as the one place left for a bubble, so the next count must be 1 where it
    // was 2 before. Block areas stay as well.
    const Ref<Building> lastField = town.GetLastFarmLandBuilding();
    for (const Ref<Building>& building : town.GetBuildingList()) {
        if (building != lastField && !building->pConfig().IsBlockAreaBuilding()) town.DeleteBuilding(building);
    }
    Wait(0.5f);
    EXPECT_TRUE(Bubbles().empty());
    ASSERT_EQ(skipAndCount(), 1u);
    // Sowing the field removes the reason for its bubble, which has to go at once and not at the
    // next round.
    BubbleTipMgr::instance().OnFarmlandSow(lastField);
    Wait(0.1f);
    EXPECT_TRUE(Bubbles().empty());
}

// A bubble says what the thing under it is. After the lessons, a ripe tree's bubble whose tree stood just above the
// view was pulled down below the top bar, over the freshly sown fields, and said "This fruit is ready to pick." there.
// The bulb is seen over its tree or not at all, and so are the words opened from it once the tree has left the view.
TEST_F(PlayHud, ABubbleIsSeenOnlyOverWhatItSpeaksOf) {
    StartTown(Town(3));
    const Ref<Node> tree = RootOf(BuildingId::AppleTree);
    const Vec2 screen(Screen::Size());
    // Moves the tree so that the point its bubble stands over, 1.5 above it, comes to `at` on the screen.
    const auto treeAt = [&](Vec2 at) {
        // The ground point is taken for height 1.5 and the tree set 1.5 below it, so it is the
        // bubble's anchor, not the tree's foot, that lands on `at`. The height must match the last
        // argument of CreateLittleBubbleTipUI below.
        tree->SetPosition(GameConfig::GetWorldGroundPosByClickPosition(at, 1.5f) - Vec3(0, 1.5f, 0));
        Wait(0.2f);
    };
    const Ref<UILittleBubbleTip> bubble =
        Hud().CreateLittleBubbleTipUI(tree, GameConfig::GetString("Common.T110"), BubbleTipMgr::Tree, 1.5f);
    const auto seen = [&](const char* part) {
        // The box is measured at the draw, and any overlap with the screen counts as seen, even if
        // part of it hangs over an edge.
        Rect box{};
        AtTheDraw([&] { box = Canvases::ScreenRect(bubble->Child(part)); });
        return box.Overlaps(Rect::FromCorners(Vec2(0), screen));
    };
    // Beyond an edge: all that is drawn of the tree, which reaches about 130 pixels round the point, is out of view.
    const std::pair<const char*, Vec2> places[] = {
        {"in the middle", screen / 2.0f},
        {"above the view", {screen.x / 2, screen.y + 200}},
        {"beyond the left edge", {-220, screen.y / 2}},
        {"below the view", {screen.x / 2, -250}},
    };
    // Screen y grows upwards, so y + 200 is above the view; with a reach of about 130 the tree
    // clears the edge by some 70 pixels. The exact comparison of floats holds because both sides
    // come from the same expression.
    for (const auto& [where, at] : places) {
        treeAt(at);
        EXPECT_EQ(seen("ImgBubble"), at == screen / 2.0f) << "the tree's bulb with the tree " << where;
    }
    // A tree wholly in view whose point lies under a button of the HUD: the bulb steps off the button, beside the
    // tree, and is seen.
    std::vector<Rect> buttons;
    AtTheDraw([&] { buttons = HudTaken(); });
    for (const Rect& button : buttons) {
        treeAt(button.Center());
        std::optional<Rect> drawn;
        AtTheDraw([&] { drawn = ClearView::ScreenBoxOf(tree); });
        // Buttons near an edge push part of the tree out of view. Such a place is passed over,
        // since the bulb is only required while the whole tree is seen.
        if (!drawn || drawn->Min().x < 0 || drawn->Min().y < 0 || drawn->Max().x > screen.x ||
            drawn->Max().y > screen.y)
            continue;
        EXPECT_TRUE(seen("ImgBubble")) << "the tree's bulb with the tree in view and its point under the HUD at "
                                       << button.x << "," << button.y;
    }
    // The loop left the tree under the last button, so it is brought back to the middle before its
    // bulb is tapped.
    treeAt(screen / 2.0f);
    Tap(bubble->Child("ImgBubble"));
    Wait(0.5f);
    EXPECT_TRUE(seen("ImgTip"));
    treeAt({screen.x / 2, screen.y + 200});
    EXPECT_FALSE(seen("ImgTip")) << "its words with the tree above the view";
    treeAt(screen / 2.0f);
    // The words return without another tap: leaving the view hides them but does not close the
    // bubble.
    EXPECT_TRUE(seen("ImgTip")) << "its words with the tree back in view";
}

TEST_F(PlayHud, SignsTakeTapsAndHideInTheEditor) {
    StartTown(Town(2));
    int taps = 0;
    const Ref<Node> field = RootOf(BuildingId::Farmland);
    const Ref<Node> sign = GameConfig::CreateCommonTip(field, "tip1", {0, 2, 0}, {Forever, [&] { ++taps; }}, -1);
    // Differs from the first sign in having no tap action, 0 as the next argument and false as the
    // last. Its second child is inactive, and it stays visible in the editor, where the first sign
    // hides.
    const Ref<Node> fixed = GameConfig::CreateCommonTip(field, "clock", {3, 2, 0}, {}, 0, false);
    EXPECT_EQ(sign->Child(1)->Get<SpriteRenderer>()->GetSprite(), GameConfig::GetSprite("haoyou10"));
    EXPECT_FALSE(fixed->Child(1)->ActiveSelf());
    // Scale times sprite size gives the drawn width, which must be 0.6 whatever the picture's own
    // size: a sprite 1.2 wide needs a scale of 0.5.
    EXPECT_FLOAT_EQ(fixed->Child(0)->LocalScale().x * fixed->Child(0)->Get<SpriteRenderer>()->GetSize().x, 0.6f);
    Tap(sign);
    EXPECT_EQ(taps, 1);

    Tap(OnHud("BtnEditorEntry"));
    Wait(0.1f);
    EXPECT_FALSE(sign->ActiveSelf());
    EXPECT_TRUE(fixed->ActiveSelf());
    Tap(OnHud("ImgEditorSelectObjTip/BtnBack"));
    Wait(0.1f);
    EXPECT_TRUE(sign->ActiveSelf());
}

TEST_F(PlayHud, TheFriendsButtonOpensTheFriendsPage) {
    StartTown(Town(12));
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
}

TEST_F(PlayHud, WhatMustBeReadOrTappedStaysOnScreen) {
    StartTown(Town(5));
    const Rect screen = Hud().pTitleUIRoot->Rect().LocalRect();
    // A part passes only if all its corners, brought into the title root's own space, lie inside
    // that root's rectangle.
    const auto isOnScreen = [&](const Ref<Node>& part) {
        return std::ranges::all_of(part->Rect().WorldCorners(), [&](Vec3 corner) {
            return screen.Contains(Vec2(Hud().pTitleUIRoot->InverseTransformPoint(corner)));
        });
    };
    const Ref<Node> field = RootOf(BuildingId::Farmland);
    const Ref<Node> speedUp = Hud().CreateSpeedUpUI(field->Position(), 0);
    // Put with its origin on the top right corner, the overlay would spill out unless something
    // moves it back before the check.
    speedUp->SetLocalPosition(Vec3(screen.Max(), 0));
    // A point of the town at the screen's left edge.
    const Ref<Node> edge = Node::Create("Edge");
    edge->SetPosition(field->Position());
    // Subtracting the camera's position leaves a pure offset of 0.1 to the camera's left. The loop
    // below adds it until the point is at most 70 pixels from the left edge.
    const Vec3 left = CameraCtrl::instance().pCameraTrans()->TransformPoint({-0.1f, 0, 0}) -
                      CameraCtrl::instance().pCameraTrans()->Position();
    while (GameConfig::WorldToScreenPos(edge->Position()).x > 70) edge->SetPosition(edge->Position() + left);
    const std::string text = GameConfig::GetString("Common.T103");
    const Ref<Node> bubble = Hud().CreateLittleBubbleTipUI(edge, text, BubbleTipMgr::Flowers, 0)->NodeRef();
    Tap(bubble->Child("ImgBubble"));
    const Ref<Node> tip = Hud().CreateTipsTextUI(edge, text, -1.5f);
    Wait(0.6f);
    Look("overlays-at-the-edges");
    EXPECT_TRUE(isOnScreen(speedUp->Child("BG")));
    EXPECT_TRUE(isOnScreen(bubble->Child("ImgTip")));
    EXPECT_TRUE(isOnScreen(tip->Child("HArry")));

    // The text leaves with its place.
    edge->SetPosition(edge->Position() + left * 300.0f);
    // The place is now 300 steps, about 30 units, further left. Words are pulled onto the screen
    // only for a place near the view, so these must stay outside with theirs.
    const Ref<Node> far = Hud().CreateTipsTextUI(edge, text, 0.0f);
    Wait(0.3f);
    EXPECT_FALSE(isOnScreen(far->Child("HArry")));
}

TEST_F(PlayHud, AnEmptyBedGetsOneBubbleUntilItIsCleared) {
    StartTown(Town(2));
    const Ref<Building> bed = FindBuilding(BuildingId::Farmland);
    BubbleTipMgr& bubbles = BubbleTipMgr::instance();
    bubbles.OnFlowersNumZero(bed);
    // The repeated report for the same bed must not add a second bubble. One is still counted
    // after ClearAllBubbleTip, and it goes when OnFlowersRemove names the bed.
    bubbles.OnFlowersNumZero(bed);
    bubbles.ClearAllBubbleTip();
    EXPECT_EQ(Bubbles().size(), 1u);
    bubbles.OnFlowersRemove(bed);
    Wait(0.1f);
    EXPECT_TRUE(Bubbles().empty());
}

TEST_F(PlayHud, TheHeadIconOpensItsPage) {
    StartTown(Town(12));
    Hud().ShowHeadIcon();
    Tap(OnHud("ImgHeadIcon"));
    WaitUntilVisible("UIPHeadIcon");
}

TEST_F(PlayHud, AMissingMaterialIsCountedAndItsButtonAnswers) {
    StartTown(Town(12).With(ItemId::Wheat, 2));
    // The need is set relative to what is really held, so exactly 3 are missing whatever amount
    // the town started with.
    const int held = static_cast<int>(ItemMgr::instance().GetItemCnt(ItemId::Wheat));
    Hud().ShowItemLackToGoToSystem(ItemId::Wheat, held + 3);
    Wait(1);
    EXPECT_TRUE(Says("You need 3 more: Wheat. The trains bring it in."));
    Tap("UIPConfirmDialog/BtnOk");
    Wait(2);
    EXPECT_FALSE(Says(GameConfig::GetString("Hud.TrainsNotOpen")));
    // The trains bring materials, and their page opens once the camera is at the station.
    WaitUntilVisible("UIPTrain");
    Tap("UIPTrain/ImgTitleBg/ImgClose");
    WaitUntilGone("UIPTrain");
    WaitUntilVisible(kStoreButton);
}

class PlayHudOn : public Play, public testing::WithParamInterface<Display> {};

// Also what only later features switch on.
TEST_P(PlayHudOn, EverythingFitsAtOnce) {
    // The window size is a launch option, so it has to be set before StartTown.
    options.launch.size = GetParam().size;
    StartTown(Town(48)
                  .With(ItemId::Coin, 12345678)
                  .With(ItemId::Diamond, 99999)
                  .With(ItemId::Exp, 9000)
                  .InLanguage(GetParam().language));
    UIPMainGameMenu& hud = Hud();
    hud.ShowHeadIcon();
    hud.Offline();
    for (const char* entry : {"BtnTrainEntry", "BtnBoatOrderEntry", "BtnActiveEntry", "BtnPlotTask"}) {
        hud.Child(entry)->SetActive(true);
        PlayTween::Play(hud.Child(entry), "Show");
    }
    hud.ShowPlotBtnStar();
    hud.ShowTrainEntryRedPoint(2);
    hud.ShowBtnBoatOrderEntryHurryup();
    // The tick comes after the hurry-up call on the same entry and must not replace its picture:
    // the sprite is checked below to be "hurrytip".
    hud.ShowBtnBoatOrderEntryTick();
    hud.ShowBtnOrderEntryTick();
    hud.Child("BtnChat")->SetActive(true);
    hud.Child<CanvasGroup>("BtnChat")->SetAlpha(1);
    // More than the badge can show: 250 new messages must read "99".
    hud.ShowBtnCoopChatNewMsgNum(250);
    hud.ShowCooTaskGoingFlag();
    // The progress is shown in hundredths of these numbers: 100 of 250 reads "1/2.5". Status 4
    // makes the opened panel show the failure text in place of a time.
    hud.ShowTaskProgress({.m_TaskIcon = "icon_item_1048", .m_NeedNum = 250, .m_FinishNum = 100, .m_Status = 4});
    hud.ShowTip(GameConfig::GetString("FunctionTip1"), 12, Vec3(0), 1);
    hud.ShowEffectIcons(std::array{7001, 7002, 7003});
    for (const Ref<Image>& icon : hud.pImgEffectIcon) icon->SetSprite(GameConfig::GetSprite("hud_wonder"));
    Tap(OnHud("UsingMiracle/BtnOpen"));
    Tap(OnHud("ImgCooTaskFlag/ImgTaskIcon"));
    Wait(1);
    EXPECT_EQ(Shown(OnHud("BtnChat/ImgNewMsg/Text")), "99");
    EXPECT_EQ(Shown(OnHud("ImgCooTaskFlag/Text")), "1/2.5");
    EXPECT_EQ(Shown(OnHud("ImgCooTaskFlag/ImgPanel/ImgTime/Text")), GameConfig::GetString("Hud.Guild.Failure"));
    EXPECT_EQ(hud.Child<Image>("BtnBoatOrderEntry/ImgTick")->GetSprite(), GameConfig::GetSprite("hurrytip"));
    Look(fmt::format("hud-{}", GetParam().name));

    // A touch on the town folds both away.
    Tap(TileAt(32, 26));
    Wait(0.5f);
    EXPECT_TRUE(Visible(OnHud("UsingMiracle/BtnOpen")));
    EXPECT_FALSE(Visible(OnHud("ImgCooTaskFlag/ImgPanel")));
    const Ref<Node> field = RootOf(BuildingId::Farmland);
    const Vec3 origin = field->Position();
    // From here the overlays are placed round one field at different offsets, so that a single
    // picture holds them together.
    GameConfig::CreateCommonTip(field, "tip1", {-3, 1, 3}, {}, 1);
    GameConfig::CreateCommonNumberTip(field, 12, {-2, 1, 2});
    GameConfig::CreateGuestVisitTip(field, {0, 3, 3}, 3, "icon_head_1");
    hud.CreateSignboardTipUI(field, {4, 0, -3}, true);
    hud.CreateBuildingArrowTipUI(field, 0);
    hud.CreateProgress_Kernel(origin + Vec3(4, 0, 4), 0);
    hud.CreateProgress_Beast(origin + Vec3(5, 0, 0), GameConfig::GetString("Hud.Friends"), 0);
    hud.CreateProgress_GivingTree();
    hud.CreateLittleBubbleTipUI(field, "", BubbleTipMgr::Flowers, 2);
    // This bubble is tapped open while the one before it stays closed, so the picture shows both
    // states.
    Tap(hud.CreateLittleBubbleTipUI(field, GameConfig::GetString("Common.T103"), BubbleTipMgr::Flowers, -1.5f)
            ->Child("ImgBubble"));
    hud.CreateTipsTextUI(field, GameConfig::GetString("keyword.tip"), 3.5f, true, true);
    Wait(0.6f);
    Look(fmt::format("overlays-{}", GetParam().name));
}

// The display's name also goes into the picture names above, so displays with different names do
// not share a picture.
INSTANTIATE_TEST_SUITE_P(Displays, PlayHudOn, testing::ValuesIn(kDisplays), DisplayName);

}  // namespace
}  // namespace tamwick
