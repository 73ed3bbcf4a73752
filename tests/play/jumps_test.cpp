#include "drive/game_view.h"
#include "drive/save_builder.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "engine/world/geometry.h"
#include "engine/world/particle_system.h"
#include "engine/world/renderer.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/tips/ui_little_bubble_tip.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/wonders/miracle_page.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/hidden_server.h"
#include "support/hud_paths.h"
#include "support/play.h"
#include "support/visited_town.h"
#include "town/building/building.h"
#include "town/building/cant_move_building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"
#include "ui/tips/clear_spot.h"
#include "ui/ui_system.h"

// What the camera goes to, and the words that float over the town, stand clear of the HUD and of the screen's edges.
namespace tamwick {
namespace {

using testing::IsEmpty;

constexpr int kCup = BuildingId::Fengshoushengbei;
constexpr int kCrops = EffectId::DoubleCrops;

Rect Union(std::optional<Rect> a, const Rect& b) {
    return a ? Rect::FromCorners(glm::min(a->Min(), b.Min()), glm::max(a->Max(), b.Max())) : b;
}

// What the player sees of a thing in the town: the box round the triangles that it draws, smoke left out.
std::optional<Rect> SeenOf(const Ref<Node>& thing) {
    std::optional<Rect> seen;
    thing->Visit(Search::ActiveOnly, [&](const Node& node) {
        for (const Ref<Renderer>& renderer : node.GetAll<Renderer>()) {
            if (!renderer->Enabled() || dynamic_cast<const ParticleSystem*>(renderer.Get())) continue;
            Geometry drawn;
            renderer->Build(drawn, Camera::Main()->GetViewpoint());
            for (const WorldVertex& vertex : drawn.vertices) {
                const Vec2 at = GameConfig::WorldToScreenPos(vertex.position);
                seen = Union(seen, Rect::FromCorners(at, at));
            }
        }
    });
    return seen;
}

// The markers on the visited town's trees: all that are seen, or those that still take a tap.
std::vector<Ref<Node>> VisitedMarkers(bool helpable) {
    std::vector<Ref<Node>> found;
    for (const VisitOtherBuildingDataAndGO& built : VisitMgr::instance().pVisitBuildingList()) {
        const Ref<Node> marker = built.m_GOBuilding->Find("tree_help");
        if (marker && marker->ActiveInHierarchy() && (!helpable || marker->Get<Collider3DOnClick>()))
            found.push_back(marker);
    }
    return found;
}

class Jumps : public Play, public testing::WithParamInterface<Vec2i> {
protected:
    void SetUp() override {
        Play::SetUp();
        options.launch.size = GetParam();
    }

    // The HUD's buttons and words, and its hint while it is seen.
    static std::vector<Rect> Hud() {
        std::vector<Rect> taken;
        for (const Ref<Node>& part : tamwick::Hud().NodeRef()->Children()) {
            if (part->Name() != "TitleUIRoot") std::ranges::move(ClearSpot::Taken(part), std::back_inserter(taken));
        }
        const Ref<Node> hint = tamwick::Hud().Child("ImgTip");
        if (Visible(hint)) taken.push_back(Canvases::ScreenRect(hint));
        return taken;
    }

    // The thing, and what else is named, wholly on the screen and under none of the HUD.
    static void ExpectClearOfTheHud(std::string_view what, const Rect& box) {
        const Vec2 screen(Screen::Size());
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.Max().x <= screen.x && box.Max().y <= screen.y)
            << what << " spills off the screen: " << box.x << "," << box.y << " to " << box.Max().x << ","
            << box.Max().y;
        for (const Rect& covered : Hud()) {
            EXPECT_FALSE(box.Overlaps(covered))
                << what << " lies under the HUD at " << covered.x << "," << covered.y << " " << covered.width << "x"
                << covered.height << "; it is at " << box.x << "," << box.y << " " << box.width << "x" << box.height;
        }
    }

