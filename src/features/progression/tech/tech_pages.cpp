/*
 * Lists the technologies and takes one through a level-up: a cell opens the page for choosing an
 * effect, that opens the page for paying, and payment comes back to the same cell, which applies
 * the level and redraws itself. The cell is handed from page to page, and the later pages read its
 * title, icon and config row instead of looking them up again. List and cells share two static
 * lists, one of rows in shown order and one of the cells showing them, so ShowList must fill both
 * before cells are drawn. A further page, opened with a technology's record, leads into the list
 * at that technology.
 */
#include "features/progression/tech/tech_pages.h"

#include <algorithm>
#include "engine/scene/settings.h"

#include "engine/scene/scenes.h"
#include "features/hud/dialogs/briefs.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/train/train_page.h"
#include "features/production/factory/product_menu.h"
#include "features/progression/tech/tech_rules.h"
#include "features/progression/tech/technology.h"
#include "features/progression/tech/technology_config.h"
#include "features/progression/wonders/cost_icons.h"
#include "features/progression/wonders/effect_config.h"
#include "guide_state/feature_guides.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "ui/tools.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Serves both for the effects and for the cost icons, so changing the number of effects also
// changes how many cost entries and icon nodes are looked up.
constexpr int kSlots = TechUnit::EFFECT_COUNT;
constexpr float kTipHeight = 50;
// The sort key for every locked technology. Ranks of unlocked ones must stay below it, or they
// would mix with the locked ones.
constexpr int kLockedRank = 1000;

// Slots count from 0 but the nodes from 1: slot 0 with "/BtnUp" gives
// "TermArry/Term1Icon_1/BtnUp".
std::string TermPath(int slot, std::string_view rest = {}) {
    return fmt::format("TermArry/Term1Icon_{}{}", slot + 1, rest);
}

// The effect's icon and its value text by the effect's type.
const Sprite* EffectIcon(int effectId) {
    return GameConfig::GetSprite(fmt::format("icon_effect_type_{}", EffectConfigMgr::GetEffectType(effectId)));
}
std::string ValueText(int effectId, float value, bool sign) {
    return TechnologyConfigMgr::GetEffectParamString(EffectConfigMgr::GetEffectType(effectId), value, sign);
}
std::string EffectName(int effectId) {
    const EffectConfigUnit* effect = EffectConfigMgr::GetEffectConfigUnit(effectId);
    return effect ? effect->pName() : std::string();
}

// A missing node, or one without a Text, is passed over quietly.
void SetText(const Ref<Node>& node, std::string_view text) {
    if (node && node->Get<Text>()) node->Get<Text>()->SetText(text);
}

}  // namespace

TAMWICK_COMPONENT(UIPTechnology);
TAMWICK_COMPONENT(UITechCell);
TAMWICK_COMPONENT(UIPTechLvUp);
TAMWICK_COMPONENT(UIPTechLvUpConfirm);
TAMWICK_COMPONENT(UIPGoToTechUI);

// A technology tied to a building takes the name of that building's first level; the others have a
// text of their own, keyed by id.
std::string TechLook::Name(const TechConfigUnit& row) {
    if (const BuildingConfigUnit* building = BuildingConfigMgr::GetBuildingConfigUnit(row.m_BuildingId, 1)) {
        return building->pName();
    }
    return GameConfig::GetString(fmt::format("UITech.TechId.{}", row.m_Id));
}

// Null when there is no picture for the row; callers then leave the image as it is.
const Sprite* TechLook::Icon(const TechConfigUnit& row) {
    if (row.m_BuildingId > 0) return GameConfig::GetSprite(fmt::format("icon_building_{}", row.m_BuildingId));
    switch (row.m_Id) {
        case TechId::Train1: return GameConfig::GetSprite("5-4");
        case TechId::Train2: return GameConfig::GetSprite("5-5");
        case TechId::Train3: return GameConfig::GetSprite("5-6");
        case TechId::Science: return GameConfig::GetSprite("icon_explore");
        default: return nullptr;
    }
}

// The list page.

