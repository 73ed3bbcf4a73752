/*
 * Picks an advert service by weight, plays its video and hands the outcome to whoever asked for
 * it. Init sets up both services; ShowRewardedVideo keeps the caller's callback in
 * m_OnRewardVideoFinish, and Report takes it out again.
 */
#include "features/signin/ads_mgr.h"

#include "engine/scene/timers.h"
#include "foundation/weighted_draw.h"
#include "protocol/records/directory.h"

namespace tamwick {

void AdsMgr::Init(const wire::Dir2C_GetGameServerInfo& answer) {
    if (std::exchange(m_Inited, true)) return;
    m_AdUnitRewardedAdUnitId = answer.m_FirstAdsId;
    // A weight of zero or less from the server leaves the default of 10 in place.
    if (answer.m_FirstAdsWeight > 0) AdUnitWeight = answer.m_FirstAdsWeight;
    if (answer.m_SecondAdsWeight > 0) PlacementAdsWeight = answer.m_SecondAdsWeight;

    m_Placements.onFinish = {this, &AdsMgr::OnPlacementAdsDidFinish};
    m_Placements.Initialize(answer.m_SecondAdsId);
    CreateAndLoadRewardedAd_AdUnit();
}

void AdsMgr::CreateAndLoadRewardedAd_AdUnit() {
    // The fresh object has no callbacks, so both are bound again before loading. Closing a video
    // leads back here, which gets the next one ready.
    m_RewardedAd = {};
    m_RewardedAd.onUserEarnedReward = {this, [this] { Report(EAdRes::Success); }};
    m_RewardedAd.onClosed = {this, &AdsMgr::CreateAndLoadRewardedAd_AdUnit};
    m_RewardedAd.Load(m_AdUnitRewardedAdUnitId);
}

void AdsMgr::ShowRewardedVideo(Callback<EAdRes> onFinish) {
    m_OnRewardVideoFinish = std::move(onFinish);
    // A service that is not ready weighs 0. With both ready at 10 and 30, the second is drawn
    // three times in four.
    const std::array weights{m_Placements.IsReady(PlacementRewardedVideoId) ? PlacementAdsWeight : 0,
                             m_RewardedAd.IsLoaded() ? AdUnitWeight : 0};
    const auto drawn = Random::Weighted(weights);
    if (!drawn) {
        // The member is emptied before the call, so the callback can ask for another video without
        // its new callback being wiped.
        std::exchange(m_OnRewardVideoFinish, nullptr)(EAdRes::Failed);
    } else if (*drawn == 0) {
        LAST_PLAY_AD_TYPE = PLACEMENT_SERVICE;
        m_Placements.Show(PlacementRewardedVideoId);
    } else {
        LAST_PLAY_AD_TYPE = AD_UNIT_SERVICE;
        m_RewardedAd.Show();
    }
}

void AdsMgr::OnPlacementAdsDidFinish(PlacementAds::ShowResult result) {
    switch (result) {
        case PlacementAds::ShowResult::Finished: return Report(EAdRes::Success);
        case PlacementAds::ShowResult::Skipped: return Report(EAdRes::Skid);
        case PlacementAds::ShowResult::Failed: return Report(EAdRes::Failed);
    }
}

void AdsMgr::Report(EAdRes result) {
    // The callback is taken out now but called a frame later, so a request made in between keeps
    // its own.
    Timers::AfterFrames(1,
                        {this, [finish = std::exchange(m_OnRewardVideoFinish, nullptr), result] { finish(result); }});
}

}  // namespace tamwick
