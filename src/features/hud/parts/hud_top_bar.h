#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tamwick {

class Image;
class Node;

// The part of the HUD along the top edge: which of its buttons show, and what a tap on each does.
class HudTopBar {
public:
    // The connection lamp. Both do nothing before the page exists.
    static void Online();
    static void Offline();

    void ShowAllTopUI();
    void HideAllTopUI();
    // The level button makes room for the head icon.
    void ShowHeadIcon();
    void HideHeadIcon();
    // Shows from the wonders' level on, or earlier once a gem is held.
    void ShowBtnGemEntry();
    void HideBtnGemEntry();
    static uint32_t GetAllGemCount();
    // One flag on the experience bar for each stage of the level that is still to come.
    void RefreshStageExpFlag();

    Ref<Image> pImgHeadIcon;
    Ref<Node> pBtnExpLvl, pBtnCoin, pBtnDiamond, pBtnGem, pBtnSetting, pBtnNews;

protected:
    void Bind();

private:
    friend class HudModes;

    void ShowCurrencies(bool shown);
    // Everything but the lamp and the currencies.
    void ShowProfile(bool shown);

    Ref<Node> m_ImgOffline;
    Ref<Node> m_ExpLvlPosWhenShowHeadIcon, m_ExpLvlPosWhenHideHeadIcon;
    Ref<Node> m_StageExpFlagForCopy, m_StageExpFlagMin, m_StageExpFlagMax;
    std::vector<Ref<Node>> m_ExpFlagGOList;
};

}  // namespace tamwick
