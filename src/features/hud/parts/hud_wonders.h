#pragma once

#include <array>
#include <span>

#include "features/hud/parts/hud_motion.h"

namespace tamwick {

class Image;

// The part of the HUD with the wonder button, and the row of wonder effects that are in force.
class HudWonders {
public:
    static constexpr uint32_t UNLOCK_LEVEL = 12;

    void ShowBtnMiracleEntry();
    void HideBtnMiracleEntry() { LaterHideMiracleIcon(); }
    void LaterHideMiracleIcon();
    void ShowImgUsingMiracleEntry();
    void HideImgUsingMiracleEntry();

    // Rebuilds the row from the player's wonder slots.
    void RefreshUsingMiracleIcon();
    void ShowEffectIcons(std::span<const int> effectIds);
    // Folds the row, if it is unfolded.
    void CloseUsingMiracleImgList();

    Ref<Node> pBtnMiracle, pRectUsingMiracle;
    std::array<Ref<Image>, 5> pImgEffectIcon;
    bool m_IsUsingMiracleImgOpen = false;

protected:
    void Bind();

private:
    void OnClickOpenList();

    HudPopUp m_Button, m_Row;
    Ref<Node> m_ImgOpenUsingMairacleList;
    bool m_RectUsingMiracleVisible = false;
};

}  // namespace tamwick
