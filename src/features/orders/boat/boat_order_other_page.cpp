/*
 * Shows a friend's boat to a visitor and lets them load a box that asked for help. InitWithData
 * draws the visited record that BoatOrderMgr holds; a click selects a box and opens the load
 * panel; Supply or OnItemLackOk pays, and both end in OnSupplyComplete, which marks the box,
 * grants the awards and reports the load. The boxes hold plain pointers into the visited record,
 * so they must be bound again when that record is replaced, which the VisitedBoatChanged handler
 * does. OnHide gives the record up.
 */
#include "features/orders/boat/boat_order_other_page.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "features/hud/dialogs/briefs.h"
#include "features/orders/boat/boat_order_config.h"
#include "features/orders/boat/boat_point_rank_page.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/time_helper.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

BoatOrderMgr& Mgr() { return BoatOrderMgr::instance(); }

}  // namespace

void UIPBoatOrderListOther::OnCreateChild() {
    m_ImgBg = Clickable("ImgBg");
    m_ImgTileBg = Clickable("ImgTitleBg");
    m_ImgClose = Clickable("ImgTitleBg/ImgClose");
    m_BtnRank = Clickable("ImgBg/ImgPoint/BtnRank");
    m_TxtPoint = Child<Text>("ImgBg/ImgPoint/Text");
    UITextBrief::Init(Child("ImgBg/ImgPoint/ImgIcon"), GameConfig::GetString("Common.T80"), ETextBriefDir::UP, {0, 40});
    m_TxtTimeTile = Child<Text>("ImgBg/ImgTimeBg/TxtTile");
    m_TxtTime = Child<Text>("ImgBg/ImgTimeBg/TxtTime");
    for (int g = 0; g < 3; ++g) {
        const std::string scene = fmt::format("ImgBg/ImgScene{}", g + 1);
        m_TxtLoadedNum[g] = Child<Text>(scene + "/ImgLoaded/Text");
        for (int b = 0; b < 3; ++b) {
            BoxUI& box = (*m_BoxUIArrs[g])[b];
            box.m_RectTransform = Child(fmt::format("{}/Box{}", scene, b + 1));
            box.m_Box = Clickable(fmt::format("{}/Box{}/ImgBox", scene, b + 1))->GetOrAdd<BoatOrderBoxEffect>();
        }
        for (int k = 0; k < 5; ++k) m_BoxUIPosArr[g][k] = Child(fmt::format("{}/Box{}Pos", scene, k + 1));
    }
    m_LoadPanel.Bind(*this, {.heightWithCoupon = 350,
                             .height = 271.8f,
                             .shiftWithCoupon = {0, 50},
                             .shiftWithCouponTurned = {0, 34},
                             .turnedDir = LoadPanelDir::UP,
                             .awardSlots = 3,
                             .showsBoatPoints = true,
                             .hasAsk = false});
    m_LoadPanel.m_Visible = false;
    // The panel's buttons go through Clickable as the page's own nodes do, because OnClick is
    // where their clicks are told apart.
    Clickable(m_LoadPanel.m_BtnSupply);
    Clickable(m_LoadPanel.m_BtnCoupon);
    // The panel closes before the redraw, since the box it was open for may have been loaded by
    // someone else meanwhile. A hidden page skips both, as OnShow draws from the current record
    // anyway.
    Mgr().VisitedBoatChanged.Connect(this, [this] {
        if (!pVisible()) return;
        HideLoadPanel();
        InitWithData();
    });
}

void UIPBoatOrderListOther::OnShow() {
    InitWithData();
    GameConfig::PlayGameSound(GameConfig::GetOrderCenterOpenSound());
    UIModalPage::OnShow();
}

void UIPBoatOrderListOther::OnHide() {
    Mgr().RefreshEntryBtnState();
    for (BoxUIArr* group : m_BoxUIArrs) {
        for (BoxUI& box : *group) box.m_Box->DoDestroy();
    }
    // Released after the boxes are taken down. From here on VisitedBoat returns null, and the
    // boxes' m_BoxUnit pointers must not be read until InitWithData binds them to the next visit.
    Mgr().OnOtherMainPageClosed();
    UIModalPage::OnHide();
}

// Looked up on each call and not kept, because the manager can swap or drop the visit. Null when
// there is no visit or it came without a boat.
BoatOrderUnit* UIPBoatOrderListOther::VisitedBoat() const {
    BoatVisitData* visit = Mgr().pVisitingData();
    return visit && visit->boatOrderUnit ? &*visit->boatOrderUnit : nullptr;
}

