/*
 * Shows an item's odds as a colored bar that slides to its value, and a bubble with details while
 * the icon is held. SetItem and ToOdds both call Bind first, so they work in either order and
 * before OnCreate. The slide moves m_Odds step by step, and the bar's fill, its color and the
 * bubble's wording all follow m_Odds, not the target.
 */
#include "features/expedition/pages/item_odds.h"

#include <algorithm>

#include "engine/base/math.h"
#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/templates.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "ui/events/listeners.h"
#include "ui/sprites.h"
#include "ui/tween/button_effects.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kBubbleUp = 50;
const Color kSpecialTop{1, 0.5176471f, 0.92941177f, 1};

}  // namespace

void UIItemOdds::OnCreate() { Bind(); }

void UIItemOdds::Bind() {
    // A bar already found means the listeners are in place, so repeated calls end here.
    if (m_ImgOdds) return;
    if (const Ref<Node> bar = node().Find("ImgOdds")) m_ImgOdds = bar->Get<Image>();
    if (const Ref<Node> icon = node().Find("ImgItem")) {
        m_ImgIcon = icon->Get<Image>();
        m_ImgIcon->SetRaycastTarget(true);
        icon->GetOrAdd<UITweenClickScale>();
        EventPointerDownListener::Get(icon)->onPointerDown = {this, [this](PointerEvent&, Ref<Node>) { OnIconDown(); }};
        EventPointerUpListener::Get(icon)->onPointerUp = {this, [this](PointerEvent&, Ref<Node>) { CloseBubble(); }};
    }
    // The first slide starts from the fill the template came with.
    if (m_ImgOdds) m_Odds = m_ImgOdds->FillAmount();
    RefreshColor();
}

void UIItemOdds::SetItem(int itemId) {
    Bind();
    m_ItemConfig = ItemConfigMgr::GetItemConfigUnit(itemId);
    if (m_ItemConfig && m_ImgIcon) m_ImgIcon->SetSprite(GameConfig::GetSprite(m_ItemConfig->m_Icon));
}

void UIItemOdds::ToOdds(float odds, bool specialColor) {
    Bind();
    m_SpecialColor = specialColor;
    m_Target = std::clamp(odds, 0.0f, 1.0f);
    // Two slides at once would both write m_Odds, so the old one is stopped. The new one starts
    // from where the bar stands now, which avoids a jump.
    m_Animation.Stop();
    m_Animation = Start(CorToOdds(m_Odds, m_Target));
}

Sequence UIItemOdds::CorToOdds(float from, float to) {
    float elapsed = 0;
    while (elapsed < ANIMATION_TIME) {
        m_Odds = from + (to - from) * (elapsed / ANIMATION_TIME);
        if (m_ImgOdds) m_ImgOdds->SetFillAmount(m_Odds);
        RefreshColor();
        co_await NextFrame{};
        elapsed += Time::Delta();
    }
    // The loop ends once the time is up, without having drawn the exact end value, so it is set
    // here.
    m_Odds = to;
    if (m_ImgOdds) m_ImgOdds->SetFillAmount(m_Odds);
    RefreshColor();
}

void UIItemOdds::RefreshColor() {
    if (!m_ImgOdds) return;
    // Normal odds run from red to green, with 0.5 an equal mix of both; special ones start from
    // blue.
    const Color color = m_SpecialColor ? Math::Lerp(Color{0, 0, 1, 1}, kSpecialTop, m_Odds)
                                       : Math::Lerp(Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, m_Odds);
    m_ImgOdds->SetColor(color);
}

std::string UIItemOdds::OddsWord() const {
    // Each limit belongs to the next step up: 0.33 already gets T122, 0.68 gets T123 and 0.995
    // counts as 100. A text set for zero odds replaces the number 0.
    if (m_Odds < 0.0001f) return m_ZeroOddsDesc.empty() ? GameConfig::GetString("Common.T125", 0) : m_ZeroOddsDesc;
    if (m_Odds < 0.33f) return GameConfig::GetString("Common.T121");
    if (m_Odds < 0.66f) return GameConfig::GetString("Common.T122");
    if (m_Odds < 0.7f) return GameConfig::GetString("Common.T123");
    if (m_Odds < 0.99f) return GameConfig::GetString("Common.T124");
    return GameConfig::GetString("Common.T125", 100);
}

void UIItemOdds::OnIconDown() {
    // One bubble at a time: a further press does nothing until CloseBubble has cleared the
    // reference.
    if (m_GoUICell || !m_ImgIcon) return;
    m_GoUICell = Templates::Instantiate("UIRes/UICell/UIItemInfoCell", UISystem::pUIRootRectTransform());
    if (!m_GoUICell) return;
    m_GoUICell->SetPosition(m_ImgIcon->NodeRef()->Position());
    m_GoUICell->Rect().SetAnchoredPosition(m_GoUICell->Rect().AnchoredPosition() + Vec2(0, kBubbleUp));
    const Ref<Text> info = m_GoUICell->Find("TxtInfo")->Get<Text>();
    info->SetText("");
    // The row that tells a product's time elsewhere tells the owned count here, without its clock.
    if (const Ref<Node> clock = m_GoUICell->Find("TimeObj/ImgTime")) clock->SetActive(false);
    // Without a known item the bubble stays open with an empty info text.
    if (!m_ItemConfig) return;
    m_GoUICell->Find("TxtName")->Get<Text>()->SetText(m_ItemConfig->IsChest() ? GameConfig::GetString("Common.T126")
                                                                              : m_ItemConfig->pName());
    // Word and color are taken once, at the press; a bar still sliding does not change an open
    // bubble.
    info->SetText(OddsWord());
    if (m_ImgOdds) info->SetColor(m_ImgOdds->GetColor());
    const Ref<Node> count = m_GoUICell->Find("TimeObj/TxtTime");
    if (!count) return;
    count->SetActive(!m_HideHaveTip);
    // The row waits hidden in the template; an empty one would only leave a gap in the bubble.
    count->Parent()->SetActive(!m_HideHaveTip);
    if (!m_HideHaveTip) {
        count->Get<Text>()->SetText(
            GameConfig::GetString("Common.T120", ItemMgr::instance().GetItemCnt(m_ItemConfig->m_Id)));
    }
}

void UIItemOdds::CloseBubble() { DestroyAndForget(m_GoUICell); }

}  // namespace tamwick