    // In a level-12 town with the task in hand, its Go by touches.
    void GoOfTheTask(int task, std::string_view what, const std::function<Ref<Node>()>& find) {
        StartTown(Town(12).Edit([task](PlayerDataFromLocal& save) {
            save.storyTaskId = task;
            save.storyTaskState = StoryTaskUnit::InProgress;
        }));
        Tap("UIPMainGameMenu/BtnPlotTask");
        const std::string go = "UIPPlotTaskDialog/CloudBG/LittleBG/BtnShow";
        WaitUntilVisible(go);
        Wait(0.5f);
        Tap(go);
        WaitUntilGone("UIPPlotTaskDialog");
        Wait(1.5f);
        // A tap on the dark beside what opened closes it.
        for (int tap = 0; tap < 3 && UISystem::pPageController().GetModalPageCnt() > 0; ++tap) {
            Tap(Vec2(6, Screen::Size().y / 2));
            Wait(0.6f);
        }
        ASSERT_EQ(UISystem::pPageController().GetModalPageCnt(), 0) << CanvasView::Pages().back();
        Wait(0.5f);
        HintComesBack();
        Look("reached");
        ExpectPlaceClearOfTheHud(what, find());
    }

    // The place and its signs clear of the HUD; one taller than the band between the hint and the entry row shows
    // its top, its roof and signs, in it.
    static void ExpectPlaceClearOfTheHud(std::string_view what, const Ref<Node>& place) {
        ASSERT_TRUE(place) << what;
        std::optional<Rect> seen = SeenOf(place);
        ASSERT_TRUE(seen) << what;
        for (const Ref<Node>& sign : GameConfig::SignsOver(place)) {
            if (const std::optional<Rect> box = SeenOf(sign)) seen = Union(seen, *box);
        }
        const float band = Canvases::ScreenRect(tamwick::Hud().Child("ImgTip")).Min().y - EntryRowTop();
        if (seen->height > band) {
            seen->y = seen->Max().y - band;
            seen->height = band;
        }
        ExpectClearOfTheHud(what, *seen);
    }

    // A tap on a help's marker: the words that say how much of the wait is gone lie over none of the other markers
    // that `markers` finds, while they pop, rise and fade.
    void LookThatTheHelpsWordsCoverNoOtherMarker(const Ref<Node>& helped,
                                                 const std::function<std::vector<Ref<Node>>()>& markers,
                                                 std::string_view look) {
        LookThatTheWordsCoverNoOtherMarker(
            helped, GameConfig::GetString("Common.T91", Math::RoundToInt(BasicConfigMgr::HELP_REDUCE_TIME * 100)),
            markers, look);
    }

    // Taps on up to three of the visited town's trees that refuse help: the words of `key` lie over none of the other
    // trees' markers each time.
    void LookThatTheRefusalsCoverNoOtherMarker(const std::vector<Ref<Node>>& trees, const char* key,
                                               std::string_view look) {
        for (size_t tree = 0; tree < std::min<size_t>(trees.size(), 3); ++tree) {
            LookThatTheWordsCoverNoOtherMarker(
                trees[tree], GameConfig::GetString(key), [] { return VisitedMarkers(false); },
                fmt::format("{}_{}", look, tree));
        }
    }

