/*
 * Creates the icons and amount labels that show what the player has gained or stored, and sends
 * them to a pop-up counter, the HUD, the collection panel or a page that has asked to take them
 * over. Each starts in CreateIcon, which places it on the overlay, and is then moved by Flight,
 * while the counter or the HUD is told when to react. OnCreateChild attaches the counters and the
 * panel, so the page has to be created before the functions that use them are called. Experience
 * differs from the rest: it is owed while its label flies and is added to the player by
 * CreditLandedExp.
 */
#include "items/fly/fly_item_root.h"

#include "engine/scene/templates.h"
#include "features/collections/collection_config.h"
#include "features/house/house_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "items/fly/collection_panel.h"
#include "items/fly/flight.h"
#include "items/fly/pop_up_counter.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using Overlay = UIPBarnIconAndFlyItemRoot;
using Reading = PopUpCounter::Reading;

// Where a page that takes over an icon starts it: at a given icon's place, or where the overlay put it.
std::optional<Vec3> StartOf(const FlyFrom& from) {
    return from.kind == FlyFrom::Kind::Icon ? std::optional(from.position) : std::nullopt;
}

// From the moment at which an icon has appeared.
constexpr float TimeToHud = Flight::HoldTime + Overlay::ICON_FLAY_TIME;

// Experience whose label has been created but which has not been added to the player yet.
// CreateExpAddUIAndFlyToExpDst raises it, and CreditLandedExp lowers it.
int g_ExpInFlight = 0;

// These readings are handed to the counters as functions, not as numbers, so that a counter can
// ask for the current value. The barn's has a second number, its capacity.
Reading InBarn() { return {ItemMgr::instance().GetAllBarnableItemCnt(), ItemMgr::instance().pBarnCapacity()}; }
Reading StoredBuildings() { return {BuildingMgr::instance().GetAllRecycleBuildingNum()}; }
Reading StoredFurniture() { return {House().GetFurnitureRecycleTotalNum()}; }
Reading Hearts() { return {PlayerMgr::instance().pHeartNum}; }
Reading Tickets() { return {ItemMgr::instance().GetItemCnt(ItemId::EventTicket)}; }
Reading MineTools() { return {ItemMgr::instance().GetItemCntByType(EItemType::MineTool)}; }

// The number starts to count just before the icon lands.
Ref<Node> FlyToCounter(const Ref<Node>& icon, float delay, const Ref<Node>& destination, PopUpCounter& counter,
                       PopUpCounter::Source source) {
    // The delay is folded into the swell: with a delay of 0.5 the icon swells for 0.8 seconds and
    // then flies. The breath starts as it lands, and the count AppearTime, 0.3 seconds, before
    // that. These sums must stay in step with ToCounter.
    Flight::ToCounter(icon, destination, delay + Flight::AppearTime);
    counter.PopUp(delay);
    counter.Breathe(delay + Flight::AppearTime + Overlay::ICON_FLAY_TIME);
    counter.CountUp(delay + Overlay::ICON_FLAY_TIME, source);
    return icon;
}

Ref<Node> WithTrail(const Ref<Node>& icon, float delay) {
    // The same sum as the swell in FlyToCounter, so the trail comes on as the icon sets off.
    Flight::EnableTrail(icon, delay + Flight::AppearTime);
    return icon;
}

// Empty for an item that belongs to no collection; the caller then lets the icon float off
// instead.
std::optional<UICollectionPanel::Collection> CollectionOf(int itemId) {
    const CollectionConfigUnit* set = CollectionConfigMgr::GetCollectionConfByItemId(itemId);
    if (!set) return std::nullopt;
    UICollectionPanel::Collection shown{.id = set->m_Id, .kind = set->m_CollectionType};
    // The config counts its slots from 1 and the array from 0, so ShownItem(1) goes to itemIds[0].
    for (int slot = 1; slot <= UICollectionPanel::SlotCount; ++slot) shown.itemIds[slot - 1] = set->ShownItem(slot);
    return shown;
}

}  // namespace

void Overlay::Create() {
    UIRootMgr::PAGE_BARN_ICON = UISystem::CreateAndGetUIPage<Overlay>();
    UIRootMgr::PAGE_BARN_ICON->Show();
}

