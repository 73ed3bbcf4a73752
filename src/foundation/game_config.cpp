#include "foundation/game_config.h"

#include <unordered_map>

#include "engine/base/time.h"
#include "engine/scene/timers.h"
#include "foundation/convert_helper.h"

namespace tamwick::GameConfig {
namespace {

bool g_Initialised = false;
bool g_Online = false;
std::function<uint64_t()> g_Timestamp;
std::unordered_map<int, TimerHandle> g_Timers;
int g_LastTimerId = 0;

template <class Delay>
int StartTimer(TimerHandle (*start)(Delay, Action), Delay delay, OnDelayDo callback) {
    const int id = ++g_LastTimerId;
    const auto fire = [id, callback = std::move(callback)] {
        callback();
        g_Timers.erase(id);
    };
    g_Timers[id] = start(delay, {Forever, fire});
    return id;
}

}  // namespace

void Init(std::string_view versionName, int versionCode) {
    if (!std::exchange(g_Initialised, true)) OnInit(versionName, versionCode);
}

void OnInit(std::string_view versionName, int versionCode) {
    GAME_VERSION = versionName;
    VERSION_CODE = versionCode;
}

std::array<uint8_t, 3> GetGameVersion() {
    std::vector<int> parts = ConvertHelper::StringToIntArray(GAME_VERSION, 0, '.');
    std::array<uint8_t, 3> version;
    parts.resize(version.size());
    std::ranges::copy(parts, version.begin());
    return version;
}

bool IsOnHomeScene() {
    return !m_IsOnFishHunter && !m_IsOnScience && !m_IsVisitingOther && !m_IsInHouse && !m_IsInHouseWhenVisitOther;
}

bool ONLINE() { return g_Online; }

void ONLINE(bool online) {
    g_Online = online;
    OnlineAssigned.Raise(online);
}

bool CheckIfOnline(bool noTip) {
    if (!g_Online && !noTip) OfflineTipWanted.Raise();
    return g_Online;
}

uint64_t GetGameTimestamp() { return g_Timestamp ? g_Timestamp() : Math::RoundToInt(Time::SinceStartup()); }

void SetGameTimestampSource(std::function<uint64_t()> source) { g_Timestamp = std::move(source); }

int DelayDo(float seconds, OnDelayDo callback) { return StartTimer(Timers::After, seconds, std::move(callback)); }

int DelayFramesDo(int frames, OnDelayDo callback) {
    return StartTimer(Timers::AfterFrames, std::max(frames, 1), std::move(callback));
}

int DelayRealTimeDo(float seconds, OnDelayDo callback) {
    return StartTimer(Timers::AfterRealSeconds, seconds, std::move(callback));
}

bool StopDelayDo(int id) {
    const auto timer = g_Timers.extract(id);
    if (timer) timer.mapped().Cancel();
    return !timer.empty();
}

void StopAllDelayDo() {
    for (const auto& [id, timer] : g_Timers) timer.Cancel();
}

}  // namespace tamwick::GameConfig
