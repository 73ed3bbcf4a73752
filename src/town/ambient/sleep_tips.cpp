// The letters that rise from a building with nothing to do.

#include "engine/base/time.h"
#include "engine/tween/tween.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/game_config.h"
#include "player/player_mgr.h"
#include "town/ambient/ambient_loop.h"
#include "town/ambient/town_life.h"
#include "town/building_mgr.h"
#include "town/node_pool.h"
#include "town/random_pick.h"
#include "ui/sprites.h"

namespace tamwick::GameConfig {
namespace {

constexpr float kCheckInterval = 5;
constexpr int kMostPlays = 3;
// Added to the node's world position, so the letters start above the building and not inside it.
constexpr Vec3 kStartOffset{0, 1.5f, 0};
// The tips start 0, 1.1, 2.2 and 3.3 seconds into the play and each rises for 4.5, so the last is
// gone after 7.8 seconds.
constexpr int kTipsInAPlay = 4;
constexpr float kTimeBetweenTips = 1.1f;
constexpr float kRiseTime = 4.5f;
constexpr Vec3 kRise{0.5f, 2.5f, 0};
constexpr Vec3 kFacingCamera{30, 45, 0};

AmbientLoop m_CorCheckAndPlayBuildingZZZZZ;
// Plays begun but not yet ended. PlayBuildingZZZZZ raises it for any caller, but only
// TryToFallAsleep holds it against kMostPlays.
int m_BuildingZZZZZPlayingCount = 0;
NodePool m_ZZZTipGOCache("ZZZTipGOCacheRoot");

void RaiseTip(Vec3 from, const Action& onGone) {
    const Ref<Node> tip = m_ZZZTipGOCache.TakeOrCreate("zzz_tip");
    const Ref<SpriteRenderer> letter = tip->Get<SpriteRenderer>();
    letter->SetSprite(GetSprite(PlayerMgr::instance().pLanguage() == ELangType::CHS ? "tip30" : "tip31"));
    const auto setAlpha = [letter](float alpha) { letter->SetColor({1, 1, 1, alpha}); };
    // A tip from the pool still has the look its last rise left, faded out and shrunk, so alpha,
    // place, scale and angle are all set anew.
    setAlpha(1);
    tip->SetPosition(from);
    tip->SetLocalScale(0);
    tip->SetEuler(kFacingCamera);

    Tween::Scale(tip, Vec3(1), 1);
    Tween::Scale(tip, Vec3(0.3f), 2.5f).SetDelay(1.5f);
    Tween::Rotate(tip, kFacingCamera + Vec3(0, 0, 7), 1);
    Tween::Rotate(tip, kFacingCamera + Vec3(0, 0, -22), 2.5f).SetDelay(1);
    // The fade runs from 1.8 to 4.0 seconds and the shrinking from 1.5 to 4.0, both within the
    // rise of 4.5.
    Tween::Value(tip, 1.0f, 0, 2.2f, setAlpha).SetDelay(1.8f);
    // The rise outlasts all the others.
    const auto putAway = [tip, onGone] {
        // By now no other tween should be running on the tip, or it would go on changing the node
        // after its next user has taken it.
        m_ZZZTipGOCache.Put(tip);
        onGone();
    };
    Tween::Move(tip, from + kRise, kRiseTime).SetEase(Ease::InSine).OnComplete({tip, putAway});
}

void TryToFallAsleep() {
    const BuildingMgr& town = BuildingMgr::instance();
    if (!IsOnHomeScene() || m_BuildingZZZZZPlayingCount >= kMostPlays) return;
    if (town.pIsBuildingEditorState() || town.pIsRoadEditorState()) return;
    if (const Ref<Building> sleeper = RandomPick(town.GetBuildingListCanPlayZZZZZ())) {
        PlayBuildingZZZZZ(sleeper, sleeper->node().Position() + kStartOffset);
    }
}

Sequence CorSleepers() {
    while (true) {
        TryToFallAsleep();
        co_await Seconds{kCheckInterval};
    }
}

}  // namespace

void StartCheckAndPlayBuildingZZZZZ() { m_CorCheckAndPlayBuildingZZZZZ.Restart(CorSleepers()); }

void PlayBuildingZZZZZ(const Ref<Building>& building, Vec3 position) {
    building->m_IsPlayingZZZZZ = true;
    building->m_LastPlayZZZZZTime = Time::SinceStartup();
    ++m_BuildingZZZZZPlayingCount;

    // The play is over when its first tip has gone.
    const Action endPlay{Forever, [building] {
                             // The count goes down even if the building has gone meanwhile, or its
                             // play would hold a place for good.
                             --m_BuildingZZZZZPlayingCount;
                             if (building) building->m_IsPlayingZZZZZ = false;
                         }};
    for (int i = 0; i < kTipsInAPlay; ++i) {
        // Only the first tip carries endPlay. If all four did, one play would lower the count four
        // times.
        const Action onGone = i == 0 ? endPlay : Action{};
        DelayDo(kTimeBetweenTips * static_cast<float>(i), {Forever, [=] { RaiseTip(position, onGone); }});
    }
}

}  // namespace tamwick::GameConfig