void Overlay::OnCreateChild() {
    m_TitleUIRoot = Child("TitleUIRoot");
    m_Barn = Attach<PopUpCounter>(Child("ImgBarnBg"));
    m_Storage = Attach<PopUpCounter>(Child("ImgBuildingBarnBg"));
    m_Hearts = Attach<PopUpCounter>(Child("ImgHeartBg"));
    m_Tickets = Attach<PopUpCounter>(Child("ImgEventTickBg"));
    m_MineTools = Attach<PopUpCounter>(Child("ImgMineToolsBg"));
    // These four share the barn's landing place, while the mine tools have their own.
    for (const Ref<PopUpCounter>& counter : {m_Barn, m_Storage, m_Hearts, m_Tickets})
        counter->KeepOffTitles(pBarnIconDst());
    m_MineTools->KeepOffTitles(pMineToolsIconDst());
    m_CollectionPanel = Attach<UICollectionPanel>(Child("ImgCollectableBg"));
}

// Counters

void Overlay::RefreshBarnCapacityNumUI() { m_Barn->Write(InBarn()); }

// Buildings and furniture share one counter, which shows whichever was written last.
void Overlay::RefreshBuildingBarnNumUI() { m_Storage->Write(StoredBuildings()); }

void Overlay::RefreshFurnitureBarnNumUI() { m_Storage->Write(StoredFurniture()); }

void Overlay::RefreshHeartNumUI() { m_Hearts->Write(Hearts()); }

void Overlay::RefreshEventTickNumUI() { m_Tickets->Write(Tickets()); }

void Overlay::RefreshMineToolsNumUI() { m_MineTools->Write(MineTools()); }

void Overlay::BarnLvUpShowBarnIcon() {
    const std::string text = GameConfig::GetString("UnlockBarn.Text");
    Hud().CreateTipsTextUI(m_Barn->node().Position(), text, -300, 30, /*showImage=*/true);
    // No icon flies here, but the breath and the count still wait for the length of a flight after
    // the counter pops up.
    m_Barn->PopUp(0);
    m_Barn->Breathe(ICON_FLAY_TIME);
    m_Barn->CountUp(ICON_FLAY_TIME, InBarn);
}

// Icons

Ref<Node> Overlay::CreateIcon(std::string_view path, FlyFrom from) {
    // For Kind::Middle the template's own position stands, and only the offset is added. The
    // offset comes last because the other two kinds overwrite the position.
    const Ref<Node> icon = Templates::Instantiate(path, m_TitleUIRoot);
    if (from.kind == FlyFrom::Kind::Icon) icon->SetPosition(from.position);
    if (from.kind == FlyFrom::Kind::World) GameConfig::PlaceOverWorldPos(icon, from.position);
    icon->Rect().SetAnchoredPosition(icon->Rect().AnchoredPosition() + from.offset);
    return icon;
}

Ref<Node> Overlay::CreateCollectUI(int itemId, int itemNum, FlyFrom from, bool isShowDoubleColor) {
    // The switch holds for one icon and is cleared on reading. It has to be read before
    // `isShowDoubleColor`: the other way round, a true argument would skip the exchange and leave
    // the switch on for the next icon.
    const bool doubled = std::exchange(GameConfig::PRODUCT_DOUBLE_COLORED_SWITCH, false) || isShowDoubleColor;
    // Here the order does the opposite: an icon from the world never reaches the exchange, so the
    // flag waits for the next icon that starts on the screen.
    const bool forced = from.kind != FlyFrom::Kind::World && std::exchange(GameConfig::FORCE_SHOW_COLLECT_NUM, false);

    const Ref<Node> icon = CreateIcon("UIPage/UICollect", from);
    icon->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(itemId));
    const Ref<Text> count = icon->GetInChildren<Text>();
    count->SetText(fmt::format("x {}", itemNum));
    count->SetColor(doubled ? BonusColor : Color::White());
    // A single item goes without its number unless that is forced; two show "x 2".
    count->node().SetActive(itemNum > 1 || forced);
    return icon;
}

Ref<Node> Overlay::CreateAmountLabel(std::string_view path, int add, FlyFrom from, bool exAward) {
    const Ref<Node> label = CreateIcon(path, from);
    label->GetInChildren<Text>()->SetText(
        fmt::format("+{}{}", add, exAward ? GameConfig::GetString("Common.T59") : ""));
    return label;
}

// To the pop-up counters

Ref<Node> Overlay::CreateCollectUIAndFlyToBarn(int itemId, int itemNum, FlyFrom from, float delayShow,
                                               bool isShowDoubleColor) {
    const Ref<Node> icon = WithTrail(CreateCollectUI(itemId, itemNum, from, isShowDoubleColor), delayShow);
    return FlyToCounter(icon, delayShow, pBarnIconDst(), *m_Barn, InBarn);
}

