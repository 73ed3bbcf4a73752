#include "bench/measures.h"

#include <sys/resource.h>

#include "bench/floor.h"
#include "bench/samples.h"
#include "bench/stage.h"
#include "drive/driver.h"
#include "drive/game_view.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/frame.h"
#include "engine/platform/screen.h"
#include "engine/world/rendering.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_text.h"
#include "player/game_data_local_storge.h"
#include "town/town_helpers.h"

namespace tamwick::bench {
namespace {

constexpr Vec2i kTownMiddle{34, 33};
// Where the view goes with each stroke of a lap, in shares of the screen.
constexpr Vec2 kLap[] = {{0.5f, 0}, {0, 0.5f}, {0, 0.5f}, {-0.5f, 0}, {-0.5f, 0}, {0, -0.5f}, {0, -0.5f}, {0.5f, 0}};
constexpr float kStrokeSeconds = 0.3f;

// Drags the view round once, with `step` for every frame.
void PanLap(Driver& game, const std::function<void()>& step) {
    const Vec2 screen(Screen::Size());
    game.SetStep(step);
    for (const Vec2& way : kLap) {
        game.Press((0.5f + way / 2.0f) * screen);
        game.SlideTo((0.5f - way / 2.0f) * screen, kStrokeSeconds);
        game.Lift();
    }
    game.SetStep({});
}

// The view goes to the station and watches the three trains leave, goes past what else lives in the town, is dragged
// round its middle, and then round the fishing island. With a folder, a picture of each sight goes there.
void Laps(Driver& game, const std::function<void()>& step, const std::filesystem::path& shots = {}) {
    constexpr float kTrainsWatched = 2;
    game.SetStep(step);
    GameView::PanTo(game, Station());
    SendTrainsOff();
    game.Wait(kTrainsWatched);
    if (!shots.empty()) game.Shot(shots / "trains.png");
    for (const auto& [name, sight] : Sights()) {
        if (!sight.Find()) continue;  // a beast, in a town with no room for one
        GameView::PanTo(game, sight);
        if (!shots.empty()) game.Shot(shots / (name + ".png"));
    }
    GameView::PanTo(game, TileAt(kTownMiddle.x, kTownMiddle.y));
    game.SetStep({});
    PanLap(game, step);
    GoToIsland(game);
    if (!shots.empty()) game.Shot(shots / "island.png");
    PanLap(game, step);
    ComeHome(game);
    TakeWidestView(game);
}

// Suggestion bubbles over points of the town where the view now shows the HUD's order and train buttons, the level
// bar, and open ground: as the view is dragged the first three come under the buttons and step clear of them.
std::vector<Ref<Node>> PutBubblesInView() {
    const auto ground = [](Vec2 screen) { return GameConfig::GetWorldGroundPosByClickPosition(screen, 0); };
    const auto onHud = [](std::string_view name) {
        const Ref<Node> button = Hud().node().FindDeep(name);
        if (!button) throw DriveFailure(fmt::format("the HUD has no {}", name));
        return Canvases::ScreenRect(button).Center();
    };
    std::vector<Ref<Node>> spots;
    for (const Vec2& at : {onHud("BtnOrderEntry"), onHud("BtnTrainEntry"), onHud("BtnExpLvl"),
                           Vec2(Screen::Size()) * Vec2(0.4f, 0.4f)}) {
        const Ref<Node> spot = Node::Create("Bubble's place");
        spot->SetPosition(ground(at));
        Hud().CreateLittleBubbleTipUI(spot, GameConfig::GetString("Common.T109"), BubbleTipMgr::Flowers, 0);
        spots.push_back(spot);
    }
    return spots;
}

}  // namespace

void StepAndDraw() {
    Frame::Step(Frame::Draw::No);
    if (!Rendering::DrawOffscreen()) throw DriveFailure("nothing can be drawn");
}

double PeakMemoryMib() {
    constexpr double kKibPerMib = 1024;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / kKibPerMib;
}

void TakeWidestView(Driver& game) {
    game.Wait(1);
    game.Pinch(0.2f);
    game.Wait(0.5f);
    GameView::PanTo(game, TileAt(kTownMiddle.x, kTownMiddle.y));
}

void MeasureLogic(Driver& game, Figures& figures) {
    constexpr int kLaps = 8;
    Samples frames;
    for (int lap = 0; lap < kLaps; ++lap) {
        Laps(game, [&] { frames.Add(TimeOn(CLOCK_THREAD_CPUTIME_ID, [] { Frame::Step(Frame::Draw::No); })); });
    }
    figures["logic_ms"] = frames.Median();
    figures["logic_p99_ms"] = frames.Percentile(99);
}

void MeasureOverlays(Driver& game, Figures& figures) {
    constexpr int kPairs = 6;
    Samples with;
    Samples without;
    const auto timeInto = [](Samples& samples) {
        return [&samples] { samples.Add(TimeOn(CLOCK_THREAD_CPUTIME_ID, [] { Frame::Step(Frame::Draw::No); })); };
    };
    for (int pair = 0; pair < kPairs; ++pair) {
        // A bubble goes with its place.
        std::vector<Ref<Node>> spots = PutBubblesInView();
        game.Wait(0.5f);
        PanLap(game, timeInto(with));
        for (Ref<Node>& spot : spots) DestroyAndForget(spot);
        game.Wait(0.5f);
        PanLap(game, timeInto(without));
    }
    figures["overlays_ms"] = with.Median() - without.Median();
    figures["overlays_logic_ms"] = with.Median();
}

void MeasureSave(Figures& figures) {
    constexpr int kSaves = 21;
    Files::SetSyncing(false);
    Samples saves;
    for (int i = 0; i < kSaves; ++i) {
        saves.Add(TimeOn(CLOCK_THREAD_CPUTIME_ID, [] {
            if (!GameDataLocalStorge::instance().WriteForUpload()) throw DriveFailure("the game does not save");
        }));
    }
    Files::SetSyncing(true);
    figures["save_ms"] = saves.Median();
}

void MeasureLoad(Driver& game, Figures& figures, const std::filesystem::path& shots) {
    Gfx::Stats worst;
    Laps(
        game,
        [&] {
            StepAndDraw();
            const Gfx::Stats& frame = Gfx::FrameStats();
            if (!shots.empty() && frame.triangles > worst.triangles) game.Shot(shots / "busiest.png");
            worst = {std::max(worst.drawCalls, frame.drawCalls), std::max(worst.triangles, frame.triangles)};
        },
        shots);
    figures["draw_calls"] = worst.drawCalls;
    figures["triangles"] = worst.triangles;
    figures["peak_rss_mib"] = PeakMemoryMib();
}

void MeasureFrames(Driver& game, Figures& figures) {
    // The processor time of all threads is steadier than the wall clock on a busy machine.
    struct Timings {
        void Time(const std::function<void()>& work) {
            cpu.Add(TimeOn(CLOCK_PROCESS_CPUTIME_ID, [&] { wall.Add(TimeOn(CLOCK_MONOTONIC, work)); }));
        }
        Samples wall;
        Samples cpu;
    };
    Floor floor(Screen::Size());
    Timings frames;
    Timings floors;
    Laps(game, [&] {
        frames.Time(StepAndDraw);
        floors.Time([&] { floor.Draw(); });
    });
    figures["frame_ms"] = frames.wall.Median();
    figures["floor_ms"] = floors.wall.Median();
    figures["frame_cpu_ms"] = frames.cpu.Median();
    figures["floor_cpu_ms"] = floors.cpu.Median();
}

}  // namespace tamwick::bench