    // A tap on a marker: the words that answer it lie over none of the other markers that `markers` finds, while
    // they pop, rise and fade.
    void LookThatTheWordsCoverNoOtherMarker(const Ref<Node>& helped, const std::string& words,
                                            const std::function<std::vector<Ref<Node>>()>& markers,
                                            std::string_view look) {
        const auto shown = [&] {
            for (const Ref<Node>& tip : tamwick::Hud().pTitleUIRoot->Children()) {
                if (tip->Name() == "UIPTipsText" && CanvasView::TextOf(tip) == words) return tip;
            }
            return Ref<Node>();
        };
        Tap(helped);
        WaitUntil("the words", [&] { return static_cast<bool>(shown()); }, 2);
        for (int step = 0; step < 6; ++step) {
            std::vector<std::string> over;
            AtTheDraw([&] {
                const Ref<Node> tip = shown();
                if (!tip) return;
                const Rect row = Canvases::ScreenRect(tip->Child("HArry"));
                for (const Ref<Node>& marker : markers()) {
                    const std::optional<Rect> box = marker == helped ? std::nullopt : SeenOf(marker);
                    if (box && box->Overlaps(row))
                        over.push_back(fmt::format("{} at {},{} {}x{}; the words at {},{} {}x{}", PathOf(*marker),
                                                   box->x, box->y, box->width, box->height, row.x, row.y, row.width,
                                                   row.height));
                }
            });
            EXPECT_THAT(over, IsEmpty()) << look << " at " << step * 0.3f << " s";
            if (step == 1) Look(look);
            Wait(0.3f);
        }
        WaitUntil("the words to go", [&] { return !shown(); }, 3);
    }

    // From the friends page, on the tab `tab` (or the one it opens on), a tap on the row `row`: the visit is on once
    // its town stands.
    void VisitFromTheFriendsPage(std::string_view tab, int row, const std::function<void()>& answer = {}) {
        Tap(OnHud("BtnFriendEntry"));
        WaitUntilVisible("UIPFriend/ImgClose");
        if (!tab.empty()) Tap(fmt::format("UIPFriend/TagBtns/{}", tab));
        const std::string cell = fmt::format("UIPFriend/ImgBg/Scroll Rect/Content/#{}", row);
        WaitUntilVisible(cell);
        Wait(0.6f);
        Tap(cell);
        if (answer) answer();
        WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
        WaitUntil("the town stands", [] { return !VisitMgr::instance().pBuilding(); });
        Wait(1);
    }

    // Idle, the hint of `key` comes at the top, and a tap on it glides the camera to its place.
    void LookAfterTheHintsTap(std::string_view key, std::string_view look) {
        const std::string hint = OnHud("ImgTip");
        WaitUntil(
            "the hint",
            [&] { return Visible(hint) && Shown(OnHud("ImgTip/ImgBg/Text")) == GameConfig::GetString(key); }, 90);
        Wait(0.5f);
        Tap(hint);
        Wait(2.5f);
        ASSERT_TRUE(Visible(hint)) << "the hint is still seen";
        Look(look);
    }

    // The top of the tallest of the HUD's buttons along the bottom edge.
    static float EntryRowTop() {
        float top = 0;
        for (const Rect& covered : Hud()) {
            if (covered.Max().y < Screen::Size().y / 3.0f) top = std::max(top, covered.Max().y);
        }
        return top;
    }

    // The idle player's hint comes back at the top.
    void HintComesBack() {
        tamwick::Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 3, Vec3(0), 1);
        Wait(0.6f);
    }
};

// Under a wonder that stands, its row says "Visit": the words take the player there, as the picture over them does,
// and open its page; closed, the wonder stands clear of the HUD and its hint.
TEST_P(Jumps, AWondersVisitLeavesItClearOfTheHud) {
    StartTown(Town(12).WithBuilding(kCup, 31, 33));
    Tap("UIPMainGameMenu/BtnMiracle");
    WaitUntilVisible("UIPMiracle");
    Wait(0.5f);
    const Target visit{"the cup's Visit", [] {
                           const Ref<UIPMiracle> page = UISystem::GetVisibleUIPage<UIPMiracle>();
                           const Ref<Node> use = page ? page->GetUseBtnByCell(kCrops) : nullptr;
                           return use ? use->Parent()->Find("IconBG/Icon/ClickText") : nullptr;
                       }};
    ASSERT_TRUE(Visible(visit));
    EXPECT_EQ(Shown(visit), GameConfig::GetString("UIPMiracle.Look"));
    Look("wonders_visit");
    Tap(visit);
    WaitUntilVisible("UIPMiracleBuilding");
    Wait(0.5f);
    Tap("UIPMiracleBuilding/ImgRoot/BtnClose");
    WaitUntilGone("UIPMiracleBuilding");
    Wait(0.5f);
    HintComesBack();
    Look("wonder_visited");
    ExpectPlaceClearOfTheHud("the cup", FindBuilding(kCup)->NodeRef());
}

