#include <functional>
#include <optional>

#include "drive/canvas_view.h"
#include "drive/game_view.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/frame.h"
#include "engine/platform/screen.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/hud_paths.h"
#include "support/languages.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/clear_view.h"
#include "town/town_helpers.h"
#include "ui/tips/clear_spot.h"
#include "ui/ui_system.h"

// The town's signs are drawn under the HUD. One that the player's own pan or zoom brings under a HUD button, or under
// what a button draws beyond its box, stands aside, whole in view, and a tap on it is its own.
namespace tamwick {
namespace {

class SignsUnderTheHudIn : public Play, public testing::WithParamInterface<std::tuple<Language, Vec2i>> {
protected:
    void SetUp() override {
        Play::SetUp();
        const auto& [language, window] = GetParam();
        OpenIn(language, window);
    }

    // A level-20 town in the language asked, with a story task in hand, so that the task's card stands at the side,
    // and eggs ready in the hen house.
    void StartTheTown() {
        StartTown(Town(20).InLanguage(std::get<0>(GetParam()).language).Edit([](PlayerDataFromLocal& save) {
            save.storyTaskId = 31011;
            save.storyTaskState = StoryTaskUnit::InProgress;
            for (BuildingUnitData& building : save.buildingList) {
                if (building.m_Type != BuildingId::Chicken) continue;
                building.m_ProducingList[0] = 0;
                building.m_GoodsDoneList[0] = ItemId::Egg;
            }
        }));
    }

    // The HUD's buttons and words, with what they draw beyond their boxes.
    static std::vector<Rect> HudButtons() {
        std::vector<Rect> taken;
        for (const Ref<Node>& part : Hud().NodeRef()->Children()) {
            if (part != Hud().pTitleUIRoot) std::ranges::move(ClearSpot::Taken(part), std::back_inserter(taken));
        }
        return taken;
    }

    // The sign of `place`, as it stands in the middle of the view: where the point of it that `of` picks from its box
    // lies from the place on the screen, so that the town can be dragged to bring that point where it is wanted.
    struct SignAt {
        Ref<Node> place, sign;
        Vec3 above{0};  // from the place to the sign, in the world
        Vec2 lift{0};   // from where the sign stands to the point picked, on the screen
        Vec2 Home() const { return GameConfig::WorldToScreenPos(place->Position() + above) + lift; }
    };
    SignAt SignOf(const Ref<Node>& place, const std::function<Vec2(const Rect&)>& of) {
        SignAt at{place};
        WaitUntil("a sign over the place", [&] { return !GameConfig::SignsOver(place).empty(); }, 3);
        at.sign = GameConfig::SignsOver(place).front();
        GameView::PanTo(Game(), Target(place));
        Wait(0.5f);
        const std::optional<Rect> box = ClearView::ScreenBoxOf(at.sign);
        EXPECT_TRUE(box);
        if (!box) return at;
        for (const Rect& taken : HudButtons()) EXPECT_FALSE(box->Overlaps(taken)) << "not in the open to begin with";
        at.above = at.sign->Position() - place->Position();
        at.lift = of(*box) - GameConfig::WorldToScreenPos(at.sign->Position());
        return at;
    }

    // The barn comes to hold what a crate of the boat at the quay takes, so that the boat's button shows a tick.
    static void StockTheBoat() {
        for (const BoatBoxNeedData& column : BoatOrderMgr::instance().pFill().m_BoxNeedAndAward) {
            if (column.m_Need.m_ItemId > 0)
                ItemMgr::instance().AddItem(column.m_Need.m_ItemId, column.m_Need.m_ItemNum, true);
        }
    }

    // An achievement reached: the town hall's sign of it, its tail picked, after a zoom out with the wheel.
    SignAt TheTrophySign() {
        PlayerMgr::instance().AddRecordsCnt(ERecordsType::ColletMilkCount, 45);
        WaitUntilVisible("UIPAchiCollectableTip");
        WaitUntilGone("UIPAchiCollectableTip", 12);
        Game().Pinch(0.8f);
        Wait(0.5f);
        const Ref<Building> hall = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Main);
        if (!hall) return {};
        return SignOf(hall->NodeRef(), [](const Rect& box) { return Vec2(box.Center().x, box.Min().y); });
    }

