#pragma once

#include <array>

#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// The player's switches, and the way to the other settings. Callers make the page and show it.
class UIPSetting final : public UIModalPage {
public:
    // Whether the version line says that the test servers are in use.
    static inline bool m_TestServer = false;
    // Without it the line has 0 for the server's port, which differs from run to run.
    static inline bool showsPort = true;

    // Tabs count from 1.
    void ClickTab(int tabPage);
    void SetMusicBtnState(bool isOn);
    void SetSoundBtnState(bool isOn);
    void RefreshConnectBtnText();
    // Refreshes the account button, if the page is open.
    static void OnConnectQZOpenIdSuccess();

    void OnCreateChild() override;
    void OnTick(float deltaTime) override;

private:
    static constexpr int kTabCount = 4;

    void OnShow() override;
    Ref<Node> Button(std::string_view path, std::function<void()> action);
    void BindSwitches();
    void OnConnect();

    Ref<Node> m_RectPage1, m_RectPage2, m_BtnMusic, m_BtnSound, m_ImgHookUseDiamond;
    Ref<Image> m_BtnConnect_page1;
    std::array<Ref<Image>, kTabCount> m_AllAdroningBtnList;
};

}  // namespace tamwick
