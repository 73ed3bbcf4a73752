#include "bench/measures.h"
#include "bench/samples.h"
#include "bench/stage.h"
#include "drive/driver.h"
#include "drive/game_view.h"
#include "engine/frame.h"
#include "engine/platform/screen.h"
#include "features/expedition/expedition_unit.h"
#include "features/expedition/pages/science_main_menu.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/mine/mine_building.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/page/mine_tile.h"
#include "features/mine/page/uip_mine.h"
#include "features/npc/actor/npc_unit.h"
#include "features/npc/beasts/beast.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/train/train_station_building.h"
#include "features/progression/profile/town_hall.h"
#include "features/progression/tech/tech_pages.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/ids.h"
#include "town/map/tilemap_mgr.h"
#include "ui/ui_system.h"

namespace tamwick::bench {
namespace {

constexpr Vec2 kBesideThePage{30, 400};

using Steps = std::function<void(Driver&)>;

// A page, the tap that opens it, and the pages that are opened from it. What comes before the tap (a choice on the
// page below) counts towards no figure; a page that is left by more than a tap says how.
struct Visit {
    std::string page;
    Target opener;
    std::vector<Visit> within = {};
    Target closer = page + "/*/BtnClose";
    Steps before = {};
    Steps leave = {};
};

bool IsOpen(const std::string& page);

void WaitFor(Driver& game, const std::string& page) {
    game.WaitUntil(page, [&] { return IsOpen(page); }, Driver::Patience);
    game.Wait(0.6f);
}

// A confirmation of a price in diamonds, where the player has not turned it off.
void Confirm(Driver& game) {
    game.Wait(0.5f);
    if (IsOpen("UIPConfirmDialog")) game.Tap("UIPConfirmDialog/BtnOk");
}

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

Target ThankMailTip() {
    return {"the mail at the town hall", [] {
                const Ref<TownHall> hall = TownHall::Find();
                return hall ? hall->pThankMailTip() : nullptr;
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

// A purchase for diamonds opens its page from the confirmation, where the player has not turned that off.
Target OrItsConfirmation(std::string button) {
    return {button, [button] { return FindNode(IsOpen("UIPConfirmDialog") ? "UIPConfirmDialog/BtnOk" : button); }};
}

Ref<ScienceStationBuilding> Station() { return ScienceStationBuilding::instance; }

IslandPtr FirstIsland() {
    const ExpeditionUnit* expedition = Station() ? Station()->pExpeditionData() : nullptr;
    return expedition && !expedition->m_Islands.empty() ? expedition->m_Islands.front() : nullptr;
}

Target Island() {
    return {"the first island", [] {
                const IslandPtr island = FirstIsland();
                return island ? island->m_IslandTransform : nullptr;
            }};
}

Target HomeBoat() {
    return {"the boat back from its voyage", [] {
                const NPCPtr boat = Station() ? Station()->pMyBoat() : nullptr;
                return boat && boat->IsPresent() ? boat->m_NPC : nullptr;
            }};
}

// The voyage's pages: the boat back with its finish award and the rest, and then at sea the load of the next one
// and its finish for diamonds.
std::vector<Visit> Voyage() {
    const auto award = [](int cell) { return fmt::format("UIPCollectExpeditionAward/Root/B{}", cell); };
    return {
        {"UIPCollectExpeditionBigAward", HomeBoat(), {}, "UIPCollectExpeditionBigAward/ImgBg/BtnGet"},
        {.page = "UIPCollectExpeditionAward",
         .opener = HomeBoat(),
         .before = [](Driver& game) { GameView::PanTo(game, HomeBoat()); },
         .leave =
             [award](Driver& game) {
                 game.Drag({Target(award(1)).Middle() + Vec2(-80, 0), award(1), award(2), award(3)});
             }},
        {"UIPScienceMainMenu",
         ModelOf<ScienceStationBuilding>("the research station"),
         {{.page = "UIPScienceLoad",
           .opener = "UIPScienceMainMenu/ImgConvene/BtnToConvene",
           .before =
               [](Driver& game) {
                   GameView::PanTo(game, Island());
                   game.Tap(Island());
                   game.WaitUntil("the island's panel", [] { return Station()->pPage()->pPanelRightVisible(); });
                   game.Wait(0.6f);
               },
           .leave =
               [](Driver& game) {
                   game.Drag({"UIPScienceLoad/ImgTool1", "UIPScienceLoad/ImgBg/ImgMetalBg"});
                   game.Wait(1.5f);
                   game.Tap("UIPScienceLoad/ImgBg/BtnOK");
               }},
          {.page = "UIPExpeditionFinishNow",
           .opener = Island(),
           .before = [](Driver& game) { game.Wait(1); },
           .leave =
               [](Driver& game) {
                   game.Tap("UIPExpeditionFinishNow/BtnFinish");
                   Confirm(game);
               }}},
         "UIPScienceMainMenu/BtnHome"},
    };
}

// The cell of the stage's bottle, in the top layer.
Target Bottle() {
    return {"the bottle", [] {
                const Ref<UIPMine> page = UISystem::GetVisibleUIPage<UIPMine>();
                const Ref<UIMineTile> cell =
                    page ? page->TileAt(kBottle.layer - MineMgr::instance().pCurrLayer() + 5, kBottle.pos) : nullptr;
                return cell ? cell->NodeRef() : nullptr;
            }};
}

// Land on the island, away from the ponds and the duck trader.
Target OnTheIsland() { return Vec2(Screen::Width() * 0.1f, Screen::Height() * 0.45f); }

Target DuckTrader() {
    return {"the duck trader", [] { return DuckProduceMgr::instance().pNpc(); }};
}

Target Pond(int pond) { return Target::At(TilemapMgr::GetFishingAreaCenterPos(FishingAreaId::First + pond)); }

// A visit to the friend that every town has, with the pages of the help that it asks for.
Visit FriendsTown() {
    const auto townStands = [](Driver& game) {
        game.WaitUntil("the friend's town", [] { return !VisitMgr::instance().pBuilding(); }, Driver::Patience);
        game.Wait(1);
    };
    const auto tapPlace = [](std::string name, std::function<Ref<Node>()> place) {
        return Target(std::move(name), std::move(place));
    };
    return {
        "UIPVisitOtherMenu",
        "UIPFriend/ImgBg/Scroll Rect/Content/#0",
        {{"UIPTrainOther",
          tapPlace("the friend's station",
                   [] { return TrainStationBuilding::instance ? TrainStationBuilding::instance->NodeRef() : nullptr; }),
          {},
          "UIPTrainOther/ImgTitleBg/ImgClose",
          townStands},
         {"UIPBoatOrderListOther",
          tapPlace("the friend's quay",
                   [] {
                       const Ref<Node> quay =
                           BoatOrderBuilding::instance ? BoatOrderBuilding::instance->NodeRef() : nullptr;
                       return quay && quay->ChildCount() > 0 ? quay->Child(0) : nullptr;
                   }),
          {},
          "UIPBoatOrderListOther/ImgTitleBg/ImgClose"}},
        "UIPVisitOtherMenu/BtnHome",
        [](Driver& game) {
            game.Tap(OnHud("BtnFriendEntry"));
            WaitFor(game, "UIPFriend");
        }};
}

std::vector<Visit> Visits() {
    constexpr int kFeedMill = 3040;
    std::vector<Visit> visits{
        {"UIPBuildingStore", OnHud("BtnBuildingEntry")},
        {"UIPOrderList", OnHud("BtnOrderEntry")},
        {"UIPBuildingMain",
         BuildingOf(BuildingId::Main),
         {{.page = "UIPHeadIcon",
           .opener = "UIPBuildingMain/ImgRoot/PanelInfo/ImgHeadIcon",
           .before =
               [](Driver& game) {  // on the profile's tab
                   game.Tap("UIPBuildingMain/ImgRoot/TagBtns/Btn1");
                   game.Wait(1);
               }}}},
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
        {"UIPBoatOrderList",
         OnHud("BtnBoatOrderEntry"),
         {{"UIPBoatOrderNPCTips", "UIPBoatOrderList/ImgTitleBg/ImgHelp", {}, kBesideThePage},
          {"UIPBoatPointRank", "UIPBoatOrderList/ImgBg/ImgPoint/BtnRank", {}, "UIPBoatPointRank/ImgClose"}},
         "UIPBoatOrderList/ImgTitleBg/ImgClose"},
        {"UIPMarket",
         BuildingOf(BuildingId::Market),
         {{"UIPMarketGift", "UIPMarket/ImgRoot/ImgBg/Scroll Rect/Content/#3", {}, "UIPMarketGift/ImgRoot/BtnClose"},
          {"UIPMarketerHire", "UIPMarket/ImgRoot/Marketer", {}, kBesideThePage},
          // Hiring the merchant for a day opens his search, and a search his offer.
          {"UIPMarketerItemList",
           OrItsConfirmation("UIPMarketerHire/Days_1/BtnOK"),
           {{.page = "UIPMarketerBuyItem",
             .opener = "UIPMarketerItemList/IconKuang/BtnOk",
             .before = [](Driver& game) { game.Tap("UIPMarketerItemList/ImageBG/ScrollBG/Scroll Rect/Content/#0"); },
             .leave =
                 [](Driver& game) {  // the batches roll in, and the middle one is bought
                     game.Wait(3);
                     game.Tap("UIPMarketerBuyItem/Item_2/BtnOK");
                 }}},
           "UIPMarketerItemList/ImageBG/BtnClose",
           [](Driver& game) {
               game.Tap("UIPMarket/ImgRoot/Marketer");
               WaitFor(game, "UIPMarketerHire");
               if (UIPConfirmDialog::IsWanted()) {
                   game.Tap("UIPMarketerHire/Days_1/BtnOK");
                   WaitFor(game, "UIPConfirmDialog");
               }
           }}},
         "UIPMarket/ImgRoot/BtnClose"},
        {"UIPGuestVisitBuy", GuestsBubble(), {}, "UIPGuestVisitBuy/CloudBG/BtnWait"},
        {"UIPThankMail", ThankMailTip(), {}, "UIPThankMail/ImgRoot/BtnClose"},
        {"UIPCommonBigDialog", BeastsSign(), {}, kBesideThePage},
        {"UIPFishHunterMainMenu",
         ModelOf<FishingHunterBuilding>("the fishing hut"),
         {{"UIPFishBook", "UIPFishHunterMainMenu/BtnFishBook", {}, "UIPFishBook/ImgClose"},
          // The ponds as the stage leaves them: a net drawn in, a fish on the line, and one free to fish.
          {.page = "UIPFishingNetRes",
           .opener = Pond(0),
           .leave =
               [](Driver& game) {
                   std::vector<Target> sweep{Vec2(100, Screen::Height() / 2.0f)};
                   for (int k = 1; k <= 6; ++k) {
                       const std::string cell = fmt::format("UIPFishingNetRes/ItemList/ImgFishItem{}", k);
                       if (IsOpen(cell)) sweep.emplace_back(cell);
                   }
                   game.Drag(sweep);
               }},
          {"UIPFishingRes",
           Pond(1),
           {},
           "UIPFishingRes/ImgClose",
           [](Driver& game) { GameView::PanTo(game, Pond(1)); }},
          {"UIPFishToolList", Pond(2), {}, OnTheIsland(), [](Driver& game) { GameView::PanTo(game, Pond(2)); }},
          {.page = "UIPItemsInDuckProduce",
           .opener = "UIPCommonBigDialog/DuckProduce/BtnBuy",
           .before =
               [](Driver& game) {  // the trader's offer, and the second basket of it
                   GameView::PanTo(game, DuckTrader());
                   game.Tap(DuckTrader());
                   WaitFor(game, "UIPCommonBigDialog/DuckProduce");
                   game.Tap("UIPCommonBigDialog/DuckProduce/Award_2/BG");
               },
           .leave =
               [](Driver& game) {  // a tap takes the basket once it has been shown
                   game.Wait(2);
                   game.Tap(Vec2(80, 80));
               }}},
         "UIPFishHunterMainMenu/BtnHome"},
        {"UIPMine",
         ModelOf<MineBuilding>("the mine"),
         {{"UIPMineralBarn", "UIPMine/ImgBarn", {}, "UIPMineralBarn/ImgBg/ImgClose"},
          // The stage leaves the detonators used up and a bottle in the top layer.
          {"UIPMineStore", "UIPMine/ImgTool2", {}, "UIPMineStore/ImgBg/BtnClose"},
          {"UIPDigLetter", Bottle(), {}, "UIPDigLetter/ImgBg/BtnClose"}},
         "UIPMine/ImgTile/ImgClose"},
        {"UIPMiracle",
         OnHud("BtnMiracle"),
         {{"UIPMiracleSlotUnlock", "UIPMiracle/EquipKuang/Equip_2/BG"}},
         "UIPMiracle/ImgRoot/BtnClose"},
        {"UIPMiracleBuilding", BuildingOf(BuildingId::Fengshoushengbei), {}, "UIPMiracleBuilding/ImgRoot/BtnClose"},
        {"UIPTechnology",
         BuildingOf(BuildingId::Technology),
         {{"UIPTechLvUp",
           {"the feed mill's research",
            [] {
                const Ref<UIPTechnology> page = UISystem::GetVisibleUIPage<UIPTechnology>();
                return page ? page->GetUpgradeBtnByCell(TechId::First) : nullptr;
            }},
           {{"UIPTechLvUpConfirm", "UIPTechLvUp/TermArry/Term1Icon_1/BtnUp"}}}},
         "UIPTechnology/ImgRoot/BtnClose"},
        {"UIPCollection", BuildingOf(BuildingId::Exhibitionhall), {}, "UIPCollection/ImgRoot/BtnClose"},
        {"UIPFriend",
         OnHud("BtnFriendEntry"),
         {{"UIPInviteFriend", "UIPFriend/BtnInvite", {}, "UIPInviteFriend/ImgClose"}},
         "UIPFriend/ImgClose"},
        FriendsTown(),
        {"UIPGivingTreeView",
         BuildingOf(BuildingId::GivingTree),
         {{"UIPGivingTreeInfo",
           {"the tree's hearts",
            [] {
                const Ref<Node> bar = GivingTreeMgr::instance().pTreeProgressUI();
                return bar ? bar->Find("ImgHeart") : nullptr;
            }},
           {},
           "UIPGivingTreeInfo/BtnClose"}},
         "UIPGivingTreeView/BtnExit"},
    };
    std::ranges::move(Voyage(), std::back_inserter(visits));
    return visits;
}

bool IsOpen(const std::string& page) {
    const Ref<Node> node = FindNode(page);
    return node && node->ActiveInHierarchy();
}

// Processor time from the touch through the frame after the page's first: some pages open as the finger comes down,
// most as it lifts. Frames in which the page is only waited for, as while the camera moves, count for what they take
// beyond an ordinary one.
double TimeOpening(Driver& game, const Visit& visit, double ordinaryFrame) {
    constexpr int kFramesCounted = 2;
    double total = 0;
    int framesOpen = 0;
    game.SetStep([&] {
        const double time = TimeOn(CLOCK_THREAD_CPUTIME_ID, [] { Frame::Step(Frame::Draw::No); });
        if (!IsOpen(visit.page)) {
            total += std::max(time - ordinaryFrame, 0.0);
        } else if (++framesOpen <= kFramesCounted) {
            total += time;
        }
    });
    game.Press(visit.opener);
    game.Lift();
    game.WaitUntil(visit.page, [&] { return framesOpen >= kFramesCounted; }, Driver::Patience);
    game.SetStep({});
    return total;
}

void Pay(const Visit& visit, Driver& game, Figures& figures, const std::filesystem::path& shots) {
    if (visit.before) visit.before(game);
    if (const Ref<Node> opener = visit.opener.Find(); opener && !opener->HasRect()) GameView::PanTo(game, visit.opener);
    figures["pages"][visit.page] = TimeOpening(game, visit, figures.at("logic_ms"));
    game.Wait(1);
    // Its pictures and glyphs count towards the memory.
    game.SetStep(StepAndDraw);
    game.Wait(0.2f);
    game.SetStep({});
    if (!shots.empty()) game.Shot(shots / (visit.page + ".png"));
    for (const Visit& inner : visit.within) Pay(inner, game, figures, shots);
    // A purchase on a page within may have closed this one as well.
    if (visit.leave) {
        visit.leave(game);
    } else if (IsOpen(visit.page)) {
        game.Tap(visit.closer);
    }
    game.WaitUntil(visit.page + " to close", [&] { return !IsOpen(visit.page); }, Driver::Patience);
    game.Wait(0.5f);
    // The first page after which this grows is the one that raised it.
    figures["pages_peak_rss_mib"][visit.page] = PeakMemoryMib();
}

}  // namespace

void MeasurePages(Driver& game, Figures& figures, const std::filesystem::path& shots) {
    for (const Visit& visit : Visits()) Pay(visit, game, figures, shots);
    figures["page_open_ms"] = *std::max_element(figures["pages"].begin(), figures["pages"].end());
    TakeWidestView(game);
}

}  // namespace tamwick::bench
