// The exhibition hall pays a reward for each star of a set: the player claims them as the mine, the boat and the
// trains bring the pieces in.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/game_view.h"
#include "engine/canvas/recycling_list.h"
#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/collections/collection_page.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

// The first set whose reward waits, as its tab and its place on that tab; none when none waits.
std::optional<std::pair<int, int>> ReadySet() {
    const Ref<Building> hall = FindBuilding(BuildingId::Exhibitionhall);
    if (!hall || hall->pConfig().m_Level_Need > Level()) return std::nullopt;
    std::map<int, int> places;
    for (const CollectionConfigUnit* set : CollectionConfigMgr::GetAllCollectionConfigUnit()) {
        const int place = places[set->m_CollectionType]++;
        if (CollectionMgr::instance().IsRewardReady(*set)) return std::pair{set->m_CollectionType, place};
    }
    return std::nullopt;
}

}  // namespace

bool ClaimCollections(Hands& hands) {
    if (!ReadySet()) return false;
    hands.Visit(FindBuilding(BuildingId::Exhibitionhall));
    hands.Wait(1);
    for (auto ready = ReadySet(); ready; ready = ReadySet()) {
        const auto [tab, place] = *ready;
        const int steps = CollectionMgr::instance().GetCurCollectionStar();
        if (UIPCollection::m_ShowingLabel != tab) {
            hands.Tap(fmt::format("UIPCollection/ImgRoot/TagBtns/Btn{}", tab));
            hands.Wait(0.8f);
        }
        hands.Tap({"the set's reward button", [place] {
                       const Ref<UIPCollection> page = UISystem::GetVisibleUIPage<UIPCollection>();
                       const Ref<Node> shelf = page ? page->pScrollRect()->CellAt(place) : nullptr;
                       return shelf ? shelf->Find("GetReward/BtnGet") : nullptr;
                   }});
        hands.Wait(1.5f);
        if (CollectionMgr::instance().GetCurCollectionStar() == steps) throw DriveFailure("the set paid nothing");
    }
    return true;
}

}  // namespace tamwick::Autoplay