Ref<Node> FixedPlace(int type) {
    const Ref<CantMoveBuilding> place = CantMoveBuilding::Find(type);
    return place ? place->NodeRef() : nullptr;
}

// A task's Go glides to where the task is done: the market to sell on it, the order board for orders, the station
// for trains. Whatever opens there is closed by a tap beside it; then the place and its signs stand clear of the HUD
// and its hint.
TEST_P(Jumps, ATasksGoLeavesTheMarketClearOfTheHud) {
    GoOfTheTask(31011, "the market", [] { return FindBuilding(BuildingId::Market)->NodeRef(); });
}

TEST_P(Jumps, ATasksGoLeavesTheOrderBoardClearOfTheHud) {
    GoOfTheTask(31005, "the order board", [] { return FixedPlace(CantMoveBuilding::ORDER_CENTER); });
}

TEST_P(Jumps, ATasksGoLeavesTheStationClearOfTheHud) {
    GoOfTheTask(31009, "the station", [] { return FixedPlace(CantMoveBuilding::TRAIN_STATION); });
}

// A berry bush's suggestion, opened, is dragged with the town onto the Home button and then to either edge of the
// screen: each time it reads whole, on the screen and under none of the HUD's buttons; so do a refusal's words over
// the bush.
TEST_P(Jumps, ABubblesWordsReadWholeByTheHudsButtonsAndTheEdges) {
    constexpr int kBlueberryBush = 3037;
    StartTown(Town(12).WithBuilding(kBlueberryBush, 32, 34, [](BuildingUnitData& bush) { bush.m_Harvestable = true; }));
    const Target bush = BuildingOf(kBlueberryBush);
    GameView::PanTo(Game(), bush);
    const std::string words = GameConfig::GetString("Common.T109");
    const Ref<Node> bubble =
        tamwick::Hud().CreateLittleBubbleTipUI(bush.Find(), words, BubbleTipMgr::Bacca, 1.5f)->NodeRef();
    Wait(0.3f);
    Tap(bubble->Child("ImgBubble"));
    Wait(0.6f);
    ASSERT_TRUE(Says(words));
    const Ref<Node> text = bubble->Child("ImgTip");
    // Where the words stand of themselves, over the bush, before anything moves them onto the screen or out from
    // under a button; so they stand now, in the middle.
    const Vec3 over = bush.Find()->Position() + Vec3(0, 1.5f, 0);
    const Vec2 above = Canvases::ScreenRect(text).Center() - GameConfig::WorldToScreenPos(over);
    const auto own = [&] { return GameConfig::WorldToScreenPos(over) + above; };
    // Drags from bare ground near the middle carry the town, and the words' own place with it, to `where`, a
    // stretch at a time.
    const auto carryTo = [&](Vec2 where) {
        constexpr float kStretch = 300;
        const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
        for (int stretch = 0; stretch < 8; ++stretch) {
            const Vec2 way = where - own();
            if (glm::length(way) < 20) break;
            const Vec2 step = glm::length(way) > kStretch ? glm::normalize(way) * kStretch : way;
            // Bare ground round the middle, away from the words, from which the whole stretch stays on the screen.
            Vec2 from = middle;
            for (float turn = 0; turn < 60; turn += 1) {
                from = middle - step / 2.0f + Vec2(std::cos(turn), std::sin(turn)) * (turn * 4);
                if (IsBareGround(from) && !Canvases::ScreenRect(text).Contains(from)) break;
            }
            Drag({Target(from), Target(from + step * 0.5f), Target(from + step)});
            Wait(0.8f);
            ASSERT_EQ(UISystem::pPageController().GetModalPageCnt(), 0)
                << "a drag opened " << CanvasView::Pages().back();
        }
    };
    const Rect home = Canvases::ScreenRect(Target(OnHud("BtnHouse")).Find());
    const float screen = static_cast<float>(Screen::Size().x);
    for (const auto& [where, look] :
         {std::pair{home.Center(), "by_home"}, std::pair{Vec2(0, home.Max().y + 120), "at_the_left"},
          std::pair{Vec2(screen, home.Max().y + 160), "at_the_right"}}) {
        carryTo(where);
        ASSERT_TRUE(Says(words)) << look;
        Look(look);
        std::optional<Rect> seen;
        AtTheDraw([&] { seen = Canvases::ScreenRect(text); });
        ASSERT_TRUE(seen);
        ExpectClearOfTheHud(fmt::format("the words {}", look), *seen);
    }

    // Closed, the bush goes back by the Home button, where a refusal's words over it read whole too.
    Tap(text);
    WaitUntil("the bubble to close", [&] { return !bubble; }, 3);
    carryTo(home.Center() + Vec2(0, 40));
    const Ref<Node> refusal =
        tamwick::Hud().CreateTipsTextUI(bush.Find(), GameConfig::GetString("Common.T35"), 0.5f)->Child("HArry");
    Wait(0.3f);
    Look("refusal_by_home");
    std::optional<Rect> refused;
    AtTheDraw([&] { refused = refusal ? std::optional(Canvases::ScreenRect(refusal)) : std::nullopt; });
    ASSERT_TRUE(refused);
    ExpectClearOfTheHud("the refusal by the Home button", *refused);
}

