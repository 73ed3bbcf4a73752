#pragma once

#include <string>

#include "town/building/building_function_compt.h"

namespace tamwick {

class ParticlePlay;
class UIPageCore;

// What fields and trees share: the countdown and its finish-now button, the sparkle of ripeness, and the way in which
// a harvest reaches the barn.
class Plant : public BuildingFunctionCompt {
public:
    enum GrowState { kEmpty, kSprouting, kHalfGrown, kRipe };

    GrowState pGrowState() const { return m_GrowState; }
    bool pHarvestable() const { return m_GrowState == kRipe; }
    virtual bool IsGrowing() const = 0;
    Ref<ParticlePlay> pCropParticle() const { return m_CropParticle; }

    void OnClickSpeedUp();
    // Pays, and has the plant ripen in the next frame.
    virtual void OnConfirmGrowSpeedUp() = 0;

    void DoDestroy() override;

protected:
    static GrowState StateAt(float progress) { return progress < 0.5f ? kSprouting : kHalfGrown; }
    static void RequestUpload();
    // Drops the selection and the drag's hold on the camera, so that the page which says why has the screen.
    static void GiveWayToDialog();

    // Every frame while growing.
    void ShowTimeLeft(float secondsLeft);
    int FinishNowPrice() const;
    void ShowSpeedUpUI(int itemId, float upOffset);
    void FadeSpeedUpUI();
    // Also withdraws an open question.
    void RemoveSpeedUpUI();
    // Selects a neighbour of the same sort that still grows, or else any, and brings it into view.
    void SelectNextGrowing() const;

    void ShowSparkle(float height, int sortingOrder);
    void RemoveSparkle();
    void GrantExperience(int itemId, int count, float height) const;
    Vec3 Above(float height) const;

    GrowState m_GrowState = kEmpty;
    int m_GrowTimeRemain = 0;  // rounded up; the price is taken from this
    Ref<UIPageCore> m_ConfirmPage;

private:
    Ref<Building> FindNextGrowing() const;

    Ref<Node> m_SpeedUpUI;
    Ref<ParticlePlay> m_CropParticle;
};

}  // namespace tamwick
