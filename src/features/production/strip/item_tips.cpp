/*
 * Fills the info cards that belong to the drag icon and places them over list entries. Bind must
 * run first, as the other methods use the card nodes it looks up. A Refresh or Refrash method then
 * writes the texts of its card, and ShowOver makes a card visible and moves it. The cards are
 * reused from item to item, so whatever one item changes has to be set again for the next.
 */
#include "features/production/strip/item_tips.h"

#include "engine/scene/templates.h"
#include "features/production/production_rules.h"
#include "features/production/strip/ui_item_ic.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "town/building/building_config.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using Production::Wonder;

constexpr Color kPlainColor = Color::FromBytes(126, 98, 65);
constexpr Color kWonderColor = Color::FromBytes(193, 60, 202);
constexpr float kInputWidth = 92;
constexpr float kRecipeMargins = 183;
constexpr float kWidthWithoutInputs = 280;
// With few inputs, the card is widened by this many letters to leave room for the name.
constexpr int kFewInputs = 3;
constexpr float kNameLetters = 3.5f;

// The path must lead to a node with a Text, as the result is dereferenced at once.
Text& Label(const Ref<Node>& card, std::string_view path) { return *card->Child(path)->Get<Text>(); }

int StockOf(int itemId) { return static_cast<int>(ItemMgr::instance().GetItemCnt(itemId)); }

// What the recipe card and the seed card have in common.
void FillCard(const Ref<Node>& card, int itemId, int seconds, int yield, Color yieldColor) {
    Label(card, "ObjArry/TextName").SetText(ItemConfigMgr::GetItemConfigUnit(itemId)->pName());
    Label(card, "ObjArry/TextTime").SetText(Production::DurationText(static_cast<float>(seconds)));
    Label(card, "TextCount").SetText(GameConfig::GetString("InBarnCount.Text1") + std::to_string(StockOf(itemId)));

    Text& yieldLabel = Label(card, "ObjArry/TextDouble");
    // A yield of 1 hides the label; 2 shows "X2". It is switched back on here for a later item
    // that yields more.
    yieldLabel.node().SetActive(yield > 1);
    yieldLabel.SetText(fmt::format("X{}", yield));
    yieldLabel.SetColor(yieldColor);
}

void ShowInputs(const Ref<Node>& content, const RecipeConfigUnit& recipe) {
    // The cells of the recipe shown before go first, or the new ones would be added behind them.
    for (const Ref<Node>& cell : content->Children()) Tools::Destroy(cell);
    for (int i = 0; i < recipe.ReturnNeedCount(); ++i) {
        const ItemIDAndNumUnit& need = recipe.m_ItemNeedList[i];
        const Ref<Node> cell = Templates::Instantiate("UIPage/UIItemIC", content);
        cell->SetName(fmt::format("UIItemIC_{}", i));
        UIComponent::Attach<UIItemIC>(cell)->DoInit(need.m_ItemId, StockOf(need.m_ItemId), need.m_ItemNum);
    }
}

// Each of the two factory types has its own wonder; a building of another type counts as not sped
// up.
bool IsSpedUpByWonder(const BuildingConfigUnit& factory) {
    if (factory.m_Type == EBuildingConfigType::CommonFactory) return Production::IsWonderActive(Wonder::FastFactories);
    return factory.m_Type == EBuildingConfigType::Smelting && Production::IsWonderActive(Wonder::FastSmelter);
}

}  // namespace

void ItemTips::Bind(const Ref<Node>& dragIcon) {
    p_Product_ItemTips = dragIcon->Child("Product_ItemTips");
    p_Farm_ItemTips = dragIcon->Child("Farm_ItemTips");
    p_Lock_ItemTips = dragIcon->Child("Lock_ItemTips");
    p_Rare_ItemTips = dragIcon->Child("Rare_ItemTips");
    p_Breed_ItemTips = dragIcon->Child("Breed_ItemTips");
}

