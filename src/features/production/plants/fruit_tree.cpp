/*
 * Runs the cycle of a tree or bush: grow, ripen, be picked, grow again. Grow or InitWithData fills
 * m_FruitUnit and starts CorProduceUpdate, which counts down frame by frame, moves the goods into
 * m_StorageUnit and calls OnProduceFinish; Collect empties m_StorageUnit and calls Grow. IsGrowing
 * therefore goes by m_FruitUnit, picking by m_StorageUnit and the look by m_GrowState. Paying and
 * a friend's help do not end a growth themselves: they change m_ProduceTime, and the running
 * sequence acts on it at its next pass.
 */
#include "features/production/plants/fruit_tree.h"

#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/world/sprite_renderer.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/production_rules.h"
#include "features/production/strip/ui_item_list.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "fx/effects/fade_game_object.h"
#include "fx/effects/particle_play.h"
#include "fx/effects/sprite_motion.h"
#include "guide_state/tutorial.h"
#include "items/barn/barn_mgr.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "save/social_records.h"
#include "town/building_mgr.h"
#include "town/camera/clear_view.h"
#include "ui/events/collider_click.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kSwingFrequency = 0.3f;
constexpr float kSparkleHeight = 1.3f;
constexpr float kFruitHeight = 1;
constexpr float kExperienceHeight = 1.8f;
constexpr float kSpeedUpUIHeight = 1;

constexpr Vec3 kHelpFlagOverTree{0, 2.67f, -0.01f};
constexpr Vec3 kHelpFlagOverBush{0, 2.12f, -0.01f};
constexpr float kHelpFlagScale = 0.71f;
constexpr float kHelpFlagPopTime = 0.3f;
constexpr float kHelpFlagFadeTime = 0.5f;
constexpr int kHelpBursts = 3;

}  // namespace

bool FruitTree::IsBush() const { return m_Building->pConfig().IsBaccaTreeBuilding(); }

// Leaves m_FruitUnit empty and starts no countdown; growth begins when OnNewBuild calls Grow.
void FruitTree::InitWithNew() {
    m_GrowState = kSprouting;
    StartSwaying();
    RefreshModel();
}

void FruitTree::InitWithData(const BuildingUnitData& data) {
    const BuildingConfigUnit& row = m_Building->pConfig();
    StartSwaying();
    // Only the ripe flag is saved, not the goods, so these are filled in again from the config
    // row.
    if (data.m_Harvestable) {
        m_StorageUnit = {row.m_HarvestItem.m_ItemId, row.m_HarvestItem.m_ItemNum};
        return OnProduceFinish();
    }
    // The start may lie far back. Once row.m_GrowTime has passed since then, SecondsLeft is not
    // above 0 and CorProduceUpdate skips its loop, so the fruit ripens after one frame.
    m_FruitUnit.BeginAt(data.m_BeginProduceTime, row.m_HarvestItem.m_ItemId, row.m_HarvestItem.m_ItemNum,
                        row.m_GrowTime);
    RefreshModel();
    Start(CorProduceUpdate());
}

void FruitTree::WriteTo(BuildingUnitData& data) const {
    data.m_Harvestable = pHarvestable();
    // TakeGoods leaves _beginProduceTime as it was, so a ripe tree writes 0 instead of the start
    // of a growth that is over.
    data.m_BeginProduceTime = pHarvestable() ? 0 : m_FruitUnit._beginProduceTime;
}

void FruitTree::Grow() {
    const BuildingConfigUnit& row = m_Building->pConfig();
    m_FruitUnit.BeginNow(row.m_HarvestItem.m_ItemId, row.m_HarvestItem.m_ItemNum, row.m_GrowTime);
    m_GrowTimeRemain = row.m_GrowTime;
    m_GrowState = kSprouting;
    RefreshModel();
    Start(CorProduceUpdate());
}