void UIPTechnology::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImgRoot/ImgBg/Scroll Rect");
    Clickable("ImgRoot/BtnClose", &UIPTechnology::ClosePage);
}

bool UIPTechnology::IsUnlocked(const TechConfigUnit& row) { return TechRules::IsTechUnlocked(row); }

void UIPTechnology::ShowAndScrollToTechId(int techId) {
    // Set before the page is shown, because OnShow is where the request is read.
    m_ScrollToTechIdWhenShow = techId;
    AnimationShow();
}

void UIPTechnology::OnShow() {
    ShowList();
    UIModalPage::OnShow();
    // The request is cleared as it is read, so the next plain opening does not jump to the same
    // technology again. It comes after ShowList because the index is looked up in the sorted list.
    if (m_ScrollToTechIdWhenShow > 0) ScrollToTechByTechId(std::exchange(m_ScrollToTechIdWhenShow, 0));
    GuideTechMgr::m_OpenTechMenuConfirm = true;
}

void UIPTechnology::ShowList() {
    m_ShowingTechConfigList = TechnologyConfigMgr::GetAllTechConfigUnit_Lv1();
    // Drops the cells noted at an earlier showing, whose positions may belong to other rows now.
    m_ShowingBtnRectTransformList.assign(m_ShowingTechConfigList.size(), nullptr);
    // Copied before sorting, because CAN_UPGRADE_TECH_IDX is a position in table order.
    const std::vector<const TechConfigUnit*> tableOrder = m_ShowingTechConfigList;
    // Unlocked rows come first by rank, and the stable sort keeps the locked ones, which share one
    // key, in table order. Ranks 3, locked, 1 become 1, 3, locked.
    std::ranges::stable_sort(m_ShowingTechConfigList, {},
                             [](const TechConfigUnit* row) { return IsUnlocked(*row) ? row->m_Rank : kLockedRank; });
    m_ScrollRect->SetTotalCount(static_cast<int>(m_ShowingTechConfigList.size()));
    m_ScrollRect->RefillCells();

    // The academy's sign counts in table order; the list shows that technology where it is sorted to.
    const int p = Technology::CAN_UPGRADE_TECH_IDX;
    if (p < 0 || p >= static_cast<int>(tableOrder.size())) return;
    const int sorted = SortedIndexOf(tableOrder[p]->m_Id);
    // Snaps to the row before, so the technology is not the topmost one: position 5 snaps to 4,
    // and position 0 stays at 0.
    if (sorted >= 0) m_ScrollRect->SnapToCell(sorted > 0 ? sorted - 1 : 0);
}

int UIPTechnology::SortedIndexOf(int techId) {
    const auto found = std::ranges::find(m_ShowingTechConfigList, techId, &TechConfigUnit::m_Id);
    return found == m_ShowingTechConfigList.end() ? -1 : static_cast<int>(found - m_ShowingTechConfigList.begin());
}

void UIPTechnology::ScrollToTechByTechId(int techId) {
    const int index = SortedIndexOf(techId);
    if (index >= 0) Start(CorTechSnapTo(index, 0));
}

// Waits at least one frame, so when a technology was asked for, this snap comes after the one made
// in ShowList and decides the final place. Position 3 snaps to 2, while 0 and 1 are snapped to as
// they are.
Sequence UIPTechnology::CorTechSnapTo(int index, float delay) {
    co_await NextFrame{};
    if (delay > 0) co_await Seconds{delay};
    m_ScrollRect->SnapToCell(index >= 2 ? index - 1 : index);
}

Ref<Node> UIPTechnology::GetUpgradeBtnByCell(int techId) const {
    const int index = SortedIndexOf(techId);
    if (index < 0 || index >= static_cast<int>(m_ShowingBtnRectTransformList.size())) return nullptr;
    const Ref<UITechCell>& cell = m_ShowingBtnRectTransformList[index];
    // Cells are reused while scrolling, and an old entry is not cleared. A cell that went from row
    // 2 to row 9 stands in both entries but has index 9, so asking for row 2 gives null instead of
    // another technology's button.
    if (!cell || cell->pIdx() != index) return nullptr;
    return cell->pBtnUpgrade();
}

