#pragma once

#include <array>
#include <string>

#include "engine/core/signal.h"

// Version, whereabouts and delayed calls. The namespace goes on in game_constants.h, game_helpers.h and game_text.h,
// and in the higher layers for whatever needs them.
namespace tamwick::GameConfig {

inline std::string GAME_VERSION = "1.0.1";
inline int VERSION_CODE = 2;
inline constexpr int BUILD = 3;
inline int RES_VERSION = 0;  // of the downloaded bundles
// Tables come from the configuration bundle, not from the built-in resources.
inline constexpr bool NeedLoadConfig = true;

// Only the first call counts.
void Init(std::string_view versionName, int versionCode);
void OnInit(std::string_view versionName, int versionCode);
// "1.0.1" as three bytes.
std::array<uint8_t, 3> GetGameVersion();

// The player is in the town, after login. Saving, uploading and idle guides wait for it.
inline bool IS_ENTER_GAME = false;
inline bool m_IsInHouse = false;
inline bool m_IsOnFishHunter = false;
inline bool m_IsOnScience = false;
inline bool m_IsVisitingOther = false;
inline bool m_IsInHouseWhenVisitOther = false;
// A story scene plays indoors, in its own sample rooms.
inline bool m_IsPlayingInDoorPlot = false;
// A story scene has faded the buildings, so no tips show over them.
inline bool m_DontShowNormalTip = false;
// The next gain of experience grants its rewards without their pages.
inline bool DONT_SHOW_LEVEL_UP_PAGE = false;
// Both apply to the next collect effect only: its count in the doubled colour, and shown even for one item.
inline bool PRODUCT_DOUBLE_COLORED_SWITCH = false;
inline bool FORCE_SHOW_COLLECT_NUM = false;

// In the player's own town, out of doors.
bool IsOnHomeScene();

// Connected and logged in. Every assignment raises OnlineAssigned, changed or not.
bool ONLINE();
void ONLINE(bool online);
inline Signal<bool> OnlineAssigned;
// To be asked before anything that needs the server. When offline it tells the player so, unless `noTip`.
bool CheckIfOnline(bool noTip = false);
inline Signal<> OfflineTipWanted;

// The server's clock in Unix seconds, by which everything stored is timed. The session supplies it.
uint64_t GetGameTimestamp();
void SetGameTimestampSource(std::function<uint64_t()> source);

// One-shot timers. None fires inside the call that starts it. Ids count up from 1, so 0 can stand for no timer.
using OnDelayDo = Action;
int DelayDo(float seconds, OnDelayDo callback);
int DelayDo(std::integral auto, OnDelayDo) = delete;  // write 1.0f for seconds, or use DelayFramesDo
int DelayFramesDo(int frames, OnDelayDo callback);
// Runs on while the time scale is 0.
int DelayRealTimeDo(float seconds, OnDelayDo callback);
// False when there is no such timer any more.
bool StopDelayDo(int id);
// Nothing that is pending will fire.
void StopAllDelayDo();

}  // namespace tamwick::GameConfig