// On a visit, each help to a friend's tree says how much of its wait is gone over that tree, and the words lie over
// none of the other trees' markers while they rise and fade.
TEST_P(Jumps, TheWordsOfATreeHelpLieOverNoOtherTreesMarker) {
    StartTown(Town(12));
    VisitFromTheFriendsPage("", 0);
    for (int help = 0; help < 3; ++help) {
        const std::vector<Ref<Node>> helpable = VisitedMarkers(true);
        ASSERT_FALSE(helpable.empty()) << "help " << help;
        LookThatTheHelpsWordsCoverNoOtherMarker(
            helpable.front(), [] { return VisitedMarkers(false); }, fmt::format("tree_helped_{}", help));
    }
}

// Once the day's helps for a friend are given, a tap on another of its trees says so over that tree, and the words
// lie over none of the other trees' markers while they rise and fade.
TEST_P(Jumps, TheWordsOfATreeHelpRefusedForTheDayLieOverNoOtherTreesMarker) {
    StartTown(Town(12));
    VisitFromTheFriendsPage("", 0);
    for (int help = 0; help < BasicConfigMgr::MAX_HELP_NUM; ++help) {
        ASSERT_FALSE(VisitedMarkers(true).empty()) << "help " << help;
        Tap(VisitedMarkers(true).front());
        Wait(0.5f);
    }
    // The last help's words are gone.
    Wait(3);
    const std::vector<Ref<Node>> left = VisitedMarkers(true);
    ASSERT_FALSE(left.empty());
    LookThatTheRefusalsCoverNoOtherMarker(left, "Common.T92", "tree_help_refused");
}

// A stranger's town, visited from the strangers on the friends page: a tap on a tree says that only friends help,
// over that tree, and the words lie over none of the other trees' markers while they rise and fade.
TEST_P(Jumps, TheWordsOfATreeHelpRefusedToAStrangerLieOverNoOtherTreesMarker) {
    constexpr uint32_t kQuinn = 5000;
    StartTown(Town(12));
    wire::G2C_StrangerList strangers{.m_LastRefreshTi = NetCodeMgr::instance().pNowServerTime(), .m_RefreshFreq = 300};
    strangers.m_StrangerList.push_back({.m_FriendId = kQuinn, .m_Lvl = 20, .m_VillageName = "Quinnsby"});
    FriendMgr::instance().OnRecvStrangerList(strangers);
    VisitFromTheFriendsPage("Btn4", 0, [] { HiddenServer::Answer(VisitAnswerWith(GrownTownOf(kQuinn, "Quinnsby"))); });
    const std::vector<Ref<Node>> trees = VisitedMarkers(true);
    ASSERT_GE(trees.size(), 2u);
    LookThatTheRefusalsCoverNoOtherMarker(trees, "Common.T93", "stranger_tree");
}