Sequence FruitTree::CorProduceUpdate() {
    co_await NextFrame{};
    if (!IsGrowing()) co_return;
    // The first test ends the loop after a finish-now, which sets m_ProduceTime to 0, and keeps
    // the division below from dividing by 0. With 100 s in all and 60 left, progress is 0.4 and
    // the state kSprouting; with 50 left it is 0.5 and kHalfGrown.
    while (m_FruitUnit.m_ProduceTime > 0 && m_FruitUnit.SecondsLeft() > 0) {
        const float secondsLeft = m_FruitUnit.SecondsLeft();
        ShowTimeLeft(secondsLeft);
        m_GrowState = StateAt(1 - secondsLeft / static_cast<float>(m_FruitUnit.m_ProduceTime));
        co_await NextFrame{};
    }
    m_StorageUnit = m_FruitUnit.TakeGoods();
    OnProduceFinish();
}

void FruitTree::OnProduceFinish() {
    RemoveSpeedUpUI();
    m_GrowState = kRipe;
    RefreshModel();
}

void FruitTree::StartSwaying() {
    SpriteSwing::Get(m_Building->pBuildingGO())
        ->Play(-GameConfig::FRUIT_TREE_SWING, GameConfig::FRUIT_TREE_SWING, kSwingFrequency);
}

// A tree's first child is the tree and the others are its fruit; a bush has one child for each look.
void FruitTree::RefreshModel() {
    // Only ripe or not matters to the look, so the countdown can pass from kSprouting to
    // kHalfGrown without a redraw.
    const bool ripe = pHarvestable();
    const Ref<Node> model = m_Building->pBuildingGO();
    for (int i = 0; i < model->ChildCount(); ++i) {
        model->Child(i)->SetActive(IsBush() ? i == (ripe ? 1 : 0) : i == 0 || ripe);
    }
    ripe ? ShowSparkle(kSparkleHeight, 0) : RemoveSparkle();
    if (m_Building->pIsFadeOut()) m_Building->FadeOut(0, true);
}

void FruitTree::NoteHandled() const {
    BubbleTipMgr& bubbles = BubbleTipMgr::instance();
    IsBush() ? bubbles.pLastHanldeBaccaTime(Time::SinceStartup()) : bubbles.pLastHanldeTreeTime(Time::SinceStartup());
}

void FruitTree::OnSelect() {
    // Comes first, so that waiting help shortens the growth before the speed-up panel is made, and
    // is taken even if the build check below ends the call.
    OnClickHelpFlag();
    GameConfig::PlayGameSound(GameConfig::GetFarmlandSelectSound());
    NoteHandled();
    if (!m_Building->pIsBuildCompleteCheck) return;

    if (IsGrowing()) {
        if (!GuideHarvestApple::pWasBeginGuide) ShowSpeedUpUI(m_FruitUnit.m_ItemId, kSpeedUpUIHeight);
    } else if (m_StorageUnit.m_ItemId > 0) {
        OfferBasket();
    }
}

void FruitTree::OfferBasket() {
    // The basket is offered below a combo of 2, and during the guide whatever the combo. Otherwise
    // the fruit is picked at once, without the basket.
    if (m_Building->pComboOnSelect < 2 || GuideHarvestApple::pWasBeginGuide) {
        if (GuideHarvestApple::pWasBeginGuide) GuideHarvestApple::m_OpenAppleItemListConfirm = true;
        UIItemList::Get()->ShowItemListByNoRepeatRefresh({ItemId::Basket}, EItemListType::Harvest);
        return;
    }
    Collect();
    BuildingMgr::instance().pBuildingSelect(nullptr);
    UIItemList::HideIfShown();
}

void FruitTree::OnDeselect() {
    FadeSpeedUpUI();
    using namespace GuideHarvestApple;
    // During the guide the basket list stays open from the moment OfferBasket shows it until
    // Collect succeeds and sets the last of these flags.
    const bool heldOpenByGuide = pWasBeginGuide && m_OpenAppleItemListConfirm && !m_HarvestAppleItemListConfirm;
    if (!heldOpenByGuide) UIItemList::HideIfShown();
}

