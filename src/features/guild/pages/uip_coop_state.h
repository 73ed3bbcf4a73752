#pragma once

#include <array>

#include "features/guild/cooperative_building.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Text;

// A guild's record in the weekly matches: how often it came first, second and third at each of the five ranks, its
// best week and its present one. It opens over the main guild page, which holds the town already, so it leaves the
// HUD's modal hooks alone; a tap beside it closes it even during a guide.
class UIPCoopState final : public UIPageCore {
public:
    // Opens the record of `guild`; nothing without one.
    static void ShowWithData(const CooperativeRow& guild);

    void OnCreateChild() override;
    void OnClickModalBackground() override { AnimationHide(); }

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<Node> m_BtnClose;
    // Per rank, from wooden to golden: the weeks at first, second and third place.
    std::array<std::array<Ref<Text>, 3>, 5> m_TxtRankNum{};
    Ref<Text> m_TxtHighestPoint, m_TxtCurrPoint;
    CooperativeRow m_Coop;
};

// The short letter with which a player asks a guild that takes members on request to let them in.
class UIPRequestJoinCoop final : public UIModalPage {
public:
    UIPRequestJoinCoop() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void SetUI(const CooperativeRow& guild);
    // The sentence the request carries: who asks, and to join which guild.
    static std::string RequestText(const CooperativeUnit& guild);

    void OnCreateChild() override;

private:
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<Node> m_BtnClose, m_BtnOK, m_BtnCancel;
    Ref<Text> m_TextCreateCoopExplain;
    CooperativeRow m_CurCoop;
};

}  // namespace tamwick
