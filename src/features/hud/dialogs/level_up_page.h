#pragma once

#include <array>

#include "features/hud/dialogs/unlock_list.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// Greets a new level. OK, the only way out, pays the level's reward.
class UIPLevelUp final : public UIModalPage {
public:
    UIPLevelUp() : UIModalPage(BackgroundTap::Ignored) {}

    // The story goes on at these two levels.
    static inline Signal<> Chapter2Due, Chapter4Due;

    // Pays the current level's reward and arms the guides that belong to it.
    static void GiveLevelUpAwardAndDontShowPage(bool dontPlayAddItemEffect);
    // Before quitting: pays the reward of a page that is still open. False when nothing was owed.
    static bool SettleAward();

    void OnCreateChild() override;

private:
    static constexpr int kTrackPoints = 10;

    void OnShow() override;
    void SetUI();
    Vec2 PointOnTrack(float distance) const;
    Sequence CorPlayFly();
    Sequence CorScaleStar(float from, float to);
    void OnOk();

    Ref<Image> m_ImgReward;
    Ref<Text> m_TxtRewardCoin, m_TxtLevel;
    Ref<Node> m_ImgStar;
    UnlockList m_Unlocks;
    std::array<Vec2, kTrackPoints> m_AnimationPosList{};
    std::array<float, kTrackPoints> m_TrackDistanceCheck{};  // along the track, from its start
    bool m_StarLanded = false;
    bool m_AwardOwed = false;
};

}  // namespace tamwick
