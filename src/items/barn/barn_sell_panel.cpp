/*
 * Lets the player choose how many of a stack to sell, and passes the choice and its price to
 * onSell without touching the stock. Open sets the item and the held count that the other methods
 * work from. m_Item is null once closing begins, which turns later steps, sales and closings into
 * no-ops.
 */
#include "items/barn/barn_sell_panel.h"

#include "engine/canvas/canvas.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float CloseTime = 0.2f;
constexpr float DistanceFromCell = 230;
constexpr float OpensRightwardsBelowX = -20;
constexpr float RepeatDelay = 0.5f;
constexpr int FramesPerRepeat = 4;

}  // namespace

void UIBarnSellPanel::OnComponentInit() {
    m_BtnMinus = BindStepper("BtnJian", -1);
    m_BtnPlus = BindStepper("BtnJia", +1);
    Clickable("BtnSell", &UIBarnSellPanel::Sell);
}

Ref<Node> UIBarnSellPanel::BindStepper(std::string_view name, int step) {
    const Ref<Node> button = Clickable(name, [this, step] { Step(step); });
    const VoidPointerDelegate stopRepeat = Handler([this] { m_Repeat.Stop(); });
    EventPointerUpListener::Get(button)->onPointerUp = stopRepeat;
    // Leaving the button ends the repeat as well, since the finger may be lifted elsewhere.
    EventPointerExitListener::Get(button)->onPointerExit = stopRepeat;
    EventPointerDownListener::Get(button)->onPointerDown = Handler([this, step] {
        m_Repeat.Stop();
        m_Repeat = Start(CorRepeatStep(step));
    });
    return button;
}

void UIBarnSellPanel::Open(const Ref<Node>& cell, const ItemBase& stack) {
    // Ends a closing that is still waiting, whose Hide would otherwise take the reopened panel
    // away.
    StopAllSequences();
    m_Item = ItemConfigMgr::GetItemConfigUnit(stack.pId);
    m_Held = static_cast<int>(stack.pCount());
    Child<Text>("TexName")->SetText(m_Item->pName());
    Child<Text>("Tips")->SetText(m_Item->pDesc());
    Child<Image>("Icon")->SetSprite(ItemConfigMgr::GetIcon(stack.pId));
    const bool sellable = m_Item->m_Sellable();
    Child("Fitter")->SetActive(sellable);
    Child("Number")->SetActive(sellable);
    Child<Text>("BtnSell/Text")->SetText(GameConfig::GetString(sellable ? "Sell.Text.1" : "NotSell.Text.1"));
    Tools::SetButtonEnabled(Child("BtnSell"), sellable);
    // Offers half, rounded down: 7 gives 3. A single item is handled apart, as its half would be
    // 0.
    SetCount(m_Held == 1 ? 1 : m_Held / 2);

    PlaceBeside(cell);
    Show();
    PlayTween::Replay(NodeRef(), "Show");
}

// On the side of the cell that has more room.
void UIBarnSellPanel::PlaceBeside(const Ref<Node>& cell) {
    // Setting the world position and reading back the anchored one turns the cell's place into the
    // panel's own coordinates. A cell at x = -100 puts the panel at 130, one at x = 50 puts it at
    // -180.
    node().SetPosition(cell->Position());
    const Vec2 cellPos = pRectTransform().AnchoredPosition();
    const bool rightwards = cellPos.x < OpensRightwardsBelowX;
    Child("BG_Left")->SetActive(rightwards);
    Child("BG_Right")->SetActive(!rightwards);
    pRectTransform().SetAnchoredPosition(cellPos + Vec2(rightwards ? DistanceFromCell : -DistanceFromCell, 0));
}

void UIBarnSellPanel::Close() {
    // The item is dropped at once, not after the animation, so nothing can be sold while the panel
    // fades and a second Close starts nothing.
    if (std::exchange(m_Item, nullptr)) Start(CorClose());
}

void UIBarnSellPanel::CloseIfOutside(const PointerEvent& event) {
    if (!Canvases::ContainsScreenPoint(NodeRef(), event.position)) Close();
}

Sequence UIBarnSellPanel::CorClose() {
    PlayTween::Play(NodeRef(), "Show", /*forward=*/false);
    co_await Seconds{CloseTime};
    Hide();
}

void UIBarnSellPanel::SetCount(int count) {
    m_SellCount = count;
    Child<Text>("Number")->SetText(fmt::format("×{}", count));
    Child<Text>("Fitter/Price")->SetText(std::to_string(Price()));
    Tools::SetButtonEnabled(m_BtnMinus, m_Item->m_Sellable() && count > 1);
    Tools::SetButtonEnabled(m_BtnPlus, m_Item->m_Sellable() && count < m_Held);
}

void UIBarnSellPanel::Step(int step) {
    const int count = m_SellCount + step;
    // A step out of range is ignored, and so is one after closing, when SetCount would have no
    // item to read.
    if (m_Item && count >= 1 && count <= m_Held) SetCount(count);
}

Sequence UIBarnSellPanel::CorRepeatStep(int step) {
    co_await Seconds{RepeatDelay};
    // Runs until it is stopped from outside. A step every fourth frame ties the speed to the frame
    // rate: 15 a second at 60 frames.
    for (int frame = 1;; ++frame) {
        co_await NextFrame{};
        if (frame % FramesPerRepeat == 0) Step(step);
    }
}

// The total is rounded up, not the single price: 3 at 1.5 come to 4.5 and so to 5, not 6.
int UIBarnSellPanel::Price() const { return Math::CeilToInt(m_Item->m_SellPrice * m_SellCount); }

void UIBarnSellPanel::Sell() {
    if (m_Item && m_Item->m_Sellable()) onSell({m_Item->m_Id, m_SellCount}, Price());
}

}  // namespace tamwick
