// The duck trader on the fishing island sells down and feathers, which nothing in the town makes. The player buys a
// haul for coins when the plan wants them and none are spare: the larger while the barn has room for it, else the
// smaller. A basket that turns out larger than the room left waits with the trader until the barn can take it.
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "features/fishing/ducks/duck_basket_page.h"
#include "features/fishing/ducks/duck_produce_config.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "items/item_mgr.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

// The larger haul first, while the coins in hand are this many times its price.
constexpr int kCoinsPerPrice = 2;

DuckProduceMgr& Ducks() { return DuckProduceMgr::instance(); }

// What a haul brings on average: its two goods, and a round of chances for each open pond.
float HaulSize(int option) {
    const DuckProduceConfigUnit* haul = DuckProduceConfigMgr::GetConfigUnit(option);
    if (!haul) return 0;
    const auto mean = [](const auto& award) { return (award.m_MinNum + award.m_MaxNum) / 2.0f; };
    float size = mean(haul->m_BasicAward[0]) + mean(haul->m_BasicAward[1]);
    const float eachPond = haul->m_Award[0].m_Odds * mean(haul->m_Award[0]) +
                           haul->m_Award[1].m_Odds * mean(haul->m_Award[1]) +
                           haul->m_ExtraAward.m_Odds * mean(haul->m_ExtraAward);
    return size + eachPond * static_cast<float>(FishingMgr::instance().GetFishingUnlockAreaNum());
}

bool Wanted() {
    const WorkPlan plan;
    return plan.Lacking(ItemId::Eiderdown) > 0 || plan.Lacking(ItemId::Feather) > 0;
}

// The haul to buy, 0 for none.
int Haul() {
    if (!FishingHunterBuilding::instance || Ducks().pNPCState() != EDuckMarketState::Idle) return 0;
    if (!Wanted()) return 0;
    for (const int option : {2, 1}) {
        const int price = Ducks().GetPrice(option);
        if (price > 0 && Coins() >= kCoinsPerPrice * price && static_cast<float>(BarnRoom()) >= HaulSize(option)) {
            return option;
        }
    }
    return 0;
}

bool BasketFits() { return ItemMgr::instance().CanAddItems(Ducks().pItmes()); }

// Takes the basket if the barn has room for it; else it waits with the trader.
void TakeBasket(Hands& hands) {
    hands.Wait(2.5f);
    if (UISystem::GetVisibleUIPage<UIPItemsInDuckProduce>() && BasketFits()) hands.Tap(Target(Vec2(80, 80)));
    hands.Wait(0.8f);
    hands.ReturnToTown();
}

}  // namespace

bool TradeWithDucks(Hands& hands) {
    const bool held = FishingHunterBuilding::instance && Ducks().pNPCState() == EDuckMarketState::Hold;
    const int option = held ? 0 : Haul();
    if (held ? !BasketFits() : option == 0) return false;
    GoToIsland(hands);
    const Target trader("the duck trader", [] { return Ducks().pNpc(); });
    hands.LookAt(trader);
    hands.Tap(trader);
    hands.Wait(0.8f);
    if (!held) {
        hands.Tap(fmt::format("UIPCommonBigDialog/DuckProduce/Award_{}/BG", option));
        hands.Tap("UIPCommonBigDialog/DuckProduce/BtnBuy");
    }
    // The basket is the player's once its page is closed.
    TakeBasket(hands);
    return true;
}

}  // namespace tamwick::Autoplay
