#pragma once

#include "engine/scene/component.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "ui/tween/kill_delegate.h"

namespace tamwick {

class Image;
class Text;
class CanvasGroup;
struct Color;

// A box picture on a boat page: its need tag, its tick or helper, its help flag, and its animations.
class BoatOrderBoxEffect final : public Component {
public:
    Ref<Image> pImgBox() const { return m_ImgBox; }
    Ref<Node> pImgHelper() const { return m_ImgHelper; }
    Ref<Node> pImgTick() const { return m_ImgTick; }
    Ref<Node> pImgItemIcon() const { return m_ImgItemIcon; }
    Ref<Node> pImgHelpFlag() const { return m_ImgHelpFlag; }
    Ref<Node> pImgNeed() const { return m_ImgNeedBg; }

    // As the record has it; a helper's head shows the thank badge until thanked when `thankBadge` is on.
    void ShowState(const BoatBoxUnit& unit, bool thankBadge);
    void SetOpen();
    void SetClose();
    void SetItemNeed(int itemId, int count);
    void SetItemNeedNumCollor(Color color);
    void SetHelperIcon(int headIconRes);
    void ShowTick();
    void ShowHelperIcon(bool showThankIcon);
    void ShowNeed();
    void HideNeed();
    void ShowHelpFlag();
    void HideHelpFlag();
    void SetReqHelpColor();
    void SetNotReqHelpColor();

    void PlayLoad(int itemId, int count);
    void PlaySelect1();
    void PlaySelect2();
    void FadeIn();
    void FadeOut();
    void DoDestroy();

private:
    void OnCreate() override;
    void SetPictures(std::string_view cover, std::string_view box, std::string_view front, std::string_view need);
    void Wobble(float at);

    Ref<Image> m_ImgBox;
    Ref<Node> m_ImgHelper, m_ImgThank, m_ImgTick, m_ImgHelpFlag, m_ImgCover, m_ImgCoverFront, m_ImgNeedBg;
    Ref<Node> m_ImgItemIcon, m_ImgItemDrop, m_CoverFrom, m_CoverTo;
    Ref<Text> m_TxtItemNum;
    Ref<CanvasGroup> m_NeedGroup;
    TweenDelegateMgr::KillDelegate m_KillTweens;
    Vec2 m_BoxHome{0};
};

// One box of a boat page and the record it shows.
struct BoxUI {
    Ref<Node> m_RectTransform;
    BoatBoxNeedData m_NeedData;
    BoatBoxUnit* m_BoxUnit = nullptr;
    Ref<BoatOrderBoxEffect> m_Box;
    Ref<Node> m_HelpSentTip, m_HelpSentByOtherSeatTip;
};

using BoxUIArr = std::array<BoxUI, 3>;
using BoxAnchors = std::array<std::array<Ref<Node>, 5>, 3>;

struct BoxCount {
    std::array<int, 3> loaded{};  // by group
    int used = 0;                 // columns with boxes
};

// Shows the boxes of the columns in use with their needs, coloured by what the player holds, and places them: three
// boxes at anchors 1 to 3, two at anchors 4 and 5.
BoxCount CountAndLayOutBoxes(const std::array<BoxUIArr*, 3>& groups, const std::array<BoatBoxNeedData, 3>& columns,
                             const BoatOrderUnit& boat, const BoxAnchors& anchors);

}  // namespace tamwick