void ItemTips::RefreshItemTips_Product(const BuildingConfigUnit& factory, int itemId) {
    const RecipeConfigUnit* recipe = factory.GetRecipe(itemId);
    // Without a recipe the card keeps its former content.
    if (!recipe) return;
    const Ref<Node> card = p_Product_ItemTips->Child("Viewport");
    ShowInputs(card->Child("Content"), *recipe);
    const int seconds = RecipeConfigUnit::GetRealRecipeTime(*recipe, factory.m_Id);
    FillCard(card, itemId, seconds, recipe->m_ItemAmount, kPlainColor);
    // FillCard sets the time but not its colour, so both cases are written here; otherwise the
    // wonder colour would stay on for the next factory.
    Label(card, "ObjArry/TextTime").SetColor(IsSpedUpByWonder(factory) ? kWonderColor : kPlainColor);

    const int inputs = recipe->ReturnNeedCount();
    // Four inputs give 4 * 92 + 183 = 551. Two give 367, plus 3.5 letters for the name: at font
    // size 30 that adds 105, making 472. Without inputs the base is 280, and it is widened in the
    // same way.
    float width = inputs > 0 ? static_cast<float>(inputs) * kInputWidth + kRecipeMargins : kWidthWithoutInputs;
    if (inputs <= kFewInputs) width += Label(card, "ObjArry/TextName").FontSize() * kNameLetters;
    p_Product_ItemTips->Rect().SetWidth(width);
}

void ItemTips::RefrashItemTips_Farm(const BuildingConfigUnit& field, int itemId) {
    const ItemConfigUnit& crop = *ItemConfigMgr::GetItemConfigUnit(itemId);
    const bool doubled = Production::IsWonderActive(Wonder::DoubleCrops);
    // The wonder's doubling is applied on top of the configured number: 2 becomes 4 and the card
    // reads "X4" in the wonder colour.
    const int yield = BuildingConfigMgr::GetCollectNum(field, itemId) * (doubled ? 2 : 1);
    FillCard(p_Farm_ItemTips, itemId, crop.m_GrowTime, yield, doubled ? kWonderColor : kPlainColor);
    Label(p_Farm_ItemTips, "MidArry/TextNeedPrice").SetText(std::to_string(crop.m_SowCoinPrice));
}

void ItemTips::RefreshItemTips_Lock(int itemId) {
    const ItemConfigUnit& item = *ItemConfigMgr::GetItemConfigUnit(itemId);
    Label(p_Lock_ItemTips, "Viewport/TextName").SetText(item.pName());
    Label(p_Lock_ItemTips, "Viewport/TextLvTips").SetText(GameConfig::GetString("Common.T3", item.m_LevelNeed));
}

void ItemTips::RefrashItemTips_Rare(int itemId) {
    Label(p_Rare_ItemTips, "TextCount").SetText(std::to_string(StockOf(itemId)));
}

void ItemTips::RefrashItemTips_Breed(int itemId) {
    Label(p_Breed_ItemTips, "TextCount").SetText(std::to_string(StockOf(itemId)));
}

void ItemTips::ShowOver(const Ref<Node>& card, const Ref<Node>& entry, float raise) {
    // A card that is already up is only moved, so its opening tween does not replay each time this
    // is called.
    if (!card->ActiveSelf()) {
        HideCards();
        card->SetActive(true);
        PlayTween::Replay(card, "ShowOrHide");
    }
    // Set back to the entry before the raise is added, so repeated calls do not lift the card
    // higher and higher.
    card->SetPosition(entry->Position());
    card->Rect().SetAnchoredPosition(card->Rect().AnchoredPosition() + Vec2(0, raise));
}

void ItemTips::HideCards() {
    for (const Ref<Node>& card : {p_Product_ItemTips, p_Farm_ItemTips, p_Lock_ItemTips, p_Rare_ItemTips}) {
        card->SetActive(false);
    }
}

}  // namespace tamwick
