#pragma once

#include "ui/page/page_core.h"

namespace tamwick {

class Text;

// What the loading, update and login pages share: the title picture with a bar on it. The three follow each other
// and show one bar for the whole start, each filling its own stretch of it. The bar never moves back, though a
// page's own progress may (the next bundle's load, a retry): it waits until that has caught up.
class UIProgressPage : public UIPageCore {
public:
    // The page's own progress, not the bar's.
    float GetProgressValue() const { return m_Progress; }
    // Held between 0 and 1.
    void SetProgressValue(float progress);
    void SetProgressTxt(std::string_view text);

    // Something holds the start up that the player should know of (the server does not answer, or will not take the
    // town in yet): the status line says so and offers to try again at once, while the game goes on asking by itself.
    // The page's own news waits until it is over.
    void ShowHeldUp(std::string_view text);
    // The server that the start waits for does not answer, said in the page's own words, naming it.
    void ShowUnreachable(const std::string& address);
    // What held the start up is over, or the player tries again. Gives whether the page had said that it was held up.
    bool EndHeldUp();
    bool pHeldUp() const { return m_HeldUp; }

    void OnCreateChild() override;

protected:
    struct Stretch {
        float from;
        float to;
    };
    // The update page speaks in capitals and the login page does not, so each says "unreachable" with a text of its
    // own.
    UIProgressPage(Stretch stretch, std::string_view unreachableText)
        : m_Stretch(stretch), m_UnreachableText(unreachableText) {}

    void OnShow() override;
    void OnHide() override;
    void OnComponentDestroy() override;
    // Keeps the picture covering a window that is resized.
    void OnRectChanged() override;
    // The town has been entered: the next start's bar begins afresh.
    static void EndOfTheStart();
    // The retry under the status line, on the pages that have one.
    void ShowRetry(bool shown);
    // A tap on it, which has hidden it.
    virtual void Retry() {}

private:
    void CoverTheTown(bool cover);

    const Stretch m_Stretch;
    const std::string_view m_UnreachableText;
    float m_Progress = 0;
    bool m_CoversTheTown = false;
    bool m_HeldUp = false;
    Ref<Node> m_ImgBG;
    Ref<Node> m_Mask;
    Ref<Text> m_TxtInfo;
    Ref<Node> m_BtnRetry;
};

// Shown while the scene changes.
class UIPLoading final : public UIProgressPage {
public:
    UIPLoading() : UIProgressPage({0, 0.15f}, {}) {}
    void SetProgress(int percent) { SetProgressValue(static_cast<float>(percent) / 100); }

private:
    void OnShow() override;
};

// Shown during the server discovery and the resource update; offers a retry when that fails.
class UIPCheckUpdate final : public UIProgressPage {
public:
    UIPCheckUpdate() : UIProgressPage({0.15f, 0.5f}, "UIPCheckUpdate.Unreachable") {}
    void SetProgress(float progress, std::string_view text);
    void OnDone(bool success);

private:
    void OnCreateChild() override;
    void OnShow() override;
    void Retry() override;

    Ref<Node> mBtnClose;
};

// The directory wants a newer game. There is no way past it.
class UIPUpgrade final : public UIPageCore {
public:
    static void ShowWith(std::string upgradeUrl);

private:
    void OnCreateChild() override;
    void OnHide() override;

    std::string m_UpgradeUrl;
};

// The service is closed. There is no way past it.
class UIPClosedNotice final : public UIPageCore {
public:
    static void ShowWith();

private:
    void OnHide() override;
};

}  // namespace tamwick
