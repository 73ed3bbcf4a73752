/*
 * Shows what a rod or a net has caught and moves it into the barn. Both pages get their fishing
 * area before they show and read the catch from it. The rod page settles its scale and the fish
 * book first, then runs a timed sequence that ends by enabling the closing tap, which collects the
 * fish. The net page sends taps and sweeps through one collecting method that stops its caller
 * when the barn is full. A catch that finds no room stays on the area.
 */
#include "features/fishing/pages/fishing_res.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "features/fishing/fishing_area.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/hud/ui_root_mgr.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "foundation/ids.h"
#include "fx/audio/sound_names.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/barn/barn_mgr.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// kTopOverGold puts the top of the scale at 1.2 times the upper gold weight, so a fish exactly at
// that weight stops at 1 / 1.2, about 0.83 of the way. The others are seconds.
constexpr float kRise = 0.7f, kBeforeRise = 0.5f, kBeforeBanner = 0.2f, kTopOverGold = 1.2f;
constexpr float kSlotJitter = 20, kSlotPitch = 118;
constexpr float kBannerPop = 0.3f;  // the tap waits until the banner can be read

// The weight to the gram, in kilograms as the fish book gives it.
std::string WeightText(float kilograms) {
    return GameConfig::GetString("UIPFishingRes.Weight", fmt::format("{:.3f}", kilograms));
}

std::string_view MedalSprite(int weightClass) {
    switch (weightClass) {
        case 3: return "jin01";
        case 2: return "yin01";
        default: return "tong01";
    }
}

void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// The area must be set before the page shows, because OnShow dereferences it unchecked; firstShow
// decides there whether the weight joins the running total.
Ref<UIPFishingRes> UIPFishingRes::AnimationShowWithData(std::shared_ptr<FishingArea> area, bool firstShow) {
    const auto page = UISystem::CreateAndGetUIPage<UIPFishingRes>();
    page->m_FishingAreaUnit = std::move(area);
    page->m_FirstShow = firstShow;
    page->AnimationShow();
    return page;
}

void UIPFishingRes::OnCreateChild() {
    m_ImgClose = Clickable("ImgClose", [this] {
        if (pVisible() && m_CanCollect) CollectFishItem();
    });
    m_WeightPanelFlag = Child("ImgWeightFlag");
    m_FlagWeightIcon = Child<Image>("ImgWeightFlag/Image");
    m_TxtFishWeight = Child<Text>("ImgWeightFlag/Text");
    m_FlagFromPos = Child("FlagFromPos");
    m_FlagToPos = Child("FlagToPos");
    m_ImgWeightClass = Child("ImgWeightClass");
    m_TxtFishName = Child<Text>("TxtFishName");
    m_ImgFishIcon = Child("ImgFish");
    m_ImgWeightSliderHandle = Child<Image>("ImgSliderHandle");
    m_CopperDegree = Child("ImgCopperDegree");
    m_SilverDegree = Child("ImgSilverDegree");
    m_GoldDegree = Child("ImgGoldDegree");
    m_NewRecordBanner = Child("ImgNewRecord");
}

// Unclamped, so a weight beyond the top of the scale is drawn past the end flag: share 1.1 lands a
// tenth of the span beyond it.
Vec3 UIPFishingRes::ScalePoint(float share) const {
    return Math::LerpUnclamped(m_FlagFromPos->LocalPosition(), m_FlagToPos->LocalPosition(), share);
}

