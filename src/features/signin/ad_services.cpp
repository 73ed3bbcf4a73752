/*
 * Plays a five-second countdown card as the video for both advert services and tells them whether
 * it ran to its end. A service's Show hands UIPAdvert::Play a callback, and the card calls it from
 * OnHide, whichever way it was closed. While a card is up neither service reports itself ready.
 */
#include "features/signin/ad_services.h"

#include "engine/base/time.h"
#include "ui/page/plain_dialog.h"
#include "ui/ui.h"

namespace tamwick {

// What the stand-in services show in place of a video.
class UIPAdvert final : public UIPlainDialog {
public:
    static bool IsShowing() { return !!UISystem::GetUIPage<UIPAdvert>(); }

    static void Play(Callback<bool /*watched*/> onClosed) {
        const auto page = UISystem::CreateAndGetUIPage<UIPAdvert>();
        page->m_OnClosed = std::move(onClosed);
        page->AnimationShow();
        page->Start(page->CorCountDown());
    }

    void OnCreateChild() override { Clickable("ImageBG/BtnSkip", &UIPAdvert::ClosePage); }
    void OnClickModalBackground() override {}

private:
    static constexpr float kLength = 5;

    Sequence CorCountDown() {
        // Unscaled time keeps the countdown independent of the game's time scale. With 4.2 seconds
        // left the bar is filled to 0.16 and the text reads 5.
        for (float left = kLength; left > 0; left -= Time::UnscaledDelta()) {
            Child<Image>("ImageBG/Bar/Fill")->SetFillAmount(1 - left / kLength);
            Child<Text>("ImageBG/Bar/Text")->SetText(fmt::format("{}", std::ceil(left)));
            co_await NextFrame{};
        }
        // Set before ClosePage because OnHide passes it on. If the page is no longer visible by
        // now, the skip stands.
        m_Watched = pVisible();
        ClosePage();
    }

    void OnHide() override {
        UIPlainDialog::OnHide();
        m_OnClosed(m_Watched);
    }

    Callback<bool> m_OnClosed;
    bool m_Watched = false;
};

bool PlacementAds::IsReady(std::string_view) const { return m_Initialized && !UIPAdvert::IsShowing(); }

void PlacementAds::Show(std::string_view) const {
    UIPAdvert::Play(
        {Forever, [finish = onFinish](bool watched) { finish(watched ? ShowResult::Finished : ShowResult::Skipped); }});
}

bool RewardedAd::IsLoaded() const { return m_Loaded && !UIPAdvert::IsShowing(); }

void RewardedAd::Show() {
    m_Loaded = false;
    // The callbacks are copied into the lambda, so onClosed may replace this RewardedAd while it
    // runs, as AdsMgr does.
    UIPAdvert::Play({Forever, [earned = onUserEarnedReward, closed = onClosed](bool watched) {
                         if (watched) earned();
                         closed();
                     }});
}

}  // namespace tamwick
