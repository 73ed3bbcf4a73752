#pragma once

#include <span>

#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Building;
class Text;

enum class ECommonBigDialogType {
    None,
    Guide_GiveMiracleGem,
    MarketerBusy,
    BeastFeedOrTame,
    FinishBeast,
    CollectionTip,
    CollectionItemTip,
    GuideGuestVisitor,
    CoopCoinNotEnough,
    CoopStoreTips,
    DuckProduce,
    DuckProduceBusy,
};

// One of the townsfolk speaks. The page has a section for each type; the opener makes the page, sets what the type
// needs, calls SetUI and shows it.
class UIPCommonBigDialog final : public UIModalPage {
public:
    // For the two beast types.
    Ref<Building> m_Beast;
    // The markets keep these current while they are busy.
    Ref<Text> m_RemainMarketerBusyTi, m_RemainDuckMarketerBusyTi;

    void SetUI(ECommonBigDialogType type);
    ECommonBigDialogType pDialogType() const { return m_DialogType; }
    void SetCollectionItemTipUI(std::string_view name, std::string_view tips, int itemId, int64_t firstFindTime,
                                int collectType, int param);
    Ref<Node> pImgSelectItem_1_DuckProduce() const { return Child("DuckProduce/Award_1/BG"); }
    Ref<Node> pImgSelectItem_2_DuckProduce() const { return Child("DuckProduce/Award_2/BG"); }
    // Where a beast's reward of that index flies from.
    Ref<Node> AwardIcon(int idx) const;
    Ref<Node> pBtnFeedBeast() const { return Child("BeastFeedOrTame/FeedArr/BtnOK"); }
    bool OnLongPressItemInfo(int itemId);

    void NormalHide();
    void ClosePage() override { NormalHide(); }
    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;

    void ShowBeastChoice();
    void ShowNeeds(std::string_view panel, std::span<const ItemIDAndNumUnit> needs);
    void ShowBeastAward();
    void ShowAwards(std::span<const ItemIDAndNumUnit> awards, bool doubled);
    void OnBeastButton(int operateId);
    void OnGotoCoopActive();
    void SelectDuckOption(int option);
    void OnBuyDuckProduce();

    ECommonBigDialogType m_DialogType = ECommonBigDialogType::None;
    Ref<Node> m_NowNPC, m_BtnBuy_DuckProduce;
    int m_DuckOption = 1;
};

}  // namespace tamwick