    // Drags the town with a finger, as a player does, until the sign's picked point would stand on the middle of
    // `onto`, within a third of its size. At the end of each drag, as the finger rests before it lifts, and once the
    // view rests after, the sign lies clear of the HUD.
    void DragUntil(const SignAt& sign, const Rect& onto, std::string_view what, bool lookAtRest = true) {
        const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
        const auto there = [&] {
            return glm::all(glm::lessThan(glm::abs(onto.Center() - sign.Home()), onto.Size() / 3.0f));
        };
        for (int drag = 0; drag < 12 && !there(); ++drag) {
            // A way as short as a tap's wobble goes round by a longer one, so that it is a drag.
            constexpr float kShortest = 48;
            const Vec2 way = glm::clamp(onto.Center() - sign.Home(), -middle * 0.6f, middle * 0.6f);
            const Vec2 from = middle - way / 2.0f;
            Game().Press(from);
            if (glm::length(way) < kShortest) Game().SlideTo(from + Vec2(0, kShortest));
            Game().SlideTo(from + way);
            Wait(0.2f);
            if (lookAtRest) ExpectClearOfTheHud(sign, fmt::format("{}, as the finger rests after drag {}", what, drag));
            Game().Lift();
            Wait(0.3f);
        }
        ASSERT_TRUE(there()) << "no pan brings " << what << " onto " << Where(onto);
        if (lookAtRest) ExpectClearOfTheHud(sign, what);
    }

    // How far the sign stands aside from its place on the screen now.
    static Vec2 AsideOnScreen(const Ref<Node>& sign) {
        const Vec3 at = sign->Position();
        return GameConfig::WorldToScreenPos(at) - GameConfig::WorldToScreenPos(at - GameConfig::SignAside(sign));
    }