// A workshop's picture on the academy's list takes the camera to the workshop at once, behind the list; closed, the
// list leaves the workshop and its signs clear of the HUD and its hint.
TEST_P(Jumps, AWorkshopsPictureOnTheAcademysListLeavesItClearOfTheHud) {
    constexpr int kFeedMill = 3040;
    StartTown(Town(13));
    const Target academy = BuildingOf(BuildingId::Technology);
    GameView::PanTo(Game(), academy);
    Tap(academy);
    WaitUntilVisible("UIPTechnology");
    Wait(0.6f);
    Tap({"the feed mill's picture", [] {
             const Ref<UIPTechnology> page = UISystem::GetVisibleUIPage<UIPTechnology>();
             const Ref<Node> research = page ? page->GetUpgradeBtnByCell(TechId::First) : nullptr;
             return research ? research->Parent()->Find("IconBG/Icon") : nullptr;
         }});
    Wait(0.3f);
    Look("academy_picture");
    ASSERT_TRUE(Visible("UIPTechnology")) << "the list stays open";
    Tap("UIPTechnology/ImgRoot/BtnClose");
    WaitUntilGone("UIPTechnology");
    Wait(0.5f);
    HintComesBack();
    Look("workshop_seen");
    ExpectPlaceClearOfTheHud("the feed mill", FindBuilding(kFeedMill)->NodeRef());
}

// A tap on the toast of an achievement that can be claimed glides to the town hall, where it is claimed: the hall
// and its sign stand clear of the HUD and its hint.
TEST_P(Jumps, AnAchievementsToastLeavesTheTownHallClearOfTheHud) {
    StartTown(Town(12));
    // The cows' milk reaches the first stage of its achievement.
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::ColletMilkCount, 45);
    WaitUntilVisible("UIPAchiCollectableTip");
    Wait(0.5f);
    Tap("UIPAchiCollectableTip");
    Wait(1.5f);
    HintComesBack();
    Look("town_hall");
    ExpectPlaceClearOfTheHud("the town hall", FindBuilding(BuildingId::Main)->NodeRef());
}

// At home, a friend's help waits over each helped tree under a flag with the friend's face. A tap on one takes it,
// and the words that say how much of the wait is gone lie over none of the other trees' flags while they rise and
// fade.
TEST_P(Jumps, TheWordsOfATakenHelpLieOverNoOtherTreesFlag) {
    // Four trees in a square, the nearest neighbours a tree can have.
    const std::vector<Vec2i> spots{{31, 33}, {32, 33}, {31, 34}, {32, 34}};
    SaveBuilder town = Town(12);
    for (const Vec2i& spot : spots) {
        town.WithBuilding(BuildingId::AppleTree, spot.x, spot.y, [](BuildingUnitData& tree) {
            tree.m_Harvestable = false;
            tree.m_BeginProduceTime = static_cast<uint64_t>(Time::Unix());
        });
    }
    town.Edit([&spots](PlayerDataFromLocal& save) {
        for (const BuildingUnitData& built : save.buildingList) {
            if (built.m_Type == BuildingId::AppleTree &&
                std::ranges::find(spots, Vec2i(built.m_PosX, built.m_PosY)) != spots.end())
                save.treeHelpInfoList.push_back({.m_FromPlayerId = 5000,
                                                 .m_HeadIcon = 3,
                                                 .m_VillageName = "Brookside",
                                                 .m_TreeBuildingId = built.m_Id});
        }
    });
    StartTown(town);
    const auto flags = [] {
        std::vector<Ref<Node>> found;
        for (const Ref<Building>& tree : BuildingMgr::instance().GetBuildingListByConfigId(BuildingId::AppleTree)) {
            const Ref<Node> flag = tree->NodeRef()->Find("tree_help");
            if (flag && flag->ActiveInHierarchy()) found.push_back(flag);
        }
        return found;
    };
    ASSERT_EQ(flags().size(), spots.size());
    GameView::PanTo(Game(), Target("the helped trees", [&] { return flags().front(); }));
    Wait(0.5f);
    for (int help = 0; help + 1 < static_cast<int>(spots.size()); ++help) {
        // The flags that wait, from the bottom of the screen up, so that the words rise towards the others.
        std::vector<Ref<Node>> waiting = flags();
        std::ranges::sort(waiting, {}, [](const Ref<Node>& flag) { return SeenOf(flag)->y; });
        const Ref<Node> taken = waiting.front();
        LookThatTheHelpsWordsCoverNoOtherMarker(taken, flags, fmt::format("help_taken_{}", help));
        WaitUntil("the flag to go", [&] { return !taken; }, 2);
    }
}

