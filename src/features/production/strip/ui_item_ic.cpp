/*
 * Fills the icon, name and stock figures of one recipe input, writing an empty name when the item
 * has no config row.
 */
#include "features/production/strip/ui_item_ic.h"

#include "items/item_config.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Color kLacking{1, 0, 0, 1};
constexpr Color kEnough = Color::FromBytes(126, 98, 65);

}  // namespace

void UIItemIC::DoInit(int goodsId, int nowCount, int needCount) {
    SetIcon(goodsId);
    SetNeedCount(nowCount, needCount);
}

void UIItemIC::SetIcon(int goodsId) {
    Child<Image>("Image")->SetSprite(ItemConfigMgr::GetIcon(goodsId));
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(goodsId);
    Child<Text>("Image/name")->SetText(item ? item->pName() : "");
}

void UIItemIC::SetNeedCount(int nowCount, int needCount) {
    const auto held = Child<Text>("TextCurPrice");
    const auto needed = Child<Text>("TextNeedPrice");
    held->SetText(std::to_string(nowCount));
    needed->node().SetActive(needCount != 0);
    // Returning here leaves the stock in whatever colour it last had. With a need of 5, a stock of
    // 3 turns red and a stock of 5 takes the normal colour.
    if (needCount == 0) return;
    held->SetColor(nowCount < needCount ? kLacking : kEnough);
    needed->SetText(fmt::format("/{}", needCount));
}

}  // namespace tamwick
