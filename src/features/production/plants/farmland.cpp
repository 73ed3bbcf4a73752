/*
 * Runs one field from sowing through growth to harvest, together with its crop model, selection
 * marker, strip of seeds or sickle, and visiting farmer. m_Crop holds what is planted and its
 * timing, while m_GrowState holds the stage on show, and ShowState is where the two meet the
 * model. Sow and InitWithData fill m_Crop and start CorGrowUpdate, which steps the stage frame by
 * frame until OnGrowFinish makes the crop ripe. Harvest clears m_Crop and returns the field to
 * empty. OnSelect offers whatever fits the current stage, and the tutorial steps narrow that
 * offer.
 */
#include "features/production/plants/farmland.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/world/sprite_renderer.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/production_rules.h"
#include "features/production/strip/strip_tutorial.h"
#include "features/production/strip/ui_item_list.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "fx/audio/game_sounds.h"
#include "fx/effects/sprite_motion.h"
#include "guide_state/tutorial.h"
#include "items/barn/barn_mgr.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

constexpr Vec3 CROP_POS{0.69975f, 0.11f, 0.69975f};
constexpr Vec3 kMarkerPos{0, 0.02f, 0};
constexpr float kFaintestMarker = 0.3f;
constexpr float kSwingFrequency = 0.3f;
constexpr float kSparkleHeight = 0.5f;
constexpr float kHarvestHeight = 1;
constexpr float kSpeedUpUIHeight = 1.5f;
constexpr Vec3 kSeedStart{0.75f, 1.5f, 0.75f};
constexpr float kSeedFall = 1.3f;
constexpr int kFieldsInTutorial = 6;

bool IsTutorialSowing() { return GuideMgrPart1::pGuideProgress == PART_1_4; }
bool IsTutorialHarvesting() { return GuideMgrPart2::pGuideProgress == PART_2_4; }

// Counts a field of a tutorial step, and moves on after the last.
template <class Step>
void CountTutorialField(Step& progress, Step next, int& fieldsDone, const Signal<>& refreshArrow) {
    ++fieldsDone;
    Log::Info("The lesson has {} of its {} fields done", fieldsDone, kFieldsInTutorial);
    // Fields one to five raise the arrow signal. The sixth moves the lesson on instead and sets
    // the counter back to 0 for its next use.
    if (fieldsDone < kFieldsInTutorial) return refreshArrow.Raise();
    progress = next;
    fieldsDone = 0;
}

int GrowTimeOf(int cropId) {
    const ItemConfigUnit* crop = ItemConfigMgr::GetItemConfigUnit(cropId);
    return crop ? crop->m_GrowTime : 0;
}

std::vector<int> SeedsOnOffer() {
    if (IsTutorialSowing()) return {ItemId::Wheat};
    std::vector<int> seeds;
    for (const ItemConfigUnit* crop : ItemConfigMgr::GetItemConfigListByType(EItemType::Crops)) {
        const bool shown = std::cmp_less_equal(crop->m_CropShowLevel, PlayerMgr::instance().pLvl());
        // Crops above the player's level are left out, unless the switch that opens all items is
        // on.
        if (shown || PlayerMgr::pIsOpenAllItem) seeds.push_back(crop->m_Id);
    }
    return seeds;
}

}  // namespace

bool Farmland::IsCrop(int itemId) { return ItemConfigMgr::IsItemType(itemId, EItemType::Crops); }

void Farmland::InitWithData(const BuildingUnitData& data) {
    if (const int growing = LiveSlotItem(data.m_ProducingList[0]); growing > 0) {
        // The saved begin time is handed on, so growth carries on from there instead of starting
        // anew. A growing crop is looked for before a ripe one.
        m_Crop.BeginAt(data.m_BeginProduceTime, growing, 1, GrowTimeOf(growing));
        Start(CorGrowUpdate());
    } else if (const int ripe = LiveSlotItem(data.m_GoodsDoneList[0]); ripe > 0) {
        // The id has to be set before OnGrowFinish, because ShowState picks the ripe model by it.
        m_Crop.m_ItemId = ripe;
        OnGrowFinish();
    }
}

void Farmland::WriteTo(BuildingUnitData& data) const {
    // A crop that has just been paid for ripens only in the next frame.
    const bool ripe = pCropId() > 0 && m_Crop.m_ProduceTime == 0;
    data.SetCrop(pCropId(), ripe || pHarvestable(), pGrowBeginTime());
}

