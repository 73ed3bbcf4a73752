#pragma once

#include "engine/tween/tween.h"
#include "foundation/item_unit.h"
#include "save/trade_records.h"
#include "ui/page/page_core.h"
#include "ui/page/ui_component.h"

namespace tamwick {

using TrainPtr = std::shared_ptr<TrainUnit>;

// One seat of a train on the train pages: a crate while it loads, the award once the train is home. It loads the seat,
// pays the load's experience, asks friends for help and thanks the friend who helped. With a visited player's train
// it loads a seat for that friend instead.
class UITrainSeatCell final : public UIComponent {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/UICell/UITrainSeatCell";
    // The lid's height before and after it drops onto a loaded crate.
    static constexpr float m_CoverPosYFrom = 92.4f, m_CoverPosYTo = 51;

    void InitWithData(int sceneIdx, TrainPtr trainUnit, int seatIdx);
    void InitWithOtherPlayerData(int sceneIdx, TrainPtr trainUnit, int seatIdx, uint32_t otherPlayerId);
    void RefreshNumNeedUI();
    void ShowAward();
    void OnClickSupplyBtn(bool useCoupon);
    // 0 asked; 1 another seat of the train asked before; 2 this seat asked before.
    int OnClickAskBtn();
    void TryThankItemHelper(bool fromStartOut);
    void ShowPuppetWheel();
    void StopPuppetWheel();
    // The question of buying this seat's missing goods, when it is open.
    void CloseLackDialog();

    Ref<Node> pImgNeed() const { return m_ImgNeed; }
    Ref<Node> pImgAwardItem() const { return m_ImgAwardItem; }
    TrainSeatUnit& pTrainSeatUnit() const { return m_Train->m_SeatList.at(m_SeatIdx); }
    const TrainPtr& pTrainUnit() const { return m_Train; }
    int pSeatIdx() const { return m_SeatIdx; }
    bool pIsOtherData() const { return m_IsOtherData; }
    float& pLastCollectAwardTi() { return m_LastCollectAwardTi; }
    Ref<Node>& pHelpSentTip() { return m_HelpSentTip; }
    Ref<Node>& pHelpSentByOtherSeatTip() { return m_HelpSentByOtherSeatTip; }

private:
    void OnComponentInit() override;
    void OnDestroy() override;

    void Bind();
    void SetCrateSprites(bool asksHelp);
    void FaceWheel(bool loading);
    void ShowHelpFlag();
    void HideHelpFlag();
    void OnClickNeed();
    void OnSelectNeedPanel();
    void OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& missing, int price);
    void LoadedByMe();
    void SetSupplyOkState(int state, bool fromInit);
    void PayExperience();
    void PlayLoadAnimation();
    Sequence CorFall(Ref<Node> copy, float delay, Vec2 from, Vec2 to, bool pulse, bool last);
    void TellPage(bool fromInit);

    Ref<Node> m_ImgNeed, m_ImgItemIcon, m_TxtItemNum, m_ImgFront, m_ImgCover, m_ImgHelpFlag, m_ImgItemHelperIcon;
    Ref<Node> m_ImgThankTip, m_ImgTick, m_ImgAward, m_ImgAwardItem, m_PuppetWheel;
    TrainPtr m_Train;
    int m_SceneIdx = 0, m_SeatIdx = 0;
    bool m_IsOtherData = false;
    uint32_t m_OtherPlayerId = 0;
    int m_NeedNum = 0;
    std::vector<ItemIDAndNumUnit> m_OwnerItems;
    // The purchase of what is missing, while it is open.
    Ref<UIPageCore> m_LackDialog;
    float m_LastCollectAwardTi = -2;
    std::vector<Tween> m_KillTweens;
    Ref<Node> m_HelpSentTip, m_HelpSentByOtherSeatTip;
};

}  // namespace tamwick
