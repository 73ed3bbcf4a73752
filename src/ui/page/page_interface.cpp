/*
 * Maps the settings of a page template onto the fields that place the page and set its modal
 * darkness.
 */
#include "ui/page/page_interface.h"

#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(UIPageInterface);

void UIPageInterface::Describe(Settings& s) {
    s.Enum("mode", pPageMode, {"Camera2D", "World3D"});
    // The names follow the enum's declaration order, not the drawing order, so Urgency stands
    // last.
    s.Enum("stage", pPageStage, {"Scene", "Normal", "Block", "Loading", "FloatTips", "OutFocus", "Urgency"});
    s.Enum("layer", pPageLayer, {"Background", "Normal", "Popup", "Guide", "MsgDlg"});
    s.Enum("showBring", pShowBring, {"Top", "Back", "None"});
    s("static", pStatic);
    s("alwaysOnTop", pAlwaysOnTop);
    s("modal", pModal);
    s("mask", pMask);

    bool penetrate = pPenetrate == EPenetrateType::Yes;
    s("penetrate", penetrate);
    pPenetrate = penetrate ? EPenetrateType::Yes : EPenetrateType::No;

    // Two numbers in one setting: "0.6 0.3" gives alpha 0.6 and 0.3 seconds.
    Vec2 backDark{pBackDark.pAlpha, pBackDark.pTime};
    s("backDark", backDark);
    pBackDark = {backDark.x, backDark.y};
}

}  // namespace tamwick
