// Fishing on the island with the bait and nets that the tackle shop makes: the bait is drawn onto a free pond, the
// strike is timed, and the fish is pulled in with short pulls so that the line holds; a net is left on a pond that the
// rod leaves free, and its catch is swept up on the next visit. The player buys no bait with diamonds.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "engine/canvas/scroll_view.h"
#include "engine/platform/screen.h"
#include "features/fishing/fishing_area.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/fishing/pages/fishing_res.h"
#include "features/progression/tasks/quests_config.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "guides/features/fishing_guides.h"
#include "town/map/tilemap_mgr.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

constexpr int kMostCastsAVisit = 5;
constexpr int kBarnMargin = 4;
constexpr float kPull = 0.15f, kRest = 0.3f;
constexpr float kMostSecondsOfAFight = 40;

FishingMgr& Fishing() { return FishingMgr::instance(); }
Target Pond(int id) { return Target::At(TilemapMgr::GetFishingAreaCenterPos(id)); }
// The strip of baits and nets, while it is open.
Ref<ScrollView> ToolStrip() {
    const Ref<Node> strip = FindNode("UIPFishToolList/Scroll View");
    return strip ? strip->Get<ScrollView>() : nullptr;
}
std::string StripCell(int tool) { return fmt::format("UIPFishToolList/Scroll View/Content/Item_{}/ImgIcon", tool); }

constexpr std::array kNets{ItemId::PearlNet, ItemId::LobsterPot, ItemId::ShrimpNet, ItemId::FishNet};

// A pond in that state: "free" for the rod or a net, "ready" with a catch; 0 for none.
int PondThat(std::string_view state) {
    for (const FishingAreaPtr& area : Fishing().pFishingAreaList()) {
        if (area && FishingMgr::AreaStateName(*area) == state) return area->m_Id;
    }
    return 0;
}
int FreePond() { return PondThat("free"); }

// The next pond to buy, once its level has come; none before.
const FishingAreaConfigUnit* NextPond() {
    for (const FishingAreaPtr& area : Fishing().pFishingAreaList()) {
        if (!area || !area->m_Lock || !area->m_Config) continue;
        return Fishing().CanUnlockArea(area->m_Id, true) ? area->m_Config : nullptr;
    }
    return nullptr;
}

// What of the item the next pond asks: the rod and the nets leave that much in the barn, unless the story task counts
// fish caught, which comes first.
int KeptForPond(int itemId) {
    const FishingAreaConfigUnit* pond = NextPond();
    if (!pond || TaskAsks(EQuestKind::Fishing) > 0) return 0;
    int kept = 0;
    for (const ItemIDAndNumUnit& cost : pond->m_ItemNeedList) kept += cost.m_ItemId == itemId ? cost.m_ItemNum : 0;
    return kept;
}

bool IsOpen() {
    return FishingHunterBuilding::instance && Fishing().GetFishingUnlockAreaNum() > 0 && BarnRoom() > kBarnMargin;
}
bool CanFish() { return IsOpen() && Stock(ItemId::NormalBait) > KeptForPond(ItemId::NormalBait) && FreePond() != 0; }
// The best net in the barn; 0 for none.
int NetInHand() {
    for (const int net : kNets) {
        if (Stock(net) > KeptForPond(net)) return net;
    }
    return 0;
}
bool CanSetNet() { return IsOpen() && NetInHand() != 0 && FreePond() != 0; }
bool HasCatch() { return IsOpen() && PondThat("ready") != 0; }

void AwaitThat(Hands& hands, bool (*done)(), float seconds) {
    for (float waited = 0; waited < seconds && !done(); waited += 0.1f) hands.Wait(0.1f);
}

void CastAndLand(Hands& hands, int pond) {
    hands.Tap(Pond(pond));
    hands.Wait(0.6f);
    hands.BringIntoView(ToolStrip(), StripCell(ItemId::NormalBait));
    hands.Drag({StripCell(ItemId::NormalBait), Pond(pond)});
    AwaitThat(hands, [] { return Fishing().pIsPlayingFishReady(); }, 5);
    if (!Fishing().pIsPlayingFishReady()) throw DriveFailure("the bait fell short of the pond");
    hands.Wait(0.5f);
    hands.Tap(Pond(pond));
    AwaitThat(hands, [] { return GuideFishingMgr::m_Hooked; }, 8);
    const Target middle(Vec2(Screen::Size()) / 2.0f);
    for (float fought = 0; fought < kMostSecondsOfAFight; fought += kPull + kRest) {
        const bool fighting = Fishing().pIsHandlingFishingDown() || GuideFishingMgr::m_Hooked;
        if (!fighting || UISystem::GetVisibleUIPage<UIPFishingRes>() || !Fishing().pFishing() ||
            Fishing().pFishSuccessOrLost()) {
            break;
        }
        hands.Hold(middle, kPull);
        hands.Wait(kRest);
    }
    // The catch page counts the weight up before it can be closed.
    AwaitThat(hands, [] { return static_cast<bool>(UISystem::GetVisibleUIPage<UIPFishingRes>()); }, 4);
    for (int taps = 0; taps < 3 && UISystem::GetVisibleUIPage<UIPFishingRes>(); ++taps) {
        AwaitThat(
            hands,
            [] {
                const Ref<UIPFishingRes> page = UISystem::GetVisibleUIPage<UIPFishingRes>();
                return !page || page->pCanCollect();
            },
            10);
        if (Hands::CanReach("UIPFishingRes/ImgClose")) hands.Tap("UIPFishingRes/ImgClose");
        hands.Wait(1);
    }
    AwaitThat(hands, [] { return !Fishing().pFishing(); }, 8);
    hands.Wait(0.5f);
}

