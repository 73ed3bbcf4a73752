// Drags from the item strip as a hand makes them with a mouse: the pointer rests a moment after the press, then sets
// off slowly. A strip that scrolls must still tell such a drag from a scroll.
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "features/production/factory/normal_factory.h"
#include "features/production/plants/farmland.h"
#include "features/production/slot_units.h"
#include "features/production/strip/ui_item_list.h"
#include "items/item_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

constexpr float kRests[] = {0.1f, 0.2f, 0.3f, 0.4f};
constexpr int kFields = 6;

Target Entry(int itemId) { return fmt::format("*/Item_{}", itemId); }
Target FieldAt(int nth) { return BuildingOf(BuildingId::Farmland, nth); }
int Queued(const NormalFactory& works) {
    return static_cast<int>(
        std::ranges::count_if(works.pProduceArr(), [](const auto& unit) { return unit.m_ItemId > 0; }));
}
Farmland& Field(int nth) { return *BuildingFunctionCompt::Get<Farmland>(FindBuilding(BuildingId::Farmland, nth)); }

class ByHand : public Play {
protected:
    void HandDrag(const std::vector<Target>& way, float rest) { Game().HandDrag(way, rest); }
    // The first field's seed strip, open and settled.
    void OpenTheStrip() {
        Tap(FieldAt(0));
        WaitUntilVisible(Entry(ItemId::Corn));
        Wait(0.5f);
    }
    // A town whose strip scrolls, with its first field in view and its strip open.
    void StartAtTheFirstField() {
        StartTown(Town(15).With(ItemId::Coin, 1000));
        GameView::PanTo(Game(), FieldAt(0));
        OpenTheStrip();
    }
};

// From level 13 the seeds no longer fit the strip, which then scrolls.
TEST_F(ByHand, SeedsAreSownFromAStripThatScrolls) {
    StartTown(Town(15).With(ItemId::Coin, 1000));
    for (int nth = 0; nth < static_cast<int>(std::size(kRests)); ++nth) {
        SCOPED_TRACE(fmt::format("a rest of {} s", kRests[nth]));
        GameView::PanTo(Game(), FieldAt(nth));
        Tap(FieldAt(nth));
        WaitUntilVisible(Entry(ItemId::Wheat));
        Wait(0.5f);
        HandDrag({Entry(ItemId::Wheat), FieldAt(nth)}, kRests[nth]);
        Wait(0.5f);
        EXPECT_TRUE(Field(nth).IsGrowing());
        EXPECT_FALSE(UIItemList::pBeginDragItem());
    }
}

// A hand that sets off from rest moves only a few pixels a frame at first, so the movement of one frame says little
// of where it is going. Up and aside at some 30 degrees is a drag, however it begins.
TEST_F(ByHand, ASlantingDragLiftsTheSeedWhateverTheRest) {
    StartAtTheFirstField();
    const Ref<Node> content = Target("*/UIItemList/Scroll View/Viewport/Content").Find();
    for (const float rest : kRests) {
        for (const Vec2& way : {Vec2(170, 100), Vec2(-170, 100), Vec2(140, 90), Vec2(-200, 120)}) {
            SCOPED_TRACE(fmt::format("a rest of {} s, then ({}, {})", rest, way.x, way.y));
            const Vec2 start = *Target(Entry(ItemId::Corn)).TakeAim().point;
            const float scrolled = content->Rect().AnchoredPosition().x;
            Game().Press(start);
            Game().Wait(rest);
            Game().HandSlideTo(start + way, 0.7f);
            const Ref<Node> icon = Target("*/UIItemList/DragIcon").Find();
            EXPECT_TRUE(Visible(icon) && icon->Get<Image>()->Alpha() > 0.9f) << "the seed is not lifted";
            EXPECT_EQ(content->Rect().AnchoredPosition().x, scrolled) << "the strip scrolled";
            Game().Lift();
            Wait(0.3f);
            if (!UIItemList::pListVisible()) OpenTheStrip();
        }
    }
}

TEST_F(ByHand, EveryFieldOfOneDragIsSown) {
    StartAtTheFirstField();
    std::vector way{Entry(ItemId::Corn)};
    for (int nth = 0; nth < kFields; ++nth) way.push_back(FieldAt(nth));
    HandDrag(way, 0.3f);
    for (int nth = 0; nth < kFields; ++nth) EXPECT_TRUE(Field(nth).IsGrowing()) << nth;
}

// A quick hand on a clock of its own: the seed held 0.1 s, then from field to field in jumps 0.06 s apart, whatever
// the frames; the press comes at any moment of a frame. A frame of 16 or 50 ms sees each jump. A frame longer than the
// jumps' 0.06 s may see two of them at once, and the field of the first lies off the straight way from the field before
// it to that of the second.
struct QuickSweep {
    const char* name;
    int framesPerSecond;
    double pressedBeforeItsFrame;  // seconds between the press and the frame that first sees it
    int level;                     // from 13 the strip scrolls
    friend void PrintTo(const QuickSweep& sweep, std::ostream* out) { *out << sweep.name; }
};

class QuickSowing : public ByHand, public ::testing::WithParamInterface<QuickSweep> {};

