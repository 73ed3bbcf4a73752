/*
 * Checks the view every two seconds and plays a clip of land or of water when the kind changes or
 * when the last clip is old enough. The checking sequence works on two shared soundscapes and
 * remembers which it played last and when. The direct play and stop functions reach the same
 * soundscapes but leave that memory alone.
 */
#include "town/ambient/ambience.h"

#include "engine/base/time.h"
#include "fx/audio/audio_system.h"
#include "fx/audio/game_sounds.h"
#include "town/ambient/ambient_loop.h"
#include "town/map/tilemap_mgr.h"
#include "town/random_pick.h"

namespace tamwick::GameConfig {
namespace {

constexpr TilemapMgr::Range kLakeColumns{45, 53};
constexpr TilemapMgr::Range kLakeRows{35, 43};
constexpr std::array<Vec2, 4> kViewSamples{{{0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}}};
constexpr float kCheckInterval = 2;

// The clips of land or of water. Each keeps its handle for the whole run.
class Soundscape {
public:
    static constexpr int kSlots = 3;

    explicit Soundscape(std::array<const char*, kSlots> clips) : m_Clips(clips) {}

    void Play() {
        std::vector<int> slots{0, 1, 2};
        // At first the last slot is -1 and nothing is removed; after slot 1 the choice is between
        // 0 and 2.
        std::erase(slots, m_LastSlot);
        m_LastSlot = RandomPick(slots);
        ObjSoundPtr& sound = m_Sounds[m_LastSlot];
        if (!sound) sound = AudioSystem::instance().pSound().CreateSound(SoundContent{m_Clips[m_LastSlot]});
        if (!sound) return;
        // The handle is kept between plays, and an earlier fade may have left it quiet.
        sound->pVolume(1);
        sound->Play();
    }

    void FadeOut() const {
        for (const ObjSoundPtr& sound : m_Sounds) {
            if (sound && sound->pIsPlaying()) FadeOutAndStopSound(sound);
        }
    }

private:
    std::array<const char*, kSlots> m_Clips;
    std::array<ObjSoundPtr, kSlots> m_Sounds;
    int m_LastSlot = -1;
};

Soundscape m_LandEnvironmentSound({"Birds2", "Birds4", "Birds5"});
Soundscape m_WaterEnvironmentSound({"wave1", "wave2", "wave1"});
Soundscape* m_LastPlayEvtSoundType = &m_LandEnvironmentSound;
float m_LastPlayEvtSoundTime = 0;
float m_ChangeSoundFreq = 10;
AmbientLoop m_CorCheckAndPlayEvtSound;

bool ShowsOpenWater(Vec2 screenPoint) {
    const TileUnit* tile = TilemapMgr::instance().GetTileOnScreenByNormalized(screenPoint.x, screenPoint.y);
    // A point with no tile under it counts as land.
    return tile && tile->terrain() == TerrainType::Water && !IsLakeArea(tile->Index());
}

void PlayForView() {
    Soundscape& wanted =
        std::ranges::any_of(kViewSamples, ShowsOpenWater) ? m_WaterEnvironmentSound : m_LandEnvironmentSound;
    const float now = Time::SinceStartup();
    // A change of kind skips the wait. For the same kind, a clip started at 100 s with a spell of
    // 12 is followed at the first check after 112.
    if (&wanted == m_LastPlayEvtSoundType) {
        if (now - m_LastPlayEvtSoundTime <= m_ChangeSoundFreq) return;
        m_ChangeSoundFreq = Random::Range(10.0f, 15.0f);
    }
    // The old sound fades before the new one starts: when the kind is unchanged both are the same
    // soundscape, and the other order would fade the new clip too.
    std::exchange(m_LastPlayEvtSoundType, &wanted)->FadeOut();
    wanted.Play();
    m_LastPlayEvtSoundTime = now;
}

Sequence CorCheckAndPlayEvtSound() {
    co_await Seconds{Random::Range(2.0f, 5.0f)};
    while (true) {
        PlayForView();
        co_await Seconds{kCheckInterval};
    }
}

}  // namespace

void StartCheckAndPlayEvtSound() { m_CorCheckAndPlayEvtSound.Restart(CorCheckAndPlayEvtSound()); }

void StopEvtSound() { m_CorCheckAndPlayEvtSound.Stop(); }

void PlayLandEnvSound() { m_LandEnvironmentSound.Play(); }

void PlayWaterEnvSound() { m_WaterEnvironmentSound.Play(); }

void StopLandEnvSound() { m_LandEnvironmentSound.FadeOut(); }

void StopWaterEnvSound() { m_WaterEnvironmentSound.FadeOut(); }

bool IsLakeArea(TilePos tile) { return kLakeColumns.Contains(tile.x) && kLakeRows.Contains(tile.y); }

}  // namespace tamwick::GameConfig
