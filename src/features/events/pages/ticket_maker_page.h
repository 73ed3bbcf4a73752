#pragma once

#include <array>
#include <vector>

#include "features/events/ticket_maker_building.h"
#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// The ticket maker's three slots: start one (buying what is missing with diamonds), finish it now for diamonds, or
// collect its tickets. Without slots every place keeps its look and its buttons do nothing.
class UIPActiveMake_Bubblegum final : public UIModalPage {
public:
    using Maker = EventTicketMakerBuilding::Maker;
    static constexpr int SLOT_COUNT = EventTicketMakerBuilding::SLOT_COUNT;

    void OnCreateChild() override;
    void RefreshUI();
    void RefreshOneMaker(const Maker* maker);
    void OnTicketMakerUpdate(const Maker* maker, float secondsLeft, float makeTime);
    void OnTicketMakerFinish(const Maker* maker);
    void BeginMake(int idx);
    void OnSpeedMaking();
    void OnBeginMake(const std::vector<ItemIDAndNumUnit>& missing, int diamondPrice);

private:
    enum class View { Idle, Making, Ready };
    struct Slot {
        Ref<Image> m_ImgMaker, m_ImgNeed1, m_ImgNeed2, m_ImgProgress;
        Ref<Node> m_BtnMake, m_BtnSpeed, m_BtnCollect, m_RectProgress, m_TextReady;
        Ref<Text> m_TextSpeedUpDiamond, m_TextRemainTime, m_TextGetNum, m_TextNeed1, m_TextNeed2;
    };

    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void ShowView(const Maker& maker, View view);
    void OnClickMake(int idx);
    void OnClickSpeed(int idx);
    void OnClickCollect(int idx);

    Ref<Node> m_BtnClose, m_BtnQuestion;
    std::array<Slot, SLOT_COUNT> m_Slots;
    int m_CurIdx = -1;
    std::vector<ItemIDAndNumUnit> m_OwnerItems;
};

}  // namespace tamwick
