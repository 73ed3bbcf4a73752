#include "bench/measures.h"
#include "bench/samples.h"
#include "drive/driver.h"
#include "drive/game_view.h"
#include "engine/frame.h"
#include "foundation/ids.h"

namespace tamwick::bench {
namespace {

constexpr Vec2 kBesideThePage{30, 400};

// A page, the tap that opens it, and the pages that are opened from it.
struct Visit {
    std::string page;
    Target opener;
    std::vector<Visit> within = {};
    Target closer = page + "/*/BtnClose";
};

Target OnHud(std::string_view button) { return fmt::format("UIPMainGameMenu/*/{}", button); }

std::vector<Visit> Visits() {
    constexpr int kFeedMill = 3040;
    return {
        {"UIPBuildingStore", OnHud("BtnBuildingEntry")},
        {"UIPOrderList", OnHud("BtnOrderEntry")},
        {"UIPBuildingMain", BuildingOf(BuildingId::Main)},
        {"UIPBarn", BuildingOf(BuildingId::Barn)},
        {"UIPProductMenu", BuildingOf(kFeedMill)},
        {"UIPBreedMenu", BuildingOf(BuildingId::Chicken)},
        {"UIPHiveMenu", BuildingOf(BuildingId::Hive)},
        {"UIPLevelNextTip", OnHud("BtnExpLvl"), {}, kBesideThePage},
        {"UIPGem", OnHud("BtnGem"), {}, kBesideThePage},
        {"UIPSetting",
         OnHud("BtnSetting"),
         {{"UIPOtherSetting", "UIPSetting/*/BtnOtherSetting"},
          {"UIPNoticeSetting", "UIPSetting/*/BtnNotice"},
          {"UIPGameAbout", "UIPSetting/*/BtnAbout"}}},
        {"UIPMyHouse", OnHud("BtnHouse"), {}, "UIPMyHouse/BtnHome"},
    };
}

bool IsOpen(const std::string& page) {
    const Ref<Node> node = FindNode(page);
    return node && node->ActiveInHierarchy();
}

// Processor time from the lifting of the finger through the frame after the page's first. Frames in which the page is
// only waited for, as while the camera moves, count for what they take beyond an ordinary one.
double TimeOpening(Driver& game, const Visit& visit, double ordinaryFrame) {
    constexpr int kFramesCounted = 2;
    double total = 0;
    int framesOpen = 0;
    game.Press(visit.opener);
    game.SetStep([&] {
        const double time = TimeOn(CLOCK_THREAD_CPUTIME_ID, [] { Frame::Step(Frame::Draw::No); });
        if (!IsOpen(visit.page)) {
            total += std::max(time - ordinaryFrame, 0.0);
        } else if (++framesOpen <= kFramesCounted) {
            total += time;
        }
    });
    game.Lift();
    game.WaitUntil(visit.page, [&] { return framesOpen >= kFramesCounted; }, Driver::Patience);
    game.SetStep({});
    return total;
}

void Pay(const Visit& visit, Driver& game, Figures& figures, const std::filesystem::path& shots) {
    if (const Ref<Node> opener = visit.opener.Find(); opener && !opener->HasRect()) GameView::PanTo(game, visit.opener);
    figures["pages"][visit.page] = TimeOpening(game, visit, figures.at("logic_ms"));
    game.Wait(1);
    // Its pictures and glyphs count towards the memory.
    game.SetStep(StepAndDraw);
    game.Wait(0.2f);
    game.SetStep({});
    if (!shots.empty()) game.Shot(shots / (visit.page + ".png"));
    for (const Visit& inner : visit.within) Pay(inner, game, figures, shots);
    game.Tap(visit.closer);
    game.WaitUntil(visit.page + " to close", [&] { return !IsOpen(visit.page); }, Driver::Patience);
    game.Wait(0.5f);
}

}  // namespace

void MeasurePages(Driver& game, Figures& figures, const std::filesystem::path& shots) {
    for (const Visit& visit : Visits()) Pay(visit, game, figures, shots);
    figures["page_open_ms"] = *std::max_element(figures["pages"].begin(), figures["pages"].end());
    TakeWidestView(game);
}

}  // namespace tamwick::bench