// The points are the visitor's, not the friend's; a visitor who has no boat yet sees 0.
void UIPBoatOrderListOther::ShowOwnPoints() {
    const BoatOrderUnit* own = Mgr().pData();
    m_TxtPoint->SetText(std::to_string(own ? own->m_Point : 0u));
}

// Leaves the page as it is when there is no visited boat. m_Fill must be set before the closing
// RefreshNumNeedUI, which lays the boxes out from it.
void UIPBoatOrderListOther::InitWithData() {
    BoatOrderUnit* boat = VisitedBoat();
    if (!boat) return;
    // The visited save comes from another player: an order the tables lack leaves its boxes hidden.
    const BoatOrderConfigUnit* row = BoatOrderConfigMgr::GetOrderConfigUnit(boat->m_OrderId);
    if (!row) Log::Warning("a visited boat has the unknown order {}", boat->m_OrderId);
    m_Fill = row ? BoatOrderFill::Of(*row) : BoatOrderFill{};

    ShowOwnPoints();
    m_TxtTimeTile->SetText(GameConfig::GetString("Common.T68"));
    // The begin time is in server time, so it is converted to the client's clock before the stay
    // is added; used raw, it could not be compared with SinceStartup.
    const float end = NetCodeMgr::instance().GetClientTimeByServer(boat->m_OrderBeginTime) +
                      static_cast<float>(BasicConfigMgr::BOAT_STAY_TIME);
    // With 200 seconds to go, 200 is shown; with 20 to go, or an end already past, 60 is. The text
    // is written once per InitWithData and does not count down.
    const float left = std::max(LEAST_TIME_SHOWN, end - Time::SinceStartup());
    m_TxtTime->SetText(TimeHelper::GetMatchTimeStringEx(left, PlayerMgr::instance().pLanguage()));

    for (int g = 0; g < 3; ++g) {
        for (int b = 0; b < 3; ++b) {
            BoxUI& ui = (*m_BoxUIArrs[g])[b];
            // A reference, not a copy: OnSupplyComplete writes through the stored pointer, and the
            // next count must find the box loaded in the record.
            BoatBoxUnit& unit = boat->m_GroupData[g].m_BoxUnit[b];
            ui.m_Box->ShowState(unit, /*thankBadge=*/false);
            ui.m_BoxUnit = &unit;
        }
    }
    RefreshNumNeedUI(true);
}

// The number after the slash is one value shared by the three groups: with 3 boxes used and 2
// loaded, a label reads 2/3. fromInit skips the points because InitWithData has just shown them.
void UIPBoatOrderListOther::RefreshNumNeedUI(bool fromInit) {
    BoatOrderUnit* boat = VisitedBoat();
    if (!boat) return;
    const BoxCount count = CountAndLayOutBoxes(m_BoxUIArrs, m_Fill.m_BoxNeedAndAward, *boat, m_BoxUIPosArr);
    for (int g = 0; g < 3; ++g) m_TxtLoadedNum[g]->SetText(fmt::format("{}/{}", count.loaded[g], count.used));
    if (!fromInit) ShowOwnPoints();
}

void UIPBoatOrderListOther::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgClose) {
        ClosePage();
    } else if (go == m_ImgBg || go == m_ImgTileBg) {
        HideLoadPanel();
    } else if (go == m_LoadPanel.m_BtnSupply) {
        // Asked before anything is taken, so that goods are not spent on a load that the server
        // cannot be told about.
        if (MayLoad()) Supply(false);
    } else if (go == m_LoadPanel.m_BtnCoupon) {
        if (MayLoad()) Supply(true);
    } else if (go == m_BtnRank) {
        UISystem::CreateAndGetUIPage<UIPBoatPointRank>()->AnimationShow();
    } else {
        CheckClickBox(go);
    }
}

// The system friend's boat works offline; a real friend hears of the load only through the server.
bool UIPBoatOrderListOther::MayLoad() const {
    const BoatVisitData* visit = Mgr().pVisitingData();
    return (visit && visit->m_OtherPlayerId == 0) || GameConfig::CheckIfOnline(false);
}