Ref<Node> Overlay::CreateBuildingIconUIAndFlyToBuildingBarn(const Building& building, float upOffset) {
    const Sprite* picture = GameConfig::GetSprite(building.pConfig().m_Icon);
    // The offset is added before the point is projected onto the canvas, so it is in world units.
    return FlyToStorage(picture, building.node().Position() + Vec3(0, upOffset, 0), /*furniture=*/false);
}

Ref<Node> Overlay::CreateFurnitureIconUIAndFlyToFurnitureBarn(const Sprite* picture, Vec3 worldPos, float upOffset) {
    return FlyToStorage(picture, worldPos + Vec3(0, upOffset, 0), /*furniture=*/true);
}

Ref<Node> Overlay::FlyToStorage(const Sprite* picture, Vec3 worldPos, bool furniture) {
    const Ref<Node> icon = CreateIcon("UIPage/UIBuildingRecycle", FlyFrom::World(worldPos));
    icon->Get<Image>()->SetSprite(picture);
    // Only the reading differs between the two kinds; the counter and the landing place are the
    // same.
    return FlyToCounter(icon, 0, pBarnIconDst(), *m_Storage, furniture ? StoredFurniture : StoredBuildings);
}

Ref<Node> Overlay::CreateEventTickIconUIAndFly(int itemId, int itemNum, FlyFrom from, float delayShow) {
    return FlyToCounter(CreateCollectUI(itemId, itemNum, from), delayShow, pBarnIconDst(), *m_Tickets, Tickets);
}

Ref<Node> Overlay::CreateHeartIconUIAndFly(int itemNum, FlyFrom from) {
    return FlyToCounter(CreateCollectUI(ItemId::Heart, itemNum, from), 0, pBarnIconDst(), *m_Hearts, Hearts);
}

Ref<Node> Overlay::CreateMineToolIconUIAndFly(int itemId, int itemNum, FlyFrom from, float delayShow) {
    const Ref<Node> icon = CreateCollectUI(itemId, itemNum, from);
    // A page that has set a taker gets the icon in place of the flight and the counter. The start
    // is passed only for Kind::Icon, without the offset, and `delayShow` is not passed on.
    if (MineToolIconTaker) {
        MineToolIconTaker(icon, itemId, itemNum, StartOf(from));
        return icon;
    }
    return FlyToCounter(WithTrail(icon, delayShow), delayShow, pMineToolsIconDst(), *m_MineTools, MineTools);
}

// To the HUD

Ref<Node> Overlay::pCoinAddIconDst() { return Hud().pImgCoin(); }

Ref<Node> Overlay::pDiamondAddIconDst() { return Hud().pImgCash(); }

Ref<Node> Overlay::pGemAddIconDst() { return Hud().pBtnGem; }

Ref<Node> Overlay::pExpAddIconDst() { return Hud().pImgExpStar(); }

Ref<Node> Overlay::CreateCoinAddUIAndFlyToCoinDst(int add, FlyFrom from, float delayShow, bool exAward) {
    // Nothing to show gives an empty Ref, so the caller has to check before using it. Returning
    // here also keeps PLAYING_COIN_NUM_CHANGE from being raised for a label that never flies.
    if (add < 1) return {};
    ++PLAYING_COIN_NUM_CHANGE;
    const Ref<Node> icon = CreateAmountLabel("UIPage/UICoinAdd", add, from, exAward);
    // The balance is captured now, not when the label sets off. If it is 100 here and another
    // grant makes it 150 during the delay, this label still hands 100 to the HUD.
    const auto setOff = [icon, balance = PlayerMgr::instance().pCoin()] {
        Flight::ToHud(icon, pCoinAddIconDst());
        Hud().ShowCoinIconBreath(TimeToHud, balance);
    };
    // `setOff` runs once the label has popped in, which is why TimeToHud covers only the hold and
    // the flight, and not the delay or the appearance.
    Flight::PopIn(icon, delayShow, {icon, setOff});
    return icon;
}

Ref<Node> Overlay::CreateDiamondAddUIAndFlyToDiamondDst(int add, FlyFrom from, float delayShow) {
    if (add < 1) return {};
    ++PLAYING_DIAMOND_NUM_CHANGE;
    const Ref<Node> icon = CreateAmountLabel("UIPage/UIDiamondAdd", add, from, /*exAward=*/false);
    const auto setOff = [icon, balance = PlayerMgr::instance().pDiamond()] {
        Flight::ToHud(icon, pDiamondAddIconDst());
        Hud().ShowDiamondIconBreath(TimeToHud, balance);
    };
    Flight::PopIn(icon, delayShow, {icon, setOff});
    return icon;
}