std::optional<ItemIDAndNumUnit> FruitTree::Collect() {
    const int fruitId = m_StorageUnit.m_ItemId;
    if (fruitId < 1) return {};
    NoteHandled();
    m_Building->pComboOnSelect = 0;
    const int count = BuildingConfigMgr::GetCollectNum(m_Building->pConfig(), fruitId);
    RequestUpload();
    // When the item is refused, m_StorageUnit is still untouched: the fruit stays ripe and can be
    // picked later. The combo is already back to 0 by then, so the next pick starts from the
    // basket again.
    if (!ItemMgr::instance().AddItemAndPlayUIEffect(fruitId, count, {.from = FlyFrom::World(Above(kFruitHeight))})) {
        BarnMgr::instance().ShowBarnFull();
        GiveWayToDialog();
        return {};
    }

    m_StorageUnit = {};
    Production::RecordCollected(m_Building->pConfig(), fruitId, count);
    GrantExperience(fruitId, count, kExperienceHeight);
    GameConfig::PlayGameSound(GameConfig::GetHarvestSound());
    // The help belonged to the growth just picked. Flag, record and list entry go before Grow, so
    // none of them carries over to the new growth.
    DestroyAndForget(m_HelpFlag);
    m_FromHelpGrowData = nullptr;
    HelpTreeGrowMgr::instance().DeleteHelpInfo(m_Building->pId);
    Grow();

    if (GuideHarvestApple::pWasBeginGuide) GuideHarvestApple::m_HarvestAppleItemListConfirm = true;
    BubbleTipMgr& bubbles = BubbleTipMgr::instance();
    IsBush() ? bubbles.OnBaccaHarvest(m_Building) : bubbles.OnTreeHarvest(m_Building);
    return ItemIDAndNumUnit{fruitId, count};
}

void FruitTree::OnConfirmGrowSpeedUp() {
    // The question has been answered; forgetting the page keeps RemoveSpeedUpUI from hiding it
    // again when the fruit ripens.
    m_ConfirmPage = nullptr;
    // Checked again because the dialog may have stood open while the balance changed or the fruit
    // ripened.
    if (!IsGrowing() || !Production::HasDiamonds(FinishNowPrice())) return;
    Hud().PlayDiamondIconBreath(0, -FinishNowPrice());
    Production::PlaySpeedUpSound();
    // CorProduceUpdate sees the 0 at its next pass and ripens the fruit through the usual path.
    m_FruitUnit.m_ProduceTime = 0;
    m_Building->pComboOnSelect = 0;
    SelectNextGrowing();
    RequestUpload();
}

void FruitTree::OnFromHelp(std::shared_ptr<TreeHelpInfo> help) {
    m_FromHelpGrowData = std::move(help);
    // Help that was taken before only needs its cut applied again; no flag is shown for it.
    if (m_FromHelpGrowData->m_Collect) return ShortenGrowth();

    // An existing flag is kept, and only its face and sorting order are renewed below.
    if (!m_HelpFlag) {
        m_HelpFlag = Templates::Instantiate("tree_help", NodeRef());
        m_HelpFlag->SetLocalPosition(IsBush() ? kHelpFlagOverBush : kHelpFlagOverTree);
        m_HelpFlag->SetLocalScale(0);
        Tween::Scale(m_HelpFlag, Vec3(kHelpFlagScale), kHelpFlagPopTime);
        m_HelpFlag->Add<Collider3DOnClick>()->onClick = {this, &FruitTree::OnClickHelpFlag};
    }
    const Ref<SpriteRenderer> face = m_HelpFlag->Get<SpriteRenderer>();
    face->SetSprite(GameConfig::GetPlayerHeadIconSprite(m_FromHelpGrowData->m_HeadIcon));
    face->SetSortingOrder(m_Building->GetSortingOrder());
}

