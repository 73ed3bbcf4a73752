#include <nlohmann/json.hpp>

#include "drive/game_view.h"
#include "engine/canvas/canvas.h"
#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/collections/exhibitionhall.h"
#include "features/collections/news/news_config.h"
#include "features/collections/news/news_page.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kAmmonite = 5001, kTrilobite = 5002, kCompass = 5011;

class Collections : public Play {
protected:
    static CollectionMgr& Record() { return CollectionMgr::instance(); }
    static ItemMgr& Items() { return ItemMgr::instance(); }
    void GoToHall() {
        const Ref<Building> hall = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Exhibitionhall);
        ASSERT_TRUE(hall);
        CameraCtrl::instance().MoveTo(hall->pTransform()->Position(), ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, 0);
        Wait(0.3f);
    }

    // The fifth piece's stand and its dot keep apart from what the shelf shows beside them of its reward.
    static void ExpectTheRewardClearOfThePieces() {
        const std::string shelf = "UIPCollection/ImgRoot/Scroll Rect/Content/UICollectionShelf/";
        for (const char* piece : {"ItemRoot/Item5/Stage", "ItemRoot/Item5/RedPoint"}) {
            for (const char* beside : {"GetReward/RewardCnt/Icon", "GetReward/BtnGet", "GetReward/FinshBan/#0"}) {
                const Target one(shelf + piece), other(shelf + beside);
                if (!Visible(one) || !Visible(other)) continue;
                EXPECT_FALSE(Canvases::ScreenRect(one.Find()).Overlaps(Canvases::ScreenRect(other.Find())))
                    << piece << " touches " << beside;
            }
        }
    }
};

TEST_F(Collections, AFindIsRecordedAndOutlivesARestart) {
    EarlierRun([this] {
        StartTown(Town(22));
        Items().AddItemAndPlayUIEffect(kAmmonite, 1);
        Record().AddNewCollectionItem(kAmmonite, CAWAY_MINE, 3);
        WaitUntilVisible("UIPBarnIconAndFlyItemRoot/ImgCollectableBg");  // it flies in with its set
        Look("find");
        Items().AddItem(kCompass, 2);
        Wait(1);
        EXPECT_TRUE(Record().IsNew(kAmmonite));
        EXPECT_EQ(Record().GetCollectionUnit(kAmmonite)->m_FirstTimeParam, 3);
        EXPECT_TRUE(Record().GetCollectionUnit(kCompass));
    });
    StartTown();
    EXPECT_EQ(Items().GetItemCnt(kAmmonite), 1u);
    EXPECT_EQ(Items().GetItemCnt(kCompass), 2u);
    ASSERT_TRUE(Record().GetCollectionUnit(kAmmonite));
    EXPECT_EQ(Record().GetCollectionUnit(kAmmonite)->m_FirstTimeAcquireId, CAWAY_MINE);
    EXPECT_FALSE(Record().GetCollectionUnit(kTrilobite));
    EXPECT_THAT(Record().pNewCollectionItemList(), testing::ElementsAre(kAmmonite, kCompass));
}

// Two of every fossil but one, which is held once: one star, and its reward to take.
TEST_F(Collections, TheHallShowsTheShelvesAndPaysAStarsReward) {
    SaveBuilder town = Town(22);
    for (const int id : {5001, 5002, 5003, 5004}) town.With(id, 2);
    town.With(5005, 1).With(kCompass, 1);
    StartTown(town);
    // The museum's sign says that a reward waits.
    const Ref<Exhibitionhall> hall =
        BuildingMgr::instance().GetBuildingByConfigId<Exhibitionhall>(BuildingId::Exhibitionhall);
    ASSERT_TRUE(hall);
    WaitUntil("the museum's sign", [&hall] { return hall && hall->pRewardTip(); });
    // A full barn does not keep the reward away.
    Items().AddItem(ItemId::Wheat, static_cast<int>(Items().pBarnCapacity() - Items().GetAllBarnableItemCnt()), true);
    GoToHall();
    Tap(BuildingOf(BuildingId::Exhibitionhall));
    WaitUntilVisible("UIPCollection");
    Wait(0.5f);
    Look("collection");
    ExpectTheRewardClearOfThePieces();
    const auto coins = PlayerMgr::instance().pCoin();
    Tap("UIPCollection/ImgRoot/Scroll Rect/Content/UICollectionShelf/GetReward/BtnGet");
    Wait(1.5f);
    Look("collection-star");
    EXPECT_EQ(Record().GetGotRewardCntByCollectionId(1), 1);
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins + 1500);
    EXPECT_EQ(Shown("UIPCollection/ImgRoot/FinText/ProgressText"), "1/9");
    const auto state = nlohmann::json::parse(GameView::StateJson());
    EXPECT_EQ(state["collections"]["sets"][0], nlohmann::json({{"id", 1}, {"stars", 1}, {"steps", 1}}));
    EXPECT_TRUE(state["guide"].is_null());
    Tap("UIPCollection/ImgRoot/TagBtns/Btn2");
    Wait(0.5f);
    Look("collection-sea");
}

