// The arrows of the lessons point with their tips at what they mean: all through the bob the tip is over it, and a
// press at the tip, held as a mouse holds it, does what the lesson asks.

#include <fstream>
#include <set>

#include "drive/first_session.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/factory/normal_factory.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "guide_state/pending_guides.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "player/client_settings.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

struct Shape {
    const char* name;
    Vec2i size;

    friend void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
};

// The moves of the first session that follow an arrow: a tap on what it points at, or a drag from it.
const std::set<std::string_view> kPointedMoves{"field", "pen",    "feed", "hurry-hen",   "tree", "store",
                                               "place", "bakery", "bake", "hurry-bread", "order"};
const std::set<std::string_view> kDragsFromTheTip{"feed", "bake"};

class LessonArrows : public Play, public testing::WithParamInterface<Shape> {
protected:
    // The arrow that a guide's page shows, if any.
    static Ref<Node> ShownArrow() {
        for (const char* path : {"UIPGuidePart1/ImgArrow", "UIPGuideNPC/ImgArrow"}) {
            if (const Ref<Node> arrow = FindNode(path); arrow && CanvasView::IsVisible(arrow)) return arrow;
        }
        return nullptr;
    }

    // The point of the arrow's picture, which points along its own +x, a little inside the front of its box.
    static Vec2 TipOf(const Ref<Node>& arrow) {
        const Ref<Node> picture = arrow->GetAllInChildren<Image>().front()->NodeRef();
        const Rect box = picture->Rect().LocalRect();
        return Canvases::LocalToScreen(picture, {box.x + box.width * 0.96f, box.Center().y});
    }

    static bool Within(Ref<Node> hit, const Ref<Node>& meant) {
        for (; hit; hit = hit->Parent()) {
            if (hit == meant) return true;
        }
        return false;
    }

    static Vec2 MiddleOf(const Ref<Node>& node) {
        return node->HasRect() ? Canvases::ScreenRect(node).Center() : GameConfig::WorldToScreenPos(node->Position());
    }

    // Watches the arrow's tip through more than a whole bob, frame by frame, and gives the end of its way that lies
    // furthest out from the middle of what it means. Every place at which a tap would not reach `meant` fails.
    Vec2 WatchTheTip(const Ref<Node>& arrow, const Ref<Node>& meant, std::string_view what) {
        constexpr int kFrames = 80;
        std::vector<Vec2> tips;
        for (int frame = 0; frame < kFrames; ++frame) {
            Game().Frames(1);
            const Vec2 tip = TipOf(arrow);
            tips.push_back(tip);
            EXPECT_TRUE(Within(NodeAt(tip), meant))
                << what << ": the tip at " << tip.x << ", " << Screen::Size().y - tip.y << " from the top is over "
                << WhatIsAt(tip) << ", not " << PathOf(*meant);
        }
        const auto farthestFrom = [&](Vec2 from) {
            return *std::ranges::max_element(tips, {}, [from](Vec2 tip) { return glm::distance(tip, from); });
        };
        const Vec2 one = farthestFrom(tips.front()), other = farthestFrom(one);
        EXPECT_GT(glm::distance(one, other), 8 * Canvas::Main()->PixelsPerUnit()) << what << ": the arrow hardly bobs";
        const Vec2 middle = MiddleOf(meant);
        return glm::distance(one, middle) > glm::distance(other, middle) ? one : other;
    }

    // What the lessons do when a move is made.
    static auto LessonState() {
        const Ref<UIGuideMask> mask = UISystem::pUIMask();
        // The talk page's click area lies over what its arrow points at.
        const Ref<Node> area = FindNode("UIPGuideNPC/BtnClick");
        return std::tuple{area && area->ActiveInHierarchy() ? area->Position() : Vec3(0),
                          GuideMgrPart1::pGuideProgress,
                          GuideMgrPart1::pChildPro,
                          GuideMgrPart2::pGuideProgress,
                          GuideMgrPart2::pChildPro,
                          GuideHarvestApple::m_OpenAppleItemListConfirm,
                          BuildingMgr::instance().pBuildingSelect(),
                          mask ? mask->GetTarget() : nullptr,
                          static_cast<bool>(ShownArrow())};
    }
};