void FruitTree::OnClickHelpFlag() {
    // Both a click on the flag and OnSelect lead here; m_Collect lets the help count once.
    if (!m_FromHelpGrowData || m_FromHelpGrowData->m_Collect) return;
    const auto thank = [this] {
        const int percent = Math::RoundToInt(BasicConfigMgr::HELP_REDUCE_TIME * 100);
        Hud().CreateTipsTextUIClearOf(NodeRef(), GameConfig::GetString("Common.T91", percent), IsBush() ? 1.0f : 2.0f,
                                      OtherHelpFlagsSeen());
    };
    GameConfig::DelayFramesDo(1, {this, thank});

    m_FromHelpGrowData->m_Collect = 1;
    NetCodeMgr::instance().BeginUploadGetHelpTreeGrow(m_Building->pId);
    if (m_HelpFlag) FadeGameObject::FadeOutSprite(m_HelpFlag, kHelpFlagFadeTime, true);
    ShortenGrowth();
    for (int i = 0; i < kHelpBursts; ++i) {
        ParticlePlay::Add(Above(1), "Star", SortingLayer::Building, m_Building->GetSortingOrder())->PlayAndDestroy();
    }
}

// Goes through the help list, leaving out this tree, help already taken and flags that are hidden,
// as they are in edit mode.
std::vector<Rect> FruitTree::OtherHelpFlagsSeen() const {
    constexpr float kGap = 4;
    std::vector<Rect> seen;
    for (const std::shared_ptr<TreeHelpInfo>& help : HelpTreeGrowMgr::instance().pTreeHelpInfoList()) {
        const Ref<Building> building = BuildingMgr::instance().GetBuildingById(help->m_TreeBuildingId);
        const Ref<FruitTree> tree = building ? building->node().Get<FruitTree>() : Ref<FruitTree>();
        if (!tree || tree.Get() == this || help->m_Collect) continue;
        const Ref<Node>& flag = tree->m_HelpFlag;
        if (!flag || !flag->ActiveInHierarchy()) continue;
        // As large as it stands once popped in, though it may be popping in still.
        const Vec3 scale = flag->LocalScale();
        flag->SetLocalScale(kHelpFlagScale);
        const std::optional<Rect> box = ClearView::ScreenBoxOf(flag);
        flag->SetLocalScale(scale);
        // Each side moves out by kGap: a box from 10 to 50 becomes one from 6 to 54.
        if (box) seen.push_back(Rect::FromCorners(box->Min() - kGap, box->Max() + kGap));
    }
    return seen;
}

// Works from the full config time, not the current m_ProduceTime, so a second call does not cut
// twice. Were HELP_REDUCE_TIME 0.25, a growth of 3601 s would give 2700.75, rounded up to 2701.
// The start stays the same, so the cut can ripen the fruit at once.
void FruitTree::ShortenGrowth() {
    const auto fullTime = static_cast<float>(m_Building->pConfig().m_GrowTime);
    m_FruitUnit.m_ProduceTime = Math::CeilToInt((1 - BasicConfigMgr::HELP_REDUCE_TIME) * fullTime);
}

void FruitTree::OnEnterEdit() {
    if (m_HelpFlag) m_HelpFlag->SetActive(false);
}

void FruitTree::OnExitEdit() {
    if (!m_HelpFlag) return;
    m_HelpFlag->SetActive(true);
    // The building's sorting order may have changed during the edit, so the flag takes it anew.
    m_HelpFlag->Get<SpriteRenderer>()->SetSortingOrder(m_Building->GetSortingOrder());
}

void FruitTree::DoDestroy() {
    DestroyAndForget(m_HelpFlag);
    // Needed as well: it removes the panel, question and sparkle, and stops the countdown
    // sequence.
    Plant::DoDestroy();
}

}  // namespace tamwick
