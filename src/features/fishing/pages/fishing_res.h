#pragma once

#include <array>
#include <functional>
#include <memory>

#include "ui/events/swipe_way.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class FishingArea;
class Image;
class Text;

// A fish caught with the rod: its weight runs up a scale marked with its three bands, then its medal and, for a
// first catch or a best weight, a banner. Closing it takes the fish.
class UIPFishingRes final : public UIModalPage {
public:
    UIPFishingRes() : UIModalPage(BackgroundTap::Ignored) {}
    static Ref<UIPFishingRes> AnimationShowWithData(std::shared_ptr<FishingArea> area, bool firstShow);
    void OnCreateChild() override;
    void CollectFishItem();
    bool pCanCollect() const { return m_CanCollect; }
    bool pIsNewFish() const { return m_NewFish; }
    bool pIsNewRecord() const { return m_NewRecord; }

protected:
    void OnShow() override;

private:
    Sequence CorWeight(float weight, float maxW);
    Vec3 ScalePoint(float share) const;

    std::shared_ptr<FishingArea> m_FishingAreaUnit;
    bool m_FirstShow = false, m_NewFish = false, m_NewRecord = false, m_CanCollect = false;
    Ref<Node> m_ImgClose, m_WeightPanelFlag, m_FlagFromPos, m_FlagToPos, m_ImgWeightClass, m_NewRecordBanner;
    Ref<Node> m_CopperDegree, m_SilverDegree, m_GoldDegree, m_ImgFishIcon;
    Ref<Image> m_FlagWeightIcon, m_ImgWeightSliderHandle;
    Ref<Text> m_TxtFishWeight, m_TxtFishName;
};

// The catches of a finished net, up to six, taken by a tap each or by one sweep of a finger.
class UIPFishingNetRes final : public UIModalPage {
public:
    static constexpr int SLOTS = 6;

    UIPFishingNetRes() : UIModalPage(BackgroundTap::Ignored) {}
    static Ref<UIPFishingNetRes> AnimationShowWithData(std::shared_ptr<FishingArea> area);
    void OnCreateChild() override;
    // Takes the catch of slot `idx` if `touches` says the finger met it. False only when the barn is full, which stops
    // the caller.
    bool Collect(int idx, const std::function<bool(const Ref<Node>&)>& touches);
    Ref<Node> pSlot(int idx) const { return m_ImgFishItemList[idx]; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnPointerUp(PointerEvent& event);
    void OnClickClose();
    void OnBeginDragPage(PointerEvent& event);
    void OnDragPage(PointerEvent& event);
    void OnEndDragPage();

    std::shared_ptr<FishingArea> m_FishingAreaUnit;
    std::array<Ref<Node>, SLOTS> m_ImgFishItemList;
    Ref<Node> m_ImgClose;
    bool m_BeginDrag = false, m_PointerUpCollectFlag = false;
    SwipeWay m_Sweep;
};

}  // namespace tamwick