// Three of every fossil: the set's three rewards are taken one after the other, and then its shelf says that it is
// complete where the reward stood.
TEST_F(Collections, ASetsThirdRewardLeavesItComplete) {
    SaveBuilder town = Town(22);
    for (const int id : {5001, 5002, 5003, 5004, 5005}) town.With(id, 3);
    StartTown(town);
    GoToHall();
    Tap(BuildingOf(BuildingId::Exhibitionhall));
    WaitUntilVisible("UIPCollection");
    Wait(0.5f);
    const std::string shelf = "UIPCollection/ImgRoot/Scroll Rect/Content/UICollectionShelf/";
    for (int reward = 0; reward < 3; ++reward) {
        WaitUntilVisible(shelf + "GetReward/BtnGet");
        Tap(shelf + "GetReward/BtnGet");
        Wait(1.5f);
    }
    EXPECT_EQ(Record().GetGotRewardCntByCollectionId(1), 3);
    EXPECT_TRUE(Visible(shelf + "GetReward/FinshBan"));
    EXPECT_FALSE(Visible(shelf + "GetReward/BtnGet"));
    EXPECT_FALSE(Visible(shelf + "GetReward/RewardCnt"));
    // Once what it paid has flown to the counters.
    Wait(3);
    Look("collection-complete");
    ExpectTheRewardClearOfThePieces();
}

// A piece's place tells where it was first found, and is no longer new once looked at; in both scripts of Chinese too.
class CollectionLanguages : public Collections, public testing::WithParamInterface<ELangType> {};

TEST_P(CollectionLanguages, TappingANewPieceTellsItsFindAndTakesItsDot) {
    StartTown(Town(22).InLanguage(GetParam()));
    Items().AddItem(kAmmonite, 1);
    Record().AddNewCollectionItem(kAmmonite, CAWAY_MINE, 4);
    GoToHall();
    Tap(BuildingOf(BuildingId::Exhibitionhall));
    WaitUntilVisible("UIPCollection");
    Wait(0.5f);
    EXPECT_TRUE(Visible("UIPCollection/ImgRoot/TagBtns/Btn1/RedPoint"));
    Look("museum");
    Tap("UIPCollection/ImgRoot/Scroll Rect/Content/UICollectionShelf/ItemRoot/Item1");
    WaitUntilVisible("UIPCommonBigDialog");
    Wait(0.5f);
    Look("museum-piece");
    EXPECT_FALSE(Record().IsNew(kAmmonite));
    EXPECT_FALSE(Visible("UIPCollection/ImgRoot/TagBtns/Btn1/RedPoint"));
    EXPECT_FALSE(Visible("UIPCollection/ImgRoot/Scroll Rect/Content/UICollectionShelf/ItemRoot/Item1/RedPoint"));
}

INSTANTIATE_TEST_SUITE_P(Each, CollectionLanguages, testing::Values(ELangType::ENG, ELangType::CHS, ELangType::ZHT));

// Nothing in play opens the news, but its table is there and its page works.
TEST_F(Collections, TheNewsListsItsShowableArticlesAndReadsOne) {
    StartTown(Town(5));
    EXPECT_FALSE(Visible("UIPMainGameMenu/BtnNews"));
    ASSERT_TRUE(NewsConfigMgr::GetNewsConfigUnit(4));
    EXPECT_EQ(NewsConfigMgr::GetAllShowableNewsConfigUnit().size(), 3u);
    UISystem::CreateAndGetUIPage<UIPNews>()->AnimationShow();
    WaitUntilVisible("UIPNews");
    Wait(0.5f);
    Look("news");
    Tap({"the museum article's read button", [] {
             const auto& cells = UIPNews::m_ShowingBtnRectTransformList;
             return cells.size() > 1 && cells[1] ? cells[1]->node().Find("NotTopObj/BtnKnow") : nullptr;
         }});
    WaitUntilVisible("UIPNews/ImgRoot/ImgBg/ScrollRect_Child");
    Wait(0.5f);
    Look("news-article");
    EXPECT_FALSE(Visible("UIPNews/ImgRoot/ImgBg/ScrollRect_Child/Content/BtnGet"));  // it brings no award
    Tap("UIPNews/ImgRoot/BtnBack");
    WaitUntilVisible("UIPNews/ImgRoot/ImgBg/ScrollRect_Parent");
}

}  // namespace
}  // namespace tamwick
