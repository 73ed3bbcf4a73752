#pragma once

#include "features/hud/ui_root_mgr.h"
#include "items/fly/fly_from.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Building;
class PopUpCounter;
struct Sprite;
class UICollectionPanel;

// The overlay on which rewards fly to their counters, with the counters that show only then. It lies over the town
// and the HUD for the whole game. It only shows: rewards are granted through ItemMgr::AddItemAndPlayUIEffect.
class UIPBarnIconAndFlyItemRoot final : public UIPageCore {
public:
    static constexpr float ICON_FLAY_TIME = 1.2f;
    // Of a count that a wonder has raised.
    static constexpr Color BonusColor = Color::FromBytes(255, 132, 237);
    // Changes that the HUD's labels have still to count through. Raised here and lowered by the HUD.
    static inline int PLAYING_COIN_NUM_CHANGE = 0;
    static inline int PLAYING_DIAMOND_NUM_CHANGE = 0;
    // Stars in flight; the game is not idle meanwhile. Lowered by the HUD.
    static inline int EXP_FLY_EFFECT_COUNT = 0;
    // While the mine page shows it flies the icons of ores and mine tools itself: it takes the icon, and says whether
    // it did. The start is the icon's place, or the position of a FlyFrom::Icon.
    using IconTaker = Callback<const Ref<Node>& /*icon*/, int /*itemId*/, int /*itemNum*/, std::optional<Vec3>>;
    static inline IconTaker OreIconTaker, MineToolIconTaker;
    // While the guild's activity page shows it takes the guild coins that fly in to its own coin counter.
    static inline IconTaker CoopCoinIconTaker;

    // Makes the page, as UIRootMgr::PAGE_BARN_ICON, and shows it.
    static void Create();

    // Adds the experience of a star that has landed to the player's, unless it was settled before.
    static void CreditLandedExp(int amount);
    // Credits all that is still in flight.
    static void SettleExpInFlight();
    // Experience granted whose stars have not landed yet.
    static int pExpInFlight();

    // Each writes a counter's number at once, without showing it.
    void RefreshBarnCapacityNumUI();
    void RefreshBuildingBarnNumUI();
    void RefreshFurnitureBarnNumUI();  // shares its label with the stored buildings
    void RefreshHeartNumUI();
    void RefreshEventTickNumUI();
    void RefreshMineToolsNumUI();
    void BarnLvUpShowBarnIcon();

    // Flights to the pop-up counters. Every flight gives its icon.
    Ref<Node> CreateCollectUIAndFlyToBarn(int itemId, int itemNum, FlyFrom from, float delayShow = 0,
                                          bool isShowDoubleColor = false);
    Ref<Node> CreateBuildingIconUIAndFlyToBuildingBarn(const Building& building, float upOffset);
    Ref<Node> CreateFurnitureIconUIAndFlyToFurnitureBarn(const Sprite* picture, Vec3 worldPos, float upOffset);
    Ref<Node> CreateEventTickIconUIAndFly(int itemId, int itemNum, FlyFrom from, float delayShow);
    Ref<Node> CreateHeartIconUIAndFly(int itemNum, FlyFrom from);
    Ref<Node> CreateMineToolIconUIAndFly(int itemId, int itemNum, FlyFrom from, float delayShow);

    // Flights to the HUD. An amount below 1 gives no icon.
    Ref<Node> CreateCoinAddUIAndFlyToCoinDst(int add, FlyFrom from, float delayShow, bool exAward);
    Ref<Node> CreateDiamondAddUIAndFlyToDiamondDst(int add, FlyFrom from, float delayShow);
    Ref<Node> CreateGemAddUIAndFlyToDst(int gemId, int add, FlyFrom from, float delayShow);
    Ref<Node> CreateExpAddUIAndFlyToExpDst(int add, FlyFrom from, float delayShow, bool exAward);

    // Flights that end elsewhere.
    Ref<Node> CreateOreIconUIAndFly(int itemId, int itemNum, FlyFrom from);
    Ref<Node> CreateCoopCoinUIAndFly(int itemNum, FlyFrom from, float delayShow, bool isShowDoubleColor = false);
    Ref<Node> CreateCollectableIconUIAndFly(int itemId, int itemNum, FlyFrom from, float delayShow);

    // An item's icon that stands still, for a page that flies it itself.
    Ref<Node> CreateCollectUI(int itemId, int itemNum, FlyFrom from, bool isShowDoubleColor = false);

    Ref<Node> pBarnIconDst() const { return Marker("ImgBarnIconDst"); }
    Ref<Node> pMineToolsIconDst() const { return Marker("ImgMineToolsIconDst"); }
    // The HUD's own icons, wherever it has them at the moment.
    static Ref<Node> pCoinAddIconDst();
    static Ref<Node> pDiamondAddIconDst();
    static Ref<Node> pGemAddIconDst();
    static Ref<Node> pExpAddIconDst();

private:
    void OnCreateChild() override;

    Ref<Node> Marker(std::string_view name) const { return m_TitleUIRoot->Child(name); }
    Ref<Node> CreateIcon(std::string_view path, FlyFrom from);
    Ref<Node> CreateAmountLabel(std::string_view path, int add, FlyFrom from, bool exAward);
    Ref<Node> FlyToStorage(const Sprite* picture, Vec3 worldPos, bool furniture);

    Ref<Node> m_TitleUIRoot;  // the parent of all markers and flying icons
    Ref<PopUpCounter> m_Barn;
    Ref<PopUpCounter> m_Storage;
    Ref<PopUpCounter> m_Hearts;
    Ref<PopUpCounter> m_Tickets;
    Ref<PopUpCounter> m_MineTools;
    Ref<UICollectionPanel> m_CollectionPanel;
};

}  // namespace tamwick
