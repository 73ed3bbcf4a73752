#pragma once

#include "engine/core/ref.h"

namespace tamwick {

class Image;
class Node;
class Text;

// The part of the HUD with the road editor's controls: first the choice of a road or the eraser, then OK and Cancel.
class HudRoadBar {
public:
    // Puts away whichever of the two panels is up.
    void HideRoadPanels();

    Ref<Node> pBtnRoadEditorEntry, pRoadPickBtnsPanel, pRoadEditorBtnsPanel;
    Ref<Node> m_ImgRoadDelSelect, m_BtnRoadEditorExit;

protected:
    void Bind();

private:
    void OnClickRoadEntry();
    void OnClickRoadExit();
    void OnPickRoad(int roadId, const Ref<Node>& picture);
    void OnClickRoadOk();
    void OnClickRoadCancel();
    void SlidePicker(bool in);
    void BackToPicker();

    Ref<Image> m_ImgOPRoadIcon;
    Ref<Text> m_TxtRoadEditTip;
};

}  // namespace tamwick
