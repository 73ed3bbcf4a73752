#pragma once

#include "ui/page/page_core.h"

namespace tamwick {

class Text;

// What the loading, update and login pages share: the title picture with a bar on it.
class UIProgressPage : public UIPageCore {
public:
    float GetProgressValue() const;
    // Held between 0 and 1.
    void SetProgressValue(float progress);
    void SetProgressTxt(std::string_view text);

    void OnCreateChild() override;

protected:
    void OnShow() override;
    // Keeps the picture covering a window that is resized.
    void OnRectChanged() override;

private:
    Ref<Node> m_ImgBG;
    Ref<Node> m_Mask;
    Ref<Text> m_TxtInfo;
};

// Shown while the scene changes.
class UIPLoading final : public UIProgressPage {
public:
    void SetProgress(int percent) { SetProgressValue(static_cast<float>(percent) / 100); }

private:
    void OnShow() override;
};

// Shown during the server discovery and the resource update; offers a retry when that fails.
class UIPCheckUpdate final : public UIProgressPage {
public:
    void SetProgress(float progress, std::string_view text);
    void OnDone(bool success);

private:
    void OnCreateChild() override;
    void OnShow() override;
    void Retry();

    Ref<Node> mBtnRetry;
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