TEST_P(QuickSowing, EveryFieldTheSweepCrossesIsSown) {
    constexpr double kHold = 0.1, kStep = 0.06;
    const QuickSweep sweep = GetParam();
    StartTown(Town(sweep.level).With(ItemId::Coin, 1000));
    GameView::PanTo(Game(), FieldAt(0));
    Tap(FieldAt(0));
    WaitUntilVisible(Entry(ItemId::Wheat));
    Wait(0.5f);
    std::vector<std::pair<double, Vec2>> reports;  // on the hand's clock, which starts at the press
    for (int nth = 0; nth < kFields; ++nth) {
        reports.emplace_back(kHold + kStep * nth, *Target(FieldAt(nth)).TakeAim().point);
    }

    Game().SetFrameRate(sweep.framesPerSecond);
    const double frame = 1.0 / sweep.framesPerSecond;
    Input::FeedDown(Input::MouseFinger, *Target(Entry(ItemId::Wheat)).TakeAim().point);
    Game().Frames(1);
    size_t reported = 0;
    for (double now = sweep.pressedBeforeItsFrame + frame; reported < reports.size(); now += frame) {
        for (; reported < reports.size() && reports[reported].first <= now; ++reported) {
            Input::FeedMove(Input::MouseFinger, reports[reported].second);
        }
        Game().Frames(1);
    }
    Input::FeedUp(Input::MouseFinger, reports.back().second);
    Game().SetFrameRate(60);
    Wait(0.5f);
    for (int nth = 0; nth < kFields; ++nth) EXPECT_EQ(Field(nth).pCropId(), ItemId::Wheat) << "field " << nth;
}

// Past 60 ms, each press comes where one frame sees the jumps onto the fourth and the fifth field together.
INSTANTIATE_TEST_SUITE_P(Jumps, QuickSowing,
                         ::testing::Values(QuickSweep{"Frames16ms", 60, 0, 5}, QuickSweep{"Frames50ms", 20, 0, 5},
                                           QuickSweep{"SlowFrames67ms", 15, 0.01, 5},
                                           QuickSweep{"SlowFrames83ms", 12, 0.02, 5},
                                           QuickSweep{"SlowFrames100ms", 10, 0.07, 5},
                                           QuickSweep{"BusyFrames125ms", 8, 0, 5},
                                           QuickSweep{"ScrollingSlowFrames100ms", 10, 0.07, 15},
                                           QuickSweep{"ScrollingBusyFrames125ms", 8, 0, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ByHand, ASidewaysDragStillScrollsTheStrip) {
    StartAtTheFirstField();
    const Ref<Node> content = Target("*/UIItemList/Scroll View/Viewport/Content").Find();
    const float before = content->Rect().AnchoredPosition().x;
    const Vec2 start = *Target(Entry(1054)).TakeAim().point;
    HandDrag({start, start - Vec2(250, 6)}, 0.3f);
    Wait(0.5f);
    EXPECT_LT(content->Rect().AnchoredPosition().x, before - 50);
    EXPECT_FALSE(Field(0).IsGrowing());
}

TEST_F(ByHand, RecipesAreQueuedAfterARest) {
    constexpr int kBakery = BuildingId::XianBingFactory;
    StartTown(Town(15)
                  .With(ItemId::Wheat, 40)
                  .With(ItemId::Coin, 1000)
                  .WithBuilding(kBakery, 32, 31, [](BuildingUnitData& data) {
                      const std::vector<int> fourFree{0, 0, 0, 0, kLockedSlot};
                      data.SetProducing(fourFree);
                      data.SetGoodsDone(fourFree);
                  }));
    GameView::PanTo(Game(), BuildingOf(kBakery));
    Tap(BuildingOf(kBakery));
    WaitUntilVisible("UIPProductMenu");
    Wait(1);
    const NormalFactory& works = *BuildingFunctionCompt::Get<NormalFactory>(FindBuilding(kBakery));
    for (const float rest : kRests) {
        const int queued = Queued(works);
        HandDrag({"UIPProductMenu/*/Item_" + std::to_string(ItemId::Bread), "UIPProductMenu/BoxList/ImgRawMask/ImgBG"},
                 rest);
        Wait(1);
        EXPECT_EQ(Queued(works), queued + 1) << "after a rest of " << rest << " s";
    }
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

TEST_F(ByHand, TheWorkshopLeavesTheCountersInSightWhileARecipeIsDragged) {
    constexpr int kBakery = BuildingId::XianBingFactory;
    StartTown(Town(15).With(ItemId::Wheat, 40).WithBuilding(kBakery, 32, 31));
    GameView::PanTo(Game(), BuildingOf(kBakery));
    Tap(BuildingOf(kBakery));
    WaitUntilVisible("UIPProductMenu");
    Wait(1);
    Game().Press("UIPProductMenu/*/Item_" + std::to_string(ItemId::Bread));
    Game().Wait(0.2f);
    Game().HandSlideTo(Target("UIPProductMenu/BoxList/ImgRawMask/ImgBG"), 0.6f);
    Wait(0.3f);
    Look("recipe_dragged");
    for (const char* counter : {"BtnCoin", "BtnCash", "BtnExpLvl"}) {
        const Rect seen = Canvases::ScreenRect(Target(fmt::format("UIPMainGameMenu/*/{}", counter)).Find());
        for (const char* part : {"BoxList", "Image/Ribbon", "BtnClose"}) {
            const Ref<Node> node = Target(fmt::format("UIPProductMenu/{}", part)).Find();
            ASSERT_TRUE(node) << part;
            EXPECT_FALSE(Canvases::ScreenRect(node).Overlaps(seen)) << part << " covers " << counter;
        }
    }
    Game().Lift();
}

}  // namespace
}  // namespace tamwick