TEST_P(LessonArrows, EveryArrowOfTheFirstSessionHasItsTipOnWhatItMeansAndATapThereDoesIt) {
    options.launch.size = GetParam().size;
    Launch();
    std::vector<std::string> followed;
    FirstSessionPlay::Play(Game(), {.instead = [&](std::string_view move, const std::vector<Target>& way) {
                               const Ref<Node> arrow = ShownArrow();
                               const Ref<Node> meant = way.front().Find();
                               if (!kPointedMoves.contains(move) || !arrow || !meant) return false;
                               const std::string what = fmt::format("{} {}", followed.size() + 1, move);
                               followed.emplace_back(move);
                               const Vec2 tip = WatchTheTip(arrow, meant, what);
                               Look(what);
                               const auto before = LessonState();
                               if (kDragsFromTheTip.contains(move)) {
                                   std::vector<Target> drag{tip};
                                   drag.insert(drag.end(), way.begin() + 1, way.end());
                                   Game().HandDrag(drag, 0.2f);
                               } else {
                                   Game().Hold(tip, 0.12f);
                               }
                               // Where it did nothing, the play goes on with the move made as the drive makes it.
                               bool did = false;
                               for (float waited = 0; waited < 3 && !did; waited += 0.1f) {
                                   Wait(0.1f);
                                   did = LessonState() != before;
                               }
                               EXPECT_TRUE(did) << what << ": a press at " << tip.x << ", " << Screen::Size().y - tip.y
                                                << " from the top did nothing";
                               return did;
                           }});
    EXPECT_EQ(PlayerMgr::instance().pLvl(), 3u);
    const std::set<std::string_view> kinds(followed.begin(), followed.end());
    EXPECT_THAT(kinds, testing::ContainerEq(kPointedMoves));
    EXPECT_EQ(std::ranges::count(followed, "hurry-hen"), 4) << "the first hen and the three Free buttons";
    EXPECT_EQ(std::ranges::count(followed, "store"), 3) << "the store's button, its tab and the bakery's cell";
    EXPECT_EQ(std::ranges::count(followed, "order"), 3) << "the board, the order and Send";
}

// The guide to the first story task points at the task's button on the HUD, in traditional Chinese as the shortest
// of the three languages' talks leaves the most room beside it.
TEST_P(LessonArrows, TheFirstTaskGuidesArrowHasItsTipOnTheTaskButton) {
    options.launch.size = GetParam().size;
    StartTown(Town(3).InLanguage(ELangType::ZHT).Edit([](PlayerDataFromLocal& data) {
        data.settings &= ~ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_FIRST_PLOT_TASK);
    }));
    const ExpLvlConfigUnit& three = *ExpLvlConfigMgr::GetExpLvlConfigUnit(3);
    PlayerMgr::instance().AddExp(three.m_ToNextLvlExpNeed / 2);
    Wait(1);
    for (int round = 0; round < 10 && UISystem::pPageController().GetModalPageCnt() > 0; ++round) {
        for (const Ref<UIPageCore>& page : UISystem::pPageController().GetAllModalPage()) {
            if (page) page->AnimationHide();
        }
        Wait(1);
    }
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide runs", [] { return GuideFirstPlotTask::pBeginThisGuide; });
    ReadLineAndTap("GuideFirstPlotTask.Text.1", "first-task-line");
    WaitUntil("the arrow", [] { return static_cast<bool>(ShownArrow()); });
    Wait(0.5f);
    const Vec2 tip = WatchTheTip(ShownArrow(), Hud().pBtnPlotTask, "the task's arrow");
    Look("first-task-arrow");
    Game().Hold(tip, 0.12f);
    WaitUntilVisible("UIPPlotTaskDialog", 3);
}