// A net's catch, or a rod's that waited for room in the barn. The net's page lies over its fish, and one sweep across
// the row takes them.
void TakeCatch(Hands& hands, int pond) {
    hands.Tap(Pond(pond));
    AwaitThat(
        hands,
        [] { return UISystem::GetVisibleUIPage<UIPFishingNetRes>() || UISystem::GetVisibleUIPage<UIPFishingRes>(); },
        3);
    hands.Wait(0.6f);
    if (UISystem::GetVisibleUIPage<UIPFishingRes>()) {
        if (Hands::CanReach("UIPFishingRes/ImgClose")) hands.Tap("UIPFishingRes/ImgClose");
        hands.Wait(1);
        return;
    }
    if (!UISystem::GetVisibleUIPage<UIPFishingNetRes>()) return;
    std::vector<Target> sweep{Target(Vec2(Screen::Size()) * Vec2(0.08f, 0.5f))};
    for (int k = 1; k <= UIPFishingNetRes::SLOTS; ++k) {
        const Target fish = fmt::format("UIPFishingNetRes/ItemList/ImgFishItem{}", k);
        if (fish.Find() && fish.Find()->ActiveInHierarchy()) sweep.push_back(fish);
    }
    hands.Drag(sweep);
    hands.Wait(1);
}

// The strip is longer than the screen once the tackle shop makes every net: it is dragged along to the one wanted.
// False when no net in the barn could be brought into reach, which leaves the pond as it was.
bool SetNet(Hands& hands, int pond) {
    hands.Tap(Pond(pond));
    hands.Wait(0.6f);
    // Where the strip stands over the pond's middle, a net let go there lands in the strip and sets nothing.
    if (!ReachesTheWorld(Pond(pond).Middle())) return false;
    for (const int net : kNets) {
        if (Stock(net) <= KeptForPond(net) || !hands.BringIntoView(ToolStrip(), StripCell(net))) continue;
        hands.Drag({StripCell(net), Pond(pond)});
        hands.Wait(1);
        return true;
    }
    return false;
}

// The next locked pond, once its level has come and the barn holds its baits or nets, while the coins are spare and
// twice its price; 0 for none.
int PondToOpen() {
    constexpr int kCoinsPerPrice = 2;
    if (!FishingHunterBuilding::instance || Fishing().GetFishingUnlockAreaNum() == 0 || CoinsWanted() > 0) return 0;
    const FishingAreaConfigUnit* pond = NextPond();
    if (!pond || !ItemMgr::instance().CanConsume(pond->m_ItemNeedList)) return 0;
    for (const ItemIDAndNumUnit& cost : pond->m_ItemNeedList) {
        if (cost.m_ItemId == ItemId::Coin && Coins() < kCoinsPerPrice * cost.m_ItemNum) return 0;
    }
    return pond->m_Id;
}

}  // namespace

void GoToIsland(Hands& hands) {
    const Target hut("the fishing hut", [] {
        return FishingHunterBuilding::instance ? FishingHunterBuilding::instance->NodeRef() : nullptr;
    });
    hands.LookAt(hut);
    hands.Tap(hut);
    hands.Wait(1.5f);
    if (!GameConfig::m_IsOnFishHunter) throw DriveFailure("the hut did not take the player to the island");
}

bool OpenPond(Hands& hands) {
    const int pond = PondToOpen();
    if (pond == 0) return false;
    GoToIsland(hands);
    hands.LookAt(Pond(pond));
    hands.Tap(Pond(pond));
    hands.Tap("UIPAreaUnlock/ImageBG/BtnOK");
    hands.Wait(1);
    const FishingAreaPtr opened = Fishing().GetFishingAreaUnit(pond);
    if (!opened || opened->m_Lock) throw DriveFailure(fmt::format("pond {} stayed locked", pond));
    hands.Tap("UIPFishHunterMainMenu/BtnHome");
    hands.Wait(1.5f);
    return true;
}

bool GoFishing(Hands& hands) {
    if (!CanFish() && !CanSetNet() && !HasCatch()) return false;
    GoToIsland(hands);
    for (int taken = 0; taken < kMostCastsAVisit && HasCatch(); ++taken) TakeCatch(hands, PondThat("ready"));
    for (int cast = 0; cast < kMostCastsAVisit && CanFish(); ++cast) CastAndLand(hands, FreePond());
    // A net fishes while the player is away, on a pond that the rod has left free.
    for (int net = 0; net < kMostCastsAVisit && CanSetNet() && SetNet(hands, FreePond()); ++net) {
    }
    hands.ReturnToTown();  // by the island's way home, once whatever hides it is put away
    return true;
}

}  // namespace tamwick::Autoplay
