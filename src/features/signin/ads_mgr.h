#pragma once

#include "engine/core/singleton.h"
#include "features/signin/ad_services.h"

namespace tamwick {

namespace wire {
struct Dir2C_GetGameServerInfo;
}

enum class EAdRes { Success, Skid, Failed, NoAd };

// Shows a rewarded video from one of two services, drawn by weight among those that have one ready.
class AdsMgr : public Singleton<AdsMgr> {
public:
    static constexpr int AD_UNIT_SERVICE = 1, PLACEMENT_SERVICE = 2;
    static constexpr std::string_view PlacementRewardedVideoId = "Rewarded_Android";

    static inline int PlacementAdsWeight = 10;
    static inline int AdUnitWeight = 10;
    // The service of the last video, or 0.
    static inline int LAST_PLAY_AD_TYPE = 0;

    // Only the run's first answer counts. Until then no video is ready.
    void Init(const wire::Dir2C_GetGameServerInfo& answer);
    // Without a video the result comes within the call. The ad-unit service gives none for a video that is skipped.
    void ShowRewardedVideo(Callback<EAdRes> onFinish);

private:
    void CreateAndLoadRewardedAd_AdUnit();
    void OnPlacementAdsDidFinish(PlacementAds::ShowResult result);
    void Report(EAdRes result);

    bool m_Inited = false;
    std::string m_AdUnitRewardedAdUnitId;
    PlacementAds m_Placements;
    RewardedAd m_RewardedAd;
    Callback<EAdRes> m_OnRewardVideoFinish;
};

}  // namespace tamwick
