// The giving tree: the player picks each fruit as it ripens, in the tree's own view. The chest that it holds is the
// player's at the tap, and the round closes its page and leaves the view. No fruit is hurried with diamonds.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/game_view.h"
#include "features/social/tree/giving_tree_mgr.h"

namespace tamwick::Autoplay {
namespace {

constexpr int kBarnMargin = 6;

KernelPtr RipeFruit() {
    const GivingTreeMgr& tree = GivingTreeMgr::instance();
    const Ref<Building> building = FindBuilding(BuildingId::GivingTree);
    if (tree.pGivingTreeState() != 1 || !building || !building->pIsBuildCompleteCheck || BarnRoom() < kBarnMargin) {
        return nullptr;
    }
    for (const KernelPtr& fruit : tree.pGivingKernelList()) {
        if (fruit && fruit->m_Fruit && fruit->m_Data.m_State == EGivingKernleState::RIPE) return fruit;
    }
    return nullptr;
}

}  // namespace

bool PickGivingTree(Hands& hands) {
    if (!RipeFruit()) return false;
    hands.Visit(FindBuilding(BuildingId::GivingTree));
    hands.Wait(1);
    const KernelPtr fruit = RipeFruit();
    if (!fruit) return true;
    hands.Tap(Target(fruit->m_Fruit));
    hands.Wait(1);
    return true;
}

}  // namespace tamwick::Autoplay