// The bubble over the town hall that says the fish are waiting opens its words at a tap; a tap on them glides to the
// fishing hut, which stands clear of the HUD and its hint.
TEST_P(Jumps, TheFishingBubbleLeavesTheHutClearOfTheHud) {
    StartTown(Town(12));
    const Target hall = BuildingOf(BuildingId::Main);
    GameView::PanTo(Game(), hall);
    const Ref<Node> bubble =
        tamwick::Hud()
            .CreateLittleBubbleTipUI(hall.Find(), GameConfig::GetString("BubbleTip2"), BubbleTipMgr::CanFishing, 3)
            ->NodeRef();
    Wait(0.3f);
    Tap(bubble->Child("ImgBubble"));
    Wait(0.6f);
    ASSERT_TRUE(Says(GameConfig::GetString("BubbleTip2")));
    Tap(bubble->Child("ImgTip"));
    Wait(3);
    HintComesBack();
    Look("fishing_hut");
    ExpectPlaceClearOfTheHud("the fishing hut", FixedPlace(CantMoveBuilding::FINSHING_HUNTER));
}

// The builder at the side asks for the cow shed that stands wrapped: the Go of the request glides to it, and then
// the shed and its sign stand clear of the HUD and its hint.
TEST_P(Jumps, ABuildersRequestGoesToItsBuildingClearOfTheHud) {
    StartTown(
        Town(12).Without(BuildingId::CowFarm).WithBuilding(BuildingId::CowFarm, 32, 31, [](BuildingUnitData& shed) {
            shed.m_IsBuildComplete = false;
        }));
    Tap(OnHud("NpcHead"));
    WaitUntilVisible("UIPNpcBigDialog/CloudBG/LittleBG/BtnOK");
    Wait(0.5f);
    Tap("UIPNpcBigDialog/CloudBG/LittleBG/BtnOK");
    WaitUntilGone("UIPNpcBigDialog");
    Wait(1);
    HintComesBack();
    Look("cow_shed");
    ExpectPlaceClearOfTheHud("the cow shed", FindBuilding(BuildingId::CowFarm)->NodeRef());
}

// A wonder that stands wrapped is unwrapped by a tap, and the camera comes to it: the wonder and its signs stand
// clear of the HUD and its hint.
TEST_P(Jumps, AnUnwrappedWonderStandsClearOfTheHud) {
    StartTown(Town(12).WithBuilding(kCup, 31, 33, [](BuildingUnitData& cup) { cup.m_IsBuildComplete = false; }));
    const Target cup = BuildingOf(kCup);
    GameView::PanTo(Game(), cup);
    Tap(cup);
    Wait(1.5f);
    HintComesBack();
    Look("wonder_unwrapped");
    ASSERT_TRUE(FindBuilding(kCup)->pIsBuildCompleteCheck);
    ExpectPlaceClearOfTheHud("the cup", FindBuilding(kCup)->NodeRef());
}