// The cell.

void UITechCell::OnCreate() {
    EventClickListener::Get(node().Child("BtnGet"))->onPointerClick = {
        this, [this](PointerEvent&, Ref<Node>) { OnUpgrade(); }};
    EventClickListener::Get(node().Child("IconBG/Icon"))->onPointerClick = {
        this, [this](PointerEvent&, Ref<Node>) { OnIcon(); }};
    node().Child("StarObj/Light")->SetActive(false);
    for (int n = 0; n < kSlots; ++n) node().Child(TermPath(n))->SetActive(false);
}

// Gives the player's own record by reference. m_TechConfig must be set, so callers check it first.
TechUnit& UITechCell::Record() const { return PlayerMgr::instance().GetTechUnit(m_TechConfig->m_Id); }

// Called with the position a cell is to show, also when it is reused. Beyond the list the cell
// keeps its earlier row and is not redrawn. Otherwise it takes the row, notes itself for
// GetUpgradeBtnByCell and redraws.
void UITechCell::ScrollCellIndex(int idx) {
    m_Idx = idx;
    if (idx < 0 || idx >= static_cast<int>(UIPTechnology::m_ShowingTechConfigList.size())) return;
    m_TechConfig = UIPTechnology::m_ShowingTechConfigList[idx];
    if (idx < static_cast<int>(UIPTechnology::m_ShowingBtnRectTransformList.size())) {
        UIPTechnology::m_ShowingBtnRectTransformList[idx] = Ref<UITechCell>(this);
    }
    RefreshCell();
}

void UITechCell::RefreshCell() {
    if (!m_TechConfig) return;
    const Node& cell = node();
    // A reused cell still carries the last row's icons, so everything is hidden first and only
    // what this row needs is shown again.
    for (int n = 0; n < kSlots; ++n) {
        cell.Child(TermPath(n))->SetActive(false);
        cell.Child(fmt::format("BtnGet/ItemArry/Item1Icon_{}", n + 1))->SetActive(false);
    }
    const TechUnit& tech = Record();
    const int level = tech.GetLvl();
    SetText(cell.Child("StarObj/Text"), std::to_string(level));
    // The list holds first-level rows. The cell changes to the row of the player's present level,
    // since cost and m_LevelUpAble are read from it; with no such row it keeps the one it has.
    if (const TechConfigUnit* row = TechnologyConfigMgr::GetTechConfigUnit(tech.m_Id, level)) m_TechConfig = row;
    const TechConfigUnit& row = *m_TechConfig;
    SetText(cell.Child("Title"), TechLook::Name(row));

    cell.Child("Tip")->SetActive(level < 2);
    for (int n = 0; n < kSlots; ++n) {
        const int effectId = tech.m_EffectIdList[n];
        if (effectId <= 0) continue;
        const Ref<Node> term = cell.Child(TermPath(n));
        // An effect appears once it has been raised at least once, and not before level 2. Until
        // then the tip stands in its place.
        if (level >= 2 && tech.m_EffectUpNumList[n] > 0) term->SetActive(true);
        term->Get<Image>()->SetSprite(EffectIcon(effectId));
        const std::string value =
            ValueText(effectId, TechnologyConfigMgr::GetEffectParamByTimes(effectId, tech.m_EffectUpNumList[n]), true);
        SetText(cell.Child(TermPath(n, "/TextCount")), value);
        UITextIconCommonBrief::Init(term, term->Get<Image>()->GetSprite(), value, EffectName(effectId),
                                    ETextBriefDir::UP, {0, 40});
    }
    for (int n = 0; n < kSlots; ++n) {
        CostIcons::Show(cell.Child(fmt::format("BtnGet/ItemArry/Item1Icon_{}", n + 1)), row.m_ItemNeedList[n]);
    }
    if (const Sprite* icon = TechLook::Icon(row)) cell.Child("IconBG/Icon")->Get<Image>()->SetSprite(icon);

    const bool unlocked = UIPTechnology::IsUnlocked(row);
    cell.Child("UnActiveBG")->SetActive(!unlocked);
    // A locked button stays in sight and says why when tapped.
    Tools::SetGrey(cell.Child("BtnGet"), !unlocked, true);
    cell.Child("TexLvMax")->SetActive(!row.m_LevelUpAble);
    cell.Child("BtnGet")->SetActive(row.m_LevelUpAble);
    // Puts out the star of a level-up still playing, which would otherwise shine on whatever row
    // the cell shows now.
    if (m_CorStarHide.Running()) {
        m_CorStarHide.Stop();
        cell.Child("StarObj/Light")->SetActive(false);
    }
}