// Finds the box by its picture's node and remembers it for Supply. Both indices are kept from 1,
// so the third box of the first group is 1 and 3.
void UIPBoatOrderListOther::CheckClickBox(const Ref<Node>& clicked) {
    for (int g = 0; g < 3; ++g) {
        for (int b = 0; b < 3; ++b) {
            BoxUI& box = (*m_BoxUIArrs[g])[b];
            if (box.m_Box->NodeRef() != clicked || !box.m_BoxUnit) continue;
            m_SelectGroupIdx = g + 1;
            m_SelectBoxIdx = b + 1;
            m_SelectBoxUI = &box;
            // A box that is loaded, did not ask for help or has no item cannot be supplied, so a
            // panel still open for another box is closed as well.
            if (box.m_BoxUnit->m_IsLoaded || !box.m_BoxUnit->m_IsHelp || box.m_NeedData.m_Need.m_ItemId < 1) {
                HideLoadPanel();
                box.m_Box->PlaySelect2();
                return;
            }
            const LoadPanelDir dir = g == 2 ? LoadPanelDir::UP : LoadPanelDir::DOWN;
            const float offset = g == 0 ? -10.0f : g == 1 ? 20.0f : 10.0f;
            m_LoadPanel.Open(box.m_Box->pImgItemIcon()->Position(), offset, dir, box.m_NeedData, {0, 15}, {});
            box.m_Box->PlaySelect1();
            return;
        }
    }
}

// When TakeNeed returns true the goods are paid and the load is finished here. Otherwise nothing
// is finished yet, and OnItemLackOk can complete it once the player accepts a price.
void UIPBoatOrderListOther::Supply(bool useCoupon) {
    const GrantOptions couponEffect{.ignoreCapacity = true, .delayShow = 2};
    if (m_LoadPanel.TakeNeed(m_SelectBoxUI, useCoupon, couponEffect, {this, &UIPBoatOrderListOther::OnItemLackOk})) {
        OnSupplyComplete();
    }
}

// MayLoad goes along as a function so that it can be asked again at payment; the connection may
// have been lost while the question stood open.
void UIPBoatOrderListOther::OnItemLackOk(int diamondPrice) {
    if (m_LoadPanel.PayShortfall(m_SelectBoxUI, diamondPrice, [this] { return MayLoad(); })) OnSupplyComplete();
}

// Needs the price paid and m_SelectBoxUI set. The record is marked before the recount, so that the
// new label includes this box.
void UIPBoatOrderListOther::OnSupplyComplete() {
    BoxUI& box = *m_SelectBoxUI;
    const ItemIDAndNumUnit need = box.m_NeedData.m_Need;
    box.m_Box->HideHelpFlag();
    // The effect is capped at five items: a need of 12 plays 5, a need of 3 plays 3.
    box.m_Box->PlayLoad(need.m_ItemId, std::min(need.m_ItemNum, 5));

    const PlayerMgr& player = PlayerMgr::instance();
    box.m_BoxUnit->m_IsLoaded = true;
    box.m_BoxUnit->m_HelpHeadRes = player.pHeadIconRes;
    box.m_BoxUnit->m_HelpPlayerId = player.pPlayerId;

    const Vec3 from = box.m_Box->pImgTick()->Position();
    int granted = 0;
    for (const ItemIDAndNumUnit& award : box.m_NeedData.m_Award) {
        // Empty slots use up no delay: with the first and third slots filled, the awards fly at 0
        // and 0.5 seconds.
        if (!award.IsValid()) continue;
        // A helper's prize is not lost to a full barn either.
        ItemMgr::instance().AddItemAndPlayUIEffect(
            award.m_ItemId, award.m_ItemNum,
            {.from = FlyFrom::Icon(from), .ignoreCapacity = true, .delayShow = 0.5f * static_cast<float>(granted)});
        ++granted;
    }

    const BoatVisitData* visit = Mgr().pVisitingData();
    // A real friend's boat is updated through the server, which gets the friend's id, the boat's
    // serial and the group counted from 1. For the system friend, id 0, the thank-you mail is
    // raised locally instead.
    if (visit && visit->m_OtherPlayerId != 0) {
        NetCodeMgr::instance().BeginUploadBoatOrderToHelp(visit->m_OtherPlayerId, VisitedBoat()->m_SerialId,
                                                          m_SelectGroupIdx);
    } else {
        ThankMailMgr::instance().OnRecvSysFriendThankMail(ThankMailMgr::kSysFriendMailType);
    }
    // Set by hand, since the page calls ShowState, which takes the box's record, in InitWithData
    // and not on this path.
    box.m_Box->SetHelperIcon(player.pHeadIconRes);
    box.m_Box->ShowHelperIcon(false);

    // Clears the selection but not the view: `box` stays valid, as it refers to the page's own
    // array.
    m_SelectBoxUI = nullptr;
    HideLoadPanel();
    RefreshNumNeedUI(false);
    VisitMgr::instance().OnVisitedHelpGiven();
}

}  // namespace tamwick
