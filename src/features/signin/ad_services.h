#pragma once

#include <string>

#include "engine/core/callback.h"

// The two kinds of advert service. Both are stand-ins that need no network: their video is a card with a countdown.
namespace tamwick {

// Shows videos by the name of a placement, and keeps itself ready.
class PlacementAds {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    Callback<ShowResult> onFinish;

    void Initialize(std::string_view /*gameId*/) { m_Initialized = true; }
    bool IsReady(std::string_view placement) const;
    void Show(std::string_view placement) const;

private:
    bool m_Initialized = false;
};

// One video of an ad unit, which is loaded and can then be shown once.
class RewardedAd {
public:
    Action onUserEarnedReward;
    Action onClosed;

    void Load(std::string_view /*adUnitId*/) { m_Loaded = true; }
    bool IsLoaded() const;
    void Show();

private:
    bool m_Loaded = false;
};

}  // namespace tamwick
