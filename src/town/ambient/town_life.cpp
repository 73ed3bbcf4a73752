// The life in the sea and on the locked land.

#include "town/ambient/town_life.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "foundation/game_config.h"
#include "town/ambient/ambient_loop.h"
#include "town/areas/block_area.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"

namespace tamwick::GameConfig {
namespace {

Ref<Node> m_WhaleGO, m_WhaleGO2, m_SwimmingGO, m_DiverGO1, m_ZhanTaiNpcGO;
AmbientLoop m_CorStartCheckAndPlayFishJumpWater, m_CorCheckUnlockAreaAnimals;

// Takes the stored reference itself, so that a second call finds the figure and makes no other.
void CreateOnce(Ref<Node>& figure, std::string_view templateName) {
    if (!figure) figure = Templates::Instantiate(templateName);
}

// Jumping fish

constexpr float kTimeBetweenPasses = 4;
constexpr float kTimeBetweenFish = 1;
constexpr float kStretchRest = 5;
constexpr float kJumpChance = 0.7f;
constexpr int kMostFishInAPass = 3;

struct FishKind {
    const char* templateName;
    float height, lifetime;
};
constexpr FishKind kLeapingFish{"fishing_fish_2", 0.4f, 4.5f};
constexpr FishKind kFlyingFish{"fish_feiyu", -1, 5};

// A rectangle of sea, by two opposite corners.
struct Stretch {
    Vec3 from, to;
    // In seconds since startup. At 0 the stretch counts as shown at startup, so it rests for the
    // first 5 seconds.
    float lastShown = 0;

    // Tests the two corners and nothing between them, so one of them must be on screen.
    bool InView() const {
        return CameraCtrl::instance().IsWorldPointInCamera(from) || CameraCtrl::instance().IsWorldPointInCamera(to);
    }
};

// Children are read in pairs, 0 with 1, 2 with 3. With five children the last has no partner and
// is left out. The list is made only to read the positions and is destroyed again.
std::vector<Stretch> ReadStretches() {
    const Ref<Node> list = Templates::Instantiate("FishJumpPosList", Vec3(0));
    std::vector<Stretch> stretches;
    for (int i = 0; i + 1 < list->ChildCount(); i += 2) {
        stretches.push_back({list->Child(i)->Position(), list->Child(i + 1)->Position()});
    }
    list->Destroy();
    return stretches;
}

void SpawnFish(const Stretch& stretch) {
    const float x = std::lerp(stretch.from.x, stretch.to.x, Random::Value());
    const float z = std::lerp(stretch.from.z, stretch.to.z, Random::Value());
    const FishKind& fish = Random::Value() < 0.5f ? kLeapingFish : kFlyingFish;
    Templates::Instantiate(fish.templateName, Vec3(x, fish.height, z))->DestroyAfter(fish.lifetime);
}

Sequence CorFishJumps() {
    std::vector<Stretch> stretches = ReadStretches();
    // Without stretches the sequence ends here instead of waking every 4 seconds for nothing.
    while (!stretches.empty()) {
        co_await Seconds{kTimeBetweenPasses};
        // One time serves the whole pass, waits included. After a pass at 10 with one fish the
        // next comes at 14, when that stretch still rests. After three fish it comes at 16, and
        // the rest is over.
        const float now = Time::SinceStartup();
        int shown = 0;
        for (Stretch& stretch : stretches) {
            // A rested stretch gets its fish in 7 of 10 passes, if it is in view.
            if (now - stretch.lastShown <= kStretchRest || Random::Value() >= kJumpChance || !stretch.InView())
                continue;
            stretch.lastShown = now;
            // Only the second and third fish wait, so the fish of a pass leap one after another.
            if (shown > 0) co_await Seconds{kTimeBetweenFish};
            SpawnFish(stretch);
            if (++shown == kMostFishInAPass) break;
        }
    }
}

// Animals on locked areas

constexpr float kAnimalCheckInterval = 3;
constexpr float kAnimalStay = 30;
constexpr float kAnimalsPerArea = 0.3f;

// The areas out of view that have no animal, once those whose time is up have left.
std::vector<Ref<BlockArea>> VacantAreas() {
    std::vector<Ref<BlockArea>> vacant;
    for (const auto& area : BuildingMgr::instance().GetBuildingListByConfigId<BlockArea>(BuildingId::BlockArea)) {
        // An area in view is left alone altogether: an animal whose 30 seconds are up stays until
        // the player looks away.
        if (area->pBuilding()->pBuildingGO()->ActiveSelf()) continue;
        const float since = area->pCreateAnimalTi();
        if (since > 0 && Time::SinceStartup() - since > kAnimalStay) area->DestroyAnimal();
        // Asked after the removal above, so an area just emptied can be restocked in the same
        // pass.
        if (!area->hasAnimal()) vacant.push_back(area);
    }
    return vacant;
}

void RestockAreas() {
    // Comes before the test of the flag, because it also sends old animals away, and that goes on
    // while no new ones may come.
    std::vector<Ref<BlockArea>> vacant = VacantAreas();
    if (NPCMgr::m_DontShow3DNPC) return;
    // The number is a share of the vacant areas, but it is held against all animals now out. With
    // 10 vacant the target is 3, so if 2 are out, one comes. A single vacant area gives 0.
    const int wanted = Math::RoundToInt(kAnimalsPerArea * static_cast<float>(vacant.size()));
    while (BlockArea::ANIMALS_TOTAL_COUNT < wanted && !vacant.empty()) {
        // The upper bound must be exclusive, as an index equal to the size would be past the end.
        const auto drawn = vacant.begin() + Random::Range(0, static_cast<int>(vacant.size()));
        (*drawn)->CreateAnimal();
        // Drawn areas go even if CreateAnimal found no place there, so the loop ends after at most
        // one try for each.
        vacant.erase(drawn);
    }
}

Sequence CorAreaAnimals() {
    while (true) {
        if (IsOnHomeScene()) RestockAreas();
        co_await Seconds{kAnimalCheckInterval};
    }
}

}  // namespace

void CreateWhale() {
    CreateOnce(m_WhaleGO, "fish_jingyu");
    CreateOnce(m_WhaleGO2, "fish_jingyu2");
}

void CreateDiver() {
    CreateOnce(m_SwimmingGO, "leo2b");
    CreateOnce(m_ZhanTaiNpcGO, "zhantai");
    CreateOnce(m_DiverGO1, "diver2");
    // Must follow the creation, since ShowZhanTaiNpc does nothing while there is no figure. A call
    // that came too early is made good here, as the state is asked for afresh.
    ShowZhanTaiNpc(TrainMgr::instance().IsTrainSystemUnlock());
}

void ShowZhanTaiNpc(bool shown) {
    if (m_ZhanTaiNpcGO) m_ZhanTaiNpcGO->SetActive(shown);
}

void StartCheckAndPlayFishJumpWater() { m_CorStartCheckAndPlayFishJumpWater.Restart(CorFishJumps()); }

void StartCheckUnlockAreaAnimals() { m_CorCheckUnlockAreaAnimals.Restart(CorAreaAnimals()); }

}  // namespace tamwick::GameConfig
