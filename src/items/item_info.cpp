/*
 * Shows a panel of text above an icon from the press until shortly after the release. Binding only
 * stores a config pointer and an offset on the icon's component; the panel is instantiated on
 * pointer down, filled from whichever config is bound, then placed. Release fades it out and the
 * end of the fade destroys it, while disabling the icon destroys it at once. The panel reference
 * doubles as the "open" state, and the timer handle must be cleared on each way out.
 */
#include "items/item_info.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/scene/templates.h"
#include "foundation/game_config.h"
#include "foundation/time_helper.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float FadeTime = 0.2f;
constexpr Vec2 TailLength{0, 24};

// Gives 0 when no building makes the item, which DescribeItem takes as the sign to hide the time
// row.
int ProduceTimeOf(int itemId) {
    const BuildingConfigUnit* maker = BuildingConfigMgr::GetBuilidngByRecipeId(itemId);
    return maker ? BuildingConfigMgr::GetProduceTimeWithTech(*maker, itemId) : 0;
}

}  // namespace

// The press handling is set up only on the first call, so rebinding an icon adds no second
// component. A panel that is already open stays where it is until the next press.
Ref<UIItemInfo> UIItemInfo::Attach(const Ref<Node>& icon, Vec2 offset) {
    if (!Get(icon)) {
        icon->Add<UIItemInfo>();
        if (const auto graphic = icon->Get<Graphic>()) graphic->SetRaycastTarget(true);
        icon->GetOrAdd<UITweenClickScale>();
    }
    const Ref<UIItemInfo> tip = Get(icon);
    tip->m_OffSet = offset;
    return tip;
}

Ref<UIItemInfo> UIItemInfo::Init(const Ref<Node>& icon, const ItemConfigUnit* item, float offSet_x, float offSet_y,
                                 OnLongPress longPressCB, bool showLock) {
    const Ref<UIItemInfo> tip = Attach(icon, {offSet_x, offSet_y});
    tip->m_ItemConfig = item;
    tip->m_LongPressCB = std::move(longPressCB);
    tip->m_ShowLock = showLock;
    return tip;
}

Ref<UIItemInfo> UIItemInfo::Init(const Ref<Node>& icon, const BuildingConfigUnit* building, float offSet_x,
                                 float offSet_y) {
    const Ref<UIItemInfo> tip = Attach(icon, {offSet_x, offSet_y});
    tip->m_BuildingConfig = building;
    return tip;
}

Ref<UIItemInfo> UIItemInfo::ShowItem(const Ref<Node>& icon, int itemId, float offSet_y, OnLongPress longPressCB) {
    icon->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(itemId));
    return Init(icon, ItemConfigMgr::GetItemConfigUnit(itemId), 0, offSet_y, std::move(longPressCB));
}

void UIItemInfo::OnPointerDown(PointerEvent&) {
    // A panel that is still fading out counts as open too, so a quick second press does nothing.
    if (m_GoUICell) return;
    m_DelayDo = GameConfig::DelayDo(LONG_PRESS_TIME, {this, &UIItemInfo::OnHeldLong});
    m_GoUICell = Templates::Instantiate("UIRes/UICell/UIItemInfoCell", UISystem::pUIRootRectTransform());
    if (m_ItemConfig) {
        DescribeItem();
    } else if (m_BuildingConfig) {
        Write(m_BuildingConfig->pName(), m_BuildingConfig->pDesc());
    }
    PlacePanel();
}

void UIItemInfo::DescribeItem() {
    const ItemConfigUnit& item = *m_ItemConfig;
    const bool isExp = item.m_Id == ItemId::Exp;
    const std::string name = isExp ? GameConfig::GetString("item_name_10030") : item.pName();
    // Returns before the time row is touched, so a locked item keeps that row as the template has
    // it.
    if (m_ShowLock) return Write(name, GameConfig::GetString("Common.T3", item.m_LevelNeed));
    Write(name, isExp ? GameConfig::GetString("item_desc_10030") : item.pDesc());

    const int seconds = ProduceTimeOf(item.m_Id);
    const std::string time = TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage());
    m_GoUICell->Child("TimeObj/TxtTime")->Get<Text>()->SetText(time);
    m_GoUICell->Child("TimeObj")->SetActive(seconds > 0);
}

void UIItemInfo::Write(const std::string& name, const std::string& info) {
    m_GoUICell->Child("TxtName")->Get<Text>()->SetText(name);
    m_GoUICell->Child("TxtInfo")->Get<Text>()->SetText(info);
}

// Above the icon and within the screen's sides; its tail keeps pointing at the icon.
void UIItemInfo::PlacePanel() {
    // The panel is first put on the icon itself, so that its anchored position can then be read
    // and shifted in canvas units.
    m_GoUICell->SetPosition(node().Position());
    RectTransform& panel = m_GoUICell->Rect();
    const Vec2 wanted = panel.AnchoredPosition() + m_OffSet + TailLength;
    // Half of the free width, for an x measured from the centre. With a canvas of 1080 and a panel
    // of 400 it is 340: a wanted x of 420 becomes 340, and the tail moves 80 to the right to stay
    // over the icon.
    const float reach = (UISystem::pUICanvas()->Size().x - panel.Width()) / 2;
    const float x = Math::Clamp(wanted.x, -reach, reach);
    panel.SetAnchoredPosition({x, wanted.y});

    RectTransform& tail = m_GoUICell->Child("Tail")->Rect();
    tail.SetAnchoredPosition(tail.AnchoredPosition() + Vec2(wanted.x - x, 0));
}

void UIItemInfo::OnHeldLong() {
    // The timer has just run out, so its handle is dropped before anything else could try to stop
    // it.
    m_DelayDo = 0;
    // A copy, since the action may bind the tip anew.
    const OnLongPress action = m_LongPressCB;
    // A building tip never gets here with an item, so its hold does nothing. When the action gives
    // false the panel stays until the finger lifts.
    if (action && m_ItemConfig && action(m_ItemConfig->m_Id)) FadeOut();
}

void UIItemInfo::StopLongPress() { GameConfig::StopDelayDo(std::exchange(m_DelayDo, 0)); }

void UIItemInfo::FadeOut() {
    // Stopped at once and not at the end of the fade, or a release just short of the limit could
    // still fire the long press while the panel fades.
    StopLongPress();
    if (m_GoUICell)
        CanvasTween::Fade(m_GoUICell->Get<CanvasGroup>(), 0, FadeTime).OnComplete({this, &UIItemInfo::Hide});
}

void UIItemInfo::Hide() {
    StopLongPress();
    // The fade goes first, since it works on a part of the panel that is about to be destroyed.
    if (m_GoUICell) Tween::KillAll(*m_GoUICell->Get<CanvasGroup>());
    DestroyAndForget(m_GoUICell);
}

}  // namespace tamwick
