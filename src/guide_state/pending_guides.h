#pragma once

// A feature raises its flag when its guide should start as soon as the game is idle; the idle check lowers it.
namespace tamwick::GameConfig {

inline bool ToHiveGuideWhenGameIdle = false;
inline bool ToTrainGuideWhenGameIdle = false;
inline bool ToTrainSecondUnlockGuideWhenGameIdle = false;
inline bool ToTrainThirdUnlockGuideWhenGameIdle = false;
inline bool ToFishingGuideWhenGameIdle = false;
inline bool ToMainGuideWhenGameIdle = false;
inline bool ToBigBoatGuideWhenGameIdle = false;
inline bool ToTechGuideWhenGameIdle = false;
inline bool ToMiracleGuideWhenGameIdle = false;
inline bool ToGivingTreeGuideWhenGameIdle = false;
inline bool ToMarketGuideWhenGameIdle = false;
inline bool ToBeastGuideWhenGameIdle = false;
inline bool ToCollectionGuideWhenGameIdle = false;
inline bool ToUnlockGrassGuideWhenGameIdle = false;
inline bool ToHuntingGuideWhenGameIdle = false;
inline bool ToCoopGuideWhenGameIdle = false;
inline bool ToMineGuideWhenGameIdle = false;
inline bool ToThankMailGuideWhenGameIdle = false;
inline bool ToGuestVistorGuideWhenGameIdle = false;
inline bool ToHouseGuideWhenGameIdle = false;

}  // namespace tamwick::GameConfig
