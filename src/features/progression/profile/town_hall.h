#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

// Opens the player's profile, and carries the bubbles for achievements, thank-you mail and a visiting guest.
class TownHall final : public BuildingFunctionCompt {
public:
    // Of the town hall that stands, or none.
    static Ref<TownHall> Find();

    void OnSelect() override;
    void InitWithNew() override { InitBuildingAnimation(); }
    void InitWithData(const BuildingUnitData&) override { InitBuildingAnimation(); }
    void DoDestroy() override;

    bool HasAchiTip() const { return !!m_AchiTip; }
    // Does nothing while the player's level is too low for the town hall.
    void ShowAchiTip();
    void ShowThankMailTip();
    // Over the guest's figure: what it asks for, and a star for each of its visits.
    void ShowGuestVisitTip(const Ref<Node>& visitor, std::string_view itemIcon, int visitCount, Action onClick);
    void HideAchiTip() { DestroyAndForget(m_AchiTip); }
    void HideThankMailTip() { DestroyAndForget(m_ThankMailTip); }
    void HideGuestVisitTip() { DestroyAndForget(m_GuestVisitTip); }
    Ref<Node> pGuestVisitTip() const { return m_GuestVisitTip; }
    Ref<Node> pThankMailTip() const { return m_ThankMailTip; }

private:
    bool IsUnlocked() const;
    void InitBuildingAnimation() const;
    void PlayLoop(int track, const std::string& clip) const;
    void OnClickThankMailTipUI() const;

    Ref<Node> m_AchiTip, m_ThankMailTip, m_GuestVisitTip;
};

}  // namespace tamwick
