#include "bench/measures.h"
#include "bench/samples.h"
#include "drive/driver.h"
#include "drive/game_view.h"
#include "engine/frame.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/fishing_scene.h"
#include "features/mine/mine_building.h"
#include "features/npc/beasts/beast.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/progression/profile/town_hall.h"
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

// The first model below a building that never moves, which takes the taps.
Target ModelOf(std::string name, std::function<Ref<Node>()> building) {
    return {std::move(name), [building = std::move(building)] {
                const Ref<Node> node = building();
                return node && node->ChildCount() > 0 ? node->Child(0) : nullptr;
            }};
}

template <class Place>
Target ModelOf(std::string name) {
    return ModelOf(std::move(name), [] { return Place::instance ? Place::instance->NodeRef() : nullptr; });
}

Target GuestsBubble() {
    return {"the guest's bubble", [] {
                const Ref<TownHall> hall = TownHall::Find();
                return hall ? hall->pGuestVisitTip() : nullptr;
            }};
}

Target BeastsSign() {
    return {"the beast's sign", [] {
                for (const BeastPtr& beast : BeastMgr::instance().pBeastList()) {
                    if (beast && beast->m_Beast && beast->m_Beast->pBeastHeadTip())
                        return beast->m_Beast->pBeastHeadTip();
                }
                return Ref<Node>();
            }};
}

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
        {"UIPPlotTaskDialog", OnHud("BtnPlotTask"), {}, kBesideThePage},
        {"UIPTrain", OnHud("BtnTrainEntry"), {}, "UIPTrain/ImgTitleBg/ImgClose"},
        {"UIPBoatOrderList", OnHud("BtnBoatOrderEntry"), {}, "UIPBoatOrderList/ImgTitleBg/ImgClose"},
        {"UIPMarket",
         BuildingOf(BuildingId::Market),
         {{"UIPMarketerHire", "UIPMarket/ImgRoot/Marketer", {}, kBesideThePage}},
         "UIPMarket/ImgRoot/BtnClose"},
        {"UIPGuestVisitBuy", GuestsBubble(), {}, "UIPGuestVisitBuy/CloudBG/BtnWait"},
        {"UIPCommonBigDialog", BeastsSign(), {}, kBesideThePage},
        {"UIPFishHunterMainMenu",
         ModelOf<FishingHunterBuilding>("the fishing hut"),
         {{"UIPFishBook", "UIPFishHunterMainMenu/BtnFishBook", {}, "UIPFishBook/ImgClose"}},
         "UIPFishHunterMainMenu/BtnHome"},
        {"UIPMine",
         ModelOf<MineBuilding>("the mine"),
         {{"UIPMineralBarn", "UIPMine/ImgBarn", {}, "UIPMineralBarn/ImgBg/ImgClose"}},
         "UIPMine/ImgTile/ImgClose"},
        {"UIPScienceMainMenu",
         ModelOf<ScienceStationBuilding>("the research station"),
         {},
         "UIPScienceMainMenu/BtnHome"},
        {"UIPMiracle", OnHud("BtnMiracle"), {}, "UIPMiracle/ImgRoot/BtnClose"},
        {"UIPMiracleBuilding", BuildingOf(BuildingId::Fengshoushengbei), {}, "UIPMiracleBuilding/ImgRoot/BtnClose"},
        {"UIPTechnology", BuildingOf(BuildingId::Technology), {}, "UIPTechnology/ImgRoot/BtnClose"},
        {"UIPCollection", BuildingOf(BuildingId::Exhibitionhall), {}, "UIPCollection/ImgRoot/BtnClose"},
        {"UIPFriend", OnHud("BtnFriendEntry"), {}, "UIPFriend/ImgClose"},
        {"UIPGivingTreeView", BuildingOf(BuildingId::GivingTree), {}, "UIPGivingTreeView/BtnExit"},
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