// A locked technology opens nothing; a hint over the button says what is lacking, chosen by
// whether it belongs to a building, the trains or the science station. The train check takes
// Train1 to Train3 as an unbroken range of ids.
void UITechCell::OnUpgrade() {
    if (!m_TechConfig) return;
    if (!UIPTechnology::IsUnlocked(*m_TechConfig)) {
        std::string_view key;
        if (m_TechConfig->m_BuildingId > 0) {
            key = "UITech.TechId.Factory.Lock";
        } else if (m_TechConfig->m_Id >= TechId::Train1 && m_TechConfig->m_Id <= TechId::Train3) {
            key = "UITech.TechId.Adv.Lock";
        } else if (m_TechConfig->m_Id == TechId::Science) {
            key = "UITech.Lock.Island.Lock";
        }
        if (!key.empty())
            Hud().CreateTipsTextUI(node().Child("BtnGet")->Position(), GameConfig::GetString(key), 0, kTipHeight);
        return;
    }
    const Ref<UIPTechLvUp> page = UISystem::CreateAndGetUIPage<UIPTechLvUp>();
    page->AnimationShow();
    // The chooser copies the title and level from this cell's texts, so the cell must have been
    // drawn. It also keeps the cell, to which the level-up returns after payment.
    page->SetUI(Ref<UITechCell>(this), m_Idx);
    GuideTechMgr::m_ClickConfirm = true;
}

// The place is the row's building, the train station or the science station. If it cannot be found
// in the town, the camera stays where it is.
void UITechCell::OnIcon() {
    if (!m_TechConfig) return;
    // At once, behind the list, to where the place and its signs stand clear of the HUD when the list is closed.
    const auto look = [](const Ref<Node>& place, Vec3 offset, ECamMoveMethod method) {
        const ClearView::Framing view = ClearView::Frame(place, place->Position() + offset, CameraCtrl::kKeepZoom);
        CameraCtrl::instance().MoveTo(view.target, method, CameraCtrl::kKeepZoom, 0);
    };
    if (m_TechConfig->m_BuildingId > 0) {
        if (const Ref<Building> building = BuildingMgr::instance().GetBuildingByConfigId(m_TechConfig->m_BuildingId)) {
            look(building->pTransform(), Vec3{0, 2, 0}, ECamMoveMethod::Ease);
        }
    } else if (m_TechConfig->m_Id >= TechId::Train1 && m_TechConfig->m_Id <= TechId::Train3) {
        if (const Ref<Node> station = Scenes::FindWithTag("TrainStation")) {
            look(station, Vec3{-0.35f, 2, 0}, ECamMoveMethod::Ease);
        }
    } else if (m_TechConfig->m_Id == TechId::Science) {
        if (const Ref<Building> station = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::ScienceStation)) {
            look(station->pTransform(), Vec3{0, 2, 0}, ECamMoveMethod::Linear);
        }
    }
}

void UITechCell::RefreshLvUp(int effectIdx) {
    if (!m_TechConfig) return;
    const int techId = m_TechConfig->m_Id;
    // Starts again from the first-level row; RefreshCell then replaces it with the row for the
    // level just reached.
    m_TechConfig = TechnologyConfigMgr::GetTechConfigUnit(techId, 1);
    if (!m_TechConfig) return;
    // The level has to be applied before the redraw, which reads it from the player's record. The
    // star comes last, because RefreshCell stops one that is running.
    TechRules::ApplyLevelUp(techId, effectIdx);
    RefreshCell();
    PlayCurStar(effectIdx);
}