bool Farmland::Sow(int cropId) {
    // The time is noted even when the sowing is then refused.
    BubbleTipMgr::instance().pLastHanldeFarmlandTime(Time::SinceStartup());
    if (m_GrowState != kEmpty || !IsCrop(cropId)) return false;
    const int price = ItemConfigMgr::GetItemConfigUnit(cropId)->m_SowCoinPrice;
    // Nothing on the field has changed yet, so a refusal here leaves it empty and ready for
    // another try.
    if (!Production::RequireCoins(price)) {
        GiveWayToDialog();
        return false;
    }

    Hud().PlayCoinIconBreath(0, -price);
    Start(CorSeedDrop(cropId));
    GameConfig::PlayGameSound(GameConfig::GetFarmlandSowSound());
    // The crop must be in place before the two calls below: CorGrowUpdate reads its time and
    // ShowState its id, and WriteTo saves it.
    m_Crop.BeginNow(cropId, 1, GrowTimeOf(cropId));
    Start(CorGrowUpdate());
    RequestUpload();

    if (IsTutorialSowing()) {
        CountTutorialField(GuideMgrPart1::pGuideProgress, PART_1_5, GuideMgrPart1::pChildPro,
                           GuideMgrPart1::RefreshFarmArrow);
    }
    BubbleTipMgr::instance().OnFarmlandSow(m_Building);
    return true;
}

Sequence Farmland::CorSeedDrop(int cropId) {
    co_await NextFrame{};
    const Ref<Node> seed = Node::Create("seed");
    const Ref<SpriteRenderer> picture = seed->Add<SpriteRenderer>();
    picture->SetSprite(ItemConfigMgr::GetIcon(cropId));
    picture->SetSortingLayer(SortingLayer::Building);
    picture->SetSortingOrder(m_Building->GetSortingOrder());
    seed->SetEuler({GameConfig::SPRITE_X_ANGLE, GameConfig::SPRITE_Y_ANGLE, 0});

    const Vec3 start = node().Position() + kSeedStart;
    const auto fall = [seed, picture, start](float t) {
        // Over the fall the seed sinks from 1.5 to 0.2 above the field's origin, shrinks to 0.7 of
        // its size and fades to an alpha of 0.2.
        seed->SetPosition(start - Vec3(0, kSeedFall * t, 0));
        seed->SetLocalScale(Math::Lerp(1.0f, 0.7f, t));
        picture->SetColor(Color::White().WithAlpha(Math::Lerp(1.0f, 0.2f, t)));
    };
    // Puts the seed at its starting place before the tween's first step, as a new node has no
    // position of its own yet.
    fall(0);
    Tween::Custom(seed, 1, fall).SetEase(Ease::Linear).OnComplete({seed, [seed] { seed->Destroy(); }});
}

Sequence Farmland::CorGrowUpdate() {
    // The test for a time of 0 is for a finish-now while the clock has been set back.
    while (m_Crop.m_ProduceTime > 0 && m_Crop.SecondsLeft() > 0) {
        const float secondsLeft = m_Crop.SecondsLeft();
        // With 15 of 60 seconds left, the progress is 1 - 15 / 60 = 0.75. The loop test keeps the
        // divisor above 0.
        ShowState(StateAt(1 - secondsLeft / static_cast<float>(m_Crop.m_ProduceTime)));
        ShowTimeLeft(secondsLeft);
        m_Farmer.Update(*m_Building);
        co_await NextFrame{};
    }
    OnGrowFinish();
}

// Reached when the growing time runs out, after a finish-now, and on loading a crop that was
// already ripe.
void Farmland::OnGrowFinish() {
    RemoveSpeedUpUI();
    m_Farmer.Leave(FieldFarmer::kFadeTime);
    ShowState(kRipe);
}

