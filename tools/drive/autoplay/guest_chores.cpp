// The guest at the town hall buys goods for coins and experience. The player sells only what the orders, trains and
// task can spare, and sends on a guest whose wish it cannot meet, so that the next may ask for something else.
// While the story counts guests served, the wish comes first: it is the plan's first want, and what is in stock
// serves it. A guest is sent on rather than kept waiting for goods still to be made: a stay is too short for most.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/progression/profile/town_hall.h"
#include "features/progression/tasks/quests_config.h"

namespace tamwick::Autoplay {
namespace {

// Too little of the stay is left to walk over and deal.
constexpr float kLeastStayLeft = 15;

const GuestVisitorUnit* WaitingGuest() {
    const GuestVisitorMgr& guests = GuestVisitorMgr::instance();
    const GuestVisitorUnit* guest = guests.pGuestVisitorUnit();
    if (!guest || guests.pVisitorState() != VisitorState::Waiting || !guests.pVistor()) return nullptr;
    return guests.pTimeLeft() < kLeastStayLeft || guest->m_RequestItemId <= 0 ? nullptr : guest;
}

bool ServingCounts() { return TaskAsks(EQuestKind::GuestAward) > 0; }

// What is spare is what is left after every want, the guest's own among them while serving counts.
bool CanServe(const GuestVisitorUnit& guest) {
    const int wanted = guest.m_RequestItemCnt;
    return Stock(guest.m_RequestItemId) >= wanted &&
           (ServingCounts() || WorkPlan().Spare(guest.m_RequestItemId) >= wanted);
}

}  // namespace

bool ServeGuest(Hands& hands) {
    const GuestVisitorUnit* guest = WaitingGuest();
    if (!guest) return false;
    const bool serve = CanServe(*guest);
    const Target bubble{"the guest's bubble", [] {
                            const Ref<TownHall> hall = TownHall::Find();
                            return hall ? hall->pGuestVisitTip() : nullptr;
                        }};
    hands.LookAt(Target{"the guest", [] { return GuestVisitorMgr::instance().pVistor(); }});
    hands.Tap(bubble);
    hands.Tap(serve ? "UIPGuestVisitBuy/CloudBG/BtnAccept" : "UIPGuestVisitBuy/CloudBG/BtnRefuse");
    hands.Wait(0.6f);
    // A gift comes with the deal, and its panel waits to be closed.
    if (Hands::CanReach("UIPGuestVisitBuy/CloudBG_SpecialAward/BtnGet")) {
        hands.Tap("UIPGuestVisitBuy/CloudBG_SpecialAward/BtnGet");
    }
    hands.Wait(0.5f);
    return true;
}

}  // namespace tamwick::Autoplay