// The guides of the levels after the first session, followed by presses at their arrows' tips wherever they point at
// something to tap; a tap anywhere where they wait for one.
class FeatureGuideArrows : public LessonArrows {
protected:
    void FollowAtTheTips(std::string_view guide, const std::function<bool()>& done) {
        int pointed = 0;
        for (float waited = 0; !done(); waited += 0.5f) {
            if (waited > 60) FAIL() << guide << " did not come to its end";
            Wait(0.5f);
            const Ref<UIGuideMask> mask = UISystem::pUIMask();
            const Ref<Node> area = FindNode("UIPGuideNPC/BtnClick");
            if (mask && mask->AwaitsTap()) {
                Tap(Vec2(Screen::Size()) / 2.0f);
                continue;
            }
            const Ref<Node> meant = mask && mask->GetTarget() && Visible(mask->GetTarget()) ? mask->GetTarget()
                                    : Visible(area)                                         ? area
                                                                                            : nullptr;
            const Ref<Node> arrow = ShownArrow();
            if (!meant || !arrow) continue;
            const std::string what = fmt::format("{} {}", guide, ++pointed);
            const Vec2 tip = WatchTheTip(arrow, meant, what);
            Look(what);
            Game().Hold(tip, 0.12f);
        }
        EXPECT_GT(pointed, 0) << guide << " pointed at nothing";
    }
};

// Each in a game of its own, at the level that opens it.
TEST_P(FeatureGuideArrows, TheLevelsGuidesHaveTheirTipsOnWhatTheyMean) {
    struct Case {
        const char* guide;
        int level;
        bool* pending;
        bool* running;
    };
    const Case cases[] = {
        {"the hive's guide", 4, &GameConfig::ToHiveGuideWhenGameIdle, &GuideHiveMgr::pBeginThisGuide},
        {"the market's guide", 11, &GameConfig::ToMarketGuideWhenGameIdle, &GuideMarketMgr::pBeginThisGuide},
        {"the wonders' guide", 12, &GameConfig::ToMiracleGuideWhenGameIdle, &GuideMiracleMgr::pBeginThisGuide},
        {"the academy's guide", 13, &GameConfig::ToTechGuideWhenGameIdle, &GuideTechMgr::pBeginThisGuide},
    };
    options.launch.size = GetParam().size;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guide);
        options.launch.dataDir = Platform::DataFolder() / std::to_string(c.level);
        EarlierRun([&] {
            StartTown(Town(c.level).WithPlenty());
            *c.pending = true;
            GameConfig::CheckIfGameIdle();
            WaitUntil(c.guide, [&c] { return *c.running; });
            FollowAtTheTips(c.guide, [&c] { return !*c.running; });
        });
    }
}

TEST_P(FeatureGuideArrows, TheWildLandAndRoadGuidesTipsAreOnWhatTheyMean) {
    options.launch.size = GetParam().size;
    StartTown(Town(7).Edit([](PlayerDataFromLocal& data) {
        data.settings &= ~ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_ROAD);
    }));
    GameConfig::ToUnlockGrassGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the wild land's guide", [] { return GuideLockGrassMgr::pBeginThisGuide; });
    FollowAtTheTips("the wild land's guide", [] { return !GuideLockGrassMgr::pBeginThisGuide; });
    for (int round = 0; round < 10 && UISystem::pPageController().GetModalPageCnt() > 0; ++round) {
        for (const Ref<UIPageCore>& page : UISystem::pPageController().GetAllModalPage()) {
            if (page) page->AnimationHide();
        }
        Wait(1);
    }
    GameConfig::CheckIfGameIdle();
    WaitUntil("the roads' guide", [] { return GuideRoad::pBeginThisGuide; });
    FollowAtTheTips("the roads' guide", [] { return !GuideRoad::pBeginThisGuide; });
}

INSTANTIATE_TEST_SUITE_P(Play, FeatureGuideArrows,
                         testing::Values(Shape{"Tablet", {1024, 768}}, Shape{"Laptop", {1280, 720}},
                                         Shape{"Wide", {1680, 720}}));