void UIPFishingRes::OnShow() {
    SetShown(m_WeightPanelFlag, false);
    SetShown(m_ImgWeightClass, false);
    SetShown(m_NewRecordBanner, false);
    m_CanCollect = false;
    const FishingArea& area = *m_FishingAreaUnit;
    const FishConfigUnit* fish = FishingConfigMgr::GetFishConfigUnit(area.m_FishId);
    const float weight = area.m_FishWeight;
    if (fish) {
        m_TxtFishName->SetText(fish->pName());
        m_ImgFishIcon->Get<Image>()->SetSprite(GameConfig::GetSprite(fish->m_Icon));
    }
    const int weightClass = fish ? fish->GetWeightClass(weight) : 1;
    m_ImgWeightClass->Get<Image>()->SetSprite(GameConfig::GetSprite(MedalSprite(weightClass)));
    m_FlagWeightIcon->SetSprite(GameConfig::GetSprite(MedalSprite(weightClass)));
    // For a fish whose gold band ends at 10 the scale tops out at 12, and a band starting at 6
    // gets its mark at 6 / 12, halfway. Without a config the weight itself is the top, but at
    // least 1: a weight of 3 fills the scale, 0.4 reaches 0.4 of it.
    const float maxW = fish ? kTopOverGold * fish->m_MaxWeight[2] : std::max(weight, 1.0f);
    const std::array<Ref<Node>, 3> marks{m_CopperDegree, m_SilverDegree, m_GoldDegree};
    const float markX = m_CopperDegree->LocalPosition().x;
    for (int k = 0; k < 3; ++k) {
        const float share = fish && maxW > 0 ? fish->m_MinWeight[k] / maxW : 0;
        marks[k]->SetLocalPosition({markX, ScalePoint(share).y, 0});
    }

    FishingMgr& mgr = FishingMgr::instance();
    FishBookUnit* record = mgr.GetFishBookUnit(area.m_FishId);
    // Has to be noted before the next line creates the missing record, after which a first catch
    // would look like any other.
    m_NewFish = record == nullptr;
    if (!record) record = &mgr.NewFishBookUnit(area.m_FishId);
    m_NewRecord = false;
    // Strictly less, so an equal weight is no record. A fish shown again finds its own weight
    // already stored and raises no second banner.
    if (record->m_MaxWeight < weight) {
        record->m_MaxWeight = weight;
        LocalStorgeConst::SaveFishBookItemScan(area.m_FishId, false);
        if (const Ref<UIPFishHunterMainMenu> menu = UIRootMgr::PAGE_FISH_HUNTER_MENU) menu->RefreshFishBookRedPoint();
        m_NewRecord = true;
    }
    // A fish shown again, after a full barn kept it on its pond, was counted the first time.
    if (m_FirstShow) record->m_AllWeight += weight;
    m_ImgWeightSliderHandle->SetFillAmount(0);
    Start(CorWeight(weight, maxW));
    UIModalPage::OnShow();
}

// Drives the flag, the text and the fill from the same s. For a weight of 2, at t = 0.35 of the
// 0.7 seconds s is 0.5: the text reads 1.000 and the flag and fill are halfway to their end.
Sequence UIPFishingRes::CorWeight(float weight, float maxW) {
    co_await Seconds{kBeforeRise};
    SetShown(m_WeightPanelFlag, true);
    const float share = maxW > 0 ? weight / maxW : 0;
    const Vec3 from = m_FlagFromPos->LocalPosition();
    const Vec3 to = ScalePoint(share);
    for (float t = 0; t < kRise; t += Time::Delta()) {
        const float s = t / kRise;
        m_WeightPanelFlag->SetLocalPosition(Math::LerpUnclamped(from, to, s));
        m_TxtFishWeight->SetText(WeightText(s * weight));
        m_ImgWeightSliderHandle->SetFillAmount(share * s);
        co_await NextFrame{};
    }
    // The loop ends without a frame at s = 1, as t must stay below kRise, so the exact end values
    // are written here; the text could otherwise stop short of the weight.
    m_WeightPanelFlag->SetLocalPosition(to);
    m_TxtFishWeight->SetText(WeightText(weight));
    m_ImgWeightSliderHandle->SetFillAmount(share);
    SetShown(m_ImgWeightClass, true);
    PlayTween::Play(m_ImgWeightClass, "Show");
    if (m_NewRecord) {
        co_await Seconds{kBeforeBanner};
        SetShown(m_NewRecordBanner, true);
        PlayTween::Play(m_NewRecordBanner, "Show");
        if (const Ref<Node> text = m_NewRecordBanner->FindDeep("Text")) {
            text->Get<Text>()->SetText(GameConfig::GetString(m_NewFish ? "Common.FishNew" : "Common.FishNewRecord"));
        }
        co_await Seconds{kBannerPop};
    }
    // Reached about 1.2 seconds after the start without a banner (0.5 + 0.7), and about 1.7 with
    // one (0.2 + 0.3 more).
    m_CanCollect = true;
}

