// The duck trader on the fishing island sells down and feathers, which nothing in the town makes. The player buys a
// haul for coins when the plan wants them and none are spare, and takes the basket at once.
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "features/fishing/ducks/duck_basket_page.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

// The larger haul first, while the coins in hand are this many times its price.
constexpr int kCoinsPerPrice = 2;
// A haul is a handful of goods.
constexpr int kBarnRoomForAHaul = 12;

DuckProduceMgr& Ducks() { return DuckProduceMgr::instance(); }

bool Wanted() {
    const WorkPlan plan;
    return plan.Lacking(ItemId::Eiderdown) > 0 || plan.Lacking(ItemId::Feather) > 0;
}

// The haul to buy, 0 for none.
int Haul() {
    if (!FishingHunterBuilding::instance || Ducks().pNPCState() != EDuckMarketState::Idle) return 0;
    if (BarnRoom() < kBarnRoomForAHaul || !Wanted()) return 0;
    for (const int option : {2, 1}) {
        const int price = Ducks().GetPrice(option);
        if (price > 0 && Coins() >= kCoinsPerPrice * price) return option;
    }
    return 0;
}

}  // namespace

bool TradeWithDucks(Hands& hands) {
    const int option = Haul();
    if (option == 0) return false;
    GoToIsland(hands);
    const Target trader("the duck trader", [] { return Ducks().pNpc(); });
    hands.LookAt(trader);
    hands.Tap(trader);
    hands.Wait(0.8f);
    hands.Tap(fmt::format("UIPCommonBigDialog/DuckProduce/Award_{}/BG", option));
    hands.Tap("UIPCommonBigDialog/DuckProduce/BtnBuy");
    hands.Wait(2.5f);
    // The basket is the player's once its page is closed.
    if (UISystem::GetVisibleUIPage<UIPItemsInDuckProduce>()) hands.Tap(Target(Vec2(80, 80)));
    hands.Wait(0.8f);
    hands.Tap("UIPFishHunterMainMenu/BtnHome");
    hands.Wait(1.5f);
    return true;
}

}  // namespace tamwick::Autoplay