void UITechCell::PlayCurStar(int effectIdx) {
    const Ref<Node> light = node().Child("StarObj/Light");
    light->SetActive(true);
    PlayTween::Replay(light, "Show");
    // A second level-up may come while the last star is still shining. Its sequence is stopped so
    // that it does not put out the new light early.
    m_CorStarHide.Stop();
    m_CorStarHide = Start(CorStarHide());
    if (effectIdx >= 0 && effectIdx < kSlots) PlayTween::Replay(node().Child(TermPath(effectIdx)), "Show");
}

// The light is switched off about two seconds after it came on. The node is checked before each
// use because it may be gone after a wait.
Sequence UITechCell::CorStarHide() {
    co_await Seconds{1};
    const Ref<Node> light = node().Child("StarObj/Light");
    if (light) PlayTween::Play(light, "Show", false);
    co_await Seconds{1};
    if (light) light->SetActive(false);
}

// Choosing the effect.

void UIPTechLvUp::OnCreateChild() {
    Clickable("BtnClose", &UIPTechLvUp::ClosePage);
    for (int n = 0; n < kSlots; ++n) Clickable(TermPath(n, "/BtnUp"), [this, n] { OnSlot(n); });
}

Ref<Node> UIPTechLvUp::pBtnLvUp(int slot) const { return Child(TermPath(slot, "/BtnUp")); }

// Fills the page from the cell's texts and the player's record. The cell and its position are kept
// first, for OnSlot to pass on. Without a cell or its row, nothing is drawn.
void UIPTechLvUp::SetUI(const Ref<UITechCell>& cell, int cellIdx) {
    m_TechCell = cell;
    m_CurCellIdx = cellIdx;
    if (!cell || !cell->pTechConfig()) return;
    SetText(Child("Title"), cell->pTitle()->Get<Text>()->GetText());
    SetText(Child("StarObj/Star/Text"), cell->pTxtTechLv()->Get<Text>()->GetText());
    const TechUnit& tech = PlayerMgr::instance().GetTechUnit(cell->pTechConfig()->m_Id);
    for (int n = 0; n < kSlots; ++n) {
        const int effectId = tech.m_EffectIdList[n];
        const Ref<Node> term = Child(TermPath(n));
        term->SetActive(effectId > 0);
        Child(TermPath(n, "/ImaMax"))->SetActive(false);
        if (effectId <= 0) continue;
        const Sprite* icon = EffectIcon(effectId);
        Child<Image>(TermPath(n, "/Icon"))->SetSprite(icon);
        const std::string value =
            ValueText(effectId, TechnologyConfigMgr::GetEffectParamByTimes(effectId, tech.m_EffectUpNumList[n]), true);
        SetText(Child(TermPath(n, "/TextCount")), value);
        SetText(Child(TermPath(n, "/EffectName")), EffectName(effectId));
        UITextIconCommonBrief::Init(Child(TermPath(n, "/Icon")), icon, value, EffectName(effectId), ETextBriefDir::UP,
                                    {0, 50});

        // The technology level at which this effect can next be raised. If it is 4, a technology
        // at level 3 shows the star with a 4 and a grey button; at level 4 the star goes and the
        // button works. MAX_LEVEL_NEED means the effect is at its end, so the button gives way to
        // the max sign.
        const int need = TechnologyConfigMgr::GetEffectNeedNextLv(effectId, tech.m_EffectUpNumList[n]);
        SetText(Child(TermPath(n, "/BtnUp/Star/Text")), std::to_string(need));
        const Ref<Node> button = pBtnLvUp(n);
        const bool held = tech.GetLvl() < need;
        Child(TermPath(n, "/BtnUp/Star"))->SetActive(held);
        // OnSlot reads this state to choose between the hint and the payment page.
        Tools::SetButtonEnabled(button, !held);
        Tools::SetGrey(button, held);
        button->SetActive(need != TechnologyConfigMgr::MAX_LEVEL_NEED);
        Child(TermPath(n, "/ImaMax"))->SetActive(need == TechnologyConfigMgr::MAX_LEVEL_NEED);
    }
}