INSTANTIATE_TEST_SUITE_P(Play, LessonArrows,
                         testing::Values(Shape{"Tablet", {1024, 768}}, Shape{"Laptop", {1280, 720}},
                                         Shape{"Wide", {1680, 720}}));

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// The first session is never taken up again after a start: a quit on any card of the bake lesson keeps what was done
// by then, and the next start is a free game on it, with no lesson, mask or lock left over.
TEST_F(Play, AQuitOnAnyCardOfTheBakeLessonKeepsTheBakeryAndTheNextStartIsFree) {
    // What the player holds, as one line: the runs are processes of their own.
    const auto Holdings = [] {
        const PlayerMgr& player = PlayerMgr::instance();
        int bread = 0;
        if (const Ref<Building> bakery = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::XianBingFactory)) {
            const NormalFactory& works = *BuildingFunctionCompt::Get<NormalFactory>(bakery);
            for (const auto& slot : works.pProduceArr()) bread += slot.m_ItemId > 0 ? slot.m_ItemNum : 0;
            for (const auto& shelf : works.pStorageArr()) bread += shelf.m_ItemId > 0 ? shelf.m_ItemNum : 0;
        }
        return fmt::format("coins {}, diamonds {}, experience {}, goods {}, bread made or in the oven {}",
                           player.pCoin(), player.pDiamond(), player.pExp(), ItemMgr::instance().GetAllItemCnt(),
                           bread);
    };
    for (const std::string card : {"bakery", "how-to-bake", "bake", "hurry-bread"}) {
        SCOPED_TRACE(card);
        options.launch.dataDir = Platform::DataFolder() / card;
        EarlierRun([&] {
            Launch();
            FirstSessionPlay::Play(Game(), {.beforeMove = [&](std::string_view move) {
                                       if (card != "how-to-bake") return move == card;
                                       return move == "demo" && Visible("UIPGuideProducePlay");
                                   }});
            Wait(1);
            EXPECT_GE(GuideMgrPart2::pGuideProgress, PART_2_12);
            std::ofstream(options.launch.dataDir / "held") << Holdings();
        });
        EarlierRun([&] {
            StartTown();
            Wait(2);
            Look(card + " after a quit");
            EXPECT_FALSE(GuideMgr::pWasBeginGuide);
            EXPECT_EQ(GuideMgrPart2::pGuideProgress, PART_2_0);
            EXPECT_FALSE(UISystem::pUIMask());
            EXPECT_FALSE(Visible("UIPGuidePart1"));
            EXPECT_FALSE(Visible("UIPGuideProducePlay"));
            EXPECT_EQ(PlayerMgr::instance().pLvl(), 2u);
            // The coins, stars and goods that the lesson had given, and a loaf in the oven or on its shelf.
            std::string held;
            std::getline(std::ifstream(options.launch.dataDir / "held"), held);
            EXPECT_EQ(Holdings(), held);
            if (card == "hurry-bread") EXPECT_THAT(held, testing::Not(testing::EndsWith(" 0"))) << "no loaf baking";
            // A bakery that stands wrapped is unwrapped by the first tap.
            GameView::PanTo(Game(), BuildingOf(BuildingId::XianBingFactory));
            for (int tap = 0; tap < 2 && !Visible("UIPProductMenu"); ++tap) {
                Tap(BuildingOf(BuildingId::XianBingFactory));
                Wait(2);
            }
            EXPECT_TRUE(Visible("UIPProductMenu"));
            // And the HUD answers: the store opens from its button.
            for (const Ref<UIPageCore>& page : UISystem::pPageController().GetAllModalPage()) {
                if (page) page->AnimationHide();
            }
            Wait(1);
            Tap(Hud().pBtnBuildingEntry());
            WaitUntilVisible("UIPBuildingStore", 3);
        });
    }
}

}  // namespace
}  // namespace tamwick