// The tap handler tests m_CanCollect, this method doesn't, so any other caller has to consult
// pCanCollect() first. While the manager reports fishing, the call does nothing and the page stays
// open.
void UIPFishingRes::CollectFishItem() {
    FishingMgr& mgr = FishingMgr::instance();
    if (mgr.pFishing()) return;
    FishingArea& area = *m_FishingAreaUnit;
    const int itemId = area.m_FishItemId > 0 ? area.m_FishItemId : ItemId::Fish;
    if (ItemMgr::instance().AddItem(itemId, 1)) {
        // The fish is in the barn already; its flight only shows it.
        const Ref<Node> from = area.m_BuoyGO ? nullptr : m_ImgFishIcon;
        GrantOptions fly{.delayShow = 0.5f, .onlyEffect = true};
        fly.from = area.m_BuoyGO ? FlyFrom::World(area.m_BuoyGO->Position()) : FlyFrom::Icon(from->Position());
        ItemMgr::instance().AddItemAndPlayUIEffect(itemId, 1, fly);
        area.HideFishingUnCollect();
        area.ClearCatch();
        const int total = static_cast<int>(mgr.GetTotalFishWeight());
        PlayerMgr::instance().SetRecords(ERecordsType::HarvestFishTotalWeight, total);
        AchievementMgr::instance().RefreshRecordAchiFinish(ERecordsType::HarvestFishTotalWeight, total);
        mgr.AreasChanged.Raise();
    } else {
        if (GuideMgr::pWasBeginGuide) {
            ShowFloatingTip("Common.T35");
        } else {
            BarnMgr::instance().ShowBarnFull();
        }
        // The catch is left uncleared here, so the page can be shown for it again; that showing
        // must pass firstShow as false, or the weight is added twice.
        area.ShowFishingUnCollect();
    }
    GuideFishingMgr::m_ClickConfirm = true;
    GuideFishingMgr::m_FishingRes = 1;
    AnimationHide();
}

Ref<UIPFishingNetRes> UIPFishingNetRes::AnimationShowWithData(std::shared_ptr<FishingArea> area) {
    const auto page = UISystem::CreateAndGetUIPage<UIPFishingNetRes>();
    page->m_FishingAreaUnit = std::move(area);
    page->AnimationShow();
    return page;
}

void UIPFishingNetRes::OnCreateChild() {
    m_ImgClose = Child("ImgClose");
    for (int k = 0; k < SLOTS; ++k) m_ImgFishItemList[k] = Child(fmt::format("ItemList/ImgFishItem{}", k + 1));
    EventClickListener::Get(m_ImgClose)->onPointerClick = Handler(&UIPFishingNetRes::OnClickClose);
    EventPointerUpListener::Get(m_ImgClose)->onPointerUp = Handler(&UIPFishingNetRes::OnPointerUp);
    EventBeginDragListener::Get(m_ImgClose)->onBeginDrag = Handler(&UIPFishingNetRes::OnBeginDragPage);
    EventDragListener::Get(m_ImgClose)->onDrag = Handler(&UIPFishingNetRes::OnDragPage);
    EventEndDragListener::Get(m_ImgClose)->onEndDrag = Handler(&UIPFishingNetRes::OnEndDragPage);
}

// Counts the shown slots first, since the row can't be centred before its length is known: three
// catches stand at -118, 0 and 118, two at -59 and 59. `place` advances for shown slots alone, so
// a catch already taken leaves no gap.
void UIPFishingNetRes::OnShow() {
    const auto& catches = m_FishingAreaUnit->m_FishingNetItemList;
    int shownCount = 0;
    for (int k = 0; k < SLOTS; ++k) shownCount += k < std::ssize(catches) && catches[k].m_ItemId >= 1 ? 1 : 0;
    int place = 0;
    for (int k = 0; k < SLOTS; ++k) {
        const Ref<Node> slot = m_ImgFishItemList[k];
        const bool shown = k < std::ssize(catches) && catches[k].m_ItemId >= 1;
        slot->SetActive(shown);
        if (!shown) continue;
        // The catches lie in a row centred on the net, whatever their number.
        slot->SetLocalPosition({(place++ - (shownCount - 1) / 2.0f) * kSlotPitch, 0, 0});
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(catches[k].m_ItemId);
        if (item) slot->Get<Image>()->SetSprite(GameConfig::GetSprite(item->m_Icon));
        slot->SetLocalPosition(slot->LocalPosition() + Vec3(0, Random::Range(-kSlotJitter, kSlotJitter), 0));
    }
    UIModalPage::OnShow();
}