// Words as wide as three suggestions, over the ground among the entry buttons at the right, can step clear along no
// single axis: they stand at the nearest clear place, and stay there, whole, as they rise.
TEST_P(Jumps, WideWordsAmongTheEntryButtonsReadWholeWhereverTheyRise) {
    StartTown(Town(12));
    Wait(0.5f);
    const std::string words = GameConfig::GetString("Common.T109");
    const std::string wide = fmt::format("{} {} {}", words, words, words);
    const auto over = [&](Vec2 at) {
        return tamwick::Hud()
            .CreateTipsTextUIOverWorldPos(GameConfig::GetWorldGroundPosByClickPosition(at, 0), wide)
            ->Child("HArry");
    };
    // How wide they are, in the middle; then over the ground that puts them at the right end of the entry row.
    const Ref<Node> first = over(Vec2(Screen::Size()) / 2.0f);
    Game().Frames(1);
    const float width = Canvases::ScreenRect(first).width;
    first->Parent()->Destroy();
    const Rect build = Canvases::ScreenRect(Target(OnHud("BtnBuildingEntry")).Find());
    const Ref<Node> row = over(Vec2(Screen::Size().x - 14 - width / 2, build.Center().y));
    std::optional<float> standsAt;
    for (int step = 0; step < 5; ++step) {
        std::optional<Rect> seen;
        AtTheDraw([&] { seen = row ? std::optional(Canvases::ScreenRect(row)) : std::nullopt; });
        ASSERT_TRUE(seen);
        ExpectClearOfTheHud(fmt::format("the wide words at {} s", step * 0.2f), *seen);
        // They pop in about their middle.
        if (standsAt) EXPECT_NEAR(seen->Center().x, *standsAt, 1) << "they rise in place";
        standsAt = seen->Center().x;
        if (step == 1) Look("wide_words");
        Wait(0.2f);
    }
}

// The hint that comes at the top while the player is idle points at a place: a tap on it glides there, and the place
// and its signs stand clear of the HUD and of the hint, still seen.
TEST_P(Jumps, TheHintsTapLeavesTheMineClearOfTheHud) {
    StartTown(Town(30).With(ItemId::Spade, 3).With(ItemId::Explosive, 3).With(ItemId::TNT, 3));
    LookAfterTheHintsTap("FunctionTip3", "hint_to_the_mine");
    ExpectPlaceClearOfTheHud("the mine", FixedPlace(CantMoveBuilding::MINE));
}

TEST_P(Jumps, TheHintsTapLeavesTheFishingHutClearOfTheHud) {
    constexpr int kFirstPond = 4981;
    StartTown(Town(16).Edit(
        [](PlayerDataFromLocal& save) { save.fishingAreaList = {{.m_Id = kFirstPond, .m_Lock = false}}; }));
    LookAfterTheHintsTap("FunctionTip2", "hint_to_the_hut");
    ExpectPlaceClearOfTheHud("the fishing hut", FixedPlace(CantMoveBuilding::FINSHING_HUNTER));
}

TEST_P(Jumps, TheHintsTapLeavesTheGivingTreeClearOfTheHud) {
    StartTown(Town(20));
    // A long absence ripens the tree's fruit, and the new day's gift is taken.
    Skip(100'000);
    WaitUntilVisible("UIPSignIn/ImageBG/BtnOK");
    Wait(0.5f);
    Tap("UIPSignIn/ImageBG/BtnOK");
    WaitUntilGone("UIPSignIn");
    LookAfterTheHintsTap("FunctionTip1", "hint_to_the_giving_tree");
    ExpectPlaceClearOfTheHud("the giving tree", FindBuilding(BuildingId::GivingTree)->NodeRef());
}

INSTANTIATE_TEST_SUITE_P(Shapes, Jumps, testing::Values(Vec2i(1024, 768), Vec2i(1280, 720), Vec2i(1680, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace tamwick