void Farmland::ShowState(GrowState state) {
    // CorGrowUpdate calls this each frame, and the early return keeps the model from being rebuilt
    // until the stage really changes.
    if (std::exchange(m_GrowState, state) == state) return;
    DestroyAndForget(m_CropGO);
    RemoveSparkle();
    if (state == kEmpty) return;

    m_CropGO = Templates::Instantiate(ItemConfigMgr::GetCropTemplateObj(pCropId(), state), NodeRef());
    // The new stage is already stored, so a missing model is not asked for again until the next
    // stage.
    if (!m_CropGO) return;
    m_CropGO->SetLocalPosition(CROP_POS);
    if (state == kRipe) {
        // The first child sways if there is one, which leaves the rest of the model still.
        // Otherwise the whole model sways.
        const Ref<Node> stalks = m_CropGO->ChildCount() > 0 ? m_CropGO->Child(0) : m_CropGO;
        m_CropSwing = SpriteSwing::Get(stalks);
        m_CropSwing->Play(-GameConfig::CROP_SWING, GameConfig::CROP_SWING, kSwingFrequency);
        // OnBuildingShow and OnBuildingHide tell the sway about later changes. A crop that ripens
        // on a hidden field has to learn its state here.
        SwingInSight(m_Building->pVisible());
        ShowSparkle(kSparkleHeight, m_Building->GetSortingOrder());
    }
    // A model made while the field is faded out has missed the fade, so it is applied again
    // without any duration.
    if (m_Building->pIsFadeOut()) m_Building->FadeOut(0, true);
}

bool Farmland::Harvest() {
    if (!pHarvestable()) return false;
    const int cropId = pCropId();
    const bool doubled = Production::IsWonderActive(Production::Wonder::DoubleCrops);
    const int count = doubled ? 2 : 1;
    // Room is checked for the full count, 2 when doubled, before the crop is touched. With a full
    // barn the crop stays ripe on the field.
    if (!ItemMgr::instance().CanAddItem(cropId, count)) {
        BarnMgr::instance().ShowBarnFull();
        GiveWayToDialog();
        return false;
    }

    // cropId was copied above because this wipes the id that the reward, the experience and the
    // records below still need.
    m_Crop = {};
    ShowState(kEmpty);
    GameConfig::PRODUCT_DOUBLE_COLORED_SWITCH = doubled;
    // Capacity can be ignored here, since CanAddItem has already agreed to the same id and count.
    ItemMgr::instance().AddItemAndPlayUIEffect(cropId, count,
                                               {.from = FlyFrom::World(Above(kHarvestHeight)), .ignoreCapacity = true});
    GrantExperience(cropId, count, kHarvestHeight);
    GameConfig::PlayGameSound(GameConfig::GetHarvestSound());
    RequestUpload();

    if (IsTutorialHarvesting()) {
        CountTutorialField(GuideMgrPart2::pGuideProgress, PART_2_5, GuideMgrPart2::pChildPro,
                           GuideMgrPart2::RefreshFarmArrow);
    }
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::HarvestFarmlandCount, 1);
    PlayerMgr::instance().AddTimeRecordsCnt(ERecordsType::HarvestFarmlandCount_By10min, 1);
    Production::RecordCollected(m_Building->pConfig(), cropId, count);
    return true;
}

void Farmland::OnConfirmGrowSpeedUp() {
    m_ConfirmPage = nullptr;
    // The crop may have ripened while the dialog was open, and then nothing is charged.
    if (!IsGrowing()) return;
    PlayerMgr& player = PlayerMgr::instance();
    const int price = player.pIsNewbiePlayer ? 1 : FinishNowPrice();
    // A newbie skips the charge altogether, though the upload below still reports a price of 1.
    if (!player.pIsNewbiePlayer && !player.AddDiamond(-price, true)) return;

    Production::PlaySpeedUpSound();
    // A time of 0 ends the loop in CorGrowUpdate when it next runs, and that ripens the crop. The
    // crop id stays, as the upload and the ripe model need it.
    m_Crop.m_ProduceTime = 0;
    // Starts the count afresh, so that OfferSickle does not take the next selection for a repeated
    // one and harvest at once.
    m_Building->pComboOnSelect = 0;
    NetCodeMgr::instance().BeginUploadProduceFinishNow(m_Building->pId, pCropId(), 1, price, m_GrowTimeRemain);
    SelectNextGrowing();
}

void Farmland::OnSelect() {
    // A field that is neither ripe nor growing is empty and gets the seeds. Where an offer gives
    // false, the marker and the sowing hints are left out too.
    const bool marked = pHarvestable() ? OfferSickle() : IsGrowing() ? OfferSpeedUp() : OfferSeeds();
    if (!marked) return;
    ShowMarker();
    if (!IsTutorialSowing()) return;
    GuideHints::PlaySowInMap.Raise(GUIDE_ACTION::SOW);
    GuideMgrPart1::GuideNpcTalk5.Raise();
}

