#pragma once

#include "engine/scene/component.h"

namespace tamwick {

enum class EPageMode { Camera2D, World3D };
// Urgency is drawn between Normal and Block.
enum class EPageStage { Scene, Normal, Block, Loading, FloatTips, OutFocus, Urgency };
enum class EPageLayer { Background, Normal, Popup, Guide, MsgDlg };
enum class EShowBring { Top, Back, None };
enum class EPenetrateType { No, Yes };

// How dark it gets behind a modal page, and in how many seconds.
struct BackDark {
    float pAlpha = 0.6f;
    float pTime = 0.3f;
};

// The settings on the root of every page template:
//     <UIPageInterface stage="Normal" layer="Popup" modal="true" backDark="0.6 0.3"/>
class UIPageInterface final : public Component {
public:
    EPageMode pPageMode = EPageMode::Camera2D;
    EPageStage pPageStage = EPageStage::Normal;
    EPageLayer pPageLayer = EPageLayer::Normal;
    bool pStatic = false;
    // Above the other pages of its stage and layer.
    bool pAlwaysOnTop = false;
    // Where showing puts a page that is not modal.
    EShowBring pShowBring = EShowBring::Top;
    // Whether touches pass through the page.
    EPenetrateType pPenetrate = EPenetrateType::No;
    bool pModal = false;
    BackDark pBackDark;
    bool pMask = false;

    void Describe(Settings& s) override;
};

}  // namespace tamwick
