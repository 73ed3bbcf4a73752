#pragma once

#include "ui/page/modal_page.h"

// The small pages that open from the settings.
namespace tamwick {

class Image;

// Three switches, which count only once they are confirmed.
class UIPOtherSetting final : public UIModalPage {
public:
    static constexpr float OPEN_POS_X = 64.8f;
    static constexpr float CLOSE_POS_X = 18.2f;
    static constexpr float SWITCH_ANIMATION_TIME = 0.2f;

    static void ChangeSwitchState(Image& imgBG, const Ref<Node>& imgSwitch, bool isOn, bool needAnimate);

    void OnCreateChild() override;

private:
    void OnShow() override;
    void BindSwitch(std::string_view row, bool& isOn);
    void OnConfirm();

    bool m_IsUseDiamondOn = true;
    bool m_IsShowHeadOn = true;
    bool m_IsJoinCoopSeasonalOn = true;
};

// There are no notifications to set; the page says so.
class UIPNoticeSetting final : public UIModalPage {
public:
    void OnCreateChild() override;
};

// The version, and the player's invitation code.
class UIPGameAbout final : public UIModalPage {
public:
    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnCopy();
};

}  // namespace tamwick