void UIPTechLvUp::OnSlot(int slot) {
    if (!pVisible() || !m_TechCell) return;
    // The hint takes its number from the star's label, so that label must hold nothing but the
    // level SetUI wrote there.
    if (!Tools::IsButtonEnabled(pBtnLvUp(slot))) {
        Hud().CreateTipsTextUI(pBtnLvUp(slot)->Position(),
                               GameConfig::GetString("UITech.Text.Tips.4",
                                                     Child(TermPath(slot, "/BtnUp/Star/Text"))->Get<Text>()->GetText()),
                               0, kTipHeight);
        return;
    }
    const Ref<UIPTechLvUpConfirm> confirm = UISystem::CreateAndGetUIPage<UIPTechLvUpConfirm>();
    confirm->AnimationShow();
    confirm->SetUI(m_TechCell, slot, m_CurCellIdx);
    if (slot == 0) GuideTechMgr::m_ClickConfirm = true;
}

// Paying.

void UIPTechLvUpConfirm::OnCreateChild() {
    Clickable("BtnClose", &UIPTechLvUpConfirm::ClosePage);
    Clickable("BtnUp", &UIPTechLvUpConfirm::OnLvUp);
}

void UIPTechLvUpConfirm::SetUI(const Ref<UITechCell>& cell, int effectIdx, int cellIdx) {
    // Kept before the checks, since OnLvUp and Finish work from these and not from what is drawn.
    m_TechCell = cell;
    m_CurEffectIdx = effectIdx;
    m_CurCellIdx = cellIdx;
    if (!cell || !cell->pTechConfig() || effectIdx < 0 || effectIdx >= kSlots) return;
    SetText(Child("Title"), cell->pTitle()->Get<Text>()->GetText());
    Child<Image>("BuildingIcon")->SetSprite(cell->pBuildingIcon()->Get<Image>()->GetSprite());
    const TechUnit& tech = PlayerMgr::instance().GetTechUnit(cell->pTechConfig()->m_Id);
    const int effectId = tech.m_EffectIdList[effectIdx];
    Child<Image>("EffectIcon")->SetSprite(EffectIcon(effectId));
    const float step = TechnologyConfigMgr::GetNextLvEffectParam(effectId);
    SetText(Child("EffectIcon/TextParam"), ValueText(effectId, step, true));
    // What the effect will come to after this level-up: a step of 5 on top of 10 already gained
    // shows 5 by the icon and 15 in the tip.
    const float total = step + TechnologyConfigMgr::GetEffectParamByTimes(effectId, tech.m_EffectUpNumList[effectIdx]);
    SetText(Child("Tips"),
            GameConfig::GetString(fmt::format("UITech.Tips.EffectType.{}", EffectConfigMgr::GetEffectType(effectId)),
                                  ValueText(effectId, total, false)));
    for (int n = 0; n < kSlots; ++n) {
        // The cost comes from the cell's row, the same one OnLvUp charges, so the price shown and
        // the price paid agree.
        CostIcons::Show(Child(fmt::format("BtnUp/ItemArry/ItemIcon_{}", n + 1)),
                        cell->pTechConfig()->m_ItemNeedList[n]);
    }
}

// Consumes the whole cost at once if the player has it. Otherwise a dialog lists what is lacking
// and, once the player agrees to make it up, calls OnSupplyComplete.
void UIPTechLvUpConfirm::OnLvUp() {
    if (!pVisible()) return;
    GuideTechMgr::m_ClickConfirm = true;
    if (!m_TechCell || !m_TechCell->pTechConfig()) return;
    const auto& cost = m_TechCell->pTechConfig()->m_ItemNeedList;
    std::vector<ItemIDAndNumUnit> lack;
    // A member and not a local, because OnSupplyComplete needs it after this method has returned.
    // It is emptied so that nothing from an earlier try is consumed.
    m_OwnerItems.clear();
    if (ItemMgr::instance().CanConsume(cost, lack, m_OwnerItems)) {
        ItemMgr::instance().Consume(cost);
        Finish();
    } else {
        UIPConfirmDialog::ShowWithItemLack(lack, {this, &UIPTechLvUpConfirm::OnSupplyComplete}, true);
    }
}

