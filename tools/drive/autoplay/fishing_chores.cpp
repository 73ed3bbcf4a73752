// Fishing on the island with the bait that the tackle shop makes: the bait is drawn onto a free pond, the strike is
// timed, and the fish is pulled in with short pulls so that the line holds. A catch that is waiting on a pond is
// taken too. The player buys no bait with diamonds.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "engine/platform/screen.h"
#include "features/fishing/fishing_area.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/fishing/pages/fishing_res.h"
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

// A pond open to the rod; 0 for none.
int FreePond() {
    for (const FishingAreaPtr& area : Fishing().pFishingAreaList()) {
        if (area && FishingMgr::AreaStateName(*area) == "free") return area->m_Id;
    }
    return 0;
}

bool CanFish() {
    return FishingHunterBuilding::instance && Fishing().GetFishingUnlockAreaNum() > 0 &&
           Stock(ItemId::NormalBait) > 0 && FreePond() != 0 && BarnRoom() > kBarnMargin;
}

void AwaitThat(Hands& hands, bool (*done)(), float seconds) {
    for (float waited = 0; waited < seconds && !done(); waited += 0.1f) hands.Wait(0.1f);
}

void CastAndLand(Hands& hands, int pond) {
    hands.Tap(Pond(pond));
    hands.Wait(0.6f);
    hands.Drag({"UIPFishToolList/Scroll View/Content/Item_1040/ImgIcon", Pond(pond)});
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

}  // namespace

bool GoFishing(Hands& hands) {
    if (!CanFish()) return false;
    const Target hut("the fishing hut", [] {
        return FishingHunterBuilding::instance ? FishingHunterBuilding::instance->NodeRef() : nullptr;
    });
    hands.LookAt(hut);
    hands.Tap(hut);
    hands.Wait(1.5f);
    if (!GameConfig::m_IsOnFishHunter) throw DriveFailure("the hut did not take the player to the island");
    for (int cast = 0; cast < kMostCastsAVisit && CanFish(); ++cast) CastAndLand(hands, FreePond());
    hands.Tap("UIPFishHunterMainMenu/BtnHome");
    hands.Wait(1.5f);
    return true;
}

}  // namespace tamwick::Autoplay
