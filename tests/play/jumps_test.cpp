#include "drive/game_view.h"
#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "engine/world/geometry.h"
#include "engine/world/particle_system.h"
#include "engine/world/renderer.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/progression/wonders/miracle_page.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "save/player_data.h"
#include "support/hud_paths.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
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

    // The idle player's hint comes back at the top.
    void HintComesBack() {
        tamwick::Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 3, Vec3(0), 1);
        Wait(0.6f);
    }
};

// "Visit" under a wonder glides to it and opens its page; closed, the wonder stands clear of the HUD and its hint.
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
    Tap(visit);
    WaitUntilVisible("UIPMiracleBuilding");
    Wait(0.5f);
    Tap("UIPMiracleBuilding/ImgRoot/BtnClose");
    WaitUntilGone("UIPMiracleBuilding");
    Wait(0.5f);
    HintComesBack();
    Look("wonder_visited");
    const std::optional<Rect> cup = SeenOf(FindBuilding(kCup)->NodeRef());
    ASSERT_TRUE(cup);
    ExpectClearOfTheHud("the cup", *cup);
}

// The Go of the task to sell on the market glides to the market, which opens; closed, the market and its sign stand
// clear of the HUD and its hint.
TEST_P(Jumps, ATasksGoLeavesItsPlaceClearOfTheHud) {
    StartTown(Town(12).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31011;
        save.storyTaskState = StoryTaskUnit::InProgress;
    }));
    Tap("UIPMainGameMenu/BtnPlotTask");
    const std::string go = "UIPPlotTaskDialog/CloudBG/LittleBG/BtnShow";
    WaitUntilVisible(go);
    Wait(0.5f);
    Tap(go);
    WaitUntilVisible("UIPMarket/ImgRoot/BtnClose");
    Wait(0.5f);
    Tap("UIPMarket/ImgRoot/BtnClose");
    WaitUntilGone("UIPMarket");
    Wait(0.5f);
    HintComesBack();
    Look("market_reached");
    const Ref<Node> market = FindBuilding(BuildingId::Market)->NodeRef();
    std::optional<Rect> seen = SeenOf(market);
    ASSERT_TRUE(seen);
    for (const Ref<Node>& sign : GameConfig::SignsOver(market)) {
        if (const std::optional<Rect> box = SeenOf(sign)) seen = Union(seen, *box);
    }
    ExpectClearOfTheHud("the market", *seen);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Jumps, testing::Values(Vec2i(1024, 768), Vec2i(1280, 720), Vec2i(1680, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace tamwick
