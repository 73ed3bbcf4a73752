#pragma once

#include "app/update/start_pages.h"
#include "town/registry/town_rebuild.h"
#include "ui/page/modal_page.h"

namespace tamwick {

// Covers the screen from the login until the town stands. Its bar creeps towards a ceiling that the login and the
// rebuild raise, so that it never runs ahead of them.
class UIPLogin final : public UIProgressPage, public RebuildProgress {
public:
    UIPLogin() : UIProgressPage({0.5f, 1}, "UIPLogin.Unreachable") {}
    void StartPlayProgress();
    void SetText(const std::string& text) override { SetProgressTxt(text); }
    void SetMaxProgress(float maxValue) override { m_MaxProgressValue = maxValue; }
    // Doubles the speed and lifts the ceiling.
    void FasterProgress(bool canFinishProgress) override;
    void OnDone(bool success);
    // The news of a login on its way, unless the page is saying what holds the start up.
    void SayLoggingIn();

    void HideRetyrBtn() { ShowRetry(false); }
    void ShowRetyrBtn() { ShowRetry(true); }

private:
    void OnShow() override;
    void OnComponentDestroy() override;
    // Where the start was held up, the discovery asks again at once, as the update page's retry does, and ends with a
    // login; otherwise a new login starts.
    void Retry() override;
    Sequence CorPlayProgress();

    float m_AllTime = 15;  // seconds for the whole bar
    float m_MaxProgressValue = 0.01f;
    bool m_CanFinishProgress = false;
    SequenceHandle m_CorPlayProgress;
};

// The server has ended the session for good. The player has to leave the game.
class UIPLogout final : public UIModalPage {
public:
    static inline bool LOGOUT_SHOWING = false;

    UIPLogout() : UIModalPage(BackgroundTap::Ignored) {}
    static void ShowWithData();

private:
    void OnHide() override;
};

}  // namespace tamwick