    // The sign lies clear of the HUD, whole on the screen, and keeps its step aside from one frame to the next. Where
    // it stands aside, it lies on no other sign or name board that it does not lie on at its own place too.
    void ExpectClearOfTheHud(const SignAt& sign, std::string_view what) {
        std::optional<Rect> seen;
        Vec2 aside{0};
        std::vector<Rect> hud;
        std::vector<std::pair<Rect, std::string>> others;
        AtTheDraw([&] {
            seen = ClearView::ScreenBoxOf(sign.sign);
            aside = AsideOnScreen(sign.sign);
            hud = HudButtons();
            GameConfig::ForEachSignShown([&](const Ref<Node>& other, const Ref<Node>&) {
                const std::optional<Rect> box = ClearView::ScreenBoxOf(other);
                if (other != sign.sign && box) others.emplace_back(*box, other->Name());
            });
        });
        ASSERT_TRUE(seen) << what << " is not drawn";
        for (const Rect& taken : hud) {
            EXPECT_FALSE(seen->Overlaps(taken))
                << what << " at " << Where(*seen) << " lies under the HUD at " << Where(taken);
        }
        const Rect home = Rect::FromCorners(seen->Min() - aside, seen->Max() - aside);
        for (const auto& [box, name] : others) {
            EXPECT_FALSE(seen->Overlaps(box) && !home.Overlaps(box))
                << what << " at " << Where(*seen) << " stands aside onto " << name << " at " << Where(box);
        }
        // The view may still glide a little after the finger lifts, and the step with it, but it does not leap.
        Vec2 next{0};
        AtTheDraw([&] { next = AsideOnScreen(sign.sign); });
        EXPECT_LT(glm::length(next - aside), 2.0f) << what << " stands aside by " << aside.x << "," << aside.y
                                                   << ", and by " << next.x << "," << next.y << " a frame later";
        const Rect screen = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
        EXPECT_TRUE(screen.Contains(seen->Min()) && screen.Contains(seen->Max()))
            << what << " at " << Where(*seen) << " is not whole on the screen";
    }
};

// The egg sign of the hen house, dragged to where the task card's portrait stands.
TEST_P(SignsUnderTheHudIn, TheEggSignStandsAsideFromTheTaskCardsPortrait) {
    StartTheTown();
    const Target portrait(OnHud("BtnPlotTask/BG"));
    ASSERT_TRUE(Visible(portrait));
    const SignAt eggs =
        SignOf(FindBuilding(BuildingId::Chicken)->NodeRef(), [](const Rect& box) { return box.Center(); });
    ASSERT_TRUE(eggs.sign);
    DragUntil(eggs, Canvases::ScreenRect(portrait.Find()), "the egg sign");
    Look("egg_sign_by_the_task_card");
}

// The town hall's sign of an achievement reached, its tail dragged onto the tick of the boat's button after a zoom
// out with the wheel: the sign stands aside, and a tap in its middle opens the town's page.
TEST_P(SignsUnderTheHudIn, TheTrophySignsTailStandsAsideFromTheBoatsTick) {
    StartTheTown();
    StockTheBoat();
    const Target tick(OnHud("BtnBoatOrderEntry/ImgTick"));
    WaitUntilVisible(tick, 3);
    const SignAt trophy = TheTrophySign();
    ASSERT_TRUE(trophy.sign);
    DragUntil(trophy, Canvases::ScreenRect(tick.Find()), "the trophy sign");
    Look("trophy_sign_by_the_boat");
    const std::optional<Rect> seen = ClearView::ScreenBoxOf(trophy.sign);
    ASSERT_TRUE(seen);
    Tap(Target(seen->Center()));
    WaitUntilVisible("UIPBuildingMain");
}

// The trophy sign's tail rests just above the boat's button, where its tick comes once the barn holds what a crate
// takes: as it comes, the sign yields to it, while the view stays.
TEST_P(SignsUnderTheHudIn, TheTrophySignYieldsToTheBoatsTickAsItComes) {
    StartTheTown();
    const Ref<Node> tick = Hud().NodeRef()->Child("BtnBoatOrderEntry/ImgTick");
    ASSERT_TRUE(tick && !tick->ActiveSelf());
    const SignAt trophy = TheTrophySign();
    ASSERT_TRUE(trophy.sign);
    // The part of the tick that stands above the button, where nothing else of the HUD is.
    const Rect button = Canvases::ScreenRect(Target(OnHud("BtnBoatOrderEntry")).Find());
    const Rect mark = Canvases::ScreenRect(tick);
    ASSERT_GT(mark.Max().y, button.Max().y + 8);
    DragUntil(trophy, Rect::FromCorners(Vec2(mark.x, button.Max().y), mark.Max()), "the trophy sign");
    ExpectClearOfTheHud(trophy, "the trophy sign, before the tick comes");
    const std::optional<Rect> before = ClearView::ScreenBoxOf(trophy.sign);
    ASSERT_TRUE(before && before->Overlaps(mark)) << "the sign's tail is not where the tick comes";
    StockTheBoat();
    WaitUntil("the boat's tick", [&] { return tick->ActiveInHierarchy(); }, 3);
    Wait(0.1f);
    ExpectClearOfTheHud(trophy, "the trophy sign, once the boat's tick has come");
    Look("trophy_sign_and_the_tick_that_came");
    // The goods leave the barn and the tick goes: the sign goes back to its place.
    for (const BoatBoxNeedData& column : BoatOrderMgr::instance().pFill().m_BoxNeedAndAward) {
        if (column.m_Need.m_ItemId > 0)
            ItemMgr::instance().RemoveGoods(column.m_Need.m_ItemId, column.m_Need.m_ItemNum);
    }
    WaitUntil("the boat's tick gone", [&] { return !tick->ActiveInHierarchy(); }, 3);
    Wait(0.5f);
    // Unless its place lies on what is left of the HUD, or within a few pixels of it.
    std::optional<Rect> seen;
    Vec2 aside{0};
    std::vector<Rect> hud;
    AtTheDraw([&] {
        seen = ClearView::ScreenBoxOf(trophy.sign);
        aside = AsideOnScreen(trophy.sign);
        hud = HudButtons();
    });
    ASSERT_TRUE(seen);
    const Rect home = Rect::FromCorners(seen->Min() - aside - 8.0f, seen->Max() - aside + 8.0f);
    if (aside != Vec2(0)) {
        EXPECT_TRUE(std::ranges::any_of(hud, [&](const Rect& taken) { return home.Overlaps(taken); }))
            << "the trophy sign stands aside by " << aside.x << "," << aside.y << " from its place at " << Where(home)
            << ", clear of the HUD, once the boat's tick has gone";
    }
}

const auto kShapes = testing::Values(Vec2i{1024, 768}, Vec2i{1280, 720}, Vec2i{1680, 720});
std::string LanguageAndShape(const testing::TestParamInfo<std::tuple<Language, Vec2i>>& info) {
    const Vec2i window = std::get<1>(info.param);
    return fmt::format("{}{}x{}", std::get<0>(info.param).name, window.x, window.y);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, SignsUnderTheHudIn,
                         testing::Combine(testing::ValuesIn(kLanguages), kShapes), LanguageAndShape);

// One language and shape.
class SignsKeepUpAt : public SignsUnderTheHudIn {};

// In every frame that is drawn, the egg sign stands over its place, or aside from it by a step that leaves it clear of
// the HUD, and by none where its place lies clear: through the pans that bring it onto the task card's portrait and a
// zoom, while the card goes and comes back, while the hen house moves and while the window takes another size. What
// changed is seen in the very frame that it changed in, not in a later one.
TEST_P(SignsKeepUpAt, TheEggSignKeepsUpWithEachChangeInItsFrame) {
    StartTheTown();
    const Ref<Node> card = Hud().NodeRef()->Child("BtnPlotTask");
    const Target portrait(OnHud("BtnPlotTask/BG"));
    ASSERT_TRUE(card && Visible(portrait));
    const Ref<Node> henHouse = FindBuilding(BuildingId::Chicken)->NodeRef();
    const SignAt eggs = SignOf(henHouse, [](const Rect& box) { return box.Center(); });
    ASSERT_TRUE(eggs.sign);
    const Vec3 above = eggs.sign->Position() - GameConfig::SignAside(eggs.sign) - henHouse->Position();

    std::string doing;
    std::vector<std::string> lapses;
    int asideIn = 0;
    int64_t resizedIn = -1;
    const auto lapse = [&](std::string_view how, const Rect& at) {
        if (lapses.size() < 12)
            lapses.push_back(fmt::format("{} f{}: {} at {}", doing, Time::FrameCount(), how, Where(at)));
    };
    Frame::WatchTheDraw([&] {
        const Ref<Node>& sign = eggs.sign;
        const std::optional<Rect> seen =
            sign && sign->ActiveInHierarchy() ? ClearView::ScreenBoxOf(sign) : std::nullopt;
        if (!seen) return;
        const Vec3 aside = GameConfig::SignAside(sign);
        if (glm::length(sign->Position() - aside - (henHouse->Position() + above)) > 1e-3f)
            lapse("not over the hen house", *seen);
        const std::vector<Rect> hud = HudButtons();
        // The HUD is laid out for a new size of the window after the signs have stood aside in that frame.
        for (const Rect& taken : Time::FrameCount() == resizedIn ? std::vector<Rect>{} : hud) {
            if (seen->Overlaps(taken)) lapse(fmt::format("under the HUD at {}", Where(taken)), *seen);
        }
        const Vec2 way = AsideOnScreen(sign);
        if (glm::length(way) < 0.5f) return;
        ++asideIn;
        const Rect home = Rect::FromCorners(seen->Min() - way - 8.0f, seen->Max() - way + 8.0f);
        if (std::ranges::none_of(hud, [&](const Rect& taken) { return home.Overlaps(taken); }))
            lapse(fmt::format("aside by {:.0f},{:.0f} though its place is clear", way.x, way.y), *seen);
    });
    struct Unwatch {
        ~Unwatch() { Frame::WatchTheDraw({}); }
    } unwatch;

    doing = "the pans onto the portrait";
    DragUntil(eggs, Canvases::ScreenRect(portrait.Find()), "the egg sign", false);
    Wait(0.5f);
    ASSERT_GT(std::exchange(asideIn, 0), 0) << "the sign never stood aside from the portrait";
    doing = "the card gone";
    card->SetActive(false);
    Wait(0.3f);
    EXPECT_EQ(std::exchange(asideIn, 0), 0) << "the sign stood aside with the card gone";
    doing = "the card back";
    card->SetActive(true);
    Wait(0.3f);
    EXPECT_GT(std::exchange(asideIn, 0), 0) << "the sign did not stand aside once the card was back";
    doing = "a zoom in";
    Game().Pinch(1.1f);
    Wait(0.5f);
    doing = "the hen house moved";
    henHouse->SetPosition(henHouse->Position() + Vec3(0.6f, 0, 0));
    Wait(0.3f);
    for (const Vec2i& window : {Vec2i{1024, 768}, Vec2i{1680, 720}, Vec2i{1280, 720}}) {
        doing = fmt::format("the window at {}x{}", window.x, window.y);
        Screen::SetSize(window);
        resizedIn = Time::FrameCount() + 1;
        Wait(0.3f);
    }
    EXPECT_THAT(lapses, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(English, SignsKeepUpAt, testing::Values(std::tuple{kLanguages[0], Vec2i{1280, 720}}),
                         LanguageAndShape);

}  // namespace
}  // namespace tamwick