bool Farmland::OfferSeeds() {
    if (IsTutorialHarvesting()) return false;
    UIItemList::Get()->ShowItemListByNoRepeatRefresh(SeedsOnOffer(), EItemListType::Sow);
    return true;
}

bool Farmland::OfferSpeedUp() {
    if (IsTutorialHarvesting() || StripTutorial::IsSowing()) return false;
    ShowSpeedUpUI(pCropId(), kSpeedUpUIHeight);
    UIItemList::HideIfShown();
    return true;
}

bool Farmland::OfferSickle() {
    if (StripTutorial::IsSowing()) return false;
    if (IsTutorialHarvesting()) {
        GuideHints::PlaySowInMap.Raise(GUIDE_ACTION::HARVEST);
        GuideMgrPart2::GuideNpcTalk5.Raise();
    }
    UIItemList::Get()->ShowItemListByNoRepeatRefresh({ItemId::Harvest}, EItemListType::Harvest);
    // Below a count of 2 the sickle is just offered. From 2 on the field is harvested directly and
    // the selection dropped, with false returned so that no marker is put on it. The harvest
    // lesson keeps to the sickle whatever the count.
    if (IsTutorialHarvesting() || m_Building->pComboOnSelect < 2) return true;

    Harvest();
    BuildingMgr::instance().pBuildingSelect(nullptr);
    return false;
}

void Farmland::ShowMarker() {
    // Selecting a field that is already marked must not lay a second marker over the first.
    if (m_SelectEffectGO) return;
    m_SelectEffectGO = Templates::Instantiate("farmland_select", NodeRef());
    if (!m_SelectEffectGO) return;
    m_SelectEffectGO->SetLocalPosition(kMarkerPos);

    const Ref<Renderer> marker = m_SelectEffectGO->GetInChildren<Renderer>();
    const auto glow = [marker](float alpha) { marker->SetColor(Color::White().WithAlpha(alpha)); };
    glow(kFaintestMarker);
    // The glow swings between 0.3 and full alpha without end, until the marker is destroyed in
    // OnDeselect or DoDestroy.
    Tween::Value(marker, kFaintestMarker, 1.0f, 1, glow).SetEase(Ease::Linear).SetLoops(-1, Loop::BackAndForth);
}

void Farmland::OnDeselect() {
    FadeSpeedUpUI();
    DestroyAndForget(m_SelectEffectGO);

    // From one field to the next the strip stays open.
    const Ref<Building> next = BuildingMgr::instance().pBuildingSelect();
    // This counts on the new selection being set before the old field hears of it. With nothing
    // selected, or a building of another kind, the strip closes.
    if (next && next->pConfig().m_Id == m_Building->pConfig().m_Id) return;
    if (IsTutorialSowing() || IsTutorialHarvesting()) GuideHints::StopSowInMap.Raise();
    UIItemList::HideIfShown();
}

void Farmland::SwingInSight(bool inSight) {
    if (m_CropSwing) m_CropSwing->SetInSight(inSight);
}

void Farmland::OnEnterEdit() {
    m_Farmer.Leave(0);
    if (!m_CropGO) return;
    // The breathing sits on the separate renderers of the crop, and OnExitEdit walks the same set
    // to take it off again.
    for (const Ref<Renderer>& part : m_CropGO->GetAllInChildren<Renderer>()) {
        SpriteDarkBreath::Get(part->NodeRef())->Play(Color::White(), Color::Grey(0.7f), 1);
    }
}

void Farmland::OnExitEdit() {
    if (!m_CropGO) return;
    for (const Ref<Renderer>& part : m_CropGO->GetAllInChildren<Renderer>())
        SpriteDarkBreath::DoDestroy(part->NodeRef());
}

void Farmland::DoDestroy() {
    Plant::DoDestroy();
    DestroyAndForget(m_CropGO);
    DestroyAndForget(m_SelectEffectGO);
    // Leave also lowers the farmer count shared by all fields. Without it, a field removed during
    // a visit would hold one of the three places for good.
    m_Farmer.Leave(0);
}

}  // namespace tamwick
