/*
 * Runs an animal pen: shows its animal, opens the breed menu and feeds hungry slots. Feeding
 * either consumes food from the stock or offers to buy what is missing, and the answer to that
 * offer arrives in OnLackItemsComplete. Both paths end in Feed, which starts the slot, uploads it
 * and raises SlotFed. BeginFeedingDrag belongs before the Feeding calls of a drag, because the
 * stock it notes decides whether a shortage opens the dialog.
 */
#include "features/production/animals/feeding_factory.h"

#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/production/animals/uip_breed_menu.h"
#include "features/production/production_rules.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Vec3 kChickenPos{1, GameConfig::ROAD_THINKNESS, 2};
constexpr Vec3 kAnimalPos{1, GameConfig::ROAD_THINKNESS, 1.5f};
constexpr std::array kPastimes{"walk", "eat", "rest"};
constexpr float kLessonDelay = 0.7f;

}  // namespace

void FeedingFactory::InitWithNew() {
    SlotProducer::InitWithNew();
    CreateAnimal();
}

void FeedingFactory::InitWithData(const BuildingUnitData& data) {
    SlotProducer::InitWithData(data);
    CreateAnimal();
}

void FeedingFactory::OnBuildCompleteCheck() {
    if (m_Animal) m_Animal->SetActive(true);
}

void FeedingFactory::CreateAnimal() {
    const BuildingConfigUnit& row = m_Building->pConfig();
    // A range test, so it relies on the order of the BuildingId values: a pen whose id falls
    // outside Chicken to Rabbit gets no figure. An animal that exists is not made twice.
    if (m_Animal || row.m_Id < BuildingId::Chicken || row.m_Id > BuildingId::Rabbit) return;
    m_Animal = Templates::Instantiate("animals/" + row.m_Animal_Res, NodeRef());
    if (!m_Animal) return;
    const bool isChicken = row.m_Id == BuildingId::Chicken;
    m_Animal->SetLocalPosition(isChicken ? kChickenPos : kAnimalPos);
    m_Animal->SetLocalEuler({0, -90, 0});
    // In an unfinished pen the animal stays hidden until OnBuildCompleteCheck.
    m_Animal->SetActive(m_Building->pIsBuildCompleteCheck);
    if (isChicken) return;

    Start(CorPlayAnimaTest());
    // The interval is drawn once per pen, so neighbouring pens don't blink in step.
    Start(CorBlink(Random::Range(2.0f, 5.0f)));
}

Sequence FeedingFactory::CorBlink(float interval) {
    while (m_Animal) {
        co_await Seconds{interval};
        Trigger("blink");
    }
}

Sequence FeedingFactory::CorPlayAnimaTest() {
    for (size_t i = 0; m_Animal; ++i) {
        co_await Seconds{Random::Range(5.0f, 10.0f)};
        // Takes the pastimes in turn: i = 3 gives index 0, so walk follows rest.
        Trigger(kPastimes[i % kPastimes.size()]);
    }
}

void FeedingFactory::Trigger(std::string_view name) const {
    if (const auto animator = m_Animal ? m_Animal->GetInChildren<Animator>() : nullptr) animator->SetTrigger(name);
}

bool FeedingFactory::HasFeedBubble() const {
    const int id = m_Building->pConfig().m_Id;
    return id == BuildingId::Chicken || id == BuildingId::CowFarm;
}

void FeedingFactory::NoteHandled() const {
    if (HasFeedBubble()) BubbleTipMgr::instance().pLastHanldeFeedTime(Time::SinceStartup());
}

void FeedingFactory::OpenMenu() { UISystem::CreateAndGetUIPage<UIPBreedMenu>()->AnimationShow(); }

void FeedingFactory::OnSelect() {
    NoteHandled();
    if (m_Building->pIsBuildCompleteCheck) {
        // During PART_1_7 the tap leads on to the lesson instead of the menu, and during PART_1_8
        // it only plays the animal's sound.
        if (GuideMgrPart1::pGuideProgress == PART_1_7) {
            GuideMgrPart1::pChildPro = 0;
            GameConfig::DelayDo(kLessonDelay, {this, [] { GuideHints::ShowFeedPlayPage.Raise(); }});
            GuideMgrPart1::GuideNpcTalk8.Raise();
        } else if (GuideMgrPart1::pGuideProgress != PART_1_8) {
            OpenMenu();
        }
    }
    PlayAnimalSound();
}

void FeedingFactory::BeginFeedingDrag() {
    m_BeginFeedNum = static_cast<int>(ItemMgr::instance().GetItemCnt(m_Building->pConfig().m_Animal_Food));
}

bool FeedingFactory::IsOfferingFood() const { return m_PageItemLack && m_PageItemLack->pVisible(); }

bool FeedingFactory::Feeding(int idx) {
    NoteHandled();
    if (StateOf(idx) != ESlotState::Hungry) return false;
    m_Building->pComboOnSelect = 0;

    const BuildingConfigUnit& row = m_Building->pConfig();
    const std::array food{ItemIDAndNumUnit{row.m_Animal_Food, row.m_Animal_Food_Num}};
    ItemList lackItems, hasItems;
    if (ItemMgr::instance().CanConsume(food, lackItems, hasItems)) {
        ItemMgr::instance().Consume(food);
        Feed(idx, false);
        return true;
    }
    // Asks only if the drag began with no food at all. With 2 in stock and 1 needed per slot, a
    // drag over three hungry slots feeds two, and the third just returns false without a dialog.
    if (m_BeginFeedNum < 1) {
        // Captures idx and hasItems by copy, because the answer comes after Feeding has returned.
        const auto buy = [this, idx, hasItems](const ItemList&, int price) {
            OnLackItemsComplete(idx, price, hasItems);
        };
        m_PageItemLack = UIPConfirmDialog::ShowWithItemLack(lackItems, {this, buy}, true);
    }
    return false;
}

void FeedingFactory::OnLackItemsComplete(int idx, int diamondPrice, const ItemList& hasItems) {
    // The slot may have changed while the dialog was open, so its state is tested again before
    // anything is paid. It is tested first, so a slot that is no longer hungry never gets as far
    // as the diamond check.
    if (StateOf(idx) != ESlotState::Hungry || !Production::RequireDiamonds(diamondPrice)) return;
    PlayerMgr::instance().AddDiamond(-diamondPrice, true);
    ItemMgr::instance().Consume(hasItems);
    NoteHandled();
    Feed(idx, true);
}

void FeedingFactory::Feed(int idx, bool bought) {
    StartSlot(idx);
    // Uploads count slots from 1, so slot 0 is sent as 1. The last argument tells a purchase from
    // food out of the stock.
    NetCodeMgr::instance().BeginUploadProduce(m_Building->pId, m_Building->pConfig().m_Animal_Item, idx + 1, bought);
    if (HasFeedBubble()) BubbleTipMgr::instance().OnFeedingFactoryFeed(m_Building);
    GameConfig::PlayGameSound(GameConfig::GetFeedSound());
    // Raised last, so listeners find the slot already started.
    SlotFed.Raise(idx);
}

bool FeedingFactory::IsFinishNowFree() const { return PlayerMgr::instance().pIsNewbiePlayer; }

void FeedingFactory::PayForFinish(int diamonds) { PlayerMgr::instance().AddDiamond(-diamonds, true); }

void FeedingFactory::OnUnlocked(int idx) {
    // Numbered from 1, as in Feed.
    NetCodeMgr::instance().BeginUploadUnlockProducingCell(m_Building->pId, idx + 1);
}

}  // namespace tamwick