// Pays with diamonds for what was lacking. Having exactly the price is enough: 10 diamonds cover a
// price of 10, while 9 bring up the currency dialog and nothing is spent.
void UIPTechLvUpConfirm::OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& /*missing*/, int diamondPrice) {
    PlayerMgr& player = PlayerMgr::instance();
    if (std::cmp_less(player.pDiamond(), diamondPrice)) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    // Checked before anything is taken, as without the cell the level could not be applied.
    if (!m_TechCell) return;
    player.AddDiamond(-diamondPrice, true);
    // Takes the list filled in OnLvUp, not the full cost, since the diamonds stand for the rest.
    ItemMgr::instance().Consume(m_OwnerItems);
    Finish();
}

// Runs once payment has been made, and needs m_TechCell, which both callers check. The chooser is
// closed too, because its levels and buttons were drawn for the level before.
void UIPTechLvUpConfirm::Finish() {
    m_TechCell->RefreshLvUp(m_CurEffectIdx);
    ClosePage();
    if (const Ref<UIPTechLvUp> chooser = UISystem::GetVisibleUIPage<UIPTechLvUp>()) chooser->ClosePage();
}

// From a workshop or the trains.

void UIPGoToTechUI::OnCreateChild() {
    Clickable("BtnClose", &UIPGoToTechUI::ClosePage);
    Clickable("BtnGo", &UIPGoToTechUI::OnGo);
}

void UIPGoToTechUI::SetUI(const TechUnit& tech) {
    // Kept before the row is looked up, so OnGo can lead to the technology even when there is no
    // row to draw.
    m_TechId = tech.m_Id;
    const TechConfigUnit* row = TechnologyConfigMgr::GetTechConfigUnit(tech.m_Id, tech.GetLvl());
    if (!row) return;
    SetText(Child("Title"), TechLook::Name(*row));
    if (const Sprite* icon = TechLook::Icon(*row)) Child<Image>("Icon")->SetSprite(icon);
    for (int n = 0; n < kSlots; ++n) {
        const int effectId = tech.m_EffectIdList[n];
        Child(TermPath(n))->SetActive(effectId != 0);
        if (effectId <= 0) continue;
        const Sprite* icon = EffectIcon(effectId);
        Child<Image>(TermPath(n, "/Icon"))->SetSprite(icon);
        const std::string value =
            ValueText(effectId, TechnologyConfigMgr::GetEffectParamByTimes(effectId, tech.m_EffectUpNumList[n]), true);
        SetText(Child(TermPath(n, "/TextCount")), value);
        UITextIconCommonBrief::Init(Child(TermPath(n, "/Icon")), icon, value, EffectName(effectId), ETextBriefDir::UP,
                                    {0, 40});
    }
    Child("BtnGo")->SetActive(row->m_LevelUpAble);
    Child("TexLvMax")->SetActive(!row->m_LevelUpAble);
}

void UIPGoToTechUI::OnGo() {
    if (!pVisible()) return;
    const BuildingConfigUnit* academy = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Technology, 1);
    // The list is reached through the academy, so its level is asked for here as well: if it needs
    // level 20, a player at 19 gets the hint and the page stays open. Without a row for the
    // academy there is no such check.
    if (academy && std::cmp_less(PlayerMgr::instance().pLvl(), academy->m_Level_Need)) {
        Hud().CreateTipsTextUI(
            Child("BtnGo")->Position(),
            GameConfig::GetString("Building.NoEnoughLv.Tips3", academy->m_Level_Need, academy->pName()), 0, kTipHeight);
        return;
    }
    ClosePage();
    UISystem::CreateAndGetUIPage<UIPTechnology>()->ShowAndScrollToTechId(m_TechId);
    // The workshop menu or the train page may still be open from before; both are closed so that
    // they do not stay open along with the list.
    if (const Ref<UIPProductMenu> menu = UISystem::GetVisibleUIPage<UIPProductMenu>()) menu->ClosePage();
    if (const Ref<UIPTrain> trains = UISystem::GetVisibleUIPage<UIPTrain>()) trains->ClosePage();
}

}  // namespace tamwick