Ref<Node> Overlay::CreateGemAddUIAndFlyToDst(int gemId, int add, FlyFrom from, float delayShow) {
    if (add < 1) return {};
    // Made as an item icon and not as an amount label, so a single gem shows no number and the
    // one-time flags in CreateCollectUI apply to it.
    const Ref<Node> icon = CreateCollectUI(gemId, add, from);
    const auto setOff = [icon] { Flight::ToHud(icon, pGemAddIconDst()); };
    Flight::FadeIn(icon, delayShow, Flight::AppearTime, {icon, setOff});
    return icon;
}

Ref<Node> Overlay::CreateExpAddUIAndFlyToExpDst(int add, FlyFrom from, float delayShow, bool exAward) {
    if (add < 1) return {};
    ++EXP_FLY_EFFECT_COUNT;
    // The debt is noted before the label starts, so SettleExpInFlight also covers labels still
    // waiting out their delay.
    g_ExpInFlight += add;
    const Ref<Node> icon = CreateAmountLabel("UIPage/UIExpAdd", add, from, exAward);
    const auto setOff = [icon, add] {
        Flight::ToHud(icon, pExpAddIconDst());
        // The HUD gets the amount of this label, where coins and diamonds pass a balance.
        Hud().PlayExpStarIconBreath(TimeToHud, add);
    };
    Flight::FadeIn(icon, delayShow, Flight::AppearTime, {icon, setOff});
    return icon;
}

// Credits no more than is still owed, so nothing is paid twice. With labels of 30 and 20 in
// flight, settling pays 50; a later call for the 30 finds 0 owed and adds 0.
void Overlay::CreditLandedExp(int amount) {
    const int owed = std::min(amount, g_ExpInFlight);
    // Lowered before AddExp, so that the amount is no longer counted as owed while the player's
    // experience changes.
    g_ExpInFlight -= owed;
    PlayerMgr::instance().AddExp(owed);
}

// Pays all that is owed at once and leaves the labels flying.
void Overlay::SettleExpInFlight() { CreditLandedExp(g_ExpInFlight); }

int Overlay::pExpInFlight() { return g_ExpInFlight; }

// Elsewhere

Ref<Node> Overlay::CreateOreIconUIAndFly(int itemId, int itemNum, FlyFrom from) {
    const Ref<Node> icon = CreateCollectUI(itemId, itemNum, from);
    // With a taker the icon is that page's to move and destroy; otherwise it rises and fades where
    // it appeared.
    if (OreIconTaker) {
        OreIconTaker(icon, itemId, itemNum, StartOf(from));
        return icon;
    }
    Flight::FloatOff(icon);
    return icon;
}

Ref<Node> Overlay::CreateCoopCoinUIAndFly(int itemNum, FlyFrom from, float delayShow, bool isShowDoubleColor) {
    const Ref<Node> icon = CreateCollectUI(ItemId::CoopCoin, itemNum, from, isShowDoubleColor);
    // The item table has no row for it.
    icon->Get<Image>()->SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", ItemId::CoopCoin)));
    // The size is changed and not the scale, because PopAndFloatOff drives the scale from 0 to 1
    // and would undo it. A side of 100 becomes 70.
    icon->Rect().SetSize(icon->Rect().Size() * 0.7f);
    if (CoopCoinIconTaker) {
        CoopCoinIconTaker(icon, ItemId::CoopCoin, itemNum, StartOf(from));
        return icon;
    }
    Flight::PopAndFloatOff(icon, delayShow);
    return icon;
}

Ref<Node> Overlay::CreateCollectableIconUIAndFly(int itemId, int itemNum, FlyFrom from, float delayShow) {
    const Ref<Node> icon = CreateCollectUI(itemId, itemNum, from);
    if (const auto collection = CollectionOf(itemId)) {
        // An icon that already stands in the middle has no way to gather, so it gets 0.1 seconds
        // for it instead of 1. Any offset, or another kind of start, counts as being away from the
        // middle.
        const bool inMiddle = from.kind == FlyFrom::Kind::Middle && from.offset == Vec2(0);
        m_CollectionPanel->Receive(icon, *collection, {itemId, itemNum}, delayShow, inMiddle ? 0.1f : 1);
    } else {
        Flight::PopAndFloatOff(icon, delayShow);
    }
    return icon;
}

}  // namespace tamwick