void UIPFishingNetRes::OnHide() {
    UIRootMgr::PRESS_UI_BLANK = false;
    UIModalPage::OnHide();
}

bool UIPFishingNetRes::Collect(int idx, const std::function<bool(const Ref<Node>&)>& touches) {
    const Ref<Node> slot = m_ImgFishItemList[idx];
    auto& catches = m_FishingAreaUnit->m_FishingNetItemList;
    if (!slot || !slot->ActiveSelf() || idx >= std::ssize(catches)) return true;
    if (!touches(slot)) return true;
    const int itemId = catches[idx].m_ItemId;
    if (!ItemMgr::instance().CanAddItem(itemId, 1)) {
        BarnMgr::instance().ShowBarnFull();
        return false;
    }
    // Tells OnClickClose that this touch took something, so the click that follows it doesn't
    // close the page.
    m_PointerUpCollectFlag = true;
    ItemMgr::instance().AddItemAndPlayUIEffect(itemId, 1, {.from = FlyFrom::Icon(slot->Position())});
    if (m_FishingAreaUnit->m_FishingItemFlagGO) m_FishingAreaUnit->m_FishingItemFlagGO->Destroy();
    m_FishingAreaUnit->m_FishingItemFlagGO = nullptr;
    // Zero marks the catch as taken. Erasing the entry would shift later catches to the wrong
    // slots, because slot and catch share one index.
    catches[idx].m_ItemId = 0;
    slot->SetActive(false);
    if (m_FishingAreaUnit->IsAllNetItemClear()) {
        m_FishingAreaUnit->DestroyNetObjects();
        m_FishingAreaUnit->ClearCatch();
        FishingMgr::instance().AreasChanged.Raise();
        AnimationHide();
    }
    GameConfig::PlayGameSound(GameConfig::GetNormalCollectSound());
    if (itemId == ItemId::Crab) PlayerMgr::instance().AddRecordsCnt(ERecordsType::HarvestCrabCount, 1);
    if (itemId == ItemId::Lobster) PlayerMgr::instance().AddRecordsCnt(ERecordsType::HarvestLobsterCount, 1);
    return true;
}

// Leaves its result in m_PointerUpCollectFlag for OnClickClose, which relies on the release being
// handled before the click. The flag is cleared first so that an earlier touch can't keep the page
// open.
void UIPFishingNetRes::OnPointerUp(PointerEvent& event) {
    if (!pVisible()) return;
    m_PointerUpCollectFlag = false;
    for (int k = 0; k < SLOTS; ++k) {
        if (!Collect(k, [&](const Ref<Node>& slot) { return Canvases::ContainsScreenPoint(slot, event.position); })) {
            break;
        }
    }
}

void UIPFishingNetRes::OnClickClose() {
    if (!pVisible() || m_BeginDrag) {
        m_PointerUpCollectFlag = false;
        return;
    }
    if (!m_PointerUpCollectFlag) AnimationHide();
    m_PointerUpCollectFlag = false;
}

void UIPFishingNetRes::OnBeginDragPage(PointerEvent& event) {
    if (!pVisible()) return;
    m_Sweep.Begin(event);
    m_BeginDrag = true;
}

void UIPFishingNetRes::OnDragPage(PointerEvent& event) {
    if (!pVisible() || !m_BeginDrag) return;
    m_Sweep.Next(event);
    for (int k = 0; k < SLOTS; ++k) {
        if (!Collect(k, [this](const Ref<Node>& slot) { return m_Sweep.Crosses(slot); })) {
            // A full barn ends the sweep: later drag events return at the top, so the barn notice
            // isn't raised again for each of them.
            m_BeginDrag = false;
            break;
        }
    }
}

// Has no visibility test, unlike the other handlers: a sweep that empties the net hides the page
// in mid-drag, and a mark left set would make OnClickClose ignore clicks on the next show.
void UIPFishingNetRes::OnEndDragPage() { m_BeginDrag = false; }

}  // namespace tamwick
